// Selects a folder in the folder browser that a running vexal.exe shows:
// Wine's browser takes no typed path, only BFFM_SETSELECTIONW, so the
// end-to-end tests hand it the path from outside, and press its OK from
// here too once the selection has held (a key press could meet another
// window, or a selection the browser dropped meanwhile).
//
//   vexal_folder_chooser.exe FOLDER
//
// The browser lives in another process, so the path is placed in that
// process's memory. Wine's browser takes the selection level by level and
// may drop it while it still fills its tree: the path is sent again every
// half second until the tree's selected item names the folder and has named
// it for a settled while; then OK is pressed. Waits up to
// ten seconds for the browser and as long for the selection; exits 1 when
// either did not come.
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>
#include <shlobj.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

constexpr int kWaitSteps = 100;
constexpr DWORD kStepMs = 100;
constexpr wchar_t kDialogClass[] = L"#32770";
constexpr wchar_t kTreeClass[] = L"SysTreeView32";
constexpr int kAskAgainSteps = 5;
constexpr int kTextCapacity = MAX_PATH;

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

// The last part of a path: what the tree item of the folder shows.
std::wstring LastPart(std::wstring path) {
    while (!path.empty() && path.back() == L'\\') path.pop_back();
    return path.substr(path.find_last_of(L'\\') + 1);
}

// Memory of the browser's process: the path, a tree item record and its text.
struct RemoteBlock {
    wchar_t path[kTextCapacity];
    TVITEMW item;
    wchar_t text[kTextCapacity];
};

// The text of the tree's selected item, read through `remote`.
std::wstring SelectedText(HANDLE process, HWND tree, RemoteBlock* remote) {
    const auto item =
        reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
    if (!item) return L"";
    TVITEMW record = {};
    record.mask = TVIF_TEXT;
    record.hItem = item;
    record.pszText = remote->text;
    record.cchTextMax = kTextCapacity;
    WriteProcessMemory(process, &remote->item, &record, sizeof(record), nullptr);
    SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&remote->item));
    wchar_t text[kTextCapacity] = L"";
    ReadProcessMemory(process, remote->text, text, sizeof(text) - sizeof(wchar_t), nullptr);
    return text;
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
    const std::wstring path = argv[1];
    if (path.size() >= static_cast<std::size_t>(kTextCapacity)) return 2;
    HWND tree = FindWindowExW(browser, nullptr, kTreeClass, nullptr);
    DWORD processId = 0;
    GetWindowThreadProcessId(browser, &processId);
    HANDLE process =
        OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId);
    if (!process) return 1;
    auto* remote = static_cast<RemoteBlock*>(VirtualAllocEx(
        process, nullptr, sizeof(RemoteBlock), MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    if (!remote) return 1;
    WriteProcessMemory(process, remote->path, path.c_str(), (path.size() + 1) * sizeof(wchar_t),
                       nullptr);
    const std::wstring wanted = LastPart(path);
    // The selection counts once this many looks in a row found it.
    constexpr int kSettledLooks = 6;
    int heldLooks = 0;
    for (int step = 0; step < kWaitSteps && heldLooks < kSettledLooks; ++step) {
        if (heldLooks == 0 && step % kAskAgainSteps == 0) {
            SendMessageW(browser, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(remote->path));
        }
        Sleep(kStepMs);
        const bool named =
            lstrcmpiW(SelectedText(process, tree, remote).c_str(), wanted.c_str()) == 0;
        heldLooks = named ? heldLooks + 1 : 0;
    }
    const bool selected = heldLooks >= kSettledLooks;
    if (selected) PostMessageW(browser, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    CloseHandle(process);
    if (!selected) {
        std::fprintf(stderr, "the browser did not select the folder\n");
        return 1;
    }
    return 0;
}
