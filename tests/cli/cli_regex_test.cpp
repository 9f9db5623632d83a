// vexal-cli regex on folders of real files: the renames a pattern and its
// replacement make, the exit statuses (0 done, 1 a file left alone for a
// missing date or a runaway match, 2 a pattern or template in error),
// --check's reasons, and undo of a regex run.
#include <gtest/gtest.h>
#include <sys/time.h>

#include <ctime>
#include <set>
#include <string>
#include <vector>

#include "tests/cli/cli_folder_fixture.h"

namespace vexal_cli_test {
namespace {

// Tests of the regex subcommand, each run as a child process on files made in a scratch folder. A
// test creates its files first, since the program renames real entries, then compares the exit
// status, what was printed and the names left in the folder. Cases that need nothing more are rows
// of one table driven by a single parameterized test. The others have tests of their own because
// they set a time, an environment or subfolders, read standard output, or need several runs in a
// row.
constexpr int kSuccess = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;

// The pattern (a+)+$ can divide thirty a's among its groups in 2^29 ways, and the final b makes
// every one of them fail at $, so a backtracking matcher runs into its step limit. It must stay
// above kRegexRunCases, which copies it during start-up: within one file, globals are initialized
// from top to bottom.
const std::string kThirtyAsAndB = std::string(30, 'a') + "b";

struct RegexRunCase {
    const char* title;
    std::vector<std::string> files;
    std::vector<std::string> arguments;  // PATHs are bare names
    int exitStatus;
    // Compared as a whole set, so a stray or missing entry fails the case as surely as a wrong
    // name does.
    std::set<std::string> entries;  // the folder afterwards
    std::string errorPart;          // a part of stderr; empty: stderr is empty
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RegexRunCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const RegexRunCase& c, std::ostream* os) { *os << c.title; }

// Some rows traced: {n:2} pads the counter to two digits, so IMG_2.jpg, the second match, becomes
// pic02_2.jpg. With -e the pattern sees only "a.b", which gives a_b and then the untouched .txt.
// The $1 that {name} brings in from pay$1.txt is not expanded again as a group. Positions in error
// texts count from 1, so the brace in b{nope} is character 2, and the unclosed "(" is reported at
// 2, just past its end.
const RegexRunCase kRegexRunCases[] = {
    {"groups and a counter",
     {"IMG_1.jpg", "IMG_2.jpg", "notes.txt"},
     {"regex", "^IMG_(\\d)", "pic{n:2}_$1", "IMG_1.jpg", "IMG_2.jpg", "notes.txt"},
     kSuccess,
     {"pic01_1.jpg", "pic02_2.jpg", "notes.txt"},
     ""},
    {"every match by default",
     {"banana.txt"},
     {"regex", "a", "o", "banana.txt"},
     kSuccess,
     {"bonono.txt"},
     ""},
    {"first match only",
     {"banana.txt"},
     {"regex", "--first", "a", "o", "banana.txt"},
     kSuccess,
     {"bonana.txt"},
     ""},
    {"extension left out and kept",
     {"a.b.txt"},
     {"regex", "-e", "\\.", "_", "a.b.txt"},
     kSuccess,
     {"a_b.txt"},
     ""},
    {"caseless by default",
     {"Photo.JPG"},
     {"regex", "photo", "pic", "Photo.JPG"},
     kSuccess,
     {"pic.JPG"},
     ""},
    {"case matched with -c",
     {"Photo.JPG"},
     {"regex", "-c", "photo", "pic", "Photo.JPG"},
     kSuccess,
     {"Photo.JPG"},
     ""},
    {"a dollar of a name is literal",
     {"pay$1.txt"},
     {"regex", "-e", "$", "_{name}", "pay$1.txt"},
     kSuccess,
     {"pay$1_pay$1.txt"},
     ""},
    {"empty pattern renames nothing",
     {"a.txt"},
     {"regex", "", "x", "a.txt"},
     kSuccess,
     {"a.txt"},
     ""},
    {"pattern in error",
     {"a.txt"},
     {"regex", "(", "x", "a.txt"},
     kUsage,
     {"a.txt"},
     "vexal-cli: the regular expression cannot be used: PATTERN '(' has an error at its "
     "character 2: missing closing parenthesis\n"},
    {"template in error",
     {"a.txt"},
     {"regex", "a", "b{nope}", "a.txt"},
     kUsage,
     {"a.txt"},
     "REPLACEMENT 'b{nope}' has an error at its character 2: no such token in braces"},
    {"unknown group",
     {"a.txt"},
     {"regex", "(a)", "$2", "a.txt"},
     kUsage,
     {"a.txt"},
     "REPLACEMENT '$2' has an error at its character 1: unknown substring"},
    {"no EXIF date",
     {"a.txt", "b.log"},
     {"regex", "^a", "{exif}", "a.txt", "b.log"},
     kFailed,
     {"a.txt", "b.log"},
     "a.txt': it has no EXIF date\n"},
    {"runaway match",
     {kThirtyAsAndB},
     {"regex", "(a+)+$", "x", kThirtyAsAndB},
     kFailed,
     {kThirtyAsAndB},
     "': the match took too many steps\n"},
};

class CliRegexRunTest : public CliFolderTest, public ::testing::WithParamInterface<RegexRunCase> {};

TEST_P(CliRegexRunTest, RenamesAsThePatternSaysAndExitsSo) {
    const RegexRunCase& c = GetParam();
    TouchAll(c.files);
    const CliResult result = Run(c.arguments);
    EXPECT_EQ(c.exitStatus, result.exitStatus) << result.err;
    EXPECT_EQ(c.entries, Entries());
    // An empty errorPart needs its own branch: find("") succeeds on every string, so the search
    // below would accept any error output.
    if (c.errorPart.empty()) {
        EXPECT_EQ("", result.err);
    } else {
        EXPECT_NE(std::string::npos, result.err.find(c.errorPart)) << result.err;
    }
}

// No name generator is given, so the cases are numbered from 0 and their titles show through
// PrintTo. The titles hold spaces, which a test name may not.
INSTANTIATE_TEST_SUITE_P(Cases, CliRegexRunTest, ::testing::ValuesIn(kRegexRunCases));

class CliRegexTest : public CliFolderTest {};

// The pattern ^ matches every name, so both rows need an EXIF date that plain text files lack.
// Each line is the path, an empty column where a new name would stand, and the reason.
TEST_F(CliRegexTest, CheckListsARowWithoutItsDateAsNoDate) {
    TouchAll({"a.txt", "b.txt"});
    const CliResult result = Run({"regex", "--check", "^", "{exif}_", "a.txt", "b.txt"});
    EXPECT_EQ(kFailed, result.exitStatus) << result.err;
    EXPECT_EQ(ShownPathOf("a.txt") + "\t\tno-date\n" + ShownPathOf("b.txt") + "\t\tno-date\n",
              result.out);
    EXPECT_EQ((std::set<std::string>{"a.txt", "b.txt"}), Entries());
}

// "ab" does not match either, but it fails after a few steps, so it is an ordinary row without a
// match and is not listed. The reason belongs to the row, not to the pattern.
TEST_F(CliRegexTest, CheckListsARunawayMatchAsTooComplex) {
    TouchAll({kThirtyAsAndB, "ab"});
    const CliResult result = Run({"regex", "--check", "(a+)+$", "x", kThirtyAsAndB, "ab"});
    EXPECT_EQ(kFailed, result.exitStatus) << result.err;
    EXPECT_EQ(ShownPathOf(kThirtyAsAndB) + "\t\ttoo-complex\n", result.out);
}

TEST_F(CliRegexTest, CheckOfRenamesThatSucceedPrintsNothing) {
    TouchAll({"a.txt"});
    const CliResult result = Run({"regex", "--check", "a", "b", "a.txt"});
    EXPECT_EQ(kSuccess, result.exitStatus) << result.err;
    EXPECT_EQ("", result.out);
}

// Each line is the old name, a tab and the new name. x.txt has no digit and is still printed, with
// its own name twice. The brackets of the replacement are plain text.
TEST_F(CliRegexTest, DryRunPrintsTheNewNames) {
    TouchAll({"IMG_7.jpg", "x.txt"});
    const CliResult result = Run({"regex", "-n", "(\\d+)", "[$1]", "IMG_7.jpg", "x.txt"});
    EXPECT_EQ(kSuccess, result.exitStatus) << result.err;
    EXPECT_EQ("IMG_7.jpg\tIMG_[7].jpg\nx.txt\tx.txt\n", result.out);
    EXPECT_EQ((std::set<std::string>{"IMG_7.jpg", "x.txt"}), Entries());
}

TEST_F(CliRegexTest, LastWriteTimeGoesIntoTheName) {
    Touch("a.txt");
    // 2023-11-14 22:13:20 UTC.
    constexpr time_t kWritten = 1700000000;
    // utimes takes the access time first and the modification time second. It has to come after
    // Touch, because creating the file sets both to the present.
    const struct timeval times[2] = {{kWritten, 0}, {kWritten, 0}};
    ASSERT_EQ(0, utimes(PathOf("a.txt").c_str(), times));
    // TZ pins the zone the date is written in: nine hours further east the same instant would read
    // 2023-11-15 07.13.20. Case tells MM, the month (11), from mm, the minutes (13).
    const CliResult result =
        Run({"regex", "-e", "^", "{mtime:YYYY-MM-DD hh.mm.ss}_", "a.txt"}, {{"TZ", "UTC"}});
    EXPECT_EQ(kSuccess, result.exitStatus) << result.err;
    EXPECT_EQ((std::set<std::string>{"2023-11-14 22.13.20_a.txt"}), Entries());
}

// The paths alternate between the folders on purpose. one/c.txt is third in the list but second in
// its folder, so {nd} gives it 2, where a counter over the whole list would give 3.
TEST_F(CliRegexTest, CounterWithinTheFolderCountsEachFolder) {
    MakeFolder("one");
    MakeFolder("two");
    TouchAll({"one/a.txt", "two/b.txt", "one/c.txt"});
    const CliResult result =
        Run({"regex", "^", "{nd}-{folder}-", "one/a.txt", "two/b.txt", "one/c.txt"});
    EXPECT_EQ(kSuccess, result.exitStatus) << result.err;
    EXPECT_EQ((std::set<std::string>{"1-one-a.txt", "2-one-c.txt"}), Entries("one"));
    EXPECT_EQ((std::set<std::string>{"1-two-b.txt"}), Entries("two"));
}

// a.txt becomes b.txt and leaves the list; c.txt has no match and is the only line printed.
TEST_F(CliRegexTest, RemoveLeavesTheRenamedFilesOutOfTheList) {
    TouchAll({"a.txt", "c.txt"});
    const CliResult result = Run({"regex", "-d", "--list", "a", "b", "a.txt", "c.txt"});
    EXPECT_EQ(kSuccess, result.exitStatus) << result.err;
    EXPECT_EQ(ShownPathOf("c.txt") + "\n", result.out);
}

TEST_F(CliRegexTest, UndoTakesARegexRunBack) {
    TouchAll({"IMG_1.jpg", "IMG_2.jpg"});
    // An ASSERT, because without this first run there is nothing for the later commands to list or
    // take back.
    ASSERT_EQ(kSuccess, Run({"regex", "IMG_", "pic-", "IMG_1.jpg", "IMG_2.jpg"}).exitStatus);
    ASSERT_EQ((std::set<std::string>{"pic-1.jpg", "pic-2.jpg"}), Entries());
    // Listed before the undo, while the run still counts as not undone. The 2 is the number of
    // files renamed, and the fields ahead of "regex" are not compared.
    const CliResult list = Run({"undo", "--list"});
    EXPECT_NE(std::string::npos, list.out.find("\tregex\t2\tnot-undone\n")) << list.out;
    const CliResult undo = Run({"undo"});
    EXPECT_EQ(kSuccess, undo.exitStatus) << undo.err;
    EXPECT_EQ((std::set<std::string>{"IMG_1.jpg", "IMG_2.jpg"}), Entries());
}

TEST_F(CliRegexTest, ErrorIsSaidInJapaneseUnderAJapaneseLocale) {
    TouchAll({"a.txt"});
    // LC_ALL takes precedence over LANG and the other LC_ variables, so the machine's own locale
    // cannot change the message.
    const CliResult result = Run({"regex", "a", "{x}", "a.txt"}, {{"LC_ALL", "ja_JP.UTF-8"}});
    EXPECT_EQ(kUsage, result.exitStatus);
    EXPECT_EQ("vexal-cli: 正規表現の誤り: REPLACEMENT '{x}' の 1 文字目: 不明な記号 {…} です\n",
              result.err);
}

}  // namespace
}  // namespace vexal_cli_test
