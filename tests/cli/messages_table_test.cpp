// The table of vexal-cli's messages: the language the locale chooses, and
// each message in both languages with its arguments in place.
#include "cli/messages_table.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "core/messages.h"

namespace {

// Checks which language a set of locale variables yields, and what messages, system errors and
// reasons say in that language. Tables of cases feed parameterized suites, and single tests cover
// fallbacks and the completeness of the message table. The calls that yield text take the language
// as an argument, and the locale's variables are passed in as strings, so the tests need not
// change the environment of the process.
struct LocaleCase {
    const char* title;
    // The three variables stand in their order of precedence. Null means unset, and an empty
    // string counts the same: with "", "" and "ja_JP.UTF-8" the third one decides.
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    Language expected;
};

// GoogleTest finds this by argument-dependent lookup and shows the title when a case fails, where
// it would otherwise dump the bytes of the struct.
void PrintTo(const LocaleCase& c, std::ostream* os) { *os << c.title; }

const LocaleCase kLocaleCases[] = {
    {"nothing set", nullptr, nullptr, nullptr, Language::kEnglish},
    {"LANG Japanese", nullptr, nullptr, "ja_JP.UTF-8", Language::kJapanese},
    {"LANG bare ja", nullptr, nullptr, "ja", Language::kJapanese},
    {"LANG English", nullptr, nullptr, "en_US.UTF-8", Language::kEnglish},
    {"LC_MESSAGES before LANG", nullptr, "ja_JP.UTF-8", "en_US.UTF-8", Language::kJapanese},
    {"LC_ALL before the others", "C", "ja_JP.UTF-8", "ja_JP.UTF-8", Language::kEnglish},
    {"LC_ALL Japanese", "ja_JP.eucJP", "C", "C", Language::kJapanese},
    {"an empty variable is not set", "", "", "ja_JP.UTF-8", Language::kJapanese},
    {"a locale that only holds ja later", "en_JA", nullptr, nullptr, Language::kEnglish},
};

class LocaleLanguageTest : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(LocaleLanguageTest, FirstSetVariableDecides) {
    const LocaleCase& c = GetParam();
    // The fallback is English, so a Japanese result can come from nothing but a variable.
    EXPECT_EQ(c.expected, LanguageOfLocale(c.lcAll, c.lcMessages, c.lang, Language::kEnglish));
}

INSTANTIATE_TEST_SUITE_P(Cases, LocaleLanguageTest, ::testing::ValuesIn(kLocaleCases));

// The fallback is Japanese here, so an answer of English for want of a variable would fail. The
// empty LC_MESSAGES must be passed over as well.
TEST(LocaleLanguage, WithoutAVariableTheSystemsLanguageDecides) {
    EXPECT_EQ(Language::kJapanese, LanguageOfLocale(nullptr, "", nullptr, Language::kJapanese));
}

struct SaidCase {
    const char* title;
    Say key;
    // Holds 0, 1, 3 or 4 strings, the counts that Said can unpack.
    std::vector<std::string> arguments;
    const char* english;
    const char* japanese;
};

void PrintTo(const SaidCase& c, std::ostream* os) { *os << c.title; }

// Both languages get the arguments in one order, though their texts may place them differently:
// the 2 of the refused character follows ':' in English and comes before it in Japanese.
const SaidCase kSaidCases[] = {
    {"a refused character",
     Say::kCharacterRefused,
     {"FIND", "a:b", ":", "2"},
     "FIND 'a:b' holds ':' as its character 2, which no file name may hold",
     "FIND 'a:b' の 2 文字目の ':' はファイル名に使えません"},
    {"a failed rename",
     Say::kCannotRename,
     {"/d/a", "b", "File exists"},
     "vexal-cli: cannot rename '/d/a' to 'b': File exists",
     "vexal-cli: '/d/a' を 'b' に変更できません: File exists"},
    {"a file undo leaves alone",
     Say::kCannotUndo,
     {"/d/x", "/d/a", "R"},
     "vexal-cli: cannot undo '/d/x' (was '/d/a'): R",
     "vexal-cli: '/d/x' を元に戻せません（元は '/d/a'）: R"},
    {"a count", Say::kFiles, {"5"}, "5 files", "5 個のファイル"},
    {"nothing to undo",
     Say::kNothingToUndo,
     {},
     "vexal-cli: nothing to undo",
     "vexal-cli: 元に戻す変換がありません"},
};

class SaidTest : public ::testing::TestWithParam<SaidCase> {};

// A braced list has its length fixed where it is written, so the vector is unpacked by a branch
// for each count in use.
std::string Said(Language language, const SaidCase& c) {
    switch (c.arguments.size()) {
        case 0:
            return TextIn(language, c.key, {});
        case 1:
            return TextIn(language, c.key, {c.arguments[0]});
        case 3:
            return TextIn(language, c.key, {c.arguments[0], c.arguments[1], c.arguments[2]});
        // Stands for four arguments. A case with another count needs a branch of its own, since
        // this one reads exactly the elements 0 to 3.
        default:
            return TextIn(language, c.key,
                          {c.arguments[0], c.arguments[1], c.arguments[2], c.arguments[3]});
    }
}

TEST_P(SaidTest, InEnglish) { EXPECT_EQ(GetParam().english, Said(Language::kEnglish, GetParam())); }

TEST_P(SaidTest, InJapanese) {
    EXPECT_EQ(GetParam().japanese, Said(Language::kJapanese, GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Cases, SaidTest, ::testing::ValuesIn(kSaidCases));

struct ReasonCase {
    const char* title;
    // An errno value. The English text has no field because the test takes it from strerror.
    int error;
    const char* japanese;
};

void PrintTo(const ReasonCase& c, std::ostream* os) { *os << c.title; }

const ReasonCase kReasonCases[] = {
    {"no such file", ENOENT, "ファイルまたはフォルダーが見つかりません"},
    {"a name taken", EEXIST, "同じ名前のファイルがあります"},
    {"no permission", EACCES, "アクセスが拒否されました"},
    {"no folder", ENOTDIR, "フォルダーではありません"},
    {"no room", ENOSPC, "ディスクの空き領域が足りません"},
};

class SystemReasonTest : public ::testing::TestWithParam<ReasonCase> {};

// In English the table says what the C library says.
TEST_P(SystemReasonTest, InEnglishTheCLibrarysWords) {
    // The copy keeps the text if a later strerror call reuses its buffer.
    EXPECT_EQ(std::string(std::strerror(GetParam().error)),
              SystemReasonIn(Language::kEnglish, GetParam().error));
}

TEST_P(SystemReasonTest, InJapanese) {
    EXPECT_EQ(GetParam().japanese, SystemReasonIn(Language::kJapanese, GetParam().error));
}

INSTANTIATE_TEST_SUITE_P(Cases, SystemReasonTest, ::testing::ValuesIn(kReasonCases));

TEST(SystemReason, AnUnknownValueKeepsTheCLibrarysText) {
    // No error number that Linux defines, so the table can have no Japanese text for it.
    constexpr int kUnknown = 12345;
    EXPECT_EQ(std::string(std::strerror(kUnknown)), SystemReasonIn(Language::kJapanese, kUnknown));
}

// The English text itself is the key of the lookup, so a change to its wording where the reason is
// raised must be made in the table too.
TEST(SaidReason, AReasonOfTheTableIsSaidInJapanese) {
    EXPECT_EQ("ファイルではなくデバイスです",
              SaidReasonIn(Language::kJapanese, "it is a device, not a file"));
    EXPECT_EQ("it is a device, not a file",
              SaidReasonIn(Language::kEnglish, "it is a device, not a file"));
}

TEST(SaidReason, AReasonTheTableDoesNotHoldIsKept) {
    EXPECT_EQ("Windows error 5", SaidReasonIn(Language::kJapanese, "Windows error 5"));
}

TEST(MessagesTable, EveryMessageHasBothLanguages) {
    // Counts through the keys by number, which needs the values of Say to run from 0 without gaps
    // and kLastSay to be the highest.
    for (int key = 0; key <= static_cast<int>(kLastSay); ++key) {
        EXPECT_TRUE(HasBothTexts(static_cast<Say>(key))) << "key " << key;
    }
    // Keys start at 0, so a last key of 9 would mean 10 rows. The count also catches a row too
    // many, which the loop cannot see.
    EXPECT_EQ(static_cast<std::size_t>(kLastSay) + 1, MessageRowCount());
}

TEST(MessagesTable, AnArgumentMissingLeavesItsPlaceEmpty) {
    // A count of 1 takes the first key, and 2 takes the second.
    EXPECT_EQ("1 file", CountOfIn(Language::kEnglish, Say::kOneFile, Say::kFiles, 1));
    EXPECT_EQ("2 個のファイル", CountOfIn(Language::kJapanese, Say::kOneFile, Say::kFiles, 2));
    // The text around the missing number stays as it is, so the space before "files" remains.
    EXPECT_EQ(" files", TextIn(Language::kEnglish, Say::kFiles, {}));
}

}  // namespace
