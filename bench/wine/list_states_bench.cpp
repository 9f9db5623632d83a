// What Wine's owner-data list view costs for the selection, alone: the
// ways the window could clear, set and read a large selection, and whether a
// callback mask for the selection can be used.
//
//   vexal_list_states_bench.exe [COUNT]   (default 1,000,000 rows)
//
// A bare window holds a report-mode owner-data list view of COUNT rows,
// drawing off; its parent answers the list's notices with nothing but
// counts. Each step prints its time, the selected count after it and the
// LVN_ITEMCHANGED notices it sent. Every tenth row makes the scattered
// selection (COUNT / 10 runs).
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <cstdio>
#include <cwchar>
#include <functional>

namespace {

constexpr int kDefaultRows = 1000000;
constexpr int kEvery = 10;
constexpr UINT kSelectedAndFocused = LVIS_SELECTED | LVIS_FOCUSED;

// Shared between ParentProc, which writes the counters, and the steps, which read them. The list
// sends its notices on the same thread while a SendMessageW call is still running, so the counts
// are complete when that call returns and need no lock.
struct Notices {
    int changed = 0;
    int deleteItem = 0;
    int dispInfo = 0;
    // What a callback mask's rows answer for their selection.
    UINT callbackState = 0;
};
Notices notices;

LRESULT CALLBACK ParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_NOTIFY) return DefWindowProcW(window, message, wParam, lParam);
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    switch (header->code) {
        case LVN_ITEMCHANGED:
            ++notices.changed;
            return 0;
        case LVN_DELETEITEM:
            ++notices.deleteItem;
            return 0;
        case LVN_DELETEALLITEMS:
            // No notice of each row.
            return TRUE;
        case LVN_GETDISPINFOW: {
            ++notices.dispInfo;
            auto* info = reinterpret_cast<NMLVDISPINFOW*>(lParam);
            // The answer is 0, not selected, until RunSteps changes callbackState for its last
            // step.
            if (info->item.mask & LVIF_STATE) info->item.state = notices.callbackState;
            // The buffer belongs to the list, and even an empty text needs room for its
            // terminator.
            if ((info->item.mask & LVIF_TEXT) && info->item.cchTextMax > 0)
                info->item.pszText[0] = L'\0';
            return 0;
        }
        default:
            return 0;
    }
}

// Seconds on the performance counter; only the difference between two calls means anything.
double Now() {
    LARGE_INTEGER count;
    LARGE_INTEGER frequency;
    QueryPerformanceCounter(&count);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(count.QuadPart) / static_cast<double>(frequency.QuadPart);
}

class StatesBench {
  public:
    StatesBench(HWND list, int rows) : list_(list), rows_(rows) {}

