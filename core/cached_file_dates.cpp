/*
 * Each request finds or creates the file's record, fills the half it needs (times or EXIF) if
 * still unread, and answers from that record.
 */
#include "core/cached_file_dates.h"

#include "core/exif_date.h"

// A file's key: its directory, a NUL (which neither holds) and its name.
CCachedFileDates::KnownDates& CCachedFileDates::Known(const vchar* directory, const vchar* name) {
    key_.assign(directory);
    key_ += vchar(0);
    key_ += name;
    // A file not seen before gets an empty record here; the reference stays valid while others are
    // added, until StartPass clears the map.
    return files_[key_];
}

void CCachedFileDates::ReadExif(KnownDates& known, const vchar* directory, const vchar* name) {
    // Set before the file is opened, so that one that cannot be opened or holds no date is not
    // tried again in this pass.
    known.exifRead = true;
    const std::unique_ptr<CByteSource> bytes = OpenFile(directory, name);
    if (bytes) known.exifTaken = ReadExifDate(*bytes, prefixBuffer_);
}

std::optional<LocalDateTime> CCachedFileDates::Date(FileDateKind kind, const vchar* directory,
                                                    const vchar* name) {
    KnownDates& known = Known(directory, name);
    if (kind == FileDateKind::kExifTaken) {
        if (!known.exifRead) ReadExif(known, directory, name);
        return known.exifTaken;
    }
    // One call of the file system gives both times: both are kept.
    if (!known.timesRead) {
        known.times = ReadFileTimes(directory, name);
        known.timesRead = true;
    }
    return kind == FileDateKind::kModified ? known.times.modified : known.times.created;
}

LocalDateTime CCachedFileDates::PassStart() {
    if (!passStart_) passStart_ = LocalNow();
    return *passStart_;
}

void CCachedFileDates::StartPass() {
    files_.clear();
    passStart_.reset();
}
