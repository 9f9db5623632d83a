#include "core/names_file.h"

#include <array>
#include <cstdint>
#include <utility>

#include "core/utf8.h"

namespace {

constexpr vchar kLineFeed = 0x000A;
constexpr vchar kCarriageReturn = 0x000D;
constexpr vchar kByteOrderMark = 0xFEFF;
constexpr char kLineFeedByte = '\n';
constexpr char kCarriageReturnByte = '\r';

// How much is asked of the source at a time.
constexpr std::size_t kPieceBytes = 1 << 16;

// The bytes of an unmarked line that are read at most: enough for more than
// kLongestNamesLine units in any decoding (no code page takes more than four
// bytes a character), and for a sequence the cut splits.
constexpr std::size_t kMostBytesPerUnit = 4;
constexpr std::size_t kLongestUnmarkedLineBytes = (kLongestNamesLine + 1) * kMostBytesPerUnit + 3;

// A byte-order mark and the way the bytes after it are decoded.
struct ByteOrderMark {
    std::string_view bytes;
    bool utf16;
    bool bigEndian;
};

constexpr std::array<ByteOrderMark, 3> kMarks = {{
    {std::string_view("\xFF\xFE", 2), true, false},
    {std::string_view("\xFE\xFF", 2), true, true},
    {std::string_view("\xEF\xBB\xBF", 3), false, false},
}};
constexpr std::size_t kLongestMark = 3;

// Appends pairs of bytes as UTF-16 units; returns the bytes used (an even
// count: a last lone byte waits for its partner).
std::size_t AppendUtf16Pairs(std::string_view bytes, bool bigEndian, vstring& text) {
    std::size_t i = 0;
    for (; i + 1 < bytes.size(); i += 2) {
        const uint32_t first = static_cast<uint8_t>(bytes[i]);
        const uint32_t second = static_cast<uint8_t>(bytes[i + 1]);
        const uint32_t unit = bigEndian ? (first << 8) | second : (second << 8) | first;
        text.push_back(static_cast<vchar>(unit));
    }
    return i;
}

bool StartsWith(std::string_view bytes, std::string_view prefix) {
    return bytes.substr(0, prefix.size()) == prefix;
}

bool IsLineEnd(vchar unit) { return unit == kLineFeed || unit == kCarriageReturn; }

}  // namespace

vstring DecodeLatin1(std::string_view bytes) {
    vstring text;
    text.reserve(bytes.size());
    for (char byte : bytes) text.push_back(static_cast<vchar>(static_cast<uint8_t>(byte)));
    return text;
}

NamesLineReader::NamesLineReader(CByteSource& source, FallbackDecoder fallback)
    : source_(&source), fallback_(std::move(fallback)) {}

NamesLineReader::NamesLineReader(vstring text) : sourceEnded_(true), units_(std::move(text)) {}

// Appends one piece of the source to bytes_; false at the end or on failure.
bool NamesLineReader::ReadPiece() {
    if (source_ == nullptr || sourceEnded_) return false;
    const std::size_t held = bytes_.size();
    bytes_.resize(held + kPieceBytes);
    std::size_t count = 0;
    const bool read = source_->Read(&bytes_[held], kPieceBytes, count);
    if (!read) count = 0;
    bytes_.resize(held + count);
    failed_ = !read;
    sourceEnded_ = count == 0;
    return count > 0;
}

void NamesLineReader::TakeMark() {
    while (bytes_.size() < kLongestMark && ReadPiece()) {
    }
    encoding_ = Encoding::kUnmarked;
    for (const ByteOrderMark& mark : kMarks) {
        if (!StartsWith(bytes_, mark.bytes)) continue;
        bytes_.erase(0, mark.bytes.size());
        encoding_ = !mark.utf16      ? Encoding::kUtf8
                    : mark.bigEndian ? Encoding::kUtf16BigEndian
                                     : Encoding::kUtf16LittleEndian;
        return;
    }
}

