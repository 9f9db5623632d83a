#include "cli/text_conversion.h"

#include <cstddef>
#include <cstdint>

#include "cli/path_system.h"
#include "core/utf8.h"

namespace {

constexpr char32_t kReplacementCharacter = 0xFFFD;
constexpr char32_t kFirstSupplementary = 0x10000;
constexpr char32_t kSurrogateFirst = 0xD800;
constexpr char32_t kSurrogateLast = 0xDFFF;

// Each UTF-16 unit gives at most three bytes of UTF-8 (a surrogate pair, two
// units, gives four).
constexpr std::size_t kMostBytesPerUnit = 3;
// The first unit that UTF-8 writes in more than one byte.
constexpr vchar kFirstMultiByte = 0x80;

// Writes `text` as one byte a unit when it is all ASCII, as most file names
// are; false, leaving `out` to the caller, otherwise. A rename converts two
// names: this sizes the string once, where the general way clears room for
// three bytes a unit first and cuts it back after.
bool CopyAscii(vstring_view text, std::string& out) {
    for (const vchar unit : text) {
        if (unit >= kFirstMultiByte) return false;
    }
    out.resize(text.size());
    char* at = out.data();
    for (const vchar unit : text) *at++ = static_cast<char>(unit);
    return true;
}

// Walks `text` code point by code point. An unpaired surrogate is handed to
// `onUnpaired`, which stores the code point to write instead and returns
// true, or returns false to stop the conversion.
template <typename OnUnpaired>
bool ConvertUtf16(vstring_view text, std::string& out, OnUnpaired onUnpaired) {
    if (CopyAscii(text, out)) return true;
    out.resize(text.size() * kMostBytesPerUnit);
    char* at = out.data();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t unit = text[i];
        if (unit < kSurrogateFirst || unit > kSurrogateLast) {
            at = WriteUtf8(unit, at);
            continue;
        }
        const bool pairFollows = IsHighSurrogate(static_cast<vchar>(unit)) && i + 1 < text.size() &&
                                 IsLowSurrogate(text[i + 1]);
        if (pairFollows) {
            const char32_t low = text[i + 1];
            at = WriteUtf8(kFirstSupplementary + ((unit - 0xD800) << 10) + (low - 0xDC00), at);
            ++i;
            continue;
        }
        char32_t substitute = 0;
        if (!onUnpaired(substitute)) {
            out.clear();
            return false;
        }
        at = WriteUtf8(substitute, at);
    }
    out.resize(static_cast<std::size_t>(at - out.data()));
    return true;
}

bool IsControlCharacter(char32_t codePoint) { return codePoint < 0x20 || codePoint == 0x7F; }

void AppendEscapedByte(unsigned char byte, std::string& out) {
    static constexpr char kHexDigits[] = "0123456789abcdef";
    out += "\\x";
    out.push_back(kHexDigits[byte >> 4]);
    out.push_back(kHexDigits[byte & 0xF]);
}

}  // namespace

bool Utf8ToUtf16(std::string_view utf8, vstring& out) { return DecodeUtf8Strictly(utf8, out); }

bool Utf16ToUtf8(vstring_view text, std::string& out) {
    return ConvertUtf16(text, out, [](char32_t&) { return false; });
}

std::string Utf16ToDisplayUtf8(vstring_view text) {
    std::string out;
    ConvertUtf16(text, out, [](char32_t& substitute) {
        substitute = kReplacementCharacter;
        return true;
    });
    return out;
}

std::string EscapeForMessage(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    std::size_t at = 0;
    while (at < bytes.size()) {
        char32_t codePoint = 0;
        const std::size_t length = ReadUtf8CodePoint(bytes, at, codePoint);
        if (length == 0 || IsControlCharacter(codePoint)) {
            AppendEscapedByte(static_cast<unsigned char>(bytes[at]), out);
            ++at;
        } else if (codePoint == '\\' && !IsPathSeparator('\\')) {
            out += "\\\\";
            ++at;
        } else {
            out.append(bytes.substr(at, length));
            at += length;
        }
    }
    return out;
}
