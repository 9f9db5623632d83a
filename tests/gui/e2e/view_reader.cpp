// Prints where a running vexal.exe shows its list, for the end-to-end test of
// the window's view: the list view's client size, then each column in its
// display order with its index and its header's left and right edges, in
// the list's client coordinates, one a line:
//
//   list WIDTH HEIGHT
//   column INDEX LEFT RIGHT
//
//   vexal_view_reader.exe
//
// The list view lives in another process, so the order array and the
// rectangle are placed in that process's memory.
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kMaxColumns = 16;

BOOL CALLBACK FindListView(HWND child, LPARAM found) {
    wchar_t name[64] = L"";
    GetClassNameW(child, name, 64);
    if (std::wstring(name) != WC_LISTVIEWW) return TRUE;
    *reinterpret_cast<HWND*>(found) = child;
    return FALSE;
}

}  // namespace

int main() {
    HWND window = FindWindowW(L"PrtClass", nullptr);
    HWND list = nullptr;
    if (window) EnumChildWindows(window, FindListView, reinterpret_cast<LPARAM>(&list));
    if (!list) {
        std::fprintf(stderr, "no Vexal list view\n");
        return 1;
    }
    HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
    const auto columns = static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
    if (columns <= 0 || columns > kMaxColumns) return 1;
    DWORD processId = 0;
    GetWindowThreadProcessId(list, &processId);
    HANDLE process =
        OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId);
    if (!process) return 1;
    const SIZE_T size = sizeof(RECT) + kMaxColumns * sizeof(int);
    auto* remote = static_cast<char*>(
        VirtualAllocEx(process, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    if (!remote) return 1;
    auto* remoteOrder = reinterpret_cast<int*>(remote + sizeof(RECT));
    RECT client = {};
    GetClientRect(list, &client);
    std::printf("list %ld %ld\n", client.right, client.bottom);
    SendMessageW(list, LVM_GETCOLUMNORDERARRAY, columns, reinterpret_cast<LPARAM>(remoteOrder));
    std::vector<int> order(static_cast<std::size_t>(columns), 0);
    ReadProcessMemory(process, remoteOrder, order.data(), order.size() * sizeof(int), nullptr);
    for (int index : order) {
        SendMessageW(header, HDM_GETITEMRECT, index, reinterpret_cast<LPARAM>(remote));
        RECT item = {};
        ReadProcessMemory(process, remote, &item, sizeof(item), nullptr);
        std::printf("column %d %ld %ld\n", index, item.left, item.right);
    }
    VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    CloseHandle(process);
    return 0;
}
