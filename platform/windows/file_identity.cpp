#include "platform/windows/file_identity.h"

#include <windows.h>

namespace {

constexpr int kBitsPerWord = 32;

uint64_t Combined(DWORD high, DWORD low) {
    return (static_cast<uint64_t>(high) << kBitsPerWord) | low;
}

// No access right is asked for: reading the attributes needs none, and a
// file opened by another program without sharing can still be named.
HANDLE OpenForAttributes(const std::wstring& path) {
    return CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                       nullptr, OPEN_EXISTING,
                       FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
}

}  // namespace

bool ReadWindowsChangeTime(const std::wstring& path, uint64_t* change) {
    const HANDLE file = OpenForAttributes(path);
    if (file == INVALID_HANDLE_VALUE) return false;
    FILE_BASIC_INFO information{};
    const bool known = GetFileInformationByHandleEx(file, FileBasicInfo, &information,
                                                    sizeof information) != FALSE;
    CloseHandle(file);
    if (!known) return false;
    *change = static_cast<uint64_t>(information.ChangeTime.QuadPart);
    return true;
}

bool IdentifyWindowsFile(const std::wstring& path, FileId* identity) {
    const HANDLE file = OpenForAttributes(path);
    if (file == INVALID_HANDLE_VALUE) return false;
    BY_HANDLE_FILE_INFORMATION information{};
    const bool known = GetFileInformationByHandle(file, &information) != FALSE;
    CloseHandle(file);
    if (!known) return false;
    identity->volume = information.dwVolumeSerialNumber;
    identity->file = Combined(information.nFileIndexHigh, information.nFileIndexLow);
    // On NTFS the index alone already tells a new file from the old one (it
    // holds the record's sequence number); the creation time also covers file
    // systems that give a freed index to the next file, as Wine does with
    // Linux inodes. Under Wine it moves when the file is edited in place, so
    // such a file is then left alone by undo: the safe side. A file system
    // that reports no creation time gives 0 here; the journal then records
    // the change time after each rename (ReadWindowsChangeTime).
    identity->birth = Combined(information.ftCreationTime.dwHighDateTime,
                               information.ftCreationTime.dwLowDateTime);
    return true;
}
