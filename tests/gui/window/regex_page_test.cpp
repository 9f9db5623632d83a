// The third page, 正規表現: its controls, how the keyboard reaches it, the
// preview of the focused row, a pattern in error, its settings and
// 設定を初期化.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "core/messages.h"
#include "tests/gui/main_window_fixture.h"
#include "tests/gui/support/modal_watcher.h"

namespace vexal_gui_test {
namespace {

using vexal_test::ExpectMessage;
using vexal_test::ModalWatcher;

// Drives a real main window through the fixture and reads the results back from its controls, its
// list and the settings file. A table of expected controls feeds one parameterized test, while the
// other tests share helpers that find visible children by text, send Ctrl keys through the
// program's translation and focus a row. The page's controls exist from the start but stay hidden,
// so the tests that act on the page show it first. Text set in the edits shows up in the preview,
// which is read straight afterwards. The restart test closes the window, reads the file, then
// opens a new window.
constexpr int kRegexTab = 2;
// BS_AUTOCHECKBOX makes the box toggle itself when clicked, so one click in a test is one change
// of state.
constexpr DWORD kCheckStyle = WS_TABSTOP | BS_AUTOCHECKBOX;

// A control of the page that has an identifier: its class, text and the
// styles it must have.
struct PageControl {
    // Becomes the suffix of the test's name, so it has to be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    int32_t controlId;
    const wchar_t* className;
    const wchar_t* text;
    // Only the bits listed here must be set; a control may carry further styles without failing.
    DWORD style;
    // Makes gtest print the short name for a failing case instead of the raw bytes of the struct.
    friend void PrintTo(const PageControl& c, std::ostream* os) { *os << c.name; }
};

// The history boxes and their buttons are listed without WS_TABSTOP, in line with
// TabStopsOfThePageLieInTheirOrder, whose walk goes from the edits to the check boxes without
// stopping at them.
const PageControl kPageControls[] = {
    {"pattern_edit", ControlId::kRegexPatternEdit, L"Edit", L"",
     WS_GROUP | WS_TABSTOP | ES_AUTOHSCROLL},
    {"replacement_edit", ControlId::kRegexReplacementEdit, L"Edit", L"",
     WS_TABSTOP | ES_AUTOHSCROLL},
    {"case_box", ControlId::kRegexCaseCheck, L"Button", L"大文字と小文字を区別する(&C)",
     kCheckStyle},
    {"extension_box", ControlId::kRegexExcludeExtCheck, L"Button",
     L"検索対象に拡張子を含めない(&X)", kCheckStyle},
    {"every_match_box", ControlId::kRegexReplaceAllCheck, L"Button", L"すべての一致を置換する(&G)",
     kCheckStyle},
    {"remove_box", ControlId::kRegexRemoveCheck, L"Button", L"変更したファイルをリストから消去(&D)",
     kCheckStyle},
    {"pattern_history", ControlId::kRegexPatternHistory, L"ComboBox", L"", CBS_DROPDOWNLIST},
    {"pattern_save", ControlId::kRegexPatternHistorySave, L"Button", L"Save", BS_PUSHBUTTON},
    {"pattern_load", ControlId::kRegexPatternHistoryLoad, L"Button", L"Load", BS_PUSHBUTTON},
    {"pattern_del", ControlId::kRegexPatternHistoryDel, L"Button", L"Del", BS_PUSHBUTTON},
    {"replacement_history", ControlId::kRegexReplacementHistory, L"ComboBox", L"",
     CBS_DROPDOWNLIST},
    {"replacement_save", ControlId::kRegexReplacementHistorySave, L"Button", L"Save",
     BS_PUSHBUTTON},
    {"replacement_load", ControlId::kRegexReplacementHistoryLoad, L"Button", L"Load",
     BS_PUSHBUTTON},
    {"replacement_del", ControlId::kRegexReplacementHistoryDel, L"Button", L"Del", BS_PUSHBUTTON},
};

// Labels and frames have no identifier in the table above, so this fixture finds them by their
// text.
class RegexPageTest : public OpenedWindowTest {
  protected:
    // A visible child of the main window with exactly this text.
    HWND VisibleWithText(const std::wstring& text) {
        // Only direct children are walked. Controls of pages not shown are children as well, so
        // the visibility test is what tells the current page's label from a hidden one.
        for (HWND child = GetWindow(Window(), GW_CHILD); child;
             child = GetWindow(child, GW_HWNDNEXT)) {
            if (IsWindowVisible(child) && vexal_test::ControlText(child) == text) return child;
        }
        // Null is an expected answer too: tests use it to show that a label is not on the screen.
        return nullptr;
    }

