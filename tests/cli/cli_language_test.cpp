// vexal-cli speaks English, or Japanese under a Japanese locale, each
// message wholly in one language; standard output is the same in both.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/cli/cli_folder_fixture.h"

namespace vexal_cli_test {
namespace {

using CliLanguageTest = CliFolderTest;

const Environment kJapanese = {{"LC_ALL", "ja_JP.UTF-8"}};
// LC_ALL empty counts as not set: LANG decides.
const Environment kJapaneseByLang = {{"LC_ALL", ""}, {"LANG", "ja_JP.UTF-8"}};
const Environment kEnglish = {{"LC_ALL", "C"}};

// The console runner of vexal-cli.exe sets LC_ALL=C.UTF-8 for Wine where the
// locale asked for is not installed (ja_JP.UTF-8 is not, here), so the
// Japanese locale of a test does not reach the .exe.
#define SKIP_JAPANESE_FOR_WINDOWS_PROGRAM() \
    SKIP_FOR_WINDOWS_PROGRAM("the Wine console runner fixes the locale to C.UTF-8")

struct LanguageCase {
    const char* title;
    std::vector<std::string> arguments;
    std::string english;  // what stderr starts with
    std::string japanese;
};

void PrintTo(const LanguageCase& c, std::ostream* os) { *os << c.title; }

const LanguageCase kLanguageCases[] = {
    {"a refused find text",
     {"replace", "a:b", "x", "a.txt"},
     "vexal-cli: the text cannot become part of a file name: FIND 'a:b' holds ':' as its "
     "character 2, which no file name may hold\n",
     "vexal-cli: 文字列エラー: FIND 'a:b' の 2 文字目の ':' はファイル名に使えません\n"},
    {"nothing to undo",
     {"undo"},
     "vexal-cli: nothing to undo\n",
     "vexal-cli: 元に戻す変換がありません\n"},
    {"a new name that cannot be made",
     {"ops", "--number", "--digits", "2000000000", "a.txt"},
     "vexal-cli: cannot make the new name of '",
     "vexal-cli: '"},
};

class CliLanguageCaseTest : public CliLanguageTest,
                            public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(CliLanguageCaseTest, SpeaksEnglishUnderTheCLocale) {
    Touch("a.txt");
    const CliResult result = Run(GetParam().arguments, kEnglish);
    EXPECT_EQ(0u, result.err.find(GetParam().english)) << result.err;
}

TEST_P(CliLanguageCaseTest, SpeaksJapaneseUnderAJapaneseLocale) {
    SKIP_JAPANESE_FOR_WINDOWS_PROGRAM();
    Touch("a.txt");
    const CliResult result = Run(GetParam().arguments, kJapanese);
    EXPECT_EQ(0u, result.err.find(GetParam().japanese)) << result.err;
}

TEST_P(CliLanguageCaseTest, LangDecidesWhereLcAllIsEmpty) {
    SKIP_JAPANESE_FOR_WINDOWS_PROGRAM();
    Touch("a.txt");
    const CliResult result = Run(GetParam().arguments, kJapaneseByLang);
    EXPECT_EQ(0u, result.err.find(GetParam().japanese)) << result.err;
}

INSTANTIATE_TEST_SUITE_P(Cases, CliLanguageCaseTest, ::testing::ValuesIn(kLanguageCases));

TEST_F(CliLanguageTest, TheNameTooLongLinesHoldNoEnglishUnderJapanese) {
    SKIP_JAPANESE_FOR_WINDOWS_PROGRAM();
    Touch("a.txt");
    const CliResult result = Run({"ops", "--number", "--digits", "2000000000", "a.txt"}, kJapanese);
    EXPECT_EQ("vexal-cli: '" + ShownPathOf("a.txt") +
                  "' の新しい名前を作れません: ファイル名が長すぎます（260 文字に達します）。"
                  "名前は変わりません\n"
                  "vexal-cli: ファイル名が長すぎます（1 個のファイル）\n",
              result.err);
}

TEST_F(CliLanguageTest, StandardOutputIsTheSameInBothLanguages) {
    const std::vector<std::vector<std::string>> commands = {
        {"replace", "-n", "a", "b", "a.txt", "x.txt"},
        {"replace", "--check", "a", "x", "a.txt"},
        {"undo", "--list"},
    };
    TouchAll({"a.txt", "x.txt", "c.txt"});
    ASSERT_EQ(0, Run({"ops", "--upper", "c.txt"}).exitStatus);
    for (const std::vector<std::string>& command : commands) {
        SCOPED_TRACE(Joined(command));
        const CliResult english = Run(command, kEnglish);
        const CliResult japanese = Run(command, kJapanese);
        EXPECT_FALSE(english.out.empty());
        EXPECT_EQ(english.out, japanese.out);
    }
}

}  // namespace
}  // namespace vexal_cli_test
