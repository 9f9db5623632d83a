// The program's own dialogs show their labels whole: every label, check box,
// radio and button text fits its box with the font the dialog draws with.
// At 96 DPI here; dpi_layout_test.cpp runs these at 120, 144 and 192 DPI,
// where the dialog templates and their fonts are scaled by the system.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "gui/dialogs/progress_window.h"
#include "tests/gui/main_window_fixture.h"
#include "tests/gui/support/label_fit.h"
#include "tests/gui/support/modal_watcher.h"

namespace vexal_gui_test {
namespace {

using vexal_test::ModalWatcher;

// The widest count the progress window shows: a million files done of a
// million.
constexpr int32_t kWidestCount = 1000000;

class DialogsFitTest : public OpenedWindowTest {
  public:
    // What opens each dialog, and the steps that lead to it.
    void OpenAbout() { Menu(IDM_ABOUT); }
    void OpenApplyFile() { Menu(IDM_APPLY_FILE); }
    void OpenPresetSave() { Menu(IDM_PRESET_SAVE); }
    void OpenPresetDelete() {
        SavePreset(L"写真の整理");
        Menu(IDM_PRESET_DELETE);
    }

  protected:
    void SavePreset(const std::wstring& name) {
        ModalWatcher watcher({vexal_test::TypeIntoDialog(IDC_PRESET_NAME, name)});
        Menu(IDM_PRESET_SAVE);
        watcher.Stop();
        ASSERT_EQ(ModalWatcher::kAllStepsDone, watcher.Report());
    }
};

struct DialogCase {
    const char* name;
    void (DialogsFitTest::*open)();
    const wchar_t* caption;
    friend void PrintTo(const DialogCase& c, std::ostream* os) { *os << c.name; }
};

class DialogFitTest : public DialogsFitTest, public ::testing::WithParamInterface<DialogCase> {};

TEST_P(DialogFitTest, NoLabelIsWiderOrTallerThanItsBox) {
    ModalWatcher watcher({vexal_test::CancelDialog(GetParam().caption)});
    (this->*GetParam().open)();
    watcher.Stop();
    ASSERT_EQ(ModalWatcher::kAllStepsDone, watcher.Report());
    const vexal_test::DialogRecord seen = watcher.Seen().back();
    EXPECT_EQ(std::vector<std::string>{}, seen.labels.unfit);
    EXPECT_GT(seen.labels.measured, 0) << vexal_test::Utf8(seen.description);
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, DialogFitTest,
    ::testing::Values(
        DialogCase{"about_box", &DialogsFitTest::OpenAbout, L"ﾊﾞｰｼﾞｮﾝ情報"},
        DialogCase{"apply_file", &DialogsFitTest::OpenApplyFile, L"外部ファイルをリストに適用"},
        DialogCase{"preset_save", &DialogsFitTest::OpenPresetSave, L"プリセットの保存"},
        DialogCase{"preset_delete", &DialogsFitTest::OpenPresetDelete, L"プリセットの削除"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DialogsFitTest, TheProgressWindowShowsTheWidestCountWhole) {
    CProgressWindow progress;
    progress.Open(Window(), {});
    progress.ShowProgress(kWidestCount, kWidestCount);
    const HWND dialog = vexal_test::ShownDialogOfThread();
    ASSERT_NE(nullptr, dialog);
    const vexal_test::LabelFit fit = vexal_test::FitOfLabels(dialog);
    progress.Close();
    EXPECT_EQ(std::vector<std::string>{}, fit.unfit);
    EXPECT_EQ(2, fit.measured) << "the count and 中止";
}

}  // namespace
}  // namespace vexal_gui_test
