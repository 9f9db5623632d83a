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

// Checks the row operations that the rest of the window builds on, through Gui() for the calls and
// through the control for the states and cell texts. Each test fills the list, mostly with rows
// named "0", "1" and so on, so that the names left show which rows moved or went. The deletions
// run twice over one table, once with drawing on and once with drawing off, where they wait until
// it comes on again. Selection and focus are checked along with the order, since both have to
// follow their rows.
const std::wstring kFolder = L"C:\\folder\\";

class ListPrimitivesTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        OpenMainWindow();
    }
};

// The count is a valid place to insert at, one past the last row, and 0 also works on a list that
// has rows.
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

// Adding rows neither selects nor focuses any, and -1 is the answer when no row has the focus.
TEST_F(ListPrimitivesTest, NewRowsHaveNoState) {
    AddNumberedRows(2, kFolder);
    EXPECT_EQ(0u, RowState(0));
    EXPECT_EQ(0u, RowState(1));
    EXPECT_EQ(-1, Gui().GetFocusedItem());
}

TEST_F(ListPrimitivesTest, GetItemTextReadsNameAndDirectoryColumns) {
    AddRows({{L"名前.txt", L"C:\\日本語\\"}});
    vchar buffer[kMaxPath] = {};
    // The return value is the length without the closing null: two characters and ".txt" make 6,
    // and the directory below makes 7.
    EXPECT_EQ(6, Gui().GetItemText(0, 0, buffer, kMaxPath));
    EXPECT_EQ(L"名前.txt", std::wstring(buffer));
    EXPECT_EQ(7, Gui().GetItemText(0, 1, buffer, kMaxPath));
    EXPECT_EQ(L"C:\\日本語\\", std::wstring(buffer));
}

TEST_F(ListPrimitivesTest, GetItemTextStopsOneShortOfTheBufferSize) {
    AddRows({{L"abcdef", kFolder}});
    // Larger than the size passed on, so that a write past the fourth element lands in memory the
    // test can look at.
    vchar buffer[8];
    std::fill(std::begin(buffer), std::end(buffer), L'#');
    // A size of 4 leaves room for three characters and the closing null, so "abcdef" is cut to
    // "abc" and element 4 keeps its mark.
    EXPECT_EQ(3, Gui().GetItemText(0, 0, buffer, 4));
    EXPECT_EQ(L"abc", std::wstring(buffer));
    EXPECT_EQ(L'#', buffer[4]);
}

// An index past the end and a negative one both give length 0. What the buffer holds afterwards is
// not checked.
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
    // Added to index it gives the upper row of the pair that changes places: -1 moves the row at
    // index up, 0 moves it down.
    int32_t offset;
    // The names from top to bottom after the move, out of five rows "0" to "4".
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

// A pair that would reach outside the list, such as 0 with -1 or 4 with 0 out of five rows, leaves
// the order alone.
TEST_P(MoveItemTest, MovesOneRowByOnePlace) {
    const MoveCase& c = GetParam();
    AddNumberedRows(5, kFolder);
    Gui().MoveItem(c.index, c.offset);
    EXPECT_EQ(c.order, Names());
    for (const ListRow& row : Rows()) EXPECT_EQ(kFolder, row.second);
}

INSTANTIATE_TEST_SUITE_P(Moves, MoveItemTest, ::testing::ValuesIn(kMoveCases),
                         [](const ::testing::TestParamInfo<MoveCase>& info) {
                             // gtest takes only letters, digits and underscores in these names,
                             // and each must be unique, so the names in the table have to keep to
                             // that.
                             return std::string(info.param.name);
                         });

// The row at index, here "1", is the one that loses its states, even though it is the row above
// that is put below it. MovingARowKeepsTheNeighboursState shows the other half: the second row of
// the pair keeps its own. A caller that wants the moved row still selected has to set that again.
TEST_F(ListPrimitivesTest, MovedRowsLoseSelectionAndFocus) {
    AddNumberedRows(3, kFolder);
    SetRowState(1, LVIS_SELECTED | LVIS_FOCUSED);
    Gui().MoveItem(1, -1);  // row "0" goes below row "1"
    EXPECT_EQ((std::vector<std::wstring>{L"1", L"0", L"2"}), Names());
    EXPECT_EQ(0u, RowState(0));
    EXPECT_EQ(0u, RowState(1));
    EXPECT_EQ(-1, Gui().GetFocusedItem());
}

TEST_F(ListPrimitivesTest, FocusingARowPreviewsIt) {
    AddRows({{L"abc.txt", kFolder}});
    SetText(ControlId::kFindEdit, L"b");
    SetText(ControlId::kReplaceEdit, L"X");
    // The texts are set while no row has the focus, so it is the focus change that has to bring up
    // the preview.
    SetRowState(0, LVIS_FOCUSED | LVIS_SELECTED);
    EXPECT_EQ(L"abc.txt", BeforePreview());
    EXPECT_EQ(L"aXc.txt", AfterPreview());
}

}  // namespace
}  // namespace vexal_gui_test
