// CPosixFileDates on real files in a temporary folder: the times the file
// system keeps, in the process's local time, and the EXIF date of the
// file's bytes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>

#include "cli/text_conversion.h"
#include "platform/posix/file_dates.h"
#include "tests/core/exif_fixtures.h"
#include "tests/core/local_date_printing.h"

namespace {

// 2021-06-06 23:09:10 UTC, which is 2021-06-07 08:09:10 in Japan (UTC+9,
// no daylight saving time).
constexpr time_t kKnownTime = 1623020950;
const LocalDateTime kKnownTimeInJapan{2021, 6, 7, 8, 9, 10};
// POSIX counts the offset westward from UTC, so -9 means nine hours ahead. The string carries the
// whole rule and needs no time zone database.
constexpr char kJapanZone[] = "JST-9";

// Sets TZ for the test and puts the old one back after it.
class CZone {
  public:
    explicit CZone(const char* zone) {
        const char* old = std::getenv("TZ");
        // An unset TZ and an empty one mean different things to the C library, so the flag records
        // which it was.
        hadOld_ = old != nullptr;
        // Copied before setenv, which may invalidate the pointer that getenv returned.
        if (hadOld_) old_ = old;
        setenv("TZ", zone, 1);
        // localtime_r need not look at TZ again by itself, so the change is made known here.
        tzset();
    }
    // Runs when a failed ASSERT leaves the test early too, so the zone does not leak into the next
    // test.
    ~CZone() {
        if (hadOld_) {
            setenv("TZ", old_.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

  private:
    bool hadOld_ = false;
    std::string old_;
};

vstring Utf16(const std::string& text) {
    vstring out;
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and this function
    // has one to return.
    EXPECT_TRUE(Utf8ToUtf16(text, out)) << text;
    return out;
}

class PosixFileDatesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A writable array, since mkdtemp puts the folder's real name in place of the X's.
        char pattern[] = "/tmp/vexal-dates-XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(pattern));
        // Ends in a slash, so that the helpers can append a name directly.
        folder_ = std::string(pattern) + "/";
    }
    void TearDown() override {
        const std::string remove = "rm -rf '" + folder_ + "'";
        EXPECT_EQ(0, std::system(remove.c_str()));
    }

    // The stream is a temporary and closes at the end of the statement, so the bytes are written
    // before a following SetModified. The other order would lose the time that was set.
    void Write(const std::string& name, const std::string& bytes) {
        std::ofstream(folder_ + name, std::ios::binary) << bytes;
    }
    void SetModified(const std::string& name, time_t seconds) {
        // The first entry is the access time, the second the modification time.
        const struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
        ASSERT_EQ(0, utimensat(AT_FDCWD, (folder_ + name).c_str(), times, 0));
    }
    std::optional<LocalDateTime> Ask(FileDateKind kind, const std::string& name) {
        // Both converted strings live until the end of the full expression, so their pointers hold
        // for the whole call.
        return dates_.Date(kind, Utf16(folder_).c_str(), Utf16(name).c_str());
    }
    // Whether this folder's file system keeps birth times, told by a file of its own.
    bool KeepsBirthTimes() {
        Write(".probe", "");
        struct statx status {};
        // Success of statx is not enough: it also succeeds where the birth time is not kept, and
        // stx_mask then lacks the STATX_BTIME bit.
        const bool kept =
            statx(AT_FDCWD, (folder_ + ".probe").c_str(), 0, STATX_BTIME, &status) == 0 &&
            (status.stx_mask & STATX_BTIME) != 0;
        unlink((folder_ + ".probe").c_str());
        return kept;
    }

    std::string folder_;
    CPosixFileDates dates_;
};

TEST_F(PosixFileDatesTest, ModifiedIsTheLastWriteInLocalTime) {
    const CZone zone(kJapanZone);
    Write("a.txt", "a");
    SetModified("a.txt", kKnownTime);
    EXPECT_EQ(DateText(kKnownTimeInJapan), DateText(Ask(FileDateKind::kModified, "a.txt")));
}

TEST_F(PosixFileDatesTest, ReadsANameOutsideAscii) {
    const CZone zone(kJapanZone);
    Write("写真 1.txt", "a");
    SetModified("写真 1.txt", kKnownTime);
    EXPECT_EQ(DateText(kKnownTimeInJapan), DateText(Ask(FileDateKind::kModified, "写真 1.txt")));
}

TEST_F(PosixFileDatesTest, CreatedIsTheBirthTime) {
    if (!KeepsBirthTimes()) GTEST_SKIP() << "the file system of /tmp keeps no birth time";
    // The file system's clock may lag the system's by a tick: a second of room.
    const std::optional<LocalDateTime> before = LocalDateOfSeconds(time(nullptr) - 1);
    Write("new.txt", "a");
    // An old write time, so that a creation time read from it would show.
    SetModified("new.txt", kKnownTime);
    const std::optional<LocalDateTime> created = Ask(FileDateKind::kCreated, "new.txt");
    const std::optional<LocalDateTime> after = LocalDateOfSeconds(time(nullptr));
    ASSERT_TRUE(created.has_value());
    // Compares texts, which relies on DateText writing dates so that their text order is their
    // time order.
    EXPECT_LE(DateText(before), DateText(created));
    EXPECT_GE(DateText(after), DateText(created));
}

TEST_F(PosixFileDatesTest, ExifDateComesFromTheFilesBytes) {
    // The photo carries two dates, and the second one given is expected. No zone is set, since the
    // date is expected just as it is written.
    Write("photo.jpg", vexal_test::CameraJpeg("2022:11:12 13:14:15", "2021:06:07 08:09:10"));
    EXPECT_EQ(DateText(LocalDateTime{2021, 6, 7, 8, 9, 10}),
              DateText(Ask(FileDateKind::kExifTaken, "photo.jpg")));
}

TEST_F(PosixFileDatesTest, FileWithoutExifHasNoExifDate) {
    Write("notes.txt", "no photo");
    EXPECT_EQ("no date", DateText(Ask(FileDateKind::kExifTaken, "notes.txt")));
}

TEST_F(PosixFileDatesTest, MissingFileHasNoDate) {
    EXPECT_EQ("no date", DateText(Ask(FileDateKind::kModified, "gone.jpg")));
    EXPECT_EQ("no date", DateText(Ask(FileDateKind::kCreated, "gone.jpg")));
    EXPECT_EQ("no date", DateText(Ask(FileDateKind::kExifTaken, "gone.jpg")));
}

TEST_F(PosixFileDatesTest, KeepsWhatItReadUntilTheNextPass) {
    const CZone zone(kJapanZone);
    Write("a.txt", "a");
    SetModified("a.txt", kKnownTime);
    // Asked just to have the date read and kept, so the result is dropped.
    Ask(FileDateKind::kModified, "a.txt");
    SetModified("a.txt", kKnownTime + 60);
    EXPECT_EQ(DateText(kKnownTimeInJapan), DateText(Ask(FileDateKind::kModified, "a.txt")));
    // Ends the hold on the old answer: the next question reads the file again and finds 08:09:10
    // plus 60 seconds, 08:10:10.
    dates_.StartPass();
    EXPECT_EQ(DateText(LocalDateTime{2021, 6, 7, 8, 10, 10}),
              DateText(Ask(FileDateKind::kModified, "a.txt")));
}

// The exact moment cannot be known, so the start must lie between two readings of the clock.
TEST_F(PosixFileDatesTest, PassStartIsNow) {
    const std::optional<LocalDateTime> before = LocalDateOfSeconds(time(nullptr));
    const LocalDateTime start = dates_.PassStart();
    const std::optional<LocalDateTime> after = LocalDateOfSeconds(time(nullptr));
    EXPECT_LE(DateText(before), DateText(start));
    EXPECT_GE(DateText(after), DateText(start));
}

// ext4 with 128-byte inodes keeps no birth time, in an image mounted through
// a loop device: the test needs root.
class PosixFileDatesWithoutBirthTimeTest : public PosixFileDatesTest {
  protected:
    void SetUp() override {
        PosixFileDatesTest::SetUp();
        if (geteuid() != 0) GTEST_SKIP() << "mounting the image needs root";
        const std::string image = folder_ + "ext4.img";
        mountPoint_ = folder_ + "mnt";
        ASSERT_EQ(0, mkdir(mountPoint_.c_str(), 0700));
        const std::string make =
            "truncate -s 8M '" + image + "' && mkfs.ext4 -q -I 128 '" + image + "' >/dev/null 2>&1";
        // A skip in SetUp keeps the test body from running, but TearDown still runs and removes
        // the folder.
        if (std::system(make.c_str()) != 0) GTEST_SKIP() << "mkfs.ext4 -I 128 failed: " << make;
        const std::string mount =
            "mount -o loop '" + image + "' '" + mountPoint_ + "' >/dev/null 2>&1";
        if (std::system(mount.c_str()) != 0) GTEST_SKIP() << "mounting was refused: " << mount;
        // Set once the mount has succeeded, so TearDown does not unmount what was never mounted.
        mounted_ = true;
    }
    void TearDown() override {
        if (mounted_) {
            const std::string unmount = "umount '" + mountPoint_ + "'";
            EXPECT_EQ(0, std::system(unmount.c_str())) << unmount;
        }
        // Comes after the unmount: a folder in use as a mount point cannot be removed, and rm
        // would empty the mounted image instead.
        PosixFileDatesTest::TearDown();
    }

    std::string mountPoint_;
    bool mounted_ = false;
};

TEST_F(PosixFileDatesWithoutBirthTimeTest, HasNoCreatedDateButAModifiedOne) {
    Write("mnt/a.txt", "a");
    EXPECT_EQ("no date", DateText(Ask(FileDateKind::kCreated, "mnt/a.txt")));
    // Shows that the file is there and can be asked about, so the lack of a created date is not
    // that of a missing file.
    EXPECT_NE("no date", DateText(Ask(FileDateKind::kModified, "mnt/a.txt")));
}

}  // namespace
