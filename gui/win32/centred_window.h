// Message boxes and dialogs over the middle of the window they belong to.
//
// MessageBoxW and a dialog with DS_CENTER sit in the middle of the monitor,
// however far from it their owner is; a box that belongs to a window at the
// screen's edge then looks like another program's.
#pragma once

#include <windows.h>

// Moves `window` so that its middle is the middle of `owner`, kept inside
// the work area of the owner's monitor. Does nothing without an owner, or
// when the owner is minimised.
void CentreOnOwner(HWND window, HWND owner);

// MessageBoxW, with the box centred on `owner` as it opens.
int CentredMessageBox(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type);
