// Benchmark of the file list of vexal.exe's window under Wine: adding rows,
// a pass's list bookkeeping, and the list commands on a large selection.
//
//   vexal_list_commands_bench.exe COUNT [FOLDER]
//
// The bench creates the real main window in-process, shown, and times on
// COUNT rows:
//   1. adding them by one WM_DROPFILES (the window's drop handler), and, when
//      FOLDER (holding COUNT files) is given, adding the folder's files as
//      "ﾃﾞｨﾚｸﾄﾘ選択" does once the folder is chosen (AddFolderFiles);
//   2. a replace pass over every row by an engine on CTimingInterface with
//      the renames stubbed: reading the rows, appending the renamed ones,
//      deleting the old ones, drawing again;
//   3. with every tenth row selected, each on a fresh list: deleting the
//      selection, moving it down, moving it up; and selecting every row;
//   4. sorting the rows (in reverse order at first) by the name column, and
//      by it again (reversed);
//   with, for each add, command and sort, the longest the window left a
//   watcher's WM_NULL unanswered (sent every 5 ms from a thread of its own);
//   5. one more character typed into the find edit, and into the regex
//      page's pattern edit: the list drawn again
//      with the new names of the rows on screen, and the conflicts of the
//      whole list found once typing stops: on the window's thread, and as the
//      window does it, on the search thread after a pause in typing, with the
//      longest time the window's thread was busy meanwhile.
// Each result (rows, selection, focus) is checked against what the command
// must give for that selection. It prints a table, the process's memory with
// COUNT rows, and one "RESULT" line for the script; it fails when a check
// fails.
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>
#include <psapi.h>
#include <shellapi.h>
#include <shlobj.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/wine/timing_interface.h"
#include "core/identifiers.h"
#include "core/rename_engine.h"
#include "gui/program.h"
#include "gui/window/main_window.h"
#include "tests/gui/support/drop_handle.h"

namespace {

// The engine and the GUI object behind the measured window.
CVexalProgram& BenchProgram() {
    static CVexalProgram program;
    return program;
}

constexpr wchar_t kListFolder[] = L"C:\\bench\\";
constexpr int kSelectEvery = 10;
constexpr UINT kAllStates = 0xFFFF;
constexpr UINT kSelectedAndFocused = LVIS_SELECTED | LVIS_FOCUSED;
// The page tab control's tabs of the find-and-replace and the regex page.
constexpr int32_t kReplaceTab = 0;
constexpr int32_t kRegexTab = 2;

HWND ListView() {
    return reinterpret_cast<HWND>(BenchProgram().Gui().GetControl(ControlId::kListView));
}
HWND Control(int32_t id) { return reinterpret_cast<HWND>(BenchProgram().Gui().GetControl(id)); }

double Now() { return static_cast<double>(Ticks()) / TicksPerSecond(); }

// Asks the window every 5 ms whether it answers (SendMessageTimeoutW with
// WM_NULL, as the system does before it calls a window hung) and keeps the
// longest wait: the longest the window's thread left its messages alone.
class BlockedWatcher {
  public:
    explicit BlockedWatcher(HWND window) : window_(window) {
        thread_ = CreateThread(nullptr, 0, &BlockedWatcher::Run, this, 0, nullptr);
    }
    ~BlockedWatcher() { Stop(); }
    BlockedWatcher(const BlockedWatcher&) = delete;
    BlockedWatcher& operator=(const BlockedWatcher&) = delete;
    // Ends the watching; the longest wait, seconds.
    double Stop() {
        if (thread_) {
            stop_ = 1;
            // The watcher may be waiting for this thread to answer: its
            // message is taken while the thread is waited for.
            while (MsgWaitForMultipleObjects(1, &thread_, FALSE, INFINITE, QS_SENDMESSAGE) !=
                   WAIT_OBJECT_0) {
                MSG message;
                PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
            }
            CloseHandle(thread_);
            thread_ = nullptr;
        }
        return longest_;
    }

