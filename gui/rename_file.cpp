// RenameFile: renames one file inside its directory, never overwriting.
#include "gui/rename_file.h"

#include <windows.h>

#include <cwchar>
#include <string>

#include "gui/interface_gui.h"

namespace {

const wchar_t kForbiddenCharacters[] = L"\\/:*?\"<>|";
constexpr wchar_t kFirstPrintable = 0x20;

// Case-only renames go through a temporary name "~vexal<n>.tmp" in the same
// folder; a name that exists already is skipped.
const wchar_t kTemporaryPrefix[] = L"~vexal";
const wchar_t kTemporarySuffix[] = L".tmp";
constexpr int kTemporaryAttempts = 64;

bool HasForbiddenCharacter(const vchar* name) {
    for (const vchar* c = name; *c; ++c) {
        if (*c < kFirstPrintable || std::wcschr(kForbiddenCharacters, *c)) return true;
    }
    return false;
}

// A name already in the list: one plain component.
bool IsPlainComponent(const vchar* name) {
    return *name != 0 && !std::wcschr(name, L'\\') && !std::wcschr(name, L'/');
}

bool SameIgnoringCase(const std::wstring& a, const std::wstring& b) {
    return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(),
                                static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

bool FitsPath(const std::wstring& path) { return static_cast<int>(path.size()) < kMaxPath; }

// Under Wine a direct case-only move reports success and changes nothing, so
// the file goes to an unused temporary name first and then to its new name.
// If the second step fails, the file gets its old name back.
bool RenameThroughTemporary(const std::wstring& directory, const std::wstring& oldPath,
                            const std::wstring& newPath) {
    for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
        const std::wstring temporary =
            directory + kTemporaryPrefix + std::to_wstring(attempt) + kTemporarySuffix;
        if (!FitsPath(temporary)) return false;
        if (!MoveFileW(oldPath.c_str(), temporary.c_str())) {
            const DWORD error = GetLastError();
            if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS) continue;
            return false;
        }
        if (MoveFileW(temporary.c_str(), newPath.c_str())) return true;
        MoveFileW(temporary.c_str(), oldPath.c_str());
        return false;
    }
    return false;
}

}  // namespace

bool IsValidFileName(const vchar* name) {
    const std::size_t length = TextLength(name);
    if (length == 0) return false;
    if (std::wcscmp(name, L".") == 0 || std::wcscmp(name, L"..") == 0) return false;
    const vchar last = name[length - 1];
    if (last == L'.' || last == L' ') return false;
    return !HasForbiddenCharacter(name);
}

bool CInterfaceGUI::RenameFile(const vchar* oldName, const vchar* newName, const vchar* directory) {
    if (!oldName || !newName || !directory) return false;
    if (!IsPlainComponent(oldName) || !IsValidFileName(newName)) return false;
    const std::wstring oldPath = std::wstring(directory) + oldName;
    const std::wstring newPath = std::wstring(directory) + newName;
    if (!FitsPath(oldPath) || !FitsPath(newPath)) return false;
    if (TextEquals(oldName, newName)) return true;
    if (SameIgnoringCase(oldName, newName)) {
        return RenameThroughTemporary(directory, oldPath, newPath);
    }
    // Without MOVEFILE_REPLACE_EXISTING an existing target makes the move fail.
    return MoveFileW(oldPath.c_str(), newPath.c_str()) != FALSE;
}
