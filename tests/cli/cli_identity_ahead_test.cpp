// The identities of a journaled run taken ahead of its renames: undo must put
// back every file the run renamed, and nothing it did not rename, however
// far ahead the identities were taken. VEXAL_TEST_PREFETCH_WAIT=1 has each
// identity taken before the renames that come before it, as a fast prefetch
// would; VEXAL_TEST_REPLACE_AFTER_IDENTITY=N replaces the N-th file between
// its identity and its rename.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/cli/cli_folder_fixture.h"

namespace vexal_cli_test {
namespace {

class CliIdentityAheadTest : public CliFolderTest {
  protected:
    void SetUp() override {
        CliFolderTest::SetUp();
        SKIP_FOR_WINDOWS_PROGRAM("vexal-cli.exe takes each identity right before its rename");
    }

    static Environment Ahead() { return {{"VEXAL_TEST_PREFETCH_WAIT", "1"}}; }

    // NAME=CONTENT for every file of the folder (its folders left out).
    std::set<std::string> Contents() const {
        std::set<std::string> contents;
        for (const std::string& name : Entries()) {
            if (!IsFolder(name)) contents.insert(name + "=" + Read(name));
        }
        return contents;
    }
};

// A file put in the place of the one whose identity was taken is renamed by
// the run under that identity; undo finds another file under the new name
// and leaves it alone, and the file moved aside is never touched.
TEST_F(CliIdentityAheadTest, AFileReplacedAfterItsIdentityIsNotUndone) {
    TouchAll({"a1", "a2", "a3"});
    Environment environment = Ahead();
    environment.push_back({"VEXAL_TEST_REPLACE_AFTER_IDENTITY", "2"});
    const CliResult run = Run({"replace", "a", "x", "a1", "a2", "a3"}, environment);
    EXPECT_EQ(0, run.exitStatus) << run.err;
    EXPECT_EQ((std::set<std::string>{"x1=content of a1", "a2.replaced=content of a2",
                                     "x2=", "x3=content of a3"}),
              Contents());
    const CliResult undo = Run({"undo"});
    EXPECT_EQ(1, undo.exitStatus);
    EXPECT_EQ("vexal-cli: cannot undo '" + ShownPathOf("x2") + "' (was '" + ShownPathOf("a2") +
                  "'): another file has that name now\n",
              undo.err);
    EXPECT_EQ((std::set<std::string>{"a1=content of a1", "a2.replaced=content of a2",
                                     "x2=", "a3=content of a3"}),
              Contents());
}

// Many windows of rows, every third one left alone by the run: the rows the
// pass goes past after their identities were taken are given up without
// use, and every file the run renamed goes back.
TEST_F(CliIdentityAheadTest, ARunOverManyWindowsWithRowsLeftAloneIsUndoneWhole) {
    constexpr int kFiles = 900;  // over three windows of 256 rows
    std::vector<std::string> files;
    std::set<std::string> renamed;
    for (int i = 0; i < kFiles; ++i) {
        const std::string number = std::to_string(i);
        files.push_back((i % 3 == 0 ? "b" : "a") + number);
        renamed.insert((i % 3 == 0 ? "b" : "x") + number);
    }
    TouchAll(files);
    std::vector<std::string> arguments = {"replace", "a", "x"};
    arguments.insert(arguments.end(), files.begin(), files.end());
    const CliResult run = Run(arguments, Ahead());
    ASSERT_EQ(0, run.exitStatus) << run.err;
    EXPECT_EQ(renamed, Entries());
    const CliResult undo = Run({"undo"});
    EXPECT_EQ(0, undo.exitStatus) << undo.err;
    EXPECT_EQ(std::set<std::string>(files.begin(), files.end()), Entries());
}

// Rows that go from one folder to the other and back, each folder holding
// the same names: every file is journaled in its own folder and goes back.
TEST_F(CliIdentityAheadTest, RowsAlternatingBetweenFoldersAreUndoneEachInItsOwn) {
    constexpr int kFiles = 300;  // over a window
    MakeFolder("d1");
    MakeFolder("d2");
    std::vector<std::string> paths;
    std::set<std::string> renamed;
    for (int i = 0; i < kFiles; ++i) {
        const std::string folder = i % 2 == 0 ? "d1/" : "d2/";
        const std::string number = std::to_string(i / 2);
        Touch(folder + "a" + number, folder + number);
        paths.push_back(folder + "a" + number);
        renamed.insert(folder + "x" + number + "=" + folder + number);
    }
    const auto contents = [this] {
        std::set<std::string> all;
        for (const std::string folder : {"d1/", "d2/"}) {
            for (const std::string& name : Entries(folder)) {
                all.insert(folder + name + "=" + Read(folder + name));
            }
        }
        return all;
    };
    std::set<std::string> original;
    for (const std::string& path : paths) original.insert(path + "=" + Read(path));
    std::vector<std::string> arguments = {"replace", "--sort", "none", "a", "x"};
    arguments.insert(arguments.end(), paths.begin(), paths.end());
    const CliResult run = Run(arguments, Ahead());
    ASSERT_EQ(0, run.exitStatus) << run.err;
    EXPECT_EQ(renamed, contents());
    const CliResult undo = Run({"undo"});
    EXPECT_EQ(0, undo.exitStatus) << undo.err;
    EXPECT_EQ(original, contents());
}

struct AheadCase {
    const char* what;
    std::vector<std::string> files;
    std::string names;               // apply's names file
    std::vector<std::string> paths;  // the list, a name twice or a missing one included
    std::set<std::string> afterRun;
};

void PrintTo(const AheadCase& c, std::ostream* os) { *os << c.what; }

const AheadCase kAheadCases[] = {
    // y is free when its identity is looked for ahead, and x's rename makes
    // it: the second rename moves x's file on, and must be journaled as such.
    {"NameFreedAheadTakenByAnEarlierRename", {"x"}, "y\nz\n", {"x", "y"}, {"z=content of x"}},
    // The file of y moves away first and x's file takes its name: the third
    // row renames x's file, not the one whose identity y had ahead.
    {"NameVacatedAndRetakenByEarlierRenames",
     {"x", "y"},
     "w\ny\nz\n",
     {"y", "x", "y"},
     {"w=content of y", "z=content of x"}},
};

class CliIdentityAheadTableTest : public CliIdentityAheadTest,
                                  public ::testing::WithParamInterface<AheadCase> {};

TEST_P(CliIdentityAheadTableTest, UndoPutsBackEveryFileTheRunRenamed) {
    const AheadCase& c = GetParam();
    TouchAll(c.files);
    MakeFolder("n");
    Touch("n/names", c.names);
    std::vector<std::string> arguments = {"apply", "n/names"};
    arguments.insert(arguments.end(), c.paths.begin(), c.paths.end());
    const CliResult run = Run(arguments, Ahead());
    EXPECT_EQ(c.afterRun, Contents()) << run.err;
    const CliResult undo = Run({"undo"});
    EXPECT_EQ(0, undo.exitStatus) << undo.err;
    std::set<std::string> before;
    for (const std::string& name : c.files) before.insert(name + "=content of " + name);
    EXPECT_EQ(before, Contents());
}

INSTANTIATE_TEST_SUITE_P(Cases, CliIdentityAheadTableTest, ::testing::ValuesIn(kAheadCases),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace vexal_cli_test
