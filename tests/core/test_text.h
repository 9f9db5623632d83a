// Text helpers for the core tests: tables are written in UTF-8 and compared
// in UTF-8, so that a failing EXPECT_EQ prints both names readably.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "core/text.h"

namespace vexal_test {

// UTF-16 to UTF-8. A lone surrogate, which no valid text holds, is written
// as \u{XXXX} so that it still shows and still differs from everything else.
inline std::string ToUtf8(const vstring& text) {
    std::string out;
    auto put = [&out](uint32_t code) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const uint32_t unit = static_cast<uint16_t>(text[i]);
        if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            const uint32_t low = static_cast<uint16_t>(text[i + 1]);
            put(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            char escaped[16];
            std::snprintf(escaped, sizeof escaped, "\\u{%04X}", static_cast<unsigned>(unit));
            out += escaped;
        } else {
            put(unit);
        }
    }
    return out;
}

inline std::string ToUtf8(const vchar* text) { return ToUtf8(vstring(text)); }
inline std::string ToUtf8(std::basic_string_view<vchar> text) { return ToUtf8(vstring(text)); }

// UTF-8 to UTF-16. The tables hold only valid UTF-8.
inline vstring FromUtf8(const std::string& text) {
    vstring out;
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        uint32_t code = byte;
        std::size_t extra = 0;
        if (byte >= 0xF0) {
            code = byte & 0x07;
            extra = 3;
        } else if (byte >= 0xE0) {
            code = byte & 0x0F;
            extra = 2;
        } else if (byte >= 0xC0) {
            code = byte & 0x1F;
            extra = 1;
        }
        ++i;
        for (std::size_t k = 0; k < extra && i < text.size(); ++k, ++i) {
            code = (code << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
        }
        if (code >= 0x10000) {
            code -= 0x10000;
            out += static_cast<vchar>(0xD800 + (code >> 10));
            out += static_cast<vchar>(0xDC00 + (code & 0x3FF));
        } else {
            out += static_cast<vchar>(code);
        }
    }
    return out;
}

// A name of count copies of one ASCII character, for the length limits.
inline std::string Repeat(char c, std::size_t count) { return std::string(count, c); }

}  // namespace vexal_test
