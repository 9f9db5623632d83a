// CListRows: the stored rows behind the list view, their shared directories
// and the deletions that wait for one sweep.
#include "gui/list_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Tests the row store without any window. Deletions either wait as marks, with Count() already
// leaving them out while StoredCount() and the indexes still cover them, until Compact() removes
// them together, or go at once through Erase(). Names() walks the stored rows, so it also shows
// rows that are marked but not yet removed.
std::vector<std::wstring> Names(const CListRows& rows) {
    std::vector<std::wstring> names;
    for (int32_t i = 0; i < rows.StoredCount(); ++i) names.push_back(rows.Name(i));
    return names;
}

// Even and odd rows get different directories, so a row that ends up with its neighbour's
// directory is noticed.
CListRows NumberedRows(int n) {
    CListRows rows;
    for (int i = 0; i < n; ++i)
        rows.Append(i % 2 ? L"C:\\odd\\" : L"C:\\even\\", std::to_wstring(i).c_str());
    return rows;
}

TEST(ListRowsTest, EveryRowKeepsItsOwnDirectory) {
    CListRows rows = NumberedRows(4);
    rows.Insert(1, L"C:\\third\\", L"x");
    const std::vector<std::wstring> expected = {L"C:\\even\\", L"C:\\third\\", L"C:\\odd\\",
                                                L"C:\\even\\", L"C:\\odd\\"};
    for (int32_t i = 0; i < rows.StoredCount(); ++i) EXPECT_EQ(expected[i], rows.Directory(i));
}

TEST(ListRowsTest, MarkedRowsStandUntilCompacted) {
    CListRows rows = NumberedRows(5);
    rows.MarkDeleted(3);
    rows.MarkDeleted(1);
    EXPECT_EQ(3, rows.Count());
    EXPECT_EQ(5, rows.StoredCount());
    EXPECT_EQ((std::vector<std::wstring>{L"0", L"1", L"2", L"3", L"4"}), Names(rows));
    rows.Compact();
    EXPECT_EQ((std::vector<std::wstring>{L"0", L"2", L"4"}), Names(rows));
    EXPECT_EQ(L"C:\\even\\", rows.Directory(1));
    EXPECT_FALSE(rows.HasPendingDeletions());
}

// Below the lowest mark, a row's index is the same with and without the marked rows. From the mark
// on the two differ, so 2 and 3 cannot wait.
TEST(ListRowsTest, OnlyADeletionBelowEveryMarkCanWait) {
    CListRows rows = NumberedRows(5);
    EXPECT_TRUE(rows.CanDefer(4));
    rows.MarkDeleted(2);
    EXPECT_TRUE(rows.CanDefer(1));
    EXPECT_FALSE(rows.CanDefer(2));
    EXPECT_FALSE(rows.CanDefer(3));
}

TEST(ListRowsTest, AppendedRowsKeepTheMarksValid) {
    CListRows rows = NumberedRows(3);
    rows.Append(L"C:\\new\\", L"new");
    rows.MarkDeleted(1);
    // An append goes behind all the marks and so shifts no marked index.
    rows.Append(L"C:\\new\\", L"newer");
    rows.MarkDeleted(0);
    rows.Compact();
    EXPECT_EQ((std::vector<std::wstring>{L"2", L"new", L"newer"}), Names(rows));
    EXPECT_EQ(L"C:\\new\\", rows.Directory(2));
}

TEST(ListRowsTest, EraseRemovesTheGivenRowsInOneSweep) {
    CListRows rows = NumberedRows(6);
    // All indexes refer to the list as it was before the call. Taken one after another, 2 would
    // hit "3" once row 0 was gone.
    rows.Erase({0, 2, 5});
    EXPECT_EQ((std::vector<std::wstring>{L"1", L"3", L"4"}), Names(rows));
    EXPECT_EQ(L"C:\\odd\\", rows.Directory(0));
}

TEST(ListRowsTest, SwapExchangesTwoNeighbours) {
    CListRows rows = NumberedRows(3);
    // Name and directory travel together: "2" brings the even directory up to row 1.
    rows.SwapWithNext(1);
    EXPECT_EQ((std::vector<std::wstring>{L"0", L"2", L"1"}), Names(rows));
    EXPECT_EQ(L"C:\\even\\", rows.Directory(1));
    EXPECT_EQ(L"C:\\odd\\", rows.Directory(2));
}

// A directory added after the list was emptied must be found again under the new row's index.
TEST(ListRowsTest, ErasingEveryRowLeavesAnEmptyListThatTakesNewRows) {
    CListRows rows = NumberedRows(2);
    rows.Erase({0, 1});
    EXPECT_EQ(0, rows.StoredCount());
    rows.Append(L"C:\\later\\", L"a");
    EXPECT_EQ(L"C:\\later\\", rows.Directory(0));
}

}  // namespace
