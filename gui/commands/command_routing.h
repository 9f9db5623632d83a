// WM_COMMAND in two stages: first by the sending control, then by the menu
// or accelerator command in the low word of wParam.
#pragma once

#include <windows.h>

class CVexalProgram;

// Runs the action of the control that sent the command, if it is one of the
// routed controls; sender is 0 for menus and accelerators.
void RouteControlCommand(CVexalProgram& program, HWND sender);

// Runs the action of a menu or accelerator command; other identifiers do nothing.
void RouteMenuCommand(CVexalProgram& program, HWND window, WORD command);
