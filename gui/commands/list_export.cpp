// Writing the list to a text file: UTF-16LE with the mark FF FE, one line
// per item ending in CR LF, names or full paths.
#include <windows.h>
// After windows.h, which it needs.
#include <commdlg.h>

#include <cstdio>

#include "core/identifiers.h"
#include "core/messages.h"
#include "gui/interface_gui.h"

namespace {

constexpr wchar_t kExportTitle[] = L"リストの保存";
constexpr wchar_t kTextFilter[] = L"Text (txt)\0*.txt\0";
constexpr wchar_t kTextExtension[] = L"txt";
// The dialog asks before it lets the user choose an existing file.
constexpr DWORD kExportFlags = OFN_EXPLORER | OFN_OVERWRITEPROMPT;
// The wide text mode writes the mark FF FE and turns each line feed into CR LF.
constexpr wchar_t kUtf16TextMode[] = L"wt,ccs=UNICODE";

}  // namespace

bool CInterfaceGUI::ChooseExportFile(vchar* path, int32_t size) {
    path[0] = L'\0';
    // A failed dialog may leave bytes in the buffer: only a confirmed,
    // non-empty choice is written to.
    const bool chosen = RunFileDialog(path, size, nullptr, kExportTitle, kTextFilter,
                                      kTextExtension, kExportFlags, true);
    return chosen && path[0] != L'\0';
}

void CInterfaceGUI::ExportNames() {
    vchar path[kMaxPath] = {};
    if (ChooseExportFile(path, kMaxPath)) WriteListFile(path, namesExportMode_);
}

void CInterfaceGUI::ExportPaths() {
    vchar path[kMaxPath] = {};
    if (ChooseExportFile(path, kMaxPath)) WriteListFile(path, pathsExportMode_);
}

void CInterfaceGUI::WriteListFile(const vchar* path, int32_t mode) {
    std::FILE* file = _wfopen(path, kUtf16TextMode);
    if (!file) {
        ShowMessage(Message::kErrorCaption, Message::kOpenFailed);
        return;
    }
    const int32_t count = GetItemCount();
    for (int32_t i = 0; i < count; ++i) {
        vchar directory[kMaxPath] = {};
        vchar name[kMaxPath] = {};
        GetItemText(i, ListColumn::kDirectory, directory, kMaxPath);
        GetItemText(i, ListColumn::kName, name, kMaxPath);
        if (mode != namesExportMode_) std::fputws(directory, file);
        std::fputws(name, file);
        std::fputwc(L'\n', file);
    }
    std::fclose(file);
}
