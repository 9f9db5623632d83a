// RenameFile: renames one file inside its directory, never overwriting
// (platform/windows/folder_rename.h holds the rules and the move).
#include <windows.h>

#include <string>

#include "core/messages.h"
#include "gui/interface_gui.h"
#include "platform/windows/folder_rename.h"

namespace {

constexpr int32_t kNameColumn = 0;
constexpr int32_t kDirectoryColumn = 1;

std::wstring StrandedFileText(const vchar* oldName, const std::wstring& temporary) {
    return std::wstring(Message::kStrandedFileLead) + oldName + Message::kStrandedFileMiddle +
           temporary + Message::kStrandedFileTail;
}

}  // namespace

bool CInterfaceGUI::RenameFile(const vchar* oldName, const vchar* newName, const vchar* directory) {
    if (!oldName || !newName || !directory) return false;
    const FolderRenameResult result = RenameInFolder(directory, oldName, newName);
    if (!result.strandedAs.empty()) ReportStrandedFile(oldName, directory, result.strandedAs);
    // The pass report reads the reason of a failed rename from GetLastError.
    if (!result.renamed && result.error != ERROR_SUCCESS) SetLastError(result.error);
    return result.renamed;
}

// The file now lives under the temporary name: its rows show that name, so
// that the list keeps naming a file that is there, and the user is told.
void CInterfaceGUI::ReportStrandedFile(const vchar* oldName, const vchar* directory,
                                       const std::wstring& temporary) {
    vchar name[kMaxPath] = {};
    vchar folder[kMaxPath] = {};
    for (int32_t row = 0; row < GetItemCount(); ++row) {
        GetItemText(row, kNameColumn, name, kMaxPath);
        GetItemText(row, kDirectoryColumn, folder, kMaxPath);
        if (!TextEquals(name, oldName) || !TextEquals(folder, directory)) continue;
        InsertItem(row, directory, temporary.c_str());
        DeleteItem(row + 1);
    }
    ShowMessage(Message::kErrorCaption, StrandedFileText(oldName, temporary).c_str());
}
