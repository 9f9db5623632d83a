// How the main window turns the user's actions into work: control
// notifications, menu and accelerator commands, page switches, list-view
// events and dropped files, up to files renamed on disk.
#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which it needs.
#include <shlobj.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "tests/gui/main_window_fixture.h"
#include "tests/gui/support/modal_watcher.h"

namespace vexal_gui_test {
namespace {

// Acts on an open main window as a user would and reads back what changed: the two preview fields,
// the list rows, the recorded menu commands or the files of a scratch folder. Where a refresh
// could yield the text already shown, the preview fields are first overwritten with this marker,
// so an untouched field can be told from a refreshed one. Tests that expect a modal box start a
// ModalWatcher before the command, since the command returns when the box has closed;
// InsideAboutBox uses a thread timer to act while the about box is still open.
const wchar_t kMarker[] = L"(not refreshed)";

class RoutingTest : public OpenedWindowTest {
  protected:
    // One focused row, "abc.txt", and texts for both pages: the replace
    // preview gives "aXc.txt", the operations preview "pre_abc.txt".
    void PrepareBothPreviews() {
        AddRows({{L"abc.txt", L"C:\\files\\"}});
        SetText(ControlId::kFindEdit, L"b");
        SetText(ControlId::kReplaceEdit, L"X");
        SetText(ControlId::kAddTextEdit, L"pre_");
        // The add box is ticked while its own page is shown; then the replace page comes back, so
        // tests start from there.
        SwitchPage(1);
        Click(ControlId::kAddCheck);
        SwitchPage(0);
        // The focus comes last, when the texts of both pages are in place.
        SetRowState(0, LVIS_FOCUSED | LVIS_SELECTED);
    }

    // Writes to the fields directly, past the preview code. Call it after the rows and texts are
    // set up, because those changes refresh the fields and would wipe the marker.
    void MarkPreviews() {
        Gui().SetControlText(kMarker, TextId::kBeforePreview);
        Gui().SetControlText(kMarker, TextId::kAfterPreview);
    }

