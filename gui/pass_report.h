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
#include "gui/progress_window.h"

class CWindowPassReport final : public CPassObserver {
  public:
    // `owner` owns the progress window and the box; `mainWindow` is disabled
    // too while the progress window is open, when it is another window.
    CWindowPassReport(HWND owner, HWND mainWindow) : owner_(owner), mainWindow_(mainWindow) {}

    void PassStarted(int32_t rowCount) override;
    void RowDone(const PassRow& row) override;
    bool StopRequested() override { return progress_.StopPressed(); }
    void PassEnded() override { progress_.Close(); }

    // After the pass: one box, caption "Vexal", when at least one rename failed.
    void ShowSummary();
    const CFailureList& Failures() const { return failures_; }

    // How long a pass runs before the progress window shows, and how often
    // the open window is brought up to date. Tests and benchmarks change them.
    struct Timing {
        ULONGLONG delayMs;
        ULONGLONG refreshMs;
    };
    // Each update of the open window costs about 1.5 ms under Wine (text,
    // bar, painting): five a second keep a long pass within 1% of its time.
    static constexpr Timing kDefaultTiming = {500, 200};
    static void SetTiming(Timing timing) { timing_ = timing; }

  private:
    void UpdateProgress(ULONGLONG now);

    static inline Timing timing_ = kDefaultTiming;

    const HWND owner_;
    const HWND mainWindow_;
    CFailureList failures_;
    CProgressWindow progress_;
    int32_t total_ = 0;
    int32_t done_ = 0;
    ULONGLONG started_ = 0;
    ULONGLONG refreshed_ = 0;
};
