// The list commands on selections large enough that the list replaces its
// states in bulk (every row's state dropped at once, the new selection set
// in slices with the window answering between them): the rows and states
// they leave, the view and the shift-click anchor they keep, and the mouse
// and keyboard selecting as before afterwards.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tests/gui/main_window_fixture.h"

namespace vexal_gui_test {
namespace {

const std::wstring kFolder = L"C:\\large\\";
constexpr UINT kSel = LVIS_SELECTED;
constexpr UINT kSelFocus = LVIS_SELECTED | LVIS_FOCUSED;
// Rows enough for several slices of the default limits and a selection of
// many runs: every tenth row selected.
constexpr int kRows = 20000;
constexpr int kEvery = 10;

// A row as the list shows it: its original number and its states.
using Shown = std::pair<int, UINT>;

class LargeSelectionTest : public OpenedWindowTest {
  protected:
    void AddLargeList(int rows) {
        Gui().SetListRedraw(false);
        for (int i = 0; i < rows; ++i) {
            Gui().InsertItem(i, kFolder.c_str(), std::to_wstring(i).c_str());
        }
        Gui().SetListRedraw(true);
    }
    void SelectEveryTenth(int rows) {
        for (int i = 0; i < rows; i += kEvery) SetRowState(i, kSel);
    }
    std::vector<Shown> Shows() {
        std::vector<Shown> shown;
        const int count = Gui().GetItemCount();
        for (int i = 0; i < count; ++i) {
            vchar name[kMaxPath] = {};
            Gui().GetItemText(i, ListColumn::kName, name, kMaxPath);
            shown.emplace_back(std::stoi(name), RowState(i));
        }
        return shown;
    }
    int TopIndex() { return static_cast<int>(SendMessageW(ListView(), LVM_GETTOPINDEX, 0, 0)); }
    void ScrollTo(int top) {
        SendMessageW(ListView(), LVM_ENSUREVISIBLE, Gui().GetItemCount() - 1, FALSE);
        SendMessageW(ListView(), LVM_ENSUREVISIBLE, top, FALSE);
    }
    int SelectionMark() {
        return static_cast<int>(SendMessageW(ListView(), LVM_GETSELECTIONMARK, 0, 0));
    }
    // A click of the left button on a row's name, with MK_SHIFT or
    // MK_CONTROL as the keys held.
    void ClickRow(int row, WPARAM keys = 0) {
        RECT cell = {};
        cell.left = LVIR_LABEL;
        SendMessageW(ListView(), LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&cell));
        const LPARAM at = MAKELPARAM(cell.left + 2, (cell.top + cell.bottom) / 2);
        SendMessageW(ListView(), WM_LBUTTONDOWN, MK_LBUTTON | keys, at);
        SendMessageW(ListView(), WM_LBUTTONUP, keys, at);
        vexal_test::PumpMessages();
    }
    std::vector<int> SelectedRows() {
        std::vector<int> rows;
        for (int i = 0; i < Gui().GetItemCount(); ++i) {
            if (RowState(i) & kSel) rows.push_back(i);
        }
        return rows;
    }
};

// What each command must leave on kRows rows with every tenth selected and
// no focus, as the commands' small tables give it row by row.
std::vector<Shown> AfterDelete() {
    std::vector<Shown> rows;
    for (int i = 0; i < kRows; ++i) {
        if (i % kEvery != 0) rows.emplace_back(i, 0);
    }
    // The row after the last deleted one takes selection and focus.
    rows[rows.size() - (kEvery - 1)].second = kSelFocus;
    return rows;
}

std::vector<Shown> AfterMoveDown() {
    std::vector<Shown> rows;
    for (int i = 0; i < kRows; ++i) rows.emplace_back(i, 0);
    for (int i = 0; i < kRows; i += kEvery) {
        std::swap(rows[i], rows[i + 1]);
        rows[i + 1].second = i == 0 ? kSelFocus : kSel;
    }
    return rows;
}

std::vector<Shown> AfterMoveUp() {
    std::vector<Shown> rows;
    for (int i = 0; i < kRows; ++i) rows.emplace_back(i, 0);
    // Row 0 is never moved and keeps its selection.
    rows[0].second = kSel;
    for (int i = kEvery; i < kRows; i += kEvery) {
        std::swap(rows[i - 1], rows[i]);
        rows[i - 1].second = kSel;
    }
    rows[kRows - kEvery - 1].second = kSelFocus;
    return rows;
}

std::vector<Shown> AfterSelectAll() {
    std::vector<Shown> rows;
    for (int i = 0; i < kRows; ++i) rows.emplace_back(i, kSel);
    return rows;
}

struct LargeCase {
    const char* name;
    void (CInterfaceGUI::*command)();
    std::vector<Shown> (*expect)();
    friend void PrintTo(const LargeCase& c, std::ostream* os) { *os << c.name; }
};

class LargeCommandTest : public LargeSelectionTest,
                         public ::testing::WithParamInterface<LargeCase> {};

const LargeCase kLargeCases[] = {
    {"delete", &CInterfaceGUI::DeleteSelectedItems, AfterDelete},
    {"move_down", &CInterfaceGUI::MoveSelectionDown, AfterMoveDown},
    {"move_up", &CInterfaceGUI::MoveSelectionUp, AfterMoveUp},
    {"select_all", &CInterfaceGUI::SelectAllItems, AfterSelectAll},
};

TEST_P(LargeCommandTest, LeavesTheRowsAndStatesOfTheSmallTables) {
    AddLargeList(kRows);
    SelectEveryTenth(kRows);
    (Gui().*GetParam().command)();
    const std::vector<Shown> expected = GetParam().expect();
    const std::vector<Shown> shown = Shows();
    ASSERT_EQ(expected.size(), shown.size());
    // One difference is told, not twenty thousand rows.
    for (std::size_t i = 0; i < shown.size(); ++i) {
        ASSERT_EQ(expected[i], shown[i]) << "row " << i;
    }
}

TEST_P(LargeCommandTest, KeepsTheShiftClickAnchor) {
    AddLargeList(kRows);
    SelectEveryTenth(kRows);
    constexpr int kMark = 4321;
    SendMessageW(ListView(), LVM_SETSELECTIONMARK, 0, kMark);
    (Gui().*GetParam().command)();
    EXPECT_EQ(kMark, SelectionMark());
}

INSTANTIATE_TEST_SUITE_P(Commands, LargeCommandTest, ::testing::ValuesIn(kLargeCases),
                         [](const ::testing::TestParamInfo<LargeCase>& info) {
                             return std::string(info.param.name);
                         });

// The commands that keep the focus where it was keep the rows in view (the
// others bring the focused row into view): select all with drawing off,
// the sort with drawing on.
struct ViewCase {
    const char* name;
    void (*run)(CInterfaceGUI& gui);
    friend void PrintTo(const ViewCase& c, std::ostream* os) { *os << c.name; }
};

class KeptViewTest : public LargeSelectionTest, public ::testing::WithParamInterface<ViewCase> {};

const ViewCase kViewCases[] = {
    {"select_all", [](CInterfaceGUI& gui) { gui.SelectAllItems(); }},
    // The rows "0" to "19999" are in name order already: none moves.
    {"sort_by_name", [](CInterfaceGUI& gui) { gui.SortList(ListColumn::kName, false); }},
};

TEST_P(KeptViewTest, TheTopRowStaysAtTheTop) {
    AddLargeList(kRows);
    SelectEveryTenth(kRows);
    constexpr int kTop = 5000;
    ScrollTo(kTop);
    ASSERT_EQ(kTop, TopIndex());
    GetParam().run(Gui());
    vexal_test::PumpMessages();
    EXPECT_EQ(kTop, TopIndex());
}

INSTANTIATE_TEST_SUITE_P(Commands, KeptViewTest, ::testing::ValuesIn(kViewCases),
                         [](const ::testing::TestParamInfo<ViewCase>& info) {
                             return std::string(info.param.name);
                         });

// A dozen rows, the bulk path forced, then the mouse and the keys: the list
// view's own selecting goes on from the states the commands left.
class SelectingAfterBulkTest : public LargeSelectionTest {
  protected:
    void SetUp() override {
        LargeSelectionTest::SetUp();
        CInterfaceGUI::SetStateLimits({0, 1});
        AddLargeList(kSmallRows);
        for (int row : {1, 4, 7}) SetRowState(row, kSel);
    }
    void TearDown() override {
        CInterfaceGUI::SetStateLimits(CInterfaceGUI::kDefaultStateLimits);
        LargeSelectionTest::TearDown();
    }
    static constexpr int kSmallRows = 12;
};

TEST_F(SelectingAfterBulkTest, AClickAfterSelectAllSelectsTheClickedRowAlone) {
    Gui().SelectAllItems();
    ClickRow(5);
    EXPECT_EQ(std::vector<int>{5}, SelectedRows());
    EXPECT_EQ(5, Gui().GetFocusedItem());
    // The click's change reached the main window: the preview shows the row.
    EXPECT_EQ(L"5", BeforePreview());
}

TEST_F(SelectingAfterBulkTest, AShiftClickAfterAMoveSelectsFromTheClickedRow) {
    Gui().MoveSelectionDown();
    ClickRow(3);
    ClickRow(6, MK_SHIFT);
    EXPECT_EQ((std::vector<int>{3, 4, 5, 6}), SelectedRows());
    EXPECT_EQ(6, Gui().GetFocusedItem());
}

TEST_F(SelectingAfterBulkTest, ACtrlClickAfterSelectAllTakesOneRowOut) {
    Gui().SelectAllItems();
    ClickRow(2, MK_CONTROL);
    std::vector<int> expected;
    for (int row = 0; row < kSmallRows; ++row) {
        if (row != 2) expected.push_back(row);
    }
    EXPECT_EQ(expected, SelectedRows());
}

TEST_F(SelectingAfterBulkTest, TheDownKeyAfterAMoveUpSelectsTheNextRowAlone) {
    // Rows 1, 4 and 7 go up to 0, 3 and 6; the focus is on 6.
    Gui().MoveSelectionUp();
    ASSERT_EQ(6, Gui().GetFocusedItem());
    SendMessageW(ListView(), WM_KEYDOWN, VK_DOWN, 0);
    vexal_test::PumpMessages();
    EXPECT_EQ(std::vector<int>{7}, SelectedRows());
    EXPECT_EQ(7, Gui().GetFocusedItem());
}

TEST_F(SelectingAfterBulkTest, RowsSelectedByClicksAfterSelectAllAreWhatDeleteRemoves) {
    Gui().SelectAllItems();
    ClickRow(2);
    ClickRow(9, MK_CONTROL);
    Gui().DeleteSelectedItems();
    std::vector<std::wstring> expected;
    for (int row = 0; row < kSmallRows; ++row) {
        if (row != 2 && row != 9) expected.push_back(std::to_wstring(row));
    }
    EXPECT_EQ(expected, Names());
}

}  // namespace
}  // namespace vexal_gui_test