    // A notification of the control, with any notification code.
    void Notify(int32_t controlId, WORD code) {
        // The low word is 16 whatever the control, so the window can tell the senders apart only
        // by the handle in lParam. No control is really clicked or edited: its state stays as it
        // was.
        SendMessageW(Window(), WM_COMMAND, MAKEWPARAM(16, code),
                     reinterpret_cast<LPARAM>(Control(controlId)));
    }
};

// ------------------------------------------------------------ Control stage

struct NotifyCase {
    int32_t controlId;
    const wchar_t* after;  // the after preview afterwards
};

TEST_F(RoutingTest, ReplacePageControlsRefreshTheReplacePreviewExceptTheRemoveBox) {
    PrepareBothPreviews();
    // The expected text is the marker where the notification must leave the preview alone.
    const NotifyCase cases[] = {
        {ControlId::kFindEdit, L"aXc.txt"},      {ControlId::kReplaceEdit, L"aXc.txt"},
        {ControlId::kCaseCheck, L"aXc.txt"},     {ControlId::kExcludeExtCheck, L"aXc.txt"},
        {ControlId::kWildcardCheck, L"aXc.txt"}, {ControlId::kRemoveCheck, kMarker},
        {ControlId::kFindHistory, kMarker},      {ControlId::kReplaceHistory, kMarker},
    };
    for (const NotifyCase& c : cases) {
        // The focus codes are tried beside the click code to show that the outcome depends on the
        // control and not on the code.
        for (WORD code : {WORD{BN_CLICKED}, WORD{EN_SETFOCUS}, WORD{EN_KILLFOCUS}}) {
            SCOPED_TRACE(std::to_string(c.controlId) + " code " + std::to_string(code));
            MarkPreviews();
            Notify(c.controlId, code);
            EXPECT_EQ(c.after, AfterPreview());
        }
    }
}

TEST_F(RoutingTest, EveryOperationsPageControlRefreshesTheOperationsPreview) {
    PrepareBothPreviews();
    // Runs through the ids as numbers, so it relies on the page's controls being numbered without
    // a gap from the first to the last; a control numbered outside this range is not covered. The
    // replace page stays shown meanwhile, so the operations preview must come from the sender, not
    // from the visible page.
    for (int32_t id = ControlId::kAddFrontRadio; id <= ControlId::kHtoFCheck; ++id) {
        SCOPED_TRACE(id);
        MarkPreviews();
        Notify(id, BN_CLICKED);
        EXPECT_EQ(L"abc.txt", BeforePreview());
        EXPECT_EQ(L"pre_abc.txt", AfterPreview());
    }
}

TEST_F(RoutingTest, TypingInTheFindEditPreviewsTheFocusedFile) {
    AddRows({{L"first.txt", L"C:\\a\\"}, {L"second.txt", L"C:\\a\\"}});
    // Row 1 rather than row 0, so a preview of the first row would not pass for one of the focused
    // row.
    SetRowState(1, LVIS_FOCUSED | LVIS_SELECTED);
    SetText(ControlId::kReplaceEdit, L"2nd");
    SetText(ControlId::kFindEdit, L"sec");
    EXPECT_EQ(L"second.txt", BeforePreview());
    // "sec" in second.txt gives way to "2nd" and "ond.txt" remains; with the whole of "second"
    // typed, just the extension is left.
    EXPECT_EQ(L"2ndond.txt", AfterPreview());
    SetText(ControlId::kFindEdit, L"second");
    EXPECT_EQ(L"2nd.txt", AfterPreview());
}

TEST_F(RoutingTest, ChangingAnOperationsPageEditPreviewsWithTheOperations) {
    PrepareBothPreviews();
    SwitchPage(1);
    SetText(ControlId::kAddTextEdit, L"new_");
    EXPECT_EQ(L"new_abc.txt", AfterPreview());
}

// ------------------------------------------------------------ Pages

TEST_F(RoutingTest, SwitchingPagesPreviewsWithThatPagesTransform) {
    PrepareBothPreviews();
    SwitchPage(1);
    EXPECT_EQ(L"abc.txt", BeforePreview());
    EXPECT_EQ(L"pre_abc.txt", AfterPreview());
    SwitchPage(0);
    EXPECT_EQ(L"aXc.txt", AfterPreview());
}

TEST_F(RoutingTest, SwitchingPagesWithoutAFocusedRowEmptiesThePreview) {
    PrepareBothPreviews();
    // State 0 takes both the focus and the selection from the row. The marker follows, so the
    // empty fields below are the work of the page switch and not of this call.
    SetRowState(0, 0);
    MarkPreviews();
    SwitchPage(1);
    EXPECT_EQ(L"", BeforePreview());
    EXPECT_EQ(L"", AfterPreview());
    MarkPreviews();
    SwitchPage(0);
    EXPECT_EQ(L"", BeforePreview());
    EXPECT_EQ(L"", AfterPreview());
}

TEST_F(RoutingTest, AChangedRowPreviewsWithThePageShown) {
    PrepareBothPreviews();
    SwitchPage(1);
    // Added behind abc.txt, so the new row has index 1.
    AddRows({{L"xyz.txt", L"C:\\files\\"}});
    SetRowState(1, LVIS_FOCUSED | LVIS_SELECTED);
    EXPECT_EQ(L"xyz.txt", BeforePreview());
    EXPECT_EQ(L"pre_xyz.txt", AfterPreview());
}

// ------------------------------------------------------------ List-view keys

TEST_F(RoutingTest, DeleteInTheListSendsTheDeleteCommandAndOtherKeysDoNot) {
    CommandRecorder recorder(Window());
    for (WORD key : {WORD{'A'}, WORD{VK_BACK}, WORD{VK_DELETE}}) {
        // The notification is built by hand, as the list view would send it, so the test needs no
        // keyboard focus. Of the three keys, exactly one command must come out.
        NMLVKEYDOWN keyDown = {};
        keyDown.hdr.hwndFrom = ListView();
        keyDown.hdr.idFrom = 16;
        keyDown.hdr.code = LVN_KEYDOWN;
        keyDown.wVKey = key;
        SendMessageW(Window(), WM_NOTIFY, 16, reinterpret_cast<LPARAM>(&keyDown));
    }
    EXPECT_EQ(std::vector<WORD>{IDM_DELETE_ITEMS}, recorder.MenuCommands());
}

TEST_F(RoutingTest, AKeyDownFromAnotherControlIsNotTheListsDelete) {
    CommandRecorder recorder(Window());
    NMLVKEYDOWN keyDown = {};
    // Same id, code and key as a Delete in the list; only the sender's handle differs, and it
    // alone must decide.
    keyDown.hdr.hwndFrom = ListTab();
    keyDown.hdr.idFrom = 16;
    keyDown.hdr.code = LVN_KEYDOWN;
    keyDown.wVKey = VK_DELETE;
    SendMessageW(Window(), WM_NOTIFY, 16, reinterpret_cast<LPARAM>(&keyDown));
    EXPECT_TRUE(recorder.MenuCommands().empty());
}

// ------------------------------------------------------------ Accelerators

struct KeyCase {
    const char* name;
    UINT key;
    unsigned modifiers;
    WORD command;
    // Prints as its name in gtest's messages.
    friend void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }
};

const KeyCase kKeys[] = {
    {"ctrl_a", 'A', vexal_test::kCtrl, IDM_SELECT_ALL},
    {"ctrl_d", 'D', vexal_test::kCtrl, IDM_ADD_DIRECTORY},
    {"alt_down", VK_DOWN, vexal_test::kAlt, IDM_MOVE_DOWN},
    {"ctrl_l", 'L', vexal_test::kCtrl, IDM_APPLY_FILE},
    {"ctrl_o", 'O', vexal_test::kCtrl, IDM_ADD_FILES},
    {"ctrl_i", 'I', vexal_test::kCtrl, IDM_RESET_SETTINGS},
    {"ctrl_f", 'F', vexal_test::kCtrl, IDM_EXPORT_NAMES},
    {"ctrl_p", 'P', vexal_test::kCtrl, IDM_EXPORT_PATHS},
    {"ctrl_e", 'E', vexal_test::kCtrl, IDM_CLEAR_INPUT},
    {"alt_up", VK_UP, vexal_test::kAlt, IDM_MOVE_UP},
};

// Commands that open a modal window (the folder browser, a file dialog,
// the apply dialog): the key's test cancels it.
constexpr WORD kModalCommands[] = {IDM_ADD_DIRECTORY, IDM_ADD_FILES, IDM_APPLY_FILE,
                                   IDM_EXPORT_NAMES, IDM_EXPORT_PATHS};

// Decides whether AcceleratorTest scripts a cancel. A new key whose command opens a dialog must
// also be entered in kModalCommands: without it the script is empty and the watcher reports the
// dialog.
bool OpensModalWindow(WORD command) {
    return std::find(std::begin(kModalCommands), std::end(kModalCommands), command) !=
           std::end(kModalCommands);
}

class AcceleratorTest : public RoutingTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(AcceleratorTest, WorksWhateverControlHasTheFocus) {
    const KeyCase& c = GetParam();
    // An edit, the list and the window itself, because the focused control must not swallow the
    // key. Watcher and recorder are made anew for each target, so the counts do not add up.
    for (HWND target : {Control(ControlId::kFindEdit), ListView(), Window()}) {
        std::vector<vexal_test::ModalStep> script;
        if (OpensModalWindow(c.command)) script.push_back(vexal_test::CancelDialog());
        vexal_test::ModalWatcher watcher(script);
        CommandRecorder recorder(Window());
        EXPECT_TRUE(PressKeys(c.key, c.modifiers, target));
        watcher.Stop();
        EXPECT_EQ(vexal_test::ModalWatcher::kAllStepsDone, watcher.Report());
        // Comparing the whole vector also catches a command that is sent twice.
        EXPECT_EQ(std::vector<WORD>{c.command}, recorder.MenuCommands());
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, AcceleratorTest, ::testing::ValuesIn(kKeys),
                         [](const ::testing::TestParamInfo<KeyCase>& info) {
                             // gtest builds the test name from this, so the names in the table
                             // must be unique and made of letters, digits and underscores.
                             return std::string(info.param.name);
                         });

TEST_F(RoutingTest, KeysWithoutTheirModifierAreNoAccelerators) {
    CommandRecorder recorder(Window());
    EXPECT_FALSE(PressKeys('A', vexal_test::kNoModifier, Control(ControlId::kFindEdit)));
    EXPECT_FALSE(PressKeys(VK_DOWN, vexal_test::kNoModifier, ListView()));
    // Delete in the list becomes a command through the list's key notification, not through the
    // accelerator table, which would take the key away from the edits too.
    EXPECT_FALSE(PressKeys(VK_DELETE, vexal_test::kNoModifier, ListView()));
    EXPECT_TRUE(recorder.MenuCommands().empty());
}

// ------------------------------------------------------------ Dropped files

TEST_F(RoutingTest, DroppedFilesAreAppendedInDropOrder) {
    AddRows({{L"existing.txt", L"C:\\old\\"}});
    // b before a shows that the rows are not sorted. A path is split after its last backslash, so
    // the folder part keeps it.
    DropPaths({L"C:\\photos\\b.jpg", L"C:\\photos\\a.jpg", L"C:\\photos\\写真.png"});
    EXPECT_EQ((std::vector<ListRow>{{L"existing.txt", L"C:\\old\\"},
                                    {L"b.jpg", L"C:\\photos\\"},
                                    {L"a.jpg", L"C:\\photos\\"},
                                    {L"写真.png", L"C:\\photos\\"}}),
              Rows());
}

// The folder itself is no row: its files are.
TEST_F(RoutingTest, ADroppedFolderAddsItsFilesInsteadOfItsName) {
    vexal_test::TempFolder folder;
    const std::wstring dir = folder.AddFolder(L"holiday");
    folder.AddFile(L"holiday\\beach.jpg");
    std::wstring path = dir;
    // The path is dropped without a trailing backslash, whichever form AddFolder returns; the
    // folder of the expected row has one again.
    if (!path.empty() && path.back() == L'\\') path.pop_back();
    DropPaths({path});
    EXPECT_EQ((std::vector<ListRow>{{L"beach.jpg", folder.Path() + L"holiday\\"}}), Rows());
}

TEST_F(RoutingTest, ADroppedPathOf260CharactersIsSkippedAndTheOthersAdded) {
    // The folder has 3 + 200 + 1 = 204 characters, so 55 times "f" brings the path to 259, the
    // longest accepted. One more makes 260, and "ggg" 263.
    const std::wstring folder = L"C:\\" + std::wstring(200, L'd') + L"\\";
    const std::wstring longest = folder + std::wstring(259 - folder.size(), L'f');
    const std::wstring tooLong = longest + L"f";
    ASSERT_EQ(259u, longest.size());
    // A path that is too long stands before a good one, so ending the loop at the first refusal
    // would lose a row.
    DropPaths({L"C:\\x\\first.txt", tooLong, longest, tooLong + L"ggg"});
    EXPECT_EQ((std::vector<ListRow>{{L"first.txt", L"C:\\x\\"},
                                    {std::wstring(259 - folder.size(), L'f'), folder}}),
              Rows());
}

TEST_F(RoutingTest, ADropOfNothingLeavesTheListAsItWas) {
    AddRows({{L"a", L"C:\\"}});
    DropPaths({});
    EXPECT_EQ(1u, Rows().size());
}

// Senders that are not Unicode put ANSI paths in the drop block.
TEST_F(RoutingTest, AnAnsiDropIsAddedLikeAWideOne) {
    // Each path ends with a null and one more null ends the list. The nulls are added as
    // characters because a literal would be cut at the first one.
    const std::string paths = std::string("C:\\in\\a.txt") + '\0' + "C:\\in\\b.txt" + '\0' + '\0';
    // GHND gives a movable block filled with zeros, so the header fields not set below are zero.
    HGLOBAL block = GlobalAlloc(GHND, sizeof(DROPFILES) + paths.size());
    ASSERT_NE(nullptr, block);
    auto* header = static_cast<DROPFILES*>(GlobalLock(block));
    // The offset of the paths, in bytes from the start of the header; they follow it directly.
    header->pFiles = sizeof(DROPFILES);
    header->fWide = FALSE;
    std::memcpy(reinterpret_cast<char*>(header) + sizeof(DROPFILES), paths.data(), paths.size());
    GlobalUnlock(block);
    // The block now belongs to the receiver, which by the convention of WM_DROPFILES frees it with
    // DragFinish; the test must not free it.
    SendMessageW(Window(), WM_DROPFILES, reinterpret_cast<WPARAM>(block), 0);
    EXPECT_EQ((std::vector<ListRow>{{L"a.txt", L"C:\\in\\"}, {L"b.txt", L"C:\\in\\"}}), Rows());
}

// ------------------------------------------------------------ Execute, end to end

TEST_F(RoutingTest, DroppedFilesAreRenamedOnDiskByTheReplacePass) {
    vexal_test::TempFolder folder;
    folder.AddFile(L"report_2023.txt", "a");
    folder.AddFile(L"notes_2023.md", "b");
    folder.AddFile(L"other.txt", "c");
    DropPaths({folder.PathOf(L"report_2023.txt"), folder.PathOf(L"notes_2023.md"),
               folder.PathOf(L"other.txt")});
    // Gives the preview a row to show; the pass below renames notes_2023.md too, though it is not
    // selected.
    SetRowState(0, LVIS_FOCUSED | LVIS_SELECTED);
    SetText(ControlId::kReplaceEdit, L"2024");
    SetText(ControlId::kFindEdit, L"2023");
    EXPECT_EQ(L"report_2023.txt", BeforePreview());
    EXPECT_EQ(L"report_2024.txt", AfterPreview());

    Click(ControlId::kExecute);

    EXPECT_EQ((std::vector<std::wstring>{L"notes_2024.md", L"other.txt", L"report_2024.txt"}),
              folder.Names());
    // other.txt, left alone, moves to the front: the renamed rows are appended in their old order
    // and their old rows deleted. The folder listing above is in order of name instead.
    EXPECT_EQ((std::vector<ListRow>{{L"other.txt", folder.Path()},
                                    {L"report_2024.txt", folder.Path()},
                                    {L"notes_2024.md", folder.Path()}}),
              Rows());
}

TEST_F(RoutingTest, TheOperationsPassRunsWhenTheOperationsPageIsShown) {
    vexal_test::TempFolder folder;
    folder.AddFile(L"a.txt");
    folder.AddFile(L"b.txt");
    DropPaths({folder.PathOf(L"a.txt"), folder.PathOf(L"b.txt")});
    // Texts for the replace page as a decoy: were that pass run, a.txt would become z.txt.
    SetText(ControlId::kFindEdit, L"a");
    SetText(ControlId::kReplaceEdit, L"z");
    SwitchPage(1);
    Click(ControlId::kAddCheck);
    SetText(ControlId::kAddTextEdit, L"new_");

    Click(ControlId::kExecute);

    EXPECT_EQ((std::vector<std::wstring>{L"new_a.txt", L"new_b.txt"}), folder.Names());
    EXPECT_EQ((std::vector<ListRow>{{L"new_a.txt", folder.Path()}, {L"new_b.txt", folder.Path()}}),
              Rows());
}

TEST_F(RoutingTest, ACaseOnlyReplaceRenamesTheFileOnDisk) {
    vexal_test::TempFolder folder;
    folder.AddFile(L"photo.jpg", "picture");
    DropPaths({folder.PathOf(L"photo.jpg")});
    Click(ControlId::kCaseCheck);
    SetText(ControlId::kFindEdit, L"photo");
    SetText(ControlId::kReplaceEdit, L"PHOTO");
    Click(ControlId::kExecute);
    // The listing is compared by exact spelling, so a file still called photo.jpg fails here even
    // though Windows takes both names for the same file.
    EXPECT_EQ(std::vector<std::wstring>{L"PHOTO.jpg"}, folder.Names());
    EXPECT_EQ((std::vector<ListRow>{{L"PHOTO.jpg", folder.Path()}}), Rows());
}

TEST_F(RoutingTest, ARefusedFindTextShowsTheEnginesMessageAndRenamesNothing) {
    vexal_test::TempFolder folder;
    folder.AddFile(L"a.txt");
    DropPaths({folder.PathOf(L"a.txt")});
    SetText(ControlId::kFindEdit, L"a");
    // A bar is not allowed in a Windows file name, so the pass has to stop with the box before it
    // touches a.txt.
    SetText(ControlId::kReplaceEdit, L"b|c");
    vexal_test::ModalWatcher watcher({vexal_test::ExpectMessage(L"Error", L"文字列エラー")});
    Click(ControlId::kExecute);
    watcher.Stop();
    EXPECT_EQ(vexal_test::ModalWatcher::kAllStepsDone, watcher.Report());
    EXPECT_EQ(std::vector<std::wstring>{L"a.txt"}, folder.Names());
}

// The renamed row leaves its place (it is appended, its old row deleted)
// without a change notification for the row that has the focus afterwards.
TEST_F(RoutingTest, AfterAPassThePreviewShowsTheRowThatHasTheFocusNow) {
    vexal_test::TempFolder folder;
    folder.AddFile(L"a.txt");
    folder.AddFile(L"b.txt");
    DropPaths({folder.PathOf(L"a.txt"), folder.PathOf(L"b.txt")});
    SetRowState(0, LVIS_FOCUSED | LVIS_SELECTED);
    SetText(ControlId::kReplaceEdit, L"z");
    SetText(ControlId::kFindEdit, L"a");
    EXPECT_EQ(L"z.txt", AfterPreview());

    Click(ControlId::kExecute);

    ASSERT_EQ((std::vector<std::wstring>{L"b.txt", L"z.txt"}), Names());
    // Neither name holds the find text: both fields show the focused name.
    const int32_t focused = Gui().GetFocusedItem();
    const std::wstring shown = focused >= 0 ? Names()[static_cast<size_t>(focused)] : L"";
    EXPECT_EQ(shown, BeforePreview());
    EXPECT_EQ(shown, AfterPreview());
}

// Every list command, from its button and from its menu command, ends with
// the preview of the row that has the focus then, also when it changed no
// row's state (the marker stands for the preview of before the command).
struct ListCommandCase {
    const char* name;
    std::vector<int> selected;
    int focused;
    int32_t button;  // 0: the menu command instead
    WORD menu;
};

TEST_F(RoutingTest, EveryListCommandPreviewsTheFocusedRow) {
    const ListCommandCase cases[] = {
        {"up_on_a_block_at_the_top", {0, 1}, 0, ControlId::kUpButton, 0},
        {"up_menu_on_a_block_at_the_top", {0, 1}, 1, 0, IDM_MOVE_UP},
        {"down_on_a_block_at_the_end", {2, 3}, 3, ControlId::kDownButton, 0},
        {"down_menu_on_a_block_at_the_end", {2, 3}, 2, 0, IDM_MOVE_DOWN},
        {"up_moves_the_focused_row", {2}, 2, ControlId::kUpButton, 0},
        {"down_moves_the_focused_row", {1}, 1, 0, IDM_MOVE_DOWN},
        {"delete", {1}, 1, ControlId::kDeleteButton, 0},
        {"delete_menu", {0, 3}, 2, 0, IDM_DELETE_ITEMS},
        {"select_all", {}, 2, 0, IDM_SELECT_ALL},
        {"clear", {}, 1, ControlId::kClearButton, 0},
        {"clear_menu", {}, 1, 0, IDM_CLEAR_LIST},
    };
    for (const ListCommandCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The window is shared by the cases, so each starts again from the same four rows.
        Gui().ClearList();
        AddRows({{L"b0.txt", L"C:\\files\\"},
                 {L"b1.txt", L"C:\\files\\"},
                 {L"b2.txt", L"C:\\files\\"},
                 {L"b3.txt", L"C:\\files\\"}});
        SetText(ControlId::kFindEdit, L"b");
        SetText(ControlId::kReplaceEdit, L"X");
        for (int row : c.selected) SetRowState(row, LVIS_SELECTED);
        // SetRowState replaces the whole state, so the focus is joined to the present one;
        // otherwise a row both selected and focused would lose its selection.
        SetRowState(c.focused, RowState(c.focused) | LVIS_FOCUSED);
        // After the row states, whose changes refresh the preview.
        MarkPreviews();
        if (c.button != 0) {
            Click(c.button);
        } else {
            Menu(c.menu);
        }
        // Asked after the command, so the table needs no expected positions. After a clear the
        // index is negative and the name empty.
        const int32_t focused = Gui().GetFocusedItem();
        const std::wstring name = focused >= 0 ? Names()[static_cast<size_t>(focused)] : L"";
        EXPECT_EQ(name, BeforePreview());
        // The names hold a single "b", at the front: b2.txt must preview as X2.txt.
        EXPECT_EQ(name.empty() ? L"" : L"X" + name.substr(1), AfterPreview());
    }
}

// ------------------------------------------------------------ Ending the
// program

TEST_F(RoutingTest, TheExitCommandSavesTheSettingsAndEndsTheLoop) {
    SetText(ControlId::kFindEdit, L"saved on exit");
    // Kept from before the command, as the window is destroyed by the time it returns.
    HWND window = Window();
    Menu(IDM_EXIT);
    EXPECT_FALSE(IsWindow(window));
    MSG quit = {};
    // Takes WM_QUIT out of the thread's queue as well; left there, it would end the next message
    // loop of the test program at once.
    ASSERT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(0u, quit.wParam);
    EXPECT_EQ(L"saved on exit", IniValue(SettingsText(), L"EditString", L"EditFind").value_or(L""));
}

TEST_F(RoutingTest, TheCloseBoxSavesTheSettingsAndEndsTheLoop) {
    SetText(ControlId::kFindEdit, L"saved on close");
    HWND window = Window();
    // Sent, not posted: the window is closed when the call returns, and no loop has to run.
    SendMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(window));
    MSG quit = {};
    ASSERT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(0u, quit.wParam);
    EXPECT_EQ(L"saved on close",
              IniValue(SettingsText(), L"EditString", L"EditFind").value_or(L""));
}

TEST_F(RoutingTest, TheMessageLoopReturnsTheQuitCode) {
    // The quit message is waiting before the loop starts, so the loop ends by itself and hands
    // back its code.
    PostQuitMessage(7);
    EXPECT_EQ(7, RunMessageLoop(Window()));
}

// ------------------------------------------------------------ About box

TEST_F(RoutingTest, TheAboutBoxClosesWithOk) {
    vexal_test::ModalWatcher watcher({vexal_test::PressButton(IDC_ABOUT_OK, L"ﾊﾞｰｼﾞｮﾝ情報")});
    Menu(IDM_ABOUT);
    watcher.Stop();
    EXPECT_EQ(vexal_test::ModalWatcher::kAllStepsDone, watcher.Report());
    EXPECT_TRUE(IsWindowEnabled(Window())) << "the main window stays usable";
}

// Runs `actions` once inside the modal loop of the about box, then closes
// the box with its OK button.
class InsideAboutBox {
  public:
    explicit InsideAboutBox(std::function<void(HWND)> actions) : actions_(std::move(actions)) {
        // A timer callback gets no pointer of its own, so the object is reached through this
        // static one. Hence no two objects may live at once, and the thread that opens the box
        // must be the one that makes the object.
        current_ = this;
        // Without a window the timer belongs to the thread, and the callback runs whenever a loop
        // of this thread dispatches messages, the box's modal loop included. The returned id is
        // needed to stop it.
        timer_ = SetTimer(nullptr, 0, kTickMs, &InsideAboutBox::Tick);
    }
    ~InsideAboutBox() {
        // Still running if the box was never shown; the callback must not outlive the object it
        // uses.
        if (timer_) KillTimer(nullptr, timer_);
        current_ = nullptr;
    }
    // A copy would hold the same timer id and stop the timer a second time, while current_ pointed
    // to one of the two.
    InsideAboutBox(const InsideAboutBox&) = delete;
    InsideAboutBox& operator=(const InsideAboutBox&) = delete;

