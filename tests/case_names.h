// How a case of a test table is named. gtest_discover_tests puts what a
// value-parameterized case prints (its PrintTo) into the ctest name, so that
// text must be the same in every build: a case struct without a PrintTo is
// printed as its bytes, addresses included, and its ctest name changes from
// build to build. Each case struct of the tables has a PrintTo, most built
// from these helpers; the test vexal_ctest_names (cmake/check_test_names.cmake)
// fails a build whose test names hold bytes or are shared.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace vexal_test {

// A text of a case, in double quotes. The quote, the backslash and every
// control character are escaped, so that the name stays on one line. A run
// of one ASCII character longer than kLongestRunShown is written as the
// character and its count in braces ("x{258}a"): gtest cuts a printed case
// after 250 characters, and the long names of the length limits would
// otherwise all end alike and share one ctest name.
inline constexpr std::size_t kLongestRunShown = 8;

// One character of a quoted text, escaped where it must be.
inline void AppendEscaped(std::string& out, char c) {
    struct Escape {
        char character;
        const char* written;
    };
    static constexpr Escape kEscapes[] = {
        {'"', "\\\""}, {'\\', "\\\\"}, {'\t', "\\t"}, {'\n', "\\n"}, {'\r', "\\r"},
    };
    constexpr unsigned char kFirstPrintable = 0x20;
    constexpr unsigned char kDelete = 0x7F;
    for (const Escape& escape : kEscapes) {
        if (escape.character == c) {
            out += escape.written;
            return;
        }
    }
    const auto byte = static_cast<unsigned char>(c);
    if (byte < kFirstPrintable || byte == kDelete) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned>(byte));
        out += hex;
        return;
    }
    out += c;
}

// How many times the ASCII character at i repeats from there; 1 for a byte
// of a longer UTF-8 sequence, which is never cut apart.
inline std::size_t AsciiRunAt(std::string_view text, std::size_t i) {
    constexpr unsigned char kFirstNonAscii = 0x80;
    if (static_cast<unsigned char>(text[i]) >= kFirstNonAscii) return 1;
    std::size_t run = 1;
    while (i + run < text.size() && text[i + run] == text[i]) ++run;
    return run;
}

inline std::string Quoted(std::string_view text) {
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size();) {
        AppendEscaped(out, text[i]);
        const std::size_t run = AsciiRunAt(text, i);
        if (run > kLongestRunShown) {
            out += "{" + std::to_string(run) + "}";
            i += run;
        } else {
            ++i;
        }
    }
    return out + "\"";
}

// A word of option bits, as the tables write it.
inline std::string HexBits(uint32_t bits) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%X", static_cast<unsigned>(bits));
    return hex;
}

}  // namespace vexal_test
