// The Windows journal files under Wine: a file's identity, appends that reach
// the file, the room a pass makes before its records, the replacement of the
// whole journal, and renames that never overwrite.
#include "platform/windows/windows_journal_files.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/gui/support/modal_watcher.h"
#include "tests/gui/support/test_helpers.h"

namespace {

using vexal_test::TempFolder;

// The bytes of a file as another program would read them.
std::string FileBytes(const std::wstring& path) {
    std::string bytes;
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return "(missing)";
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0)
        bytes.append(buffer, got);
    CloseHandle(file);
    return bytes;
}

class WindowsJournalFilesTest : public ::testing::Test {
  protected:
    std::wstring JournalPath() const { return folder.PathOf(L"journal"); }
    CWindowsJournalFiles MakeFiles() {
        return CWindowsJournalFiles(JournalPath(), [this](const char* what, DWORD error) {
            failures.push_back(std::string(what) + " " + std::to_string(error));
        });
    }
    FileId IdentityOf(CWindowsJournalFiles& files, const std::wstring& name) {
        FileId identity;
        EXPECT_TRUE(files.Identify(folder.Path(), name, &identity)) << vexal_test::Utf8(name);
        return identity;
    }

    TempFolder folder;
    std::vector<std::string> failures;
};

TEST_F(WindowsJournalFilesTest, AFileKeepsItsIdentityUnderANewName) {
    folder.AddFile(L"a.txt", "a");
    CWindowsJournalFiles files = MakeFiles();
    const FileId before = IdentityOf(files, L"a.txt");
    EXPECT_EQ(before, IdentityOf(files, L"a.txt"));
    EXPECT_NE(0u, before.file);
    ASSERT_TRUE(files.Rename(folder.Path(), L"a.txt", L"b.txt"));
    EXPECT_EQ(before, IdentityOf(files, L"b.txt"));
    // Renaming changes the file's status-change time: the birth stamp must
    // not be that.
    ASSERT_TRUE(files.Rename(folder.Path(), L"b.txt", L"a.txt"));
    EXPECT_EQ(before, IdentityOf(files, L"a.txt"));
}

TEST_F(WindowsJournalFilesTest, OtherFilesHaveOtherIdentities) {
    folder.AddFile(L"a.txt", "a");
    folder.AddFile(L"b.txt", "b");
    folder.AddFolder(L"sub");
    CWindowsJournalFiles files = MakeFiles();
    const FileId a = IdentityOf(files, L"a.txt");
    EXPECT_NE(a, IdentityOf(files, L"b.txt"));
    EXPECT_NE(a, IdentityOf(files, L"sub"));
    // A file made under the name of a deleted one is another file, though
    // the file system may give it the freed number.
    ASSERT_TRUE(DeleteFileW(folder.PathOf(L"a.txt").c_str()));
    Sleep(20);
    folder.AddFile(L"a.txt", "new");
    EXPECT_NE(a, IdentityOf(files, L"a.txt"));
    FileId none;
    EXPECT_FALSE(files.Identify(folder.Path(), L"missing.txt", &none));
}

TEST_F(WindowsJournalFilesTest, AppendedRecordsAreInTheFileAtOnceAndAfterTheSync) {
    CWindowsJournalFiles files = MakeFiles();
    ASSERT_TRUE(files.OpenJournal());
    std::string bytes = "x";
    ASSERT_TRUE(files.ReadJournal(&bytes));
    EXPECT_EQ("", bytes);
    ASSERT_TRUE(files.AppendJournal("first\n"));
    // Before any sync, another reader (a killed program's successor) sees it.
    EXPECT_EQ("first\n", FileBytes(JournalPath()));
    ASSERT_TRUE(files.AppendJournal("second\n"));
    ASSERT_TRUE(files.SyncJournal());
    ASSERT_TRUE(files.ReadJournal(&bytes));
    EXPECT_EQ("first\nsecond\n", bytes);
    files.CloseJournal();

    // Reopened, the journal is appended to, not overwritten.
    CWindowsJournalFiles again = MakeFiles();
    ASSERT_TRUE(again.OpenJournal());
    ASSERT_TRUE(again.AppendJournal("third\n"));
    again.CloseJournal();
    EXPECT_EQ("first\nsecond\nthird\n", FileBytes(JournalPath()));
    EXPECT_TRUE(failures.empty()) << failures.front();
}

