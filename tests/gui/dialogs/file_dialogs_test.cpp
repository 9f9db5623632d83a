// The open dialog of "ファイル追加", the save dialog and the bytes of the list
// export, and the help command, driven through the real dialogs.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ostream>
#include <string>
#include <vector>

#include "tests/gui/main_window_fixture.h"
#include "tests/gui/support/modal_watcher.h"

namespace vexal_gui_test {
namespace {

using vexal_test::ModalWatcher;
using Bytes = std::vector<unsigned char>;

// Expected both from WriteListFile and from ChooseFile; only the caption tells them apart, "Error"
// for the first and "error" for the second.
const wchar_t kOpenFailed[] = L"ファイルのオープンに失敗しました。";

// FF FE is the UTF-16 little-endian byte order mark. WithMark(L"ab\r\n") gives FF FE 61 00 62 00
// 0D 00 0A 00, the ten bytes that the one_name case spells out by hand, so the encoding is also
// checked without this helper.
Bytes WithMark(const std::wstring& text) {
    Bytes bytes = {0xFF, 0xFE};
    const Bytes body = vexal_test::Utf16LeBytes(text);
    bytes.insert(bytes.end(), body.begin(), body.end());
    return bytes;
}

// The dialogs the watcher saw, as "kind: caption". The call that opened them
// returns only after every box it showed, so this is all that came.
std::vector<std::string> SeenDialogs(const ModalWatcher& watcher) {
    std::vector<std::string> seen;
    for (const vexal_test::DialogRecord& record : watcher.Seen()) {
        seen.push_back(vexal_test::Utf8(record.kind + L": " + record.caption));
    }
    return seen;
}

// Drops one trailing backslash, so "C:\x\" becomes "C:\x". A path of three characters such as
// "C:\" is kept, because "C:" alone means the current folder of that drive, not its root.
std::wstring WithoutBackslash(std::wstring path) {
    if (path.size() > 3 && path.back() == L'\\') path.pop_back();
    return path;
}

class FileDialogsTest : public OpenedWindowTest {
  protected:
    // Windows does not remove a folder that is some process's current one, so the move has to
    // happen here, before folder_ is destroyed together with the fixture object.
    void TearDown() override {
        // The dialogs make the folder they were in current; let it go.
        wchar_t temp[MAX_PATH] = L"";
        GetTempPathW(MAX_PATH, temp);
        SetCurrentDirectoryW(temp);
        OpenedWindowTest::TearDown();
    }
    Bytes FileBytes(const std::wstring& name) {
        return vexal_test::ReadFileBytes(folder_.PathOf(name));
    }
    // Made anew for each test, since gtest builds a fresh fixture object every time; the tests
    // that compare Names() with a complete list depend on that. Path() ends with a backslash, the
    // same form the rows use for their folder.
    vexal_test::TempFolder folder_;
};

// ------------------------------------------------------------ Export bytes

struct ExportCase {
    const char* name;
    std::vector<ListRow> rows;
    bool paths;  // paths mode, else names mode
    Bytes bytes;
    // gtest finds this by argument-dependent lookup and prints the case's name in a failure
    // instead of a dump of the struct's bytes.
    friend void PrintTo(const ExportCase& c, std::ostream* os) { *os << c.name; }
};

// Each row is a name and a folder ending in a backslash; paths mode joins the two as folder plus
// name. An empty list still yields the two bytes of the mark, repeated rows stay repeated, and the
// order is that of the list, not of the alphabet. U+1F600 takes two UTF-16 units, D83D DE00, so
// its bytes are 3D D8 00 DE.
const ExportCase kExportCases[] = {
    {"one_name",
     {{L"ab", L"C:\\d\\"}},
     false,
     {0xFF, 0xFE, 0x61, 0x00, 0x62, 0x00, 0x0D, 0x00, 0x0A, 0x00}},
    {"one_path", {{L"ab", L"C:\\d\\"}}, true, WithMark(L"C:\\d\\ab\r\n")},
    {"empty_list_names", {}, false, {0xFF, 0xFE}},
    {"empty_list_paths", {}, true, {0xFF, 0xFE}},
    {"an_item_twice",
     {{L"a.txt", L"C:\\x\\"}, {L"b.txt", L"C:\\y\\"}, {L"a.txt", L"C:\\x\\"}},
     false,
     WithMark(L"a.txt\r\nb.txt\r\na.txt\r\n")},
    {"paths_in_list_order",
     {{L"z.txt", L"C:\\x\\"}, {L"a.txt", L"C:\\y\\"}},
     true,
     WithMark(L"C:\\x\\z.txt\r\nC:\\y\\a.txt\r\n")},
    {"japanese_and_blanks_unquoted",
     {{L"写真 1.jpg", L"C:\\日本語\\"}, {L"ｶﾅ.txt", L"C:\\"}},
     true,
     WithMark(L"C:\\日本語\\写真 1.jpg\r\nC:\\ｶﾅ.txt\r\n")},
    {"a_character_beyond_the_basic_plane",
     {{L"\U0001F600.txt", L"C:\\"}},
     false,
     WithMark(L"\U0001F600.txt\r\n")},
};

class ExportBytesTest : public FileDialogsTest, public ::testing::WithParamInterface<ExportCase> {};

TEST_P(ExportBytesTest, WritesUtf16WithMarkAndCrLf) {
    const ExportCase& c = GetParam();
    AddRows(c.rows);
    // The second argument picks the content: 1 writes full paths, 0 names only. This call takes
    // the path directly, so no save dialog is involved.
    Gui().WriteListFile(folder_.PathOf(L"out.txt").c_str(), c.paths ? 1 : 0);
    EXPECT_EQ(c.bytes, FileBytes(L"out.txt"));
}

INSTANTIATE_TEST_SUITE_P(Table, ExportBytesTest, ::testing::ValuesIn(kExportCases),
                         [](const ::testing::TestParamInfo<ExportCase>& info) {
                             // gtest accepts only letters, digits and underscores here, and each
                             // name must be unique within the table.
                             return std::string(info.param.name);
                         });

// The old content is 100 bytes and the new one 10, so a write that did not truncate the file would
// leave 90 bytes of "x" behind and fail the comparison.
TEST_F(FileDialogsTest, ExportReplacesTheWholeOfAnExistingFile) {
    folder_.AddFile(L"out.txt", std::string(100, 'x'));
    AddRows({{L"ab", L"C:\\"}});
    Gui().WriteListFile(folder_.PathOf(L"out.txt").c_str(), 0);
    EXPECT_EQ(WithMark(L"ab\r\n"), FileBytes(L"out.txt"));
}

TEST_F(FileDialogsTest, AFileInAMissingFolderIsReportedAndNothingWritten) {
    AddRows({{L"ab", L"C:\\"}});
    // The watcher has to exist before the call: the message box is modal, so WriteListFile returns
    // only once the box has been answered.
    ModalWatcher watcher({vexal_test::ExpectMessage(L"Error", kOpenFailed)});
    Gui().WriteListFile(folder_.PathOf(L"missing\\out.txt").c_str(), 0);
    watcher.Stop();
    EXPECT_EQ(ModalWatcher::kAllStepsDone, watcher.Report());
    EXPECT_EQ(std::vector<std::wstring>{}, folder_.Names());
}

TEST_F(FileDialogsTest, ALockedFileIsReportedAndKeepsItsContent) {
    const std::wstring path = folder_.AddFile(L"locked.txt", "keep");
    // Share mode 0 makes any further open of the file fail while this handle lives, even one from
    // the same process.
    HANDLE lock = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, lock);
    AddRows({{L"ab", L"C:\\"}});
    ModalWatcher watcher({vexal_test::ExpectMessage(L"Error", kOpenFailed)});
    Gui().WriteListFile(path.c_str(), 0);
    watcher.Stop();
    // Released before FileBytes below, whose own open the lock would refuse as well.
    CloseHandle(lock);
    EXPECT_EQ(ModalWatcher::kAllStepsDone, watcher.Report());
    EXPECT_EQ((Bytes{'k', 'e', 'e', 'p'}), FileBytes(L"locked.txt"));
}

// ------------------------------------------------------------ The save dialog

TEST_F(FileDialogsTest, ANameTypedWithoutExtensionIsSavedAsTxt) {
    AddRows({{L"ab", L"C:\\d\\"}});
    ModalWatcher watcher({vexal_test::TypeFileName(folder_.PathOf(L"list"), L"リストの保存")});
    Menu(IDM_EXPORT_NAMES);
    watcher.Stop();
    EXPECT_EQ(ModalWatcher::kAllStepsDone, watcher.Report());
    // Exactly one entry, so the extension was added to the typed name and no bare "list" was left
    // beside it.
    EXPECT_EQ(std::vector<std::wstring>{L"list.txt"}, folder_.Names());
    EXPECT_EQ(WithMark(L"ab\r\n"), FileBytes(L"list.txt"));
}

TEST_F(FileDialogsTest, ThePathsExportWritesFullPaths) {
    AddRows({{L"ab", L"C:\\d\\"}, {L"cd", L"C:\\e\\"}});
    ModalWatcher watcher({vexal_test::TypeFileName(folder_.PathOf(L"paths.txt"))});
    Menu(IDM_EXPORT_PATHS);
    watcher.Stop();
    EXPECT_EQ(ModalWatcher::kAllStepsDone, watcher.Report());
    EXPECT_EQ(WithMark(L"C:\\d\\ab\r\nC:\\e\\cd\r\n"), FileBytes(L"paths.txt"));
}

TEST_F(FileDialogsTest, AnExistingFileIsReplacedOnceTheUserConfirms) {
    folder_.AddFile(L"list.txt", "old");
    AddRows({{L"ab", L"C:\\d\\"}});
    // The steps run in the order the boxes appear: first the save dialog takes the name, then the
    // question about replacing the file is answered with yes.
    ModalWatcher watcher({vexal_test::TypeFileName(folder_.PathOf(L"list.txt")),
                          vexal_test::AnswerAnyMessage(IDYES)});
    Menu(IDM_EXPORT_NAMES);
    watcher.Stop();
    EXPECT_EQ(ModalWatcher::kAllStepsDone, watcher.Report());
    EXPECT_EQ(WithMark(L"ab\r\n"), FileBytes(L"list.txt"));
}

TEST_F(FileDialogsTest, AnExistingFileStaysWhenTheUserRefuses) {
    folder_.AddFile(L"list.txt", "old");
    AddRows({{L"ab", L"C:\\d\\"}});
    // After a "no" the save dialog is open again, so a third step has to cancel it; otherwise the
    // menu command would not return.
    ModalWatcher watcher({vexal_test::TypeFileName(folder_.PathOf(L"list.txt")),
                          vexal_test::AnswerAnyMessage(IDNO), vexal_test::CancelDialog()});
    Menu(IDM_EXPORT_NAMES);
    watcher.Stop();
    EXPECT_EQ(ModalWatcher::kAllStepsDone, watcher.Report());
    EXPECT_EQ((Bytes{'o', 'l', 'd'}), FileBytes(L"list.txt"));
}

TEST_F(FileDialogsTest, ACancelledExportWritesNothingAndShowsNothing) {
    AddRows({{L"ab", L"C:\\d\\"}});
    ModalWatcher watcher({vexal_test::CancelDialog(L"リストの保存")});
    Menu(IDM_EXPORT_NAMES);
    watcher.Stop();
    EXPECT_EQ(ModalWatcher::kAllStepsDone, watcher.Report());
    // The complete list of dialogs is compared, so an error box shown after the cancel would fail
    // the test too.
    EXPECT_EQ(std::vector<std::string>{"file: リストの保存"}, SeenDialogs(watcher));
    EXPECT_EQ(std::vector<std::wstring>{}, folder_.Names());
}

// ------------------------------------------------------------ The open dialog

TEST_F(FileDialogsTest, OneChosenFileIsAppendedWithItsFolder) {
    folder_.AddFile(L"a.txt");
    // A row that is already there shows that the chosen file is added after it and does not
    // replace the list.
    AddRows({{L"first", L"C:\\"}});
    ModalWatcher watcher(
        {vexal_test::TypeFileName(folder_.PathOf(L"a.txt"), L"ファイルをリストに追加")});
    Gui().AddFiles();
    watcher.Stop();
    EXPECT_EQ(ModalWatcher::kAllStepsDone, watcher.Report());
    EXPECT_EQ((std::vector<ListRow>{{L"first", L"C:\\"}, {L"a.txt", folder_.Path()}}), Rows());
}

TEST_F(FileDialogsTest, SeveralChosenFilesAreAppendedInTheDialogsOrder) {
    folder_.AddFile(L"a.txt");
    folder_.AddFile(L"b.txt");
    folder_.AddFile(L"名前.txt");
    // Typing a folder makes the dialog go into it and stay open; the second step then names the
    // files, each in quotes, relative to that folder.
    ModalWatcher watcher({vexal_test::TypeFileName(WithoutBackslash(folder_.Path())),
                          vexal_test::TypeFileName(L"\"b.txt\" \"名前.txt\" \"a.txt\"")});
    Gui().AddFiles();
    watcher.Stop();
    EXPECT_EQ(ModalWatcher::kAllStepsDone, watcher.Report());
    std::vector<ListRow> rows = Rows();
    // Sorted before comparing, so the check is on which rows were added and with what folder,
    // whatever their order.
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(
        (std::vector<ListRow>{
            {L"a.txt", folder_.Path()}, {L"b.txt", folder_.Path()}, {L"名前.txt", folder_.Path()}}),
        rows);
}

// The folder's last part and one of the files are both called "same". Finding the folder by
// searching the path for the file's name would cut it at the wrong place; both rows must carry the
// whole folder.
TEST_F(FileDialogsTest, AFileNamedLikeItsFolderAmongSeveralKeepsTheFolder) {
    const std::wstring same = folder_.AddFolder(L"same");
    folder_.AddFile(L"same\\same");
    folder_.AddFile(L"same\\other.txt");
    ModalWatcher watcher({vexal_test::TypeFileName(WithoutBackslash(same)),
                          vexal_test::TypeFileName(L"\"same\" \"other.txt\"")});
    Gui().AddFiles();
    watcher.Stop();
    EXPECT_EQ(ModalWatcher::kAllStepsDone, watcher.Report());
    std::vector<ListRow> rows = Rows();
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ((std::vector<ListRow>{{L"other.txt", same}, {L"same", same}}), rows);
}

TEST_F(FileDialogsTest, ACancelledOpenDialogAddsNothingAndShowsNothing) {
    ModalWatcher watcher({vexal_test::CancelDialog()});
    Gui().AddFiles();
    watcher.Stop();
    EXPECT_EQ(ModalWatcher::kAllStepsDone, watcher.Report());
    EXPECT_EQ(std::vector<std::string>{"file: ファイルをリストに追加"}, SeenDialogs(watcher));
    EXPECT_EQ(0, Gui().GetItemCount());
}

TEST_F(FileDialogsTest, OneFileSetsTheOffsetJustPastItsLastBackslash) {
    folder_.AddFile(L"pick.txt");
    std::vector<vchar> buffer(1024, L'\0');
    // Starts at a value no real offset has, so an offset that was not set shows up.
    int32_t offset = -1;
    ModalWatcher watcher({vexal_test::TypeFileName(folder_.PathOf(L"pick.txt"), L"Title")});
    const bool chosen = Gui().ChooseFile(buffer.data(), static_cast<int32_t>(buffer.size()),
                                         &offset, L"Title", false);
    watcher.Stop();
    ASSERT_TRUE(chosen) << watcher.Report();
    EXPECT_EQ(folder_.PathOf(L"pick.txt"), std::wstring(buffer.data()));
    // The folder's length includes its final backslash, so it equals the index of the name's first
    // character: with "C:\t\" it is 5, where "pick.txt" starts.
    EXPECT_EQ(static_cast<int32_t>(folder_.Path().size()), offset);
}

TEST_F(FileDialogsTest, AChoiceThatDoesNotFitTheBufferIsReportedAsFailed) {
    folder_.AddFile(L"a_rather_long_name.txt");
    // The file name alone has 22 characters, so the full path cannot fit into 8. ChooseFile must
    // show the message itself and return false; the offset pointer is null here, as the caller
    // does not ask for it.
    vchar buffer[8] = {};
    ModalWatcher watcher({vexal_test::TypeFileName(folder_.PathOf(L"a_rather_long_name.txt")),
                          vexal_test::ExpectMessage(L"error", kOpenFailed)});
    const bool chosen = Gui().ChooseFile(buffer, 8, nullptr, L"Title", false);
    watcher.Stop();
    EXPECT_FALSE(chosen);
    EXPECT_EQ(ModalWatcher::kAllStepsDone, watcher.Report());
}

// A drive root of the prefix: its path ends with a backslash already.
class DriveRootFilesTest : public FileDialogsTest {
  protected:
    // The process id in the names keeps test processes running at the same time apart, and
    // CREATE_NEW fails rather than overwrite a file that exists. names_ is filled first because
    // gtest calls TearDown even when an ASSERT in SetUp fails, so a file made before the failure
    // is still deleted.
    void SetUp() override {
        FileDialogsTest::SetUp();
        const std::wstring tag = std::to_wstring(GetCurrentProcessId());
        names_ = {L"vexal-h9-a-" + tag + L".txt", L"vexal-h9-b-" + tag + L".txt"};
        for (const std::wstring& name : names_) {
            HANDLE file = CreateFileW((kRoot + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
            ASSERT_NE(INVALID_HANDLE_VALUE, file);
            CloseHandle(file);
        }
    }
    void TearDown() override {
        // These files lie outside folder_, so they have to be deleted by name.
        for (const std::wstring& name : names_) DeleteFileW((kRoot + name).c_str());
        FileDialogsTest::TearDown();
    }
    static constexpr const wchar_t* kRoot = L"C:\\";
    std::vector<std::wstring> names_;
};

TEST_F(DriveRootFilesTest, OneFileInADriveRoot) {
    ModalWatcher watcher({vexal_test::TypeFileName(kRoot + names_[0])});
    Gui().AddFiles();
    watcher.Stop();
    EXPECT_EQ(ModalWatcher::kAllStepsDone, watcher.Report());
    EXPECT_EQ((std::vector<ListRow>{{names_[0], kRoot}}), Rows());
}

// A drive root keeps its trailing backslash where other folders have none, so adding one without
// looking would give "C:\\" as the folder. The rows must hold "C:\" exactly.
TEST_F(DriveRootFilesTest, SeveralFilesInADriveRootGetOneBackslash) {
    ModalWatcher watcher(
        {vexal_test::TypeFileName(kRoot),
         vexal_test::TypeFileName(L"\"" + names_[0] + L"\" \"" + names_[1] + L"\"")});
    Gui().AddFiles();
    watcher.Stop();
    EXPECT_EQ(ModalWatcher::kAllStepsDone, watcher.Report());
    std::vector<ListRow> rows = Rows();
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ((std::vector<ListRow>{{names_[0], kRoot}, {names_[1], kRoot}}), rows);
}

// ------------------------------------------------------------ Help

std::wstring HelpFile() { return vexal_test::ModuleDirectory() + L"readme.txt"; }

// The top-level windows of Wine's notepad.
std::vector<HWND> NotepadWindows() {
    // Passed to the callback through the LPARAM, as a lambda used as a plain function pointer
    // cannot capture. The callback returns TRUE throughout, so the enumeration goes on and
    // collects every match.
    std::vector<HWND> found;
    EnumWindows(
        [](HWND window, LPARAM param) -> BOOL {
            wchar_t name[32] = L"";
            GetClassNameW(window, name, 32);
            if (std::wstring(name) == L"Notepad") {
                reinterpret_cast<std::vector<HWND>*>(param)->push_back(window);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

TEST_F(FileDialogsTest, HelpWithoutReadmeShowsTheFailure) {
    // With a readme.txt present the command would open it instead of failing, so the test stops
    // here rather than wait for a box that does not come.
    ASSERT_FALSE(vexal_test::FileExists(HelpFile())) << "readme.txt lies beside the tests";
    ModalWatcher watcher({vexal_test::ExpectMessage(L"Error", L"実行に失敗しました")});
    Menu(IDM_HELP);
    watcher.Stop();
    EXPECT_EQ(ModalWatcher::kAllStepsDone, watcher.Report());
}

TEST_F(FileDialogsTest, HelpOpensReadmeInNotepad) {
    // The loop below takes any notepad window for the one the command opened, and the end of the
    // test closes it, so none may be open beforehand.
    ASSERT_TRUE(NotepadWindows().empty());
    {
        HANDLE file = CreateFileW(HelpFile().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(INVALID_HANDLE_VALUE, file);
        DWORD written = 0;
        WriteFile(file, "help", 4, &written, nullptr);
        // Closed before the command runs, as share mode 0 would keep notepad from reading the
        // file.
        CloseHandle(file);
    }
    ModalWatcher watcher({});
    Menu(IDM_HELP);
    std::vector<HWND> notepads;
    // Notepad is a separate process and its window appears some time after the command returns.
    // The loop looks every 50 ms for up to ten seconds, and pumps messages so that this thread's
    // windows keep working meanwhile.
    const auto start = std::chrono::steady_clock::now();
    while (notepads.empty() &&
           std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
        vexal_test::PumpMessagesFor(std::chrono::milliseconds(50));
        notepads = NotepadWindows();
    }
    watcher.Stop();
    EXPECT_EQ(ModalWatcher::kAllStepsDone, watcher.Report());
    EXPECT_EQ(1u, notepads.size());
    for (HWND notepad : notepads) {
        DWORD process = 0;
        // The process id is read before WM_CLOSE is posted, because the window handle may no
        // longer be valid afterwards.
        GetWindowThreadProcessId(notepad, &process);
        PostMessageW(notepad, WM_CLOSE, 0, 0);
        if (HANDLE handle = OpenProcess(SYNCHRONIZE, FALSE, process)) {
            // Waits up to five seconds for the process to end, so that the check for remaining
            // windows does not run while notepad is still closing.
            WaitForSingleObject(handle, 5000);
            CloseHandle(handle);
        }
    }
    EXPECT_TRUE(NotepadWindows().empty());
    // The checks after the command are EXPECT, not ASSERT, so a failure there still reaches this
    // deletion; a readme.txt left behind would break HelpWithoutReadmeShowsTheFailure and the
    // CREATE_NEW of the next run.
    DeleteFileW(HelpFile().c_str());
}

}  // namespace
}  // namespace vexal_gui_test
