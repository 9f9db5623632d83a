// The date a photo was taken, from the EXIF block at the start of its file:
// DateTimeOriginal (in the Exif IFD), else DateTime (in IFD0), read with
// libexif. EXIF writes both in the camera's local time, without a zone, so
// they are local dates as they stand.
//
// Only a bounded prefix of the file is read (kExifPrefixBytes). libexif
// looks for the block the way a JPEG lays it out: SOI, then APPn segments,
// the APP1 segment that begins "Exif\0\0" holding it; a segment is at most
// 2 + 65535 bytes long, and the block is read only whole. A TIFF-based raw
// file (its first bytes "II*\0" or "MM\0*") is itself the TIFF structure the
// block holds; it is handed to libexif as such a block, its IFDs found within
// the 64 KiB libexif reads of one.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "core/byte_source.h"
#include "core/file_dates.h"

// A JPEG marker's two bytes, and the longest segment: marker, 16-bit length
// and the 65533 bytes that length can count beyond itself.
inline constexpr std::size_t kJpegMarkerBytes = 2;
inline constexpr std::size_t kLongestJpegSegment = kJpegMarkerBytes + 65535;

// How many bytes of a file are read for its EXIF date: SOI, one whole
// segment before the EXIF block (a JFIF APP0 with its thumbnail) and the
// whole EXIF block at its longest. 131,076 bytes, about what Linux reads
// ahead of a file's first read anyway (128 KiB).
inline constexpr std::size_t kExifPrefixBytes = kJpegMarkerBytes + 2 * kLongestJpegSegment;

// Reads at most kExifPrefixBytes of a file's first bytes from `source` and
// gives the date of the EXIF block in them; none when there is no block,
// when it is broken or cut off by the bound, when it holds neither date (or
// only a blank or zero one) and when the read fails. `buffer` is the
// caller's, kept from file to file, so that a pass over many files allocates
// it once.
std::optional<LocalDateTime> ReadExifDate(CByteSource& source, std::vector<char>& buffer);

// "YYYY:MM:DD hh:mm:ss", as EXIF writes a date, with a NUL or the end of the
// text after it; none for any other text or a field out of its range (the
// "0000:00:00 00:00:00" and the blanks a camera writes for no date).
std::optional<LocalDateTime> ParseExifDateText(std::string_view text);
