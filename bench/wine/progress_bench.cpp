// Benchmark of what the window's pass report costs under Wine: the same
// replace pass over COUNT files, once with the engine alone and once with the
// report the execute button uses (failure list, progress window after half a
// second, its messages let through every 50 ms), alternating, ROUNDS times.
//
//   vexal_progress_bench.exe ROOT COUNT PER_FOLDER ROUNDS [REFRESH_MS]
//
// ROOT holds COUNT empty files ROOT\d000\file_000001.txt ..., PER_FOLDER to a
// folder (progress_bench.sh makes them). Each pass renames every file between
// "file_" and "item_"; the direction alternates, so both kinds of pass meet
// both directions. Prints each pass and one "RESULT" line with the medians
// and the ratio reported / plain, and the ratio of a plain pass with the
// report's own cost added (the difference of the time beside the engine's
// calls) to a plain pass; fails when a pass did not rename every file.
// REFRESH_MS replaces the report's interval between two updates of the open
// progress window, to show what the updates cost.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

#include "bench/wine/timing_interface.h"
#include "core/identifiers.h"
#include "core/rename_engine.h"
#include "gui/commands/pass_report.h"
#include "gui/program.h"
#include "gui/window/main_window.h"

namespace {

// The engine and the GUI object behind the measured window.
CVexalProgram& BenchProgram() {
    static CVexalProgram program;
    return program;
}

constexpr const wchar_t* kPrefixes[] = {L"file_", L"item_"};
constexpr int32_t kOptionChecks[] = {ControlId::kCaseCheck, ControlId::kExcludeExtCheck,
                                     ControlId::kWildcardCheck, ControlId::kRemoveCheck};

HWND Control(int32_t id) { return reinterpret_cast<HWND>(BenchProgram().Gui().GetControl(id)); }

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
    for (int32_t i = 0; i < BenchProgram().Gui().GetItemCount(); ++i) {
        wchar_t name[kMaxPath] = L"";
        BenchProgram().Gui().GetItemText(i, ListColumn::kName, name, kMaxPath);
        if (std::wcsncmp(name, prefix, std::wcslen(prefix)) == 0) ++matching;
    }
    return matching;
}

// The time of each pass beside the engine's calls (transform, the report,
// the progress window), by kind of pass.
std::vector<double> plainRest, reportedRest;

// One replace pass from `from` to `to`; with `reported` as the execute button
// runs it. Returns its seconds, or a negative value when a row was missed.
double TimePass(const wchar_t* from, const wchar_t* to, bool reported, int count) {
    SetWindowTextW(Control(ControlId::kFindEdit), from);
    SetWindowTextW(Control(ControlId::kReplaceEdit), to);
    for (int32_t id : kOptionChecks) SendMessageW(Control(id), BM_SETCHECK, BST_UNCHECKED, 0);
    Settle();
    CWindowPassReport report(BenchProgram().Gui().MainWindow(), BenchProgram().Gui().MainWindow());
    // The engine's calls timed by kind, to show where a difference lies.
    CTimingInterface timing(BenchProgram().Gui());
    CRenameEngine engine(&timing);
    LARGE_INTEGER start;
    QueryPerformanceCounter(&start);
    if (reported) engine.SetPassObserver(&report);
    engine.RunReplace();
    const double seconds = Seconds(start);
    const double rest = seconds - timing.renames.Seconds() - timing.reads.Seconds() -
                        timing.inserts.Seconds() - timing.deletes.Seconds();
    std::printf("  renames %.3f s, reads %.3f s, inserts %.3f s, deletes %.3f s, rest %.3f s\n",
                timing.renames.Seconds(), timing.reads.Seconds(), timing.inserts.Seconds(),
                timing.deletes.Seconds(), rest);
    (reported ? reportedRest : plainRest).push_back(rest);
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
    if (argc != 5 && argc != 6) {
        std::fprintf(stderr,
                     "usage: vexal_progress_bench.exe ROOT COUNT PER_FOLDER ROUNDS [REFRESH_MS]\n");
        return 2;
    }
    if (argc == 6) {
        CWindowPassReport::Timing timing = CWindowPassReport::kDefaultTiming;
        timing.refreshMs = std::wcstoul(argv[5], nullptr, 10);
        CWindowPassReport::SetTiming(timing);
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
    HWND window = CreateMainWindow(GetModuleHandleW(nullptr), SW_SHOW, BenchProgram());
    if (!window) {
        std::fprintf(stderr, "the main window could not be created\n");
        return 1;
    }
    Settle();
    BenchProgram().Gui().SetListRedraw(false);
    for (int i = 1; i <= count; ++i) {
        wchar_t folder[16], name[32];
        std::swprintf(folder, 16, L"d%03d\\", (i - 1) / perFolder);
        std::swprintf(name, 32, L"file_%06d.txt", i);
        BenchProgram().Gui().InsertItem(BenchProgram().Gui().GetItemCount(),
                                        (root + folder).c_str(), name);
    }
    BenchProgram().Gui().SetListRedraw(true);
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
    // The renames on disk vary by several percent from pass to pass under
    // Wine, more than the report costs; the report's own cost is the
    // difference in the time beside the engine's calls.
    if (!plain.empty() && !reported.empty()) {
        const double extra = Median(reportedRest) - Median(plainRest);
        std::printf(
            "RESULT count=%d plain=%.6f reported=%.6f ratio=%.4f plain_rest=%.6f "
            "reported_rest=%.6f report_share=%.4f\n",
            count, Median(plain), Median(reported), Median(reported) / Median(plain),
            Median(plainRest), Median(reportedRest), (Median(plain) + extra) / Median(plain));
    }
    // The files end with the name they started with when the passes were even.
    if (direction != 0) TimePass(kPrefixes[1], kPrefixes[0], false, count);
    DestroyWindow(window);
    Settle();
    return ok ? 0 : 1;
}
