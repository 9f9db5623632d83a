// Small files with an EXIF block, made by the tests and the benchmark
// themselves: a TIFF structure (IFD0, and an Exif IFD when it has entries)
// and the JPEG that carries it in its APP1 segment.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vexal_test {

enum class TiffOrder { kIntel, kMotorola };

// An entry of an IFD: its tag, its type and its value's bytes (an ASCII
// value with its NUL; a LONG as written in the block's order).
struct TiffEntry {
    uint16_t tag;
    uint16_t type;
    std::string value;
};

inline constexpr uint16_t kTiffAscii = 2;
inline constexpr uint16_t kTiffLong = 4;
inline constexpr uint16_t kTagDateTime = 0x0132;
inline constexpr uint16_t kTagExifIfdPointer = 0x8769;
inline constexpr uint16_t kTagDateTimeOriginal = 0x9003;
inline constexpr uint16_t kTagMake = 0x010F;

class CTiffWriter {
  public:
    explicit CTiffWriter(TiffOrder order) : order_(order) {}

    void Put16(std::string& out, uint32_t value) const {
        const char bytes[] = {static_cast<char>(value & 0xFF),
                              static_cast<char>((value >> 8) & 0xFF)};
        if (order_ == TiffOrder::kIntel) {
            out.append(bytes, 2);
        } else {
            out += bytes[1];
            out += bytes[0];
        }
    }
    void Put32(std::string& out, uint32_t value) const {
        if (order_ == TiffOrder::kIntel) {
            Put16(out, value & 0xFFFF);
            Put16(out, value >> 16);
        } else {
            Put16(out, value >> 16);
            Put16(out, value & 0xFFFF);
        }
    }
    std::string Long(uint32_t value) const {
        std::string out;
        Put32(out, value);
        return out;
    }

    // Header, IFD0 at offset 8, the Exif IFD behind it (its pointer added to
    // IFD0 when it has entries), then the values longer than four bytes.
    std::string Tiff(std::vector<TiffEntry> ifd0, const std::vector<TiffEntry>& exif) const {
        constexpr std::size_t kHeader = 8;
        const std::size_t ifd0Size = IfdSize(ifd0.size() + (exif.empty() ? 0 : 1));
        const std::size_t exifOffset = kHeader + ifd0Size;
        if (!exif.empty()) ifd0.push_back({kTagExifIfdPointer, kTiffLong, Long(exifOffset)});
        std::string out = order_ == TiffOrder::kIntel ? std::string("II") : std::string("MM");
        Put16(out, 42);
        Put32(out, kHeader);
        std::string values;
        std::size_t valuesOffset = exifOffset + (exif.empty() ? 0 : IfdSize(exif.size()));
        PutIfd(out, values, valuesOffset, ifd0);
        if (!exif.empty()) PutIfd(out, values, valuesOffset, exif);
        return out + values;
    }

  private:
    static std::size_t IfdSize(std::size_t entries) { return 2 + 12 * entries + 4; }

    void PutIfd(std::string& out, std::string& values, std::size_t valuesStart,
                const std::vector<TiffEntry>& entries) const {
        Put16(out, static_cast<uint32_t>(entries.size()));
        for (const TiffEntry& entry : entries) {
            Put16(out, entry.tag);
            Put16(out, entry.type);
            const std::size_t unit = entry.type == kTiffLong ? 4 : 1;
            Put32(out, static_cast<uint32_t>(entry.value.size() / unit));
            if (entry.value.size() <= 4) {
                out += entry.value;
                out.append(4 - entry.value.size(), '\0');
            } else {
                Put32(out, static_cast<uint32_t>(valuesStart + values.size()));
                values += entry.value;
            }
        }
        Put32(out, 0);  // no next IFD
    }

    TiffOrder order_;
};

// An ASCII entry: the text and its NUL.
inline TiffEntry AsciiEntry(uint16_t tag, const std::string& text) {
    return {tag, kTiffAscii, text + std::string(1, '\0')};
}

// A JPEG marker segment: FF, the marker, the 16-bit length and the bytes.
inline std::string JpegSegment(unsigned char marker, const std::string& bytes) {
    const std::size_t length = bytes.size() + 2;
    std::string out = {'\xFF', static_cast<char>(marker), static_cast<char>((length >> 8) & 0xFF),
                       static_cast<char>(length & 0xFF)};
    return out + bytes;
}

inline constexpr unsigned char kJpegApp0 = 0xE0;
inline constexpr unsigned char kJpegApp1 = 0xE1;
inline constexpr unsigned char kJpegApp2 = 0xE2;

inline const std::string kJpegStart("\xFF\xD8", 2);  // SOI
inline const std::string kJpegEnd("\xFF\xD9", 2);    // EOI

// A JPEG of the segments given and the APP1 segment that holds the TIFF
// block, nothing of an image after it but the end marker.
inline std::string JpegWithExif(const std::string& tiff,
                                const std::string& before = std::string()) {
    return kJpegStart + before + JpegSegment(kJpegApp1, std::string("Exif\0\0", 6) + tiff) +
           kJpegEnd;
}

// The JPEG most cameras write: DateTime in IFD0, DateTimeOriginal in the
// Exif IFD; an empty text leaves that entry out.
inline std::string CameraJpeg(const std::string& dateTime, const std::string& original,
                              TiffOrder order = TiffOrder::kIntel) {
    const CTiffWriter writer(order);
    std::vector<TiffEntry> ifd0 = {AsciiEntry(kTagMake, "Vexal test camera")};
    if (!dateTime.empty()) ifd0.push_back(AsciiEntry(kTagDateTime, dateTime));
    std::vector<TiffEntry> exif;
    if (!original.empty()) exif.push_back(AsciiEntry(kTagDateTimeOriginal, original));
    return JpegWithExif(writer.Tiff(ifd0, exif));
}

}  // namespace vexal_test
