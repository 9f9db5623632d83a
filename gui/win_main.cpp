// Entry point of vexal.exe. Paths on its command line (files and folders, as
// Explorer's 送る menu passes them) join the list at the start.
#include <windows.h>

#include <cwchar>
#include <memory>

#include "gui/commands/folder_gatherer.h"
#include "gui/commands/start_paths.h"
#include "gui/program.h"
#include "gui/win32/com_apartment.h"
#include "gui/window/main_window.h"

namespace {

// VEXAL_TEST_GATHER_PAUSE_MS=N makes a folder add pause N ms after each entry,
// so that the end-to-end test of its 中止 stops it half way on any machine.
void ApplyTestHooks() {
    constexpr DWORD kValueSize = 16;
    wchar_t value[kValueSize] = L"";
    const DWORD length = GetEnvironmentVariableW(L"VEXAL_TEST_GATHER_PAUSE_MS", value, kValueSize);
    if (length == 0 || length >= kValueSize) return;
    CFolderGatherer::SetEntryPause(static_cast<DWORD>(std::wcstoul(value, nullptr, 10)));
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE /*previous*/, PWSTR /*commandLine*/,
                    int showCommand) {
    // The engine and the GUI object, for as long as the window lives.
    ApplyTestHooks();
    const auto program = std::make_unique<CVexalProgram>();
    HWND window = CreateMainWindow(instance, showCommand, *program);
    if (window) AddStartPaths(program->Gui(), PathsOfCommandLine(GetCommandLineW()));
    const int result = window ? RunMessageLoop(window) : 1;
    // Entered by the first command that needed COM, if any.
    LeaveComApartment();
    return result;
}
