// The common open and save dialogs of the program.
#include <windows.h>
// After windows.h, which it needs.
#include <commdlg.h>

#include <string>

#include "core/messages.h"
#include "gui/interface_gui.h"
#include "gui/win32/centred_window.h"
#include "gui/win32/com_apartment.h"

namespace {

// Filters: pairs of display text and pattern, the whole ended by an empty text.
constexpr wchar_t kAllFilesFilter[] = L"All Files(*.*)\0*.*\0";
constexpr wchar_t kTextOrAllFilesFilter[] = L"Text (txt)\0*.txt\0All Files(*.*)\0*.*\0";
constexpr wchar_t kTextExtension[] = L"txt";
constexpr DWORD kOpenFlags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_ALLOWMULTISELECT;
constexpr DWORD kSaveFlags = OFN_EXPLORER | OFN_FILEMUSTEXIST;

}  // namespace

std::wstring CInterfaceGUI::FocusedRowFolder() {
    const int32_t focused = GetFocusedItem();
    if (focused < 0) return {};
    vchar directory[kMaxPath] = {};
    GetItemText(focused, ListColumn::kDirectory, directory, kMaxPath);
    return directory;
}

bool CInterfaceGUI::RunFileDialog(vchar* buffer, int32_t size, int32_t* fileOffset,
                                  const vchar* title, const vchar* filter,
                                  const vchar* defaultExtension, uint32_t flags, bool save) {
    return RunFileDialogIn(nullptr, buffer, size, fileOffset, title, filter, defaultExtension,
                           flags, save);
}

bool CInterfaceGUI::RunFileDialogIn(const vchar* folder, vchar* buffer, int32_t size,
                                    int32_t* fileOffset, const vchar* title, const vchar* filter,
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
    dialog.lpstrInitialDir = folder;
    // The dialogs' folder views expect COM on the thread.
    EnterComApartment();
    const BOOL chosen = save ? GetSaveFileNameW(&dialog) : GetOpenFileNameW(&dialog);
    if (chosen) {
        if (fileOffset) *fileOffset = dialog.nFileOffset;
        return true;
    }
    // A cancel has no error code and shows nothing.
    if (CommDlgExtendedError() != 0) {
        CentredMessageBox(mainWindow_, Message::kOpenFailed, Message::kFileDialogErrorCaption,
                          MB_OK);
    }
    return false;
}

bool CInterfaceGUI::ChooseFile(vchar* buffer, int32_t size, int32_t* fileOffset, const vchar* title,
                               bool save) {
    if (save) {
        return RunFileDialog(buffer, size, nullptr, title, kTextOrAllFilesFilter, kTextExtension,
                             kSaveFlags, true);
    }
    // Files are often added beside the ones already listed.
    const std::wstring folder = FocusedRowFolder();
    return RunFileDialogIn(folder.empty() ? nullptr : folder.c_str(), buffer, size, fileOffset,
                           title, kAllFilesFilter, nullptr, kOpenFlags, false);
}
