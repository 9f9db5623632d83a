// CRenamePassGuard: lets one rename pass run at a time.
//
// A pass that shows a message box runs the box's message loop. The apply dialog
// keeps the main window enabled, so while one of them waits on a box the
// other stays enabled, and its execute button could start a second pass on
// the same list: the first pass would then go on with row
// indices that no longer name its rows. Every pass starts through a guard;
// a guard made while another pass runs does not start, and the press only
// beeps.
#pragma once

#include <windows.h>

class CRenamePassGuard {
  public:
    CRenamePassGuard() : started_(!running_) {
        if (started_) {
            running_ = true;
        } else {
            MessageBeep(MB_ICONWARNING);
        }
    }
    ~CRenamePassGuard() {
        if (started_) running_ = false;
    }
    CRenamePassGuard(const CRenamePassGuard&) = delete;
    CRenamePassGuard& operator=(const CRenamePassGuard&) = delete;

    // False when another pass was running: the caller must not start one.
    bool Started() const { return started_; }

  private:
    // Passes run on the window thread only.
    static inline bool running_ = false;
    bool started_;
};
