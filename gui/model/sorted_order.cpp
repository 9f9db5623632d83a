#include "gui/model/sorted_order.h"

#include <algorithm>
#include <cstddef>

#include "core/natural_order.h"

namespace {

using View = std::basic_string_view<vchar>;

// A row to sort: the start of its key held beside it, so that the merge sort
// reads its runs in order; only rows whose starts are equal read their texts.
struct SortEntry {
    static constexpr std::size_t kKeyUnits = 15;
    uint32_t key[kKeyUnits];
    int32_t row;
};

int CompareEntries(const SortEntry& a, const SortEntry& b, const std::vector<View>& texts) {
    for (std::size_t k = 0; k < SortEntry::kKeyUnits; ++k) {
        if (a.key[k] != b.key[k]) return a.key[k] < b.key[k] ? -1 : 1;
    }
    return CompareNatural(texts[static_cast<std::size_t>(a.row)],
                          texts[static_cast<std::size_t>(b.row)]);
}

}  // namespace

std::vector<int32_t> SortedOrder(const std::vector<View>& texts, bool descending) {
    std::vector<SortEntry> entries(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        NaturalKeyPrefix(texts[i], entries[i].key, SortEntry::kKeyUnits);
        entries[i].row = static_cast<int32_t>(i);
    }
    std::stable_sort(entries.begin(), entries.end(), [&](const SortEntry& a, const SortEntry& b) {
        const int compared = CompareEntries(a, b, texts);
        return descending ? compared > 0 : compared < 0;
    });
    std::vector<int32_t> order;
    order.reserve(entries.size());
    for (const SortEntry& entry : entries) order.push_back(entry.row);
    return order;
}
