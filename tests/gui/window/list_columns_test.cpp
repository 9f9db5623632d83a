// The list's columns as the user sees them: their display order (the
// columns' indices stay those the cells, the sort and the exports go by),
// the order dragged by the headers kept in vexal.ini, and the name and its
// new name side by side in the small window.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/gui/main_window_fixture.h"

namespace vexal_gui_test {
namespace {

constexpr int kColumnCount = 4;
// By index: ファイル名, パス, 変換後, 状態.
const std::vector<int> kDefaultOrder = {0, 2, 3, 1};

class ListColumnsTest : public MainWindowTest {
  protected:
    std::vector<int> ColumnOrder() {
        std::vector<int> order(kColumnCount, -1);
        SendMessageW(ListView(), LVM_GETCOLUMNORDERARRAY, kColumnCount,
                     reinterpret_cast<LPARAM>(order.data()));
        return order;
    }
    // What the user does by dragging headers.
    void SetColumnOrder(const std::vector<int>& order) {
        SendMessageW(ListView(), LVM_SETCOLUMNORDERARRAY, order.size(),
                     reinterpret_cast<LPARAM>(order.data()));
    }
    std::wstring HeaderText(int column) {
        wchar_t text[64] = L"";
        LVCOLUMNW info = {};
        info.mask = LVCF_TEXT;
        info.pszText = text;
        info.cchTextMax = 64;
        SendMessageW(ListView(), LVM_GETCOLUMNW, column, reinterpret_cast<LPARAM>(&info));
        return text;
    }
    std::wstring StoredOrder() {
        return IniValue(SettingsText(), L"ListView", L"ColumnOrder").value_or(L"<missing>");
    }
    // The cell of column in row 0, in the list's client coordinates.
    RECT CellRect(int column) {
        RECT cell = {};
        cell.top = column;
        cell.left = LVIR_BOUNDS;
        SendMessageW(ListView(), LVM_GETSUBITEMRECT, 0, reinterpret_cast<LPARAM>(&cell));
        if (column == 0) {
            // Column 0's bounds are the whole row's: its width is its own.
            cell.right =
                cell.left + static_cast<LONG>(SendMessageW(ListView(), LVM_GETCOLUMNWIDTH, 0, 0));
        }
        return cell;
    }
};

TEST_F(ListColumnsTest, TheColumnsKeepTheirIndicesAndTexts) {
    OpenMainWindow();
    const wchar_t* const texts[kColumnCount] = {L"ファイル名", L"パス", L"変換後", L"状態"};
    for (int column = 0; column < kColumnCount; ++column) {
        EXPECT_EQ(std::wstring(texts[column]), HeaderText(column)) << column;
    }
}

TEST_F(ListColumnsTest, TheNameItsNewNameAndItsStateComeFirstAndThePathLast) {
    OpenMainWindow();
    EXPECT_EQ(kDefaultOrder, ColumnOrder());
}

TEST_F(ListColumnsTest, TheHeadersCanBeDragged) {
    OpenMainWindow();
    const auto styles = SendMessageW(ListView(), LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0);
    EXPECT_EQ(static_cast<LRESULT>(LVS_EX_HEADERDRAGDROP), styles & LVS_EX_HEADERDRAGDROP);
}

TEST_F(ListColumnsTest, ADraggedOrderIsStoredAndComesBack) {
    OpenMainWindow();
    const std::vector<int> dragged = {1, 3, 0, 2};
    SetColumnOrder(dragged);
    CloseMainWindow();
    EXPECT_EQ(L"1,3,0,2", StoredOrder());
    OpenMainWindow();
    EXPECT_EQ(dragged, ColumnOrder());
}

TEST_F(ListColumnsTest, TheDefaultOrderIsStoredAtTheEnd) {
    OpenMainWindow();
    CloseMainWindow();
    EXPECT_EQ(L"0,2,3,1", StoredOrder());
}

TEST_F(ListColumnsTest, AVersion101FileWithoutAnOrderGetsTheDefaultOrder) {
    WriteSettingsFile(kVersion101File);
    OpenMainWindow();
    EXPECT_EQ(kDefaultOrder, ColumnOrder());
}

struct DamagedOrderCase {
    const char* name;
    const wchar_t* stored;
    friend void PrintTo(const DamagedOrderCase& c, std::ostream* os) { *os << c.name; }
};

class DamagedOrderTest : public ListColumnsTest,
                         public ::testing::WithParamInterface<DamagedOrderCase> {};

TEST_P(DamagedOrderTest, ADamagedOrderGivesTheDefaultOrder) {
    WriteSettingsFile(std::wstring(L"[ListView]\nColumnOrder=") + GetParam().stored + L"\n");
    OpenMainWindow();
    EXPECT_EQ(kDefaultOrder, ColumnOrder());
}

const DamagedOrderCase kDamagedOrders[] = {
    {"empty", L""},
    {"too_few", L"0,1,2"},
    {"too_many", L"0,1,2,3,0"},
    {"twice", L"0,1,1,3"},
    {"out_of_range", L"0,1,2,4"},
    {"negative", L"-1,0,1,2"},
    {"no_number", L"a,b,c,d"},
    {"empty_part", L"0,,1,2"},
};

INSTANTIATE_TEST_SUITE_P(Orders, DamagedOrderTest, ::testing::ValuesIn(kDamagedOrders),
                         [](const ::testing::TestParamInfo<DamagedOrderCase>& info) {
                             return std::string(info.param.name);
                         });

// With enough rows for the vertical scroll bar, the small window's list
// shows the name and its new name whole, without scrolling sideways.
TEST_F(ListColumnsTest, TheNameAndItsNewNameAreWhollyInViewInTheSmallWindow) {
    OpenMainWindow();
    ASSERT_TRUE(MenuChecked(IDM_SIZE_SMALL));
    AddNumberedRows(60, L"C:\\photos\\");
    vexal_test::PumpMessages();
    RECT client = {};
    GetClientRect(ListView(), &client);
    for (int column : {0, 2}) {
        SCOPED_TRACE(column);
        const RECT cell = CellRect(column);
        EXPECT_GE(cell.left, client.left);
        EXPECT_LE(cell.right, client.right);
    }
}

}  // namespace
}  // namespace vexal_gui_test
