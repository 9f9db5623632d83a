// CDelayedProgress: the 変換中 window of a long pass (a rename pass or an
// undo), shown only once the pass has run for a while and brought up to
// date at most a few times a second.
//
// Each update also lets the window's messages through, so that the window
// is drawn and its 中止 button can be pressed while the pass runs on the
// window thread. A short pass never shows it.
#pragma once

#include <windows.h>

#include <cstdint>

#include "core/text.h"
#include "gui/dialogs/progress_window.h"

class CDelayedProgress {
  public:
    // `owner` owns the progress window; `alsoDisabled` is disabled too while
    // it is open, when it is another window (nullptr: none).
    CDelayedProgress(HWND owner, HWND alsoDisabled) : owner_(owner), alsoDisabled_(alsoDisabled) {}

    // The pass begins: the delay counts from here.
    void Start();
    // After each file: `done` of `total`. Opens the window once the delay
    // has passed, and updates it when the last update is old enough.
    void Step(int32_t done, int32_t total);
    // Waits until `finished` is signalled, for work on another thread that
    // counts no files: once the delay has passed the window opens showing
    // `text`, and the thread's messages are let through while it waits.
    // False when 中止 was pressed; the wait still goes on until `finished`,
    // as that work cannot be stopped, without letting messages through.
    bool WaitFor(HANDLE finished, const vchar* text);
    // For work on another thread whose length is not known ahead (the
    // files an add gathers): waits until `ready` is signalled or `tickMs`
    // passed. Before the delay has passed only the messages that are no
    // input go through (painting, timers, posted and sent messages), so that
    // the window is drawn and answers while no key or click reaches it; then
    // the window opens showing `text`, brought up to date as Step does, and
    // every message goes through as in a pass.
    void Wait(HANDLE ready, DWORD tickMs, const vchar* text);
    // For work done on the window's thread in slices (a selection of many
    // rows given to the list view): between two slices, `done` of `total`.
    // Before the delay has passed only the messages that are no input go
    // through, as in Wait; then the window opens, brought up to date as Step
    // does, and its messages go through after every slice.
    void BetweenSlices(int32_t done, int32_t total);
    bool StopPressed() const { return window_.StopPressed() || quit_; }
    // Enables the disabled windows again and closes the window.
    void Close() { window_.Close(); }

    // How long a pass runs before the window shows, and how often the open
    // window is brought up to date. Tests and benchmarks change them.
    struct Timing {
        ULONGLONG delayMs;
        ULONGLONG refreshMs;
    };
    // Each update of the open window costs about 1.5 ms under Wine (text,
    // bar, painting): five a second keep a long pass within 1% of its time.
    static constexpr Timing kDefaultTiming = {500, 200};
    static void SetTiming(Timing timing) { timing_ = timing; }

  private:
    void Open();
    // Dispatches the waiting messages that are no input; a quit message is
    // put back for the message loop and stops the work.
    void PumpAllButInput();

    static inline Timing timing_ = kDefaultTiming;

    const HWND owner_;
    const HWND alsoDisabled_;
    CProgressWindow window_;
    ULONGLONG started_ = 0;
    ULONGLONG refreshed_ = 0;
    bool quit_ = false;
};
