// The main window of vexal.exe: window class "PrtClass", creation, message
// loop and the window procedure. The window holds the program object it was
// made with (gui/program.h) in GWLP_USERDATA, and its code reaches the engine
// and the GUI object through the window handle.
#pragma once

#include <windows.h>

class CVexalProgram;

// The main window's timer that looks for a pause in the changes of the
// inputs and the list, then has the whole list's conflicts marked: two ticks
// alike make a pause.
inline constexpr UINT_PTR kOutcomeTimer = 1;
inline constexpr UINT kOutcomeTimerMs = 200;
// Posted by the conflict search's thread when a search is done.
inline constexpr UINT kConflictsFoundMessage = WM_APP + 2;
// Posted by the window's creation: 元に戻す's state is read from the journal
// once the window is painted, before any input is taken (a posted message
// comes before the keys and clicks), so that a large journal does not hold
// up the first paint.
inline constexpr UINT kRefreshUndoItemMessage = WM_APP + 3;

// The main window's frame: a caption with the system menu, the minimize and
// maximize boxes, and a sizing border. Its client size follows from this
// style, so both the creation and every change of the size use it.
inline constexpr DWORD kMainWindowStyle =
    WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME;
// Files dropped on the window are added to the list.
inline constexpr DWORD kMainWindowExStyle = WS_EX_ACCEPTFILES;

// Registers PrtClass (once per process), creates the main window over
// `program` and shows it: everything the program does before its message
// loop. `program` must outlive the window. May be called again after the
// window was destroyed.
HWND CreateMainWindow(HINSTANCE instance, int showCommand, CVexalProgram& program);

// The program object of a main window made by CreateMainWindow.
CVexalProgram& ProgramOf(HWND mainWindow);

// The main window of the calling thread, or nullptr when it has none: for a
// caller that holds no window handle (the tests look for the window they made).
HWND MainWindowOfThread();

// Accelerators first, then dialog-style keyboard navigation, then dispatch;
// returns the wParam of the quit message.
int RunMessageLoop(HWND mainWindow);

// What the message loop does with a message before TranslateMessage and
// DispatchMessageW: the menu bar's access keys, then the accelerators, then
// dialog-style keyboard navigation. True when one of them took the message.
// Alt and a menu bar item's letter opens its menu; Ctrl+Z in an edit (a combo
// box's too) is left to the edit, which takes back the typing, and Ctrl+A
// there selects the edit's text.
bool PreTranslateMainMessage(HWND mainWindow, MSG* message);

// The accelerator table loaded when the main window was created.
HACCEL MainAccelerators(HWND mainWindow);
