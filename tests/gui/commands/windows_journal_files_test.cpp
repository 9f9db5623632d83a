// The Windows journal files under Wine: a file's identity, appends that reach
// the file, the room a pass makes before its records, the replacement of the
// whole journal, and renames that never overwrite.
#include "platform/windows/windows_journal_files.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "platform/windows/file_identity.h"
#include "platform/windows/folder_identities.h"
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

// Records of `size` bytes, each ending with its number and a line feed.
std::vector<std::string> NumberedRecords(int count, std::size_t size) {
    std::vector<std::string> records;
    for (int i = 0; i < count; ++i) {
        std::string record = std::to_string(i) + "\n";
        records.push_back(std::string(size - record.size(), 'r') + record);
    }
    return records;
}

struct RoomCase {
    const char* name;
    uint64_t room;     // what the pass reserves
    int records;       // how many records it appends
    std::size_t size;  // the bytes of each
};

void PrintTo(const RoomCase& room, std::ostream* out) { *out << room.name; }

class WindowsJournalRoomTest : public WindowsJournalFilesTest,
                               public ::testing::WithParamInterface<RoomCase> {};

// Within the room a pass made, the records are stores into the mapped file,
// not a WriteFile each, and another reader (a killed program's successor)
// finds every one of them in the file before the sync; the journal after
// the sync holds the records and nothing else, as when each was written.
TEST_P(WindowsJournalRoomTest, RecordsAreInTheFileAtOnceWithoutAWriteEach) {
    const RoomCase& room = GetParam();
    CWindowsJournalFiles files = MakeFiles();
    ASSERT_TRUE(files.OpenJournal());
    ASSERT_TRUE(files.AppendJournal("before\n"));
    const uint64_t writesBefore = files.RecordWrites();
    ASSERT_TRUE(files.ReserveJournal(room.room));
    std::string expected = "before\n";
    for (const std::string& record : NumberedRecords(room.records, room.size)) {
        ASSERT_TRUE(files.AppendJournal(record));
        expected += record;
        ASSERT_EQ(expected, FileBytes(JournalPath()).substr(0, expected.size()));
    }
    EXPECT_EQ(writesBefore, files.RecordWrites());
    ASSERT_TRUE(files.SyncJournal());
    EXPECT_EQ(expected, FileBytes(JournalPath()));
    // Appends outside a pass's room are written as before.
    ASSERT_TRUE(files.AppendJournal("after\n"));
    EXPECT_EQ(writesBefore + 1, files.RecordWrites());
    files.CloseJournal();
    EXPECT_EQ(expected + "after\n", FileBytes(JournalPath()));
    EXPECT_TRUE(failures.empty()) << failures.front();
}

const RoomCase kRoomCases[] = {
    {"WithinTheRoom", 100000, 50, 120},
    // The room ends inside the first view's granularity and then grows.
    {"OutgrowingTheRoom", 300, 40, 100},
    // A record larger than a growth step.
    {"ARecordLargerThanTheGrowth", 64, 2, (std::size_t{8} << 20) + 10},
};
INSTANTIATE_TEST_SUITE_P(Cases, WindowsJournalRoomTest, ::testing::ValuesIn(kRoomCases),
                         [](const auto& info) { return std::string(info.param.name); });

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

// The identity a folder's listing gives each plain file is the one the file
// itself gives; folders are not listed.
TEST_F(WindowsJournalFilesTest, AListedIdentityIsTheFilesOwn) {
    folder.AddFile(L"a.txt", "a");
    folder.AddFile(L"B.txt", "b");
    folder.AddFolder(L"sub");
    FolderListing listing;
    ASSERT_TRUE(ListFolderIdentities(folder.Path(), &listing));
    ASSERT_EQ(2u, listing.size());
    for (const wchar_t* name : {L"a.txt", L"B.txt"}) {
        FileId own;
        ASSERT_TRUE(IdentifyWindowsFile(folder.PathOf(name), &own));
        const auto listed = listing.find(FoldedName(name));
        ASSERT_NE(listing.end(), listed) << vexal_test::Utf8(name);
        EXPECT_EQ(name, listed->second.name);
        EXPECT_EQ(own, listed->second.identity) << vexal_test::Utf8(name);
    }
}

