// Benchmark of vexal.exe's own window under Wine: many files dropped onto the
// list, then a replace pass over all of them, each phase timed.
//
//   vexal_wine_bench.exe ROOT COUNT PER_FOLDER
//
// ROOT holds COUNT empty files ROOT\d000\file_000001.txt ..., PER_FOLDER to
// a folder (bench/wine/wine_bench.sh makes them). The bench creates the real
// main window in-process and:
//   1. drops the COUNT paths onto it (WM_DROPFILES, as the shell sends it);
//   2. replaces "file_" by "item_" with an engine on CTimingInterface, which
//      forwards to the window's own CInterfaceGUI and times the renames on
//      disk, the row reads, the appended rows and the deleted rows;
//   3. replaces "item_" by "file_" through the window's own execute button,
//      the way the user runs it (only its total is known);
//   4. renames every file from "file_" to "item_" with a bare MoveFileW loop:
//      the cost of the renames alone under Wine, the floor of any pass;
//   5. clears the list and adds the same drop again with a loop of its own
//      that reads the drop block once from start to end and appends the rows:
//      the floor of adding, against which the drop handler is measured.
// The files end named item_..., for the next tool. It prints a table and one
// "RESULT" line for the script, and fails when a pass did not rename every
// file.
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>
#include <shellapi.h>
#include <shlobj.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

#include "bench/wine/timing_interface.h"
#include "core/identifiers.h"
#include "core/rename_engine.h"
#include "gui/program.h"
#include "gui/window/control_table.h"
#include "gui/window/main_window.h"
#include "tests/gui/support/drop_handle.h"

namespace {

// The engine and the GUI object behind the measured window.
CVexalProgram& BenchProgram() {
    static CVexalProgram program;
    return program;
}

constexpr wchar_t kOriginalPrefix[] = L"file_";
constexpr wchar_t kRenamedPrefix[] = L"item_";
// The replace page's four option check boxes: all off for a plain replace.
constexpr int32_t kOptionChecks[] = {ControlId::kCaseCheck, ControlId::kExcludeExtCheck,
                                     ControlId::kWildcardCheck, ControlId::kRemoveCheck};

HWND Control(int32_t id) { return reinterpret_cast<HWND>(BenchProgram().Gui().GetControl(id)); }

// ROOT\dNNN\ for file `number` (counted from 1).
std::wstring FolderOf(const std::wstring& root, int number, int perFolder) {
    wchar_t folder[16];
    std::swprintf(folder, 16, L"d%03d\\", (number - 1) / perFolder);
    return root + folder;
}

std::wstring FileName(int number, const wchar_t* prefix) {
    wchar_t name[32];
    std::swprintf(name, 32, L"%ls%06d.txt", prefix, number);
    return name;
}

// Dispatches what the window posted to itself (painting after drawing was
// switched on again, for one); returns the seconds it took.
double Settle() {
    const int64_t start = Ticks();
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return static_cast<double>(Ticks() - start) / TicksPerSecond();
}

double SecondsSince(int64_t start) {
    return static_cast<double>(Ticks() - start) / TicksPerSecond();
}

void SetReplaceTexts(const wchar_t* find, const wchar_t* replacement) {
    SetWindowTextW(Control(ControlId::kFindEdit), find);
    SetWindowTextW(Control(ControlId::kReplaceEdit), replacement);
    for (int32_t id : kOptionChecks) SendMessageW(Control(id), BM_SETCHECK, BST_UNCHECKED, 0);
    Settle();
}

// Counts the rows whose name starts with `prefix`, and the files of the
// folder with that prefix.
int RowsWithPrefix(const wchar_t* prefix) {
    const int32_t count = BenchProgram().Gui().GetItemCount();
    int matching = 0;
    for (int32_t i = 0; i < count; ++i) {
        wchar_t name[kMaxPath] = L"";
        BenchProgram().Gui().GetItemText(i, ListColumn::kName, name, kMaxPath);
        if (std::wcsncmp(name, prefix, std::wcslen(prefix)) == 0) ++matching;
    }
    return matching;
}

int FilesWithPrefix(const std::vector<std::wstring>& folders, const wchar_t* prefix) {
    int n = 0;
    for (const std::wstring& folder : folders) {
        WIN32_FIND_DATAW entry;
        HANDLE find = FindFirstFileW((folder + prefix + L"*").c_str(), &entry);
        if (find == INVALID_HANDLE_VALUE) continue;
        do {
            ++n;
        } while (FindNextFileW(find, &entry));
        FindClose(find);
    }
    return n;
}

bool CheckRenamed(const std::vector<std::wstring>& folders, int count, const wchar_t* prefix,
                  const char* pass) {
    const int rows = RowsWithPrefix(prefix);
    const int files = FilesWithPrefix(folders, prefix);
    const int32_t listed = BenchProgram().Gui().GetItemCount();
    if (rows == count && files == count && listed == count) return true;
    std::fprintf(stderr, "%s: %d rows listed, %d named %ls*, %d such files; expected %d\n", pass,
                 listed, rows, prefix, files, count);
    return false;
}

// Renames every file from `from` to `to` with MoveFileW alone; returns the
// number renamed.
int RenameAll(const std::vector<std::wstring>& folders, const std::vector<int>& folderOf,
              const wchar_t* from, const wchar_t* to) {
    int renamed = 0;
    for (size_t i = 0; i < folderOf.size(); ++i) {
        const std::wstring& folder = folders[static_cast<size_t>(folderOf[i])];
        const int number = static_cast<int>(i) + 1;
        if (MoveFileW((folder + FileName(number, from)).c_str(),
                      (folder + FileName(number, to)).c_str())) {
            ++renamed;
        }
    }
    return renamed;
}

// Appends a row for each path of the drop, reading the block once.
void AddDropInOnePass(HDROP drop) {
    const auto* header = static_cast<const DROPFILES*>(GlobalLock(drop));
    const auto* path =
        reinterpret_cast<const wchar_t*>(reinterpret_cast<const char*>(header) + header->pFiles);
    CInterfaceVexal& ui = BenchProgram().Gui();
    ui.SetListRedraw(false);
    while (*path) {
        const size_t length = std::wcslen(path);
        const wchar_t* slash = std::wcsrchr(path, L'\\');
        if (slash && length < static_cast<size_t>(kMaxPath)) {
            wchar_t directory[kMaxPath] = L"";
            std::wmemcpy(directory, path, static_cast<size_t>(slash - path) + 1);
            ui.InsertItem(ui.GetItemCount(), directory, slash + 1);
        }
        path += length + 1;
    }
    ui.SetListRedraw(true);
    GlobalUnlock(drop);
}

void PrintRow(const char* what, double seconds, int64_t calls, double total) {
    std::printf("  %-34s %9.3f s", what, seconds);
    if (calls > 0)
        std::printf("  %8lld calls  %7.2f us/call", static_cast<long long>(calls),
                    seconds * 1e6 / static_cast<double>(calls));
    if (total > 0) std::printf("  %5.1f %%", 100.0 * seconds / total);
    std::printf("\n");
}

}  // namespace

