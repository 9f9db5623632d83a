// The main window of vexal.exe: window class "PrtClass", creation, message
// loop and the window procedure. The engine and the GUI object are reached
// through gui/program.h (Engine(), Gui()).
#pragma once

#include <windows.h>

// Registers PrtClass (once per process), creates the main window and shows
// it: everything the program does before its message loop. May be called
// again after the window was destroyed.
HWND CreateMainWindow(HINSTANCE instance, int showCommand);

// Accelerators first, then dialog-style keyboard navigation, then dispatch;
// returns the wParam of the quit message.
int RunMessageLoop(HWND mainWindow);

// The accelerator table loaded when the main window was created.
HACCEL MainAccelerators();
