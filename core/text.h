// The one text type of the core: a UTF-16 code unit.
//
// Windows' wchar_t is 16 bits and is what every "W" function takes, so the
// Windows build uses it directly and needs no conversion at its boundary.
// Elsewhere wchar_t is 32 bits, so the core uses char16_t; front ends on
// such platforms convert at their own boundary (see cli/).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#if defined(_WIN32)
using vchar = wchar_t;
#define VX_T(s) L##s
#else
using vchar = char16_t;
#define VX_T(s) u##s
#endif

using vstring = std::basic_string<vchar>;
using vstring_view = std::basic_string_view<vchar>;

// Every name, directory, path and input text travels in a buffer of this many
// code units: at most 259 units and the terminator.
inline constexpr int32_t kMaxPath = 260;

// True when a text of this many units, or a directory and name of as many
// together, does not fit a kMaxPath buffer with its terminator.
inline bool ReachesMaxPath(std::size_t units) {
    return units >= static_cast<std::size_t>(kMaxPath);
}

// Length of a null-terminated text, in code units.
inline std::size_t TextLength(const vchar* text) { return std::char_traits<vchar>::length(text); }

// True when both null-terminated texts hold the same units.
inline bool TextEquals(const vchar* a, const vchar* b) {
    return std::char_traits<vchar>::compare(a, b, TextLength(a) + 1) == 0;
}

// True when both hold the same units: their bytes compared at once, where
// the standard comparison of UTF-16 strings goes a unit at a time. For the
// paths a pass compares for every file.
inline bool SameText(vstring_view a, vstring_view b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(vchar)) == 0;
}

// True when the null-terminated text holds the units of `a`, in one pass.
inline bool SameText(vstring_view a, const vchar* text) {
    for (const vchar unit : a) {
        if (*text++ != unit) return false;
    }
    return *text == 0;
}

// Copies `text` into `buffer` of `capacity` units, cutting it so that the
// terminator always fits. Nothing is written when capacity is not positive.
inline void CopyText(vchar* buffer, std::size_t capacity, const vchar* text) {
    if (capacity == 0) return;
    std::size_t n = TextLength(text);
    if (n >= capacity) n = capacity - 1;
    std::char_traits<vchar>::copy(buffer, text, n);
    buffer[n] = 0;
}

inline bool IsHighSurrogate(vchar c) { return c >= 0xD800 && c <= 0xDBFF; }
inline bool IsLowSurrogate(vchar c) { return c >= 0xDC00 && c <= 0xDFFF; }
