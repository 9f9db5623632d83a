// Benchmark of the list commands of vexal.exe's window under Wine: adding a
// folder's files, and deleting and moving a selection of many items.
//
//   vexal_list_commands_bench.exe FOLDER COUNT
//
// FOLDER holds COUNT files (bench/wine/list_commands_bench.sh makes them).
// The bench creates the real main window in-process and times:
//   1. adding the folder's files as "ﾃﾞｨﾚｸﾄﾘ選択" does once the folder is
//      chosen (CInterfaceGUI::AddFolderFiles: LB_DIR, the attribute check of
//      every entry, the appended rows);
//   2. on a list of COUNT rows with every tenth row selected: deleting the
//      selection, moving it down and moving it up, each twice on a fresh
//      list: once in the baseline form that starts every search for the
//      next selected row from the start (or the end) of the list, and once
//      through the window's own command, which goes on from the row found
//      last. Both must leave the same rows, selection and focus.
// It prints a table and one "RESULT" line for the script, and fails when a
// count or a result differs.
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <utility>
#include <vector>

#include "core/identifiers.h"
#include "gui/main_window.h"
#include "gui/program.h"

namespace {

constexpr wchar_t kListFolder[] = L"C:\\bench\\";
constexpr int kSelectEvery = 10;
constexpr UINT kAllStates = 0xFFFF;
constexpr UINT kSelectedAndFocused = LVIS_SELECTED | LVIS_FOCUSED;

HWND ListView() { return reinterpret_cast<HWND>(Gui().GetControl(ControlId::kListView)); }

double Now() {
    static LARGE_INTEGER frequency = {};
    if (frequency.QuadPart == 0) QueryPerformanceFrequency(&frequency);
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

void SetState(int index, UINT state) {
    LVITEMW item = {};
    item.state = state;
    item.stateMask = kAllStates;
    SendMessageW(ListView(), LVM_SETITEMSTATE, index, reinterpret_cast<LPARAM>(&item));
}

int NextItem(int start, UINT flags) {
    const auto found = static_cast<int>(
        SendMessageW(ListView(), LVM_GETNEXTITEM, static_cast<WPARAM>(start), flags));
    return found >= 0 && found < Gui().GetItemCount() ? found : -1;
}

// COUNT rows file_000000.txt ..., every tenth selected.
void FillList(int count) {
    Gui().ClearList();
    Gui().SetListRedraw(false);
    for (int i = 0; i < count; ++i) {
        wchar_t name[32];
        std::swprintf(name, 32, L"file_%06d.txt", i);
        Gui().InsertItem(i, kListFolder, name);
    }
    for (int i = 0; i < count; i += kSelectEvery) SetState(i, LVIS_SELECTED);
    Gui().SetListRedraw(true);
}

// The rows with their selection and focus.
using Snapshot = std::vector<std::pair<std::wstring, UINT>>;

Snapshot TakeSnapshot() {
    Snapshot rows;
    const int count = Gui().GetItemCount();
    rows.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        vchar name[kMaxPath] = {};
        Gui().GetItemText(i, 0, name, kMaxPath);
        const auto state =
            static_cast<UINT>(SendMessageW(ListView(), LVM_GETITEMSTATE, i, kSelectedAndFocused));
        rows.emplace_back(name, state);
    }
    return rows;
}

// The baseline forms: every search starts again from the start or the end.
void DeleteRestarting() {
    int last = -1;
    for (int found = NextItem(-1, LVNI_SELECTED); found != -1;
         found = NextItem(-1, LVNI_SELECTED)) {
        Gui().DeleteItem(found);
        last = found;
    }
    if (last == -1) return;
    const int count = Gui().GetItemCount();
    if (count > 0) SetState(last < count ? last : count - 1, kSelectedAndFocused);
}

void MoveDownRestarting() {
    const int count = Gui().GetItemCount();
    std::vector<int> moved;
    for (int found = NextItem(count - 1, LVNI_ABOVE | LVNI_SELECTED); found != -1;
         found = NextItem(count - 1, LVNI_ABOVE | LVNI_SELECTED)) {
        Gui().MoveItem(found, 0);
        moved.push_back(found);
    }
    for (int index : moved) SetState(index + 1, kSelectedAndFocused);
}

void MoveUpRestarting() {
    std::vector<int> moved;
    for (int found = NextItem(0, LVNI_BELOW | LVNI_SELECTED); found != -1;
         found = NextItem(0, LVNI_BELOW | LVNI_SELECTED)) {
        Gui().MoveItem(found, -1);
        moved.push_back(found);
    }
    for (int index : moved) SetState(index - 1, kSelectedAndFocused);
}

struct Command {
    const char* name;
    void (*baseline)();
    void (*product)();
};

void Delete() { Gui().DeleteSelectedItems(); }
void MoveDown() { Gui().MoveSelectionDown(); }
void MoveUp() { Gui().MoveSelectionUp(); }

const Command kCommands[] = {
    {"delete", DeleteRestarting, Delete},
    {"down", MoveDownRestarting, MoveDown},
    {"up", MoveUpRestarting, MoveUp},
};

double TimeOn(int count, void (*command)(), Snapshot* result) {
    FillList(count);
    const double start = Now();
    command();
    const double seconds = Now() - start;
    *result = TakeSnapshot();
    return seconds;
}

}  // namespace

int main() {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (argc != 3) {
        std::fprintf(stderr, "usage: vexal_list_commands_bench.exe FOLDER COUNT\n");
        return 2;
    }
    const std::wstring folder = argv[1];
    const int count = std::wcstol(argv[2], nullptr, 10);
    LocalFree(argv);
    if (count <= 0) {
        std::fprintf(stderr, "COUNT must be positive\n");
        return 2;
    }
    HWND window = CreateMainWindow(GetModuleHandleW(nullptr), SW_SHOW);
    if (!window) {
        std::fprintf(stderr, "the main window could not be created\n");
        return 1;
    }

    int status = 0;
    double start = Now();
    Gui().AddFolderFiles(folder.c_str());
    const double add = Now() - start;
    if (Gui().GetItemCount() != count) {
        std::fprintf(stderr, "folder: %d rows listed, expected %d\n", Gui().GetItemCount(), count);
        status = 1;
    }

    std::printf("vexal.exe under Wine, %d rows, every %dth selected\n", count, kSelectEvery);
    std::printf("  %-40s %9.3f s\n", "adding a folder's files", add);
    std::string result = "RESULT count=" + std::to_string(count) + " add=" + std::to_string(add);
    for (const Command& command : kCommands) {
        Snapshot baselineRows;
        Snapshot productRows;
        const double baseline = TimeOn(count, command.baseline, &baselineRows);
        const double product = TimeOn(count, command.product, &productRows);
        if (baselineRows != productRows) {
            std::fprintf(stderr, "%s: the command's result differs from the baseline's\n",
                         command.name);
            status = 1;
        }
        std::printf("\n  %-40s %9.3f s\n  %-40s %9.3f s  (%.1f times faster)\n",
                    (std::string(command.name) + ", restarting searches").c_str(), baseline,
                    (std::string(command.name) + ", the program's command").c_str(), product,
                    product > 0 ? baseline / product : 0.0);
        result += " " + std::string(command.name) + "_restart=" + std::to_string(baseline) + " " +
                  command.name + "=" + std::to_string(product);
    }
    std::printf("\n%s\n", result.c_str());
    DestroyWindow(window);
    return status;
}
