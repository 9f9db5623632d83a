// The apply dialog, "外部ファイルをリストに適用": applies the lines of a text file to
// the list as new names or as texts to add.
#pragma once

#include <windows.h>

// Runs the dialog modally, owned by the main window, which stays usable while
// it is open; asked for again, the open dialog comes to the front. It stays
// open after each application and ends with its cancel button, Esc or the
// close box.
void RunApplyFileDialog(HWND mainWindow);
