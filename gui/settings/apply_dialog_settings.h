// Section [FileToListDlg] of the settings file: where the apply dialog stands and
// the state of its mode radios and extension boxes.
#pragma once

#include <windows.h>

#include <string>

// Reads the section into the dialog (defaults for missing keys: position 0,
// 0, overwrite mode, front, both extension boxes unticked), moves the dialog
// to the stored position (to the top left of the primary screen's work area
// instead when its title bar would be on no screen there), and writes every value read back
// unchanged, so that the keys exist from the first opening on.
void LoadApplyDialogSettings(HWND dialog, const std::wstring& settingsPath);

// Writes the dialog's position and its four flags. A coordinate outside the
// desktop (left of or above it, or beyond its right or bottom edge) is not
// written, so the file keeps the last one that was on the screen.
void SaveApplyDialogSettings(HWND dialog, const std::wstring& settingsPath);
