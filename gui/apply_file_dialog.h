// Dialog 113, "外部ファイルをリストに適用": applies the lines of a text file to
// the list as new names or as texts to add.
#pragma once

#include <windows.h>

// Runs the dialog modally, without an owner window.
void RunApplyFileDialog(HWND mainWindow);
