// CWindowPassReport: what a window learns of a rename pass while it runs.
//
// It collects the renames that failed, each with its reason, for the one box
// that follows the pass (ShowSummary; nothing when every rename succeeded),
// and shows the progress window once the pass has run for a while, letting
// its messages through now and then, so that the user sees how far it got
// and can stop it after the current file.
#pragma once

#include <windows.h>

#include <cstdint>

#include "core/failure_summary.h"
#include "core/pass_observer.h"
#include "gui/dialogs/delayed_progress.h"

class CWindowPassReport final : public CPassObserver {
  public:
    // `owner` owns the progress window and the box; `mainWindow` is disabled
    // too while the progress window is open, when it is another window.
    CWindowPassReport(HWND owner, HWND mainWindow) : owner_(owner), progress_(owner, mainWindow) {}

    void PassStarted(int32_t rowCount) override;
    void RowDone(const PassRow& row) override;
    bool StopRequested() override { return progress_.StopPressed(); }
    void PassEnded() override { progress_.Close(); }

    // After the pass: one box, caption "Vexal", when at least one rename
    // failed or 中止 ended the pass; a stopped pass's box tells how far it got
    // before the failures.
    void ShowSummary();
    // The text of that box; empty when there is nothing to tell.
    vstring SummaryText() const;
    const CFailureList& Failures() const { return failures_; }

    // The progress window's timing, which undo's progress window shares
    // (CDelayedProgress). Tests and benchmarks change it.
    using Timing = CDelayedProgress::Timing;
    static constexpr Timing kDefaultTiming = CDelayedProgress::kDefaultTiming;
    static void SetTiming(Timing timing) { CDelayedProgress::SetTiming(timing); }

  private:
    const HWND owner_;
    CFailureList failures_;
    CDelayedProgress progress_;
    int32_t total_ = 0;
    int32_t done_ = 0;
};
