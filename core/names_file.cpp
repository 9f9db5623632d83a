#include "core/names_file.h"

#include <array>
#include <cstdint>

#include "core/utf8.h"

namespace {

constexpr vchar kLineFeed = 0x000A;
constexpr vchar kCarriageReturn = 0x000D;

// A byte-order mark and the way the bytes after it are decoded.
enum class Encoding { kUtf16LittleEndian, kUtf16BigEndian, kUtf8 };

struct ByteOrderMark {
    std::string_view bytes;
    Encoding encoding;
};

constexpr std::array<ByteOrderMark, 3> kMarks = {{
    {std::string_view("\xFF\xFE", 2), Encoding::kUtf16LittleEndian},
    {std::string_view("\xFE\xFF", 2), Encoding::kUtf16BigEndian},
    {std::string_view("\xEF\xBB\xBF", 3), Encoding::kUtf8},
}};

// Pairs of bytes to UTF-16 units; a trailing lone byte is dropped.
vstring DecodeUtf16(std::string_view bytes, bool bigEndian) {
    vstring text;
    text.reserve(bytes.size() / 2);
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const uint32_t first = static_cast<uint8_t>(bytes[i]);
        const uint32_t second = static_cast<uint8_t>(bytes[i + 1]);
        const uint32_t unit = bigEndian ? (first << 8) | second : (second << 8) | first;
        text.push_back(static_cast<vchar>(unit));
    }
    return text;
}

bool StartsWith(std::string_view bytes, std::string_view prefix) {
    return bytes.substr(0, prefix.size()) == prefix;
}

}  // namespace

vstring DecodeLatin1(std::string_view bytes) {
    vstring text;
    text.reserve(bytes.size());
    for (char byte : bytes) text.push_back(static_cast<vchar>(static_cast<uint8_t>(byte)));
    return text;
}

vstring DecodeNamesFile(std::string_view bytes, const FallbackDecoder& fallback) {
    for (const ByteOrderMark& mark : kMarks) {
        if (!StartsWith(bytes, mark.bytes)) continue;
        const std::string_view body = bytes.substr(mark.bytes.size());
        switch (mark.encoding) {
            case Encoding::kUtf16LittleEndian:
                return DecodeUtf16(body, false);
            case Encoding::kUtf16BigEndian:
                return DecodeUtf16(body, true);
            case Encoding::kUtf8:
                return DecodeUtf8(body);
        }
    }
    if (IsWellFormedUtf8(bytes)) return DecodeUtf8(bytes);
    return fallback ? fallback(bytes) : DecodeLatin1(bytes);
}

NamesLineStatus NamesLineReader::Next(vstring& line) {
    line.clear();
    if (position_ >= text_.size()) return NamesLineStatus::kEndOfFile;
    const std::size_t start = position_;
    std::size_t end = start;
    while (end < text_.size() && text_[end] != kLineFeed && text_[end] != kCarriageReturn) ++end;
    line.assign(text_, start, end - start);
    position_ = end;
    if (position_ < text_.size()) {
        const bool crLf = text_[position_] == kCarriageReturn && position_ + 1 < text_.size() &&
                          text_[position_ + 1] == kLineFeed;
        position_ += crLf ? 2 : 1;
    }
    return line.empty() ? NamesLineStatus::kEmptyLine : NamesLineStatus::kLine;
}
