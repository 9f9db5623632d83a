// Boxes and dialogs open over the middle of the main window, wherever it is
// on the screen, and the folder and file dialogs open where the user was.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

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

HWND ShownDialogOfThread() {
    HWND found = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM result) {
            wchar_t className[16] = L"";
            GetClassNameW(window, className, 16);
            if (std::wstring(className) != L"#32770" || !IsWindowVisible(window)) return TRUE;
            *reinterpret_cast<HWND*>(result) = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

TEST_F(CentredDialogsTest, TheProgressWindowOpensOverTheMiddleOfTheMainWindow) {
    CProgressWindow progress;
    progress.Open(Window(), {});
    const HWND dialog = ShownDialogOfThread();
    ASSERT_NE(nullptr, dialog);
    RECT frame = {};
    GetWindowRect(dialog, &frame);
    progress.Close();
    ExpectOverTheWindow(frame);
}

TEST_F(CentredDialogsTest, TheFolderBrowserStartsAtTheFolderLastListed) {
    vexal_test::TempFolder folder;
    folder.AddFile(L"a.txt");
    Gui().AddFolderFiles(folder.Path().c_str());
    std::wstring shown = folder.Path();
    shown.pop_back();

    const vexal_test::DialogRecord seen = FirstDialogOf(&CentredDialogsTest::OpenFolderBrowser);

    EXPECT_NE(std::wstring::npos, seen.description.find(L"現在  " + shown))
        << vexal_test::Utf8(seen.description);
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
