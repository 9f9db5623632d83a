// Presets: the shown page's inputs saved under a name in vexal.ini, listed in
// the プリセット menu, loaded back into their page, and deleted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "res/resource.h"
#include "tests/gui/main_window_fixture.h"
#include "tests/gui/support/modal_watcher.h"

namespace vexal_gui_test {
namespace {

using vexal_test::ModalWatcher;

// Runs the preset commands from the menu while a scripted watcher answers their dialogs, then
// reads the controls and the menu back. SetUp removes the settings file before the window opens,
// so the first preset a test saves is reached by IDM_PRESET_FIRST. The loading tests save a page,
// put other texts over it and then pick the preset, because inputs left unchanged would prove
// nothing. Tests that restart the window also show that the presets were stored in the file.
constexpr wchar_t kSaveCaption[] = L"プリセットの保存";
constexpr wchar_t kPresetCaption[] = L"プリセット";

class PresetsTest : public MainWindowTest {
  protected:
    // The window reads its settings as it opens, so the file has to be gone before that. The
    // result of the deletion is ignored, since a file that does not exist is the state wanted.
    void SetUp() override {
        MainWindowTest::SetUp();
        DeleteFileW(SettingsFile().c_str());
        OpenMainWindow();
    }

    // The first step types the name into the save dialog; the steps in after answer what follows,
    // such as the question about replacing a preset. The watcher must exist before the menu
    // command, because a modal dialog holds the command up until it is answered.
    void SaveAs(const std::wstring& name, std::vector<vexal_test::ModalStep> after = {}) {
        std::vector<vexal_test::ModalStep> script = {
            vexal_test::TypeIntoDialog(IDC_PRESET_NAME, name, kSaveCaption)};
        script.insert(script.end(), after.begin(), after.end());
        ModalWatcher watcher(script);
        Menu(IDM_PRESET_SAVE);
        watcher.Stop();
        EXPECT_EQ(ModalWatcher::kAllStepsDone, watcher.Report());
    }

    // The names of the プリセット menu's saved presets, in menu order.
    std::vector<std::wstring> MenuNames() {
        std::vector<std::wstring> names;
        HMENU bar = GetMenu(Window());
        for (UINT id = IDM_PRESET_FIRST; id <= IDM_PRESET_LAST; ++id) {
            wchar_t text[128] = L"";
            // An identifier without a menu item yields length 0 and is skipped. The buffer takes
            // 127 characters and a terminator, so a longer name would come back cut.
            if (GetMenuStringW(bar, id, text, 128, MF_BYCOMMAND) > 0) names.push_back(text);
        }
        return names;
    }

