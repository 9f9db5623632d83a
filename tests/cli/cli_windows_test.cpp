// End-to-end cases of what only vexal-cli.exe does: Windows paths, the
// window's folder listing and refusals, the case-only rename and its output
// streams. They run against vexal-cli.exe under Wine and skip for vexal-cli.
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "tests/cli/cli_folder_fixture.h"

namespace vexal_cli_test {
namespace {

class CliWindowsTest : public CliFolderTest {
  protected:
    void SetUp() override {
        if (!TestsWindowsProgram()) GTEST_SKIP() << "a case of vexal-cli.exe only";
        CliFolderTest::SetUp();
    }

    // The folder's path with every "/" turned into "\": Wine takes it as a
    // path on the drive of the current directory, which is the Linux root.
    std::string BackslashedRoot() const {
        std::string path = root_;
        std::replace(path.begin(), path.end(), '/', '\\');
        return path;
    }

    void SetAttributes(const std::string& name, const std::string& flags) {
        const CliResult result = RunWindowsTool({"attrib", flags, BackslashedRoot() + name}, root_);
        ASSERT_EQ(0, result.exitStatus) << result.out << result.err;
    }
};

std::set<std::string> LinesOf(const std::string& text) {
    std::set<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end = text.find('\n'); end != std::string::npos;
         end = text.find('\n', start)) {
        lines.insert(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

TEST_F(CliWindowsTest, RowsFromBackslashedPathsKeepTheirDirectory) {
    TouchAll({"a.txt", "b.txt"});
    const std::string folder = BackslashedRoot();
    const CliResult result =
        Run({"replace", "--list", "a", "x", folder + "a.txt", folder + "b.txt"});
    EXPECT_EQ(0, result.exitStatus) << result.err;
    EXPECT_EQ(folder + "b.txt\n" + folder + "x.txt\n", result.out);
    EXPECT_EQ((std::set<std::string>{"b.txt", "x.txt"}), Entries());
}

TEST_F(CliWindowsTest, MixedSeparatorsSplitAtTheLastOfEither) {
    MakeFolder("sub");
    Touch("sub/a.txt");
    const CliResult result = Run({"replace", "-n", "a", "x", root_ + "sub\\a.txt"});
    EXPECT_EQ(0, result.exitStatus) << result.err;
    EXPECT_EQ("a.txt\tx.txt\n", result.out);
}

// "Z:a.txt" is a.txt in drive Z's current directory, which under Wine is the
// folder the test runs in: the path splits at the drive, not as a bare name.
TEST_F(CliWindowsTest, DriveRelativePathIsInTheDrivesCurrentDirectory) {
    TouchAll({"a1.txt", "a3.txt"});
    MakeFolder("sub");
    Touch("sub/a2.txt");
    const CliResult result =
        Run({"replace", "--list", "a", "b", "Z:a1.txt", "z:sub\\a2.txt", "Z:a3.txt"});
    EXPECT_EQ(0, result.exitStatus) << result.err;
    EXPECT_EQ(ShownPathOf("b1.txt") + "\n" + "z:sub\\b2.txt\n" + ShownPathOf("b3.txt") + "\n",
              result.out);
    EXPECT_EQ((std::set<std::string>{"b1.txt", "b3.txt", "sub"}), Entries());
    EXPECT_EQ((std::set<std::string>{"b2.txt"}), Entries("sub"));
    // The journal holds the folder the drive named, so undo finds the files.
    const CliResult undo = Run({"undo"});
    EXPECT_EQ(0, undo.exitStatus) << undo.err;
    EXPECT_EQ((std::set<std::string>{"a1.txt", "a3.txt", "sub"}), Entries());
    EXPECT_EQ((std::set<std::string>{"a2.txt"}), Entries("sub"));
}

TEST_F(CliWindowsTest, DirLeavesOutSystemFilesAndFoldersAndKeepsHiddenOnes) {
    TouchAll({"a.txt", "b.txt", "hidden.txt", "system.txt", "hidden-system.txt"});
    MakeFolder("sub");
    SetAttributes("hidden.txt", "+h");
    SetAttributes("system.txt", "+s");
    SetAttributes("hidden-system.txt", "+s");
    SetAttributes("hidden-system.txt", "+h");
    const CliResult result = Run({"replace", "-n", "--dir", root_, "zzz", "y"});
    EXPECT_EQ(0, result.exitStatus) << result.err;
    EXPECT_EQ((std::set<std::string>{"a.txt\ta.txt", "b.txt\tb.txt", "hidden.txt\thidden.txt"}),
              LinesOf(result.out));
}

TEST_F(CliWindowsTest, CaseOnlyRenameChangesTheNameOnDisk) {
    // Wine's MoveFileExW reports success for a.txt to A.TXT and changes
    // nothing; the rename goes through a temporary name.
    TouchAll({"photo.jpg", "Other.TXT"});
    const CliResult result =
        Run({"ops", "--upper", "--upper-ext", PathOf("photo.jpg"), PathOf("Other.TXT")});
    EXPECT_EQ(0, result.exitStatus) << result.err;
    EXPECT_EQ((std::set<std::string>{"PHOTO.JPG", "OTHER.TXT"}), Entries());
    EXPECT_EQ("content of photo.jpg", Read("PHOTO.JPG"));
}

// A Linux folder holds names equal but for case side by side; to Windows
// each is a file of its own whose name another takes.
TEST_F(CliWindowsTest, NamesEqualButForCaseAreEachAFileOfTheirOwn) {
    TouchAll({"readme.txt", "ReadMe.txt", "README.TXT"});
    const std::vector<std::string> arguments = {"replace",    "readme",     "notes",
                                                "readme.txt", "ReadMe.txt", "README.TXT"};
    std::vector<std::string> checking = arguments;
    checking.push_back("--check");
    const CliResult check = Run(checking);
    EXPECT_EQ(1, check.exitStatus) << check.err;
    EXPECT_EQ(ShownPathOf("ReadMe.txt") + "\tnotes.txt\tduplicate\n" + ShownPathOf("README.TXT") +
                  "\tnotes.TXT\tduplicate\n",
              check.out);
    const CliResult run = Run(arguments);
    EXPECT_EQ(1, run.exitStatus);
    EXPECT_EQ(2, CountOf(run.err, "vexal-cli: cannot rename '")) << run.err;
    EXPECT_EQ((std::set<std::string>{"notes.txt", "ReadMe.txt", "README.TXT"}), Entries());
}

// Wine would cut a name of 270 UTF-8 bytes to 255 and report success: the
// rename is refused untried, and --check says so.
TEST_F(CliWindowsTest, ANameOfMoreThan255BytesIsRefusedNotCut) {
    Touch("a1.txt");
    std::string katakana;
    for (int i = 0; i < 90; ++i) katakana += "\xE3\x82\xA2";  // ア
    const CliResult check = Run({"ops", "--add", katakana, "a1.txt", "--check"});
    EXPECT_EQ(1, check.exitStatus) << check.err;
    EXPECT_EQ(ShownPathOf("a1.txt") + "\t" + katakana + "a1.txt\ttoo-long\n", check.out);
    const CliResult run = Run({"ops", "--add", katakana, "a1.txt"});
    EXPECT_EQ(1, run.exitStatus);
    EXPECT_NE(std::string::npos, run.err.find("255 UTF-8 bytes")) << run.err;
    EXPECT_EQ((std::set<std::string>{"a1.txt"}), Entries());
}

TEST_F(CliWindowsTest, UndoOfACaseOnlyRenameGivesTheOldCaseBack) {
    Touch("photo.jpg");
    ASSERT_EQ(0, Run({"ops", "--upper", PathOf("photo.jpg")}).exitStatus);
    ASSERT_EQ((std::set<std::string>{"PHOTO.jpg"}), Entries());
    const CliResult undo = Run({"undo"});
    EXPECT_EQ(0, undo.exitStatus) << undo.err;
    EXPECT_EQ((std::set<std::string>{"photo.jpg"}), Entries());
}

// The window's RenameFile refuses these names; Wine itself would make a
// Linux file of a name with a colon.
struct RefusedName {
    const char* replacement;
    const char* why;  // also the case's name
};

void PrintTo(const RefusedName& c, std::ostream* os) { *os << c.why; }

class CliWindowsRefusalTest : public CliWindowsTest,
                              public ::testing::WithParamInterface<RefusedName> {};

TEST_P(CliWindowsRefusalTest, NewNameOfTheWindowsRulesIsRefusedAndTheFileKept) {
    Touch("a.txt");
    const std::string names = PathOf("names.txt");
    Touch("names.txt", std::string(GetParam().replacement) + "\n");
    const CliResult applied = Run({"apply", "--ext", names, PathOf("a.txt")});
    EXPECT_EQ(1, applied.exitStatus) << GetParam().why << applied.err;
    EXPECT_TRUE(Entries().count("a.txt")) << GetParam().why;
    EXPECT_EQ(2u, Entries().size()) << GetParam().why;
}

INSTANTIATE_TEST_SUITE_P(Names, CliWindowsRefusalTest,
                         ::testing::Values(RefusedName{"a:b.txt", "colon"},
                                           RefusedName{"ends with a dot.", "trailing dot"},
                                           RefusedName{"ends with a blank ", "trailing blank"},
                                           RefusedName{"tab\there.txt", "control character"}),
                         [](const ::testing::TestParamInfo<RefusedName>& info) {
                             std::string name = info.param.why;
                             for (char& c : name) {
                                 if (c == ' ') c = '_';
                             }
                             return name;
                         });

TEST_F(CliWindowsTest, WildcardReplacementCannotPutAQuestionMarkInTheName) {
    Touch("abc.txt");
    const CliResult result = Run({"replace", "-w", "b", "?", PathOf("abc.txt")});
    EXPECT_EQ(1, result.exitStatus);
    EXPECT_NE(std::string::npos, result.err.find("no Windows file name may be it")) << result.err;
    EXPECT_EQ((std::set<std::string>{"abc.txt"}), Entries());
}

TEST_F(CliWindowsTest, JournalLivesInTheLocalApplicationDataFolder) {
    // Wine gives every program the prefix's own LOCALAPPDATA.
    const char* state = std::getenv("VEXAL_WINE_CONSOLE_DIR");
    ASSERT_NE(nullptr, state) << "the Windows runs name their Wine state folder";
    const std::string journal = std::string(state) + "/prefix/drive_c/users/" +
                                getpwuid(getuid())->pw_name + "/AppData/Local/Vexal/journal";
    std::remove(journal.c_str());
    TouchAll({"a1"});
    const CliResult run = Run({"replace", "a", "x", PathOf("a1")}, {{"VEXAL_JOURNAL", ""}});
    EXPECT_EQ(0, run.exitStatus) << run.err;
    std::ifstream file(journal, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
    EXPECT_EQ(0u, bytes.rfind("vexal-journal", 0)) << journal;
    const CliResult undo = Run({"undo"}, {{"VEXAL_JOURNAL", ""}});
    EXPECT_EQ(0, undo.exitStatus) << undo.err;
    EXPECT_EQ((std::set<std::string>{"a1"}), Entries());
    std::remove(journal.c_str());
}

TEST_F(CliWindowsTest, RedirectedOutputIsUtf8WithLineFeeds) {
    const std::string name = "\xe5\x86\x99\xe7\x9c\x9f.txt";  // 写真.txt
    Touch(name);
    const CliResult result = Run({"replace", "-n", "\xe5\x86\x99", "x", PathOf(name)});
    EXPECT_EQ(0, result.exitStatus) << result.err;
    EXPECT_EQ(name + "\tx\xe7\x9c\x9f.txt\n", result.out);
}

// On a console the text goes through WriteConsoleW: under script(1) Wine's
// console is the terminal, which shows every character, and lays the tab out
// as blanks, so the bytes differ from the pipe's.
TEST_F(CliWindowsTest, ConsoleOutputShowsEveryCharacter) {
    const std::string name = "\xe5\x86\x99\xe7\x9c\x9f.txt";  // 写真.txt
    Touch(name);
    const char* runner = std::getenv("VEXAL_CLI_RUNNER");
    const char* program = std::getenv("VEXAL_CLI");
    ASSERT_TRUE(runner != nullptr && program != nullptr);
    const std::string command =
        std::string(runner) + " " + program + " replace -n \xe5\x86\x99 x '" + PathOf(name) + "'";
    const CliResult result = RunCli({"-qec", command, "/dev/null"}, root_,
                                    {{"VEXAL_CLI_RUNNER", ""}, {"VEXAL_CLI", "/usr/bin/script"}});
    EXPECT_EQ(0, result.exitStatus) << result.err;
    EXPECT_NE(std::string::npos, result.out.find(name)) << result.out;
    EXPECT_NE(std::string::npos, result.out.find("x\xe7\x9c\x9f.txt")) << result.out;
    EXPECT_EQ(std::string::npos, result.out.find(name + "\tx")) << result.out;
}

TEST_F(CliWindowsTest, DiagnosticsInAPipeAreUtf8Too) {
    const std::string name = "\xe5\x86\x99.txt";  // 写.txt, not there
    const CliResult result = Run({"replace", "\xe5\x86\x99", "x", PathOf(name)});
    EXPECT_EQ(1, result.exitStatus);
    EXPECT_NE(std::string::npos, result.err.find(PathOf(name))) << result.err;
}

}  // namespace
}  // namespace vexal_cli_test