  private:
    static constexpr DWORD kEveryMs = 5;
    static constexpr UINT kPatienceMs = 600000;
    static DWORD WINAPI Run(void* self) {
        static_cast<BlockedWatcher*>(self)->Watch();
        return 0;
    }
    void Watch() {
        while (!stop_) {
            const double before = Now();
            DWORD_PTR answer = 0;
            SendMessageTimeoutW(window_, WM_NULL, 0, 0, SMTO_NORMAL, kPatienceMs, &answer);
            longest_ = std::max(longest_, Now() - before);
            Sleep(kEveryMs);
        }
    }

    HWND window_;
    HANDLE thread_ = nullptr;
    volatile LONG stop_ = 0;
    double longest_ = 0;
};

void Settle() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

void SetState(int index, UINT state) {
    LVITEMW item = {};
    item.state = state;
    item.stateMask = kAllStates;
    SendMessageW(ListView(), LVM_SETITEMSTATE, index, reinterpret_cast<LPARAM>(&item));
}

std::wstring RowName(const wchar_t* prefix, int i) {
    wchar_t name[32];
    std::swprintf(name, 32, L"%ls%07d.txt", prefix, i);
    return name;
}

// COUNT rows file_0000000.txt ..., every tenth selected when `select`.
void FillList(int count, bool select) {
    BenchProgram().Gui().ClearList();
    BenchProgram().Gui().SetListRedraw(false);
    for (int i = 0; i < count; ++i) {
        BenchProgram().Gui().InsertItem(i, kListFolder, RowName(L"file_", i).c_str());
    }
    if (select) {
        for (int i = 0; i < count; i += kSelectEvery) SetState(i, LVIS_SELECTED);
    }
    BenchProgram().Gui().SetListRedraw(true);
    Settle();
}

// A row as the list shows it: its original number, its selection and focus.
struct Row {
    int number;
    UINT state;
    bool operator==(const Row& other) const {
        return number == other.number && state == other.state;
    }
};
using Snapshot = std::vector<Row>;

Snapshot TakeSnapshot(const wchar_t* prefix) {
    Snapshot rows;
    const int count = BenchProgram().Gui().GetItemCount();
    rows.reserve(static_cast<size_t>(count));
    const size_t prefixLength = std::wcslen(prefix);
    for (int i = 0; i < count; ++i) {
        vchar name[kMaxPath] = {};
        BenchProgram().Gui().GetItemText(i, ListColumn::kName, name, kMaxPath);
        const int number = std::wcsncmp(name, prefix, prefixLength) == 0
                               ? static_cast<int>(std::wcstol(name + prefixLength, nullptr, 10))
                               : -1;
        const auto state =
            static_cast<UINT>(SendMessageW(ListView(), LVM_GETITEMSTATE, i, kSelectedAndFocused));
        rows.push_back({number, state});
    }
    return rows;
}

// What each command must leave on COUNT rows (a multiple of ten) with rows
// 0, 10, 20, ... selected and no focus.
Snapshot ExpectAfterDelete(int count) {
    Snapshot rows;
    for (int i = 0; i < count; ++i) {
        if (i % kSelectEvery != 0) rows.push_back({i, 0});
    }
    // The row after the last deleted one takes selection and focus.
    rows[rows.size() - (kSelectEvery - 1)].state = kSelectedAndFocused;
    return rows;
}

Snapshot ExpectAfterMoveDown(int count) {
    Snapshot rows;
    for (int i = 0; i < count; ++i) rows.push_back({i, 0});
    for (int i = 0; i < count; i += kSelectEvery) {
        std::swap(rows[i], rows[i + 1]);
        rows[i + 1].state = i == 0 ? kSelectedAndFocused : LVIS_SELECTED;
    }
    return rows;
}

Snapshot ExpectAfterMoveUp(int count) {
    Snapshot rows;
    for (int i = 0; i < count; ++i) rows.push_back({i, 0});
    // Row 0 is never moved and keeps its selection.
    rows[0].state = LVIS_SELECTED;
    for (int i = kSelectEvery; i < count; i += kSelectEvery) {
        std::swap(rows[i - 1], rows[i]);
        rows[i - 1].state = LVIS_SELECTED;
    }
    rows[count - kSelectEvery - 1].state = kSelectedAndFocused;
    return rows;
}

Snapshot ExpectAfterSelectAll(int count) {
    Snapshot rows;
    for (int i = 0; i < count; ++i) rows.push_back({i, LVIS_SELECTED});
    return rows;
}

struct Command {
    const char* key;
    const char* label;
    std::function<void()> run;
    Snapshot (*expect)(int count);
};

void RunReplacePass(CTimingInterface& timing) {
    SetWindowTextW(Control(ControlId::kFindEdit), L"file_");
    SetWindowTextW(Control(ControlId::kReplaceEdit), L"item_");
    Settle();
    CRenameEngine engine(&timing);
    engine.RunReplace();
    Settle();
}

PROCESS_MEMORY_COUNTERS MemoryCounters() {
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof(counters);
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters))) return {};
    return counters;
}

