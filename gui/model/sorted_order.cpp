#include "gui/model/sorted_order.h"

#include <algorithm>
#include <cstddef>

#include "core/name_sort.h"
#include "core/natural_order.h"

namespace {

using View = std::basic_string_view<vchar>;

// The descending order is the ascending one turned round, each run of
// texts that compare equal turned back, so that they keep their order.
void TurnRoundKeepingTies(std::vector<int32_t>& order, const std::vector<View>& texts) {
    std::reverse(order.begin(), order.end());
    const auto textOf = [&](std::size_t place) {
        return texts[static_cast<std::size_t>(order[place])];
    };
    std::size_t runStart = 0;
    for (std::size_t place = 1; place <= order.size(); ++place) {
        if (place < order.size() && CompareNatural(textOf(runStart), textOf(place)) == 0) continue;
        std::reverse(order.begin() + static_cast<std::ptrdiff_t>(runStart),
                     order.begin() + static_cast<std::ptrdiff_t>(place));
        runStart = place;
    }
}

}  // namespace

// The core's sort by names (core/name_sort.h): each row's key held in 16
// bytes beside its number, the texts compared only where those tie.
std::vector<int32_t> SortedOrder(const std::vector<View>& texts, bool descending) {
    std::vector<int32_t> order = SortedNameOrder(
        static_cast<int32_t>(texts.size()),
        [&texts](int32_t row) { return texts[static_cast<std::size_t>(row)]; },
        NameOrder::kNatural);
    if (descending) TurnRoundKeepingTies(order, texts);
    return order;
}
