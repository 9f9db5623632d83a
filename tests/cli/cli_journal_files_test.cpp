// vexal-cli's journal as a file: the room a pass makes in it before its
// first rename, the modes that keep it to its owner, and a symbolic link at
// its path, which is never followed.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "tests/cli/cli_folder_fixture.h"

namespace vexal_cli_test {
namespace {

constexpr int kSuccess = 0;
constexpr int kUsage = 2;
constexpr mode_t kPermissionBits = 07777;

class CliJournalFilesTest : public CliFolderTest {
  protected:
    void TearDown() override {
        // Unmounted before the folders go, so that nothing stays mounted.
        for (const std::string& mount : mounts_) umount2(mount.c_str(), MNT_DETACH);
        CliFolderTest::TearDown();
    }

    // Mounts a file system of its own of `size` (a tmpfs size, "7m") at the
    // new folder `name`, so that a journal there has only that much room.
    // False when this machine refuses the mount (not run as root).
    bool MountSmallFileSystem(const std::string& name, const std::string& size) {
        MakeFolder(name);
        const std::string options = "size=" + size + ",mode=0700";
        if (mount("tmpfs", PathOf(name).c_str(), "tmpfs", 0, options.c_str()) != 0) {
            mountError_ = std::strerror(errno);
            return false;
        }
        mounts_.push_back(PathOf(name));
        return true;
    }

    Environment JournalAt(const std::string& name) const {
        return {{"VEXAL_JOURNAL", PathOf(name)}};
    }

    mode_t ModeOf(const std::string& name) const {
        struct stat status {};
        EXPECT_EQ(0, lstat(PathOf(name).c_str(), &status)) << name;
        return status.st_mode & kPermissionBits;
    }

    bool Exists(const std::string& name) const {
        struct stat status {};
        return lstat(PathOf(name).c_str(), &status) == 0;
    }

    std::vector<std::string> mounts_;
    std::string mountError_;
};

#define MOUNT_OR_SKIP(name, size)                                                          \
    do {                                                                                   \
        if (!MountSmallFileSystem(name, size)) {                                           \
            GTEST_SKIP() << "a small file system for the journal cannot be mounted here: " \
                         << mountError_;                                                   \
        }                                                                                  \
    } while (false)

// --- The room a pass makes -------------------------------------------------------

TEST_F(CliJournalFilesTest, OneFileIsRenamedWhereTheJournalHasAFewMegabytesLeft) {
    MOUNT_OR_SKIP("small", "7m");
    TouchAll({"a1"});
    const Environment journal = JournalAt("small/journal");
    const CliResult result = Run({"replace", "a", "x", "a1"}, journal);
    EXPECT_EQ(kSuccess, result.exitStatus) << result.err;
    EXPECT_EQ("", result.err);
    EXPECT_EQ((std::set<std::string>{"x1", "small"}), Entries());
    const CliResult undo = Run({"undo"}, journal);
    EXPECT_EQ(kSuccess, undo.exitStatus) << undo.err;
    EXPECT_EQ((std::set<std::string>{"a1", "small"}), Entries());
}

TEST_F(CliJournalFilesTest, APassTheJournalHasNoRoomForRenamesNothingAndExitsWith2) {
    MOUNT_OR_SKIP("small", "256k");
    std::vector<std::string> many;
    for (int i = 0; i < 200; ++i) many.push_back("b" + std::to_string(i));
    TouchAll({"a1"});
    TouchAll(many);
    const Environment journal = JournalAt("small/journal");
    // One row's records fit; two hundred rows' records at their largest do not.
    ASSERT_EQ(kSuccess, Run({"replace", "a", "x", "a1"}, journal).exitStatus);
    const std::string journalBefore = Read("small/journal");

    std::vector<std::string> arguments = {"replace", "b", "y"};
    arguments.insert(arguments.end(), many.begin(), many.end());
    const CliResult result = Run(arguments, journal);
    EXPECT_EQ(kUsage, result.exitStatus);
    EXPECT_NE(std::string::npos,
              result.err.find("cannot make room for the pass in the journal '" +
                              PathOf("small/journal") + "': " + std::strerror(ENOSPC)))
        << result.err;
    std::set<std::string> expected(many.begin(), many.end());
    expected.insert({"x1", "small"});
    EXPECT_EQ(expected, Entries());
    // The journal is as it was, without the room that could not be had.
    EXPECT_EQ(journalBefore, Read("small/journal"));
    const CliResult undo = Run({"undo"}, journal);
    EXPECT_EQ(kSuccess, undo.exitStatus) << undo.err;
    EXPECT_EQ(1u, Entries().count("a1"));
}

// The records of a pass go into the mapping's pages, made ready a chunk at a
// time ahead of them: a pass whose records fill several chunks is journaled
// whole, and undo puts back every file.
TEST_F(CliJournalFilesTest, APassWhoseRecordsFillManyPagesIsJournaledWhole) {
    SKIP_FOR_WINDOWS_PROGRAM("vexal-cli.exe writes its records with WriteFile");
    constexpr int kFiles = 8000;  // about 600 KB of records
    std::vector<std::string> many;
    for (int i = 0; i < kFiles; ++i) many.push_back("a" + std::to_string(i));
    TouchAll(many);
    const CliResult run = Run({"replace", "a", "x", "--dir", PathOf("")});
    ASSERT_EQ(kSuccess, run.exitStatus) << run.err;
    std::ifstream file(journal_, std::ios::binary);
    const std::string journal((std::istreambuf_iterator<char>(file)),
                              std::istreambuf_iterator<char>());
    EXPECT_LT(std::size_t{512} << 10, journal.size());
    EXPECT_EQ('\n', journal.back());
    EXPECT_EQ(std::string::npos, journal.find('\0'));
    const CliResult list = Run({"undo", "--list"});
    EXPECT_NE(std::string::npos, list.out.find("\treplace\t" + std::to_string(kFiles) + "\t"))
        << list.out;
    const CliResult undo = Run({"undo"});
    EXPECT_EQ(kSuccess, undo.exitStatus) << undo.err;
    EXPECT_EQ(std::set<std::string>(many.begin(), many.end()), Entries());
}

// --- A symbolic link at the journal's path -------------------------------------------

TEST_F(CliJournalFilesTest, ASymbolicLinkAtTheJournalsPathIsRefusedAndNothingIsCreated) {
    SKIP_FOR_WINDOWS_PROGRAM("Wine shows a Linux symbolic link as the file it points to");
    struct LinkCase {
        const char* what;
        bool targetExists;
    };
    const LinkCase cases[] = {{"a link to nothing", false}, {"a link to a journal", true}};
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.what);
        UseNewFolder();
        TouchAll({"a1"});
        if (c.targetExists) {
            ASSERT_EQ(kSuccess, Run({"ops", "--upper", "a1"}, JournalAt("target")).exitStatus);
            ASSERT_EQ(kSuccess, Run({"undo"}, JournalAt("target")).exitStatus);
        }
        const std::string targetBefore = c.targetExists ? Read("target") : "";
        ASSERT_EQ(0, symlink(PathOf("target").c_str(), PathOf("journal").c_str()));

