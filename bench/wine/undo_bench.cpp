// Benchmark of the window's undo under Wine: a replace pass over COUNT files
// through the execute button, then 元に戻す as the menu runs it (its question
// answered Yes as soon as it shows), ROUNDS times, the undo's progress window
// alternately never shown and shown as by default (after 0.5 s, brought up
// to date every 200 ms).
//
//   vexal_undo_bench.exe ROOT COUNT PER_FOLDER ROUNDS
//
// ROOT holds COUNT empty files ROOT\d000\file_000001.txt ..., PER_FOLDER to a
// folder (undo_bench.sh makes them). For each undo it prints the seconds
// until the question shows (the plan, which looks at every file), the seconds
// after it, and the longest time the window's thread let no message through
// from the start to the end (a thread timer of 10 ms measures it: a window
// that lets no message through answers no click and draws nothing). One
// "RESULT" line gives the medians and the ratio shown / hidden of the time
// after the question. Fails when an undo did not put every file back.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

#include "core/identifiers.h"
#include "gui/dialogs/delayed_progress.h"
#include "gui/program.h"
#include "gui/window/main_window.h"
#include "res/resource.h"

namespace {

constexpr const wchar_t* kOldPrefix = L"file_";
constexpr const wchar_t* kNewPrefix = L"item_";
constexpr const wchar_t kDialogClass[] = L"#32770";
constexpr int kMessageTextId = 0xFFFF;  // the static that holds a message box's text
constexpr UINT kGapTimerMs = 10;
// The progress window of the hidden kind never shows.
constexpr CDelayedProgress::Timing kHidden = {ULONGLONG{1} << 40, ULONGLONG{1} << 40};

// The one program of the benchmark, for the life of the process.
CVexalProgram& BenchProgram() {
    static CVexalProgram program;
    return program;
}

HWND Control(int32_t id) { return reinterpret_cast<HWND>(BenchProgram().Gui().GetControl(id)); }

void Settle() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

double Now() {
    LARGE_INTEGER now, frequency;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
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

// What one undo's hook and timer saw.
struct UndoWatch {
    double started = 0;
    double questionShown = 0;  // when the Yes/No box activated
    bool otherBox = false;     // a box without a Yes button came
    double lastTick = 0;
    double longestGap = 0;  // between two timer ticks, or the start and the first
};
UndoWatch watch;
HHOOK hook = nullptr;

bool IsMessageBox(HWND window) {
    wchar_t name[16] = L"";
    GetClassNameW(window, name, 16);
    return std::wcscmp(name, kDialogClass) == 0 && GetDlgItem(window, kMessageTextId) != nullptr;
}

// Answers the question Yes as it activates; any other box is answered OK
// and noted, since it means a file did not go back. The progress window is
// left alone.
LRESULT CALLBACK AnswerQuestion(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE) {
        const HWND dialog = reinterpret_cast<HWND>(wParam);
        if (IsMessageBox(dialog)) {
            const HWND yes = GetDlgItem(dialog, IDYES);
            const int button = yes != nullptr ? IDYES : IDOK;
            if (yes != nullptr && watch.questionShown == 0) watch.questionShown = Now();
            if (yes == nullptr) watch.otherBox = true;
            PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                         reinterpret_cast<LPARAM>(GetDlgItem(dialog, button)));
        }
    }
    return CallNextHookEx(hook, code, wParam, lParam);
}

// Each tick: the time since the last one, or since the undo began.
void CALLBACK MeasureGap(HWND, UINT, UINT_PTR, DWORD) {
    const double now = Now();
    watch.longestGap = std::max(watch.longestGap, now - std::max(watch.lastTick, watch.started));
    watch.lastTick = now;
}

// The pass the undo takes back: every row from kOldPrefix to kNewPrefix.
bool RunPass(int count) {
    SetWindowTextW(Control(ControlId::kFindEdit), kOldPrefix);
    SetWindowTextW(Control(ControlId::kReplaceEdit), kNewPrefix);
    Settle();
    CDelayedProgress::SetTiming(kHidden);
    SendMessageW(Control(ControlId::kExecute), BM_CLICK, 0, 0);
    Settle();
    return RowsWithPrefix(kNewPrefix) == count;
}