// A marked file: decodes the bytes held that are complete, keeping back the
// start of a unit or sequence that the next piece completes. At the end of the
// source a lone UTF-16 byte is dropped and a cut UTF-8 sequence decoded (as
// U+FFFD).
void NamesLineReader::DecodeHeldBytes() {
    std::size_t used = 0;
    if (encoding_ == Encoding::kUtf8) {
        used = bytes_.size() - (sourceEnded_ ? 0 : CutSequenceLength(bytes_));
        units_ += DecodeUtf8(std::string_view(bytes_).substr(0, used));
    } else {
        used = AppendUtf16Pairs(bytes_, encoding_ == Encoding::kUtf16BigEndian, units_);
        if (sourceEnded_) used = bytes_.size();
    }
    bytes_.erase(0, used);
}

// An unmarked file: reads the bytes of the lines still to hand out (LF, CR
// LF and CR end them, as they end the decoded lines), stopping early in a line
// longer than any name, then judges and decodes those bytes together. Nothing
// after them is read.
void NamesLineReader::ReadUnmarkedLines() {
    std::size_t scan = 0;
    std::size_t lineStart = 0;
    std::size_t lines = 0;
    bool afterCarriageReturn = false;
    bool cut = false;
    std::size_t end = std::string::npos;
    while (end == std::string::npos) {
        for (; scan < bytes_.size(); ++scan) {
            const char byte = bytes_[scan];
            const bool lineFeedOfPair = byte == kLineFeedByte && afterCarriageReturn;
            afterCarriageReturn = byte == kCarriageReturnByte;
            if (lineFeedOfPair) {
                lineStart = scan + 1;
            } else if (byte == kLineFeedByte || byte == kCarriageReturnByte) {
                lineStart = scan + 1;
                if (++lines == linesLeft_) {
                    end = scan + 1;
                    break;
                }
            } else if (scan - lineStart >= kLongestUnmarkedLineBytes) {
                end = scan;
                cut = true;
                break;
            }
        }
        if (end == std::string::npos && !ReadPiece()) end = bytes_.size();
    }
    if (failed_) return;
    std::string_view used = std::string_view(bytes_).substr(0, end);
    if (cut) used.remove_suffix(CutSequenceLength(used));
    if (IsWellFormedUtf8(used)) {
        units_ = DecodeUtf8(used);
    } else {
        units_ = fallback_ ? fallback_(used) : DecodeLatin1(used);
    }
    bytes_.clear();
    bytes_.shrink_to_fit();
}

// True when a decoded unit waits at position_, decoding more as needed.
bool NamesLineReader::HasUnit() {
    while (position_ == units_.size()) {
        if (source_ == nullptr || failed_) return false;
        units_.clear();
        position_ = 0;
        if (encoding_ == Encoding::kUnknown) TakeMark();
        if (encoding_ == Encoding::kUnmarked) {
            ReadUnmarkedLines();
            source_ = nullptr;
            continue;
        }
        const bool more = ReadPiece();
        DecodeHeldBytes();
        if (!more) source_ = nullptr;
    }
    return true;
}

NamesLineStatus NamesLineReader::Finish(NamesLineStatus status, vstring& line) {
    if (status == NamesLineStatus::kEndOfFile || status == NamesLineStatus::kReadFailed) {
        line.clear();
        return status;
    }
    --linesLeft_;
    return status;
}

NamesLineStatus NamesLineReader::Next(vstring& line) {
    line.clear();
    if (finished_ || linesLeft_ == 0) return NamesLineStatus::kEndOfFile;
    if (skipLineFeed_) {
        skipLineFeed_ = false;
        if (HasUnit() && units_[position_] == kLineFeed) ++position_;
    }
    while (HasUnit()) {
        const vchar unit = units_[position_];
        if (IsLineEnd(unit)) {
            ++position_;
            skipLineFeed_ = unit == kCarriageReturn;
            return Finish(line.empty() ? NamesLineStatus::kEmptyLine : NamesLineStatus::kLine,
                          line);
        }
        if (line.empty() && unit == kByteOrderMark) {
            ++position_;
            continue;
        }
        if (line.size() == kLongestNamesLine) {
            finished_ = true;
            return Finish(NamesLineStatus::kLine, line);
        }
        line.push_back(unit);
        ++position_;
    }
    if (failed_) {
        finished_ = true;
        return Finish(NamesLineStatus::kReadFailed, line);
    }
    return Finish(line.empty() ? NamesLineStatus::kEndOfFile : NamesLineStatus::kLine, line);
}
