/*
 * Decides from tick counts when long work gets its progress window and how often that window is
 * brought up to date. Start sets the moment the delay counts from, so it comes before the stepping
 * and waiting calls. Until the window is open, Wait and BetweenSlices let through only messages
 * that are no input; after that the window's own Pump dispatches them. A stop can come from the
 * window or from a quit message taken out here.
 */
#include "gui/dialogs/delayed_progress.h"

#include <algorithm>

namespace {

// What wakes a wait before the window is open, and what it dispatches then.
constexpr DWORD kNoInputWake = QS_PAINT | QS_POSTMESSAGE | QS_SENDMESSAGE | QS_TIMER;
// PM_QS_POSTMESSAGE covers timers too, so what wakes the wait is also what gets dispatched.
constexpr UINT kNoInputPeek = PM_QS_PAINT | PM_QS_POSTMESSAGE | PM_QS_SENDMESSAGE;

}  // namespace

void CDelayedProgress::Start() {
    started_ = GetTickCount64();
    quit_ = false;
}

void CDelayedProgress::Open() {
    const HWND alsoDisabled = alsoDisabled_ != owner_ ? alsoDisabled_ : nullptr;
    window_.Open(owner_, {alsoDisabled});
}

void CDelayedProgress::Step(int32_t done, int32_t total) {
    // A tick count read per file costs next to nothing beside a rename.
    const ULONGLONG now = GetTickCount64();
    if (!window_.IsOpen()) {
        // With the default 500 and 200 ms, a file done at 450 ms shows nothing, one at 520 opens
        // the window, one at 650 is skipped and one at 730 updates it.
        if (now - started_ < timing_.delayMs) return;
        Open();
    } else if (now - refreshed_ < timing_.refreshMs) {
        return;
    }
    refreshed_ = now;
    window_.ShowProgress(done, total);
    window_.Pump();
}

bool CDelayedProgress::WaitFor(HANDLE finished, const vchar* text) {
    const ULONGLONG waited = GetTickCount64() - started_;
    // 120 ms into a delay of 500 leaves 380. The values are unsigned, so past the delay the
    // subtraction would wrap to a huge wait; 0 is used instead.
    const ULONGLONG left = waited < timing_.delayMs ? timing_.delayMs - waited : 0;
    // Work done within the delay shows no window, as a short pass does.
    if (WaitForSingleObject(finished, static_cast<DWORD>(std::min<ULONGLONG>(left, INFINITE))) !=
        WAIT_TIMEOUT) {
        return true;
    }
    if (!window_.IsOpen()) Open();
    window_.ShowText(text);
    while (!window_.StopPressed() &&
           MsgWaitForMultipleObjects(1, &finished, FALSE, INFINITE, QS_ALLINPUT) != WAIT_OBJECT_0) {
        window_.Pump();
    }
    // Reached after a stop or after the signal itself, so `finished` must stay signalled once
    // waited on, as a thread handle does; an auto-reset event used up by the loop would block here
    // forever.
    WaitForSingleObject(finished, INFINITE);
    return !window_.StopPressed();
}

void CDelayedProgress::Wait(HANDLE ready, DWORD tickMs, const vchar* text) {
    const ULONGLONG now = GetTickCount64();
    if (!window_.IsOpen() && now - started_ >= timing_.delayMs) {
        Open();
        refreshed_ = now;
        window_.ShowText(text);
    } else if (window_.IsOpen() && now - refreshed_ >= timing_.refreshMs) {
        refreshed_ = now;
        window_.ShowText(text);
    }
    const bool open = window_.IsOpen();
    MsgWaitForMultipleObjects(1, &ready, FALSE, tickMs, open ? QS_ALLINPUT : kNoInputWake);
    if (open) {
        window_.Pump();
    } else {
        PumpAllButInput();
    }
}

void CDelayedProgress::BetweenSlices(int32_t done, int32_t total) {
    const ULONGLONG now = GetTickCount64();
    if (!window_.IsOpen()) {
        if (now - started_ < timing_.delayMs) {
            PumpAllButInput();
            return;
        }
        Open();
        refreshed_ = now;
        window_.ShowProgress(done, total);
    } else if (now - refreshed_ >= timing_.refreshMs) {
        refreshed_ = now;
        window_.ShowProgress(done, total);
    }
    window_.Pump();
}

void CDelayedProgress::PumpAllButInput() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE | kNoInputPeek)) {
        if (message.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(message.wParam));
            quit_ = true;
            // Going on would take out the quit message just put back, over and over.
            return;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}
