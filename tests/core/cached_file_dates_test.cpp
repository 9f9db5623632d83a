/*
 * Checks that CCachedFileDates asks the platform for a file's times or its bytes once per pass,
 * and reads the clock once per pass. A subclass plays the platform: it answers with fixed dates
 * and counts what it is asked, and the tests put questions through the fixture's Ask and then
 * compare the counts. Times, opens and clock reads are counted apart, so a test can also show that
 * one kind of question does not cause the work of another. StartPass ends what was kept, after
 * which the counts may grow again.
 */
#include "core/cached_file_dates.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "tests/core/exif_fixtures.h"
#include "tests/core/local_date_printing.h"
#include "tests/core/test_text.h"

namespace {

using vexal_test::FromUtf8;
using vexal_test::ToUtf8;

// The three file dates differ from one another in every field, so an answer of the wrong kind
// cannot pass for the right one.
const LocalDateTime kModified{2020, 1, 2, 3, 4, 5};
const LocalDateTime kCreated{2019, 6, 7, 8, 9, 10};
// Must stay equal to the DateTimeOriginal text in jpeg_, 2018:11:12 13:14:15.
const LocalDateTime kTaken{2018, 11, 12, 13, 14, 15};
const LocalDateTime kFirstNow{2030, 1, 1, 0, 0, 1};
const LocalDateTime kLaterNow{2030, 1, 1, 0, 0, 2};

// The platform's side, counting what the cache asks of it. Every file has
// the same times; a file's bytes are a camera's JPEG, or no file at all for
// a name in noFile.
class CCountingFileDates : public CCachedFileDates {
  public:
    std::map<std::string, int> timesReads;  // by "directory|name"
    std::map<std::string, int> opens;
    int clockReads = 0;
    LocalDateTime now = kFirstNow;
    std::string missing;  // a name that cannot be opened

  protected:
    FileTimes ReadFileTimes(const vchar* directory, const vchar* name) override {
        ++timesReads[Key(directory, name)];
        return {kModified, kCreated};
    }
    std::unique_ptr<CByteSource> OpenFile(const vchar* directory, const vchar* name) override {
        // Counted before the check for the missing name, so that a failed open counts too;
        // KeepsAFileWithoutDateToo relies on it.
        ++opens[Key(directory, name)];
        if (ToUtf8(name) == missing) return nullptr;
        return std::make_unique<CMemoryByteSource>(jpeg_);
    }
    LocalDateTime LocalNow() override {
        ++clockReads;
        return now;
    }

