// RenameFile: renames one file inside its directory, never overwriting.
#include "gui/rename_file.h"

#include <windows.h>

#include <algorithm>
#include <cwchar>
#include <string>

#include "core/file_names.h"
#include "core/rename_engine.h"
#include "gui/interface_gui.h"

namespace {

constexpr wchar_t kFirstPrintable = 0x20;
constexpr uint8_t kWildcardsNotAllowed = 0;

// Case-only renames go through a temporary name "~vexal<n>.tmp" in the same
// folder; a name that exists already is skipped.
const wchar_t kTemporaryPrefix[] = L"~vexal";
const wchar_t kTemporarySuffix[] = L".tmp";
constexpr int kTemporaryAttempts = 64;

// The nine characters that the text check forbids, and the control
// characters, which no Windows file name may hold either.
bool HasForbiddenCharacter(const vchar* name) {
    if (CRenameEngine::CheckNameText(name, kWildcardsNotAllowed) != 0) return true;
    return std::any_of(name, name + TextLength(name), [](vchar c) { return c < kFirstPrintable; });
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
    if (IsDotName(name)) return false;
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
    // The same name moves nothing, but only a file that is there keeps it.
    if (TextEquals(oldName, newName)) {
        return GetFileAttributesW(oldPath.c_str()) != INVALID_FILE_ATTRIBUTES;
    }
    if (SameIgnoringCase(oldName, newName)) {
        return RenameThroughTemporary(directory, oldPath, newPath);
    }
    // Without MOVEFILE_REPLACE_EXISTING an existing target makes the move fail.
    return MoveFileW(oldPath.c_str(), newPath.c_str()) != FALSE;
}
