#include "platform/windows/folder_rename.h"

#include "core/text.h"
#include "platform/windows/file_identity.h"
#include "platform/windows/file_name_rules.h"
#include "platform/windows/name_length.h"

namespace {

const wchar_t kTemporaryPrefix[] = L"~vexal";
const wchar_t kTemporarySuffix[] = L".tmp";
constexpr int kTemporaryAttempts = 64;

bool SameIgnoringCase(const std::wstring& a, const std::wstring& b) {
    return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(),
                                static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

bool FitsPath(const std::wstring& path) { return !ReachesMaxPath(path.size()); }

bool MoveExclusive(const std::wstring& from, const std::wstring& to) {
    // Without MOVEFILE_REPLACE_EXISTING an existing target makes the move fail.
    return MoveFileExW(from.c_str(), to.c_str(), 0) != FALSE;
}

FolderRenameResult Failed(DWORD error) {
    FolderRenameResult result;
    result.error = error;
    return result;
}

FolderRenameResult Refused(FolderRenameRefusal refusal) {
    FolderRenameResult result;
    result.refusal = refusal;
    return result;
}

FolderRenameResult Renamed() {
    FolderRenameResult result;
    result.renamed = true;
    return result;
}

// The file goes to an unused temporary name first and then to its new name.
// If the second step fails, the file gets its old name back.
FolderRenameResult RenameThroughTemporary(const std::wstring& directory,
                                          const std::wstring& oldPath,
                                          const std::wstring& newPath) {
    for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
        const std::wstring name = kTemporaryPrefix + std::to_wstring(attempt) + kTemporarySuffix;
        const std::wstring temporary = directory + name;
        if (!FitsPath(temporary)) return Refused(FolderRenameRefusal::kPathTooLong);
        if (!MoveExclusive(oldPath, temporary)) {
            const DWORD error = GetLastError();
            if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS) continue;
            return Failed(error);
        }
        if (MoveExclusive(temporary, newPath)) return Renamed();
        // Fails when another file took the old name meanwhile, or, on a
        // case-sensitive folder, when a file named like the new name but
        // for case stands beside it.
        FolderRenameResult result = Failed(GetLastError());
        if (!MoveExclusive(temporary, oldPath)) result.strandedAs = name;
        return result;
    }
    return Failed(ERROR_FILE_EXISTS);
}

// True when the new name, which differs from the old one only in case, is
// another file's: in a case-sensitive folder (a Linux folder under Wine, or
// one with case sensitivity turned on) both names can stand side by side.
bool NamesAnotherFile(const std::wstring& oldPath, const std::wstring& newPath) {
    FileId oldFile;
    FileId newFile;
    return IdentifyWindowsFile(oldPath, &oldFile) && IdentifyWindowsFile(newPath, &newFile) &&
           oldFile != newFile;
}

}  // namespace

FolderRenameResult RenameInFolder(const std::wstring& directory, const std::wstring& oldName,
                                  const std::wstring& newName) {
    if (!IsPlainComponent(oldName.c_str())) return Refused(FolderRenameRefusal::kOldNameNotPlain);
    if (!IsValidFileName(newName.c_str())) return Refused(FolderRenameRefusal::kInvalidNewName);
    const std::wstring oldPath = directory + oldName;
    const std::wstring newPath = directory + newName;
    if (!FitsPath(oldPath) || !FitsPath(newPath)) {
        return Refused(FolderRenameRefusal::kPathTooLong);
    }
    // Refused untried: Wine would cut the name and report success.
    if (IsNameTooLong(newName)) {
        FolderRenameResult result = Refused(FolderRenameRefusal::kNameTooLong);
        result.error = ERROR_FILENAME_EXCED_RANGE;
        return result;
    }
    // The same name moves nothing, but only a file that is there keeps it.
    if (oldName == newName) {
        if (GetFileAttributesW(oldPath.c_str()) != INVALID_FILE_ATTRIBUTES) return Renamed();
        return Failed(GetLastError());
    }
    if (SameIgnoringCase(oldName, newName)) {
        if (NamesAnotherFile(oldPath, newPath)) return Failed(ERROR_ALREADY_EXISTS);
        return RenameThroughTemporary(directory, oldPath, newPath);
    }
    if (MoveExclusive(oldPath, newPath)) return Renamed();
    return Failed(GetLastError());
}
