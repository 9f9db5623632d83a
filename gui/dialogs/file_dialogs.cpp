// The common open and save dialogs of the program.
#include <windows.h>
// After windows.h, which it needs.
#include <commdlg.h>

#include "core/messages.h"
#include "gui/interface_gui.h"

namespace {

// Filters: pairs of display text and pattern, the whole ended by an empty text.
constexpr wchar_t kAllFilesFilter[] = L"All Files(*.*)\0*.*\0";
constexpr wchar_t kTextOrAllFilesFilter[] = L"Text (txt)\0*.txt\0All Files(*.*)\0*.*\0";
constexpr wchar_t kTextExtension[] = L"txt";
constexpr DWORD kOpenFlags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_ALLOWMULTISELECT;
constexpr DWORD kSaveFlags = OFN_EXPLORER | OFN_FILEMUSTEXIST;

}  // namespace

bool CInterfaceGUI::RunFileDialog(vchar* buffer, int32_t size, int32_t* fileOffset,
                                  const vchar* title, const vchar* filter,
                                  const vchar* defaultExtension, uint32_t flags, bool save) {
    if (!buffer || size <= 0) return false;
    OPENFILENAMEW dialog = {};
    // The record without its last three members, as every system version takes it.
    dialog.lStructSize = OPENFILENAME_SIZE_VERSION_400W;
    dialog.hwndOwner = mainWindow_;
    dialog.lpstrFilter = filter;
    dialog.lpstrFile = buffer;
    dialog.nMaxFile = static_cast<DWORD>(size);
    dialog.lpstrTitle = title;
    dialog.Flags = flags;
    dialog.lpstrDefExt = defaultExtension;
    const BOOL chosen = save ? GetSaveFileNameW(&dialog) : GetOpenFileNameW(&dialog);
    if (chosen) {
        if (fileOffset) *fileOffset = dialog.nFileOffset;
        return true;
    }
    // A cancel has no error code and shows nothing.
    if (CommDlgExtendedError() != 0) {
        MessageBoxW(mainWindow_, Message::kOpenFailed, Message::kFileDialogErrorCaption, MB_OK);
    }
    return false;
}

bool CInterfaceGUI::ChooseFile(vchar* buffer, int32_t size, int32_t* fileOffset, const vchar* title,
                               bool save) {
    if (save) {
        return RunFileDialog(buffer, size, nullptr, title, kTextOrAllFilesFilter, kTextExtension,
                             kSaveFlags, true);
    }
    return RunFileDialog(buffer, size, fileOffset, title, kAllFilesFilter, nullptr, kOpenFlags,
                         false);
}
