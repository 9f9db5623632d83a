#include "gui/commands/command_routing.h"

#include <iterator>

#include "core/identifiers.h"
#include "gui/commands/pass_report.h"
#include "gui/commands/preset_commands.h"
#include "gui/commands/rename_pass_guard.h"
#include "gui/commands/undo_command.h"
#include "gui/commands/window_journal.h"
#include "gui/dialogs/about_box.h"
#include "gui/dialogs/apply_file_dialog.h"
#include "gui/program.h"
#include "gui/window/control_table.h"
#include "gui/window/focused_preview.h"
#include "gui/window/size_menu.h"
#include "res/resource.h"

namespace {

// ------------------------------------------------------------ Control stage

void Nothing(CVexalProgram&) {}
void SaveFindHistory(CVexalProgram& program) {
    program.Ui().SaveToHistory(ControlId::kFindHistory);
}
void LoadFindHistory(CVexalProgram& program) {
    program.Ui().LoadFromHistory(ControlId::kFindHistory);
}
void DeleteFindHistory(CVexalProgram& program) {
    program.Ui().DeleteFromHistory(ControlId::kFindHistory);
}
void SaveReplaceHistory(CVexalProgram& program) {
    program.Ui().SaveToHistory(ControlId::kReplaceHistory);
}
void LoadReplaceHistory(CVexalProgram& program) {
    program.Ui().LoadFromHistory(ControlId::kReplaceHistory);
}
void DeleteReplaceHistory(CVexalProgram& program) {
    program.Ui().DeleteFromHistory(ControlId::kReplaceHistory);
}
void SaveRegexPatternHistory(CVexalProgram& program) {
    program.Ui().SaveToHistory(ControlId::kRegexPatternHistory);
}
void LoadRegexPatternHistory(CVexalProgram& program) {
    program.Ui().LoadFromHistory(ControlId::kRegexPatternHistory);
}
void DeleteRegexPatternHistory(CVexalProgram& program) {
    program.Ui().DeleteFromHistory(ControlId::kRegexPatternHistory);
}
void SaveRegexReplacementHistory(CVexalProgram& program) {
    program.Ui().SaveToHistory(ControlId::kRegexReplacementHistory);
}
void LoadRegexReplacementHistory(CVexalProgram& program) {
    program.Ui().LoadFromHistory(ControlId::kRegexReplacementHistory);
}
void DeleteRegexReplacementHistory(CVexalProgram& program) {
    program.Ui().DeleteFromHistory(ControlId::kRegexReplacementHistory);
}
// The list commands and the passes end with the preview of the focused row:
// they move the focus, or the rows before it, without a change notification
// for the focused row, and a stale preview would show a name (a number, for
// one) that the next pass would not give.
void AddDirectory(CVexalProgram& program) {
    program.Ui().AddDirectory();
    PreviewFocusedRow(program);
}
void AddFiles(CVexalProgram& program) {
    program.Ui().AddFiles();
    PreviewFocusedRow(program);
}
void DeleteSelectedItems(CVexalProgram& program) {
    program.Ui().DeleteSelectedItems();
    PreviewFocusedRow(program);
}
void ClearList(CVexalProgram& program) {
    program.Ui().ClearList();
    PreviewFocusedRow(program);
}
void MoveSelectionUp(CVexalProgram& program) {
    program.Ui().MoveSelectionUp();
    PreviewFocusedRow(program);
}
void MoveSelectionDown(CVexalProgram& program) {
    program.Ui().MoveSelectionDown();
    PreviewFocusedRow(program);
}
void SelectAllItems(CVexalProgram& program) {
    program.Ui().SelectAllItems();
    PreviewFocusedRow(program);
}
// Each page's pass and the kind its journal records it as.
struct PagePass {
    int32_t page;  // ControlGroup bit
    PassKind kind;
    void (CRenameEngine::*run)();
};
constexpr PagePass kPagePasses[] = {
    {ControlGroup::kReplacePage, PassKind::kReplace, &CRenameEngine::RunReplace},
    {ControlGroup::kOperationsPage, PassKind::kOperations, &CRenameEngine::RunOperations},
    {ControlGroup::kRegexPage, PassKind::kRegex, &CRenameEngine::RunRegex},
};

const PagePass& PassOfPage(int32_t page) {
    for (const PagePass& entry : kPagePasses) {
        if (entry.page == page) return entry;
    }
    return kPagePasses[1];
}

// The pass of the page that is shown; afterwards one box for the renames
// that failed, if any did.
void RunPassOfPage(CVexalProgram& program) {
    const CRenamePassGuard pass;
    if (!pass.Started()) return;
    CWindowPassReport report(program.Gui().MainWindow(), program.Gui().MainWindow());
    const PagePass& page = PassOfPage(PageOfTab(program.Ui().GetCurrentTab()));
    // A pass reads the files' dates afresh.
    program.Gui().StartDatesPass();
    // The pass renames through the journal, so that 元に戻す can take it back.
    RunJournaledPass(program.Gui(), program.Ui(), page.kind, [&](CEngineInterface& journaled) {
        CRenameEngine engine(&journaled);
        engine.SetPassObserver(&report);
        (engine.*page.run)();
    });
    RefreshUndoMenuItem(program.Gui().MainWindow());
    report.ShowSummary();
}
void Execute(CVexalProgram& program) {
    RunPassOfPage(program);
    PreviewFocusedRow(program);
}

struct ControlRoute {
    int32_t controlId;
    void (*action)(CVexalProgram& program);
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
    {ControlId::kRegexPatternHistory, Nothing},
    {ControlId::kRegexPatternHistorySave, SaveRegexPatternHistory},
    {ControlId::kRegexPatternHistoryLoad, LoadRegexPatternHistory},
    {ControlId::kRegexPatternHistoryDel, DeleteRegexPatternHistory},
    {ControlId::kRegexReplacementHistory, Nothing},
    {ControlId::kRegexReplacementHistorySave, SaveRegexReplacementHistory},
    {ControlId::kRegexReplacementHistoryLoad, LoadRegexReplacementHistory},
    {ControlId::kRegexReplacementHistoryDel, DeleteRegexReplacementHistory},
    {ControlId::kDirectoryButton, AddDirectory},
    {ControlId::kAddFilesButton, AddFiles},
    {ControlId::kDeleteButton, DeleteSelectedItems},
    {ControlId::kClearButton, ClearList},
    {ControlId::kUpButton, MoveSelectionUp},
    {ControlId::kDownButton, MoveSelectionDown},
    {ControlId::kExecute, Execute},
};

// ------------------------------------------------------------ Command stage

void Exit(CVexalProgram&, HWND window) {
    // Destroying the window delivers WM_DESTROY once: the settings are saved
    // and the quit message posted, exactly as by the close box.
    DestroyWindow(window);
}
void MenuAddFiles(CVexalProgram& program, HWND) { AddFiles(program); }
void MenuAddDirectory(CVexalProgram& program, HWND) { AddDirectory(program); }
void MenuAddFolderTree(CVexalProgram& program, HWND) { program.Gui().AddFolderTree(); }
void MenuDeleteItems(CVexalProgram& program, HWND) { DeleteSelectedItems(program); }
void MenuClearList(CVexalProgram& program, HWND) { ClearList(program); }
void MenuMoveUp(CVexalProgram& program, HWND) { MoveSelectionUp(program); }
void MenuMoveDown(CVexalProgram& program, HWND) { MoveSelectionDown(program); }
void MenuHelp(CVexalProgram& program, HWND) { program.Ui().OpenHelp(); }
void MenuAbout(CVexalProgram&, HWND window) { RunAboutBox(window); }
void MenuSelectAll(CVexalProgram& program, HWND) { SelectAllItems(program); }
void MenuSizeMedium(CVexalProgram& program, HWND window) {
    SetSizeMenuChecks(GetMenu(window), 1);
    program.Ui().ApplyScreenSize(1);
}
void MenuSizeSmall(CVexalProgram& program, HWND window) {
    SetSizeMenuChecks(GetMenu(window), 0);
    program.Ui().ApplyScreenSize(0);
}
void MenuExportNames(CVexalProgram& program, HWND) { program.Ui().ExportNames(); }
void MenuExportPaths(CVexalProgram& program, HWND) { program.Ui().ExportPaths(); }
void MenuApplyFile(CVexalProgram&, HWND window) { RunApplyFileDialog(window); }
void MenuResetSettings(CVexalProgram& program, HWND) { program.Ui().ResetSettings(); }
void MenuClearInput(CVexalProgram& program, HWND) { program.Ui().ClearInputText(); }
void MenuUndo(CVexalProgram&, HWND window) { RunWindowUndo(window); }
void MenuSavePreset(CVexalProgram& program, HWND window) { SavePresetOfShownPage(program, window); }
void MenuDeletePreset(CVexalProgram& program, HWND window) { DeleteChosenPreset(program, window); }

struct CommandRoute {
    WORD command;
    void (*action)(CVexalProgram& program, HWND window);
};

constexpr CommandRoute kCommandRoutes[] = {
    {IDM_EXIT, Exit},
    {IDM_ADD_FILES, MenuAddFiles},
    {IDM_ADD_DIRECTORY, MenuAddDirectory},
    {IDM_ADD_FOLDER_TREE, MenuAddFolderTree},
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
    {IDM_PRESET_SAVE, MenuSavePreset},
    {IDM_PRESET_DELETE, MenuDeletePreset},
};

}  // namespace

void RouteControlCommand(CVexalProgram& program, HWND sender) {
    if (!sender) return;
    // An input whose change changes the new names shows the focused row's
    // new name with its own page's transform, whichever page is shown; the
    // other inputs need no action.
    if (const ControlRow* row = program.Gui().RowOfWindow(sender);
        row && row->input.reach != Reach::kNone) {
        if (row->Has(InputFlag::kChangesNewName)) PreviewFocusedRowOf(program, row->page);
        return;
    }
    const NativeHandle handle = reinterpret_cast<NativeHandle>(sender);
    for (const ControlRoute& route : kControlRoutes) {
        if (program.Ui().GetControl(route.controlId) == handle) {
            route.action(program);
            return;
        }
    }
}

void RouteMenuCommand(CVexalProgram& program, HWND window, WORD command) {
    // The saved presets' items, one command each.
    if (command >= IDM_PRESET_FIRST && command <= IDM_PRESET_LAST) {
        LoadPreset(program, command - IDM_PRESET_FIRST);
        return;
    }
    for (const CommandRoute& route : kCommandRoutes) {
        if (route.command == command) {
            route.action(program, window);
            return;
        }
    }
}