int main() {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (argc != 4) {
        std::fprintf(stderr, "usage: vexal_wine_bench.exe ROOT COUNT PER_FOLDER\n");
        return 2;
    }
    std::wstring root = argv[1];
    if (root.back() != L'\\') root += L'\\';
    const int count = std::wcstol(argv[2], nullptr, 10);
    const int perFolder = std::wcstol(argv[3], nullptr, 10);
    LocalFree(argv);
    if (count <= 0 || perFolder <= 0) {
        std::fprintf(stderr, "COUNT and PER_FOLDER must be positive\n");
        return 2;
    }

    std::vector<std::wstring> folders;
    std::vector<int> folderOf;
    std::vector<std::wstring> paths;
    paths.reserve(static_cast<size_t>(count));
    for (int i = 1; i <= count; ++i) {
        const std::wstring folder = FolderOf(root, i, perFolder);
        if (folders.empty() || folders.back() != folder) folders.push_back(folder);
        folderOf.push_back(static_cast<int>(folders.size()) - 1);
        paths.push_back(folder + FileName(i, kOriginalPrefix));
    }

    // The bench's own settings file beside it: every run starts from the
    // defaults.
    wchar_t module[MAX_PATH] = L"";
    GetModuleFileNameW(nullptr, module, MAX_PATH);
    std::wstring settings(module);
    settings = settings.substr(0, settings.find_last_of(L'\\') + 1) + L"vexal.ini";
    DeleteFileW(settings.c_str());

    HWND window = CreateMainWindow(GetModuleHandleW(nullptr), SW_SHOW, BenchProgram());
    if (!window) {
        std::fprintf(stderr, "the main window could not be created\n");
        return 1;
    }
    Settle();

    // 1. Adding: the drop handler appends one row per path.
    int64_t start = Ticks();
    SendMessageW(window, WM_DROPFILES, reinterpret_cast<WPARAM>(vexal_test::MakeDrop(paths)), 0);
    const double add = SecondsSince(start);
    const double addSettle = Settle();
    if (BenchProgram().Gui().GetItemCount() != count) {
        std::fprintf(stderr, "drop: %d rows listed, expected %d\n",
                     BenchProgram().Gui().GetItemCount(), count);
        return 1;
    }

    // 2. The replace pass, phase by phase.
    SetReplaceTexts(kOriginalPrefix, kRenamedPrefix);
    CTimingInterface timing(BenchProgram().Gui());
    CRenameEngine timedEngine(&timing);
    start = Ticks();
    timedEngine.RunReplace();
    const double pass = SecondsSince(start);
    const double passSettle = Settle();
    bool ok = CheckRenamed(folders, count, kRenamedPrefix, "timed pass");

    // 3. The same pass back, through the execute button.
    SetReplaceTexts(kRenamedPrefix, kOriginalPrefix);
    HWND execute = Control(ControlId::kExecute);
    start = Ticks();
    SendMessageW(window, WM_COMMAND, MAKEWPARAM(kChildId, BN_CLICKED),
                 reinterpret_cast<LPARAM>(execute));
    const double button = SecondsSince(start);
    const double buttonSettle = Settle();
    ok = CheckRenamed(folders, count, kOriginalPrefix, "button pass") && ok;

    // 4. The renames alone.
    start = Ticks();
    const int rawRenamed = RenameAll(folders, folderOf, kOriginalPrefix, kRenamedPrefix);
    const double raw = SecondsSince(start);
    if (rawRenamed != count) {
        std::fprintf(stderr, "MoveFileW loop: %d of %d files renamed\n", rawRenamed, count);
        ok = false;
    }

    // 5. Adding with a bare loop over the drop block.
    BenchProgram().Gui().ClearList();
    Settle();
    HDROP drop = vexal_test::MakeDrop(paths);
    start = Ticks();
    AddDropInOnePass(drop);
    const double onePassAdd = SecondsSince(start);
    GlobalFree(drop);
    Settle();
    if (BenchProgram().Gui().GetItemCount() != count) {
        std::fprintf(stderr, "one-pass add: %d rows listed, expected %d\n",
                     BenchProgram().Gui().GetItemCount(), count);
        ok = false;
    }

    const double rest = pass - timing.renames.Seconds() - timing.reads.Seconds() -
                        timing.inserts.Seconds() - timing.deletes.Seconds();
    std::printf("vexal.exe under Wine, %d files in %zu folders\n", count, folders.size());
    PrintRow("adding (WM_DROPFILES)", add, count, 0);
    PrintRow("  then pending messages", addSettle, 0, 0);
    PrintRow("replace pass (timed engine)", pass, 0, 0);
    PrintRow("  renames (RenameFile)", timing.renames.Seconds(), timing.renames.calls, pass);
    PrintRow("  row reads (GetItemText)", timing.reads.Seconds(), timing.reads.calls, pass);
    PrintRow("  appended rows (InsertItem)", timing.inserts.Seconds(), timing.inserts.calls, pass);
    PrintRow("  deleted rows (DeleteItem)", timing.deletes.Seconds(), timing.deletes.calls, pass);
    PrintRow("  rest (transform, options, redraw)", rest, 0, pass);
    PrintRow("  then pending messages", passSettle, 0, 0);
    PrintRow("replace pass (execute button)", button, 0, 0);
    PrintRow("  then pending messages", buttonSettle, 0, 0);
    PrintRow("bare MoveFileW loop", raw, count, 0);
    PrintRow("adding, bare loop over the drop", onePassAdd, count, 0);
    std::printf(
        "RESULT count=%d add=%.6f pass=%.6f renames=%.6f reads=%.6f inserts=%.6f deletes=%.6f "
        "rest=%.6f button=%.6f raw=%.6f onepass_add=%.6f\n",
        count, add, pass, timing.renames.Seconds(), timing.reads.Seconds(),
        timing.inserts.Seconds(), timing.deletes.Seconds(), rest, button, raw, onePassAdd);
    std::fflush(stdout);

    DestroyWindow(window);
    Settle();
    return ok ? 0 : 1;
}
