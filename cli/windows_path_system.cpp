#include <windows.h>

#include <cerrno>

#include "cli/path_system.h"
#include "cli/text_conversion.h"
#include "cli/windows_errors.h"

const char kPathSeparator = '\\';

const char* const kSystemTextsHelp =
    "Names and arguments are Windows' own (UTF-16); a PATH may use \\ or /, and\n"
    "C:a.txt is a.txt in drive C's current directory. Output is UTF-16 on a console\n"
    "and UTF-8 when redirected to a file or a pipe. ";

bool IsPathSeparator(char c) { return c == '\\' || c == '/'; }

int ReadCurrentDirectory(std::string& directory) {
    // The first call returns the size with the closing NUL, the second the length without it: for
    // C:\Temp 8, then 7. A length that is not below the size means the text did not fit.
    const DWORD needed = GetCurrentDirectoryW(0, nullptr);
    if (needed == 0) return ErrnoOrIo(GetLastError());
    std::wstring buffer(needed, L'\0');
    const DWORD length = GetCurrentDirectoryW(needed, buffer.data());
    if (length == 0 || length >= needed) return ErrnoOrIo(GetLastError());
    buffer.resize(length);
    if (!Utf16ToUtf8(buffer, directory)) return EILSEQ;
    if (directory.empty() || !IsPathSeparator(directory.back())) directory += kPathSeparator;
    return 0;
}

namespace {

constexpr std::size_t kDriveLength = 2;  // a letter and ':'

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

std::size_t DrivePrefixLength(const std::string& path) {
    return path.size() >= kDriveLength && IsAsciiLetter(path[0]) && path[1] == ':' ? kDriveLength
                                                                                   : 0;
}

// GetFullPathNameW of the drive alone gives its current directory: the one
// the process set, or the one the environment keeps for that drive ("=C:"),
// or else its root.
int ReadDriveDirectory(const std::string& drive, std::string& directory) {
    vstring drive16;
    if (!Utf8ToUtf16(drive, drive16)) return EILSEQ;
    const DWORD needed = GetFullPathNameW(drive16.c_str(), 0, nullptr, nullptr);
    if (needed == 0) return ErrnoOrIo(GetLastError());
    std::wstring buffer(needed, L'\0');
    const DWORD length = GetFullPathNameW(drive16.c_str(), needed, buffer.data(), nullptr);
    if (length == 0 || length >= needed) return ErrnoOrIo(GetLastError());
    buffer.resize(length);
    if (!Utf16ToUtf8(buffer, directory)) return EILSEQ;
    if (directory.empty() || !IsPathSeparator(directory.back())) directory += kPathSeparator;
    return 0;
}

bool NamesNoFolderThoughSlashed(const std::string& path) {
    if (path.empty() || !IsPathSeparator(path.back())) return false;
    vstring path16;
    if (!Utf8ToUtf16(path, path16)) return false;
    // Win32 drops the trailing separator itself: look at the entry without it.
    while (!path16.empty() && (path16.back() == L'\\' || path16.back() == L'/')) path16.pop_back();
    const DWORD attributes = GetFileAttributesW(path16.c_str());
    // True for "a.txt\" when a.txt is a file; an entry that does not exist gives false.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

namespace {

struct DeviceKind {
    DWORD type;  // what GetFileType says
    const char* reason;
};

constexpr DeviceKind kDeviceKinds[] = {
    {FILE_TYPE_CHAR, "it is a device, not a file"},
    {FILE_TYPE_PIPE, "it is a pipe or a socket, not a file"},
};

// ERROR_NO_SUCH_DEVICE, which MinGW's headers leave out: what opening a
// socket gives (Wine's answer for a Linux socket).
constexpr DWORD kNoSuchDevice = 433;
constexpr const char* kSocketReason = "it is a socket or a device that is not there, not a file";

}  // namespace

// The entry is opened without access, only to ask what it is; a folder
// opens with backup semantics, and a link is followed, as on Linux.
const char* ReasonNotAFile(const std::string& path) {
    vstring path16;
    if (!Utf8ToUtf16(path, path16)) return nullptr;
    const HANDLE entry =
        CreateFileW(path16.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (entry == INVALID_HANDLE_VALUE) {
        return GetLastError() == kNoSuchDevice ? kSocketReason : nullptr;
    }
    const DWORD type = GetFileType(entry);
    CloseHandle(entry);
    for (const DeviceKind& kind : kDeviceKinds) {
        if (kind.type == type) return kind.reason;
    }
    return nullptr;
}

bool FileNamesIgnoreCase() { return true; }
