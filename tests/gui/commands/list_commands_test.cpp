// The user commands of the list area on the real list view: deleting,
// clearing, moving and selecting items, adding a folder's files through the
// folder browser, and the routes of the list buttons and menu commands.
#include <gtest/gtest.h>
#include <shlobj.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "gui/dialogs/folder_browser.h"
#include "tests/gui/main_window_fixture.h"
#include "tests/gui/support/modal_watcher.h"

namespace vexal_gui_test {
namespace {

using vexal_test::ModalWatcher;

// Runs the list commands through the real main window and compares the rows, selection, focus and
// preview they leave with tables written out by hand. The table-driven fixtures keep their steps
// in a Check method, so one table runs both with the usual state limits and, under BulkStates,
// with the bulk replacement. Commands that open a dialog block the calling thread, so a watcher or
// driver on another thread must be started before the command and stopped or joined before its
// findings are read. The browser's callback is also called directly, with a plain window standing
// in for the dialog.
const std::wstring kFolder = L"C:\\folder\\";
constexpr UINT kSel = LVIS_SELECTED;
constexpr UINT kSelFocus = LVIS_SELECTED | LVIS_FOCUSED;
// Text that no preview would produce by itself: if it is still there after a command, the command
// left the preview alone; if it is gone, the command wrote to it.
const wchar_t kMarker[] = L"(preview)";
// The two spaces at the end count: the browser tests compare the whole status text, and
// BrowserDriver finds the status line by this exact beginning.
const wchar_t kStatusPrefix[] = L"現在  ";

// The length test keeps a drive root whole: "C:\" has 3 characters and stays, while "C:\a\" has 5
// and becomes "C:\a". Without it a root would turn into "C:", which means the current directory of
// that drive.
std::wstring WithoutBackslash(std::wstring path) {
    if (path.size() > 3 && path.back() == L'\\') path.pop_back();
    return path;
}

// While it lives, the list replaces its states as it does for large
// selections: every row's state dropped at once, the new selection set in
// slices of one row with the window answering between them.
class BulkStates {
  public:
    // The limits are static in CInterfaceGUI, so they hold for the whole process until the
    // destructor puts the defaults back. A test that left them changed would alter how later tests
    // run.
    BulkStates() { CInterfaceGUI::SetStateLimits({0, 1}); }
    ~BulkStates() { CInterfaceGUI::SetStateLimits(CInterfaceGUI::kDefaultStateLimits); }
    BulkStates(const BulkStates&) = delete;
    BulkStates& operator=(const BulkStates&) = delete;
};

class ListCommandsTest : public OpenedWindowTest {
  protected:
    // Gives the rows selection without focus. A focus seen after a command in the tables was
    // therefore put there by the command, not by the setup.
    void Select(const std::vector<int>& rows) {
        for (int row : rows) SetRowState(row, kSel);
    }
    // Selection and focus of every row, in list order.
    std::vector<UINT> States() {
        std::vector<UINT> states;
        // Rows() is read again for the bound at each step, which suits the handful of rows used
        // here but would be slow on a long list.
        for (size_t i = 0; i < Rows().size(); ++i) states.push_back(RowState(static_cast<int>(i)));
        return states;
    }
    // Call this after the rows have been selected: a change of row state can itself write a new
    // preview over the marker.
    void MarkPreview() {
        Gui().SetControlText(kMarker, TextId::kBeforePreview);
        Gui().SetControlText(kMarker, TextId::kAfterPreview);
    }
    // Orders by name, then by folder, for tests that care which files were added but not in which
    // order the file system lists them.
    std::vector<ListRow> SortedRows() {
        std::vector<ListRow> rows = Rows();
        std::sort(rows.begin(), rows.end());
        return rows;
    }
};

// ------------------------------------------------------------ Selection tables

// Five rows "0" to "4" with some selected; a command; the order, the
// selection and the focus afterwards.
struct SelectionCase {
    const char* name;
    // Row indexes before the command; they equal the names then, since row 2 is named "2".
    std::vector<int> selected;
    std::vector<std::wstring> order;
    // One entry per row left, parallel to `order`: states[i] belongs to the item named order[i],
    // at its place after the command.
    std::vector<UINT> states;
    friend void PrintTo(const SelectionCase& c, std::ostream* os) { *os << c.name; }
};

// The name becomes the last part of the test's name, so within a table it must be unique and made
// of letters, digits and underscores.
std::string CaseName(const ::testing::TestParamInfo<SelectionCase>& info) {
    return info.param.name;
}

class DeleteSelectedTest : public ListCommandsTest,
                           public ::testing::WithParamInterface<SelectionCase> {
  protected:
    // The names are checked before the states, so a wrong order is reported as such and not just
    // as states on the wrong rows.
    void CheckDelete(const SelectionCase& c) {
        AddNumberedRows(5, kFolder);
        Select(c.selected);
        Gui().DeleteSelectedItems();
        EXPECT_EQ(c.order, Names());
        EXPECT_EQ(c.states, States());
    }
};

// The item after the last deleted one takes selection and focus; if there is none, the new last
// item does. With 1 and 3 deleted, "4" follows and now sits at row 2. With 0, 2 and 4 deleted
// nothing follows, so "3" at row 1 takes them. An empty selection deletes nothing and sets no
// focus.
const SelectionCase kDeleteCases[] = {
    {"two_apart_select_the_follower", {1, 3}, {L"0", L"2", L"4"}, {0, 0, kSelFocus}},
    {"the_last_selects_the_new_last", {4}, {L"0", L"1", L"2", L"3"}, {0, 0, 0, kSelFocus}},
    {"a_block_at_the_top", {0, 1, 2}, {L"3", L"4"}, {kSelFocus, 0}},
    {"a_block_at_the_end", {3, 4}, {L"0", L"1", L"2"}, {0, 0, kSelFocus}},
    {"the_first_only", {0}, {L"1", L"2", L"3", L"4"}, {kSelFocus, 0, 0, 0}},
    {"every_second", {0, 2, 4}, {L"1", L"3"}, {0, kSelFocus}},
    {"none_changes_nothing", {}, {L"0", L"1", L"2", L"3", L"4"}, {0, 0, 0, 0, 0}},
};

TEST_P(DeleteSelectedTest, DeletesTheSelectionAndSelectsTheItemAfterIt) { CheckDelete(GetParam()); }

TEST_P(DeleteSelectedTest, TheSameWithTheStatesReplacedInBulk) {
    // Needs a name: an unnamed temporary would be destroyed at the end of this statement, and the
    // check would run with the default limits.
    BulkStates bulk;
    CheckDelete(GetParam());
}

// Each of the seven cases runs once for each TEST_P of the fixture, so a line added to the table
// is tested both ways without further code.
INSTANTIATE_TEST_SUITE_P(Table, DeleteSelectedTest, ::testing::ValuesIn(kDeleteCases), CaseName);

// With no row left there is nothing to select and so no new preview to overwrite the old one; the
// command has to blank both previews itself. The marker shows that they were not simply empty from
// the start.
TEST_F(ListCommandsTest, DeletingEveryItemEmptiesTheListAndThePreview) {
    AddNumberedRows(5, kFolder);
    Select({0, 1, 2, 3, 4});
    MarkPreview();
    Gui().DeleteSelectedItems();
    EXPECT_EQ(0, Gui().GetItemCount());
    EXPECT_EQ(L"", BeforePreview());
    EXPECT_EQ(L"", AfterPreview());
}

// Even rewriting the same preview would count as a failure here, because it would replace the
// marker.
TEST_F(ListCommandsTest, DeletingNothingLeavesThePreview) {
    AddNumberedRows(2, kFolder);
    MarkPreview();
    Gui().DeleteSelectedItems();
    EXPECT_EQ(kMarker, BeforePreview());
}

// Deleting "abc.txt" moves "bcd.txt" to row 0 and selects it. Replacing "b" by "X" then gives
// "Xcd.txt", so both previews must have been computed for the new row and not kept from the
// deleted one.
TEST_F(ListCommandsTest, TheNewSelectionAfterADeleteIsPreviewed) {
    AddRows({{L"abc.txt", kFolder}, {L"bcd.txt", kFolder}});
    SetText(ControlId::kFindEdit, L"b");
    SetText(ControlId::kReplaceEdit, L"X");
    Select({0});
    Gui().DeleteSelectedItems();
    EXPECT_EQ(L"bcd.txt", BeforePreview());
    EXPECT_EQ(L"Xcd.txt", AfterPreview());
}

class MoveUpTest : public ListCommandsTest, public ::testing::WithParamInterface<SelectionCase> {
  protected:
    void CheckMove(const SelectionCase& c) {
        AddNumberedRows(5, kFolder);
        Select(c.selected);
        Gui().MoveSelectionUp();
        EXPECT_EQ(c.order, Names());
        EXPECT_EQ(c.states, States());
        // A move has to carry the folder column along with the name. All rows share one folder, so
        // this catches a folder text lost or blanked by the move.
        for (const ListRow& row : Rows()) EXPECT_EQ(kFolder, row.second);
    }
};

// A selected block that touches the top cannot move and stays selected; the other blocks trade
// places with the row above them. The last moved row gets the focus. For 0, 1 and 3 selected, 0
// and 1 stay, "3" passes "2" to row 2 and is focused there. When nothing moves, no focus is set,
// as in the case with everything selected.
const SelectionCase kMoveUpCases[] = {
    {"a_block_moves_up_as_a_whole",
     {2, 3},
     {L"0", L"2", L"3", L"1", L"4"},
     {0, kSel, kSelFocus, 0, 0}},
    {"the_first_item_alone_stays", {0}, {L"0", L"1", L"2", L"3", L"4"}, {kSel, 0, 0, 0, 0}},
    {"a_block_at_the_top_stays_selected",
     {0, 1},
     {L"0", L"1", L"2", L"3", L"4"},
     {kSel, kSel, 0, 0, 0}},
    {"a_block_at_the_top_stays_and_the_others_move",
     {0, 1, 3},
     {L"0", L"1", L"3", L"2", L"4"},
     {kSel, kSel, kSelFocus, 0, 0}},
    {"the_first_item_stays_and_the_others_move",
     {0, 2, 4},
     {L"0", L"2", L"1", L"4", L"3"},
     {kSel, kSel, 0, kSelFocus, 0}},
    {"everything_selected_stays",
     {0, 1, 2, 3, 4},
     {L"0", L"1", L"2", L"3", L"4"},
     {kSel, kSel, kSel, kSel, kSel}},
    {"two_apart_each_move_up", {1, 3}, {L"1", L"0", L"3", L"2", L"4"}, {kSel, 0, kSelFocus, 0, 0}},
    {"a_block_below_the_top", {1, 2}, {L"1", L"2", L"0", L"3", L"4"}, {kSel, kSelFocus, 0, 0, 0}},
    {"the_last_item_moves_up", {4}, {L"0", L"1", L"2", L"4", L"3"}, {0, 0, 0, kSelFocus, 0}},
    {"nothing_selected", {}, {L"0", L"1", L"2", L"3", L"4"}, {0, 0, 0, 0, 0}},
};

TEST_P(MoveUpTest, MovesEachSelectedItemUpByOne) { CheckMove(GetParam()); }

// The table must hold unchanged here: dropping the states at once and setting them slice by slice
// may differ in the steps but not in the result.
TEST_P(MoveUpTest, TheSameWithTheStatesReplacedInBulk) {
    BulkStates bulk;
    CheckMove(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Table, MoveUpTest, ::testing::ValuesIn(kMoveUpCases), CaseName);

class MoveDownTest : public ListCommandsTest, public ::testing::WithParamInterface<SelectionCase> {
  protected:
    void CheckMove(const SelectionCase& c) {
        AddNumberedRows(5, kFolder);
        Select(c.selected);
        Gui().MoveSelectionDown();
        EXPECT_EQ(c.order, Names());
        EXPECT_EQ(c.states, States());
        for (const ListRow& row : Rows()) EXPECT_EQ(kFolder, row.second);
    }
};

// The mirror of the table for moving up: a block that touches the end stays, and the first moved
// row gets the focus, not the last. Rows 2 and 3 go to 3 and 4 with the focus on 3; with 1, 3 and
// 4 selected, "1" alone moves, to row 2, and is focused.
const SelectionCase kMoveDownCases[] = {
    {"a_block_moves_down_as_a_whole",
     {2, 3},
     {L"0", L"1", L"4", L"2", L"3"},
     {0, 0, 0, kSelFocus, kSel}},
    {"the_last_item_alone_stays", {4}, {L"0", L"1", L"2", L"3", L"4"}, {0, 0, 0, 0, kSel}},
    {"a_block_at_the_end_stays_selected",
     {3, 4},
     {L"0", L"1", L"2", L"3", L"4"},
     {0, 0, 0, kSel, kSel}},
    {"a_block_at_the_end_stays_and_the_others_move",
     {1, 3, 4},
     {L"0", L"2", L"1", L"3", L"4"},
     {0, 0, kSelFocus, kSel, kSel}},
    {"the_last_item_stays_and_the_others_move",
     {0, 2, 4},
     {L"1", L"0", L"3", L"2", L"4"},
     {0, kSelFocus, 0, kSel, kSel}},
    {"everything_selected_stays",
     {0, 1, 2, 3, 4},
     {L"0", L"1", L"2", L"3", L"4"},
     {kSel, kSel, kSel, kSel, kSel}},
    {"the_first_item_moves_down", {0}, {L"1", L"0", L"2", L"3", L"4"}, {0, kSelFocus, 0, 0, 0}},
    {"two_apart_each_move_down",
     {0, 2},
     {L"1", L"0", L"3", L"2", L"4"},
     {0, kSelFocus, 0, kSel, 0}},
    {"nothing_selected", {}, {L"0", L"1", L"2", L"3", L"4"}, {0, 0, 0, 0, 0}},
};

TEST_P(MoveDownTest, MovesEachSelectedItemDownByOne) { CheckMove(GetParam()); }

TEST_P(MoveDownTest, TheSameWithTheStatesReplacedInBulk) {
    BulkStates bulk;
    CheckMove(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Table, MoveDownTest, ::testing::ValuesIn(kMoveDownCases), CaseName);

// On an empty list there is no row to trade places with, and a single row touches both ends at
// once, so each command must leave it alone and also give it no focus.
TEST_F(ListCommandsTest, MovesOnAnEmptyOrOneItemListChangeNothing) {
    Gui().MoveSelectionUp();
    Gui().MoveSelectionDown();
    EXPECT_EQ(0, Gui().GetItemCount());
    AddNumberedRows(1, kFolder);
    Select({0});
    Gui().MoveSelectionUp();
    Gui().MoveSelectionDown();
    EXPECT_EQ(std::vector<std::wstring>{L"0"}, Names());
    EXPECT_EQ(std::vector<UINT>{kSel}, States());
}

// The same selection moved on a longer list with several blocks: each block
// moves as a whole, the others stay (checked against a model of the moves).
TEST_F(ListCommandsTest, SeveralBlocksMoveDownAndBackUp) {
    AddNumberedRows(12, kFolder);
    Select({1, 2, 5, 8, 9, 10});
    // The block 1-2 passes "3", row 5 passes "6" and the block 8-10 passes "11", which puts "11"
    // at row 8. The first moved row, 1, lands on row 2 and takes the focus.
    Gui().MoveSelectionDown();
    EXPECT_EQ((std::vector<std::wstring>{L"0", L"3", L"1", L"2", L"4", L"6", L"5", L"7", L"11",
                                         L"8", L"9", L"10"}),
              Names());
    EXPECT_EQ((std::vector<UINT>{0, 0, kSelFocus, kSel, 0, 0, kSel, 0, 0, kSel, kSel, kSel}),
              States());
    // Works on the selection the first move left, so it also checks that those states are real and
    // not just displayed. The original order comes back, but the focus is now on the last moved
    // row, 10, since moving up focuses the other end.
    Gui().MoveSelectionUp();
    EXPECT_EQ((std::vector<std::wstring>{L"0", L"1", L"2", L"3", L"4", L"5", L"6", L"7", L"8", L"9",
                                         L"10", L"11"}),
              Names());
    EXPECT_EQ((std::vector<UINT>{0, kSel, kSel, 0, 0, kSel, 0, 0, kSel, kSel, kSelFocus, 0}),
              States());
}

// ------------------------------------------------------------ Select all, clear

struct SelectAllCase {
    const char* name;
    // Row indexes selected before the command; the focus is set separately through the next field.
    std::vector<int> selected;
    int focused;  // -1 for none
    std::vector<UINT> states;
    friend void PrintTo(const SelectAllCase& c, std::ostream* os) { *os << c.name; }
};

class SelectAllTest : public ListCommandsTest, public ::testing::WithParamInterface<SelectAllCase> {
  protected:
    void CheckSelectAll(const SelectAllCase& c) {
        AddNumberedRows(4, kFolder);
        Select(c.selected);
        // The focus is added to the state the row already has, so a row that was selected as well,
        // such as row 3 in the third case, stays selected.
        if (c.focused >= 0) SetRowState(c.focused, RowState(c.focused) | LVIS_FOCUSED);
        Gui().SelectAllItems();
        EXPECT_EQ(c.states, States());
        // Works for the cases without focus too, as GetFocusedItem() gives -1 when no row has it,
        // the same value the table uses.
        EXPECT_EQ(c.focused, Gui().GetFocusedItem());
    }
};

// Select all changes the selection alone: a focus set before stays on its row, and where there was
// none, none appears. The last case shows that a partial selection is completed rather than
// inverted.
const SelectAllCase kSelectAllCases[] = {
    {"keeps_the_focus", {}, 2, {kSel, kSel, kSelFocus, kSel}},
    {"without_focus_none_is_focused", {}, -1, {kSel, kSel, kSel, kSel}},
    {"focus_on_a_selected_item", {0, 3}, 3, {kSel, kSel, kSel, kSelFocus}},
    {"some_selected_before", {1}, -1, {kSel, kSel, kSel, kSel}},
};

TEST_P(SelectAllTest, SelectsEveryItem) { CheckSelectAll(GetParam()); }

TEST_P(SelectAllTest, TheSameWithTheStatesReplacedInBulk) {
    BulkStates bulk;
    CheckSelectAll(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Table, SelectAllTest, ::testing::ValuesIn(kSelectAllCases),
                         [](const ::testing::TestParamInfo<SelectAllCase>& info) {
                             return std::string(info.param.name);
                         });

// The focus is checked too: a command that tried to focus a first row here would have none to give
// it to.
TEST_F(ListCommandsTest, SelectAllOnAnEmptyListDoesNothing) {
    Gui().SelectAllItems();
    EXPECT_EQ(0, Gui().GetItemCount());
    EXPECT_EQ(-1, Gui().GetFocusedItem());
}

TEST_F(ListCommandsTest, ClearEmptiesTheListAndThePreview) {
    AddRows({{L"abc.txt", kFolder}, {L"x.txt", kFolder}});
    SetText(ControlId::kFindEdit, L"b");
    SetRowState(0, kSelFocus);
    // Makes sure that there is a preview to clear; otherwise the empty previews at the end would
    // prove nothing.
    ASSERT_EQ(L"abc.txt", BeforePreview());
    Gui().ClearList();
    EXPECT_EQ(0, Gui().GetItemCount());
    EXPECT_EQ(L"", BeforePreview());
    EXPECT_EQ(L"", AfterPreview());
}

// ------------------------------------------------------------ A folder's files

// A folder with two plain files, a hidden, a read-only, a system and a
// hidden system file, and a subfolder with a file of its own.
class FolderFilesTest : public ListCommandsTest {
  protected:
    // The base class comes first because it sets up the window. If a helper below fails with an
    // ASSERT, gtest records a fatal failure in SetUp and does not run the test body, so no test
    // compares against a half-built folder.
    void SetUp() override {
        ListCommandsTest::SetUp();
        folder_.AddFile(L"a.txt");
        folder_.AddFile(L"b.txt");
        AddWithAttributes(L"hidden.txt", FILE_ATTRIBUTE_HIDDEN);
        AddWithAttributes(L"readonly.txt", FILE_ATTRIBUTE_READONLY);
        AddWithAttributes(L"system.sys", FILE_ATTRIBUTE_SYSTEM);
        AddWithAttributes(L"hiddensystem.sys", FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_HIDDEN);
        folder_.AddFolder(L"sub");
        folder_.AddFile(L"sub\\inner.txt");
    }
    void AddWithAttributes(const std::wstring& name, DWORD attributes) {
        const std::wstring path = folder_.AddFile(name);
        ASSERT_TRUE(SetFileAttributesW(path.c_str(), attributes));
        // Masked with the wanted bits, because the file system may add others, such as the archive
        // bit. The read-back tells a file system that drops attributes from a listing that handles
        // them wrongly.
        ASSERT_EQ(attributes, GetFileAttributesW(path.c_str()) & attributes)
            << "the file system keeps no attributes for " << vexal_test::Utf8(name);
    }
    // Four of the six files at the top: the two with the system attribute are left out, whether
    // hidden or not, and inner.txt belongs to the subfolder. Sorted so that it can be compared
    // with SortedRows().
    std::vector<ListRow> Expected() {
        std::vector<ListRow> rows = {{L"a.txt", folder_.Path()},
                                     {L"b.txt", folder_.Path()},
                                     {L"hidden.txt", folder_.Path()},
                                     {L"readonly.txt", folder_.Path()}};
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    vexal_test::TempFolder folder_;
};

TEST_F(FolderFilesTest, ListsFilesButNeitherSystemFilesNorSubfolders) {
    Gui().AddFolderFiles(WithoutBackslash(folder_.Path()).c_str());
    EXPECT_EQ(Expected(), SortedRows());
}

// A doubled backslash would still open the folder but would show in the rows' folder column, which
// is compared with the path ending in a single one.
TEST_F(FolderFilesTest, AFolderPathWithItsBackslashGetsNoSecondOne) {
    Gui().AddFolderFiles(folder_.Path().c_str());
    EXPECT_EQ(Expected(), SortedRows());
}

TEST_F(FolderFilesTest, TheSameFolderTwiceListsItsFilesTwice) {
    Gui().AddFolderFiles(folder_.Path().c_str());
    Gui().AddFolderFiles(folder_.Path().c_str());
    std::vector<ListRow> twice = Expected();
    // A second vector is needed because a vector's insert does not allow a range taken from the
    // vector itself.
    const std::vector<ListRow> once = Expected();
    twice.insert(twice.end(), once.begin(), once.end());
    // Two sorted lists placed one after the other are not sorted as a whole, so the result is
    // sorted again before the comparison.
    std::sort(twice.begin(), twice.end());
    EXPECT_EQ(twice, SortedRows());
}

TEST_F(FolderFilesTest, AddsAtTheEndAndLeavesSelectionAndFocus) {
    AddRows({{L"first", kFolder}});
    SetRowState(0, kSelFocus);
    Gui().AddFolderFiles(folder_.Path().c_str());
    EXPECT_EQ((ListRow{L"first", kFolder}), Rows().front());
    // The row already there plus the four listed files.
    EXPECT_EQ(5u, Rows().size());
    EXPECT_EQ(0, Gui().GetFocusedItem());
    EXPECT_EQ(1, static_cast<int>(SendMessageW(ListView(), LVM_GETSELECTEDCOUNT, 0, 0)));
}

TEST_F(FolderFilesTest, TheCurrentDirectoryIsRestored) {
    vexal_test::TempFolder elsewhere;
    ASSERT_TRUE(SetCurrentDirectoryW(elsewhere.Path().c_str()));
    Gui().AddFolderFiles(folder_.Path().c_str());
    wchar_t current[MAX_PATH] = L"";
    GetCurrentDirectoryW(MAX_PATH, current);
    // Both sides lose their trailing backslash because GetCurrentDirectoryW gives one for a drive
    // root alone, while the temporary folder's path always ends with one here.
    EXPECT_EQ(WithoutBackslash(elsewhere.Path()), WithoutBackslash(current));
    wchar_t temp[MAX_PATH] = L"";
    GetTempPathW(MAX_PATH, temp);
    // Moves the process out of `elsewhere` before that object goes out of scope: Windows does not
    // remove a directory that is some process's current one.
    SetCurrentDirectoryW(temp);
}

// The current directory holds a file on purpose. If the command entered the folder and then listed
// wherever it was, a failed change of directory would list not_mine.txt.
TEST_F(ListCommandsTest, AMissingFolderAddsNothingFromTheCurrentDirectory) {
    vexal_test::TempFolder current;
    current.AddFile(L"not_mine.txt");
    ASSERT_TRUE(SetCurrentDirectoryW(current.Path().c_str()));
    Gui().AddFolderFiles((current.Path() + L"missing").c_str());
    EXPECT_EQ(0, Gui().GetItemCount());
    wchar_t temp[MAX_PATH] = L"";
    GetTempPathW(MAX_PATH, temp);
    SetCurrentDirectoryW(temp);
}

TEST_F(ListCommandsTest, FilesWhosePathWouldReach260CharactersAreSkipped) {
    vexal_test::TempFolder folder;
    // A folder path of 240 characters with its backslash.
    const std::wstring deep = folder.Path() + std::wstring(239 - folder.Path().size(), L'd');
    // The path has 239 characters, still under the 248 that CreateDirectoryW accepts without a
    // prefix, so a plain call is enough. The padding needs a temporary folder whose path is
    // shorter than 239 characters.
    ASSERT_TRUE(CreateDirectoryW(deep.c_str(), nullptr));
    const std::wstring directory = deep + L"\\";
    ASSERT_EQ(240u, directory.size());
    // MAX_PATH, 260, counts the terminating null, so 259 characters are the longest path that
    // fits: 240 + 19 = 259 fits, 240 + 20 = 260 does not. The two names lie on either side of the
    // limit.
    const std::wstring fits(19, L'f');     // 259 characters in all
    const std::wstring tooLong(20, L'g');  // 260
    for (const std::wstring& name : {fits, tooLong}) {
        HANDLE file = CreateFileW((L"\\\\?\\" + directory + name).c_str(), GENERIC_WRITE, 0,
                                  nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(INVALID_HANDLE_VALUE, file) << "could not create " << name.size();
        CloseHandle(file);
    }
    Gui().AddFolderFiles(directory.c_str());
    EXPECT_EQ((std::vector<ListRow>{{fits, directory}}), Rows());
    // Needs the prefix again, as a plain path of 260 characters is over the ordinary limit. It is
    // deleted here so that the folder does not keep a file that plain paths cannot reach.
    DeleteFileW((L"\\\\?\\" + directory + tooLong).c_str());
}

// ------------------------------------------------------------ The folder browser

TEST_F(FolderFilesTest, TheFolderChosenInTheBrowserIsAdded) {
    // Must exist before AddDirectory(), which returns only once the browser is closed; a watcher
    // started afterwards would never get its turn.
    ModalWatcher watcher({vexal_test::ChooseFolder(WithoutBackslash(folder_.Path()))});
    Gui().AddDirectory();
    watcher.Stop();
    EXPECT_EQ(ModalWatcher::kAllStepsDone, watcher.Report());
    EXPECT_EQ(Expected(), SortedRows());
    ASSERT_EQ(1u, watcher.Seen().size());
    EXPECT_EQ(L"folder", watcher.Seen()[0].kind);
}

// Cancelling gives no folder; the list has to stay empty rather than receive the files of a
// default or earlier folder.
TEST_F(FolderFilesTest, ACancelledBrowserAddsNothing) {
    ModalWatcher watcher({vexal_test::CancelDialog()});
    Gui().AddDirectory();
    watcher.Stop();
    EXPECT_EQ(ModalWatcher::kAllStepsDone, watcher.Report());
    EXPECT_EQ(0, Gui().GetItemCount());
}

// Drives the folder browser of the calling thread from a thread of its own:
// selects an item (a path, or an item list of a virtual folder), waits until
// the status line shows `expectedStatus`, notes the status line and presses OK.
class BrowserDriver {
  public:
    // Build it on the thread that will open the browser, as GetCurrentThreadId() is taken here and
    // later limits the search to that thread's windows. A non-null `item` is used instead of
    // `path`. The item list is not copied, so the caller must keep it until Join() has returned.
    BrowserDriver(std::wstring path, PCIDLIST_ABSOLUTE item, std::wstring expectedStatus)
        : path_(std::move(path)),
          item_(item),
          expected_(std::move(expectedStatus)),
          thread_(GetCurrentThreadId()),
          worker_([this] { Run(); }) {}
    // Destroying a std::thread that is still joinable ends the process, so the driver waits even
    // when a test leaves early. The wait is bounded because Run() stops polling after its timeout.
    ~BrowserDriver() { Join(); }
    void Join() {
        if (worker_.joinable()) worker_.join();
    }
    // Gives the text noted last, also after a timeout, so a failed comparison shows what the
    // browser displayed instead.
    std::wstring Status() {
        std::lock_guard<std::mutex> lock(mutex_);
        return status_;
    }

  private:
    // Several windows of the thread can be dialogs, which share the class #32770; the browser is
    // the visible one that contains a tree view. The callback has no captures, so the result goes
    // back through the LPARAM, and returning FALSE ends the enumeration at the first match. Null
    // means the browser is not open yet.
    static HWND FindBrowser(DWORD thread) {
        HWND found = nullptr;
        EnumThreadWindows(
            thread,
            [](HWND window, LPARAM param) -> BOOL {
                wchar_t name[16] = L"";
                GetClassNameW(window, name, 16);
                if (std::wstring(name) == L"#32770" && IsWindowVisible(window) &&
                    vexal_test::FindChild(window, WC_TREEVIEWW)) {
                    *reinterpret_cast<HWND*>(param) = window;
                    return FALSE;
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&found));
        return found;
    }
    // The text of the browser's status line: the static that shows the prefix.
    static std::wstring StatusLine(HWND browser) {
        std::wstring status;
        EnumChildWindows(
            browser,
            [](HWND child, LPARAM param) -> BOOL {
                wchar_t text[MAX_PATH + 16] = L"";
                DWORD_PTR copied = 0;
                // The text is asked from another thread, and that thread must answer. The timeout
                // of one second keeps a busy or hung dialog from blocking the driver; the buffer
                // then stays empty and the control is passed over.
                SendMessageTimeoutW(child, WM_GETTEXT, MAX_PATH + 16,
                                    reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 1000,
                                    &copied);
                // Searching backwards from position 0 can match at the start alone, so this asks
                // whether the text begins with the prefix.
                if (std::wstring(text).rfind(kStatusPrefix, 0) == 0) {
                    *reinterpret_cast<std::wstring*>(param) = text;
                    return FALSE;
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&status));
        return status;
    }
    // Polls about every 20 ms: find the browser, request the selection, read the status line, and
    // press OK once the line is exactly the expected text. The dialog builds its tree and updates
    // its status in its own time, so no single moment can be relied on.
    void Run() {
        const auto start = std::chrono::steady_clock::now();
        const auto timeout = std::chrono::seconds(8);
        HWND browser = nullptr;
        // Set one second back, so the first request goes out as soon as the browser is found
        // instead of after the 500 ms between repeats.
        auto asked = start - std::chrono::seconds(1);
        while (std::chrono::steady_clock::now() - start < timeout) {
            if (!browser) browser = FindBrowser(thread_);
            // The request is repeated, since one sent while the dialog is still filling its tree
            // may have no effect.
            if (browser &&
                std::chrono::steady_clock::now() - asked > std::chrono::milliseconds(500)) {
                DWORD_PTR ignored = 0;
                // BFFM_SETSELECTION reads wParam to learn what lParam holds: TRUE for a path
                // string, FALSE for an item list. A wrong pair would make the dialog read one as
                // the other.
                const WPARAM byPath = item_ ? FALSE : TRUE;
                const LPARAM what = item_ ? reinterpret_cast<LPARAM>(item_)
                                          : reinterpret_cast<LPARAM>(path_.c_str());
                SendMessageTimeoutW(browser, BFFM_SETSELECTIONW, byPath, what, SMTO_ABORTIFHUNG,
                                    1000, &ignored);
                asked = std::chrono::steady_clock::now();
            }
            if (browser) {
                const std::wstring status = StatusLine(browser);
                {
                    // Noted before the comparison, so Status() has the text both when it matches
                    // and when the timeout comes first.
                    std::lock_guard<std::mutex> lock(mutex_);
                    status_ = status;
                }
                if (status == expected_) {
                    // Posted rather than sent: the driver need not wait while the dialog closes,
                    // and it can end at once.
                    PostMessageW(browser, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
                    return;
                }
            }
            Sleep(20);
        }
        // After eight seconds without the expected text the dialog is cancelled, so AddDirectory()
        // returns and the test fails on its checks instead of hanging.
        if (browser) PostMessageW(browser, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    }

    std::wstring path_;
    PCIDLIST_ABSOLUTE item_;
    std::wstring expected_;
    DWORD thread_;
    std::mutex mutex_;
    std::wstring status_;
    // Declared last because members are initialised in the order of declaration: the thread starts
    // at once and reads the others, which must all exist by then.
    std::thread worker_;
};

TEST_F(FolderFilesTest, TheStatusLineShowsThePathOfTheSelection) {
    const std::wstring path = WithoutBackslash(folder_.Path());
    BrowserDriver driver(path, nullptr, kStatusPrefix + path);
    Gui().AddDirectory();
    // OK is posted by the driver, but its thread may still be finishing when AddDirectory()
    // returns.
    driver.Join();
    EXPECT_EQ(kStatusPrefix + path, driver.Status());
    EXPECT_EQ(Expected(), SortedRows());
}

TEST_F(ListCommandsTest, AnItemWithoutAFileSystemPathAddsNothing) {
    PIDLIST_ABSOLUTE computer = nullptr;
    ASSERT_EQ(S_OK, SHGetSpecialFolderLocation(nullptr, CSIDL_DRIVES, &computer));
    // The computer's item has no path of its own, so the status line is expected to be the bare
    // prefix; the item list is what selects it.
    BrowserDriver driver(L"", computer, kStatusPrefix);
    Gui().AddDirectory();
    driver.Join();
    // Freed after the join, as the driver passes this pointer to the browser for as long as it
    // runs.
    CoTaskMemFree(computer);
    EXPECT_EQ(kStatusPrefix, driver.Status());
    EXPECT_EQ(0, Gui().GetItemCount());
}

// A drive root of the prefix: its path ends with a backslash already.
class DriveRootTest : public ListCommandsTest {
  protected:
    void SetUp() override {
        ListCommandsTest::SetUp();
        // The process id keeps test programs running side by side from using the same file.
        // CREATE_NEW fails on an existing file, so one that was there before is neither
        // overwritten nor, later, taken for this test's own.
        path_ = kRoot + std::wstring(L"vexal-h9-root-") + std::to_wstring(GetCurrentProcessId()) +
                L".txt";
        HANDLE file = CreateFileW(path_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(INVALID_HANDLE_VALUE, file);
        CloseHandle(file);
    }
    // The file lies in the root itself, outside any temporary folder, so it has to be deleted by
    // name.
    void TearDown() override {
        DeleteFileW(path_.c_str());
        ListCommandsTest::TearDown();
    }
    // Cuts off the three characters of "C:\", which leaves the name as the list shows it.
    std::wstring Name() const { return path_.substr(3); }
    static constexpr const wchar_t* kRoot = L"C:\\";
    std::wstring path_;
};

TEST_F(DriveRootTest, ADriveRootGetsNoSecondBackslash) {
    ModalWatcher watcher({vexal_test::ChooseFolder(kRoot)});
    Gui().AddDirectory();
    watcher.Stop();
    EXPECT_EQ(ModalWatcher::kAllStepsDone, watcher.Report());
    const std::vector<ListRow> rows = Rows();
    // Searched for rather than compared as a whole list, since the root may hold other files that
    // are listed as well.
    EXPECT_NE(rows.end(), std::find(rows.begin(), rows.end(), ListRow{Name(), kRoot}));
    // A second backslash added to the root would show here as "C:\\" in the folder column.
    for (const ListRow& row : rows) EXPECT_EQ(kRoot, row.second);
}

// ------------------------------------------------------------ The browser's callback

// A window that stands in for the browser and notes the status texts it is sent.
class StatusWindow {
  public:
    // Later objects register the same class name again; that call fails, but the class from the
    // first registration is still there and the window is created from it.
    StatusWindow() {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = Proc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"VexalStatusWindow";
        RegisterClassW(&wc);
        window_ = CreateWindowExW(0, wc.lpszClassName, L"browser", WS_POPUP, 0, 0, 10, 10, nullptr,
                                  nullptr, wc.hInstance, nullptr);
        // Set after the window exists, so messages that arrive during its creation go to
        // DefWindowProcW. The window procedure has no object of its own and finds it through this
        // pointer, which means one StatusWindow at a time.
        current_ = this;
    }
    ~StatusWindow() {
        DestroyWindow(window_);
        current_ = nullptr;
    }
    HWND Handle() const { return window_; }
    std::vector<std::wstring> texts;

  private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == BFFM_SETSTATUSTEXTW && current_) {
            // Copied into a string at once, because the sender's text need not outlive the
            // message.
            current_->texts.emplace_back(reinterpret_cast<const wchar_t*>(lParam));
            return 0;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }
    static inline StatusWindow* current_ = nullptr;
    HWND window_ = nullptr;
};

TEST_F(ListCommandsTest, TheCallbackShowsTheSelectedPathAsStatusText) {
    vexal_test::TempFolder folder;
    const std::wstring path = WithoutBackslash(folder.Path());
    PIDLIST_ABSOLUTE item = ILCreateFromPathW(path.c_str());
    ASSERT_NE(nullptr, item);
    StatusWindow browser;
    EXPECT_EQ(0, FolderBrowserCallback(browser.Handle(), BFFM_SELCHANGED,
                                       reinterpret_cast<LPARAM>(item), 0));
    ILFree(item);
    // Read without pumping messages, so the text must have reached the window before the callback
    // returned, and exactly once.
    EXPECT_EQ(std::vector<std::wstring>{kStatusPrefix + path}, browser.texts);
}

// For an item without a path the callback must still send a text; otherwise the path of the folder
// selected before would stay on the status line.
TEST_F(ListCommandsTest, TheCallbackShowsAnEmptyPathForAVirtualItem) {
    PIDLIST_ABSOLUTE computer = nullptr;
    ASSERT_EQ(S_OK, SHGetSpecialFolderLocation(nullptr, CSIDL_DRIVES, &computer));
    StatusWindow browser;
    EXPECT_EQ(0, FolderBrowserCallback(browser.Handle(), BFFM_SELCHANGED,
                                       reinterpret_cast<LPARAM>(computer), 0));
    CoTaskMemFree(computer);
    EXPECT_EQ(std::vector<std::wstring>{kStatusPrefix}, browser.texts);
}

TEST_F(ListCommandsTest, AnInvalidTypedFolderIsRefusedAndTheBrowserStaysOpen) {
    StatusWindow browser;
    ModalWatcher watcher({vexal_test::ExpectMessage(L"Error", L"不正なフォルダ")});
    const int result = FolderBrowserCallback(browser.Handle(), BFFM_VALIDATEFAILEDW,
                                             reinterpret_cast<LPARAM>(L"nowhere"), 0);
    watcher.Stop();
    // For BFFM_VALIDATEFAILED a nonzero result keeps the browser open, while zero would close it.
    // The message box is modal, so the watcher has to answer it before the callback can return.
    EXPECT_EQ(1, result);
    EXPECT_EQ(ModalWatcher::kAllStepsDone, watcher.Report());
}

TEST_F(ListCommandsTest, TheCallbackIgnoresOtherMessages) {
    StatusWindow browser;
    EXPECT_EQ(0, FolderBrowserCallback(browser.Handle(), BFFM_INITIALIZED, 0, 0));
    EXPECT_TRUE(browser.texts.empty());
}

// ------------------------------------------------------------ Routes

// A list command reached from a list button or a menu command: five rows
// "0" to "4" with rows 2 and 3 selected beforehand.
struct RouteCase {
    const char* name;
    // Decides how `source` is read, as a control identifier or as a menu command.
    bool button;     // a click of the control, else a menu command
    int32_t source;  // control identifier or command
    std::vector<std::wstring> order;
    friend void PrintTo(const RouteCase& c, std::ostream* os) { *os << c.name; }
};

class ListRouteTest : public ListCommandsTest, public ::testing::WithParamInterface<RouteCase> {
  protected:
    void Trigger(const RouteCase& c) {
        if (c.button) {
            Click(c.source);
        } else {
            // Menu commands are 16-bit values in WM_COMMAND, while the table stores both kinds of
            // source in 32 bits.
            Menu(static_cast<WORD>(c.source));
        }
    }
};

const std::vector<std::wstring> kUnchanged = {L"0", L"1", L"2", L"3", L"4"};

// Rows 2 and 3 are chosen so that deleting, clearing, moving up and moving down give four
// different orders, none of them the original. A button or menu item wired to the wrong command,
// or to none, therefore fails.
const RouteCase kRouteCases[] = {
    {"button_delete", true, ControlId::kDeleteButton, {L"0", L"1", L"4"}},
    {"button_clear", true, ControlId::kClearButton, {}},
    {"button_up", true, ControlId::kUpButton, {L"0", L"2", L"3", L"1", L"4"}},
    {"button_down", true, ControlId::kDownButton, {L"0", L"1", L"4", L"2", L"3"}},
    {"menu_delete", false, IDM_DELETE_ITEMS, {L"0", L"1", L"4"}},
    {"menu_clear", false, IDM_CLEAR_LIST, {}},
    {"menu_up", false, IDM_MOVE_UP, {L"0", L"2", L"3", L"1", L"4"}},
    {"menu_down", false, IDM_MOVE_DOWN, {L"0", L"1", L"4", L"2", L"3"}},
};

TEST_P(ListRouteTest, ReachesItsCommand) {
    const RouteCase& c = GetParam();
    AddNumberedRows(5, kFolder);
    Select({2, 3});
    Trigger(c);
    EXPECT_EQ(c.order, Names());
}

INSTANTIATE_TEST_SUITE_P(Routes, ListRouteTest, ::testing::ValuesIn(kRouteCases),
                         [](const ::testing::TestParamInfo<RouteCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(ListCommandsTest, TheSelectAllCommandSelectsEveryItem) {
    AddNumberedRows(3, kFolder);
    Menu(IDM_SELECT_ALL);
    EXPECT_EQ((std::vector<UINT>{kSel, kSel, kSel}), States());
}

// The two sources of each dialog command: the dialog opens with its title.
struct DialogRouteCase {
    const char* name;
    bool button;
    int32_t source;
    // Tells the folder browser from a file dialog, which is enough for the rows that have no
    // caption to compare.
    const wchar_t* kind;     // the kind of dialog the watcher reports
    const wchar_t* caption;  // its caption; nullptr for the system's own
};

void PrintTo(const DialogRouteCase& c, std::ostream* os) { *os << c.name; }

class DialogRouteTest : public ListCommandsTest,
                        public ::testing::WithParamInterface<DialogRouteCase> {};

const DialogRouteCase kDialogRouteCases[] = {
    {"button_directory", true, ControlId::kDirectoryButton, L"folder", nullptr},
    {"menu_directory", false, IDM_ADD_DIRECTORY, L"folder", nullptr},
    {"menu_folder_tree", false, IDM_ADD_FOLDER_TREE, L"folder", nullptr},
    {"button_add_files", true, ControlId::kAddFilesButton, L"file", L"ファイルをリストに追加"},
    {"menu_add_files", false, IDM_ADD_FILES, L"file", L"ファイルをリストに追加"},
    {"menu_export_names", false, IDM_EXPORT_NAMES, L"file", L"リストの保存"},
    {"menu_export_paths", false, IDM_EXPORT_PATHS, L"file", L"リストの保存"},
};

TEST_P(DialogRouteTest, OpensItsDialog) {
    const DialogRouteCase& c = GetParam();
    // The dialog is cancelled as soon as it appears: the route is the subject here, and the list
    // must still be empty at the end.
    ModalWatcher watcher({vexal_test::CancelDialog()});
    if (c.button) {
        Click(c.source);
    } else {
        Menu(static_cast<WORD>(c.source));
    }
    watcher.Stop();
    EXPECT_EQ(ModalWatcher::kAllStepsDone, watcher.Report());
    // One dialog and no more: a source that opened a second, or a message box after the cancel,
    // would be seen here.
    ASSERT_EQ(1u, watcher.Seen().size());
    EXPECT_EQ(c.kind, watcher.Seen()[0].kind);
    // The folder browser's title comes from the system and can depend on the language of Windows,
    // so it is not compared.
    if (c.caption) {
        EXPECT_EQ(c.caption, watcher.Seen()[0].caption);
    }
    EXPECT_EQ(0, Gui().GetItemCount());
}

INSTANTIATE_TEST_SUITE_P(Routes, DialogRouteTest, ::testing::ValuesIn(kDialogRouteCases),
                         [](const ::testing::TestParamInfo<DialogRouteCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace vexal_gui_test
