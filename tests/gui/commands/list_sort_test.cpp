// The header's sort arrow after the rows changed: it goes when the shown
// order may no longer be the sorted one (a move by ▲/▼, a run that renamed
// files, a drop) and stays when the order still holds (a deletion).
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/identifiers.h"
#include "res/resource.h"
#include "tests/gui/main_window_fixture.h"

namespace vexal_gui_test {
namespace {

constexpr int kSortArrows = HDF_SORTUP | HDF_SORTDOWN;

class SortArrowTest : public OpenedWindowTest {
  protected:
    void ClickHeader(int column) {
        NMLISTVIEW click = {};
        click.hdr.hwndFrom = ListView();
        click.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(ListView()));
        click.hdr.code = LVN_COLUMNCLICK;
        click.iItem = -1;
        click.iSubItem = column;
        SendMessageW(Window(), WM_NOTIFY, click.hdr.idFrom, reinterpret_cast<LPARAM>(&click));
    }
    // The sort arrows of every header item, in column order.
    std::vector<int> Arrows() {
        HWND header = reinterpret_cast<HWND>(SendMessageW(ListView(), LVM_GETHEADER, 0, 0));
        std::vector<int> arrows;
        const auto columns = static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
        for (int column = 0; column < columns; ++column) {
            HDITEMW item = {};
            item.mask = HDI_FORMAT;
            SendMessageW(header, HDM_GETITEMW, column, reinterpret_cast<LPARAM>(&item));
            arrows.push_back(item.fmt & kSortArrows);
        }
        return arrows;
    }
    // Three files of a folder, listed as c, a, b.
    void ListThreeFiles() {
        for (const wchar_t* name : {L"c.txt", L"a.txt", L"b.txt"}) {
            folder.AddFile(name);
            AddRows({{name, folder.Path()}});
        }
    }

    vexal_test::TempFolder folder;
};

// A change after sorting by the name column; whether the arrow stays.
struct ArrowCase {
    const char* name;
    std::function<void(SortArrowTest&)> change;
    bool arrowStays;
    friend void PrintTo(const ArrowCase& c, std::ostream* os) { *os << c.name; }
};

class SortArrowChangeTest : public SortArrowTest, public ::testing::WithParamInterface<ArrowCase> {
  public:
    void SelectRow(int row) { SetRowState(row, LVIS_SELECTED | LVIS_FOCUSED); }
    void Command(WORD command) { Menu(command); }
    // The renamed row goes behind the others: after them in name order
    // (a to x) or before them (c to 0).
    void Rename(const wchar_t* find, const wchar_t* replace) {
        SetText(ControlId::kReplaceEdit, replace);
        SetText(ControlId::kFindEdit, find);
        Click(ControlId::kExecute);
        vexal_test::PumpMessages();
    }
    void RenameNothing() {
        SetText(ControlId::kReplaceEdit, L"x");
        SetText(ControlId::kFindEdit, L"zzz");
        Click(ControlId::kExecute);
        vexal_test::PumpMessages();
    }
    void Drop() { DropPaths({folder.AddFile(L"0.txt")}); }
    void DropAfterTheLast() { DropPaths({folder.AddFile(L"d.txt")}); }
    void TypeAFindText() { SetText(ControlId::kFindEdit, L"a"); }
};

TEST_P(SortArrowChangeTest, TheArrowGoesWhenTheOrderMayNoLongerBeSorted) {
    ListThreeFiles();
    ClickHeader(ListColumn::kName);
    ASSERT_EQ(HDF_SORTUP, Arrows()[ListColumn::kName]);
    GetParam().change(*this);
    std::vector<int> expected(Arrows().size(), 0);
    if (GetParam().arrowStays) expected[ListColumn::kName] = HDF_SORTUP;
    EXPECT_EQ(expected, Arrows());
    // A new click sorts ascending again when the list is no longer sorted.
    ClickHeader(ListColumn::kName);
    EXPECT_EQ(GetParam().arrowStays ? HDF_SORTDOWN : HDF_SORTUP, Arrows()[ListColumn::kName]);
}

const ArrowCase kArrowCases[] = {
    {"move_up",
     [](SortArrowTest& t) {
         auto& test = static_cast<SortArrowChangeTest&>(t);
         test.SelectRow(2);
         test.Command(IDM_MOVE_UP);
     },
     false},
    {"move_down",
     [](SortArrowTest& t) {
         auto& test = static_cast<SortArrowChangeTest&>(t);
         test.SelectRow(0);
         test.Command(IDM_MOVE_DOWN);
     },
     false},
    {"run_that_renames",
     [](SortArrowTest& t) { static_cast<SortArrowChangeTest&>(t).Rename(L"c", L"0"); }, false},
    {"run_that_renames_to_a_name_after_the_others",
     [](SortArrowTest& t) { static_cast<SortArrowChangeTest&>(t).Rename(L"a", L"x"); }, true},
    {"drop", [](SortArrowTest& t) { static_cast<SortArrowChangeTest&>(t).Drop(); }, false},
    {"drop_of_a_name_after_the_last",
     [](SortArrowTest& t) { static_cast<SortArrowChangeTest&>(t).DropAfterTheLast(); }, true},
    {"typing_a_find_text",
     [](SortArrowTest& t) { static_cast<SortArrowChangeTest&>(t).TypeAFindText(); }, true},
    {"move_up_of_the_top_row",
     [](SortArrowTest& t) {
         auto& test = static_cast<SortArrowChangeTest&>(t);
         test.SelectRow(0);
         test.Command(IDM_MOVE_UP);
     },
     true},
    {"run_that_renames_nothing",
     [](SortArrowTest& t) { static_cast<SortArrowChangeTest&>(t).RenameNothing(); }, true},
    {"delete",
     [](SortArrowTest& t) {
         auto& test = static_cast<SortArrowChangeTest&>(t);
         test.SelectRow(1);
         test.Command(IDM_DELETE_ITEMS);
     },
     true},
};

TEST_F(SortArrowTest, TypingAFindTextTakesTheArrowOffTheNewNames) {
    // The new names change with the inputs: their order may no longer hold.
    ListThreeFiles();
    ClickHeader(ListColumn::kNewName);
    ASSERT_EQ(HDF_SORTUP, Arrows()[ListColumn::kNewName]);
    SetText(ControlId::kFindEdit, L"a");
    EXPECT_EQ(std::vector<int>(Arrows().size(), 0), Arrows());
}

INSTANTIATE_TEST_SUITE_P(Changes, SortArrowChangeTest, ::testing::ValuesIn(kArrowCases),
                         [](const ::testing::TestParamInfo<ArrowCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace vexal_gui_test
