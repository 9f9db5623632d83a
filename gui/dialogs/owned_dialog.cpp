#include "gui/dialogs/owned_dialog.h"

namespace {

// Posted by the dialog to itself when it starts. DialogBoxParamW disables
// the owner around the dialog's creation; this message is handled inside the
// modal loop, so after that, and enables the owner again.
constexpr UINT kEnableOwnerMessage = WM_APP + 1;

}  // namespace

void RunOwnedDialog(OwnedDialog& dialog, HWND mainWindow) {
    // An ended dialog is hidden but lives on until the dialogs opened after
    // it (their loops run inside its loop) have ended: then a new one opens.
    if (dialog.open && IsWindowVisible(dialog.open)) {
        SetActiveWindow(dialog.open);
        return;
    }
    auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(mainWindow, GWLP_HINSTANCE));
    DialogBoxParamW(instance, MAKEINTRESOURCEW(dialog.templateId), mainWindow, dialog.procedure, 0);
}

bool HandleOwnedDialogMessage(OwnedDialog& dialog, HWND window, UINT message) {
    switch (message) {
        case WM_INITDIALOG:
            dialog.open = window;
            PostMessageW(window, kEnableOwnerMessage, 0, 0);
            return false;
        case WM_DESTROY:
            if (dialog.open == window) dialog.open = nullptr;
            return false;
        case kEnableOwnerMessage:
            EnableWindow(GetWindow(window, GW_OWNER), TRUE);
            return true;
        default:
            return false;
    }
}
