#include "gui/commands/undo_command.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "core/failure_summary.h"
#include "core/identifiers.h"
#include "core/journal.h"
#include "core/messages.h"
#include "core/undo.h"
#include "gui/commands/rename_pass_guard.h"
#include "gui/commands/window_journal.h"
#include "gui/dialogs/delayed_progress.h"
#include "gui/program.h"
#include "gui/win32/centred_window.h"
#include "gui/window/focused_preview.h"
#include "gui/window/main_window.h"
#include "platform/windows/windows_journal_files.h"
#include "res/resource.h"

namespace {

constexpr vchar kLineFeed = L'\n';
constexpr const vchar* kParagraph = L"\n\n";

bool Takes(const UndoStep& step) { return step.problem == UndoProblem::kNone; }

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

// Why no file goes back: the files left alone with their reasons, or, when
// the pass left no file under a name it gave (its renames failed, or the
// files are back already), that there is none.
vstring NothingRestoredText(const UndoPlan& plan) {
    return CountSteps(plan, false) > 0 ? ProblemsText(plan)
                                       : vstring(Message::kUndoNothingToRestore);
}

// After 中止: how many files went back, that the next undo takes back the
// ones not reached, and the files left alone before the stop.
vstring StoppedText(const UndoPlan& plan, std::size_t visited) {
    const std::size_t rest = plan.target.files > visited ? plan.target.files - visited : 0;
    vstring text = Message::kUndoStoppedLead + Message::CountText(CountSteps(plan, true)) +
                   Message::kUndoStoppedRestored + Message::kUndoStoppedRestLead +
                   Message::CountText(static_cast<int32_t>(rest)) + Message::kUndoStoppedRestTail;
    if (CountSteps(plan, false) > 0) text += kParagraph + ProblemsText(plan);
    return text;
}

void ShowJournalFailure(CInterfaceGUI& gui, JournalOpenResult opened) {
    gui.ShowMessage(Message::kErrorCaption, opened == JournalOpenResult::kForeign
                                                ? Message::kJournalForeign
                                                : Message::kJournalUnwritable);
}

void ShowText(HWND window, const vstring& text) {
    CentredMessageBox(window, text.c_str(), Message::kUndoCaption, MB_OK);
}

// No file of the pass can go back: the reasons, then whether to pass over
// it. No, the default, keeps it the one to undo (the files may be free to
// go back later); Yes marks it undone without renaming anything, so that
// the next undo reaches the pass before it.
void OfferToSkip(HWND window, CJournal& journal, const UndoPlan& plan) {
    ShowText(window, NothingRestoredText(plan));
    if (CentredMessageBox(window, Message::kUndoSkipQuestion, Message::kUndoCaption,
                          MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) {
        return;
    }
    const UndoOutcome skipped = SkipUndo(journal);
    CInterfaceGUI& gui = ProgramOf(window).Gui();
    ShowJournalDamage(gui, skipped.damage, skipped.keptDamagedCopy);
    if (skipped.result == UndoResult::kJournalFailed) ShowJournalFailure(gui, skipped.opened);
    RefreshUndoMenuItem(window);
}

// RunUndo with the 変換中 window of a pass: it shows once the undo has run
// for a while and keeps the main window disabled, so that clicks change
// nothing under it; 中止 stops the undo after the current file. `visited`
// tells how many of the pass's files it reached.
UndoOutcome UndoShowingProgress(HWND window, CJournal& journal, std::size_t* visited) {
    CDelayedProgress progress(window, nullptr);
    progress.Start();
    const UndoOutcome outcome = RunUndo(journal, [&](std::size_t done, std::size_t total) {
        *visited = done;
        progress.Step(static_cast<int32_t>(done), static_cast<int32_t>(total));
        return !progress.StopPressed();
    });
    progress.Close();
    return outcome;
}

// Every row that names a file undo put back shows the file's old name, in
// its place. Rows the pass removed from the list stay away.
void RenameRowsBack(CInterfaceGUI& gui, const UndoPlan& plan) {
    std::map<std::pair<vstring, vstring>, const vstring*> original;
    for (const UndoStep& step : plan.steps) {
        if (Takes(step)) original[{step.directory, step.currentName}] = &step.originalName;
    }
    if (original.empty()) return;
    vchar name[kMaxPath] = {};
    vchar directory[kMaxPath] = {};
    for (int32_t row = 0; row < gui.GetItemCount(); ++row) {
        gui.GetItemText(row, ListColumn::kName, name, kMaxPath);
        gui.GetItemText(row, ListColumn::kDirectory, directory, kMaxPath);
        const auto found = original.find({directory, name});
        if (found != original.end()) gui.SetItemName(row, found->second->c_str());
    }
}

// What PlanUndoOnly found, and whether 中止 gave it up.
struct ShownPlan {
    UndoOutcome outcome;
    bool stopped = false;
};

// PlanUndoOnly on a thread of its own: it looks at every file of the pass,
// seconds for thousands of them, while the window's thread shows the
// progress window once it takes a while and lets the messages through.
// 中止 gives the plan up, which has renamed nothing.
ShownPlan PlanShowingProgress(HWND window, CJournal& journal) {
    ShownPlan shown;
    const HANDLE finished = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (finished == nullptr) {
        shown.outcome = PlanUndoOnly(journal);
        return shown;
    }
    CDelayedProgress progress(window, nullptr);
    progress.Start();
    std::thread planner;
    try {
        planner = std::thread([&] {
            shown.outcome = PlanUndoOnly(journal);
            SetEvent(finished);
        });
    } catch (const std::system_error&) {
        // No thread to be had: the plan runs here, without the window.
        shown.outcome = PlanUndoOnly(journal);
        CloseHandle(finished);
        return shown;
    }
    shown.stopped = !progress.WaitFor(finished, Message::kUndoPlanning);
    planner.join();
    progress.Close();
    CloseHandle(finished);
    return shown;
}

// What the undo leaves to tell once the rows show the old names.
void ShowUndoResult(HWND window, CJournal& journal, const UndoOutcome& done, std::size_t visited) {
    if (done.result == UndoResult::kStopped) {
        ShowText(window, StoppedText(done.plan, visited));
    } else if (done.result == UndoResult::kNothingRestored) {
        OfferToSkip(window, journal, done.plan);
    } else if (CountSteps(done.plan, false) > 0) {
        ShowText(window, ProblemsText(done.plan));
    }
}

}  // namespace

void RunWindowUndo(HWND window) {
    const CRenamePassGuard pass;
    if (!pass.Started()) return;
    CVexalProgram& program = ProgramOf(window);
    CInterfaceGUI& gui = program.Gui();
    CWindowsJournalFiles files(WindowJournalPath(gui), nullptr);
    CJournal journal(files);
    const ShownPlan shown = PlanShowingProgress(window, journal);
    const UndoOutcome& planned = shown.outcome;
    // The damage was cut off by the plan's opening: told even when the
    // plan was given up.
    ShowJournalDamage(gui, planned.damage, planned.keptDamagedCopy, planned.targetCut);
    if (shown.stopped) return;
    if (planned.result == UndoResult::kNothingToUndo) {
        CentredMessageBox(window, Message::kNothingToUndo, Message::kUndoCaption, MB_OK);
        RefreshUndoMenuItem(window);
        return;
    }
    if (planned.result == UndoResult::kJournalFailed) {
        ShowJournalFailure(gui, planned.opened);
        return;
    }
    // No question of how many files go back when none can.
    if (CountSteps(planned.plan, true) == 0) {
        OfferToSkip(window, journal, planned.plan);
        return;
    }
    const vstring question = ConfirmText(planned.plan);
    if (CentredMessageBox(window, question.c_str(), Message::kUndoCaption,
                          MB_YESNO | MB_ICONQUESTION) != IDYES) {
        return;
    }
    // Planned again as it goes: the files may have changed while the box was open.
    std::size_t visited = 0;
    const UndoOutcome done = UndoShowingProgress(window, journal, &visited);
    ShowJournalDamage(gui, done.damage, done.keptDamagedCopy, done.targetCut);
    if (done.result == UndoResult::kJournalFailed) ShowJournalFailure(gui, done.opened);
    RenameRowsBack(gui, done.plan);
    PreviewFocusedRow(program);
    RefreshUndoMenuItem(window);
    ShowUndoResult(window, journal, done, visited);
}

void RefreshUndoMenuItem(HWND window) {
    const UINT state = JournalHasPassToUndo(ProgramOf(window).Gui()) ? MF_ENABLED : MF_GRAYED;
    EnableMenuItem(GetMenu(window), IDM_UNDO, MF_BYCOMMAND | state);
}