  private:
    static std::string Key(const vchar* directory, const vchar* name) {
        // The bar keeps the two parts apart: "/d/" and "a.jpg" give "/d/|a.jpg", while "/d/a" and
        // ".jpg" give "/d/a|.jpg".
        return ToUtf8(directory) + "|" + ToUtf8(name);
    }
    const std::string jpeg_ = vexal_test::CameraJpeg("", "2018:11:12 13:14:15");
};

class CachedFileDatesTest : public ::testing::Test {
  protected:
    std::optional<LocalDateTime> Ask(FileDateKind kind, const char* directory, const char* name) {
        // The converted strings live only until this statement ends, so the pointers must not be
        // used after Date returns.
        return dates.Date(kind, FromUtf8(directory).c_str(), FromUtf8(name).c_str());
    }
    CCountingFileDates dates;
};

TEST_F(CachedFileDatesTest, GivesWhatThePlatformRead) {
    EXPECT_EQ(DateText(kModified), DateText(Ask(FileDateKind::kModified, "/d/", "a.jpg")));
    EXPECT_EQ(DateText(kCreated), DateText(Ask(FileDateKind::kCreated, "/d/", "a.jpg")));
    EXPECT_EQ(DateText(kTaken), DateText(Ask(FileDateKind::kExifTaken, "/d/", "a.jpg")));
}

TEST_F(CachedFileDatesTest, ReadsBothTimesOfAFileOnce) {
    for (int ask = 0; ask < 3; ++ask) {
        Ask(FileDateKind::kModified, "/d/", "a.jpg");
        Ask(FileDateKind::kCreated, "/d/", "a.jpg");
    }
    EXPECT_EQ(1, dates.timesReads["/d/|a.jpg"]);
}

TEST_F(CachedFileDatesTest, OpensAFileOnceForItsExifDate) {
    for (int ask = 0; ask < 3; ++ask) Ask(FileDateKind::kExifTaken, "/d/", "a.jpg");
    EXPECT_EQ(1, dates.opens["/d/|a.jpg"]);
}

// The absence of a date is kept like a date: three asks for a file that cannot be opened cost one
// open.
TEST_F(CachedFileDatesTest, KeepsAFileWithoutDateToo) {
    dates.missing = "gone.jpg";
    for (int ask = 0; ask < 3; ++ask) {
        EXPECT_EQ("no date", DateText(Ask(FileDateKind::kExifTaken, "/d/", "gone.jpg")));
    }
    EXPECT_EQ(1, dates.opens["/d/|gone.jpg"]);
}

TEST_F(CachedFileDatesTest, OpensNoFileForItsTimes) {
    Ask(FileDateKind::kModified, "/d/", "a.jpg");
    Ask(FileDateKind::kCreated, "/d/", "a.jpg");
    // The size is compared, not an element, because operator[] would itself add an entry for the
    // file.
    EXPECT_EQ(0u, dates.opens.size());
}

TEST_F(CachedFileDatesTest, ReadsNoTimesForTheExifDate) {
    Ask(FileDateKind::kExifTaken, "/d/", "a.jpg");
    EXPECT_EQ(0u, dates.timesReads.size());
}

TEST_F(CachedFileDatesTest, TellsFilesApartByDirectoryAndName) {
    Ask(FileDateKind::kModified, "/d/", "a.jpg");
    Ask(FileDateKind::kModified, "/e/", "a.jpg");
    Ask(FileDateKind::kModified, "/d/", "b.jpg");
    // The same units split elsewhere between directory and name.
    Ask(FileDateKind::kModified, "/d/a", ".jpg");
    EXPECT_EQ(4u, dates.timesReads.size());
    EXPECT_EQ(4u, dates.FilesKnown());
}

TEST_F(CachedFileDatesTest, NewPassReadsTheFilesAgain) {
    Ask(FileDateKind::kModified, "/d/", "a.jpg");
    Ask(FileDateKind::kExifTaken, "/d/", "a.jpg");
    dates.StartPass();
    EXPECT_EQ(0u, dates.FilesKnown());
    Ask(FileDateKind::kModified, "/d/", "a.jpg");
    Ask(FileDateKind::kExifTaken, "/d/", "a.jpg");
    EXPECT_EQ(2, dates.timesReads["/d/|a.jpg"]);
    EXPECT_EQ(2, dates.opens["/d/|a.jpg"]);
}

TEST_F(CachedFileDatesTest, PassStartIsTakenOncePerPass) {
    EXPECT_EQ(DateText(kFirstNow), DateText(dates.PassStart()));
    dates.now = kLaterNow;
    EXPECT_EQ(DateText(kFirstNow), DateText(dates.PassStart()));
    EXPECT_EQ(1, dates.clockReads);
    dates.StartPass();
    EXPECT_EQ(DateText(kLaterNow), DateText(dates.PassStart()));
    EXPECT_EQ(2, dates.clockReads);
}

// Neither asking for a date nor starting a pass reads the clock; PassStart does, on its first call
// in a pass.
TEST_F(CachedFileDatesTest, ClockIsNotReadUntilAsked) {
    Ask(FileDateKind::kModified, "/d/", "a.jpg");
    dates.StartPass();
    EXPECT_EQ(0, dates.clockReads);
}

}  // namespace
