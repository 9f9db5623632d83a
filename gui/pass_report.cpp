#include "gui/pass_report.h"

#include "core/messages.h"
#include "gui/rename_failure.h"

void CWindowPassReport::PassStarted(int32_t rowCount) {
    total_ = rowCount;
    done_ = 0;
    started_ = GetTickCount64();
}

void CWindowPassReport::RowDone(const PassRow& row) {
    // Read first: the last error is RenameFile's only until the next call.
    if (row.outcome == RowOutcome::kRenameFailed) {
        failures_.Add(row.name, row.newName,
                      RenameFailureReason(row.newName, row.directory, GetLastError()));
    }
    ++done_;
    // A tick count read per row costs next to nothing beside a rename.
    UpdateProgress(GetTickCount64());
}

void CWindowPassReport::UpdateProgress(ULONGLONG now) {
    if (!progress_.IsOpen()) {
        if (now - started_ < timing_.delayMs) return;
        const HWND alsoDisabled = mainWindow_ != owner_ ? mainWindow_ : nullptr;
        progress_.Open(owner_, {alsoDisabled});
    } else if (now - refreshed_ < timing_.refreshMs) {
        return;
    }
    refreshed_ = now;
    progress_.ShowProgress(done_, total_);
    progress_.Pump();
}

void CWindowPassReport::ShowSummary() {
    if (failures_.Count() == 0) return;
    const vstring text = failures_.SummaryText();
    MessageBoxW(owner_, text.c_str(), Message::kSummaryCaption, MB_OK);
}
