/*
 * Walks one folder and hands each entry's name and attributes to a callback. The walk itself drops
 * only the dot entries; system files and links still reach the callback, which can put the
 * attributes through the two tests here.
 */
#include "platform/windows/folder_files.h"

#include <cwchar>

namespace {

const wchar_t kEveryEntry[] = L"*";

bool IsDotEntry(const wchar_t* name) {
    return std::wcscmp(name, L".") == 0 || std::wcscmp(name, L"..") == 0;
}

std::wstring PatternOf(const std::wstring& folder) {
    std::wstring pattern = folder;
    if (!pattern.empty() && pattern.back() != L'\\' && pattern.back() != L'/') pattern += L'\\';
    return pattern + kEveryEntry;
}

}  // namespace

bool IsListedFile(DWORD attributes) {
    return (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_SYSTEM)) == 0;
}

bool IsDescendedFolder(DWORD attributes) {
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 &&
           (attributes & (FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_REPARSE_POINT)) == 0;
}

DWORD ListFolderEntries(const std::wstring& folder,
                        const std::function<void(const wchar_t* name, DWORD attributes)>& take) {
    WIN32_FIND_DATAW found{};
    // The short 8.3 names are not needed; FIND_FIRST_EX_LARGE_FETCH asks for
    // bigger batches from the file system.
    const HANDLE search =
        FindFirstFileExW(PatternOf(folder).c_str(), FindExInfoBasic, &found, FindExSearchNameMatch,
                         nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (search == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        // An empty folder has no entry at all on some file systems.
        return error == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : error;
    }
    // The first entry is already in found, so it is taken before FindNextFileW overwrites it.
    do {
        if (!IsDotEntry(found.cFileName)) take(found.cFileName, found.dwFileAttributes);
    } while (FindNextFileW(search, &found));
    // Read before FindClose, which may change it. On an error midway, take has already seen the
    // earlier entries.
    const DWORD error = GetLastError();
    FindClose(search);
    return error == ERROR_NO_MORE_FILES ? ERROR_SUCCESS : error;
}
