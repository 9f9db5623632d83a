/*
 * Folds capitals through a table of code point ranges; the comparison and the hash both walk their
 * texts by code point through the same fold, which keeps them in agreement.
 */
#include "core/case_fold.h"

#include <algorithm>
#include <iterator>

namespace {

// The capitals first..last have their small letters `offset` code points on.
struct CaseRange {
    char32_t first;
    char32_t last;
    char32_t offset;
};

constexpr CaseRange kCaseRanges[] = {
    {0x0041, 0x005A, 0x20},  // A-Z
    {0x00C0, 0x00D6, 0x20},  // À-Ö
    {0x00D8, 0x00DE, 0x20},  // Ø-Þ (× at 0xD7 is no letter)
    {0x0391, 0x03A1, 0x20},  // Α-Ρ
    {0x03A3, 0x03AB, 0x20},  // Σ-Ϋ (0x3A2 is unassigned)
    {0x0400, 0x040F, 0x50},  // Ѐ-Џ
    {0x0410, 0x042F, 0x20},  // А-Я
    {0xFF21, 0xFF3A, 0x20},  // Ａ-Ｚ
};

constexpr std::size_t kHashSeed = 14695981039346656037ull;
constexpr std::size_t kHashPrime = 1099511628211ull;

}  // namespace

char32_t FoldCaseByTable(char32_t c) {
    const auto range =
        std::find_if(std::begin(kCaseRanges), std::end(kCaseRanges),
                     [c](const CaseRange& r) { return c >= r.first && c <= r.last; });
    // 0x0401 lies in 0x0400-0x040F and gives 0x0451; 0x00D7 lies in no range and comes back
    // unchanged.
    return range == std::end(kCaseRanges) ? c : c + range->offset;
}

bool EqualIgnoringCase(std::basic_string_view<vchar> a, std::basic_string_view<vchar> b) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        if (FoldCase(NextCodePoint(a, i)) != FoldCase(NextCodePoint(b, j))) return false;
    }
    // The loop stops when either text runs out: "ab" against "ABC" ends with j at 2 of 3, so the
    // texts differ.
    return i == a.size() && j == b.size();
}

std::size_t HashIgnoringCase(std::basic_string_view<vchar> text) {
    std::size_t hash = kHashSeed;
    for (std::size_t at = 0; at < text.size();) {
        // The product may overflow; unsigned arithmetic wraps, so the result stays defined.
        hash = (hash ^ FoldCase(NextCodePoint(text, at))) * kHashPrime;
    }
    return hash;
}