size_t MemoryInUse() { return MemoryCounters().PagefileUsage; }

// The highest working set of the process while a phase runs, sampled every
// millisecond or two from a thread of its own: the process's peak so far
// (PeakWorkingSetSize) cannot tell a phase's own from an earlier one's.
class WorkingSetSampler {
  public:
    WorkingSetSampler() {
        thread_ = CreateThread(nullptr, 0, &WorkingSetSampler::Run, this, 0, nullptr);
    }
    ~WorkingSetSampler() { Stop(); }
    WorkingSetSampler(const WorkingSetSampler&) = delete;
    WorkingSetSampler& operator=(const WorkingSetSampler&) = delete;
    // Ends the sampling; the highest working set seen, megabytes.
    double Stop() {
        if (thread_) {
            stop_ = 1;
            WaitForSingleObject(thread_, INFINITE);
            CloseHandle(thread_);
            thread_ = nullptr;
        }
        return static_cast<double>(highest_) / 1e6;
    }

  private:
    static constexpr DWORD kEveryMs = 1;
    static DWORD WINAPI Run(void* self) {
        static_cast<WorkingSetSampler*>(self)->Sample();
        return 0;
    }
    void Sample() {
        do {
            highest_ = std::max(highest_, static_cast<size_t>(MemoryCounters().WorkingSetSize));
            Sleep(kEveryMs);
        } while (!stop_);
    }

    HANDLE thread_ = nullptr;
    volatile LONG stop_ = 0;
    size_t highest_ = 0;
};

// A drop of `count` files, written straight into its block: the bench holds
// no copy of the paths, so that the memory measured is the list's.
HDROP DropOfRows(int count) {
    const std::wstring folder = L"C:\\dropped\\";
    size_t units = 1;  // the NUL that ends the list
    for (int i = 0; i < count; ++i) units += folder.size() + RowName(L"file_", i).size() + 1;
    HGLOBAL memory = GlobalAlloc(GHND, sizeof(DROPFILES) + units * sizeof(wchar_t));
    if (!memory) return nullptr;
    auto* header = static_cast<DROPFILES*>(GlobalLock(memory));
    header->pFiles = sizeof(DROPFILES);
    header->fWide = TRUE;
    auto* names = reinterpret_cast<wchar_t*>(reinterpret_cast<char*>(header) + sizeof(DROPFILES));
    for (int i = 0; i < count; ++i) {
        const std::wstring path = folder + RowName(L"file_", i);
        names = std::copy(path.begin(), path.end(), names);
        *names++ = L'\0';
    }
    *names = L'\0';
    GlobalUnlock(memory);
    return static_cast<HDROP>(memory);
}

}  // namespace

