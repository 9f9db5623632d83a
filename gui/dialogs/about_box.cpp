// The about box: closes with its OK button (also Enter), Escape or the close box.
#include "gui/dialogs/about_box.h"

#include "gui/dialogs/owned_dialog.h"
#include "gui/win32/centred_window.h"
#include "res/resource.h"

namespace {

// Declared ahead because theAboutBox holds the procedure's address and the procedure in turn
// passes theAboutBox to the shared handler.
INT_PTR CALLBACK AboutBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

OwnedDialog theAboutBox = {IDD_ABOUT_BOX, AboutBoxProc};

INT_PTR CALLBACK AboutBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM /*lParam*/) {
    // Messages that the shared owned-dialog handling takes end here and never reach the switch.
    if (HandleOwnedDialogMessage(theAboutBox, dialog, message)) return TRUE;
    switch (message) {
        case WM_INITDIALOG:
            CentreOnOwner(dialog, GetWindow(dialog, GW_OWNER));
            return TRUE;
        case WM_COMMAND:
            // The dialog manager sends IDCANCEL for Escape and for the close box, so no button
            // with that identifier is needed.
            if (LOWORD(wParam) == IDC_ABOUT_OK || LOWORD(wParam) == IDCANCEL) {
                EndDialog(dialog, 0);
                return TRUE;
            }
            return FALSE;
        case WM_DESTROY:
            EndDialog(dialog, 0);
            return TRUE;
        default:
            return FALSE;
    }
}

}  // namespace

void RunAboutBox(HWND mainWindow) { RunOwnedDialog(theAboutBox, mainWindow); }
