// The file dates of one pass, each read once: a pass asks for the same row's
// dates several times (the preview, the conflict search, the run), and what
// a file gave the first time is what it gives until the next pass.
//
// The platform reads the times (ReadFileTimes), opens a file for its first
// bytes (OpenFile) and tells the time (LocalNow); this class keeps what they
// gave, per file (directory and name), and reads the EXIF date of a file's
// bytes only when a token asks for it. StartPass forgets it all, so that a
// new pass sees files changed since; the pass's start is taken once, at the
// first PassStart of a pass. One pass's thread uses an object.
#pragma once

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "core/byte_source.h"
#include "core/file_dates.h"

class CCachedFileDates : public CFileDates {
  public:
    std::optional<LocalDateTime> Date(FileDateKind kind, const vchar* directory,
                                      const vchar* name) override;
    LocalDateTime PassStart() override;

    // Drops every date read and the pass's start: the next pass reads the
    // files and the clock again.
    void StartPass();

    // How many files the pass has asked about; what the cache holds.
    std::size_t FilesKnown() const { return files_.size(); }

  protected:
    // A file's times from the file system; a time it has not (no birth
    // time) or that cannot be read stays empty.
    struct FileTimes {
        std::optional<LocalDateTime> modified;
        std::optional<LocalDateTime> created;
    };
    virtual FileTimes ReadFileTimes(const vchar* directory, const vchar* name) = 0;
    // The file's bytes from its start; null when it cannot be opened.
    virtual std::unique_ptr<CByteSource> OpenFile(const vchar* directory, const vchar* name) = 0;
    // The present moment in local time.
    virtual LocalDateTime LocalNow() = 0;

  private:
    struct KnownDates {
        bool timesRead = false;
        bool exifRead = false;
        FileTimes times;
        std::optional<LocalDateTime> exifTaken;
    };
    KnownDates& Known(const vchar* directory, const vchar* name);
    void ReadExif(KnownDates& known, const vchar* directory, const vchar* name);

    std::unordered_map<vstring, KnownDates> files_;
    vstring key_;  // the key of the file asked about, kept so that a known file costs no allocation
    std::optional<LocalDateTime> passStart_;
    std::vector<char> prefixBuffer_;  // the EXIF prefix, kept from file to file
};
