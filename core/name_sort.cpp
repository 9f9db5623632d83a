#include "core/name_sort.h"

#include <algorithm>
#include <cstddef>

#include "core/natural_order.h"

namespace {

// The bytes of each key held beside its row: two words.
constexpr std::size_t kKeyWords = 2;
constexpr std::size_t kBytesPerWord = 8;
constexpr std::size_t kKeyBytes = kKeyWords * kBytesPerWord;
constexpr std::size_t kBitsPerByte = 8;

using KeyBytes = void (*)(vstring_view text, uint8_t* bytes, std::size_t capacity);

// The word of key bytes read big-endian, so that words compare as their
// bytes do.
uint64_t WordOf(const uint8_t* bytes) {
    uint64_t word = 0;
    for (std::size_t k = 0; k < kBytesPerWord; ++k) word = word << kBitsPerByte | bytes[k];
    return word;
}

struct SortEntry {
    uint64_t high;
    uint64_t low;
    int32_t row;
};

struct OrderRule {
    NameOrder order;
    KeyBytes key;
    int (*compare)(vstring_view a, vstring_view b);
};

constexpr OrderRule kOrderRules[] = {
    {NameOrder::kNatural, NaturalKeyBytes, CompareNatural},
    {NameOrder::kCodePoints, CodePointKeyBytes, CompareCodePoints},
};

const OrderRule& RuleOf(NameOrder order) {
    return *std::find_if(std::begin(kOrderRules), std::end(kOrderRules),
                         [order](const OrderRule& rule) { return rule.order == order; });
}

}  // namespace

std::vector<int32_t> SortedNameOrder(int32_t count, const NameOfRow& nameOf, NameOrder order) {
    const OrderRule& rule = RuleOf(order);
    std::vector<SortEntry> entries(static_cast<std::size_t>(std::max(count, 0)));
    for (int32_t row = 0; row < count; ++row) {
        uint8_t key[kKeyBytes];
        rule.key(nameOf(row), key, kKeyBytes);
        entries[static_cast<std::size_t>(row)] = {WordOf(key), WordOf(key + kBytesPerWord), row};
    }
    // The row breaks every tie, so the order is total and any sort is stable.
    std::sort(entries.begin(), entries.end(), [&](const SortEntry& a, const SortEntry& b) {
        if (a.high != b.high) return a.high < b.high;
        if (a.low != b.low) return a.low < b.low;
        if (const int byText = rule.compare(nameOf(a.row), nameOf(b.row)); byText != 0) {
            return byText < 0;
        }
        return a.row < b.row;
    });
    std::vector<int32_t> sorted;
    sorted.reserve(entries.size());
    for (const SortEntry& entry : entries) sorted.push_back(entry.row);
    return sorted;
}