struct UndoTimes {
    double untilQuestion;
    double afterQuestion;
    double longestGap;
};

// 元に戻す as the menu runs it; nothing when a file did not go back.
bool TimeUndo(bool shown, int count, UndoTimes* times) {
    CDelayedProgress::SetTiming(shown ? CDelayedProgress::kDefaultTiming : kHidden);
    watch = {};
    hook = SetWindowsHookExW(WH_CBT, AnswerQuestion, nullptr, GetCurrentThreadId());
    const UINT_PTR timer = SetTimer(nullptr, 0, kGapTimerMs, MeasureGap);
    const double start = Now();
    watch.started = start;
    SendMessageW(BenchProgram().Gui().MainWindow(), WM_COMMAND, MAKEWPARAM(IDM_UNDO, 0), 0);
    const double end = Now();
    // The last stretch, from the last tick to the end, counts too.
    MeasureGap(nullptr, 0, 0, 0);
    KillTimer(nullptr, timer);
    UnhookWindowsHookEx(hook);
    Settle();
    if (watch.questionShown == 0 || watch.otherBox || RowsWithPrefix(kOldPrefix) != count) {
        return false;
    }
    *times = {watch.questionShown - start, end - watch.questionShown, watch.longestGap};
    return true;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::wstring JournalPath() {
    wchar_t settings[kMaxPath] = L"";
    if (!BenchProgram().Gui().GetSettingsPath(settings, kMaxPath)) return L"";
    std::wstring path = settings;
    return path.substr(0, path.find_last_of(L'\\') + 1) + L"vexal.journal";
}

}  // namespace

int main() {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (argc != 5) {
        std::fprintf(stderr, "usage: vexal_undo_bench.exe ROOT COUNT PER_FOLDER ROUNDS\n");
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
    HWND window = CreateMainWindow(GetModuleHandleW(nullptr), SW_SHOW, BenchProgram());
    if (!window) {
        std::fprintf(stderr, "the main window could not be created\n");
        return 1;
    }
    Settle();
    // The bench's own journal, beside its settings: every pass of it is the
    // bench's.
    const std::wstring journal = JournalPath();
    DeleteFileW(journal.c_str());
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

    std::vector<double> hiddenAfter, shownAfter, hiddenGap, shownGap, untilQuestion;
    bool ok = true;
    for (int round = 0; round < rounds && ok; ++round) {
        // Which kind goes first alternates.
        for (int k = 0; k < 2 && ok; ++k) {
            const bool shown = (round + k) % 2 == 1;
            UndoTimes times{};
            if (!RunPass(count) || !TimeUndo(shown, count, &times)) {
                std::fprintf(stderr, "round %d: a file was not renamed or did not go back\n",
                             round + 1);
                ok = false;
                break;
            }
            (shown ? shownAfter : hiddenAfter).push_back(times.afterQuestion);
            (shown ? shownGap : hiddenGap).push_back(times.longestGap);
            untilQuestion.push_back(times.untilQuestion);
            std::printf(
                "round %d %-6s until the question %7.3f s, after it %7.3f s, longest wait "
                "for a message %7.3f s\n",
                round + 1, shown ? "shown" : "hidden", times.untilQuestion, times.afterQuestion,
                times.longestGap);
            std::fflush(stdout);
        }
    }
    if (ok) {
        std::printf(
            "RESULT count=%d until_question=%.6f hidden=%.6f shown=%.6f ratio=%.4f "
            "hidden_gap=%.6f shown_gap=%.6f\n",
            count, Median(untilQuestion), Median(hiddenAfter), Median(shownAfter),
            Median(shownAfter) / Median(hiddenAfter), Median(hiddenGap), Median(shownGap));
    }
    DestroyWindow(window);
    Settle();
    DeleteFileW(journal.c_str());
    DeleteFileW((journal + L".lock").c_str());
    return ok ? 0 : 1;
}
