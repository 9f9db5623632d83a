// CSystemFileCalls on Windows. A "directory descriptor" is the number of an
// entry in a table of the directories' paths: Win32 names files by path, so
// opening a directory only checks that it is one.
#include <windows.h>

#include <cerrno>
#include <string>
#include <vector>

#include "cli/file_calls.h"
#include "cli/text_conversion.h"
#include "cli/windows_errors.h"
#include "platform/windows/file_identity.h"
#include "platform/windows/name_length.h"

namespace {

// The paths of the open directories, each ending with a separator; an empty
// entry is free.
std::vector<std::wstring>& OpenDirectories() {
    static std::vector<std::wstring> directories;
    return directories;
}

const std::wstring* DirectoryOf(int fd) {
    const std::vector<std::wstring>& directories = OpenDirectories();
    if (fd < 0 || static_cast<std::size_t>(fd) >= directories.size()) return nullptr;
    if (directories[fd].empty()) return nullptr;
    return &directories[fd];
}

int Remember(std::wstring path) {
    std::vector<std::wstring>& directories = OpenDirectories();
    for (std::size_t i = 0; i < directories.size(); ++i) {
        if (directories[i].empty()) {
            directories[i] = std::move(path);
            return static_cast<int>(i);
        }
    }
    directories.push_back(std::move(path));
    return static_cast<int>(directories.size() - 1);
}

bool PathIn(int fd, const char* name, std::wstring& path) {
    const std::wstring* directory = DirectoryOf(fd);
    vstring name16;
    if (directory == nullptr || !Utf8ToUtf16(name, name16)) return false;
    path = *directory + name16;
    return true;
}

}  // namespace

int CSystemFileCalls::OpenDirectory(const std::string& path, int* fd) {
    vstring path16;
    if (!Utf8ToUtf16(path, path16)) return EINVAL;
    const DWORD attributes = GetFileAttributesW(path16.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return ErrnoOrIo(GetLastError());
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return ENOTDIR;
    if (path16.empty() || (path16.back() != L'\\' && path16.back() != L'/')) path16 += L'\\';
    *fd = Remember(std::move(path16));
    return 0;
}

void CSystemFileCalls::CloseDirectory(int fd) {
    std::vector<std::wstring>& directories = OpenDirectories();
    if (fd >= 0 && static_cast<std::size_t>(fd) < directories.size()) directories[fd].clear();
}

int CSystemFileCalls::Identify(int dirFd, const char* name, FileId* identity) {
    std::wstring path;
    if (!PathIn(dirFd, name, path)) return EINVAL;
    if (!IdentifyWindowsFile(path, identity)) return ErrnoOrIo(GetLastError());
    return 0;
}

// Every folder has the limits of the system the program runs on (Windows,
// or Wine over Linux folders).
NameLimit CSystemFileCalls::LimitOfNames(int) {
    const NameLengthLimit windows = WindowsNameLengthLimit();
    NameLimit limit;
    limit.utf16Units = windows.utf16Units;
    limit.utf8Bytes = windows.utf8Bytes;
    return limit;
}
