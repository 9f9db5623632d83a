// CWindowsFileDates under Wine on real files: the last write and creation
// times in local time, the EXIF date of the file's bytes, and what a pass
// keeps.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <string>

#include "platform/windows/file_dates.h"
#include "tests/core/exif_fixtures.h"
#include "tests/core/local_date_printing.h"
#include "tests/gui/support/test_helpers.h"

namespace {

using vexal_test::TempFolder;

const LocalDateTime kKnownLocal{2021, 6, 7, 8, 9, 10};
const LocalDateTime kKnownLocalLater{2021, 6, 7, 8, 10, 10};

// The file time (UTC) of a local time, by the zone's rules on that date.
FILETIME FileTimeOfLocal(const LocalDateTime& date) {
    SYSTEMTIME local{};
    local.wYear = static_cast<WORD>(date.year);
    local.wMonth = static_cast<WORD>(date.month);
    local.wDay = static_cast<WORD>(date.day);
    local.wHour = static_cast<WORD>(date.hour);
    local.wMinute = static_cast<WORD>(date.minute);
    local.wSecond = static_cast<WORD>(date.second);
    SYSTEMTIME universal{};
    FILETIME time{};
    EXPECT_TRUE(TzSpecificLocalTimeToSystemTime(nullptr, &local, &universal));
    EXPECT_TRUE(SystemTimeToFileTime(&universal, &time));
    return time;
}

void SetLastWrite(const std::wstring& path, const FILETIME& time) {
    const HANDLE file = CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, file);
    EXPECT_TRUE(SetFileTime(file, nullptr, nullptr, &time));
    CloseHandle(file);
}

// The local time now, moved by `seconds`.
std::optional<LocalDateTime> NowMovedBy(int seconds) {
    constexpr int64_t kFileTimeUnitsPerSecond = 10000000;
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    ULARGE_INTEGER units{};
    units.LowPart = now.dwLowDateTime;
    units.HighPart = now.dwHighDateTime;
    units.QuadPart += static_cast<int64_t>(seconds) * kFileTimeUnitsPerSecond;
    now.dwLowDateTime = units.LowPart;
    now.dwHighDateTime = units.HighPart;
    return LocalDateOfFileTime(now);
}

class WindowsFileDatesTest : public ::testing::Test {
  protected:
    std::optional<LocalDateTime> Ask(FileDateKind kind, const std::wstring& name) {
        return dates.Date(kind, folder.Path().c_str(), name.c_str());
    }

    TempFolder folder;
    CWindowsFileDates dates;
};

TEST_F(WindowsFileDatesTest, ModifiedIsTheLastWriteInLocalTime) {
    SetLastWrite(folder.AddFile(L"写真.txt", "a"), FileTimeOfLocal(kKnownLocal));
    EXPECT_EQ(DateText(kKnownLocal), DateText(Ask(FileDateKind::kModified, L"写真.txt")));
}

// Wine gives a Linux file's last write time as its creation time (a write
// time set later moves it too, and SetFileTime leaves it alone), so only a
// new file's creation can be told here. The file system's clock may lag the
// system's by a tick: a second of room before.
TEST_F(WindowsFileDatesTest, CreatedIsWhenTheFileWasMade) {
    const std::optional<LocalDateTime> before = NowMovedBy(-1);
    folder.AddFile(L"new.txt", "a");
    const std::optional<LocalDateTime> created = Ask(FileDateKind::kCreated, L"new.txt");
    const std::optional<LocalDateTime> after = NowMovedBy(0);
    if (!created) GTEST_SKIP() << "the file system reports no creation time (0)";
    EXPECT_LE(DateText(before), DateText(created));
    EXPECT_GE(DateText(after), DateText(created));
}

TEST_F(WindowsFileDatesTest, ZeroFileTimeIsNoDate) {
    EXPECT_EQ("no date", DateText(LocalDateOfFileTime(FILETIME{0, 0})));
}

TEST_F(WindowsFileDatesTest, ExifDateComesFromTheFilesBytes) {
    folder.AddFile(L"photo.jpg",
                   vexal_test::CameraJpeg("2022:11:12 13:14:15", "2021:06:07 08:09:10"));
    EXPECT_EQ(DateText(kKnownLocal), DateText(Ask(FileDateKind::kExifTaken, L"photo.jpg")));
}

TEST_F(WindowsFileDatesTest, FileWithoutExifHasNoExifDate) {
    folder.AddFile(L"notes.txt", "no photo");
    EXPECT_EQ("no date", DateText(Ask(FileDateKind::kExifTaken, L"notes.txt")));
}

TEST_F(WindowsFileDatesTest, MissingFileHasNoDate) {
    EXPECT_EQ("no date", DateText(Ask(FileDateKind::kModified, L"gone.jpg")));
    EXPECT_EQ("no date", DateText(Ask(FileDateKind::kCreated, L"gone.jpg")));
    EXPECT_EQ("no date", DateText(Ask(FileDateKind::kExifTaken, L"gone.jpg")));
}

TEST_F(WindowsFileDatesTest, KeepsWhatItReadUntilTheNextPass) {
    const std::wstring path = folder.AddFile(L"a.txt", "a");
    SetLastWrite(path, FileTimeOfLocal(kKnownLocal));
    Ask(FileDateKind::kModified, L"a.txt");
    SetLastWrite(path, FileTimeOfLocal(kKnownLocalLater));
    EXPECT_EQ(DateText(kKnownLocal), DateText(Ask(FileDateKind::kModified, L"a.txt")));
    dates.StartPass();
    EXPECT_EQ(DateText(kKnownLocalLater), DateText(Ask(FileDateKind::kModified, L"a.txt")));
}

TEST_F(WindowsFileDatesTest, PassStartIsNow) {
    const std::optional<LocalDateTime> before = NowMovedBy(0);
    const LocalDateTime start = dates.PassStart();
    const std::optional<LocalDateTime> after = NowMovedBy(0);
    EXPECT_LE(DateText(before), DateText(start));
    EXPECT_GE(DateText(after), DateText(start));
}

}  // namespace
