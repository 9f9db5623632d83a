// The modal dialogs of the main window's menu (the about box, the apply dialog):
// owned by the main window, so that a click on it never buries them, and yet
// leaving it enabled, so that its menu and controls keep working while one is
// open. One of each at a time: asked for again, the open one comes to the
// front.
#pragma once

#include <windows.h>

struct OwnedDialog {
    int templateId;
    DLGPROC procedure;
    // The dialog while it is open.
    HWND open = nullptr;
};

// Runs the dialog modally with the main window as owner, or activates it when
// it is open already.
void RunOwnedDialog(OwnedDialog& dialog, HWND mainWindow);

// For the dialog's procedure, before its own handling: keeps `open` up to
// date and the owner enabled. True for a message that needs nothing more.
bool HandleOwnedDialogMessage(OwnedDialog& dialog, HWND window, UINT message);
