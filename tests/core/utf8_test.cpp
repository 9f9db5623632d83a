/*
 * Runs IsWellFormedUtf8 over a table of labelled byte strings and compares each verdict with the
 * expected one.
 */
#include "core/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Literal bytes, NULs included.
template <std::size_t N>
std::string Bytes(const char (&literal)[N]) {
    // N counts the closing NUL, so "a\0b" has N = 4 and gives 3 bytes; without the length the
    // string would stop at "a".
    return std::string(literal, N - 1);
}

struct WellFormedCase {
    const char* label;
    std::string bytes;
    bool wellFormed;
};

// E0 A0 80 is U+0800, but E0 9F BF would be U+07FF, which fits in two bytes. "\xC3" and "a" are
// separate literals because \x would take the a as another hex digit.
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
        // All rows share one EXPECT_EQ, so the label tells which row failed; the loop then goes
        // on.
        SCOPED_TRACE(c.label);
        EXPECT_EQ(c.wellFormed, IsWellFormedUtf8(c.bytes));
    }
}

}  // namespace