TEST_F(WindowsJournalFilesTest, AReplacedJournalHoldsOnlyTheNewBytesAndStaysOpenForAppending) {
    CWindowsJournalFiles files = MakeFiles();
    ASSERT_TRUE(files.OpenJournal());
    ASSERT_TRUE(files.AppendJournal("old records\n"));
    ASSERT_TRUE(files.ReplaceJournal("kept\n"));
    ASSERT_TRUE(files.AppendJournal("next\n"));
    std::string bytes;
    ASSERT_TRUE(files.ReadJournal(&bytes));
    EXPECT_EQ("kept\nnext\n", bytes);
    files.CloseJournal();
    EXPECT_EQ("kept\nnext\n", FileBytes(JournalPath()));
    // Only the journal and its lock file are left in the folder.
    EXPECT_EQ((std::vector<std::wstring>{L"journal", L"journal.lock"}), folder.Names());
    EXPECT_TRUE(failures.empty()) << failures.front();
}

// Whether another program could take the journal's lock now.
bool LockIsFree(const std::wstring& lockPath) {
    const HANDLE other = CreateFileW(lockPath.c_str(), GENERIC_READ | GENERIC_WRITE,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (other == INVALID_HANDLE_VALUE) return false;
    OVERLAPPED first{};
    const bool locked =
        LockFileEx(other, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &first);
    CloseHandle(other);
    return locked;
}

TEST_F(WindowsJournalFilesTest, TheOpenJournalIsLockedAcrossAReplacementUntilItIsClosed) {
    const std::wstring lockPath = JournalPath() + L".lock";
    CWindowsJournalFiles files = MakeFiles();
    ASSERT_TRUE(files.OpenJournal());
    EXPECT_FALSE(LockIsFree(lockPath));
    ASSERT_TRUE(files.ReplaceJournal("kept\n"));
    EXPECT_FALSE(LockIsFree(lockPath));
    files.CloseJournal();
    EXPECT_TRUE(LockIsFree(lockPath));
}

TEST_F(WindowsJournalFilesTest, TheRoomOfAPassIsWrittenOverByItsRecordsAndGivenBackAtTheSync) {
    constexpr uint64_t kRoom = 100000;
    CWindowsJournalFiles files = MakeFiles();
    ASSERT_TRUE(files.OpenJournal());
    ASSERT_TRUE(files.AppendJournal("before\n"));
    ASSERT_TRUE(files.ReserveJournal(kRoom));
    // The room is allocated as the file's own bytes, behind the records.
    EXPECT_EQ("before\n" + std::string(kRoom, '\0'), FileBytes(JournalPath()));
    ASSERT_TRUE(files.AppendJournal("first\n"));
    EXPECT_EQ("before\nfirst\n", FileBytes(JournalPath()).substr(0, 13));
    ASSERT_TRUE(files.SyncJournal());
    EXPECT_EQ("before\nfirst\n", FileBytes(JournalPath()));
    // Room the pass did not use goes back when the journal is closed.
    ASSERT_TRUE(files.ReserveJournal(kRoom));
    files.CloseJournal();
    EXPECT_EQ("before\nfirst\n", FileBytes(JournalPath()));
    EXPECT_TRUE(failures.empty()) << failures.front();
}

TEST_F(WindowsJournalFilesTest, RoomBeyondTheFreeSpaceIsRefusedWithoutWritingAnything) {
    ULARGE_INTEGER available{};
    ASSERT_TRUE(GetDiskFreeSpaceExW(folder.Path().c_str(), &available, nullptr, nullptr));
    CWindowsJournalFiles files = MakeFiles();
    ASSERT_TRUE(files.OpenJournal());
    ASSERT_TRUE(files.AppendJournal("kept\n"));
    constexpr uint64_t kGigabyte = uint64_t{1} << 30;
    EXPECT_FALSE(files.ReserveJournal(available.QuadPart + kGigabyte));
    EXPECT_EQ(
        (std::vector<std::string>{"make room for the pass in " + std::to_string(ERROR_DISK_FULL)}),
        failures);
    EXPECT_EQ("kept\n", FileBytes(JournalPath()));
    // The journal goes on where its records end.
    ASSERT_TRUE(files.AppendJournal("next\n"));
    files.CloseJournal();
    EXPECT_EQ("kept\nnext\n", FileBytes(JournalPath()));
}

TEST_F(WindowsJournalFilesTest, AJournalThatCannotBeOpenedIsReportedWithWhatFailed) {
    folder.AddFolder(L"journal");
    CWindowsJournalFiles files = MakeFiles();
    EXPECT_FALSE(files.OpenJournal());
    ASSERT_EQ(1u, failures.size());
    EXPECT_EQ(0u, failures[0].rfind("open ", 0)) << failures[0];
    EXPECT_FALSE(files.AppendJournal("x"));
}

TEST_F(WindowsJournalFilesTest, ARenameNeverOverwritesAnotherFile) {
    folder.AddFile(L"a.txt", "a");
    folder.AddFile(L"b.txt", "b");
    CWindowsJournalFiles files = MakeFiles();
    EXPECT_FALSE(files.Rename(folder.Path(), L"a.txt", L"b.txt"));
    EXPECT_EQ(static_cast<DWORD>(ERROR_ALREADY_EXISTS), files.LastRenameError());
    EXPECT_EQ("a", FileBytes(folder.PathOf(L"a.txt")));
    EXPECT_EQ("b", FileBytes(folder.PathOf(L"b.txt")));
    EXPECT_FALSE(files.Rename(folder.Path(), L"missing.txt", L"c.txt"));
    EXPECT_FALSE(folder.Exists(L"c.txt"));
}

TEST_F(WindowsJournalFilesTest, ARenameGivesTheFileANewChangeTime) {
    folder.AddFile(L"a.txt", "a");
    CWindowsJournalFiles files = MakeFiles();
    uint64_t before = 0;
    ASSERT_TRUE(files.ChangeTime(folder.Path(), L"a.txt", &before));
    EXPECT_NE(0u, before);
    Sleep(20);
    ASSERT_TRUE(files.Rename(folder.Path(), L"a.txt", L"b.txt"));
    uint64_t after = 0;
    ASSERT_TRUE(files.ChangeTime(folder.Path(), L"b.txt", &after));
    EXPECT_GT(after, before);
    uint64_t none = 0;
    EXPECT_FALSE(files.ChangeTime(folder.Path(), L"a.txt", &none));
}

TEST_F(WindowsJournalFilesTest, ARelativeDirectoryIsMadeAbsoluteAndAnAbsoluteOneKept) {
    CWindowsJournalFiles files = MakeFiles();
    vstring absolute;
    ASSERT_TRUE(files.AbsoluteDirectory(folder.Path(), &absolute));
    EXPECT_EQ(folder.Path(), absolute);
    wchar_t current[MAX_PATH] = {};
    ASSERT_NE(0u, GetCurrentDirectoryW(MAX_PATH, current));
    std::wstring expected = current;
    if (expected.back() != L'\\') expected += L'\\';
    ASSERT_TRUE(files.AbsoluteDirectory(L"sub\\", &absolute));
    EXPECT_EQ(expected + L"sub\\", absolute);
}

TEST_F(WindowsJournalFilesTest, ADamagedJournalIsCopiedOnlyUnderANameThatIsFree) {
    CWindowsJournalFiles files = MakeFiles();
    EXPECT_EQ(DamagedCopyResult::kKept, files.KeepDamagedCopy(1, "damaged\n"));
    EXPECT_EQ("damaged\n", FileBytes(JournalPath() + L".damaged-1"));
    EXPECT_EQ(DamagedCopyResult::kNameTaken, files.KeepDamagedCopy(1, "other\n"));
    EXPECT_EQ("damaged\n", FileBytes(JournalPath() + L".damaged-1"));
    EXPECT_EQ(DamagedCopyResult::kKept, files.KeepDamagedCopy(2, "other\n"));
    EXPECT_EQ("other\n", FileBytes(JournalPath() + L".damaged-2"));
    EXPECT_TRUE(failures.empty()) << failures.front();
}

}  // namespace