    // Only the bits in mask change, so state 0 with mask LVIS_SELECTED clears the selection and
    // leaves the focus alone. Row -1 applies the change to every row in one message.
    void SetState(int row, UINT state, UINT mask) {
        LVITEMW item = {};
        item.state = state;
        item.stateMask = mask;
        SendMessageW(list_, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
    }
    // Adds to whatever is already selected, so callers start from an empty selection. With 25 rows
    // it picks 0, 10 and 20.
    void SelectEveryTenth() {
        for (int row = 0; row < rows_; row += kEvery) SetState(row, LVIS_SELECTED, LVIS_SELECTED);
    }
    // Deleting all items also takes the row count to 0, so the count has to be set again before
    // any row can be selected.
    void DropEveryState() {
        SendMessageW(list_, LVM_DELETEALLITEMS, 0, 0);
        SendMessageW(list_, LVM_SETITEMCOUNT, rows_, LVSICF_NOSCROLL);
    }
    int SelectedCount() {
        return static_cast<int>(SendMessageW(list_, LVM_GETSELECTEDCOUNT, 0, 0));
    }
    // The search starts after the row it is given, so -1 begins at row 0 and each hit is the start
    // of the next search. It ends when the list answers -1.
    int WalkSelected() {
        int found = 0;
        for (auto row = static_cast<int>(
                 SendMessageW(list_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
             row >= 0 && row < rows_;
             row = static_cast<int>(SendMessageW(list_, LVM_GETNEXTITEM, row, LVNI_SELECTED))) {
            ++found;
        }
        return found;
    }
    // Resets only the changed counter; a step that reports another counter must zero it first. The
    // selected count is read after the clock has stopped, so it is not part of the time.
    void Step(const char* label, const std::function<void()>& run) {
        notices.changed = 0;
        const double start = Now();
        run();
        const double seconds = Now() - start;
        std::printf("  %-62s %7.3f s  selected %7d  LVN_ITEMCHANGED %7d\n", label, seconds,
                    SelectedCount(), notices.changed);
    }
    int Rows() const { return rows_; }
    HWND List() const { return list_; }

  private:
    HWND list_;
    int rows_;
};

// The order matters: each step starts from the selection the lines before it left, and the calls
// outside Step prepare that selection untimed.
void RunSteps(StatesBench& bench) {
    const int rows = bench.Rows();
    bench.Step("every tenth row selected, from an empty selection",
               [&] { bench.SelectEveryTenth(); });
    bench.Step("clearing every row with index -1", [&] { bench.SetState(-1, 0, LVIS_SELECTED); });
    bench.SelectEveryTenth();
    bench.Step("LVM_SETITEMCOUNT 0 and back", [&] {
        SendMessageW(bench.List(), LVM_SETITEMCOUNT, 0, 0);
        SendMessageW(bench.List(), LVM_SETITEMCOUNT, rows, LVSICF_NOSCROLL);
    });
    bench.SelectEveryTenth();
    notices.deleteItem = 0;
    bench.Step("LVM_DELETEALLITEMS and the count back", [&] { bench.DropEveryState(); });
    std::printf("    (LVN_DELETEITEM notices: %d)\n", notices.deleteItem);
    bench.Step("every row with index -1, from an empty selection",
               [&] { bench.SetState(-1, LVIS_SELECTED, LVIS_SELECTED); });
    bench.DropEveryState();
    bench.Step("every row one by one from the first, from an empty selection", [&] {
        for (int row = 0; row < rows; ++row) bench.SetState(row, LVIS_SELECTED, LVIS_SELECTED);
    });
    bench.DropEveryState();
    bench.SelectEveryTenth();
    // Reading leaves the selection as it is, so the next step can start from the same rows.
    bench.Step("reading every tenth row with LVM_GETNEXTITEM",
               [&] { std::printf("    (found %d)\n", bench.WalkSelected()); });
    // Row 10 becomes row 9, row 20 becomes 19, and so on; row 0 has no row above and stays. Each
    // pair selects one row and clears one, so the selected count ends where it began.
    bench.Step("moving every tenth row up in place (the row above, then it)", [&] {
        for (int row = kEvery; row < rows; row += kEvery) {
            bench.SetState(row - 1, LVIS_SELECTED, LVIS_SELECTED);
            bench.SetState(row, 0, LVIS_SELECTED);
        }
    });
    // A callback mask: the parent answers each row's selection.
    bench.DropEveryState();
    // The mask names the state bits the list is to ask its parent for instead of keeping them
    // itself.
    SendMessageW(bench.List(), LVM_SETCALLBACKMASK, kSelectedAndFocused, 0);
    bench.Step("callback mask: one row set selected",
               [&] { bench.SetState(rows / 2, LVIS_SELECTED, LVIS_SELECTED); });
    notices.callbackState = LVIS_SELECTED;
    // Step asks for the selected count once more for its printed line, so the number printed below
    // covers two requests, not one.
    notices.dispInfo = 0;
    bench.Step("callback mask, every row answering selected: the count",
               [&] { bench.SelectedCount(); });
    std::printf("    (LVN_GETDISPINFOW notices: %d)\n", notices.dispInfo);
    SendMessageW(bench.List(), LVM_SETCALLBACKMASK, 0, 0);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    // Text that is not a number gives 0, which the check below turns into the usage message.
    const int rows = argc > 1 ? static_cast<int>(std::wcstol(argv[1], nullptr, 10)) : kDefaultRows;
    if (rows < kEvery) {
        std::fprintf(stderr, "usage: vexal_list_states_bench.exe [COUNT of at least %d]\n", kEvery);
        return 2;
    }
    // Registers the list view's window class, without which creating the list would fail.
    InitCommonControls();
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = ParentProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = L"VexalListStatesBench";
    RegisterClassW(&windowClass);
    HWND parent = CreateWindowW(windowClass.lpszClassName, L"list states", WS_OVERLAPPEDWINDOW, 0,
                                0, 600, 400, nullptr, nullptr, instance, nullptr);
    // A child window cannot be created without its parent, so a failed parent also ends in the
    // check below. With LVS_OWNERDATA the list stores no row contents.
    HWND list = CreateWindowW(
        WC_LISTVIEWW, L"", WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS,
        0, 0, 600, 400, parent, nullptr, instance, nullptr);
    if (!parent || !list) {
        std::fprintf(stderr, "the list view could not be created\n");
        return 1;
    }
    ShowWindow(parent, SW_SHOW);
    LVCOLUMNW column = {};
    column.mask = LVCF_WIDTH;
    column.cx = 200;
    SendMessageW(list, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
    SendMessageW(list, LVM_SETITEMCOUNT, rows, 0);
    // Keeps painting out of the measured times. It is never turned back on, as the window is
    // destroyed after the last step.
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    std::printf("Wine's owner-data list view, %d rows, drawing off\n", rows);
    StatesBench bench(list, rows);
    // No message loop is needed: every step works through SendMessageW, which calls the window
    // procedures directly on this thread.
    RunSteps(bench);
    // Destroys the list too, as its child.
    DestroyWindow(parent);
    return 0;
}
