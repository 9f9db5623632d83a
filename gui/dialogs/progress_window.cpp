#include "gui/dialogs/progress_window.h"

#include <commctrl.h>

#include "core/messages.h"
#include "gui/win32/centred_window.h"
#include "res/resource.h"

namespace {

// The bar runs from 0 to this; a pass of any length is scaled onto it.
constexpr int kBarRange = 1000;

// Takes out the keys and clicks waiting in the queue. They came while the
// window was open, meant for the windows it disabled: left there, they would
// act once those are enabled again, after the pass.
void DropQueuedInput() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE | PM_QS_INPUT)) {
    }
}

}  // namespace

INT_PTR CALLBACK CProgressWindow::DialogProc(HWND dialog, UINT message, WPARAM wParam,
                                             LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            SetWindowLongPtrW(dialog, DWLP_USER, lParam);
            SendDlgItemMessageW(dialog, IDC_PROGRESS_BAR, PBM_SETRANGE32, 0, kBarRange);
            CentreOnOwner(dialog, GetWindow(dialog, GW_OWNER));
            return TRUE;
        case WM_COMMAND:
            // The button, Esc and the close box: the pass stops after its
            // current file; the window goes when the pass is over.
            if (LOWORD(wParam) == IDCANCEL) {
                auto* self =
                    reinterpret_cast<CProgressWindow*>(GetWindowLongPtrW(dialog, DWLP_USER));
                if (self != nullptr) self->stopPressed_ = true;
                EnableWindow(GetDlgItem(dialog, IDCANCEL), FALSE);
            }
            return TRUE;
        default:
            return FALSE;
    }
}

void CProgressWindow::Open(HWND owner, const std::vector<HWND>& alsoDisabled) {
    if (dialog_ != nullptr) return;
    dialog_ = CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_PROGRESS), owner,
                                 DialogProc, reinterpret_cast<LPARAM>(this));
    if (dialog_ == nullptr) return;
    std::vector<HWND> windows = alsoDisabled;
    windows.insert(windows.begin(), owner);
    for (HWND window : windows) {
        if (window != nullptr && IsWindowEnabled(window)) {
            EnableWindow(window, FALSE);
            disabled_.push_back(window);
        }
    }
    ShowWindow(dialog_, SW_SHOW);
    UpdateWindow(dialog_);
}

void CProgressWindow::ShowProgress(int32_t done, int32_t total) {
    if (dialog_ == nullptr) return;
    const vstring text = Message::CountText(done) + Message::kProgressOf +
                         Message::CountText(total) + Message::kProgressFiles;
    SetDlgItemTextW(dialog_, IDC_PROGRESS_TEXT, text.c_str());
    const int position =
        total > 0 ? static_cast<int>(static_cast<int64_t>(done) * kBarRange / total) : 0;
    SendDlgItemMessageW(dialog_, IDC_PROGRESS_BAR, PBM_SETPOS, position, 0);
}

void CProgressWindow::ShowText(const vchar* text) {
    if (dialog_ == nullptr) return;
    SetDlgItemTextW(dialog_, IDC_PROGRESS_TEXT, text);
    SendDlgItemMessageW(dialog_, IDC_PROGRESS_BAR, PBM_SETPOS, 0, 0);
}

void CProgressWindow::Pump() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(message.wParam));
            stopPressed_ = true;
            return;
        }
        if (dialog_ != nullptr && IsDialogMessageW(dialog_, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void CProgressWindow::Close() {
    if (dialog_ == nullptr) return;
    DropQueuedInput();
    for (HWND window : disabled_) EnableWindow(window, TRUE);
    disabled_.clear();
    DestroyWindow(dialog_);
    dialog_ = nullptr;
}
