// The apply dialog, "外部ファイルをリストに適用".
#include "gui/dialogs/apply_file_dialog.h"

#include <shellapi.h>

#include <string>
#include <string_view>

#include "core/apply_names.h"
#include "gui/commands/pass_report.h"
#include "gui/commands/rename_pass_guard.h"
#include "gui/commands/undo_command.h"
#include "gui/commands/window_journal.h"
#include "gui/dialogs/deferred_dialog_messages.h"
#include "gui/dialogs/owned_dialog.h"
#include "gui/program.h"
#include "gui/settings/apply_dialog_settings.h"
#include "gui/win32/buttons.h"
#include "gui/window/focused_preview.h"
#include "gui/window/main_window.h"
#include "platform/windows/file_byte_source.h"
#include "res/resource.h"

namespace {

const wchar_t kBrowseTitle[] = L"外部ファイルをリストに適用";
// Pairs of display text and pattern, the whole list ended by an empty text.
const wchar_t kBrowseFilter[] = L"Text(*.txt)\0*.txt\0";
const wchar_t kBrowseExtension[] = L"txt";
constexpr uint32_t kBrowseFlags = OFN_EXPLORER | OFN_FILEMUSTEXIST;
constexpr UINT kFirstDroppedFile = 0;

// The dialog's owner is the main window, which holds the program.
HWND MainWindowOfDialog(HWND dialog) { return GetWindow(dialog, GW_OWNER); }
CInterfaceVexal& UiOfDialog(HWND dialog) { return ProgramOf(MainWindowOfDialog(dialog)).Ui(); }

std::wstring SettingsPath(HWND dialog) {
    vchar path[kMaxPath] = {};
    if (!UiOfDialog(dialog).GetSettingsPath(path, kMaxPath)) return std::wstring();
    return path;
}

std::wstring FieldText(HWND dialog, int control) {
    vchar text[kMaxPath] = {};
    GetDlgItemTextW(dialog, control, text, kMaxPath);
    return text;
}

// The path in the file-name field, or an empty one (which opens no file) when
// the path is too long for the field's buffer: cut short, it could name some
// other file.
std::wstring NamesFilePath(HWND dialog) {
    if (GetWindowTextLengthW(GetDlgItem(dialog, IDC_APPLY_FILE_NAME)) >= kMaxPath) return L"";
    return FieldText(dialog, IDC_APPLY_FILE_NAME);
}

// The options of a pass, as the controls hold them now. An unticked overwrite
// radio means add mode, an unticked front radio means behind the name; each
// mode has its own extension box.
ApplyNamesOptions ReadPassOptions(HWND dialog) {
    ApplyNamesOptions options;
    const bool overwrite = IsChecked(dialog, IDC_APPLY_OVERWRITE);
    options.mode = overwrite ? ApplyNamesMode::kOverwrite : ApplyNamesMode::kAdd;
    options.front = IsChecked(dialog, IDC_APPLY_FRONT);
    options.includeExtension =
        IsChecked(dialog, overwrite ? IDC_APPLY_OVERWRITE_EXT : IDC_APPLY_ADD_EXT);
    if (!overwrite) options.separator = FieldText(dialog, IDC_APPLY_SEPARATOR);
    return options;
}

// Names files without a byte-order mark that are not UTF-8 are taken to be
// in the system's ANSI code page.
vstring DecodeAnsi(std::string_view bytes) {
    if (bytes.empty()) return vstring();
    const int size = static_cast<int>(bytes.size());
    const int units = MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, nullptr, 0);
    if (units <= 0) return vstring();
    vstring text(static_cast<std::size_t>(units), vchar(0));
    MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, text.data(), units);
    return text;
}

