// Boxes and dialogs open over the middle of the main window, wherever it is
// on the screen, and the folder and file dialogs open where the user was.
#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which it needs.
#include <shlobj.h>

#include <ostream>
#include <string>
#include <vector>

#include "gui/dialogs/folder_browser.h"
#include "gui/dialogs/progress_window.h"
#include "res/resource.h"
#include "tests/gui/main_window_fixture.h"
#include "tests/gui/support/modal_watcher.h"

namespace vexal_gui_test {
namespace {

using vexal_test::ModalWatcher;

// Rounding of the halves and the frames' borders.
constexpr LONG kCentreTolerance = 2;

POINT Middle(const RECT& frame) {
    return {(frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2};
}

class CentredDialogsTest : public OpenedWindowTest {
  protected:
    void SetUp() override {
        OpenedWindowTest::SetUp();
        // At the top left, far from the middle of the screen, where the
        // system puts a box of its own accord.
        SetWindowPos(Window(), nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }

    void ExpectOverTheWindow(const RECT& frame) {
        RECT window = {};
        GetWindowRect(Window(), &window);
        const POINT expected = Middle(window);
        const POINT actual = Middle(frame);
        EXPECT_NEAR(expected.x, actual.x, kCentreTolerance);
        EXPECT_NEAR(expected.y, actual.y, kCentreTolerance);
    }

    // The first dialog the watcher saw while `open` ran, cancelled.
    vexal_test::DialogRecord FirstDialogOf(void (CentredDialogsTest::*open)()) {
        ModalWatcher watcher({vexal_test::CancelDialog()});
        (this->*open)();
        watcher.Stop();
        EXPECT_EQ(ModalWatcher::kAllStepsDone, watcher.Report());
        const std::vector<vexal_test::DialogRecord> seen = watcher.Seen();
        return seen.empty() ? vexal_test::DialogRecord{} : seen.front();
    }

  public:
    // What opens each dialog.
    void ShowEngineMessage() { Gui().ShowMessage(L"Vexal", L"テスト"); }
    void UndoWithNothingToUndo() { Menu(IDM_UNDO); }
    void OpenAbout() { Menu(IDM_ABOUT); }
    void OpenFolderBrowser() { Menu(IDM_ADD_DIRECTORY); }
    void OpenAddFiles() { Menu(IDM_ADD_FILES); }
};

struct OpenCase {
    const char* name;
    void (CentredDialogsTest::*open)();
    friend void PrintTo(const OpenCase& c, std::ostream* os) { *os << c.name; }
};

class CentredDialogTest : public CentredDialogsTest,
                          public ::testing::WithParamInterface<OpenCase> {};

TEST_P(CentredDialogTest, OpensOverTheMiddleOfTheMainWindow) {
    DeleteJournal();
    const vexal_test::DialogRecord seen = FirstDialogOf(GetParam().open);
    ExpectOverTheWindow(seen.frame);
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, CentredDialogTest,
    ::testing::Values(OpenCase{"engine_message", &CentredDialogsTest::ShowEngineMessage},
                      OpenCase{"undo_box", &CentredDialogsTest::UndoWithNothingToUndo},
                      OpenCase{"about_box", &CentredDialogsTest::OpenAbout},
                      OpenCase{"folder_browser", &CentredDialogsTest::OpenFolderBrowser}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CentredDialogsTest, TheProgressWindowOpensOverTheMiddleOfTheMainWindow) {
    CProgressWindow progress;
    progress.Open(Window(), {});
    const HWND dialog = vexal_test::ShownDialogOfThread();
    ASSERT_NE(nullptr, dialog);
    RECT frame = {};
    GetWindowRect(dialog, &frame);
    progress.Close();
    ExpectOverTheWindow(frame);
}

// A window that keeps the folder-browser messages it is sent, in place of the
// browser, so that what the callback asks of the browser is seen at once.
struct RecordedSelection {
    bool asked = false;
    std::wstring path;
};
RecordedSelection recordedSelection;

LRESULT CALLBACK RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == BFFM_SETSELECTIONW && wParam == TRUE) {
        recordedSelection = {true, reinterpret_cast<const wchar_t*>(lParam)};
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

HWND RecordingWindow() {
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = RecordingProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"VexalTestFolderBrowser";
    RegisterClassW(&windowClass);
    return CreateWindowExW(0, windowClass.lpszClassName, L"", WS_POPUP, 0, 0, 10, 10, nullptr,
                           nullptr, windowClass.hInstance, nullptr);
}

TEST_F(CentredDialogsTest, TheFolderBrowserIsToldToStartAtTheFolderLastListed) {
    vexal_test::TempFolder folder;
    folder.AddFile(L"a.txt");
    Gui().AddFolderFiles(folder.Path().c_str());
    std::wstring expected = folder.Path();
    expected.pop_back();
    HWND browser = RecordingWindow();
    ASSERT_NE(nullptr, browser);
    recordedSelection = {};

    // The browser's callback as it is set up by ﾃﾞｨﾚｸﾄﾘ選択 for this start.
    FolderBrowserCallback(browser, BFFM_INITIALIZED, 0,
                          reinterpret_cast<LPARAM>(Gui().LastListedFolder().c_str()));

    DestroyWindow(browser);
    EXPECT_TRUE(recordedSelection.asked);
    EXPECT_EQ(vexal_test::Utf8(expected), vexal_test::Utf8(recordedSelection.path));
}

TEST_F(CentredDialogsTest, TheFolderBrowserOfAFirstStartIsToldNothing) {
    HWND browser = RecordingWindow();
    ASSERT_NE(nullptr, browser);
    recordedSelection = {};

    FolderBrowserCallback(browser, BFFM_INITIALIZED, 0,
                          reinterpret_cast<LPARAM>(Gui().LastListedFolder().c_str()));

    DestroyWindow(browser);
    EXPECT_FALSE(recordedSelection.asked);
}

TEST_F(CentredDialogsTest, AddFilesOpensInTheFolderOfTheFocusedRow) {
    vexal_test::TempFolder first;
    vexal_test::TempFolder second;
    AddRows({{L"a.txt", first.Path()}, {L"b.txt", second.Path()}});
    SetRowState(1, LVIS_FOCUSED | LVIS_SELECTED);
    std::wstring expected = second.Path();
    expected.pop_back();

    const vexal_test::DialogRecord seen = FirstDialogOf(&CentredDialogsTest::OpenAddFiles);

    EXPECT_EQ(L"file", seen.kind);
    EXPECT_EQ(vexal_test::Utf8(expected), vexal_test::Utf8(seen.folder));
}

}  // namespace
}  // namespace vexal_gui_test
