#include "platform/windows/file_dates.h"

#include <string>

namespace {

std::wstring PathOf(const vchar* directory, const vchar* name) {
    std::wstring path(directory);
    path += name;
    return path;
}

LocalDateTime DateOfSystemTime(const SYSTEMTIME& time) {
    return LocalDateTime{time.wYear, time.wMonth,  time.wDay,
                         time.wHour, time.wMinute, time.wSecond};
}

// A file's bytes through its handle, from the start. Reading shares the file
// with every other program, writers and deleters included: the dates only
// look at it. Not the window's CFileByteSource (file_byte_source.h):
// vexal-cli.exe, which takes these dates too, has a class of that name of
// its own (cli/file_byte_source.h), and the two would meet in one program.
class CHandleByteSource : public CByteSource {
  public:
    explicit CHandleByteSource(HANDLE file) : file_(file) {}
    ~CHandleByteSource() override { CloseHandle(file_); }
    CHandleByteSource(const CHandleByteSource&) = delete;
    CHandleByteSource& operator=(const CHandleByteSource&) = delete;

    bool Read(char* buffer, std::size_t capacity, std::size_t& count) override {
        constexpr std::size_t kLargestRead = 1u << 30;
        DWORD got = 0;
        const BOOL read = ReadFile(
            file_, buffer, static_cast<DWORD>(capacity < kLargestRead ? capacity : kLargestRead),
            &got, nullptr);
        count = read ? got : 0;
        return read != FALSE;
    }

  private:
    HANDLE file_;
};

}  // namespace

std::optional<LocalDateTime> LocalDateOfFileTime(const FILETIME& time) {
    if (time.dwHighDateTime == 0 && time.dwLowDateTime == 0) return std::nullopt;
    SYSTEMTIME universal{};
    SYSTEMTIME local{};
    if (!FileTimeToSystemTime(&time, &universal) ||
        !SystemTimeToTzSpecificLocalTime(nullptr, &universal, &local)) {
        return std::nullopt;
    }
    return DateOfSystemTime(local);
}

CCachedFileDates::FileTimes CWindowsFileDates::ReadFileTimes(const vchar* directory,
                                                             const vchar* name) {
    FileTimes times;
    WIN32_FILE_ATTRIBUTE_DATA attributes{};
    if (!GetFileAttributesExW(PathOf(directory, name).c_str(), GetFileExInfoStandard,
                              &attributes)) {
        return times;
    }
    times.modified = LocalDateOfFileTime(attributes.ftLastWriteTime);
    times.created = LocalDateOfFileTime(attributes.ftCreationTime);
    return times;
}

std::unique_ptr<CByteSource> CWindowsFileDates::OpenFile(const vchar* directory,
                                                         const vchar* name) {
    const HANDLE file = CreateFileW(PathOf(directory, name).c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE) return nullptr;
    return std::make_unique<CHandleByteSource>(file);
}

LocalDateTime CWindowsFileDates::LocalNow() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return DateOfSystemTime(now);
}
