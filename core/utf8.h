// UTF-8 and the core's UTF-16 text: one set of rules for names files, the
// journal, and the names and arguments of the command line; one encoder of
// a code point for all of them.
//
// Well-formed means what Unicode means: no overlong forms, no encoded
// surrogates, nothing above U+10FFFF and no sequence cut short.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/text.h"

// The length in bytes of the well-formed sequence that starts at bytes[pos]
// (pos < bytes.size()), storing its code point; 0 when none starts there.
std::size_t ReadUtf8CodePoint(std::string_view bytes, std::size_t pos, char32_t& codePoint);

// Appends one code point as one UTF-16 unit or a surrogate pair.
void AppendUtf16(vstring& text, char32_t codePoint);

// Writes the UTF-8 form of one code point at `at`, which has room for four
// bytes, and returns the position behind it. A lone surrogate gets the
// generalized three-byte form. Inline: it is the inner step of every
// conversion of a name.
inline char* WriteUtf8(char32_t codePoint, char* at) {
    constexpr char32_t kLastOfOneByte = 0x7F;
    constexpr char32_t kLastOfTwoBytes = 0x7FF;
    constexpr char32_t kLastOfThreeBytes = 0xFFFF;
    constexpr char32_t kSixBits = 0x3F;
    constexpr char32_t kFollowing = 0x80;
    if (codePoint <= kLastOfOneByte) {
        *at++ = static_cast<char>(codePoint);
    } else if (codePoint <= kLastOfTwoBytes) {
        *at++ = static_cast<char>(0xC0 | (codePoint >> 6));
        *at++ = static_cast<char>(kFollowing | (codePoint & kSixBits));
    } else if (codePoint <= kLastOfThreeBytes) {
        *at++ = static_cast<char>(0xE0 | (codePoint >> 12));
        *at++ = static_cast<char>(kFollowing | ((codePoint >> 6) & kSixBits));
        *at++ = static_cast<char>(kFollowing | (codePoint & kSixBits));
    } else {
        *at++ = static_cast<char>(0xF0 | (codePoint >> 18));
        *at++ = static_cast<char>(kFollowing | ((codePoint >> 12) & kSixBits));
        *at++ = static_cast<char>(kFollowing | ((codePoint >> 6) & kSixBits));
        *at++ = static_cast<char>(kFollowing | (codePoint & kSixBits));
    }
    return at;
}

// Appends the UTF-8 form of one code point, as WriteUtf8 writes it.
void AppendUtf8(std::string& out, char32_t codePoint);

// How many bytes the UTF-8 form of a UTF-16 text takes: what a file system
// that stores names as UTF-8 counts against its limit. A surrogate pair is a
// four-byte sequence; a lone surrogate counts the three bytes of its
// generalized form.
std::size_t Utf8Length(std::basic_string_view<vchar> text);

// How many bytes at the end of `bytes` (0 to 3) are the start of a
// well-formed sequence that the end cuts short: what a reader of a stream
// holds back until the next piece arrives.
std::size_t CutSequenceLength(std::string_view bytes);

// True when bytes are well-formed UTF-8 throughout.
bool IsWellFormedUtf8(std::string_view bytes);

// UTF-8 to UTF-16; every ill-formed part (the longest start of a well-formed
// sequence found there, or one byte) becomes one U+FFFD.
vstring DecodeUtf8(std::string_view bytes);

// UTF-8 to UTF-16, refusing anything ill-formed: replaces `out` and returns
// true, or returns false and leaves `out` empty.
bool DecodeUtf8Strictly(std::string_view bytes, vstring& out);
