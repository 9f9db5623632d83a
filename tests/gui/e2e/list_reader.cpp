// Prints what the file list of a running vexal.exe shows, one row a line,
// the four columns separated by tabs, in UTF-8: the end-to-end tests read
// the window from outside with the list view's own messages, as a screen
// reader would.
//
//   vexal_list_reader.exe [--count | --first N]
//
// --count prints only the number of rows; --first N only the first N rows
// (a list of many thousand rows takes long to read across processes).
//
// The list view lives in another process, so the item record and the text
// buffer are placed in that process's memory.
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>

namespace {

constexpr int kColumns = 4;
constexpr int kTextCapacity = 520;

std::string Utf8(const wchar_t* text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size > 0 ? size - 1 : 0), '\0');
    if (size > 1) WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), size, nullptr, nullptr);
    return out;
}

BOOL CALLBACK FindListView(HWND child, LPARAM found) {
    wchar_t name[64] = L"";
    GetClassNameW(child, name, 64);
    if (std::wstring(name) != WC_LISTVIEWW) return TRUE;
    *reinterpret_cast<HWND*>(found) = child;
    return FALSE;
}

}  // namespace

int main() {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    const bool countOnly = argc == 2 && std::wcscmp(argv[1], L"--count") == 0;
    const int first = argc == 3 && std::wcscmp(argv[1], L"--first") == 0
                          ? static_cast<int>(std::wcstol(argv[2], nullptr, 10))
                          : -1;
    LocalFree(argv);
    HWND window = FindWindowW(L"PrtClass", nullptr);
    HWND list = nullptr;
    if (window) EnumChildWindows(window, FindListView, reinterpret_cast<LPARAM>(&list));
    if (!list) {
        std::fprintf(stderr, "no Vexal list view\n");
        return 1;
    }
    const auto count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    if (countOnly) {
        std::printf("%d\n", count);
        return 0;
    }
    DWORD processId = 0;
    GetWindowThreadProcessId(list, &processId);
    HANDLE process =
        OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId);
    if (!process) return 1;
    const SIZE_T size = sizeof(LVITEMW) + kTextCapacity * sizeof(wchar_t);
    auto* remote = static_cast<char*>(
        VirtualAllocEx(process, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    if (!remote) return 1;
    auto* remoteText = reinterpret_cast<wchar_t*>(remote + sizeof(LVITEMW));
    const int rows = first >= 0 && first < count ? first : count;
    for (int row = 0; row < rows; ++row) {
        std::string line;
        for (int column = 0; column < kColumns; ++column) {
            LVITEMW item = {};
            item.iSubItem = column;
            item.pszText = remoteText;
            item.cchTextMax = kTextCapacity;
            WriteProcessMemory(process, remote, &item, sizeof(item), nullptr);
            SendMessageW(list, LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(remote));
            wchar_t text[kTextCapacity] = L"";
            ReadProcessMemory(process, remoteText, text, sizeof(text) - sizeof(wchar_t), nullptr);
            if (column > 0) line += '\t';
            line += Utf8(text);
        }
        std::printf("%s\n", line.c_str());
    }
    VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    CloseHandle(process);
    return 0;
}