    // Presses key (with Ctrl, and Shift when asked) in `target` as the
    // message loop hands it on: the program's translation first.
    void PressCtrl(UINT key, bool shift, HWND target) {
        // The thread's whole key table is kept here, so that the state from before the call can be
        // put back at the end.
        BYTE saved[256];
        GetKeyboardState(saved);
        BYTE pressed[256];
        std::copy(std::begin(saved), std::end(saved), std::begin(pressed));
        // The high bit, 0x80, marks a key as held down. The left-hand key is set along with the
        // general code, as a real press sets both.
        pressed[VK_CONTROL] = pressed[VK_LCONTROL] = 0x80;
        if (shift) pressed[VK_SHIFT] = pressed[VK_LSHIFT] = 0x80;
        // The key table has to be in place before the message is handled, because the message
        // itself carries only the key and not its modifiers.
        SetKeyboardState(pressed);
        MSG message{};
        message.hwnd = target;
        message.message = WM_KEYDOWN;
        message.wParam = key;
        // A key the program takes for itself is not dispatched, just as in a message loop.
        // Otherwise the target would get the same key a second time.
        if (!PreTranslateMainMessage(Window(), &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        // Without this Ctrl would still count as held for whatever the thread handles next.
        SetKeyboardState(saved);
    }

    void ShowRegexPage() { SwitchPage(kRegexTab); }

    // Focuses row `row` of the list, as a click on it does.
    void FocusRow(int row) { SetRowState(row, LVIS_SELECTED | LVIS_FOCUSED); }
};

// Adds the parameter through WithParamInterface because the base is already a fixture, so each row
// of the table runs with the window that fixture opens.
class RegexPageControlTest : public RegexPageTest,
                             public ::testing::WithParamInterface<PageControl> {};

// Goes from the first page to the third and on to the second. Finding the control before its page
// is shown proves that it is created up front and not on the first visit.
TEST_P(RegexPageControlTest, ExistsWithItsClassTextAndStylesOnTheRegexPageOnly) {
    const PageControl& c = GetParam();
    HWND control = Control(c.controlId);
    ASSERT_TRUE(IsWindow(control));
    wchar_t className[64] = L"";
    GetClassNameW(control, className, 64);
    // Window class names do not depend on case, so "Edit" and "EDIT" have to count as the same
    // class.
    EXPECT_EQ(0, _wcsicmp(c.className, className)) << vexal_test::Utf8(className);
    EXPECT_EQ(std::wstring(c.text), vexal_test::ControlText(control));
    const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(control, GWL_STYLE));
    // Masking with the expected bits first lets extra styles through. For a check box both
    // WS_TABSTOP and the check box type must survive the mask.
    EXPECT_EQ(c.style, style & c.style);
    EXPECT_FALSE(IsWindowVisible(control)) << "hidden while page 0 is shown";
    ShowRegexPage();
    EXPECT_TRUE(IsWindowVisible(control));
    SwitchPage(1);
    EXPECT_FALSE(IsWindowVisible(control));
}

INSTANTIATE_TEST_SUITE_P(Controls, RegexPageControlTest, ::testing::ValuesIn(kPageControls),
                         [](const ::testing::TestParamInfo<PageControl>& info) {
                             // Names the cases after the control, as in Controls/pattern_edit,
                             // instead of by their index in the table.
                             return std::string(info.param.name);
                         });

// Checks the page from both sides: its labels must be missing before the switch and present after
// it, and a label of the first page must be gone.
TEST_F(RegexPageTest, TheThirdTabIsNamedAndShowsTheFrameAndLabelsOfThePage) {
    wchar_t text[64] = L"";
    TCITEMW item = {};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = 64;
    SendMessageW(PageTab(), TCM_GETITEMW, kRegexTab, reinterpret_cast<LPARAM>(&item));
    EXPECT_EQ(std::wstring(L"正規表現"), std::wstring(text));
    // Shows that the label is hidden at first; without this the search after the switch could pass
    // for a label that is always visible.
    EXPECT_EQ(nullptr, VisibleWithText(L"検索パターン"));
    ShowRegexPage();
    EXPECT_EQ(kRegexTab, Gui().GetCurrentTab());
    // The first text is also the tab's caption, but a tab control draws its captions itself and
    // has no child window for them, so the match here is the frame on the page.
    for (const wchar_t* label : {L"正規表現", L"検索パターン", L"置換パターン", L"オプション"}) {
        SCOPED_TRACE(vexal_test::Utf8(label));
        EXPECT_NE(nullptr, VisibleWithText(label));
    }
    EXPECT_EQ(nullptr, VisibleWithText(L"検索する文字列")) << "page 0 is hidden";
    // Switching the page also moves the focus, to the first edit of the new page.
    EXPECT_EQ(Control(ControlId::kRegexPatternEdit), GetFocus());
}

TEST_F(RegexPageTest, TheWindowKeepsItsSize) {
    const SIZE before = ClientSize();
    ShowRegexPage();
    const SIZE after = ClientSize();
    EXPECT_EQ(before.cx, after.cx);
    EXPECT_EQ(before.cy, after.cy);
}

// The pages visited are 0, 1, 2, 0 and, with Shift, 2 again, so both wrap-arounds are covered.
TEST_F(RegexPageTest, CtrlTabGoesRoundThePagesAndCtrlShiftTabBack) {
    SetForegroundWindow(Window());
    SetFocus(Control(ControlId::kFindEdit));
    // Each press goes to the control that has the focus at that moment, so the key must also work
    // from wherever the previous switch put the focus.
    PressCtrl(VK_TAB, false, GetFocus());
    EXPECT_EQ(1, Gui().GetCurrentTab());
    PressCtrl(VK_TAB, false, GetFocus());
    EXPECT_EQ(kRegexTab, Gui().GetCurrentTab());
    EXPECT_TRUE(IsWindowVisible(Control(ControlId::kRegexPatternEdit)));
    EXPECT_EQ(Control(ControlId::kRegexPatternEdit), GetFocus());
    PressCtrl(VK_TAB, false, GetFocus());
    EXPECT_EQ(0, Gui().GetCurrentTab()) << "after the last page the first";
    PressCtrl(VK_TAB, true, GetFocus());
    EXPECT_EQ(kRegexTab, Gui().GetCurrentTab()) << "before the first page the last";
}

TEST_F(RegexPageTest, TheTabsRightArrowReachesThePage) {
    SwitchPage(1);
    HWND tab = PageTab();
    SetFocus(tab);
    // Sent straight to the tab control, past the program's key translation: the control moves its
    // own selection from 1 to 2, and the page has to follow.
    SendMessageW(tab, WM_KEYDOWN, VK_RIGHT, 0);
    EXPECT_EQ(kRegexTab, Gui().GetCurrentTab());
    EXPECT_TRUE(IsWindowVisible(Control(ControlId::kRegexPatternEdit)));
}

TEST_F(RegexPageTest, TabStopsOfThePageLieInTheirOrder) {
    ShowRegexPage();
    // The stops that follow the pattern edit, where the walk starts. After the page's own controls
    // come the execute button and the tab, which belong to the window as a whole.
    const std::vector<HWND> expected = {Control(ControlId::kRegexReplacementEdit),
                                        Control(ControlId::kRegexCaseCheck),
                                        Control(ControlId::kRegexExcludeExtCheck),
                                        Control(ControlId::kRegexReplaceAllCheck),
                                        Control(ControlId::kRegexRemoveCheck),
                                        Control(ControlId::kExecute),
                                        PageTab()};
    SetForegroundWindow(Window());
    SetFocus(Control(ControlId::kRegexPatternEdit));
    for (HWND next : expected) {
        // Built anew in each round from the current focus, because IsDialogMessageW looks for the
        // next stop starting from the window named in the message.
        MSG tab = {GetFocus(), WM_KEYDOWN, VK_TAB, 0, 0, {0, 0}};
        EXPECT_TRUE(IsDialogMessageW(Window(), &tab));
        EXPECT_EQ(next, GetFocus());
    }
}

TEST_F(RegexPageTest, ThePreviewShowsTheFocusedRowRenamedByThePattern) {
    AddRows({{L"IMG_0012.jpg", L"C:\\photos\\"}, {L"IMG_0345.jpg", L"C:\\photos\\"}});
    ShowRegexPage();
    // The second row is focused so that the preview cannot pass by showing the first one, which
    // would give photo-12.jpg.
    FocusRow(1);
    SetText(ControlId::kRegexReplacementEdit, L"photo-$1");
    // In IMG_0345 the 0* takes the one leading zero and the group takes 345, so $1 yields
    // photo-345 and the extension stays.
    SetText(ControlId::kRegexPatternEdit, L"IMG_0*(\\d+)");
    EXPECT_EQ(L"IMG_0345.jpg", BeforePreview());
    EXPECT_EQ(L"photo-345.jpg", AfterPreview());
    // A box of the page refreshes it too: only the first match now.
    SetText(ControlId::kRegexPatternEdit, L"\\d");
    // With every match replaced, each of the four digits in 0345 becomes one # sign.
    SetText(ControlId::kRegexReplacementEdit, L"#");
    EXPECT_EQ(L"IMG_####.jpg", AfterPreview());
    // The box starts checked, so this click clears it and only the 0 is replaced, giving IMG_#345.
    Click(ControlId::kRegexReplaceAllCheck);
    EXPECT_EQ(L"IMG_#345.jpg", AfterPreview());
}

TEST_F(RegexPageTest, APatternInErrorIsToldInThePreviewsAfterField) {
    AddRows({{L"a.txt", L"C:\\x\\"}});
    ShowRegexPage();
    FocusRow(0);
    // The group is never closed, which makes the pattern invalid.
    SetText(ControlId::kRegexPatternEdit, L"a(b");
    const std::wstring after = AfterPreview();
    // The message must start the field, hence position 0. The character position between the two
    // checked pieces is left open.
    EXPECT_EQ(0u, after.find(L"正規表現の誤り（")) << vexal_test::Utf8(after);
    EXPECT_NE(std::wstring::npos, after.find(L" 文字目）: ")) << vexal_test::Utf8(after);
}

TEST_F(RegexPageTest, APatternInErrorIsShownInABoxAndRenamesNothing) {
    vexal_test::TempFolder folder;
    folder.AddFile(L"ab.txt", "x");
    DropPaths({folder.PathOf(L"ab.txt")});
    ShowRegexPage();
    FocusRow(0);
    SetText(ControlId::kRegexReplacementEdit, L"z");
    SetText(ControlId::kRegexPatternEdit, L"a(b");
    // The box says what the preview says.
    const std::wstring error = AfterPreview();
    // The watcher is set up before the click, since a modal box holds up the call that opened it
    // until the box is answered.
    ModalWatcher watcher({ExpectMessage(Message::kErrorCaption, error)});
    Click(ControlId::kExecute);
    watcher.Stop();
    EXPECT_EQ(ModalWatcher::kAllStepsDone, watcher.Report());
    // The name is compared both on disk and in the list, so a change to just one of them would
    // show.
    EXPECT_EQ(std::vector<std::wstring>{L"ab.txt"}, folder.Names());
    EXPECT_EQ(std::vector<std::wstring>{L"ab.txt"}, Names());
}

// The help's chapter on the page's syntax is a key away: F1 from its edit
// is the help command (which, without a readme.txt beside the tests, says
// so in a box).
TEST_F(RegexPageTest, F1InThePatternEditOpensTheHelp) {
    ShowRegexPage();
    ModalWatcher watcher({ExpectMessage(L"Error", L"実行に失敗しました")});
    CommandRecorder recorder(Window());
    EXPECT_TRUE(PressKeys(VK_F1, vexal_test::kNoModifier, Control(ControlId::kRegexPatternEdit)));
    watcher.Stop();
    EXPECT_EQ(ModalWatcher::kAllStepsDone, watcher.Report());
    // The list must hold this command alone, so a key press that ran the command twice would fail
    // as well.
    EXPECT_EQ(std::vector<WORD>{IDM_HELP}, recorder.MenuCommands());
}

// ------------------------------------------------------------ Settings

TEST_F(RegexPageTest, AFirstStartShowsTheDefaults) {
    EXPECT_EQ(L"", Text(ControlId::kRegexPatternEdit));
    EXPECT_EQ(L"", Text(ControlId::kRegexReplacementEdit));
    EXPECT_FALSE(IsChecked(ControlId::kRegexCaseCheck));
    EXPECT_FALSE(IsChecked(ControlId::kRegexExcludeExtCheck));
    // The one box that is checked by default; the reset and restart tests build on this.
    EXPECT_TRUE(IsChecked(ControlId::kRegexReplaceAllCheck));
    EXPECT_FALSE(IsChecked(ControlId::kRegexRemoveCheck));
}

TEST_F(RegexPageTest, ResetSettingsPutsThePageBack) {
    ShowRegexPage();
    SetText(ControlId::kRegexPatternEdit, L"(\\d+)");
    SetText(ControlId::kRegexReplacementEdit, L"{n:3}");
    // One click on each box moves it away from its default: replace-all goes off and the other
    // three go on. The reset therefore has something to undo in every box.
    for (int32_t box : {ControlId::kRegexCaseCheck, ControlId::kRegexExcludeExtCheck,
                        ControlId::kRegexReplaceAllCheck, ControlId::kRegexRemoveCheck}) {
        Click(box);
    }
    Menu(IDM_RESET_SETTINGS);
    EXPECT_EQ(L"", Text(ControlId::kRegexPatternEdit));
    EXPECT_EQ(L"", Text(ControlId::kRegexReplacementEdit));
    EXPECT_FALSE(IsChecked(ControlId::kRegexCaseCheck));
    EXPECT_FALSE(IsChecked(ControlId::kRegexExcludeExtCheck));
    EXPECT_TRUE(IsChecked(ControlId::kRegexReplaceAllCheck));
    EXPECT_FALSE(IsChecked(ControlId::kRegexRemoveCheck));
}

TEST_F(RegexPageTest, TheHistoriesSaveLoadAndDeleteTheirEdits) {
    ShowRegexPage();
    SetText(ControlId::kRegexPatternEdit, L"^IMG_(\\d+)");
    Click(ControlId::kRegexPatternHistorySave);
    SetText(ControlId::kRegexReplacementEdit, L"${1}_{mtime:YYYY}");
    Click(ControlId::kRegexReplacementHistorySave);
    // Both edits are emptied so that the texts compared below can only have come from the
    // histories.
    SetText(ControlId::kRegexPatternEdit, L"");
    SetText(ControlId::kRegexReplacementEdit, L"");
    Click(ControlId::kRegexPatternHistoryLoad);
    Click(ControlId::kRegexReplacementHistoryLoad);
    EXPECT_EQ(L"^IMG_(\\d+)", Text(ControlId::kRegexPatternEdit));
    EXPECT_EQ(L"${1}_{mtime:YYYY}", Text(ControlId::kRegexReplacementEdit));
    Click(ControlId::kRegexPatternHistoryDel);
    // Deleting from the pattern history leaves it empty, while the replacement history keeps its
    // one entry: the two lists are separate.
    EXPECT_EQ(0, SendMessageW(Control(ControlId::kRegexPatternHistory), CB_GETCOUNT, 0, 0));
    EXPECT_EQ(1, SendMessageW(Control(ControlId::kRegexReplacementHistory), CB_GETCOUNT, 0, 0));
}

TEST_F(RegexPageTest, ThePagesKeysAndHistoriesComeBackAfterARestart) {
    ShowRegexPage();
    SetText(ControlId::kRegexPatternEdit, L"写真_(\\d+)");
    SetText(ControlId::kRegexReplacementEdit, L"{n:2:5} $1");
    Click(ControlId::kRegexPatternHistorySave);
    Click(ControlId::kRegexReplacementHistorySave);
    Click(ControlId::kRegexCaseCheck);
    Click(ControlId::kRegexReplaceAllCheck);
    // The settings are read from the file only after the window has closed, and before a new one
    // opens.
    CloseMainWindow();
    const std::wstring file = SettingsText();
    // Case was clicked from 0 to 1 and All from 1 to 0. The other two were not touched and must
    // still be written, with their default 0.
    const std::pair<const wchar_t*, const wchar_t*> keys[] = {{L"Regex1_Case", L"1"},
                                                              {L"Regex2_Ext", L"0"},
                                                              {L"Regex3_All", L"0"},
                                                              {L"Regex4_DelList", L"0"}};
    for (const auto& [key, value] : keys) {
        SCOPED_TRACE(vexal_test::Utf8(key));
        // The substitute text tells a key that is missing from the file apart from one with a
        // wrong value.
        EXPECT_EQ(value, IniValue(file, L"OptionInfo", key).value_or(L"<missing>"));
    }
    EXPECT_EQ(L"写真_(\\d+)", IniValue(file, L"EditString", L"EditRegexFind").value_or(L"-"));
    EXPECT_EQ(L"{n:2:5} $1", IniValue(file, L"EditString", L"EditRegexAfter").value_or(L"-"));
    // The saved text is the only entry of its history, so it is stored under key 0 of the section.
    EXPECT_EQ(L"写真_(\\d+)", IniValue(file, L"ComboRegexFind", L"0").value_or(L"-"));
    EXPECT_EQ(L"{n:2:5} $1", IniValue(file, L"ComboRegexAfter", L"0").value_or(L"-"));
    // The new window has to take its state from the file, which shows that reading matches
    // writing, Japanese text and inner space included.
    OpenMainWindow();
    EXPECT_EQ(L"写真_(\\d+)", Text(ControlId::kRegexPatternEdit));
    EXPECT_EQ(L"{n:2:5} $1", Text(ControlId::kRegexReplacementEdit));
    EXPECT_TRUE(IsChecked(ControlId::kRegexCaseCheck));
    EXPECT_FALSE(IsChecked(ControlId::kRegexReplaceAllCheck));
    EXPECT_EQ(1, SendMessageW(Control(ControlId::kRegexPatternHistory), CB_GETCOUNT, 0, 0));
    EXPECT_EQ(1, SendMessageW(Control(ControlId::kRegexReplacementHistory), CB_GETCOUNT, 0, 0));
}

}  // namespace
}  // namespace vexal_gui_test
