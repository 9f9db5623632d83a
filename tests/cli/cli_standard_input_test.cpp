// The PATH "-": paths read from standard input, one a line or NUL-ended with
// -z, take its place in the list; "./-" is a file named "-".
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/cli/cli_folder_fixture.h"

namespace vexal_cli_test {
namespace {

using CliStandardInputTest = CliFolderTest;

// One row of the table: the command line is arguments, then --dry-run, then paths, while input is
// what the child reads from standard input.
struct InputCase {
    const char* what;
    std::vector<std::string> arguments;  // before the PATHs
    std::string input;
    std::vector<std::string> paths;  // "-" among them
    std::string dryRun;              // what --dry-run prints
};

void PrintTo(const InputCase& c, std::ostream* os) { *os << c.what; }

// Strings with NUL bytes are given their length, because a std::string made from a bare literal
// ends at the first NUL. "a x", NUL, "b x", NUL is 8 bytes. With -z the output is NUL-ended too,
// old name then new name, which makes four fields of 4 bytes, 16 in all.
const InputCase kInputCases[] = {
    {"LineFeedEnded", {"replace", "x", "y"}, "ax\nbx\n", {"-"}, "ax\tay\nbx\tby\n"},
    {"LastLineWithoutEnd", {"replace", "x", "y"}, "ax\nbx", {"-"}, "ax\tay\nbx\tby\n"},
    {"CarriageReturnBeforeLineFeedDropped",
     {"replace", "x", "y"},
     "ax\r\nbx\r\n",
     {"-"},
     "ax\tay\nbx\tby\n"},
    {"EmptyLinesPassedOver", {"replace", "x", "y"}, "\nax\n\n\nbx\n\n", {"-"}, "ax\tay\nbx\tby\n"},
    {"NulEndedWithZ",
     {"replace", "-z", "x", "y"},
     std::string("a x\0b x\0", 8),
     {"-"},
     std::string("a x\0a y\0b x\0b y\0", 16)},
    {"NulEndedEmptyFieldsPassedOver",
     {"replace", "-z", "x", "y"},
     std::string("ax\0\0bx", 6),
     {"-"},
     std::string("ax\0ay\0bx\0by\0", 12)},
    // The paths read take the place of "-": numbering follows that order.
    {"InPlaceOfTheDash",
     {"ops", "--number", "--number-back"},
     "b\n",
     {"a", "-", "c"},
     "a\ta001\nb\tb002\nc\tc003\n"},
    {"EmptyInputAddsNothing", {"replace", "x", "y"}, "", {"ax", "-"}, "ax\tay\n"},
};

class CliStandardInputTableTest : public CliStandardInputTest,
                                  public ::testing::WithParamInterface<InputCase> {};

TEST_P(CliStandardInputTableTest, DryRunListsThePathsRead) {
    const InputCase& c = GetParam();
    // Every name that any row uses is created, so one set-up serves the whole table. A dry run
    // leaves them as they are.
    TouchAll({"ax", "bx", "a x", "b x", "a", "b", "c"});
    std::vector<std::string> arguments = c.arguments;
    arguments.push_back("--dry-run");
    arguments.insert(arguments.end(), c.paths.begin(), c.paths.end());
    const CliResult result = RunWithInput(arguments, c.input);
    EXPECT_EQ(0, result.exitStatus) << result.err;
    EXPECT_EQ(c.dryRun, result.out);
    EXPECT_EQ("", result.err);
}

// The text of what becomes part of the test's name, so it must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, CliStandardInputTableTest, ::testing::ValuesIn(kInputCases),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(CliStandardInputTest, FindPrintZeroRenamesNamesWithLineFeeds) {
    SKIP_FOR_WINDOWS_PROGRAM("Windows takes no line feed or tab in a name");
    MakeFolder("d");
    TouchAll({"d/one\nx.jpg", "d/two\tx.jpg", "d/x.txt"});
    // Built in the form find -print0 writes. Each NUL is added as a character, since one inside a
    // literal would cut the string short. d/x.txt is left out of the input and so must keep its
    // name.
    const std::string input = std::string("./d/one\nx.jpg") + '\0' + "./d/two\tx.jpg" + '\0';
    const CliResult result = RunWithInput({"replace", "-z", "x", "y", "-"}, input);
    EXPECT_EQ(0, result.exitStatus) << result.err;
    EXPECT_EQ((std::set<std::string>{"one\ny.jpg", "two\ty.jpg", "x.txt"}), Entries("d"));
}

TEST_F(CliStandardInputTest, DotSlashDashIsAFileNamedDash) {
    Touch("-", "dash");
    Touch("ax");
    // The input is a decoy. Were "./-" taken for standard input, the list would hold ax, which has
    // no dash to replace, and the file "-" would keep its name.
    const CliResult result = RunWithInput({"replace", "-", "dash", "./-"}, "ax\n");
    EXPECT_EQ(0, result.exitStatus) << result.err;
    EXPECT_EQ((std::set<std::string>{"dash", "ax"}), Entries());
    EXPECT_EQ("dash", Read("dash"));
}

// Standard input can be read to its end only once, so a second "-" has nothing to stand for. The
// command is refused before ax is renamed.
TEST_F(CliStandardInputTest, DashTwiceIsAUsageError) {
    Touch("ax");
    const CliResult result = RunWithInput({"replace", "x", "y", "-", "-"}, "ax\n");
    EXPECT_EQ(2, result.exitStatus);
    EXPECT_NE(std::string::npos, result.err.find("the PATH '-' (standard input) may be given once"))
        << result.err;
    EXPECT_EQ((std::set<std::string>{"ax"}), Entries());
}

TEST_F(CliStandardInputTest, UnreadableInputRenamesNothing) {
    SKIP_FOR_WINDOWS_PROGRAM("a folder as standard input is a POSIX descriptor");
    Touch("ax");
    MakeFolder("d");
    // A folder can be opened for reading, but read on it fails with EISDIR, which gives a read
    // error that does not depend on timing or permissions.
    const int folder = open(PathOf("d").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_LE(0, folder);
    // RunCli is called directly because the input is a descriptor and not a string, so the folder
    // and the journal's environment have to be passed by hand. ax comes before "-" and is a good
    // path, yet it must keep its name: the list has to be complete before the first rename.
    const CliResult result =
        RunCli({"replace", "x", "y", "ax", "-"}, root_, folder, JournalEnvironment());
    close(folder);
    EXPECT_EQ(2, result.exitStatus);
    EXPECT_EQ("vexal-cli: cannot read the paths from standard input: Is a directory\n", result.err);
    EXPECT_EQ((std::set<std::string>{"ax", "d"}), Entries());
}

}  // namespace
}  // namespace vexal_cli_test
