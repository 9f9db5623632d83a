// RenameInFolder: renames one file inside its folder and never overwrites
// anything (MoveFileExW without MOVEFILE_REPLACE_EXISTING). The window's
// RenameFile and vexal-cli.exe both rename through it.
#pragma once

#include <windows.h>

#include <string>

// Why a rename was not tried.
enum class FolderRenameRefusal {
    kNone,
    kOldNameNotPlain,  // the old name is empty or holds a separator
    kInvalidNewName,   // see IsValidFileName
    kPathTooLong,      // a full path would reach MAX_PATH characters
    kNameTooLong,      // see IsNameTooLong (platform/windows/name_length.h)
};

struct FolderRenameResult {
    bool renamed = false;
    FolderRenameRefusal refusal = FolderRenameRefusal::kNone;
    // GetLastError of the failed move; ERROR_FILENAME_EXCED_RANGE for a
    // name refused as too long.
    DWORD error = ERROR_SUCCESS;
    // The temporary name a case-only rename left the file under, when the
    // file could be moved back to neither name.
    std::wstring strandedAs;
};

// Renames directory+oldName to directory+newName; directory ends with a
// separator. A new name equal to the old one moves nothing and succeeds when
// the file is there. A new name that differs from the old one only in case
// goes through an unused temporary name "~vexal<n>.tmp" in the same folder
// (under Wine a direct case-only move reports success and changes nothing).
FolderRenameResult RenameInFolder(const std::wstring& directory, const std::wstring& oldName,
                                  const std::wstring& newName);
