/*
 * Runs undo in three stages: plan, question, execution. RunWindowUndo turns the first plan into a
 * question or a list of reasons, and after a Yes it works from the second plan, the one the undo
 * itself returns. A step counts as taken or left by its problem field alone, so the counts, the
 * texts and the row updates agree. The pass guard is held until RunWindowUndo returns, message
 * boxes included.
 */
#include "gui/undo_command.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "core/failure_summary.h"
#include "core/identifiers.h"
#include "core/journal.h"
#include "core/messages.h"
#include "core/undo.h"
#include "gui/focused_preview.h"
#include "gui/program.h"
#include "gui/rename_pass_guard.h"
#include "gui/window_journal.h"
#include "platform/windows/windows_journal_files.h"
#include "res/resource.h"

namespace {

constexpr vchar kLineFeed = L'\n';

bool Takes(const UndoStep& step) { return step.problem == UndoProblem::kNone; }

// Each step falls on exactly one side: of 5 steps with 2 problems, true gives 3 and false gives 2.
int32_t CountSteps(const UndoPlan& plan, bool taken) {
    int32_t count = 0;
    for (const UndoStep& step : plan.steps) count += Takes(step) == taken ? 1 : 0;
    return count;
}

vstring ConfirmText(const UndoPlan& plan) {
    vstring text = Message::kUndoConfirmLead + Message::CountText(CountSteps(plan, true)) +
                   Message::kUndoConfirmTail;
    const int32_t left = CountSteps(plan, false);
    if (left > 0) {
        text += Message::kUndoConfirmLeftLead + Message::CountText(left) +
                Message::kUndoConfirmLeftTail;
    }
    return text;
}

// The files left alone, the first few by name with the reason, the others
// counted, as the box after a pass names its failed renames.
vstring ProblemsText(const UndoPlan& plan) {
    const int32_t count = CountSteps(plan, false);
    vstring text = Message::CountText(count) + Message::kUndoProblemsHead + kLineFeed;
    std::size_t named = 0;
    for (const UndoStep& step : plan.steps) {
        // Steps past the limit are skipped, not counted here, so named stops at kNamedFailures.
        // With 12 left alone and 10 named, the closing line counts 2.
        if (Takes(step) || named == kNamedFailures) continue;
        ++named;
        text += kLineFeed;
        text += step.directory + step.currentName + Message::kRenameArrow + step.originalName +
                Message::kReasonSeparator + UndoProblemMessage(step.problem);
    }
    const int32_t others = count - static_cast<int32_t>(named);
    if (others > 0) {
        text += kLineFeed;
        text += Message::kOthersOpen + Message::CountText(others) + Message::kOthersClose;
    }
    return text;
}

void ShowJournalFailure(JournalOpenResult opened) {
    Gui().ShowMessage(Message::kErrorCaption, opened == JournalOpenResult::kForeign
                                                  ? Message::kJournalForeign
                                                  : Message::kJournalUnwritable);
}

// Every row that names a file undo put back shows the file's old name, in
// its place. Rows the pass removed from the list stay away.
void RenameRowsBack(const UndoPlan& plan) {
    // Keyed by directory and current name, since the same name can occur in several directories.
    // The values point into plan's steps, so plan must outlive the map.
    std::map<std::pair<vstring, vstring>, const vstring*> original;
    for (const UndoStep& step : plan.steps) {
        if (Takes(step)) original[{step.directory, step.currentName}] = &step.originalName;
    }
    if (original.empty()) return;
    CInterfaceGUI& gui = Gui();
    vchar name[kMaxPath] = {};
    vchar directory[kMaxPath] = {};
    for (int32_t row = 0; row < gui.GetItemCount(); ++row) {
        gui.GetItemText(row, ListColumn::kName, name, kMaxPath);
        gui.GetItemText(row, ListColumn::kDirectory, directory, kMaxPath);
        const auto found = original.find({directory, name});
        if (found != original.end()) gui.SetItemName(row, found->second->c_str());
    }
}

}  // namespace

void RunWindowUndo(HWND window) {
    const CRenamePassGuard pass;
    if (!pass.Started()) return;
    // Declared before the journal that uses it, so it is destroyed after it.
    CWindowsJournalFiles files(WindowJournalPath(), nullptr);
    CJournal journal(files);
    const UndoOutcome planned = PlanUndoOnly(journal);
    if (planned.result == UndoResult::kNothingToUndo) {
        MessageBoxW(window, Message::kNothingToUndo, Message::kUndoCaption, MB_OK);
        RefreshUndoMenuItem(window);
        return;
    }
    // Ahead of the checks below, so damage is passed on even when the journal failed or no file
    // can go back.
    ShowJournalDamage(planned.damage, planned.keptDamagedCopy, planned.targetCut);
    if (planned.result == UndoResult::kJournalFailed) {
        ShowJournalFailure(planned.opened);
        return;
    }
    // No file can go back: no question, only the reasons; the pass stays
    // the one to undo.
    if (planned.result == UndoResult::kNothingRestored) {
        const vstring problems = ProblemsText(planned.plan);
        MessageBoxW(window, problems.c_str(), Message::kUndoCaption, MB_OK);
        return;
    }
    const vstring question = ConfirmText(planned.plan);
    // Only IDYES goes on. No, or a box that failed to open and returned 0, ends here before any
    // rename.
    if (MessageBoxW(window, question.c_str(), Message::kUndoCaption, MB_YESNO | MB_ICONQUESTION) !=
        IDYES) {
        return;
    }
    // Planned again as it goes: the files may have changed while the box was open.
    const UndoOutcome done = RunUndo(journal);
    // No return here: the steps done.plan reports as taken must still reach the list, and those
    // left alone the last box.
    if (done.opened != JournalOpenResult::kOpened) ShowJournalFailure(done.opened);
    RenameRowsBack(done.plan);
    // Follows the row update, which may have just changed the focused row's name.
    PreviewFocusedRow();
    RefreshUndoMenuItem(window);
    // Comes last, so the list and the menu are already up to date while this box waits.
    if (CountSteps(done.plan, false) > 0) {
        const vstring problems = ProblemsText(done.plan);
        MessageBoxW(window, problems.c_str(), Message::kUndoCaption, MB_OK);
    }
}

void RefreshUndoMenuItem(HWND window) {
    const UINT state = JournalHasPassToUndo() ? MF_ENABLED : MF_GRAYED;
    // MF_BYCOMMAND finds the item by its identifier inside the submenus, wherever it stands.
    EnableMenuItem(GetMenu(window), IDM_UNDO, MF_BYCOMMAND | state);
}
