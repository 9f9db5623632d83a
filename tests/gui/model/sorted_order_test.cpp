// SortedOrder: the order of the list sorted by one column's texts.
#include "gui/model/sorted_order.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace {

using View = std::basic_string_view<vchar>;

TEST(SortedOrderTest, NumbersInNamesSortByValueAndLettersIgnoreCase) {
    const std::vector<View> texts = {VX_T("img10"), VX_T("IMG2"), VX_T("b"), VX_T("A")};
    EXPECT_EQ((std::vector<int32_t>{3, 2, 1, 0}), SortedOrder(texts, false));
}

TEST(SortedOrderTest, EqualTextsKeepTheirOrderBothWays) {
    const std::vector<View> texts = {VX_T("b"), VX_T("a"), VX_T("B"), VX_T("a")};
    EXPECT_EQ((std::vector<int32_t>{1, 3, 0, 2}), SortedOrder(texts, false));
    EXPECT_EQ((std::vector<int32_t>{0, 2, 1, 3}), SortedOrder(texts, true));
}

// The key held beside each row covers only the start of its text: texts
// that share a longer start are told apart by the whole text.
TEST(SortedOrderTest, TextsAlikeBeyondTheHeldKeyCompareInFull) {
    const std::vector<View> texts = {VX_T("a_long_common_start_of_names_9"),
                                     VX_T("a_long_common_start_of_names_10"),
                                     VX_T("a_long_common_start_of_names_1")};
    EXPECT_EQ((std::vector<int32_t>{2, 0, 1}), SortedOrder(texts, false));
}

// Descending, every run of equal texts (at the ends and between others)
// keeps its order.
TEST(SortedOrderTest, RunsOfEqualTextsKeepTheirOrderWhenReversed) {
    const std::vector<View> texts = {VX_T("a"), VX_T("c"), VX_T("A"), VX_T("b"),
                                     VX_T("a"), VX_T("C"), VX_T("b")};
    EXPECT_EQ((std::vector<int32_t>{1, 5, 3, 6, 0, 2, 4}), SortedOrder(texts, true));
    EXPECT_EQ((std::vector<int32_t>{0, 2, 4, 3, 6, 1, 5}), SortedOrder(texts, false));
}

TEST(SortedOrderTest, NoTextsGiveNoOrder) { EXPECT_TRUE(SortedOrder({}, false).empty()); }

}  // namespace
