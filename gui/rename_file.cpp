// RenameFile: renames one file inside its directory, never overwriting.
#include "gui/rename_file.h"

#include <windows.h>

#include <algorithm>
#include <cwchar>
#include <string>

#include "core/file_names.h"
#include "core/identifiers.h"
#include "core/messages.h"
#include "core/rename_engine.h"
#include "gui/interface_gui.h"

namespace {

constexpr wchar_t kFirstPrintable = 0x20;

// Case-only renames go through a temporary name "~vexal<n>.tmp" in the same
// folder; a name that exists already is skipped.
const wchar_t kTemporaryPrefix[] = L"~vexal";
const wchar_t kTemporarySuffix[] = L".tmp";
constexpr int kTemporaryAttempts = 64;

// The nine characters that the text check forbids, and the control
// characters, which no Windows file name may hold either.
bool HasForbiddenCharacter(const vchar* name) {
    if (CRenameEngine::CheckNameText(name, Wildcards::kNotAllowed) != 0) return true;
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

// How a rename through a temporary name ended; strandedAs names the
// temporary file when the file could be moved back to neither name.
struct TemporaryRename {
    bool renamed = false;
    std::wstring strandedAs;
};

// Under Wine a direct case-only move reports success and changes nothing, so
// the file goes to an unused temporary name first and then to its new name.
// If the second step fails, the file gets its old name back.
TemporaryRename RenameThroughTemporary(const std::wstring& directory, const std::wstring& oldPath,
                                       const std::wstring& newPath) {
    for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
        const std::wstring name = kTemporaryPrefix + std::to_wstring(attempt) + kTemporarySuffix;
        const std::wstring temporary = directory + name;
        if (ReachesMaxPath(temporary.size())) return {};
        if (!MoveFileW(oldPath.c_str(), temporary.c_str())) {
            const DWORD error = GetLastError();
            if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS) continue;
            return {};
        }
        if (MoveFileW(temporary.c_str(), newPath.c_str())) return {true, {}};
        // Fails when another file took the old name meanwhile, or, on a
        // case-sensitive folder, when a file named like the new name but
        // for case stands beside it.
        if (MoveFileW(temporary.c_str(), oldPath.c_str())) return {};
        return {false, name};
    }
    return {};
}

std::wstring StrandedFileText(const vchar* oldName, const std::wstring& temporary) {
    return std::wstring(Message::kStrandedFileLead) + oldName + Message::kStrandedFileMiddle +
           temporary + Message::kStrandedFileTail;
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
    if (ReachesMaxPath(oldPath.size()) || ReachesMaxPath(newPath.size())) return false;
    // The same name moves nothing, but only a file that is there keeps it.
    if (TextEquals(oldName, newName)) {
        return GetFileAttributesW(oldPath.c_str()) != INVALID_FILE_ATTRIBUTES;
    }
    if (SameIgnoringCase(oldName, newName)) {
        const TemporaryRename result = RenameThroughTemporary(directory, oldPath, newPath);
        if (!result.strandedAs.empty()) ReportStrandedFile(oldName, directory, result.strandedAs);
        return result.renamed;
    }
    // Without MOVEFILE_REPLACE_EXISTING an existing target makes the move fail.
    return MoveFileW(oldPath.c_str(), newPath.c_str()) != FALSE;
}

// The file now lives under the temporary name: its rows show that name, so
// that the list keeps naming a file that is there, and the user is told.
void CInterfaceGUI::ReportStrandedFile(const vchar* oldName, const vchar* directory,
                                       const std::wstring& temporary) {
    vchar name[kMaxPath] = {};
    vchar folder[kMaxPath] = {};
    for (int32_t row = 0; row < GetItemCount(); ++row) {
        GetItemText(row, ListColumn::kName, name, kMaxPath);
        GetItemText(row, ListColumn::kDirectory, folder, kMaxPath);
        if (!TextEquals(name, oldName) || !TextEquals(folder, directory)) continue;
        InsertItem(row, directory, temporary.c_str());
        DeleteItem(row + 1);
    }
    ShowMessage(Message::kErrorCaption, StrandedFileText(oldName, temporary).c_str());
}