    bool Ran() const { return ran_; }

  private:
    static constexpr UINT kTickMs = 10;
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);

    static inline InsideAboutBox* current_ = nullptr;
    std::function<void(HWND)> actions_;
    UINT_PTR timer_ = 0;
    bool ran_ = false;
};

// The about boxes of this thread that are shown.
std::vector<HWND> ShownAboutBoxes() {
    std::vector<HWND> found;
    // The callback has no captures, as a Windows callback must be a plain function; the vector
    // travels through the LPARAM instead. Invisible windows are passed over, so a box still being
    // created does not count.
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM param) -> BOOL {
            if (IsWindowVisible(window) && vexal_test::ControlText(window) == L"ﾊﾞｰｼﾞｮﾝ情報") {
                reinterpret_cast<std::vector<HWND>*>(param)->push_back(window);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

void CALLBACK InsideAboutBox::Tick(HWND, UINT, UINT_PTR, DWORD) {
    InsideAboutBox* self = current_;
    // KillTimer does not remove a timer message that is already queued, so a late tick can still
    // arrive here.
    if (!self || !self->timer_) return;
    const std::vector<HWND> boxes = ShownAboutBoxes();
    // Not shown yet: the timer goes on and the next tick looks again.
    if (boxes.empty()) return;
    // Stopped before the actions run, because these may pump messages, and a further tick would
    // start them a second time.
    KillTimer(nullptr, self->timer_);
    self->timer_ = 0;
    self->ran_ = true;
    self->actions_(boxes.front());
    // The actions may have closed the box themselves.
    if (IsWindow(boxes.front()))
        SendMessageW(GetDlgItem(boxes.front(), IDC_ABOUT_OK), BM_CLICK, 0, 0);
}

// Owned, the box never falls behind the main window, which stays usable;
// the command again (the main window active) opens no second box but
// activates the open one. A second box would be cancelled by the watcher,
// which reports it.
TEST_F(RoutingTest, TheAboutBoxIsOwnedByTheMainWindowAndOpensOnce) {
    HWND owner = nullptr;
    bool mainEnabled = false;
    std::vector<HWND> boxesAfterSecondCommand;
    HWND active = nullptr;
    HWND box = nullptr;
    // An empty script: the box is closed from within, so whatever the watcher has to deal with is
    // an error.
    vexal_test::ModalWatcher watcher({});
    {
        InsideAboutBox inside([&](HWND shown) {
            box = shown;
            owner = GetWindow(shown, GW_OWNER);
            // Lets the pending messages of the opening box be handled before the main window's
            // state is read.
            vexal_test::PumpMessages();
            mainEnabled = IsWindowEnabled(Window()) != FALSE;
            // Makes the main window active first; otherwise the box would be active anyway and the
            // second command would prove nothing.
            SetActiveWindow(Window());
            // Runs inside the first command, nested in the box's loop. It has to come back without
            // a loop of its own.
            Menu(IDM_ABOUT);
            boxesAfterSecondCommand = ShownAboutBoxes();
            active = GetActiveWindow();
        });
        // Returns when the OK click at the end of Tick has closed the box, so the captured
        // variables are filled from here on.
        Menu(IDM_ABOUT);
        EXPECT_TRUE(inside.Ran()) << "the about box was never shown";
    }
    watcher.Stop();
    EXPECT_EQ(vexal_test::ModalWatcher::kAllStepsDone, watcher.Report());
    EXPECT_EQ(Window(), owner);
    EXPECT_TRUE(mainEnabled);
    EXPECT_EQ(std::vector<HWND>{box}, boxesAfterSecondCommand);
    EXPECT_EQ(box, active);
    EXPECT_TRUE(ShownAboutBoxes().empty());
}

// What a label of the box shows: its text and how wide that text is in
// the label's font, against the label's width.
struct LabelFit {
    std::wstring text;
    LONG textWidth;
    LONG labelWidth;
};

std::vector<LabelFit> StaticLabelFits(HWND box) {
    std::vector<LabelFit> fits;
    // Walks the direct children of the box and keeps the labels; buttons and other classes are
    // skipped.
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t className[16] = L"";
        GetClassNameW(child, className, 16);
        if (std::wstring(className) != L"Static") continue;
        const std::wstring text = vexal_test::ControlText(child);
        // A fresh device context has the system font selected, so the label's own font goes in
        // before measuring and the old one goes back before the release.
        HDC dc = GetDC(child);
        HGDIOBJ old =
            SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(child, WM_GETFONT, 0, 0)));
        SIZE size = {};
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
        SelectObject(dc, old);
        ReleaseDC(child, dc);
        RECT client = {};
        GetClientRect(child, &client);
        // A client rectangle starts at 0, so its right edge is the width.
        fits.push_back({text, size.cx, client.right});
    }
    return fits;
}

