// The dates a name template can put into a new name, and where they come from.
//
// The core formats a date and knows which one a token asks for; reading a
// file's times (the file system) or its EXIF block (the file's first bytes)
// is the front end's, behind CFileDates.
#pragma once

#include <cstdint>
#include <optional>

#include "core/text.h"

enum class FileDateKind {
    kModified,   // last write time
    kCreated,    // creation time; the birth time where the system has one
    kExifTaken,  // EXIF DateTimeOriginal, else EXIF DateTime
};

// A moment in local time, to the second.
struct LocalDateTime {
    int32_t year = 0;
    int32_t month = 0;  // 1-12
    int32_t day = 0;    // 1-31
    int32_t hour = 0;
    int32_t minute = 0;
    int32_t second = 0;

    bool operator==(const LocalDateTime& other) const {
        return year == other.year && month == other.month && day == other.day &&
               hour == other.hour && minute == other.minute && second == other.second;
    }
};

// Writes a date by a format made of YYYY YY MM DD hh mm ss and literal
// characters; an empty format is YYYYMMDD.
vstring FormatDate(const LocalDateTime& date, vstring_view format);

// Where the engine finds a file's dates. Date answers nothing where the file
// has no such date (no EXIF block, no birth time) or cannot be read.
class CFileDates {
  public:
    virtual ~CFileDates() = default;
    virtual std::optional<LocalDateTime> Date(FileDateKind kind, const vchar* directory,
                                              const vchar* name) = 0;
    // The local time the pass started: one value for every row of a pass.
    virtual LocalDateTime PassStart() = 0;
};