int main() {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: vexal_list_commands_bench.exe COUNT [FOLDER]\n");
        return 2;
    }
    const int count = std::wcstol(argv[1], nullptr, 10);
    const std::wstring folder = argc == 3 ? argv[2] : L"";
    LocalFree(argv);
    if (count <= 0 || count % kSelectEvery != 0) {
        std::fprintf(stderr, "COUNT must be a positive multiple of %d\n", kSelectEvery);
        return 2;
    }
    HWND window = CreateMainWindow(GetModuleHandleW(nullptr), SW_SHOW, BenchProgram());
    if (!window) {
        std::fprintf(stderr, "the main window could not be created\n");
        return 1;
    }
    // Each phase is timed alone: the whole list's conflicts, which the window
    // finds after a pause, are timed as a phase of their own.
    KillTimer(window, kOutcomeTimer);
    Settle();
    int status = 0;
    auto check = [&status](bool ok, const char* what) {
        if (!ok) {
            std::fprintf(stderr, "%s: wrong result\n", what);
            status = 1;
        }
    };
    std::printf("vexal.exe under Wine, %d rows\n", count);
    std::string result = "RESULT count=" + std::to_string(count);
    // Each phase with the peak working set so far: what sets the peak.
    auto report = [&result](const char* key, const char* label, double seconds) {
        std::printf("  %-46s %9.3f s  (peak so far %.1f MB)\n", label, seconds,
                    static_cast<double>(MemoryCounters().PeakWorkingSetSize) / 1e6);
        result += std::string(" ") + key + "=" + std::to_string(seconds);
    };
    auto reportMemory = [&result](const char* key, double megabytes) {
        std::printf("    %-44s %9.1f MB\n", "highest working set meanwhile", megabytes);
        result += std::string(" ") + key + "=" + std::to_string(megabytes);
    };

    // Measured before the drop's block is made, which the drop handler frees:
    // the difference is what the list holds for its rows.
    const size_t memoryBefore = MemoryInUse();
    HDROP drop = DropOfRows(count);
    auto blocked = std::make_unique<BlockedWatcher>(window);
    double start = Now();
    SendMessageW(window, WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0);
    Settle();
    report("drop", "adding by one drop", Now() - start);
    report("drop_blocked", "  longest the window did not answer", blocked->Stop());
    check(BenchProgram().Gui().GetItemCount() == count, "drop");
    const size_t memoryWithRows = MemoryInUse();
    std::printf("  %-46s %9.1f MB (%.0f bytes a row)\n", "memory with the rows",
                static_cast<double>(memoryWithRows) / 1e6,
                static_cast<double>(memoryWithRows - memoryBefore) / count);
    result += " memory_mb=" + std::to_string(static_cast<double>(memoryWithRows) / 1e6);

    if (!folder.empty()) {
        BenchProgram().Gui().ClearList();
        blocked = std::make_unique<BlockedWatcher>(window);
        start = Now();
        BenchProgram().Gui().AddFolderFiles(folder.c_str());
        Settle();
        report("add", "adding a folder's files", Now() - start);
        report("add_blocked", "  longest the window did not answer", blocked->Stop());
        check(BenchProgram().Gui().GetItemCount() == count, "folder");
    }

    {
        FillList(count, false);
        CTimingInterface timing(BenchProgram().Gui());
        timing.stubRenames = true;
        start = Now();
        RunReplacePass(timing);
        const double pass = Now() - start;
        report("pass", "replace pass, renames stubbed", pass);
        report("pass_rest", "  of it: all but the stubbed renames",
               pass - timing.renames.Seconds());
        Snapshot expected;
        for (int i = 0; i < count; ++i) expected.push_back({i, 0});
        check(TakeSnapshot(L"item_") == expected, "pass");
    }

    const Command commands[] = {
        {"delete", "delete every 10th row", [] { BenchProgram().Gui().DeleteSelectedItems(); },
         ExpectAfterDelete},
        {"down", "move every 10th row down", [] { BenchProgram().Gui().MoveSelectionDown(); },
         ExpectAfterMoveDown},
        {"up", "move every 10th row up", [] { BenchProgram().Gui().MoveSelectionUp(); },
         ExpectAfterMoveUp},
        {"select_all", "select all", [] { BenchProgram().Gui().SelectAllItems(); },
         ExpectAfterSelectAll},
    };
    for (const Command& command : commands) {
        FillList(count, true);
        blocked = std::make_unique<BlockedWatcher>(window);
        start = Now();
        command.run();
        Settle();
        report(command.key, command.label, Now() - start);
        report((std::string(command.key) + "_blocked").c_str(),
               "  longest the window did not answer", blocked->Stop());
        check(TakeSnapshot(L"file_") == command.expect(count), command.key);
    }
    {
        // Names in reverse natural order, so that the sort moves every row.
        BenchProgram().Gui().ClearList();
        BenchProgram().Gui().SetListRedraw(false);
        for (int i = 0; i < count; ++i) {
            BenchProgram().Gui().InsertItem(i, kListFolder,
                                            RowName(L"file_", count - 1 - i).c_str());
        }
        BenchProgram().Gui().SetListRedraw(true);
        Settle();
        blocked = std::make_unique<BlockedWatcher>(window);
        start = Now();
        BenchProgram().Gui().SortList(0, false);
        Settle();
        report("sort", "sort by name", Now() - start);
        report("sort_blocked", "  longest the window did not answer", blocked->Stop());
        Snapshot sorted = TakeSnapshot(L"file_");
        bool ascending = true;
        for (int i = 0; i < count; ++i) ascending = ascending && sorted[i].number == i;
        check(ascending, "sort");
        blocked = std::make_unique<BlockedWatcher>(window);
        start = Now();
        BenchProgram().Gui().SortList(0, true);
        Settle();
        report("sort_reverse", "sort by name, reversed", Now() - start);
        report("sort_reverse_blocked", "  longest the window did not answer", blocked->Stop());
        check(TakeSnapshot(L"file_").front().number == count - 1, "sort_reverse");

        SetWindowTextW(Control(ControlId::kFindEdit), L"file_");
        SetWindowTextW(Control(ControlId::kReplaceEdit), L"x");
        UpdateWindow(ListView());
        Settle();
        start = Now();
        SetWindowTextW(Control(ControlId::kFindEdit), L"file_0");
        UpdateWindow(ListView());
        Settle();
        report("type", "one typed character, rows on screen", Now() - start);
        check(BenchProgram().Gui().ShownNewName(0) ==
                  std::wstring(L"x") + (RowName(L"file_", count - 1).c_str() + 6),
              "type");

        // The same on the regex page: its pattern compiled once per change.
        BenchProgram().Gui().ShowPage(kRegexTab);
        SetWindowTextW(Control(ControlId::kRegexReplacementEdit), L"x");
        SetWindowTextW(Control(ControlId::kRegexPatternEdit), L"^file_");
        UpdateWindow(ListView());
        Settle();
        start = Now();
        SetWindowTextW(Control(ControlId::kRegexPatternEdit), L"^file_0");
        UpdateWindow(ListView());
        Settle();
        report("type_regex", "one typed character, regex page", Now() - start);
        check(BenchProgram().Gui().ShownNewName(0) ==
                  std::wstring(L"x") + (RowName(L"file_", count - 1).c_str() + 6),
              "type_regex");
        BenchProgram().Gui().ShowPage(kReplaceTab);

        auto memory = std::make_unique<WorkingSetSampler>();
        start = Now();
        BenchProgram().Gui().RefreshConflicts();
        UpdateWindow(ListView());
        Settle();
        report("conflicts", "conflicts of the whole list", Now() - start);
        reportMemory("conflicts_mb", memory->Stop());
        check(std::wstring(BenchProgram().Gui().ShownState(0)).empty(), "conflicts");

        SetWindowTextW(Control(ControlId::kReplaceEdit), L"y");
        UpdateWindow(ListView());
        Settle();
        memory = std::make_unique<WorkingSetSampler>();
        start = Now();
        // Two ticks alike: the pause that starts the search.
        BenchProgram().Gui().OnOutcomeTimer();
        BenchProgram().Gui().OnOutcomeTimer();
        double busiest = Now() - start;
        while (!BenchProgram().Gui().ConflictsAreCurrent()) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, INFINITE, QS_ALLINPUT);
            MSG msg;
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                const double before = Now();
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
                busiest = std::max(busiest, Now() - before);
            }
        }
        UpdateWindow(ListView());
        report("search_beside", "conflicts beside the window, until shown", Now() - start);
        report("search_busiest", "  longest the window was busy meanwhile", busiest);
        reportMemory("search_beside_mb", memory->Stop());
        check(BenchProgram().Gui().ShownNewName(0) ==
                  std::wstring(L"y") + (RowName(L"file_", count - 1).c_str() + 6),
              "search_beside");
        check(std::wstring(BenchProgram().Gui().ShownState(0)).empty(), "search_beside");
    }
    // The most the process held at once over every phase, Wine's own
    // memory included: what a user's task manager shows as the peak.
    const double peakMb = static_cast<double>(MemoryCounters().PeakWorkingSetSize) / 1e6;
    std::printf("  %-46s %9.1f MB\n", "peak working set over the run", peakMb);
    result += " peak_mb=" + std::to_string(peakMb);
    std::printf("\n%s\n", result.c_str());
    DestroyWindow(window);
    return status;
}
