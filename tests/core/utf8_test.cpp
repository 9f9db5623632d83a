/*
 * Checks four UTF-8 helpers against tables of boundary values: validation, length counting,
 * encoding and decoding. Each test loops over a table and uses non-fatal expectations, so one bad
 * row doesn't hide the rows after it. The encoding table serves two tests, first against fixed
 * bytes and then through a round trip with the decoder.
 */
#include "core/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Literal bytes, NULs included.
template <std::size_t N>
std::string Bytes(const char (&literal)[N]) {
    // N counts the terminator the compiler adds, so "a\0b" has N = 4 and yields 3 bytes. Building
    // from the pointer alone would stop at the first NUL.
    return std::string(literal, N - 1);
}

struct WellFormedCase {
    const char* label;
    std::string bytes;
    bool wellFormed;
};

// Accepted and rejected rows sit on either side of a limit: ED 9F BF passes, ED A0 80 fails. The
// C3 row uses two literals because a hex escape would swallow the following "a" as another digit.
const std::vector<WellFormedCase> kWellFormedCases = {
    {"empty", Bytes(""), true},
    {"ASCII with NUL", Bytes("a\0b"), true},
    {"two-byte lowest", Bytes("\xC2\x80"), true},
    {"three-byte lowest", Bytes("\xE0\xA0\x80"), true},
    {"last before surrogates", Bytes("\xED\x9F\xBF"), true},
    {"first after surrogates", Bytes("\xEE\x80\x80"), true},
    {"four-byte lowest", Bytes("\xF0\x90\x80\x80"), true},
    {"highest", Bytes("\xF4\x8F\xBF\xBF"), true},
    {"C1 lead", Bytes("\xC1\xBF"), false},
    {"overlong three-byte", Bytes("\xE0\x9F\xBF"), false},
    {"surrogate", Bytes("\xED\xA0\x80"), false},
    {"overlong four-byte", Bytes("\xF0\x8F\xBF\xBF"), false},
    {"above U+10FFFF", Bytes("\xF4\x90\x80\x80"), false},
    {"F5 lead", Bytes("\xF5\x80\x80\x80"), false},
    {"missing continuation",
     Bytes("\xC3"
           "a"),
     false},
    {"cut at the end", Bytes("\xF0\x9F\x98"), false},
};

TEST(IsWellFormedUtf8Test, FollowsTheUtf8Ranges) {
    for (const WellFormedCase& c : kWellFormedCases) {
        // Names the row in a failure message, since every row fails at the same source line.
        SCOPED_TRACE(c.label);
        EXPECT_EQ(c.wellFormed, IsWellFormedUtf8(c.bytes));
    }
}

struct LengthCase {
    const char* label;
    vstring text;
    std::size_t bytes;
};

// Sizes are in bytes, not units: 0x7FF and 0x800 take 2 + 3 = 5. An unpaired surrogate counts 3,
// so 0xD83D before 'a' gives 3 + 1 = 4.
const std::vector<LengthCase> kLengthCases = {
    {"empty", VX_T(""), 0},
    {"ASCII", VX_T("a1.txt"), 6},
    {"last of one byte and first of two", vstring{0x7F, 0x80}, 3},
    {"last of two bytes and first of three", vstring{0x7FF, 0x800}, 5},
    {"katakana", VX_T("アイウ"), 9},
    {"a surrogate pair is four bytes", vstring{0xD83D, 0xDE00}, 4},
    {"a lone high surrogate is three", vstring{0xD83D, 'a'}, 4},
    {"a lone low surrogate is three", vstring{0xDE00}, 3},
};

TEST(Utf8LengthTest, CountsTheBytesOfEachCodePoint) {
    for (const LengthCase& c : kLengthCases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(c.bytes, Utf8Length(c.text));
    }
}

struct EncodeCase {
    const char* label;
    char32_t codePoint;
    std::string bytes;
};

// The first and last code point of each length, and a lone surrogate.
const std::vector<EncodeCase> kEncodeCases = {
    {"NUL", 0x0, Bytes("\0")},
    {"last of one byte", 0x7F, Bytes("\x7F")},
    {"first of two bytes", 0x80, Bytes("\xC2\x80")},
    {"last of two bytes", 0x7FF, Bytes("\xDF\xBF")},
    {"first of three bytes", 0x800, Bytes("\xE0\xA0\x80")},
    {"katakana a", 0x30A2, Bytes("\xE3\x82\xA2")},
    {"a lone surrogate in its generalized form", 0xD800, Bytes("\xED\xA0\x80")},
    {"last of three bytes", 0xFFFF, Bytes("\xEF\xBF\xBF")},
    {"first of four bytes", 0x10000, Bytes("\xF0\x90\x80\x80")},
    {"highest", 0x10FFFF, Bytes("\xF4\x8F\xBF\xBF")},
};

TEST(AppendUtf8Test, WritesTheShortestFormOfEachCodePoint) {
    for (const EncodeCase& c : kEncodeCases) {
        SCOPED_TRACE(c.label);
        // Starts non-empty so that overwriting instead of appending fails.
        std::string out = "x";
        AppendUtf8(out, c.codePoint);
        EXPECT_EQ("x" + c.bytes, out);
    }
}

TEST(AppendUtf8Test, WhatItWritesDecodesBackToTheCodePoint) {
    for (const EncodeCase& c : kEncodeCases) {
        // The encoder writes surrogates as three bytes, but those bytes are not well-formed UTF-8,
        // so no round trip is expected.
        if (c.codePoint >= 0xD800 && c.codePoint <= 0xDFFF) continue;
        SCOPED_TRACE(c.label);
        std::string out;
        AppendUtf8(out, c.codePoint);
        char32_t decoded = 0;
        // The return value is the count of bytes read, which must cover the whole sequence: 3 for
        // U+30A2.
        EXPECT_EQ(out.size(), ReadUtf8CodePoint(out, 0, decoded));
        EXPECT_EQ(static_cast<uint32_t>(c.codePoint), static_cast<uint32_t>(decoded));
    }
}

}  // namespace
