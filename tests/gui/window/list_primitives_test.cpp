// The list primitives on the real list view: rows of name and directory,
// inserting, reading, moving and deleting rows, and the focused row.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "tests/gui/main_window_fixture.h"

namespace vexal_gui_test {
namespace {

const std::wstring kFolder = L"C:\\folder\\";

class ListPrimitivesTest : public OpenedWindowTest {};

TEST_F(ListPrimitivesTest, InsertAtTheCountAppendsAndAtZeroPutsFirst) {
    Gui().InsertItem(Gui().GetItemCount(), L"C:\\a\\", L"first.txt");
    Gui().InsertItem(Gui().GetItemCount(), L"C:\\b\\", L"second.txt");
    Gui().InsertItem(0, L"C:\\c\\", L"top.txt");
    EXPECT_EQ(
        (std::vector<ListRow>{
            {L"top.txt", L"C:\\c\\"}, {L"first.txt", L"C:\\a\\"}, {L"second.txt", L"C:\\b\\"}}),
        Rows());
    EXPECT_EQ(3, Gui().GetItemCount());
}

TEST_F(ListPrimitivesTest, InsertInTheMiddleShiftsTheRowsBelow) {
    AddNumberedRows(3, kFolder);
    Gui().InsertItem(1, kFolder.c_str(), L"new");
    EXPECT_EQ((std::vector<std::wstring>{L"0", L"new", L"1", L"2"}), Names());
    EXPECT_EQ(kFolder, CellText(1, 1));
}

TEST_F(ListPrimitivesTest, NewRowsHaveNoState) {
    AddNumberedRows(2, kFolder);
    EXPECT_EQ(0u, RowState(0));
    EXPECT_EQ(0u, RowState(1));
    EXPECT_EQ(-1, Gui().GetFocusedItem());
}

TEST_F(ListPrimitivesTest, GetItemTextReadsNameAndDirectoryColumns) {
    AddRows({{L"名前.txt", L"C:\\日本語\\"}});
    vchar buffer[kMaxPath] = {};
    EXPECT_EQ(6, Gui().GetItemText(0, 0, buffer, kMaxPath));
    EXPECT_EQ(L"名前.txt", std::wstring(buffer));
    EXPECT_EQ(7, Gui().GetItemText(0, 1, buffer, kMaxPath));
    EXPECT_EQ(L"C:\\日本語\\", std::wstring(buffer));
}

TEST_F(ListPrimitivesTest, GetItemTextStopsOneShortOfTheBufferSize) {
    AddRows({{L"abcdef", kFolder}});
    vchar buffer[8];
    std::fill(std::begin(buffer), std::end(buffer), L'#');
    EXPECT_EQ(3, Gui().GetItemText(0, 0, buffer, 4));
    EXPECT_EQ(L"abc", std::wstring(buffer));
    EXPECT_EQ(L'#', buffer[4]);
}

TEST_F(ListPrimitivesTest, GetItemTextOfAMissingRowGivesNothing) {
    AddNumberedRows(1, kFolder);
    vchar buffer[kMaxPath] = {L'#', 0};
    EXPECT_EQ(0, Gui().GetItemText(5, 0, buffer, kMaxPath));
    EXPECT_EQ(0, Gui().GetItemText(-1, 0, buffer, kMaxPath));
}

TEST_F(ListPrimitivesTest, DeleteMovesTheLaterRowsUp) {
    AddNumberedRows(4, kFolder);
    Gui().DeleteItem(1);
    EXPECT_EQ((std::vector<std::wstring>{L"0", L"2", L"3"}), Names());
    Gui().DeleteItem(7);  // no such row: nothing changes
    EXPECT_EQ(3, Gui().GetItemCount());
}

TEST_F(ListPrimitivesTest, FocusedRowIsReported) {
    EXPECT_EQ(-1, Gui().GetFocusedItem()) << "empty list";
    AddNumberedRows(3, kFolder);
    SetRowState(2, LVIS_FOCUSED);
    EXPECT_EQ(2, Gui().GetFocusedItem());
}

struct MoveCase {
    const char* name;
    int32_t index;
    int32_t offset;
    std::vector<std::wstring> order;
    // Prints as its name in gtest's messages.
    friend void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }
};

// The item at index + offset goes one place down, below its lower neighbour.
const MoveCase kMoveCases[] = {
    {"up_from_the_middle", 2, -1, {L"0", L"2", L"1", L"3", L"4"}},
    {"down_from_the_middle", 2, 0, {L"0", L"1", L"3", L"2", L"4"}},
    {"up_to_the_top", 1, -1, {L"1", L"0", L"2", L"3", L"4"}},
    {"down_to_the_bottom", 3, 0, {L"0", L"1", L"2", L"4", L"3"}},
    {"up_from_the_top_does_nothing", 0, -1, {L"0", L"1", L"2", L"3", L"4"}},
    {"down_from_the_bottom_does_nothing", 4, 0, {L"0", L"1", L"2", L"3", L"4"}},
};

class MoveItemTest : public ListPrimitivesTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MoveItemTest, MovesOneRowByOnePlace) {
    const MoveCase& c = GetParam();
    AddNumberedRows(5, kFolder);
    Gui().MoveItem(c.index, c.offset);
    EXPECT_EQ(c.order, Names());
    for (const ListRow& row : Rows()) EXPECT_EQ(kFolder, row.second);
}