struct ListedNameCase {
    const char* name;
    const wchar_t* asked;
    bool answered;
};

void PrintTo(const ListedNameCase& listed, std::ostream* out) { *out << listed.name; }

class FolderIdentitiesTest : public WindowsJournalFilesTest,
                             public ::testing::WithParamInterface<ListedNameCase> {};

// The listing answers only for the exact name it holds: another case is
// the system's to resolve, and a name it does not hold is looked up.
TEST_P(FolderIdentitiesTest, TheListingAnswersOnlyForTheExactNameOfAPlainFile) {
    folder.AddFile(L"a.txt", "a");
    folder.AddFolder(L"sub");
    CFolderIdentities identities;
    FileId identity;
    EXPECT_EQ(GetParam().answered, identities.Find(folder.Path(), GetParam().asked, &identity));
}

const ListedNameCase kListedNameCases[] = {
    {"TheExactName", L"a.txt", true},
    {"AnotherCase", L"A.TXT", false},
    {"AFolder", L"sub", false},
    {"AMissingName", L"b.txt", false},
};
INSTANTIATE_TEST_SUITE_P(Cases, FolderIdentitiesTest, ::testing::ValuesIn(kListedNameCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A rename of the pass that moved a file to or from a name takes that name
// out of the listing: the identity is then the file's now under it.
TEST_F(WindowsJournalFilesTest, ANameThePassMovedIsIdentifiedByTheFileNowUnderIt) {
    folder.AddFile(L"a.txt", "a");
    folder.AddFile(L"b.txt", "b");
    CWindowsJournalFiles files = MakeFiles();
    const FileId b = IdentityOf(files, L"b.txt");
    files.IdentifyFromListings();
    const FileId a = IdentityOf(files, L"a.txt");
    ASSERT_TRUE(MoveFileW(folder.PathOf(L"a.txt").c_str(), folder.PathOf(L"c.txt").c_str()));
    files.NoteRenamed(L"a.txt", L"c.txt");
    ASSERT_TRUE(MoveFileW(folder.PathOf(L"b.txt").c_str(), folder.PathOf(L"A.TXT").c_str()));
    files.NoteRenamed(L"b.txt", L"A.TXT");
    EXPECT_EQ(b, IdentityOf(files, L"A.TXT"));
    EXPECT_EQ(a, IdentityOf(files, L"c.txt"));
    // The old name is now the moved file's, as the system resolves it
    // ignoring case, not the listed one's.
    EXPECT_EQ(b, IdentityOf(files, L"a.txt"));
    FileId gone;
    EXPECT_FALSE(files.Identify(folder.Path(), L"b.txt", &gone));
}

// A file another program puts in the place of a listed one between the
// listing and the rename is named by the listed identity, which is not its
// own: undo, which moves a file only when the file under the new name has
// the journal's identity, leaves it alone.
TEST_F(WindowsJournalFilesTest, AFilePutInPlaceOfAListedOneIsNotGivenItsOwnIdentity) {
    folder.AddFile(L"a.txt", "a");
    folder.AddFile(L"b.txt", "b");
    CWindowsJournalFiles files = MakeFiles();
    FileId original;
    ASSERT_TRUE(IdentifyWindowsFile(folder.PathOf(L"a.txt"), &original));
    files.IdentifyFromListings();
    IdentityOf(files, L"b.txt");
    ASSERT_TRUE(DeleteFileW(folder.PathOf(L"a.txt").c_str()));
    Sleep(20);
    folder.AddFile(L"a.txt", "another program's");
    const FileId handedOut = IdentityOf(files, L"a.txt");
    FileId own;
    ASSERT_TRUE(IdentifyWindowsFile(folder.PathOf(L"a.txt"), &own));
    EXPECT_EQ(original, handedOut);
    EXPECT_NE(own, handedOut);
    // Outside a pass each identity is the file's own again.
    files.StopIdentifyingFromListings();
    EXPECT_EQ(own, IdentityOf(files, L"a.txt"));
}
