// Benchmark of what the window's pass report costs under Wine: the same
// replace pass over COUNT files, once with the engine alone and once with the
// report the execute button uses (failure list, progress window after half a
// second, its messages let through every 50 ms), alternating, ROUNDS times.
//
//   vexal_progress_bench.exe ROOT COUNT PER_FOLDER ROUNDS
//
// ROOT holds COUNT empty files ROOT\d000\file_000001.txt ..., PER_FOLDER to a
// folder (progress_bench.sh makes them). Each pass renames every file between
// "file_" and "item_"; the direction alternates, so both kinds of pass meet
// both directions. Prints each pass and one "RESULT" line with the medians
// and the ratio reported / plain; fails when a pass did not rename every file.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

#include "core/identifiers.h"
#include "core/rename_engine.h"
#include "gui/main_window.h"
#include "gui/pass_report.h"
#include "gui/program.h"

namespace {

constexpr const wchar_t* kPrefixes[] = {L"file_", L"item_"};
constexpr int32_t kOptionChecks[] = {ControlId::kCaseCheck, ControlId::kExcludeExtCheck,
                                     ControlId::kWildcardCheck, ControlId::kRemoveCheck};

HWND Control(int32_t id) { return reinterpret_cast<HWND>(Gui().GetControl(id)); }

void Settle() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

double Seconds(const LARGE_INTEGER& start) {
    LARGE_INTEGER now, frequency;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(now.QuadPart - start.QuadPart) /
           static_cast<double>(frequency.QuadPart);
}

int RowsWithPrefix(const wchar_t* prefix) {
    int matching = 0;
    for (int32_t i = 0; i < Gui().GetItemCount(); ++i) {
        wchar_t name[kMaxPath] = L"";
        Gui().GetItemText(i, 0, name, kMaxPath);
        if (std::wcsncmp(name, prefix, std::wcslen(prefix)) == 0) ++matching;
    }
    return matching;
}

// One replace pass from `from` to `to`; with `reported` as the execute button
// runs it. Returns its seconds, or a negative value when a row was missed.
double TimePass(const wchar_t* from, const wchar_t* to, bool reported, int count) {
    SetWindowTextW(Control(ControlId::kFindEdit), from);
    SetWindowTextW(Control(ControlId::kReplaceEdit), to);
    for (int32_t id : kOptionChecks) SendMessageW(Control(id), BM_SETCHECK, BST_UNCHECKED, 0);
    Settle();
    CWindowPassReport report(Gui().MainWindow(), Gui().MainWindow());
    LARGE_INTEGER start;
    QueryPerformanceCounter(&start);
    if (reported) Engine().SetPassObserver(&report);
    Engine().RunReplace();
    Engine().SetPassObserver(nullptr);
    const double seconds = Seconds(start);
    Settle();
    return RowsWithPrefix(to) == count && report.Failures().Count() == 0 ? seconds : -1.0;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main() {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (argc != 5) {
        std::fprintf(stderr, "usage: vexal_progress_bench.exe ROOT COUNT PER_FOLDER ROUNDS\n");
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
    HWND window = CreateMainWindow(GetModuleHandleW(nullptr), SW_SHOW);
    if (!window) {
        std::fprintf(stderr, "the main window could not be created\n");
        return 1;
    }
    Settle();
    Gui().SetListRedraw(false);
    for (int i = 1; i <= count; ++i) {
        wchar_t folder[16], name[32];
        std::swprintf(folder, 16, L"d%03d\\", (i - 1) / perFolder);
        std::swprintf(name, 32, L"file_%06d.txt", i);
        Gui().InsertItem(Gui().GetItemCount(), (root + folder).c_str(), name);
    }
    Gui().SetListRedraw(true);
    Settle();

    std::vector<double> plain, reported;
    int direction = 0;
    bool ok = true;
    for (int round = 0; round < rounds; ++round) {
        // Which kind goes first alternates too, so neither always meets a
        // folder just changed by the other.
        for (int k = 0; k < 2; ++k) {
            const bool withReport = (round + k) % 2 == 1;
            const double seconds =
                TimePass(kPrefixes[direction], kPrefixes[1 - direction], withReport, count);
            direction = 1 - direction;
            if (seconds < 0) {
                std::fprintf(stderr, "round %d: a pass missed a file\n", round + 1);
                ok = false;
                continue;
            }
            (withReport ? reported : plain).push_back(seconds);
            std::printf("round %d %-8s %9.3f s\n", round + 1, withReport ? "reported" : "plain",
                        seconds);
            std::fflush(stdout);
        }
    }
    if (!plain.empty() && !reported.empty()) {
        std::printf("RESULT count=%d plain=%.6f reported=%.6f ratio=%.4f\n", count, Median(plain),
                    Median(reported), Median(reported) / Median(plain));
    }
    // The files end with the name they started with when the passes were even.
    if (direction != 0) TimePass(kPrefixes[1], kPrefixes[0], false, count);
    DestroyWindow(window);
    Settle();
    return ok ? 0 : 1;
}
