#include "core/names_file.h"

#include <array>
#include <cstdint>

namespace {

constexpr vchar kReplacementCharacter = 0xFFFD;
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

// The well-formed UTF-8 sequences, by lead byte: how many continuation bytes
// follow, the range allowed for the first of them (which rules out overlong
// forms, surrogates and code points above U+10FFFF), and the bits of the lead
// byte that belong to the code point. Every later continuation byte lies in
// 80..BF.
struct Utf8Lead {
    uint8_t first;
    uint8_t last;
    int trailCount;
    uint8_t secondMin;
    uint8_t secondMax;
    uint8_t payloadMask;
};

constexpr std::array<Utf8Lead, 9> kUtf8Leads = {{
    {0x00, 0x7F, 0, 0x00, 0x00, 0x7F},
    {0xC2, 0xDF, 1, 0x80, 0xBF, 0x1F},
    {0xE0, 0xE0, 2, 0xA0, 0xBF, 0x0F},
    {0xE1, 0xEC, 2, 0x80, 0xBF, 0x0F},
    {0xED, 0xED, 2, 0x80, 0x9F, 0x0F},
    {0xEE, 0xEF, 2, 0x80, 0xBF, 0x0F},
    {0xF0, 0xF0, 3, 0x90, 0xBF, 0x07},
    {0xF1, 0xF3, 3, 0x80, 0xBF, 0x07},
    {0xF4, 0xF4, 3, 0x80, 0x8F, 0x07},
}};

constexpr uint8_t kContinuationMin = 0x80;
constexpr uint8_t kContinuationMax = 0xBF;
constexpr uint8_t kContinuationPayload = 0x3F;

// One step of UTF-8 decoding: either a code point or an ill-formed part,
// and how many bytes it took (at least one).
struct Utf8Step {
    bool wellFormed;
    uint32_t codePoint;
    std::size_t length;
};

const Utf8Lead* FindUtf8Lead(uint8_t byte) {
    for (const Utf8Lead& lead : kUtf8Leads) {
        if (byte >= lead.first && byte <= lead.last) return &lead;
    }
    return nullptr;
}

// Decodes the sequence at pos. An ill-formed part is the longest start of a
// well-formed sequence found there, or the one byte when none starts there.
Utf8Step ReadUtf8Sequence(std::string_view bytes, std::size_t pos) {
    const auto byteAt = [&](std::size_t i) { return static_cast<uint8_t>(bytes[i]); };
    const Utf8Lead* lead = FindUtf8Lead(byteAt(pos));
    if (lead == nullptr) return {false, 0, 1};
    uint32_t codePoint = byteAt(pos) & lead->payloadMask;
    for (int k = 1; k <= lead->trailCount; ++k) {
        const std::size_t i = pos + static_cast<std::size_t>(k);
        const uint8_t min = k == 1 ? lead->secondMin : kContinuationMin;
        const uint8_t max = k == 1 ? lead->secondMax : kContinuationMax;
        if (i >= bytes.size() || byteAt(i) < min || byteAt(i) > max) {
            return {false, 0, static_cast<std::size_t>(k)};
        }
        codePoint = (codePoint << 6) | (byteAt(i) & kContinuationPayload);
    }
    return {true, codePoint, static_cast<std::size_t>(lead->trailCount) + 1};
}

void AppendCodePoint(vstring& text, uint32_t codePoint) {
    constexpr uint32_t kFirstSupplementary = 0x10000;
    if (codePoint < kFirstSupplementary) {
        text.push_back(static_cast<vchar>(codePoint));
        return;
    }
    const uint32_t offset = codePoint - kFirstSupplementary;
    text.push_back(static_cast<vchar>(0xD800 + (offset >> 10)));
    text.push_back(static_cast<vchar>(0xDC00 + (offset & 0x3FF)));
}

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

bool IsWellFormedUtf8(std::string_view bytes) {
    for (std::size_t pos = 0; pos < bytes.size();) {
        const Utf8Step step = ReadUtf8Sequence(bytes, pos);
        if (!step.wellFormed) return false;
        pos += step.length;
    }
    return true;
}

vstring DecodeUtf8(std::string_view bytes) {
    vstring text;
    text.reserve(bytes.size());
    for (std::size_t pos = 0; pos < bytes.size();) {
        const Utf8Step step = ReadUtf8Sequence(bytes, pos);
        if (step.wellFormed) {
            AppendCodePoint(text, step.codePoint);
        } else {
            text.push_back(kReplacementCharacter);
        }
        pos += step.length;
    }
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
