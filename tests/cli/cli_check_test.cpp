// vexal-cli --check and --sort on folders of real files: --check names each
// rename that would fail and why, renames nothing, and agrees with what a
// run then does; --sort orders the rows before numbering.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "tests/cli/cli_folder_fixture.h"
#include "tests/cli/failed_paths.h"

namespace vexal_cli_test {
namespace {

// Runs vexal-cli on real files in a temporary folder and compares its output, its exit status and
// the folder's entries with what is expected. Two tables feed parameterized tests: CheckCase rows
// go through --check, SortCase rows through ops --number with --sort and --dry-run. The tests on
// CliCheckRunTest stand alone, and the main ones run the same arguments first with --check and
// then without. CheckedPaths and FailedPaths turn the reports of two such runs into sets of paths,
// so that the forecast can be compared with the real failures. The check has to come first, since
// the real run changes the folder.
struct CheckCase {
    const char* title;
    std::vector<std::string> files;
    std::vector<std::string> folders;
    std::string namesFile;               // written to names.txt when not empty
    // The test adds --check after these. The order of the PATHs matters: of two rows with the same
    // new path, the later one is the duplicate.
    std::vector<std::string> arguments;  // PATHs are bare names
    // The lines expected, with the folder in front of each PATH.
    std::vector<std::string> failingLines;
};

void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.title; }

// With the folder's path, about 28 characters, in front: reaches 260.
const std::string kLongAddText(240, 'x');
// 90 katakana: 90 UTF-16 units, far below 260, but 270 bytes of UTF-8, more
// than the 255 a Linux file system takes in a name.
std::string NinetyKatakana() {
    std::string text;
    for (int i = 0; i < 90; ++i) text += "\xE3\x82\xA2";  // ア
    return text;
}
const std::string kKatakana = NinetyKatakana();
// "a" + 100 characters: replacing the "a" by 200 makes 300.
const std::string kHundredLong = "a" + std::string(100, 'n');

const CheckCase kCheckCases[] = {
    {"duplicate: an earlier row takes the path",
     {"x_a.txt", "y_a.txt"},
     {},
     "",
     {"replace", "-w", "?_", "", "x_a.txt", "y_a.txt"},
     {"y_a.txt\ta.txt\tduplicate"}},
    {"exists: the new name is taken",
     {"a.txt", "b.txt"},
     {},
     "",
     {"replace", "a", "b", "a.txt"},
     {"a.txt\tb.txt\texists"}},
    {"exists: a folder has the name",
     {"a.txt"},
     {"b.txt"},
     "",
     {"replace", "a", "b", "a.txt"},
     {"a.txt\tb.txt\texists"}},
    {"invalid: the new name is empty",
     {"a.txt"},
     {},
     "",
     {"replace", "a.txt", "", "a.txt"},
     {"a.txt\t\tinvalid"}},
    {"too-long: the path would reach 260 characters",
     {"a.txt"},
     {},
     "",
     {"ops", "--add", kLongAddText, "a.txt"},
     {"a.txt\t" + kLongAddText + "a.txt\ttoo-long"}},
    {"too-long: longer than the file system takes in a name",
     {"a1.txt"},
     {},
     "",
     {"ops", "--add", kKatakana, "a1.txt"},
     {"a1.txt\t" + kKatakana + "a1.txt\ttoo-long"}},
    // The number step is left out, and the name without it is the old one.
    {"too-long: an operations step that cannot be made",
     {"c"},
     {},
     "",
     {"ops", "--number", "--digits", "300", "c"},
     {"c\tc\ttoo-long"}},
    // The replace pass leaves the file alone: there is no new name to show.
    {"too-long: a replacement that cannot be made",
     {kHundredLong},
     {},
     "",
     {"replace", "a", std::string(200, 'x'), kHundredLong},
     {kHundredLong + "\t\ttoo-long"}},
    {"exists: a case-only rename onto another file of a case-sensitive folder",
     {"a.txt", "A.txt"},
     {},
     "",
     {"replace", "-c", "a", "A", "a.txt"},
     {"a.txt\tA.txt\texists"}},
    {"duplicate: names that differ only in case, each a file of its own",
     {"readme.txt", "ReadMe.txt"},
     {},
     "",
     {"replace", "readme", "notes", "readme.txt", "ReadMe.txt"},
     {"ReadMe.txt\tnotes.txt\tduplicate"}},
    {"missing: the file is not there",
     {},
     {},
     "",
     {"replace", "a", "b", "a.txt"},
     {"a.txt\tb.txt\tmissing"}},
    {"apply: a line that no name may hold stops the pass there",
     {"a.txt", "b.txt"},
     {},
     "c.txt\nd:/e\n",
     {"apply", "names.txt", "a.txt", "b.txt"},
     {"b.txt\t\tinvalid"}},
};

// Each table row becomes a test of its own, so SetUp gives it a new folder and no row sees the
// files of another.
class CliCheckTest : public CliFolderTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(CliCheckTest, NamesTheFailingRowsAndRenamesNothing) {
    const CheckCase& c = GetParam();
    TouchAll(c.files);
    for (const std::string& folder : c.folders) MakeFolder(folder);
    if (!c.namesFile.empty()) Touch("names.txt", c.namesFile);
    // Taken after names.txt is written, so that file is in both snapshots and the comparison at
    // the end covers it too.
    const std::set<std::string> before = Entries();
    std::vector<std::string> arguments = c.arguments;
    // The table row is const, so the flag goes onto a copy. It stands behind the PATHs, which also
    // shows that options are accepted after operands.
    arguments.push_back("--check");
    const CliResult result = Run(arguments);
    std::string expected;
    // ShownPathOf gets the whole line, not just the name. That works because the path is the first
    // field, so the folder lands in front of it; the other fields hold no slash that the Windows
    // form would turn round.
    for (const std::string& line : c.failingLines) expected += ShownPathOf(line) + "\n";
    EXPECT_EQ(expected, result.out) << result.err;
    // One row that would fail is enough for status 1, even when the rows before it are fine.
    EXPECT_EQ(1, result.exitStatus);
    EXPECT_EQ(before, Entries());
}

INSTANTIATE_TEST_SUITE_P(Cases, CliCheckTest, ::testing::ValuesIn(kCheckCases),
                         [](const ::testing::TestParamInfo<CheckCase>& info) {
                             // googletest accepts letters, digits and underscores in a test name,
                             // so any other character becomes an underscore: "exists: a folder has
                             // the name" gives "exists__a_folder_has_the_name". Titles must still
                             // differ after this, because googletest stops on a repeated name.
                             std::string name;
                             for (const char* p = info.param.title; *p != 0; ++p) {
                                 // The cast keeps bytes above 127 from reaching isalnum as
                                 // negative values, for which its behavior is undefined.
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             }
                             return name;
                         });

// Separate from CliCheckTest because googletest does not let TEST_F use a fixture that takes
// parameters.
class CliCheckRunTest : public CliFolderTest {};

TEST_F(CliCheckRunTest, SilentCheckThenEveryRenameSucceeds) {
    // b.txt leaves its name before a.txt takes it, so nothing clashes.
    TouchAll({"a.txt", "b.txt"});
    // Lines pair with the PATHs by position, not by name: b.txt comes first below and gets c.txt,
    // then a.txt gets b.txt.
    Touch("names.txt", "c.txt\nb.txt\n");
    const std::vector<std::string> arguments = {"apply", "--ext", "names.txt", "b.txt", "a.txt"};
    std::vector<std::string> checking = arguments;
    checking.push_back("--check");
    const CliResult check = Run(checking);
    EXPECT_EQ(0, check.exitStatus) << check.err;
    EXPECT_EQ("", check.out);
    const CliResult run = Run(arguments);
    EXPECT_EQ(0, run.exitStatus) << run.err;
    EXPECT_EQ((std::set<std::string>{"b.txt", "c.txt", "names.txt"}), Entries());
    // The set of names alone would look the same if the two files had been swapped; the contents
    // prove which file went where.
    EXPECT_EQ("content of a.txt", Read("b.txt"));
    EXPECT_EQ("content of b.txt", Read("c.txt"));
}

TEST_F(CliCheckRunTest, TheRowsCheckNamesAreTheRowsThatFail) {
    TouchAll({"a.txt", "b.txt", "c.txt", "x.txt", "e.txt"});
    MakeFolder("f.txt");
    // a -> x exists; b -> b2 fine; c -> b2 duplicate; gone -> g missing;
    // e -> f, a folder's name.
    Touch("names.txt", "x.txt\nb2.txt\nb2.txt\ng.txt\nf.txt\n");
    // b.txt has to come before c.txt: it takes b2.txt, and that is what makes c.txt the duplicate.
    const std::vector<std::string> arguments = {"apply", "--ext", "names.txt", "a.txt",
                                                "b.txt", "c.txt", "gone.txt",  "e.txt"};
    std::vector<std::string> checking = arguments;
    checking.push_back("--check");
    const CliResult check = Run(checking);
    EXPECT_EQ(1, check.exitStatus) << check.err;
    // b.txt has no line because its rename would succeed. The failing rows come in the order of
    // the PATHs, not grouped by reason.
    EXPECT_EQ(ShownPathOf("a.txt") + "\tx.txt\texists\n" + ShownPathOf("c.txt") +
                  "\tb2.txt\tduplicate\n" + ShownPathOf("gone.txt") + "\tg.txt\tmissing\n" +
                  ShownPathOf("e.txt") + "\tf.txt\texists\n",
              check.out);
    const CliResult run = Run(arguments);
    EXPECT_EQ(1, run.exitStatus);
    // Compares standard output of the check with error output of the run. Both runs start from the
    // same folder, which holds only because --check has renamed nothing.
    EXPECT_EQ(CheckedPaths(check.out), FailedPaths(run.err)) << run.err;
}

// --sort: the order in which ops --number numbers the files.
struct SortCase {
    const char* title;
    std::vector<std::string> paths;  // in the order given
    std::string order;
    std::vector<std::string> numbered;  // the --dry-run's new names, in order
};

void PrintTo(const SortCase& c, std::ostream* os) { *os << c.title; }

// By value, 2 comes before 10, while by code points IMG_10 comes before IMG_2 because '1' is less
// than '2', and img_11 goes last because small letters follow capitals. The leading zeros row
// gives a01 before a1 and expects a1 first, so equal values are not simply left in the given order
// there. Full-width digits count as numbers beside ASCII ones: ２, 3, １０.
const SortCase kSortCases[] = {
    {"natural: numbers by value, case ignored",
     {"IMG_10.jpg", "img_11.jpg", "IMG_2.jpg", "IMG_1.jpg"},
     "natural",
     {"1IMG_1.jpg", "2IMG_2.jpg", "3IMG_10.jpg", "4img_11.jpg"}},
    {"name: code points",
     {"IMG_10.jpg", "img_11.jpg", "IMG_2.jpg", "IMG_1.jpg"},
     "name",
     {"1IMG_1.jpg", "2IMG_10.jpg", "3IMG_2.jpg", "4img_11.jpg"}},
    {"none: the order given",
     {"IMG_10.jpg", "img_11.jpg", "IMG_2.jpg", "IMG_1.jpg"},
     "none",
     {"1IMG_10.jpg", "2img_11.jpg", "3IMG_2.jpg", "4IMG_1.jpg"}},
    {"natural: leading zeros",
     {"a10", "a009", "a01", "a1"},
     "natural",
     {"1a1", "2a01", "3a009", "4a10"}},
    {"natural: full-width digits and Japanese",
     {"写真１０.jpg", "写真２.jpg", "しゃしん.jpg", "写真3.jpg"},
     "natural",
     {"1しゃしん.jpg", "2写真２.jpg", "3写真3.jpg", "4写真１０.jpg"}},
    {"natural is stable: names equal but for case keep their order",
     {"b.txt", "B.txt", "a.txt"},
     "natural",
     {"1a.txt", "2b.txt", "3B.txt"}},
    {"natural is stable the other way round too",
     {"B.txt", "b.txt", "a.txt"},
     "natural",
     {"1a.txt", "2B.txt", "3b.txt"}},
};

class CliSortTest : public CliFolderTest, public ::testing::WithParamInterface<SortCase> {};

TEST_P(CliSortTest, NumbersInTheSortedOrder) {
    const SortCase& c = GetParam();
    TouchAll(c.paths);
    // With --digits 1 the number is not padded and no separator is given, so the new name is the
    // position followed directly by the old name.
    std::vector<std::string> arguments = {"ops",    "--number", "--digits", "1",
                                          "--sort", c.order,    "--dry-run"};
    arguments.insert(arguments.end(), c.paths.begin(), c.paths.end());
    const CliResult result = Run(arguments);
    EXPECT_EQ(0, result.exitStatus) << result.err;
    std::vector<std::string> numbered;
    // Each line is the path, a tab and the new name. For "a10\t4a10\n" tab is 3 and end is 8, so 8
    // - 3 - 1 = 4 characters from position 4 give "4a10".
    for (std::size_t at = 0; at < result.out.size();) {
        const std::size_t tab = result.out.find('\t', at);
        const std::size_t end = result.out.find('\n', at);
        numbered.push_back(result.out.substr(tab + 1, end - tab - 1));
        at = end + 1;
    }
    // Compared as a list: the rows have to be printed in sorted order too, not merely carry the
    // right numbers.
    EXPECT_EQ(c.numbered, numbered);
}

INSTANTIATE_TEST_SUITE_P(Cases, CliSortTest, ::testing::ValuesIn(kSortCases),
                         [](const ::testing::TestParamInfo<SortCase>& info) {
                             std::string name;
                             for (const char* p = info.param.title; *p != 0; ++p) {
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             }
                             return name;
                         });

TEST_F(CliCheckRunTest, NullEndsEachFieldOfACheckRow) {
    TouchAll({"a.txt", "b.txt"});
    const CliResult result = Run({"replace", "a", "b", "a.txt", "--check", "-z"});
    EXPECT_EQ(1, result.exitStatus) << result.err;
    // A "\0" literal added to a string would count as empty text, hence the strings built from one
    // NUL. The last field ends with a NUL as well and no line feed follows.
    EXPECT_EQ(ShownPathOf("a.txt") + std::string(1, '\0') + "b.txt" + std::string(1, '\0') +
                  "exists" + std::string(1, '\0'),
              result.out);
}

// As in the window, a new path of 260 characters or more is refused, so
// that --check's too-long is what a run does.
TEST_F(CliCheckRunTest, ARunRefusesAPathOf260Characters) {
    Touch("a.txt");
    const CliResult result = Run({"ops", "--add", kLongAddText, "a.txt"});
    EXPECT_EQ(1, result.exitStatus);
    // The refusal has the same "cannot rename" form as other failed renames, so FailedPaths finds
    // it.
    EXPECT_EQ((std::set<std::string>{ShownPathOf("a.txt")}), FailedPaths(result.err)) << result.err;
    EXPECT_NE(std::string::npos, result.err.find("reach 260 characters")) << result.err;
    EXPECT_EQ((std::set<std::string>{"a.txt"}), Entries());
}

TEST_F(CliCheckRunTest, SortOrderMustBeKnown) {
    Touch("a.txt");
    const CliResult result = Run({"ops", "--number", "--sort", "size", "a.txt"});
    // Status 2 marks a usage error, as opposed to 1 for a rename that fails.
    EXPECT_EQ(2, result.exitStatus);
    EXPECT_NE(std::string::npos, result.err.find("--sort takes natural, name or none"))
        << result.err;
}

TEST_F(CliCheckRunTest, SortedRowsAreRenamedInTheirOrder) {
    TouchAll({"p10", "p9"});
    // p10 is given first and also comes first by code points, so 1p9 can result only if natural
    // order decides the numbering of a real run.
    const CliResult result =
        Run({"ops", "--number", "--digits", "1", "--sort", "natural", "p10", "p9"});
    EXPECT_EQ(0, result.exitStatus) << result.err;
    EXPECT_EQ((std::set<std::string>{"1p9", "2p10"}), Entries());
    EXPECT_EQ("content of p9", Read("1p9"));
}

// A plan of thousands of long names holds them in many blocks of text: each
// row must still show its own names, and the replay see them, after the plan
// has moved on to later blocks.
TEST_F(CliCheckRunTest, ALargePlanKeepsEveryRowsNames) {
    constexpr int kFiles = 1500;
    const std::string padding(70, 'p');
    MakeFolder("d");
    std::vector<std::string> names;
    for (int i = 0; i < kFiles; ++i) {
        char number[8];
        std::snprintf(number, sizeof number, "%04d", i);
        names.push_back(std::string(number) + padding + "_a.txt");
    }
    // The last file's new name is taken by a file of the folder.
    names.push_back(names.back().substr(0, names.back().size() - 6) + "_b.txt");
    for (const std::string& name : names) Touch("d/" + name);
    std::sort(names.begin(), names.end());

    std::string expectedDryRun;
    for (const std::string& name : names) {
        const std::size_t found = name.find("_a.");
        const bool keeps = found == std::string::npos || &name == &names[kFiles - 1];
        const std::string after = keeps ? name : name.substr(0, found) + "_b.txt";
        expectedDryRun += name + "\t" + after + "\n";
    }
    const CliResult dryRun =
        Run({"replace", "-c", "_a.", "_b.", "--dir", "d", "--sort", "name", "-n"});
    EXPECT_EQ(1, dryRun.exitStatus) << dryRun.err;
    EXPECT_EQ(expectedDryRun, dryRun.out);
    const CliResult check =
        Run({"replace", "-c", "_a.", "_b.", "--dir", "d", "--sort", "name", "--check"});
    EXPECT_EQ(1, check.exitStatus) << check.err;
    const std::string& last = names[kFiles - 1];
    EXPECT_EQ("d" + AppendedSeparator() + last + "\t" + names[kFiles] + "\texists\n", check.out);
}

}  // namespace
}  // namespace vexal_cli_test
