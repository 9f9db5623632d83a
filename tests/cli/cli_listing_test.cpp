// How the list is filled: --dir takes a folder's regular files in the order
// the system lists them and leaves subfolders out; a name that is not UTF-8
// is refused with a message and the other files go on.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "tests/cli/cli_folder_fixture.h"

namespace vexal_cli_test {
namespace {

using CliListingTest = CliFolderTest;

TEST_F(CliListingTest, DirTakesRegularFilesInReaddirOrder) {
    SKIP_FOR_WINDOWS_PROGRAM(
        "Wine lists a folder in its own order, not readdir's; CliWindowsTest covers --dir");
    MakeFolder("d");
    for (const char* name : {"b.txt", "a.txt", ".hidden", "z", "m.jpg", "c d.txt"}) {
        Touch(std::string("d/") + name);
    }
    MakeFolder("d/sub");
    MakeFolder("d/.folder");
    // A link's target is read relative to the folder the link is in, so "a.txt" means d/a.txt.
    ASSERT_EQ(0, symlink("a.txt", PathOf("d/link-to-file").c_str()));
    ASSERT_EQ(0, symlink("sub", PathOf("d/link-to-folder").c_str()));

    std::string expected;
    // The expected text follows the order readdir gives at this moment. Sorting it would test
    // something else, since --dir promises the system's order.
    for (const std::string& name : ReaddirOrder("d")) {
        // IsFolder uses lstat and so sees a link as a link, not as the folder behind it;
        // link-to-folder therefore has to be left out by name. The link to a file stays in.
        if (IsFolder("d/" + name) || name == "link-to-folder") continue;
        expected += "d/" + name + "\n";
    }
    // An empty FIND renames nothing, so --list shows the list as it was filled.
    const CliResult result = Run({"replace", "--list", "", "", "--dir", "d"});
    EXPECT_EQ(0, result.exitStatus) << result.err;
    EXPECT_EQ(expected, result.out);
    // Six plain files, .hidden among them, plus link-to-file. The fixed number keeps the test from
    // passing when both texts are empty or short by the same file.
    EXPECT_EQ(7, CountOf(result.out, "\n"));
}

TEST_F(CliListingTest, DirLeavesSubfoldersAlone) {
    MakeFolder("d");
    MakeFolder("d/old-folder");
    Touch("d/old-file.txt", "F");
    const CliResult result = Run({"replace", "old", "new", "--dir", "d"});
    EXPECT_EQ(0, result.exitStatus) << result.err;
    // Both names contain "old", so the folder keeps its name because it was never listed, not
    // because FIND missed it.
    EXPECT_EQ((std::set<std::string>{"old-folder", "new-file.txt"}), Entries("d"));
    EXPECT_EQ("F", Read("d/new-file.txt"));
}

struct DirSpellingCase {
    std::string dir;
    std::string listed;
};

TEST_F(CliListingTest, DirRowsGetTheFolderWithOneSeparator) {
    MakeFolder("d");
    Touch("d/a.txt");
    // The folder is shown as it was typed, relative or absolute. A separator is added when the
    // text does not end with one, so "d/" must not turn into "d//a.txt".
    const DirSpellingCase cases[] = {
        {"d", "d" + AppendedSeparator() + "a.txt\n"},
        {"d/", "d/a.txt\n"},
        {root_ + "d", root_ + "d" + AppendedSeparator() + "a.txt\n"},
    };
    // The cases can share one folder because an empty FIND renames nothing.
    for (const DirSpellingCase& c : cases) {
        SCOPED_TRACE(c.dir);
        const CliResult result = Run({"replace", "--list", "", "", "--dir", c.dir});
        EXPECT_EQ(0, result.exitStatus) << result.err;
        EXPECT_EQ(c.listed, result.out);
    }
}

TEST_F(CliListingTest, PathsComeBeforeDirFilesAndDirsKeepTheirOrder) {
    MakeFolder("d");
    MakeFolder("e");
    Touch("d/1.txt");
    Touch("e/2.txt");
    Touch("top.txt");
    // The operand stands between the two --dir options on purpose: it still comes first in the
    // list, and e stays before d although sorting would swap them.
    const CliResult result =
        Run({"replace", "--list", "", "", "--dir", "e", "top.txt", "--dir", "d"});
    EXPECT_EQ(0, result.exitStatus) << result.err;
    const std::string separator = AppendedSeparator();
    // A bare PATH is listed with the current directory in front, while files from --dir keep the
    // folder as typed.
    EXPECT_EQ(ListLines({"top.txt"}) + "e" + separator + "2.txt\nd" + separator + "1.txt\n",
              result.out);
}

TEST_F(CliListingTest, DirThatCannotBeReadIsReportedAndTheRestGoesOn) {
    Touch("a.txt");
    const CliResult result = Run({"replace", "a", "x", "a.txt", "--dir", "nowhere"});
    // The unreadable folder alone makes the status 1; a.txt is renamed all the same.
    EXPECT_EQ(1, result.exitStatus);
    EXPECT_EQ(std::string("vexal-cli: cannot list 'nowhere': ") + std::strerror(ENOENT) + "\n",
              result.err);
    EXPECT_EQ((std::set<std::string>{"x.txt"}), Entries());
}

// The byte FF occurs nowhere in valid UTF-8. The hex escape ends at the dot, because a dot is not
// a hex digit.
const std::string kInvalidName = "bad\xFF.txt";

TEST_F(CliListingTest, InvalidUtf8NameFromDirIsRefusedAndTheOthersGoOn) {
    SKIP_FOR_WINDOWS_PROGRAM("Windows names are UTF-16, never bytes that are no UTF-8");
    MakeFolder("d");
    Touch("d/" + kInvalidName, "kept");
    Touch("d/ok.txt");
    const CliResult result = Run({"replace", "--list", "txt", "dat", "--dir", "d"});
    EXPECT_EQ(1, result.exitStatus);
    // The message spells the bad byte out as the four characters \xff, so the message itself
    // remains readable text.
    EXPECT_NE(std::string::npos, result.err.find("'d/bad\\xff.txt'")) << result.err;
    EXPECT_NE(std::string::npos, result.err.find("not valid UTF-8")) << result.err;
    EXPECT_EQ((std::set<std::string>{kInvalidName, "ok.dat"}), Entries("d"));
    EXPECT_EQ("kept", Read("d/" + kInvalidName));
    EXPECT_EQ("d/ok.dat\n", result.out);
}

TEST_F(CliListingTest, InvalidUtf8PathOperandIsRefusedAndTheOthersGoOn) {
    SKIP_FOR_WINDOWS_PROGRAM("Windows hands a program its arguments as UTF-16");
    Touch(kInvalidName, "kept");
    Touch("ok.txt");
    MakeFolder("bad\xFE");
    // Here the file's own name is valid and the bad byte is in the folder part, which shows that
    // the whole path is examined.
    Touch("bad\xFE/in.txt", "inside");
    // Both refused paths come before ok.txt, so its rename proves that the run continues after
    // them.
    const CliResult result =
        Run({"replace", "txt", "dat", kInvalidName, "bad\xFE/in.txt", "ok.txt"});
    EXPECT_EQ(1, result.exitStatus);
    EXPECT_NE(std::string::npos, result.err.find("'bad\\xff.txt'")) << result.err;
    EXPECT_NE(std::string::npos, result.err.find("'bad\\xfe/in.txt'")) << result.err;
    EXPECT_EQ(2, CountOf(result.err, "skipped"));
    EXPECT_EQ((std::set<std::string>{kInvalidName, "bad\xFE", "ok.dat"}), Entries());
    EXPECT_EQ("inside", Read("bad\xFE/in.txt"));
}

// A separator after a file's name asks for a folder of that name: the file is
// not listed, and not renamed.
TEST_F(CliListingTest, FileNamedWithATrailingSeparatorIsRefused) {
    Touch("plain.txt", "kept");
    MakeFolder("folder.txt");
    const CliResult result =
        Run({"replace", "--list", ".txt", ".dat", "plain.txt/", "folder.txt/"});
    EXPECT_EQ(1, result.exitStatus);
    // The whole error output is compared, so folder.txt/ must cause no message: for a real folder
    // the separator is accepted, and the folder is renamed and listed without it.
    EXPECT_EQ("vexal-cli: skipped 'plain.txt/': " + std::string(std::strerror(ENOTDIR)) + "\n",
              result.err);
    EXPECT_EQ((std::set<std::string>{"plain.txt", "folder.dat"}), Entries());
    EXPECT_EQ("kept", Read("plain.txt"));
    EXPECT_EQ(ListLines({"folder.dat"}), result.out);
}

TEST_F(CliListingTest, PathThatNamesNoFileIsRefused) {
    // No folder sub is made, yet "sub/.." gets the same message as the others rather than one
    // about a missing file.
    for (const char* path : {".", "..", "/", "sub/.."}) {
        SCOPED_TRACE(path);
        const CliResult result = Run({"replace", "a", "b", path});
        EXPECT_EQ(1, result.exitStatus);
        EXPECT_NE(std::string::npos, result.err.find("names no file")) << result.err;
    }
}

}  // namespace
}  // namespace vexal_cli_test