        const CliResult result = Run({"replace", "a", "x", "a1"}, JournalAt("journal"));
        EXPECT_EQ(kUsage, result.exitStatus);
        EXPECT_EQ("vexal-cli: cannot open the journal '" + PathOf("journal") +
                      "': it is a symbolic link, and the journal is never written through one",
                  result.err.substr(0, result.err.find('\n')));
        const CliResult undo = Run({"undo"}, JournalAt("journal"));
        EXPECT_EQ(kUsage, undo.exitStatus);
        EXPECT_EQ(c.targetExists, Exists("target"));
        EXPECT_EQ(targetBefore, c.targetExists ? Read("target") : "");
        EXPECT_EQ(1u, Entries().count("a1"));
    }
}

// --- Modes ---------------------------------------------------------------------------

TEST_F(CliJournalFilesTest, AJournalAndTheFoldersMadeForItAreTheOwnersAlone) {
    SKIP_FOR_WINDOWS_PROGRAM("Windows files have no POSIX modes: the journal takes its folder's");
    TouchAll({"a1"});
    MakeFolder("shared");
    ASSERT_EQ(0, chmod(PathOf("shared").c_str(), 0755));
    ASSERT_EQ(kSuccess,
              Run({"replace", "a", "x", "a1"}, JournalAt("shared/made/deeper/journal")).exitStatus);
    EXPECT_EQ(0600u, ModeOf("shared/made/deeper/journal"));
    EXPECT_EQ(0700u, ModeOf("shared/made"));
    EXPECT_EQ(0700u, ModeOf("shared/made/deeper"));
    // A folder that was there is not this program's to change.
    EXPECT_EQ(0755u, ModeOf("shared"));
}

TEST_F(CliJournalFilesTest, AnExistingJournalOpenToOthersIsMadeTheOwnersAlone) {
    SKIP_FOR_WINDOWS_PROGRAM("Windows files have no POSIX modes: the journal takes its folder's");
    struct ExistingCase {
        const char* what;
        std::string addedToJournal;  // after the first pass
        std::vector<std::string> second;
    };
    const ExistingCase cases[] = {
        {"a pass appends to it", "", {"replace", "x", "y", "x1"}},
        {"an undo appends to it", "", {"undo"}},
        // The next pass writes the good part to a new file put in its place.
        {"a pass rewrites it to cut off a damaged end", "I\tdamaged", {"replace", "x", "y", "x1"}},
    };
    for (const ExistingCase& c : cases) {
        SCOPED_TRACE(c.what);
        UseNewFolder();
        TouchAll({"a1"});
        ASSERT_EQ(kSuccess, Run({"replace", "a", "x", "a1"}, JournalAt("journal")).exitStatus);
        if (!c.addedToJournal.empty()) {
            std::ofstream(PathOf("journal"), std::ios::app) << c.addedToJournal;
        }
        ASSERT_EQ(0, chmod(PathOf("journal").c_str(), 0644));
        const CliResult result = Run(c.second, JournalAt("journal"));
        EXPECT_EQ(kSuccess, result.exitStatus) << result.err;
        EXPECT_EQ(0600u, ModeOf("journal"));
    }
}

TEST_F(CliJournalFilesTest, AFileThatIsNoJournalKeepsItsMode) {
    SKIP_FOR_WINDOWS_PROGRAM("Windows files have no POSIX modes: the journal takes its folder's");
    TouchAll({"a1"});
    Touch("notes", "my notes\n");
    ASSERT_EQ(0, chmod(PathOf("notes").c_str(), 0644));
    EXPECT_EQ(kUsage, Run({"replace", "a", "x", "a1"}, JournalAt("notes")).exitStatus);
    EXPECT_EQ(0644u, ModeOf("notes"));
    EXPECT_EQ("my notes\n", Read("notes"));
}

}  // namespace
}  // namespace vexal_cli_test
