// Entry point of vexal.exe. The program takes no command-line arguments.
#include <windows.h>

#include "gui/main_window.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE /*previous*/, PWSTR /*commandLine*/,
                    int showCommand) {
    HWND window = CreateMainWindow(instance, showCommand);
    if (!window) return 1;
    return RunMessageLoop(window);
}
