/*
 * Converts between UTF-8 bytes and UTF-16 text and checks UTF-8 for being well formed. The
 * decoding and checking functions go through ReadUtf8Sequence, which takes one step at a position
 * using a table of lead bytes and reports a code point or an ill-formed part with its length. That
 * length is at least one, so the loops built on it move forward; they differ in what they do with
 * an ill-formed part: replace it, refuse the text, or hold it back as cut short.
 */
#include "core/utf8.h"

#include <array>
#include <cstdint>

namespace {

constexpr vchar kReplacementCharacter = 0xFFFD;
constexpr char32_t kFirstSupplementary = 0x10000;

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

// Bytes in no row (80..C1 and F5..FF) cannot start a sequence. The narrowed second bytes do the
// rest: ED A0 80 would be the surrogate U+D800, so the row for ED ends at 9F.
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

// One step of decoding: either a code point or an ill-formed part, and how
// many bytes it took (at least one).
struct Utf8Step {
    bool wellFormed;
    char32_t codePoint;
    std::size_t length;
};

const Utf8Lead* FindUtf8Lead(uint8_t byte) {
    for (const Utf8Lead& lead : kUtf8Leads) {
        if (byte >= lead.first && byte <= lead.last) return &lead;
    }
    return nullptr;
}

// The position must lie inside bytes, as the lead byte is read without a check.
Utf8Step ReadUtf8Sequence(std::string_view bytes, std::size_t pos) {
    const auto byteAt = [&](std::size_t i) { return static_cast<uint8_t>(bytes[i]); };
    const Utf8Lead* lead = FindUtf8Lead(byteAt(pos));
    if (lead == nullptr) return {false, 0, 1};
    char32_t codePoint = byteAt(pos) & lead->payloadMask;
    for (int k = 1; k <= lead->trailCount; ++k) {
        const std::size_t i = pos + static_cast<std::size_t>(k);
        const uint8_t min = k == 1 ? lead->secondMin : kContinuationMin;
        const uint8_t max = k == 1 ? lead->secondMax : kContinuationMax;
        if (i >= bytes.size() || byteAt(i) < min || byteAt(i) > max) {
            // Takes the lead and the continuation bytes that fitted, but not the byte that failed,
            // which may start a sequence itself: E3 81 41 gives an ill-formed part of 2 bytes,
            // then the letter A.
            return {false, 0, static_cast<std::size_t>(k)};
        }
        // Each continuation byte adds six bits: E3 81 82 starts with 3, becomes 0xC1 and ends as
        // U+3042.
        codePoint = (codePoint << 6) | (byteAt(i) & kContinuationPayload);
    }
    return {true, codePoint, static_cast<std::size_t>(lead->trailCount) + 1};
}

}  // namespace

std::size_t ReadUtf8CodePoint(std::string_view bytes, std::size_t pos, char32_t& codePoint) {
    const Utf8Step step = ReadUtf8Sequence(bytes, pos);
    // The caller's codePoint is left as it was when 0 is returned.
    if (!step.wellFormed) return 0;
    codePoint = step.codePoint;
    return step.length;
}

void AppendUtf16(vstring& text, char32_t codePoint) {
    if (codePoint < kFirstSupplementary) {
        text.push_back(static_cast<vchar>(codePoint));
        return;
    }
    // The 20 bits left after the subtraction are split in two halves of ten: U+1F600 gives the
    // offset 0xF600 and the units D83D DE00.
    const char32_t offset = codePoint - kFirstSupplementary;
    text.push_back(static_cast<vchar>(0xD800 + (offset >> 10)));
    text.push_back(static_cast<vchar>(0xDC00 + (offset & 0x3FF)));
}

void AppendUtf8(std::string& out, char32_t codePoint) {
    constexpr std::size_t kLongestForm = 4;
    char bytes[kLongestForm];
    out.append(bytes, static_cast<std::size_t>(WriteUtf8(codePoint, bytes) - bytes));
}

std::size_t Utf8Length(std::basic_string_view<vchar> text) {
    // The largest code point of each length of a UTF-8 sequence.
    constexpr vchar kLastOfOneByte = 0x7F;
    constexpr vchar kLastOfTwoBytes = 0x7FF;
    constexpr std::size_t kPairBytes = 4;
    constexpr std::size_t kThreeBytes = 3;
    std::size_t bytes = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const vchar unit = text[at];
        // Pairs are tested first, since each half taken alone would count three bytes, six instead
        // of four.
        if (IsHighSurrogate(unit) && at + 1 < text.size() && IsLowSurrogate(text[at + 1])) {
            bytes += kPairBytes;
            ++at;
        } else if (unit <= kLastOfOneByte) {
            bytes += 1;
        } else if (unit <= kLastOfTwoBytes) {
            bytes += 2;
        } else {
            bytes += kThreeBytes;
        }
    }
    return bytes;
}

std::size_t CutSequenceLength(std::string_view bytes) {
    constexpr std::size_t kLongestCut = 3;
    const std::size_t size = bytes.size();
    // The longest sequence has four bytes, so a cut one has at most three; starting with the
    // earliest place finds its lead byte.
    for (std::size_t pos = size > kLongestCut ? size - kLongestCut : 0; pos < size; ++pos) {
        const Utf8Lead* lead = FindUtf8Lead(static_cast<uint8_t>(bytes[pos]));
        // Skips a lead whose whole sequence would fit in the bytes left, as nothing of it is cut
        // off.
        if (lead == nullptr || static_cast<std::size_t>(lead->trailCount) < size - pos) continue;
        // Cut short, not ill-formed: every byte up to the end fits the sequence.
        const Utf8Step step = ReadUtf8Sequence(bytes, pos);
        // The step's length reaches the end only if the bytes ran out: E3 81 at the end gives 2,
        // while E3 41 fails after one byte and gives 0.
        if (!step.wellFormed && step.length == size - pos) return size - pos;
    }
    return 0;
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
    // Enough for any input: a sequence never gives more units than it has bytes, four bytes making
    // at most two.
    text.reserve(bytes.size());
    for (std::size_t pos = 0; pos < bytes.size();) {
        const Utf8Step step = ReadUtf8Sequence(bytes, pos);
        if (step.wellFormed) {
            AppendUtf16(text, step.codePoint);
        } else {
            text.push_back(kReplacementCharacter);
        }
        pos += step.length;
    }
    return text;
}

bool DecodeUtf8Strictly(std::string_view bytes, vstring& out) {
    out.clear();
    out.reserve(bytes.size());
    for (std::size_t pos = 0; pos < bytes.size();) {
        const auto byte = static_cast<uint8_t>(bytes[pos]);
        if (byte < 0x80) {  // most names are ASCII: no table walk for them
            out.push_back(byte);
            ++pos;
            continue;
        }
        const Utf8Step step = ReadUtf8Sequence(bytes, pos);
        if (!step.wellFormed) {
            // Drops what was decoded before the ill-formed part, so that no half-converted name is
            // left behind.
            out.clear();
            return false;
        }
        AppendUtf16(out, step.codePoint);
        pos += step.length;
    }
    return true;
}