// The box's texts are whole on the screen: each fits its label (in the
// face that stands for the box's font where it is not installed).
TEST_F(RoutingTest, TheAboutBoxTextsFitTheirLabels) {
    std::vector<LabelFit> fits;
    vexal_test::ModalWatcher watcher({});
    {
        InsideAboutBox inside([&](HWND box) { fits = StaticLabelFits(box); });
        Menu(IDM_ABOUT);
    }
    watcher.Stop();
    EXPECT_EQ(vexal_test::ModalWatcher::kAllStepsDone, watcher.Report());
    // Guards the loop below, which would pass without checking a thing if no label were found.
    EXPECT_EQ(3u, fits.size());
    for (const LabelFit& fit : fits) {
        EXPECT_LE(fit.textWidth, fit.labelWidth) << vexal_test::Utf8(fit.text);
    }
}

// The ways a user closes the box besides its OK button: the Escape key in
// the box (the box's modal loop hands it to the dialog manager, which turns
// it into the cancel command) and the close box. A way that leaves the box
// open is reported by the watcher, which then closes the box itself.
struct AboutCloseWay {
    const char* name;
    // Makes the watcher's step from the caption of the box to wait for, so the table can hold the
    // way without knowing the caption.
    vexal_test::ModalStep (*step)(std::wstring caption);
    // Prints as its name in gtest's messages.
    friend void PrintTo(const AboutCloseWay& way, std::ostream* os) { *os << way.name; }
};

