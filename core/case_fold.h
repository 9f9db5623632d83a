// Letters without regard to case, for the natural order and for telling two
// names apart the way a case-insensitive file system does.
//
// The fold maps capitals to small letters in the alphabets that file names
// here mostly use: ASCII, Latin-1, Greek, Cyrillic and the full-width Latin
// letters (Ａ to ｚ). Other characters, Japanese among them, have no case and
// stay as they are. Small letters are the target so that "_" (0x5F) still
// sorts in front of every letter, as it does in the Windows shell.
#pragma once

#include <cstddef>
#include <string_view>

#include "core/text.h"

// The small letter of c, or c itself when it has none, from the table of
// the alphabets above.
char32_t FoldCaseByTable(char32_t c);

// The same answer as FoldCaseByTable: ASCII, most of what names hold, is
// folded here without a call and a search through the table, as the natural
// order folds every character of every name it sorts.
inline char32_t FoldCase(char32_t c) {
    constexpr char32_t kFirstBeyondAscii = 0x80;
    constexpr char32_t kAsciiCaseOffset = U'a' - U'A';
    if (c >= kFirstBeyondAscii) return FoldCaseByTable(c);
    return c >= U'A' && c <= U'Z' ? c + kAsciiCaseOffset : c;
}

// The code point that starts at text[at]; `at` moves past it. A lone
// surrogate stands for itself.
inline char32_t NextCodePoint(std::basic_string_view<vchar> text, std::size_t& at) {
    const char32_t first = static_cast<char16_t>(text[at++]);
    if (IsHighSurrogate(static_cast<vchar>(first)) && at < text.size() &&
        IsLowSurrogate(text[at])) {
        const char32_t second = static_cast<char16_t>(text[at++]);
        return 0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00);
    }
    return first;
}

// True when both texts hold the same code points once folded.
bool EqualIgnoringCase(std::basic_string_view<vchar> a, std::basic_string_view<vchar> b);

// A hash that agrees with EqualIgnoringCase.
std::size_t HashIgnoringCase(std::basic_string_view<vchar> text);
