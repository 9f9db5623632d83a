// vexal-cli's journal as a file: the room a pass makes in it before its
// first rename.
#include <gtest/gtest.h>
#include <sys/mount.h>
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

constexpr int kSuccess = 0;
constexpr int kUsage = 2;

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

    std::vector<std::string> mounts_;
    std::string mountError_;
};

#define MOUNT_OR_SKIP(name, size)                                                             \
    do {                                                                                      \
        if (!MountSmallFileSystem(name, size)) {                                              \
            GTEST_SKIP() << "a small file system for the journal cannot be mounted here: " \
                         << mountError_;                                                      \
        }                                                                                     \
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
    EXPECT_NE(std::string::npos, result.err.find("cannot make room for the pass in the journal '" +
                                                 PathOf("small/journal") +
                                                 "': " + std::strerror(ENOSPC)))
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

}  // namespace
}  // namespace vexal_cli_test