INSTANTIATE_TEST_SUITE_P(Moves, MoveItemTest, ::testing::ValuesIn(kMoveCases),
                         [](const ::testing::TestParamInfo<MoveCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(ListPrimitivesTest, MovedRowsLoseSelectionAndFocus) {
    AddNumberedRows(3, kFolder);
    SetRowState(1, LVIS_SELECTED | LVIS_FOCUSED);
    Gui().MoveItem(1, -1);  // row "0" goes below row "1"
    EXPECT_EQ((std::vector<std::wstring>{L"1", L"0", L"2"}), Names());
    EXPECT_EQ(0u, RowState(0));
    EXPECT_EQ(0u, RowState(1));
    EXPECT_EQ(-1, Gui().GetFocusedItem());
}

// A deletion keeps every other row's selection and focus on its row; a
// deleted focused row passes the focus to the row that takes its place, or
// to the new last row. Made one by one with drawing on, or from the highest
// index down with drawing off (removed in one sweep when it comes on), the
// result is the same.
struct DeleteCase {
    const char* name;
    std::vector<int32_t> deletions;  // in the order made
    std::vector<UINT> before;        // rows "0" to "5"
    std::vector<std::wstring> names;
    std::vector<UINT> after;
    friend void PrintTo(const DeleteCase& c, std::ostream* os) { *os << c.name; }
};

constexpr UINT kSel = LVIS_SELECTED;
constexpr UINT kFocus = LVIS_FOCUSED;

const DeleteCase kDeleteCases[] = {
    {"states_behind_move_up",
     {4, 1},
     {0, 0, kSel, 0, 0, kSel | kFocus},
     {L"0", L"2", L"3", L"5"},
     {0, kSel, 0, kSel | kFocus}},
    {"states_in_front_stay",
     {5, 3},
     {kSel, kFocus, 0, 0, 0, 0},
     {L"0", L"1", L"2", L"4"},
     {kSel, kFocus, 0, 0}},
    {"focus_passes_to_the_next_row_with_its_selection",
     {2},
     {0, kSel, kFocus, kSel, 0, 0},
     {L"0", L"1", L"3", L"4", L"5"},
     {0, kSel, kSel | kFocus, 0, 0}},
    {"focus_passes_over_deleted_rows",
     {3, 2},
     {0, 0, kSel | kFocus, 0, 0, 0},
     {L"0", L"1", L"4", L"5"},
     {0, 0, kFocus, 0}},
    {"focus_on_the_last_row_goes_to_the_new_last",
     {5, 4},
     {0, 0, 0, kSel, kSel, kSel | kFocus},
     {L"0", L"1", L"2", L"3"},
     {0, 0, 0, kSel | kFocus}},
};

class DeleteStatesTest : public ListPrimitivesTest,
                         public ::testing::WithParamInterface<DeleteCase> {
  protected:
    void Prepare() {
        AddNumberedRows(6, kFolder);
        for (int row = 0; row < 6; ++row) SetRowState(row, GetParam().before[row]);
    }
    void ExpectResult() {
        const DeleteCase& c = GetParam();
        EXPECT_EQ(c.names, Names());
        std::vector<UINT> states;
        for (size_t row = 0; row < c.names.size(); ++row) {
            states.push_back(RowState(static_cast<int>(row)));
        }
        EXPECT_EQ(c.after, states);
        EXPECT_EQ(static_cast<int32_t>(c.names.size()), Gui().GetItemCount());
    }
};

TEST_P(DeleteStatesTest, OneByOneWhileDrawn) {
    Prepare();
    for (int32_t row : GetParam().deletions) Gui().DeleteItem(row);
    ExpectResult();
}

TEST_P(DeleteStatesTest, InOneSweepWhenDrawingComesOn) {
    Prepare();
    Gui().SetListRedraw(false);
    for (int32_t row : GetParam().deletions) Gui().DeleteItem(row);
    Gui().SetListRedraw(true);
    ExpectResult();
}

INSTANTIATE_TEST_SUITE_P(Deletions, DeleteStatesTest, ::testing::ValuesIn(kDeleteCases),
                         [](const ::testing::TestParamInfo<DeleteCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(ListPrimitivesTest, RowsReadWhileDeletionsWaitAreTheRowsAfterThem) {
    AddNumberedRows(6, kFolder);
    Gui().SetListRedraw(false);
    Gui().DeleteItem(4);
    vchar name[kMaxPath] = {};
    Gui().GetItemText(3, 0, name, kMaxPath);
    EXPECT_EQ(L"3", std::wstring(name)) << "in front of the deleted row";
    Gui().GetItemText(4, 0, name, kMaxPath);
    EXPECT_EQ(L"5", std::wstring(name)) << "behind it";
    EXPECT_EQ(5, Gui().GetItemCount());
    // Deletions out of descending order, and an append in between.
    Gui().DeleteItem(1);
    Gui().DeleteItem(2);
    Gui().InsertItem(Gui().GetItemCount(), kFolder.c_str(), L"new");
    Gui().DeleteItem(0);
    Gui().SetListRedraw(true);
    EXPECT_EQ((std::vector<std::wstring>{L"2", L"5", L"new"}), Names());
}

TEST_F(ListPrimitivesTest, InsertInTheMiddleMovesTheStatesBelowWithTheirRows) {
    AddNumberedRows(4, kFolder);
    SetRowState(0, LVIS_SELECTED);
    SetRowState(2, LVIS_SELECTED);
    SetRowState(3, LVIS_FOCUSED);
    Gui().InsertItem(1, kFolder.c_str(), L"new");
    EXPECT_EQ((std::vector<std::wstring>{L"0", L"new", L"1", L"2", L"3"}), Names());
    EXPECT_EQ((std::vector<UINT>{kSel, 0, 0, kSel, kFocus}),
              (std::vector<UINT>{RowState(0), RowState(1), RowState(2), RowState(3), RowState(4)}));
}

TEST_F(ListPrimitivesTest, MovingARowKeepsTheNeighboursState) {
    AddNumberedRows(4, kFolder);
    SetRowState(2, LVIS_SELECTED | LVIS_FOCUSED);
    SetRowState(1, LVIS_SELECTED);
    Gui().MoveItem(1, 0);  // row "1" goes below row "2"
    EXPECT_EQ((std::vector<std::wstring>{L"0", L"2", L"1", L"3"}), Names());
    EXPECT_EQ(kSel | kFocus, RowState(1));
    EXPECT_EQ(0u, RowState(2));
}

TEST_F(ListPrimitivesTest, TheListViewShowsRowsItDoesNotHold) {
    // Owner data: the control asks the window for every text it shows.
    EXPECT_NE(0, GetWindowLongPtrW(ListView(), GWL_STYLE) & LVS_OWNERDATA);
    AddRows({{L"a.txt", L"C:\\x\\"}, {L"b.txt", L"C:\\y\\"}});
    EXPECT_EQ(2, static_cast<int>(SendMessageW(ListView(), LVM_GETITEMCOUNT, 0, 0)));
    EXPECT_EQ(L"C:\\y\\", CellText(1, 1));
}

TEST_F(ListPrimitivesTest, TypingInTheListFocusesTheNextNameThatStartsSo) {
    AddRows({{L"alpha.txt", kFolder}, {L"Beta.txt", kFolder}, {L"bravo.txt", kFolder}});
    SetFocus(ListView());
    // A key press with its repeat count of 1 (the list view ignores none).
    constexpr LPARAM kOnePress = 1;
    SendMessageW(ListView(), WM_CHAR, L'b', kOnePress);
    EXPECT_EQ(1, Gui().GetFocusedItem()) << "case is ignored";
    SendMessageW(ListView(), WM_CHAR, L'r', kOnePress);
    EXPECT_EQ(2, Gui().GetFocusedItem()) << "\"br\"";
}

TEST_F(ListPrimitivesTest, ANewWindowStartsWithAnEmptyList) {
    AddNumberedRows(3, kFolder);
    CloseMainWindow();
    OpenMainWindow();
    EXPECT_EQ(0, Gui().GetItemCount());
    EXPECT_TRUE(Rows().empty());
}

TEST_F(ListPrimitivesTest, FocusingARowPreviewsIt) {
    AddRows({{L"abc.txt", kFolder}});
    SetText(ControlId::kFindEdit, L"b");
    SetText(ControlId::kReplaceEdit, L"X");
    SetRowState(0, LVIS_FOCUSED | LVIS_SELECTED);
    EXPECT_EQ(L"abc.txt", BeforePreview());
    EXPECT_EQ(L"aXc.txt", AfterPreview());
}

}  // namespace
}  // namespace vexal_gui_test
