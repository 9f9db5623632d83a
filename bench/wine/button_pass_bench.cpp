// Benchmark of a pass from the execute button under Wine against a bare
// MoveFileW loop over the same files, round by round.
//
//   vexal_button_pass_bench.exe ROOT COUNT PER_FOLDER ROUNDS
//
// ROOT holds COUNT empty files ROOT\d000\file_000001.txt ..., PER_FOLDER to
// a folder (bench/wine/button_pass_bench.sh makes them). The bench creates
// the real main window in-process and, in each round:
//   1. renames every file from "file_" to "item_" and back with a bare
//      MoveFileW loop: the renames alone, the floor of any pass under Wine;
//   2. drops the COUNT paths onto the empty list (not timed);
//   3. replaces "file_" by "item_" through the window's execute button, the
//      way the user runs it: the journal, the identities, the pass report;
//   4. renames every file back with the bare loop, and clears the list.
// The round's baseline is the median of its three loops, taken before and
// after the pass: the renames under Wine vary from minute to minute with the
// machine's load and the file system's writing back, more than between a
// pass and the loop next to it.
// The journal beside the bench is removed before each round, so that every
// round reads and writes a journal of the same size. It prints each round and
// one "RESULT" line of medians for the script, and fails when a pass did not
// rename every file.
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

#include "core/identifiers.h"
#include "gui/program.h"
#include "gui/window/control_table.h"
#include "gui/window/main_window.h"
#include "tests/gui/support/drop_handle.h"

namespace {

constexpr wchar_t kOriginalPrefix[] = L"file_";
constexpr wchar_t kRenamedPrefix[] = L"item_";
constexpr int32_t kOptionChecks[] = {ControlId::kCaseCheck, ControlId::kExcludeExtCheck,
                                     ControlId::kWildcardCheck, ControlId::kRemoveCheck};
constexpr int kArguments = 5;

CVexalProgram& BenchProgram() {
    static CVexalProgram program;
    return program;
}

HWND Control(int32_t id) { return reinterpret_cast<HWND>(BenchProgram().Gui().GetControl(id)); }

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

double Seconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(to.QuadPart - from.QuadPart) /
           static_cast<double>(frequency.QuadPart);
}

LARGE_INTEGER Now() {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now;
}

void Settle() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

void SetReplaceTexts(const wchar_t* find, const wchar_t* replacement) {
    SetWindowTextW(Control(ControlId::kFindEdit), find);
    SetWindowTextW(Control(ControlId::kReplaceEdit), replacement);
    for (int32_t id : kOptionChecks) SendMessageW(Control(id), BM_SETCHECK, BST_UNCHECKED, 0);
    Settle();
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

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

std::wstring BesideModule(const wchar_t* name) {
    wchar_t module[MAX_PATH] = L"";
    GetModuleFileNameW(nullptr, module, MAX_PATH);
    std::wstring path(module);
    return path.substr(0, path.find_last_of(L'\\') + 1) + name;
}

}  // namespace

int main() {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (argc != kArguments) {
        std::fprintf(stderr, "usage: vexal_button_pass_bench.exe ROOT COUNT PER_FOLDER ROUNDS\n");
        return 2;
    }
    std::wstring root = argv[1];
    if (root.back() != L'\\') root += L'\\';
    const int count = std::wcstol(argv[2], nullptr, 10);
    const int perFolder = std::wcstol(argv[3], nullptr, 10);
    const int rounds = std::wcstol(argv[4], nullptr, 10);
    LocalFree(argv);
    if (count <= 0 || perFolder <= 0 || rounds <= 0) {
        std::fprintf(stderr, "COUNT, PER_FOLDER and ROUNDS must be positive\n");
        return 2;
    }

    std::vector<std::wstring> folders;
    std::vector<int> folderOf;
    std::vector<std::wstring> paths;
    for (int i = 1; i <= count; ++i) {
        const std::wstring folder = FolderOf(root, i, perFolder);
        if (folders.empty() || folders.back() != folder) folders.push_back(folder);
        folderOf.push_back(static_cast<int>(folders.size()) - 1);
        paths.push_back(folder + FileName(i, kOriginalPrefix));
    }

    // The bench's own settings and journal beside it.
    DeleteFileW(BesideModule(L"vexal.ini").c_str());
    const std::wstring journal = BesideModule(L"vexal.journal");

    HWND window = CreateMainWindow(GetModuleHandleW(nullptr), SW_SHOW, BenchProgram());
    if (!window) {
        std::fprintf(stderr, "the main window could not be created\n");
        return 1;
    }
    Settle();
    SetReplaceTexts(kOriginalPrefix, kRenamedPrefix);
    HWND execute = Control(ControlId::kExecute);

    std::vector<double> buttons;
    std::vector<double> loops;
    std::vector<double> ratios;
    bool ok = true;
    const auto timeLoop = [&](const wchar_t* from, const wchar_t* to, std::vector<double>& times) {
        const LARGE_INTEGER start = Now();
        const int renamed = RenameAll(folders, folderOf, from, to);
        times.push_back(Seconds(start, Now()));
        return renamed == count;
    };
    for (int round = 1; round <= rounds && ok; ++round) {
        std::vector<double> roundLoops;
        ok = timeLoop(kOriginalPrefix, kRenamedPrefix, roundLoops) &&
             timeLoop(kRenamedPrefix, kOriginalPrefix, roundLoops);
        DeleteFileW(journal.c_str());
        SendMessageW(window, WM_DROPFILES, reinterpret_cast<WPARAM>(vexal_test::MakeDrop(paths)),
                     0);
        Settle();
        LARGE_INTEGER start = Now();
        SendMessageW(window, WM_COMMAND, MAKEWPARAM(kChildId, BN_CLICKED),
                     reinterpret_cast<LPARAM>(execute));
        const double button = Seconds(start, Now());
        Settle();
        const int passRenamed = FilesWithPrefix(folders, kRenamedPrefix);
        const bool loopsRenamed = timeLoop(kRenamedPrefix, kOriginalPrefix, roundLoops) && ok;
        if (passRenamed != count || !loopsRenamed) {
            std::fprintf(stderr, "round %d: the pass renamed %d of %d files, the loops %s\n", round,
                         passRenamed, count, loopsRenamed ? "all" : "not all");
            ok = false;
        }
        BenchProgram().Gui().ClearList();
        Settle();
        const double loop = Median(roundLoops);
        std::printf("round %d: button %.3f s, MoveFileW loops %.3f %.3f %.3f s, ratio %.3f\n",
                    round, button, roundLoops[0], roundLoops[1], roundLoops[2], button / loop);
        std::fflush(stdout);
        buttons.push_back(button);
        loops.push_back(loop);
        ratios.push_back(button / loop);
    }
    if (ok) {
        std::printf("RESULT count=%d button=%.6f raw=%.6f ratio=%.6f\n", count, Median(buttons),
                    Median(loops), Median(ratios));
    }
    std::fflush(stdout);
    DestroyWindow(window);
    Settle();
    return ok ? 0 : 1;
}
