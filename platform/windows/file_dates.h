// The file dates of the name templates on Windows, for vexal.exe and
// vexal-cli.exe: the last write and creation times (GetFileAttributesExW),
// the EXIF date from the file's first bytes, each in local time by the
// zone's rules on that date (SystemTimeToTzSpecificLocalTime), kept for the
// pass (CCachedFileDates). A path is the row's directory and name.
#pragma once

#include <windows.h>

#include "core/cached_file_dates.h"

class CWindowsFileDates : public CCachedFileDates {
  protected:
    // A creation time of 0 (a file system that keeps none, as Wine says of
    // a Linux one without birth times) gives no creation date.
    FileTimes ReadFileTimes(const vchar* directory, const vchar* name) override;
    std::unique_ptr<CByteSource> OpenFile(const vchar* directory, const vchar* name) override;
    LocalDateTime LocalNow() override;
};

// A file time (UTC) as local time; none for 0 and for a time the system
// cannot convert.
std::optional<LocalDateTime> LocalDateOfFileTime(const FILETIME& time);