const AboutCloseWay kAboutCloseWays[] = {
    {"Escape", vexal_test::PressEscape},
    {"CloseBox", vexal_test::PressCloseBox},
};

// The about box of this thread, shown or not.
HWND FindAboutBox() {
    // Hidden windows count here, unlike in ShownAboutBoxes: a box that was merely hidden instead
    // of destroyed would be found. The search ends at the first match.
    HWND found = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM param) -> BOOL {
            if (vexal_test::ControlText(window) == L"ﾊﾞｰｼﾞｮﾝ情報") {
                *reinterpret_cast<HWND*>(param) = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

class AboutBoxCloseTest : public RoutingTest,
                          public ::testing::WithParamInterface<AboutCloseWay> {};

TEST_P(AboutBoxCloseTest, TheAboutBoxClosesAndTheMainWindowIsEnabled) {
    vexal_test::ModalWatcher watcher({GetParam().step(L"ﾊﾞｰｼﾞｮﾝ情報")});
    Menu(IDM_ABOUT);  // returns once the box has closed
    watcher.Stop();
    EXPECT_EQ(vexal_test::ModalWatcher::kAllStepsDone, watcher.Report());
    EXPECT_EQ(nullptr, FindAboutBox()) << "the box is gone";
    EXPECT_TRUE(IsWindowEnabled(Window()));
}

INSTANTIATE_TEST_SUITE_P(Ways, AboutBoxCloseTest, ::testing::ValuesIn(kAboutCloseWays),
                         [](const ::testing::TestParamInfo<AboutCloseWay>& info) {
                             return std::string(info.param.name);
                         });

// ------------------------------------------------------------ The window
// itself

TEST_F(RoutingTest, TheMainWindowIsASizableVexalWindowThatAcceptsFiles) {
    wchar_t className[64] = L"";
    GetClassNameW(Window(), className, 64);
    EXPECT_EQ(L"PrtClass", std::wstring(className));
    EXPECT_EQ(L"Vexal", vexal_test::ControlText(Window()));
    const LONG_PTR style = GetWindowLongPtrW(Window(), GWL_STYLE);
    // Masked to the five bits of interest, so others such as WS_VISIBLE do not matter.
    EXPECT_EQ(WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_THICKFRAME | WS_MAXIMIZEBOX,
              style & (WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_THICKFRAME | WS_MAXIMIZEBOX));
    // Without this style the shell sends the window no WM_DROPFILES.
    EXPECT_TRUE(GetWindowLongPtrW(Window(), GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
    EXPECT_NE(0u, GetClassLongPtrW(Window(), GCLP_HICON));
    EXPECT_NE(0u, GetClassLongPtrW(Window(), GCLP_HICONSM));
    // A window class names a system colour as its index plus one, since 0 would mean no brush.
    EXPECT_EQ(static_cast<ULONG_PTR>(COLOR_BTNFACE + 1),
              GetClassLongPtrW(Window(), GCLP_HBRBACKGROUND));
    EXPECT_EQ(CS_HREDRAW | CS_VREDRAW, GetClassLongPtrW(Window(), GCL_STYLE));
    EXPECT_NE(nullptr, GetMenu(Window()));
}

TEST_F(RoutingTest, TheWindowCanBeCreatedAgainAfterItWasDestroyed) {
    SetText(ControlId::kFindEdit, L"first window");
    RestartMainWindow();
    EXPECT_EQ(L"first window", Text(ControlId::kFindEdit));
    // A second restart shows that the first new window saves and restores just as the original
    // did; the width below is checked after both, so a drift per restart would show.
    RestartMainWindow();
    EXPECT_EQ(L"first window", Text(ControlId::kFindEdit));
    EXPECT_EQ(620, ClientSize().cx);
}

}  // namespace
}  // namespace vexal_gui_test
