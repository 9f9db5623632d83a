#include "gui/command_routing.h"

#include <iterator>

#include "core/identifiers.h"
#include "gui/about_box.h"
#include "gui/apply_file_dialog.h"
#include "gui/control_table.h"
#include "gui/focused_preview.h"
#include "gui/pass_report.h"
#include "gui/program.h"
#include "gui/rename_pass_guard.h"
#include "gui/size_menu.h"
#include "gui/undo_command.h"
#include "gui/window_journal.h"
#include "res/resource.h"

namespace {

// ------------------------------------------------------------ Control stage

void Nothing() {}
void SaveFindHistory() { Ui().SaveToHistory(ControlId::kFindHistory); }
void LoadFindHistory() { Ui().LoadFromHistory(ControlId::kFindHistory); }
void DeleteFindHistory() { Ui().DeleteFromHistory(ControlId::kFindHistory); }
void SaveReplaceHistory() { Ui().SaveToHistory(ControlId::kReplaceHistory); }
void LoadReplaceHistory() { Ui().LoadFromHistory(ControlId::kReplaceHistory); }
void DeleteReplaceHistory() { Ui().DeleteFromHistory(ControlId::kReplaceHistory); }
// The list commands and the passes end with the preview of the focused row:
// they move the focus, or the rows before it, without a change notification
// for the focused row, and a stale preview would show a name (a number, for
// one) that the next pass would not give.
void AddDirectory() {
    Ui().AddDirectory();
    PreviewFocusedRow();
}
void AddFiles() {
    Ui().AddFiles();
    PreviewFocusedRow();
}
void DeleteSelectedItems() {
    Ui().DeleteSelectedItems();
    PreviewFocusedRow();
}
void ClearList() {
    Ui().ClearList();
    PreviewFocusedRow();
}
void MoveSelectionUp() {
    Ui().MoveSelectionUp();
    PreviewFocusedRow();
}
void MoveSelectionDown() {
    Ui().MoveSelectionDown();
    PreviewFocusedRow();
}
void SelectAllItems() {
    Ui().SelectAllItems();
    PreviewFocusedRow();
}
// The pass of the page that is shown; afterwards one box for the renames
// that failed, if any did.
void RunPassOfPage() {
    const CRenamePassGuard pass;
    if (!pass.Started()) return;
    CWindowPassReport report(Gui().MainWindow(), Gui().MainWindow());
    const bool operations = Ui().GetCurrentTab() != 0;
    // The pass renames through the journal, so that 元に戻す can take it back.
    RunJournaledPass(Ui(), operations ? PassKind::kOperations : PassKind::kReplace,
                     [&](CInterfaceVexal& journaled) {
                         CRenameEngine engine(&journaled);
                         engine.SetPassObserver(&report);
                         if (operations) {
                             engine.RunOperations();
                         } else {
                             engine.RunReplace();
                         }
                     });
    RefreshUndoMenuItem(Gui().MainWindow());
    report.ShowSummary();
}
void Execute() {
    RunPassOfPage();
    PreviewFocusedRow();
}

struct ControlRoute {
    int32_t controlId;
    // Takes no window, unlike the menu actions: control actions reach all they need through Ui(),
    // Engine() and Gui().
    void (*action)();
};

// The controls that are no input of the control table, looked up in this
// order; every notification of a control triggers its action.
constexpr ControlRoute kControlRoutes[] = {
    {ControlId::kFindHistory, Nothing},
    {ControlId::kFindHistorySave, SaveFindHistory},
    {ControlId::kFindHistoryLoad, LoadFindHistory},
    {ControlId::kFindHistoryDel, DeleteFindHistory},
    {ControlId::kReplaceHistory, Nothing},
    {ControlId::kReplaceHistorySave, SaveReplaceHistory},
    {ControlId::kReplaceHistoryLoad, LoadReplaceHistory},
    {ControlId::kReplaceHistoryDel, DeleteReplaceHistory},
    {ControlId::kDirectoryButton, AddDirectory},
    {ControlId::kAddFilesButton, AddFiles},
    {ControlId::kDeleteButton, DeleteSelectedItems},
    {ControlId::kClearButton, ClearList},
    {ControlId::kUpButton, MoveSelectionUp},
    {ControlId::kDownButton, MoveSelectionDown},
    {ControlId::kExecute, Execute},
};

// ------------------------------------------------------------ Command stage

void Exit(HWND window) {
    // Destroying the window delivers WM_DESTROY once: the settings are saved
    // and the quit message posted, exactly as by the close box.
    DestroyWindow(window);
}
// The menu wrappers below fit the shared actions to the signature of the command table. Those that
// ignore the window leave its parameter unnamed.
void MenuAddFiles(HWND) { AddFiles(); }
void MenuAddDirectory(HWND) { AddDirectory(); }
void MenuDeleteItems(HWND) { DeleteSelectedItems(); }
void MenuClearList(HWND) { ClearList(); }
void MenuMoveUp(HWND) { MoveSelectionUp(); }
void MenuMoveDown(HWND) { MoveSelectionDown(); }
void MenuHelp(HWND) { Ui().OpenHelp(); }
void MenuAbout(HWND window) { RunAboutBox(window); }
void MenuSelectAll(HWND) { SelectAllItems(); }
void MenuSizeMedium(HWND window) {
    // The number 1 stands for medium and 0 for small, in the menu marks as well as in the screen
    // size. Both calls of a handler must get the same number, or the mark would show a size that
    // is not in use.
    SetSizeMenuChecks(GetMenu(window), 1);
    Ui().ApplyScreenSize(1);
}
void MenuSizeSmall(HWND window) {
    SetSizeMenuChecks(GetMenu(window), 0);
    Ui().ApplyScreenSize(0);
}
void MenuExportNames(HWND) { Ui().ExportNames(); }
void MenuExportPaths(HWND) { Ui().ExportPaths(); }
void MenuApplyFile(HWND window) { RunApplyFileDialog(window); }
void MenuResetSettings(HWND) { Ui().ResetSettings(); }
void MenuClearInput(HWND) { Ui().ClearInputText(); }
void MenuUndo(HWND window) { RunWindowUndo(window); }

struct CommandRoute {
    WORD command;
    // The window is handed on for the actions that need it: to destroy it, to reach its menu, or
    // to run a dialog or the undo for it.
    void (*action)(HWND window);
};

constexpr CommandRoute kCommandRoutes[] = {
    {IDM_EXIT, Exit},
    {IDM_ADD_FILES, MenuAddFiles},
    {IDM_ADD_DIRECTORY, MenuAddDirectory},
    {IDM_DELETE_ITEMS, MenuDeleteItems},
    {IDM_CLEAR_LIST, MenuClearList},
    {IDM_MOVE_UP, MenuMoveUp},
    {IDM_MOVE_DOWN, MenuMoveDown},
    {IDM_HELP, MenuHelp},
    {IDM_ABOUT, MenuAbout},
    {IDM_SELECT_ALL, MenuSelectAll},
    {IDM_SIZE_MEDIUM, MenuSizeMedium},
    {IDM_EXPORT_NAMES, MenuExportNames},
    {IDM_EXPORT_PATHS, MenuExportPaths},
    {IDM_APPLY_FILE, MenuApplyFile},
    {IDM_RESET_SETTINGS, MenuResetSettings},
    {IDM_CLEAR_INPUT, MenuClearInput},
    {IDM_SIZE_SMALL, MenuSizeSmall},
    {IDM_UNDO, MenuUndo},
};

}  // namespace

void RouteControlCommand(HWND sender) {
    if (!sender) return;
    // An input whose change changes the new names shows the focused row's
    // new name with its own page's transform, whichever page is shown; the
    // other inputs need no action.
    if (const ControlRow* row = Gui().RowOfWindow(sender);
        row && row->input.reach != Reach::kNone) {
        if (row->Has(InputFlag::kChangesNewName)) PreviewFocusedRowOf(row->page);
        return;
    }
    const NativeHandle handle = reinterpret_cast<NativeHandle>(sender);
    for (const ControlRoute& route : kControlRoutes) {
        if (Ui().GetControl(route.controlId) == handle) {
            route.action();
            return;
        }
    }
}

// Returns nothing, so the caller cannot tell an unknown command from one that was carried out. A
// new menu entry needs a row in kCommandRoutes, or choosing it has no effect here.
void RouteMenuCommand(HWND window, WORD command) {
    for (const CommandRoute& route : kCommandRoutes) {
        if (route.command == command) {
            route.action(window);
            return;
        }
    }
}