void Execute(HWND dialog) {
    const std::wstring path = NamesFilePath(dialog);
    const ApplyNamesOptions options = ReadPassOptions(dialog);
    CVexalProgram& program = ProgramOf(MainWindowOfDialog(dialog));
    CDeferredDialogMessages ui(program.Ui(), dialog);
    // The main window is disabled too while the progress window shows: the
    // list must not change under the pass.
    CWindowPassReport report(dialog, program.Gui().MainWindow());
    {
        const CRenamePassGuard pass;
        if (!pass.Started()) return;
        // Read as a stream, no further than the line of the last row.
        CFileByteSource file(path.c_str());
        RunJournaledPass(program.Gui(), ui, PassKind::kApply, [&](CEngineInterface& journaled) {
            RunApplyNamesFile(journaled, file.IsOpen() ? &file : nullptr, DecodeAnsi, options,
                              &report);
        });
    }
    RefreshUndoMenuItem(program.Gui().MainWindow());
    // The pass moved rows without a change notification for the focused one.
    PreviewFocusedRow(program);
    // The pass is over: the messages no longer hold up another one.
    ui.ShowHeldMessages();
    report.ShowSummary();
}

// A cancelled dialog leaves the buffer empty, so the field is emptied. A
// failed one may have written into the buffer (the size it would need), so
// its buffer is not shown either.
void Browse(HWND dialog) {
    vchar path[kMaxPath] = {};
    if (!UiOfDialog(dialog).RunFileDialog(path, kMaxPath, nullptr, kBrowseTitle, kBrowseFilter,
                                          kBrowseExtension, kBrowseFlags, false)) {
        path[0] = 0;
    }
    path[kMaxPath - 1] = 0;
    SetDlgItemTextW(dialog, IDC_APPLY_FILE_NAME, path);
}

// Only the first file counts; dropping does not start the application. A
// path too long for the field's buffer is ignored rather than cut short into
// the path of some other file.
void TakeDroppedFile(HWND dialog, HDROP drop) {
    const UINT length = DragQueryFileW(drop, kFirstDroppedFile, nullptr, 0);
    vchar path[kMaxPath] = {};
    if (length > 0 && length < static_cast<UINT>(kMaxPath) &&
        DragQueryFileW(drop, kFirstDroppedFile, path, kMaxPath) > 0) {
        SetDlgItemTextW(dialog, IDC_APPLY_FILE_NAME, path);
    }
    DragFinish(drop);
}

struct CommandRoute {
    WORD command;
    void (*action)(HWND dialog);
};

void Close(HWND dialog) { EndDialog(dialog, 0); }

// Esc and the close box reach the dialog as the cancel button's command.
constexpr CommandRoute kCommandRoutes[] = {
    {IDCANCEL, Close},
    {IDC_APPLY_BROWSE, Browse},
    {IDC_APPLY_EXECUTE, Execute},
};

INT_PTR RouteCommand(HWND dialog, WORD command) {
    for (const CommandRoute& route : kCommandRoutes) {
        if (route.command == command) {
            route.action(dialog);
            return TRUE;
        }
    }
    return FALSE;
}

INT_PTR CALLBACK ApplyFileDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

OwnedDialog theApplyFileDialog = {IDD_APPLY_FILE, ApplyFileDialogProc};

INT_PTR CALLBACK ApplyFileDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM /*lParam*/) {
    if (HandleOwnedDialogMessage(theApplyFileDialog, dialog, message)) return TRUE;
    switch (message) {
        case WM_INITDIALOG:
            LoadApplyDialogSettings(dialog, SettingsPath(dialog));
            // TRUE: the system puts the focus on the first control.
            return TRUE;
        case WM_DESTROY:
            SaveApplyDialogSettings(dialog, SettingsPath(dialog));
            EndDialog(dialog, 0);
            return TRUE;
        case WM_COMMAND:
            return RouteCommand(dialog, LOWORD(wParam));
        case WM_DROPFILES:
            TakeDroppedFile(dialog, reinterpret_cast<HDROP>(wParam));
            return TRUE;
        default:
            return FALSE;
    }
}

}  // namespace

void RunApplyFileDialog(HWND mainWindow) { RunOwnedDialog(theApplyFileDialog, mainWindow); }
