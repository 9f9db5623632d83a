// CPosixJournalFiles on a real journal in a temporary folder: the room a pass
// makes, and how far the file grows ahead of the records once the pass has
// outgrown that room.
#include "platform/posix/posix_journal_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>

namespace {

constexpr uint64_t kMebibyte = uint64_t{1} << 20;
// The most the journal may hold beyond its records while a pass writes past
// its room: one growth step, rounded to whole pages.
constexpr uint64_t kGrowthStep = kMebibyte;

std::string FileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

uint64_t FileSize(const std::string& path) {
    struct stat status {};
    EXPECT_EQ(0, stat(path.c_str(), &status)) << path;
    return static_cast<uint64_t>(status.st_size);
}

class PosixJournalFilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char folder[] = "/tmp/vexal-posix-journal-XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(folder));
        folder_ = folder;
        path_ = folder_ + "/journal";
    }
    void TearDown() override {
        std::remove(path_.c_str());
        rmdir(folder_.c_str());
    }

    std::string folder_;
    std::string path_;
};

struct GrowthCase {
    const char* name;
    uint64_t room;        // what the pass reserved
    std::size_t records;  // how many records it then writes
    std::size_t size;     // of each record, its newline included
};

void PrintTo(const GrowthCase& c, std::ostream* os) { *os << c.name; }

class PosixJournalGrowthTest : public PosixJournalFilesTest,
                               public ::testing::WithParamInterface<GrowthCase> {};

// A pass past its room grows the journal a step ahead of its records, no
// more: what is allocated beyond them is allocated for nothing. Every record
// is in the file as written, and the end of the pass cuts the file back to
// them.
TEST_P(PosixJournalGrowthTest, TheJournalGrowsOneStepAheadOfTheRecords) {
    const GrowthCase& growth = GetParam();
    const uint64_t page = static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
    CPosixJournalFiles files(path_, stderr);
    ASSERT_TRUE(files.OpenJournal());
    std::string existing;
    ASSERT_TRUE(files.ReadJournal(&existing));
    ASSERT_TRUE(files.ReserveJournal(growth.room));
    std::string expected;
    uint64_t mostBeyond = 0;
    for (std::size_t i = 0; i < growth.records; ++i) {
        std::string record(growth.size - 1, static_cast<char>('a' + i % 26));
        record += '\n';
        ASSERT_TRUE(files.AppendJournal(record));
        expected += record;
        const uint64_t size = FileSize(path_);
        ASSERT_LE(expected.size(), size);
        // Within the room the rest of the room lies beyond the records, as
        // the pass asked.
        if (expected.size() > growth.room) {
            mostBeyond = std::max(mostBeyond, size - expected.size());
        }
    }
    EXPECT_GT(expected.size(), growth.room);  // the case does outgrow its room
    EXPECT_LE(mostBeyond, kGrowthStep + page);
    ASSERT_TRUE(files.SyncJournal());
    EXPECT_EQ(expected, FileBytes(path_));
    files.CloseJournal();
    EXPECT_EQ(expected.size(), FileSize(path_));
}

const GrowthCase kGrowthCases[] = {
    {"SmallRecordsPastASmallRoom", 4096, 3000, 100},
    {"SmallRecordsPastARoomOfMegabytes", 2 * kMebibyte, 40000, 90},
    // A record larger than a growth step gets room for itself.
    {"ARecordLargerThanTheGrowthStep", 64, 2, kGrowthStep / 2 * 3},
};
INSTANTIATE_TEST_SUITE_P(Cases, PosixJournalGrowthTest, ::testing::ValuesIn(kGrowthCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
