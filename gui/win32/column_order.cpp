/*
 * Turns a column order into text and back, strict only when reading: Indices splits and checks the
 * parts, then ParseColumnOrder accepts nothing but a permutation.
 */
#include "gui/win32/column_order.h"

#include <cwctype>

namespace {

constexpr wchar_t kSeparator = L',';

// The indices of text, or empty when a part is no plain decimal number.
std::vector<int> Indices(const std::wstring& text) {
    std::vector<int> indices;
    std::size_t start = 0;
    // With <=, a trailing comma still yields a last, empty part: "0,1," is refused, and so is an
    // empty text.
    while (start <= text.size()) {
        std::size_t end = text.find(kSeparator, start);
        if (end == std::wstring::npos) end = text.size();
        const std::wstring part = text.substr(start, end - start);
        // A column count is small: more digits than this are no index.
        constexpr std::size_t kMaxDigits = 4;
        if (part.empty() || part.size() > kMaxDigits) return {};
        for (wchar_t c : part) {
            if (!std::iswdigit(c)) return {};
        }
        indices.push_back(std::stoi(part));
        start = end + 1;
    }
    return indices;
}

}  // namespace

std::vector<int> ParseColumnOrder(const std::wstring& text, int count) {
    std::vector<int> order = Indices(text);
    if (static_cast<int>(order.size()) != count) return {};
    std::vector<bool> seen(static_cast<std::size_t>(count), false);
    for (int index : order) {
        // The range test comes first, as it guards the access to seen. With the length already
        // equal to count, no repeat means no gap: "0,2,2" for 3 columns fails at the second 2.
        if (index >= count || seen[static_cast<std::size_t>(index)]) return {};
        seen[static_cast<std::size_t>(index)] = true;
    }
    return order;
}

std::wstring FormatColumnOrder(const std::vector<int>& order) {
    std::wstring text;
    for (int index : order) {
        if (!text.empty()) text += kSeparator;
        text += std::to_wstring(index);
    }
    return text;
}
