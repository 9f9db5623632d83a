// Selects a folder in the folder browser that a running vexal.exe shows:
// Wine's browser takes no typed path, only BFFM_SETSELECTIONW, so the
// end-to-end tests hand it the path from outside; they press OK themselves.
//
//   vexal_folder_chooser.exe FOLDER
//
// The browser lives in another process, so the path is placed in that
// process's memory. Waits up to ten seconds for the browser; exits 1 when
// none came.
#include <windows.h>
// After windows.h, which it needs.
#include <shlobj.h>

#include <cstdio>
#include <cwchar>

namespace {

constexpr int kWaitSteps = 100;
constexpr DWORD kStepMs = 100;
constexpr wchar_t kDialogClass[] = L"#32770";
constexpr wchar_t kTreeClass[] = L"SysTreeView32";

// A visible dialog with a tree view: the folder browser.
BOOL CALLBACK FindBrowser(HWND window, LPARAM found) {
    wchar_t name[64] = L"";
    GetClassNameW(window, name, 64);
    if (std::wcscmp(name, kDialogClass) != 0 || !IsWindowVisible(window)) return TRUE;
    if (!FindWindowExW(window, nullptr, kTreeClass, nullptr)) return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

HWND WaitForBrowser() {
    for (int step = 0; step < kWaitSteps; ++step) {
        HWND browser = nullptr;
        EnumWindows(FindBrowser, reinterpret_cast<LPARAM>(&browser));
        if (browser) return browser;
        Sleep(kStepMs);
    }
    return nullptr;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: vexal_folder_chooser.exe FOLDER\n");
        return 2;
    }
    HWND browser = WaitForBrowser();
    if (!browser) {
        std::fprintf(stderr, "no folder browser\n");
        return 1;
    }
    DWORD processId = 0;
    GetWindowThreadProcessId(browser, &processId);
    HANDLE process =
        OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId);
    if (!process) return 1;
    const SIZE_T size = (std::wcslen(argv[1]) + 1) * sizeof(wchar_t);
    void* remote = VirtualAllocEx(process, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (!remote) return 1;
    WriteProcessMemory(process, remote, argv[1], size, nullptr);
    SendMessageW(browser, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(remote));
    VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    CloseHandle(process);
    return 0;
}
