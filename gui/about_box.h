// The about box, dialog 108 "ﾊﾞｰｼﾞｮﾝ情報".
#pragma once

#include <windows.h>

// Runs the about box modally, without an owner window, so the main window
// stays usable while it is open.
void RunAboutBox(HWND mainWindow);
