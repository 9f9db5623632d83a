#include "gui/commands/pass_report.h"

#include "core/messages.h"
#include "core/row_problems.h"
#include "gui/commands/rename_failure.h"
#include "gui/win32/centred_window.h"

void CWindowPassReport::PassStarted(int32_t rowCount) {
    total_ = rowCount;
    done_ = 0;
    progress_.Start();
}

void CWindowPassReport::RowDone(const PassRow& row) {
    // Read first: the last error is RenameFile's only until the next call.
    if (row.outcome == RowOutcome::kRenameFailed) {
        failures_.Add(row.name, row.newName,
                      RenameFailureReason(row.newName, row.directory, GetLastError()));
    }
    // A row the regex page left alone (a missing date, a runaway match)
    // counts as failed, under its own reason.
    if (row.problem != RowProblem::kNone) {
        failures_.Add(row.name, row.newName, RowProblemReason(row.problem));
    }
    ++done_;
    progress_.Step(done_, total_);
}

vstring CWindowPassReport::SummaryText() const {
    vstring text;
    if (progress_.StopPressed()) text = Message::PassStoppedText(done_, total_);
    if (failures_.Count() == 0) return text;
    if (!text.empty()) text += Message::kPassStoppedFailuresGap;
    return text + failures_.SummaryText();
}

void CWindowPassReport::ShowSummary() {
    const vstring text = SummaryText();
    if (text.empty()) return;
    CentredMessageBox(owner_, text.c_str(), Message::kSummaryCaption, MB_OK);
}
