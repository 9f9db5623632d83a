/*
 * Supplies file times, file bytes and the current time to the caching base class. Directory and
 * name are joined and converted to UTF-8 first, and a failure there or in the system call gives
 * empty dates or a null source rather than an error.
 */
#include "platform/posix/file_dates.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>
#include <string>

#include "cli/file_byte_source.h"
#include "cli/text_conversion.h"

namespace {

constexpr int32_t kTmYearBase = 1900;

// The row's path in UTF-8; false for a text that is no valid UTF-16.
bool PathOf(const vchar* directory, const vchar* name, std::string& path) {
    vstring path16(directory);
    // No separator is added, so a directory that isn't empty must end with one.
    path16 += name;
    return Utf16ToUtf8(path16, path);
}

bool IsZero(const struct statx_timestamp& time) { return time.tv_sec == 0 && time.tv_nsec == 0; }

}  // namespace

std::optional<LocalDateTime> LocalDateOfSeconds(int64_t seconds) {
    const auto time = static_cast<time_t>(seconds);
    struct tm local {};
    // The cast back catches seconds that don't fit: a 32-bit time_t can't hold 2147483648.
    if (static_cast<int64_t>(time) != seconds || localtime_r(&time, &local) == nullptr) {
        return std::nullopt;
    }
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 become 2024 and month 1.
    return LocalDateTime{local.tm_year + kTmYearBase,
                         local.tm_mon + 1,
                         local.tm_mday,
                         local.tm_hour,
                         local.tm_min,
                         local.tm_sec};
}

CCachedFileDates::FileTimes CPosixFileDates::ReadFileTimes(const vchar* directory,
                                                           const vchar* name) {
    FileTimes times;
    std::string path;
    if (!PathOf(directory, name, path)) return times;
    struct statx status {};
    if (statx(AT_FDCWD, path.c_str(), AT_STATX_SYNC_AS_STAT, STATX_MTIME | STATX_BTIME, &status) !=
        0) {
        return times;
    }
    // statx can succeed without filling each requested field; the mask tells which ones hold a
    // value.
    if ((status.stx_mask & STATX_MTIME) != 0) {
        times.modified = LocalDateOfSeconds(status.stx_mtime.tv_sec);
    }
    if ((status.stx_mask & STATX_BTIME) != 0 && !IsZero(status.stx_btime)) {
        times.created = LocalDateOfSeconds(status.stx_btime.tv_sec);
    }
    return times;
}

std::unique_ptr<CByteSource> CPosixFileDates::OpenFile(const vchar* directory, const vchar* name) {
    std::string path;
    if (!PathOf(directory, name, path)) return nullptr;
    auto source = std::make_unique<CFileByteSource>(path);
    if (!source->IsOpen()) return nullptr;
    return source;
}

LocalDateTime CPosixFileDates::LocalNow() {
    // A clock within time_t's range always converts.
    return LocalDateOfSeconds(static_cast<int64_t>(time(nullptr))).value_or(LocalDateTime{});
}