    void SetReplacePage(const std::wstring& find, const std::wstring& replacement, bool caseOn) {
        SetText(ControlId::kFindEdit, find);
        SetText(ControlId::kReplaceEdit, replacement);
        // A click toggles the box, so it is sent only when the state differs from the one wanted.
        if (IsChecked(ControlId::kCaseCheck) != caseOn) Click(ControlId::kCaseCheck);
    }
};

TEST_F(PresetsTest, ASavedPresetComesBackIntoItsPageFromTheMenu) {
    SetReplacePage(L"IMG_", L"写真_", true);
    SaveAs(L"写真の整理");
    SetReplacePage(L"x", L"y", false);
    // Leaves page 0 before the preset is picked, so that loading has to bring its page back as
    // well as its inputs.
    SwitchPage(1);

    Menu(IDM_PRESET_FIRST);

    EXPECT_EQ(0, Gui().GetCurrentTab());
    EXPECT_EQ(L"IMG_", Text(ControlId::kFindEdit));
    EXPECT_EQ(L"写真_", Text(ControlId::kReplaceEdit));
    EXPECT_TRUE(IsChecked(ControlId::kCaseCheck));
}

// Page 0 is filled after the preset of page 1 was saved. Its "keep" and ticked box would be lost
// if loading touched more than the preset's own page.
TEST_F(PresetsTest, APresetHoldsOnlyItsPageAndLeavesTheOtherPagesAlone) {
    SwitchPage(1);
    SetText(ControlId::kAddTextEdit, L"2027_");
    SaveAs(L"日付");
    SetText(ControlId::kAddTextEdit, L"other");
    SwitchPage(0);
    SetReplacePage(L"keep", L"me", true);

    Menu(IDM_PRESET_FIRST);

    EXPECT_EQ(1, Gui().GetCurrentTab());
    EXPECT_EQ(L"2027_", Text(ControlId::kAddTextEdit));
    EXPECT_EQ(L"keep", Text(ControlId::kFindEdit));
    EXPECT_TRUE(IsChecked(ControlId::kCaseCheck));
}

// The regex page's pattern, template and boxes, the box ticked by default
// (every match) saved cleared; after a restart the preset shows the page.
TEST_F(PresetsTest, ARegexPagePresetComesBackIntoThatPageAfterARestart) {
    SwitchPage(2);
    SetText(ControlId::kRegexPatternEdit, L"^IMG_(\\d+)");
    SetText(ControlId::kRegexReplacementEdit, L"{exif:YYYYMMDD}_$1");
    Click(ControlId::kRegexCaseCheck);
    Click(ControlId::kRegexReplaceAllCheck);
    SaveAs(L"撮影日");
    RestartMainWindow();
    // The restarted window brings back the inputs stored at shutdown. Without the reset, the regex
    // page would already hold the expected texts before the preset is loaded.
    Menu(IDM_RESET_SETTINGS);
    SetReplacePage(L"keep", L"me", false);

    Menu(IDM_PRESET_FIRST);

    EXPECT_EQ(2, Gui().GetCurrentTab());
    EXPECT_EQ(L"^IMG_(\\d+)", Text(ControlId::kRegexPatternEdit));
    EXPECT_EQ(L"{exif:YYYYMMDD}_$1", Text(ControlId::kRegexReplacementEdit));
    EXPECT_TRUE(IsChecked(ControlId::kRegexCaseCheck));
    EXPECT_FALSE(IsChecked(ControlId::kRegexExcludeExtCheck));
    EXPECT_FALSE(IsChecked(ControlId::kRegexReplaceAllCheck));
    EXPECT_FALSE(IsChecked(ControlId::kRegexRemoveCheck));
    EXPECT_EQ(L"keep", Text(ControlId::kFindEdit)) << "page 0 is left alone";
}

// A single & in a menu text marks an access key, so the name's & has to be doubled there. The
// names also keep the order in which they were saved.
TEST_F(PresetsTest, JapaneseNamesAndTextsSurviveARestart) {
    SetReplacePage(L"旅行", L"たび", false);
    SaveAs(L"旅行 & 写真");
    SaveAs(L"二つ目");
    RestartMainWindow();

    EXPECT_EQ((std::vector<std::wstring>{L"旅行 && 写真", L"二つ目"}), MenuNames());
    SetReplacePage(L"", L"", false);
    Menu(IDM_PRESET_FIRST);
    EXPECT_EQ(L"旅行", Text(ControlId::kFindEdit));
    EXPECT_EQ(L"たび", Text(ControlId::kReplaceEdit));
}

// Answering No must leave the preset as it is, and Yes must replace it in place: after three saves
// under one name the menu lists it once, with "third" as its find text.
TEST_F(PresetsTest, SavingAGivenNameAgainAsksBeforeReplacingIt) {
    SetReplacePage(L"first", L"", false);
    SaveAs(L"名前");
    SetReplacePage(L"second", L"", false);
    SaveAs(L"名前",
           {vexal_test::ExpectMessage(
               kPresetCaption, L"プリセット「名前」はすでにあります。置き換えますか？", IDNO)});
    SetReplacePage(L"third", L"", false);
    SaveAs(L"名前",
           {vexal_test::ExpectMessage(
               kPresetCaption, L"プリセット「名前」はすでにあります。置き換えますか？", IDYES)});

    EXPECT_EQ((std::vector<std::wstring>{L"名前"}), MenuNames());
    SetReplacePage(L"", L"", false);
    Menu(IDM_PRESET_FIRST);
    EXPECT_EQ(L"third", Text(ControlId::kFindEdit));
}

// The dialog is confirmed without choosing an entry, which deletes the first preset. The second
// look at the menu, after a restart, shows that the name is gone from the file too.
TEST_F(PresetsTest, ADeletedPresetLeavesTheMenuAndTheFile) {
    SaveAs(L"一");
    SaveAs(L"二");
    SaveAs(L"三");
    {
        ModalWatcher watcher({vexal_test::PressButton(IDOK, L"プリセットの削除")});
        Menu(IDM_PRESET_DELETE);
        watcher.Stop();
        EXPECT_EQ(ModalWatcher::kAllStepsDone, watcher.Report());
    }
    EXPECT_EQ((std::vector<std::wstring>{L"二", L"三"}), MenuNames());
    RestartMainWindow();
    EXPECT_EQ((std::vector<std::wstring>{L"二", L"三"}), MenuNames());
}

TEST_F(PresetsTest, DeleteWithNoPresetSaysSo) {
    ModalWatcher watcher(
        {vexal_test::ExpectMessage(kPresetCaption, L"削除するプリセットがありません。")});
    Menu(IDM_PRESET_DELETE);
    watcher.Stop();
    EXPECT_EQ(ModalWatcher::kAllStepsDone, watcher.Report());
}

TEST_F(PresetsTest, ASettingsFileWithoutPresetsShowsNoneAndKeepsItsKeys) {
    // SetUp has already opened a window, and closing it stores its settings. It must be closed
    // before the file is written, or its shutdown would write into the prepared file.
    CloseMainWindow();
    WriteSettingsFile(L"[size]\nwindow=0\n[EditString]\nEditFind=\"abc\"\n");
    OpenMainWindow();
    EXPECT_TRUE(MenuNames().empty());
    EXPECT_EQ(L"abc", Text(ControlId::kFindEdit));
}

}  // namespace
}  // namespace vexal_gui_test
