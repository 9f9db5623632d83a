// CListRows: the stored rows behind the list view, their shared directories,
// the deletions that wait for one sweep and the outcomes cached per row.
// CListRows holds no Windows code: these tests run natively and under Wine
// (tests/gui/model).
#include "gui/model/list_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Row names are decimal numbers, in the core's text type.
vstring NumberText(int n) {
    const std::string digits = std::to_string(n);
    return vstring(digits.begin(), digits.end());
}

std::vector<vstring> Names(const CListRows& rows) {
    std::vector<vstring> names;
    for (int32_t i = 0; i < rows.StoredCount(); ++i) names.push_back(rows.Name(i));
    return names;
}

CListRows NumberedRows(int n) {
    CListRows rows;
    for (int i = 0; i < n; ++i)
        rows.Append(i % 2 ? VX_T("C:\\odd\\") : VX_T("C:\\even\\"), NumberText(i).c_str());
    return rows;
}

TEST(ListRowsTest, EveryRowKeepsItsOwnDirectory) {
    CListRows rows = NumberedRows(4);
    rows.Insert(1, VX_T("C:\\third\\"), VX_T("x"));
    const std::vector<vstring> expected = {VX_T("C:\\even\\"), VX_T("C:\\third\\"),
                                           VX_T("C:\\odd\\"), VX_T("C:\\even\\"),
                                           VX_T("C:\\odd\\")};
    for (int32_t i = 0; i < rows.StoredCount(); ++i) EXPECT_EQ(expected[i], rows.Directory(i));
}

TEST(ListRowsTest, MarkedRowsStandUntilCompacted) {
    CListRows rows = NumberedRows(5);
    rows.MarkDeleted(3);
    rows.MarkDeleted(1);
    EXPECT_EQ(3, rows.Count());
    EXPECT_EQ(5, rows.StoredCount());
    EXPECT_EQ((std::vector<vstring>{VX_T("0"), VX_T("1"), VX_T("2"), VX_T("3"), VX_T("4")}),
              Names(rows));
    rows.Compact();
    EXPECT_EQ((std::vector<vstring>{VX_T("0"), VX_T("2"), VX_T("4")}), Names(rows));
    EXPECT_EQ(VX_T("C:\\even\\"), rows.Directory(1));
    EXPECT_FALSE(rows.HasPendingDeletions());
}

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
    rows.Append(VX_T("C:\\new\\"), VX_T("new"));
    rows.MarkDeleted(1);
    rows.Append(VX_T("C:\\new\\"), VX_T("newer"));
    rows.MarkDeleted(0);
    rows.Compact();
    EXPECT_EQ((std::vector<vstring>{VX_T("2"), VX_T("new"), VX_T("newer")}), Names(rows));
    EXPECT_EQ(VX_T("C:\\new\\"), rows.Directory(2));
}

TEST(ListRowsTest, EraseRemovesTheGivenRowsInOneSweep) {
    CListRows rows = NumberedRows(6);
    rows.Erase({0, 2, 5});
    EXPECT_EQ((std::vector<vstring>{VX_T("1"), VX_T("3"), VX_T("4")}), Names(rows));
    EXPECT_EQ(VX_T("C:\\odd\\"), rows.Directory(0));
}

TEST(ListRowsTest, SwapExchangesTwoNeighbours) {
    CListRows rows = NumberedRows(3);
    rows.SwapWithNext(1);
    EXPECT_EQ((std::vector<vstring>{VX_T("0"), VX_T("2"), VX_T("1")}), Names(rows));
    EXPECT_EQ(VX_T("C:\\even\\"), rows.Directory(1));
    EXPECT_EQ(VX_T("C:\\odd\\"), rows.Directory(2));
}

TEST(ListRowsTest, ErasingEveryRowLeavesAnEmptyListThatTakesNewRows) {
    CListRows rows = NumberedRows(2);
    rows.Erase({0, 1});
    EXPECT_EQ(0, rows.StoredCount());
    rows.Append(VX_T("C:\\later\\"), VX_T("a"));
    EXPECT_EQ(VX_T("C:\\later\\"), rows.Directory(0));
}

// An outcome as the list fills it in when it draws the row.
CListRows::Outcome DrawnOutcome() {
    CListRows::Outcome outcome;
    outcome.newName = VX_T("new.txt");
    outcome.stamp = 7;
    outcome.state = 2;
    return outcome;
}

// A renamed row shows its new name at once: the outcome drawn from the old
// name must be computed again. SetName changes no version of the rows, so
// the reset stamp is what makes it stale.
TEST(ListRowsTest, SetNameForgetsTheOutcomeOfTheOldName) {
    CListRows rows = NumberedRows(2);
    rows.OutcomeOf(1) = DrawnOutcome();
    rows.SetName(1, VX_T("renamed"));
    EXPECT_EQ(VX_T("renamed"), rows.Name(1));
    EXPECT_EQ(0u, rows.OutcomeOf(1).stamp);
    EXPECT_EQ(vstring(), rows.OutcomeOf(1).newName);
    EXPECT_EQ(0, rows.OutcomeOf(1).state);
}

TEST(ListRowsTest, SetNameLeavesTheOtherRowsOutcomes) {
    CListRows rows = NumberedRows(2);
    rows.OutcomeOf(0) = DrawnOutcome();
    rows.SetName(1, VX_T("renamed"));
    EXPECT_EQ(7u, rows.OutcomeOf(0).stamp);
    EXPECT_EQ(VX_T("new.txt"), rows.OutcomeOf(0).newName);
    EXPECT_EQ(2, rows.OutcomeOf(0).state);
}

}  // namespace
