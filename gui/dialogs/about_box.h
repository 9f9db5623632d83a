// The about box, dialog 108 "ﾊﾞｰｼﾞｮﾝ情報".
#pragma once

#include <windows.h>

// Runs the about box modally, owned by the main window, which stays usable
// while it is open; asked for again, the open box comes to the front.
void RunAboutBox(HWND mainWindow);
