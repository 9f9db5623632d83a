#include "core/exif_date.h"

#include <libexif/exif-data.h>

#include <cstring>
#include <memory>

namespace {

// What libexif takes at the start of a block that is not inside a JPEG.
constexpr char kExifHeader[] = {'E', 'x', 'i', 'f', '\0', '\0'};
constexpr std::size_t kExifHeaderBytes = sizeof kExifHeader;

// The first bytes of a TIFF file, in either byte order.
constexpr std::string_view kTiffIntel("II*\0", 4);
constexpr std::string_view kTiffMotorola("MM\0*", 4);

bool IsTiff(std::string_view bytes) {
    const std::string_view start = bytes.substr(0, kTiffIntel.size());
    return start == kTiffIntel || start == kTiffMotorola;
}

// Where a date is looked for, in this order.
struct DateTag {
    ExifIfd ifd;
    ExifTag tag;
};
constexpr DateTag kDateTags[] = {
    {EXIF_IFD_EXIF, EXIF_TAG_DATE_TIME_ORIGINAL},
    {EXIF_IFD_0, EXIF_TAG_DATE_TIME},
};

struct ExifDataRelease {
    void operator()(ExifData* data) const { exif_data_unref(data); }
};
using ExifDataPointer = std::unique_ptr<ExifData, ExifDataRelease>;

// The block's entries as they are written. The date is only read, so the
// option that rewrites the entries after loading them (adds the ones the
// standard requires, drops those out of place) is left off.
ExifDataPointer LoadExifData(const char* bytes, std::size_t size) {
    ExifDataPointer data(exif_data_new());
    if (!data) return data;
    exif_data_unset_option(data.get(), EXIF_DATA_OPTION_FOLLOW_SPECIFICATION);
    exif_data_load_data(data.get(), reinterpret_cast<const unsigned char*>(bytes),
                        static_cast<unsigned int>(size));
    return data;
}

std::optional<LocalDateTime> DateOfEntry(const ExifEntry* entry) {
    if (entry == nullptr || entry->format != EXIF_FORMAT_ASCII || entry->data == nullptr) {
        return std::nullopt;
    }
    return ParseExifDateText(
        std::string_view(reinterpret_cast<const char*>(entry->data), entry->size));
}

std::optional<LocalDateTime> DateOfExifData(const char* bytes, std::size_t size) {
    const ExifDataPointer data = LoadExifData(bytes, size);
    if (!data) return std::nullopt;
    for (const DateTag& place : kDateTags) {
        std::optional<LocalDateTime> date =
            DateOfEntry(exif_content_get_entry(data->ifd[place.ifd], place.tag));
        if (date) return date;
    }
    return std::nullopt;
}

// A field of "YYYY:MM:DD hh:mm:ss": where its digits are and its range.
struct DateTextField {
    std::size_t offset;
    std::size_t digits;
    int32_t LocalDateTime::*value;
    int32_t lowest;
    int32_t highest;
};
constexpr DateTextField kDateTextFields[] = {
    {0, 4, &LocalDateTime::year, 1, 9999},  {5, 2, &LocalDateTime::month, 1, 12},
    {8, 2, &LocalDateTime::day, 1, 31},     {11, 2, &LocalDateTime::hour, 0, 23},
    {14, 2, &LocalDateTime::minute, 0, 59}, {17, 2, &LocalDateTime::second, 0, 59},
};
// The separators between the fields, and where they stand.
struct DateTextSeparator {
    std::size_t offset;
    char character;
};
constexpr DateTextSeparator kDateTextSeparators[] = {
    {4, ':'}, {7, ':'}, {10, ' '}, {13, ':'}, {16, ':'},
};
constexpr std::size_t kDateTextLength = 19;

constexpr int32_t kDecimalBase = 10;

// The number written by `digits` decimal digits at `offset`; -1 when one of
// them is not a digit.
int32_t DigitsAt(std::string_view text, std::size_t offset, std::size_t digits) {
    int32_t value = 0;
    for (std::size_t i = offset; i < offset + digits; ++i) {
        if (text[i] < '0' || text[i] > '9') return -1;
        value = value * kDecimalBase + (text[i] - '0');
    }
    return value;
}

bool IsLeapYear(int32_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int32_t DaysInMonth(int32_t year, int32_t month) {
    static constexpr int32_t kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    constexpr int32_t kFebruary = 2;
    return kDays[month - 1] + (month == kFebruary && IsLeapYear(year) ? 1 : 0);
}

}  // namespace

std::optional<LocalDateTime> ParseExifDateText(std::string_view text) {
    if (text.size() < kDateTextLength) return std::nullopt;
    if (text.size() > kDateTextLength && text[kDateTextLength] != '\0') return std::nullopt;
    for (const DateTextSeparator& separator : kDateTextSeparators) {
        if (text[separator.offset] != separator.character) return std::nullopt;
    }
    LocalDateTime date;
    for (const DateTextField& field : kDateTextFields) {
        const int32_t value = DigitsAt(text, field.offset, field.digits);
        if (value < field.lowest || value > field.highest) return std::nullopt;
        date.*(field.value) = value;
    }
    if (date.day > DaysInMonth(date.year, date.month)) return std::nullopt;
    return date;
}

std::optional<LocalDateTime> ReadExifDate(CByteSource& source, std::vector<char>& buffer) {
    // Room for an EXIF header in front of the bytes, written there when they
    // are a TIFF file.
    buffer.resize(kExifHeaderBytes + kExifPrefixBytes);
    char* const prefix = buffer.data() + kExifHeaderBytes;
    std::size_t size = 0;
    while (size < kExifPrefixBytes) {
        std::size_t count = 0;
        if (!source.Read(prefix + size, kExifPrefixBytes - size, count)) return std::nullopt;
        if (count == 0) break;
        size += count;
    }
    if (IsTiff(std::string_view(prefix, size))) {
        std::memcpy(buffer.data(), kExifHeader, kExifHeaderBytes);
        return DateOfExifData(buffer.data(), kExifHeaderBytes + size);
    }
    return DateOfExifData(prefix, size);
}
