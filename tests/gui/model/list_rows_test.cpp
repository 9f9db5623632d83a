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
    for (int32_t i = 0; i < rows.StoredCount(); ++i) names.push_back(vstring(rows.Name(i)));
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

// A row holds no text and no room for an outcome of its own: the place of
// its name in the shared blocks, its length, and the numbers of its
// directory and its outcome: three words. A million rows pay for their names' units and
// for the few outcomes the list draws.
TEST(ListRowsTest, ARowIsAPlaceAmongTheNamesAndThreeNumbers) {
    EXPECT_LE(sizeof(CListRows::Row), 3 * sizeof(const vchar*));
}

// A name of `units` units ending with the number n.
vstring LongName(int n, std::size_t units) {
    vstring name = NumberText(n);
    return vstring(units - name.size(), VX_T('x')) + name;
}

// Renamed rows and deleted rows leave their old names' text behind; once
// that outweighs the names in use it is given back, the names unchanged.
TEST(ListRowsTest, TheTextOfNamesThatLeftIsGivenBack) {
    constexpr int kRows = 2000;
    constexpr std::size_t kUnits = 100;
    CListRows rows;
    for (int i = 0; i < kRows; ++i) rows.Append(VX_T("C:\\a\\"), LongName(i, kUnits).c_str());
    const std::size_t live = kRows * (kUnits + 1);
    ASSERT_EQ(live, rows.NameUnitsHeld());
    for (int round = 1; round <= 3; ++round) {
        for (int i = 0; i < kRows; ++i)
            rows.SetName(i, LongName(round * kRows + i, kUnits).c_str());
    }
    EXPECT_LE(rows.NameUnitsHeld(), 2 * live);
    for (int i = 0; i < kRows; ++i) ASSERT_EQ(LongName(3 * kRows + i, kUnits), rows.Name(i));
    std::vector<int32_t> most;
    for (int32_t i = 0; i < kRows; ++i) {
        if (i % 10 != 0) most.push_back(i);
    }
    rows.Erase(most);
    EXPECT_LE(rows.NameUnitsHeld(), 2 * live / 10 + (std::size_t{1} << 16));
    ASSERT_EQ(kRows / 10, rows.StoredCount());
    for (int32_t i = 0; i < rows.StoredCount(); ++i)
        ASSERT_EQ(LongName(3 * kRows + 10 * i, kUnits), rows.Name(i));
}

TEST(ListRowsTest, OnlyTheRowsAskedAboutHoldAnOutcome) {
    CListRows rows = NumberedRows(1000);
    EXPECT_EQ(0u, rows.OutcomesHeld());
    rows.OutcomeOf(3) = DrawnOutcome();
    rows.OutcomeOf(500);
    rows.OutcomeOf(3);
    EXPECT_EQ(2u, rows.OutcomesHeld());
    rows.Erase({3});
    EXPECT_EQ(1u, rows.OutcomesHeld());
    rows.Clear();
    EXPECT_EQ(0u, rows.OutcomesHeld());
}

// A new order of cycles of every length, fixed rows among them, moves each
// row (its directory too) to its place.
TEST(ListRowsTest, ReorderPutsEveryRowWhereTheOrderSays) {
    CListRows rows = NumberedRows(7);
    rows.Reorder({2, 0, 1, 3, 6, 4, 5});
    EXPECT_EQ((std::vector<vstring>{VX_T("2"), VX_T("0"), VX_T("1"), VX_T("3"), VX_T("6"),
                                    VX_T("4"), VX_T("5")}),
              Names(rows));
    EXPECT_EQ(VX_T("C:\\even\\"), rows.Directory(0));
    EXPECT_EQ(VX_T("C:\\odd\\"), rows.Directory(3));
}

// Swaps, new orders and sweeps carry each outcome with its row.
TEST(ListRowsTest, OutcomesMoveWithTheirRows) {
    CListRows rows = NumberedRows(5);
    rows.OutcomeOf(1) = DrawnOutcome();
    rows.OutcomeOf(3).newName = VX_T("three");
    rows.SwapWithNext(1);
    rows.Reorder({4, 3, 2, 1, 0});
    rows.Erase({0});
    ASSERT_EQ((std::vector<vstring>{VX_T("3"), VX_T("1"), VX_T("2"), VX_T("0")}), Names(rows));
    EXPECT_EQ(VX_T("three"), rows.OutcomeOf(0).newName);
    EXPECT_EQ(VX_T("new.txt"), rows.OutcomeOf(1).newName);
    EXPECT_EQ(7u, rows.OutcomeOf(1).stamp);
    EXPECT_EQ(vstring(), rows.OutcomeOf(2).newName);
}

// The slot of a row that left is used again, and holds nothing of it.
TEST(ListRowsTest, AnOutcomeOfARowThatLeftIsNotAnothersOutcome) {
    CListRows rows = NumberedRows(3);
    rows.OutcomeOf(1) = DrawnOutcome();
    rows.MarkDeleted(2);
    rows.MarkDeleted(1);
    rows.Compact();
    EXPECT_EQ(0u, rows.OutcomesHeld());
    const CListRows::Outcome& reused = rows.OutcomeOf(0);
    EXPECT_EQ(1u, rows.OutcomesHeld());
    EXPECT_EQ(0u, reused.stamp);
    EXPECT_EQ(vstring(), reused.newName);
    EXPECT_EQ(0, reused.state);
}

}  // namespace
