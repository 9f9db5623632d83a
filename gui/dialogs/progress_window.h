// CProgressWindow: the modeless window that a long pass or undo shows (dialog 114):
// files done of files in total, and a 中止 button that asks the pass to stop.
//
// While it is open the windows it was given are disabled, so that nothing
// changes the list under the pass; the pass keeps running on the window
// thread and lets the window's messages through with Pump.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "core/text.h"

class CProgressWindow {
  public:
    CProgressWindow() = default;
    ~CProgressWindow() { Close(); }
    CProgressWindow(const CProgressWindow&) = delete;
    CProgressWindow& operator=(const CProgressWindow&) = delete;

    // Opens the window owned by `owner` and disables `owner` and each window
    // of `alsoDisabled` that is enabled now.
    void Open(HWND owner, const std::vector<HWND>& alsoDisabled);
    bool IsOpen() const { return dialog_ != nullptr; }
    void ShowProgress(int32_t done, int32_t total);
    // Shows `text` instead of a count, the bar empty: for work that counts
    // no files.
    void ShowText(const vchar* text);
    // Dispatches the messages waiting on this thread. A quit message is put
    // back for the message loop and counts as a press of 中止.
    void Pump();
    bool StopPressed() const { return stopPressed_; }
    // Drops the keys and clicks still waiting in the queue, enables the
    // disabled windows again (before the window goes, so that the owner is
    // activated), then destroys the window.
    void Close();

  private:
    static INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

    HWND dialog_ = nullptr;
    std::vector<HWND> disabled_;
    bool stopPressed_ = false;
};
