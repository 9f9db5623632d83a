// vexal-cli never overwrites or loses a file: a taken name, a vanished file,
// a new name that would leave the folder, a rename to the same name and a
// change of case only all end with every file intact; and it renames files
// only, never a device, a FIFO or a socket.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "tests/cli/cli_folder_fixture.h"

namespace vexal_cli_test {
namespace {

using CliSafetyTest = CliFolderTest;

// The two files hold different contents, so an overwrite would show even if both names were still
// there.
TEST_F(CliSafetyTest, ReplaceNeverOverwritesAnExistingFile) {
    Touch("a.txt", "A");
    Touch("b.txt", "B");
    const CliResult result = Run({"replace", "--list", "a", "b", "a.txt"});
    EXPECT_EQ(1, result.exitStatus);
    EXPECT_EQ("A", Read("a.txt"));
    EXPECT_EQ("B", Read("b.txt"));
    EXPECT_EQ("vexal-cli: cannot rename '" + ShownPathOf("a.txt") +
                  "' to 'b.txt': " + std::strerror(EEXIST) + "\n",
              result.err);
    EXPECT_EQ(ListLines({"a.txt"}), result.out);  // the row keeps its place and name
}

// Needs a file system that tells case apart, or the second Touch would write into the first file.
// a.txt keeps its own name and counts as renamed, A.TXT then finds that name taken, and c.TXT is
// still renamed after the failure.
TEST_F(CliSafetyTest, OpsNeverOverwritesWhenTwoFilesMeetInOneName) {
    Touch("a.txt", "small");
    Touch("A.TXT", "capital");
    Touch("c.TXT", "other");
    const CliResult result =
        Run({"ops", "--list", "--lower", "--lower-ext", "a.txt", "A.TXT", "c.TXT"});
    EXPECT_EQ(1, result.exitStatus);
    EXPECT_EQ((std::set<std::string>{"a.txt", "A.TXT", "c.txt"}), Entries());
    EXPECT_EQ("small", Read("a.txt"));
    EXPECT_EQ("capital", Read("A.TXT"));
    EXPECT_EQ("other", Read("c.txt"));
    EXPECT_EQ(1, CountOf(result.err, std::strerror(EEXIST)));
    // The failed row comes first because it kept its name; the two that succeeded follow in the
    // order they were given.
    EXPECT_EQ(ListLines({"A.TXT", "a.txt", "c.txt"}), result.out);
}

struct RefusedNewNameCase {
    std::string file;
    std::string find;
    std::string replacement;
    std::string reason;
};

// Taking the FIND text out leaves "", "." and "..". The last two name the folder itself and its
// parent, so neither can be a file in it.
const RefusedNewNameCase kRefusedNewNameCases[] = {
    {"abc", "abc", "", "the new name is empty"},
    {"a.", "a", "", "\".\""},
    {"a..", "a", "", "\"..\""},
};

// Both the reason and the path must appear in the message, and the file must keep its name and
// content.
TEST_F(CliSafetyTest, RefusesANewNameThatIsNoFileOfTheFolder) {
    for (const RefusedNewNameCase& c : kRefusedNewNameCases) {
        SCOPED_TRACE(c.file);
        UseNewFolder();
        Touch(c.file, "kept");
        const CliResult result = Run({"replace", c.find, c.replacement, c.file});
        EXPECT_EQ(1, result.exitStatus);
        EXPECT_NE(std::string::npos, result.err.find(c.reason)) << result.err;
        EXPECT_NE(std::string::npos, result.err.find(ShownPathOf(c.file))) << result.err;
        EXPECT_EQ((std::set<std::string>{c.file}), Entries());
        EXPECT_EQ("kept", Read(c.file));
    }
}

// "abc" would be left with no name, while "xabc" and "abcy" become "x" and "y", so one refusal
// does not stop the other rows. Comparing the whole of stderr proves that the refused row is
// reported a single time, also when --remove takes the renamed rows off the list.
TEST_F(CliSafetyTest, NamesEachRowLeftAloneForAnEmptyNameOnce) {
    for (const char* removeOption : {"--case", "--remove"}) {
        SCOPED_TRACE(removeOption);
        UseNewFolder();
        TouchAll({"abc", "xabc", "abcy"});
        const CliResult result = Run({"replace", removeOption, "abc", "", "abc", "xabc", "abcy"});
        EXPECT_EQ(1, result.exitStatus);
        EXPECT_EQ(
            "vexal-cli: cannot rename '" + ShownPathOf("abc") + "' to '': the new name is empty\n",
            result.err);
        EXPECT_EQ((std::set<std::string>{"abc", "x", "y"}), Entries());
    }
}

// A path that does not exist is accepted into the list and fails only when its rename is tried.
// The run then goes on to real.a, and gone.a stays in the list under its old name.
TEST_F(CliSafetyTest, MissingPathIsListedAndItsRenameFails) {
    Touch("real.a", "R");
    const CliResult result = Run({"replace", "--list", ".a", ".x", "gone.a", "real.a"});
    EXPECT_EQ(1, result.exitStatus);
    EXPECT_EQ("vexal-cli: cannot rename '" + ShownPathOf("gone.a") +
                  "' to 'gone.x': " + std::strerror(ENOENT) + "\n",
              result.err);
    EXPECT_EQ((std::set<std::string>{"real.x"}), Entries());
    EXPECT_EQ(ListLines({"gone.a", "real.x"}), result.out);
}

TEST_F(CliSafetyTest, MissingFolderOfAPathFailsItsRename) {
    const CliResult result = Run({"replace", "a", "x", "nowhere/file.a"});
    EXPECT_EQ(1, result.exitStatus);
    EXPECT_NE(std::string::npos, result.err.find(std::strerror(ENOENT))) << result.err;
}

// Lowercasing gone.txt changes nothing, yet the file must still exist: an unchanged name may not
// be reported as a success without looking.
TEST_F(CliSafetyTest, SameNameOfAMissingFileFails) {
    const CliResult result = Run({"ops", "--lower", "gone.txt"});
    EXPECT_EQ(1, result.exitStatus);
    EXPECT_NE(std::string::npos, result.err.find(std::strerror(ENOENT))) << result.err;
}

struct CaseOnlyCase {
    std::vector<std::string> arguments;
    std::string newName;
};

// In the last row the caseless search matches all of a.txt, and the replacement is written in its
// own case.
const CaseOnlyCase kCaseOnlyCases[] = {
    {{"ops", "--upper", "--upper-ext", "a.txt"}, "A.TXT"},
    {{"replace", "-c", "a", "A", "a.txt"}, "A.txt"},
    {{"replace", "A.TXT", "A.TXT", "a.txt"}, "A.TXT"},
};

// Where a file system ignores case, looking up the new name finds the very file being renamed.
// That must not count as a taken name.
TEST_F(CliSafetyTest, CaseOnlyRenameChangesTheName) {
    for (const CaseOnlyCase& c : kCaseOnlyCases) {
        SCOPED_TRACE(Joined(c.arguments));
        UseNewFolder();
        Touch("a.txt", "A");
        const CliResult result = Run(c.arguments);
        EXPECT_EQ(0, result.exitStatus) << result.err;
        EXPECT_EQ((std::set<std::string>{c.newName}), Entries());
        EXPECT_EQ("A", Read(c.newName));
    }
}

TEST_F(CliSafetyTest, SameNameRenameSucceedsWithoutTouchingTheDisk) {
    TouchAll({"a.txt", "b.txt"});
    // An old modification time of the folder: any rename would set it to now.
    const timeval old[2] = {{1000000000, 0}, {1000000000, 0}};
    // This has to follow TouchAll, since creating entries sets the folder's modification time as
    // well.
    ASSERT_EQ(0, utimes(root_.c_str(), old));
    const CliResult result = Run({"replace", "--list", "a", "a", "a.txt", "b.txt"});
    EXPECT_EQ(0, result.exitStatus) << result.err;
    EXPECT_EQ("", result.err);
    EXPECT_EQ(ListLines({"b.txt", "a.txt"}), result.out);  // the matched row moved to the end
    struct stat status {};
    ASSERT_EQ(0, stat(root_.c_str(), &status));
    EXPECT_EQ(1000000000, status.st_mtim.tv_sec);
    EXPECT_EQ((std::set<std::string>{"a.txt", "b.txt"}), Entries());
}

// --- Entries that are no file ----------------------------------------------------

// Makes an entry at path; 0, or the errno value when this machine refuses.
using EntryMaker = int (*)(const std::string& path);

int MakeFifo(const std::string& path) { return mkfifo(path.c_str(), 0600) == 0 ? 0 : errno; }

int MakeSocket(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The comparison is >= because the terminating NUL must fit too: with the 108 bytes Linux
    // gives sun_path, the longest path accepted is 107.
    if (path.size() >= sizeof address.sun_path) return ENAMETOOLONG;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) return errno;
    // errno is saved before close, which may change it.
    const int error =
        bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 ? 0 : errno;
    close(fd);  // the socket's entry stays
    return error;
}

// A node of the null device of its own, so that nothing of the system's is at
// stake; only root may make one.
int MakeDeviceNode(const std::string& path) {
    constexpr unsigned kMemoryDevices = 1;
    constexpr unsigned kNullDevice = 3;
    // Without the needed privilege mknod fails, and the errno value returned makes the caller pass
    // over this kind instead of failing the test.
    return mknod(path.c_str(), S_IFCHR | 0600, makedev(kMemoryDevices, kNullDevice)) == 0 ? 0
                                                                                          : errno;
}

// The link itself is no device, so this entry is refused only if the program looks at what the
// link points to.
int MakeLinkToTheNullDevice(const std::string& path) {
    return symlink("/dev/null", path.c_str()) == 0 ? 0 : errno;
}

struct NoFileCase {
    const char* what;
    EntryMaker make;
};

const NoFileCase kNoFileCases[] = {
    {"a FIFO", &MakeFifo},
    {"a socket", &MakeSocket},
    {"a device node", &MakeDeviceNode},
    {"a symbolic link to a device", &MakeLinkToTheNullDevice},
};

TEST_F(CliSafetyTest, ADeviceAFifoOrASocketIsRefusedAndTheFilesBesideItAreRenamed) {
    std::string notMade;
    for (const NoFileCase& c : kNoFileCases) {
        SCOPED_TRACE(c.what);
        UseNewFolder();
        // A kind this machine will not make is noted and passed over, so the remaining kinds are
        // still tested.
        if (const int error = c.make(PathOf("old.special")); error != 0) {
            notMade += std::string(c.what) + ": " + std::strerror(error) + "; ";
            continue;
        }
        Touch("old.txt", "file");
        const CliResult result = Run({"replace", "old", "new", "old.special", "old.txt"});
        EXPECT_EQ(1, result.exitStatus);
        // The word for the kind differs from row to row, so only the text before it and the ending
        // after it are compared.
        const std::string lead = "vexal-cli: skipped 'old.special': it is a ";
        EXPECT_EQ(lead, result.err.substr(0, lead.size())) << result.err;
        EXPECT_NE(std::string::npos, result.err.find(", not a file\n")) << result.err;
        EXPECT_EQ(1, CountOf(result.err, "\n")) << result.err;
        EXPECT_EQ((std::set<std::string>{"old.special", "new.txt"}), Entries());
        EXPECT_EQ("file", Read("new.txt"));
    }
    // Reported after the loop so that every kind that could be made has been checked. A failure
    // recorded earlier still makes the test fail, since GoogleTest ranks it above a skip.
    if (!notMade.empty()) GTEST_SKIP() << "not made on this machine: " << notMade;
}

// A link is renamed as itself: the file it points to keeps its name.
TEST_F(CliSafetyTest, ALinkToAFileIsRenamedAndTheFileKeepsItsName) {
    SKIP_FOR_WINDOWS_PROGRAM(
        "Wine renames the file a Linux symbolic link points to, moving it beside the link");
    Touch("target.txt", "file");
    // The target is relative, so it is looked up in the link's own folder and still resolves after
    // the link is renamed there.
    ASSERT_EQ(0, symlink("target.txt", PathOf("old.link").c_str()));
    const CliResult result = Run({"replace", "old", "new", "old.link"});
    EXPECT_EQ(0, result.exitStatus) << result.err;
    EXPECT_EQ((std::set<std::string>{"target.txt", "new.link"}), Entries());
    // Read opens the file through the link, which shows that the renamed link still leads to it.
    EXPECT_EQ("file", Read("new.link"));
}

}  // namespace
}  // namespace vexal_cli_test
