// The file dates of vexal-cli's name templates on POSIX systems: the last
// write time and the birth time from statx, the EXIF date from the file's
// first bytes, each in local time (localtime_r, the TZ of the process), kept
// for the pass (CCachedFileDates). A path is the row's directory and name,
// UTF-8; a symbolic link gives the dates of the file it leads to, whose
// bytes the EXIF date is read from too.
#pragma once

#include "core/cached_file_dates.h"

class CPosixFileDates : public CCachedFileDates {
  protected:
    // A file system that keeps no birth time (statx's mask without
    // STATX_BTIME, or a zero one) gives no creation time.
    FileTimes ReadFileTimes(const vchar* directory, const vchar* name) override;
    std::unique_ptr<CByteSource> OpenFile(const vchar* directory, const vchar* name) override;
    LocalDateTime LocalNow() override;
};

// Seconds since the epoch as local time; none where the C library cannot
// say (a time beyond its range).
std::optional<LocalDateTime> LocalDateOfSeconds(int64_t seconds);
