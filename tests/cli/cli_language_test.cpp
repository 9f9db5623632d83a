// vexal-cli speaks English, or Japanese under a Japanese locale, each
// message wholly in one language; standard output is the same in both.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/cli/cli_folder_fixture.h"

namespace vexal_cli_test {
namespace {

using CliLanguageTest = CliFolderTest;

// Both Japanese environments lead to the same expected texts and differ only in which variable
// names the locale. Run puts these entries after its own VEXAL_JOURNAL entry, so a test keeps its
// own journal unless it adds another one.
const Environment kJapanese = {{"LC_ALL", "ja_JP.UTF-8"}};
// LC_ALL empty counts as not set: LANG decides.
const Environment kJapaneseByLang = {{"LC_ALL", ""}, {"LANG", "ja_JP.UTF-8"}};
const Environment kEnglish = {{"LC_ALL", "C"}};

struct LanguageCase {
    const char* title;
    std::vector<std::string> arguments;
    std::string english;  // what stderr starts with
    std::string japanese;
};

// GoogleTest finds this overload through the namespace of LanguageCase, so it has to stay beside
// the type; a failing case is then reported by its title.
void PrintTo(const LanguageCase& c, std::ostream* os) { *os << c.title; }

// The last row stops right before the path, which differs from run to run. Japanese puts the path
// first, so only "vexal-cli: '" is left to compare, and that still tells the languages apart
// because English goes on with "cannot".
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
    // Position 0 means that stderr starts with the text; a message that comes later in stderr, or
    // not at all (npos), fails.
    EXPECT_EQ(0u, result.err.find(GetParam().english)) << result.err;
}

TEST_P(CliLanguageCaseTest, SpeaksJapaneseUnderAJapaneseLocale) {
    Touch("a.txt");
    const CliResult result = Run(GetParam().arguments, kJapanese);
    EXPECT_EQ(0u, result.err.find(GetParam().japanese)) << result.err;
}

TEST_P(CliLanguageCaseTest, LangDecidesWhereLcAllIsEmpty) {
    Touch("a.txt");
    const CliResult result = Run(GetParam().arguments, kJapaneseByLang);
    EXPECT_EQ(0u, result.err.find(GetParam().japanese)) << result.err;
}

INSTANTIATE_TEST_SUITE_P(Cases, CliLanguageCaseTest, ::testing::ValuesIn(kLanguageCases));

// Compares the whole of stderr, where the table's row for the same arguments checks only a prefix:
// an English line added anywhere, or an English reason after the Japanese start, fails here.
TEST_F(CliLanguageTest, TheNameTooLongLinesHoldNoEnglishUnderJapanese) {
    Touch("a.txt");
    const CliResult result = Run({"ops", "--number", "--digits", "2000000000", "a.txt"}, kJapanese);
    EXPECT_EQ("vexal-cli: '" + ShownPathOf("a.txt") +
                  "' の新しい名前を作れません: ファイル名が長すぎます（260 文字に達します）。"
                  "名前は変わりません\n"
                  "vexal-cli: ファイル名が長すぎます（1 個のファイル）\n",
              result.err);
}

// A run that goes wrong, and what the folder holds for it.
struct FaultCase {
    const char* title;
    std::vector<std::string> arguments;
    // Relative because the folder's path is known only once SetUp has run; RunIn makes it
    // absolute.
    const char* journal;  // VEXAL_JOURNAL below the folder; nullptr for the test's own
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.title; }

// The rows rely on the files SetUp makes: "a name taken" needs b.txt beside a.txt, "a journal
// below a file" needs b.txt to be a regular file, and missing-a.txt, nowhere and no-names.txt must
// stay absent.
const FaultCase kFaultCases[] = {
    {"an unknown command", {"frob"}, nullptr},
    {"no command", {"--dry-run"}, nullptr},
    {"a missing operand", {"replace", "a"}, nullptr},
    {"no PATH", {"replace", "a", "b"}, nullptr},
    {"an unknown option", {"replace", "--bogus", "a", "b", "a.txt"}, nullptr},
    {"an unknown short option", {"ops", "-q", "a.txt"}, nullptr},
    {"a value for a flag", {"replace", "--case=yes", "a", "b", "a.txt"}, nullptr},
    {"a value missing", {"ops", "a.txt", "--add"}, nullptr},
    {"a number that is not one", {"ops", "--number", "--start", "1x", "a.txt"}, nullptr},
    {"an unknown order", {"replace", "--sort", "random", "a", "b", "a.txt"}, nullptr},
    {"undo with an operand", {"undo", "extra"}, nullptr},
    {"undo with an unknown option", {"undo", "--bogus"}, nullptr},
    {"undo --skip -v", {"undo", "--skip", "-v"}, nullptr},
    {"undo --list -n", {"undo", "--list", "-n"}, nullptr},
    {"nothing to undo", {"undo"}, nullptr},
    {"a missing file", {"replace", "a", "b", "missing-a.txt"}, nullptr},
    {"a name taken", {"replace", "a", "b", "a.txt"}, nullptr},
    {"a folder that is not there", {"replace", "--dir", "nowhere", "a", "b"}, nullptr},
    {"a PATH that names no file", {"replace", "a", "b", ".."}, nullptr},
    {"a refused find text", {"replace", "a:b", "x", "a.txt"}, nullptr},
    {"a refused replacement text", {"replace", "a", "x*y", "a.txt"}, nullptr},
    {"a refused add text", {"ops", "--add", "a|b", "a.txt"}, nullptr},
    {"a new name that cannot be made",
     {"ops", "--number", "--digits", "2000000000", "a.txt"},
     nullptr},
    {"a names file that is not there", {"apply", "no-names.txt", "a.txt"}, nullptr},
    {"a refused line of a names file", {"apply", "refused-names.txt", "a.txt"}, nullptr},
    {"a refused separator", {"apply", "--add", "--sep", "a/b", "names.txt", "a.txt"}, nullptr},
    {"a journal that is no journal", {"replace", "a", "c", "a.txt"}, "notes.txt"},
    {"a journal below a file", {"replace", "a", "c", "a.txt"}, "b.txt/journal"},
    {"undo from a journal that is no journal", {"undo"}, "notes.txt"},
};

// An English sentence: three words of Latin letters in a row, outside the
// quoted names and texts a message holds.
bool HoldsAnEnglishSentence(const std::string& line) {
    // Quoted parts go first, since a name or text given by the user may be Latin in a Japanese
    // message too. Only spaces may join the three words: "vexal-cli: nothing to undo" matches by
    // "nothing to undo", while the hyphen and the colon break the row before it.
    static const std::regex kQuoted("'[^']*'");
    static const std::regex kSentence("[A-Za-z]+ +[A-Za-z]+ +[A-Za-z]+");
    return std::regex_search(std::regex_replace(line, kQuoted, ""), kSentence);
}

// The newline that ends the text adds no empty line after it, and an empty text gives no lines.
std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class CliLanguageFaultTest : public CliLanguageTest,
                             public ::testing::WithParamInterface<FaultCase> {
  protected:
    // The base SetUp comes first because it makes the folder that Touch writes to.
    void SetUp() override {
        CliLanguageTest::SetUp();
        TouchAll({"a.txt", "b.txt", "names.txt"});
        Touch("notes.txt", "not a journal\n");
        Touch("refused-names.txt", "x:y\n");
    }

    CliResult RunIn(const Environment& language) {
        Environment environment = language;
        if (GetParam().journal != nullptr) {
            // Added last so that it wins over the VEXAL_JOURNAL that Run puts in front.
            environment.emplace_back("VEXAL_JOURNAL", PathOf(GetParam().journal));
        }
        return Run(GetParam().arguments, environment);
    }
};

TEST_P(CliLanguageFaultTest, NoLineUnderJapaneseHoldsAnEnglishSentence) {
    const CliResult result = RunIn(kJapanese);
    // Without this an empty stderr would pass, as the loop below would have no line to check.
    ASSERT_FALSE(result.err.empty());
    for (const std::string& line : LinesOf(result.err)) {
        EXPECT_FALSE(HoldsAnEnglishSentence(line)) << line;
    }
}

// Both runs share one folder and one journal, so the outcomes can be equal only if the first run
// leaves nothing behind that changes the second.
TEST_P(CliLanguageFaultTest, TheEnglishRunSaysItInEnglishWithTheSameOutcome) {
    const CliResult japanese = RunIn(kJapanese);
    // Written anew so that the second run meets the same content, whatever the first did to a file
    // it was given as its journal.
    Touch("notes.txt", "not a journal\n");
    const CliResult english = RunIn(kEnglish);
    EXPECT_TRUE(HoldsAnEnglishSentence(english.err)) << english.err;
    EXPECT_EQ(english.exitStatus, japanese.exitStatus);
    EXPECT_EQ(english.out, japanese.out);
}

// The titles hold spaces, which test names may not, so the cases go by their index and PrintTo
// shows the title.
INSTANTIATE_TEST_SUITE_P(Cases, CliLanguageFaultTest, ::testing::ValuesIn(kFaultCases));

TEST_F(CliLanguageTest, StandardOutputIsTheSameInBothLanguages) {
    // Each command runs twice in the same folder, so it must leave the files and the journal as
    // they were for the second run to print the same.
    const std::vector<std::vector<std::string>> commands = {
        {"replace", "-n", "a", "b", "a.txt", "x.txt"},
        {"replace", "--check", "a", "x", "a.txt"},
        {"undo", "--list"},
    };
    TouchAll({"a.txt", "x.txt", "c.txt"});
    // Puts a pass into the journal, so that "undo --list" has something to print.
    ASSERT_EQ(0, Run({"ops", "--upper", "c.txt"}).exitStatus);
    for (const std::vector<std::string>& command : commands) {
        SCOPED_TRACE(Joined(command));
        const CliResult english = Run(command, kEnglish);
        const CliResult japanese = Run(command, kJapanese);
        // Two empty outputs would be equal and prove nothing.
        EXPECT_FALSE(english.out.empty());
        EXPECT_EQ(english.out, japanese.out);
    }
}

}  // namespace
}  // namespace vexal_cli_test
