#include "gui/delayed_progress.h"

void CDelayedProgress::Start() { started_ = GetTickCount64(); }

void CDelayedProgress::Step(int32_t done, int32_t total) {
    // A tick count read per file costs next to nothing beside a rename.
    const ULONGLONG now = GetTickCount64();
    if (!window_.IsOpen()) {
        if (now - started_ < timing_.delayMs) return;
        const HWND alsoDisabled = alsoDisabled_ != owner_ ? alsoDisabled_ : nullptr;
        window_.Open(owner_, {alsoDisabled});
    } else if (now - refreshed_ < timing_.refreshMs) {
        return;
    }
    refreshed_ = now;
    window_.ShowProgress(done, total);
    window_.Pump();
}
