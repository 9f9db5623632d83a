// Sorting the file list by a click on a column header: names, folders or new
// names in natural order (gui/model/sorted_order.h), a second click on the
// same header reverses. The selection and the focus stay on their rows.
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <thread>
#include <vector>

#include "core/identifiers.h"
#include "core/messages.h"
#include "gui/dialogs/delayed_progress.h"
#include "gui/interface_gui.h"
#include "gui/model/sorted_order.h"

namespace {

using View = CFileList::View;

constexpr int32_t kNoItem = -1;
constexpr int kSortArrows = HDF_SORTUP | HDF_SORTDOWN;
// How long the window's thread waits for the sort before it looks at its
// messages again.
constexpr DWORD kSortTickMs = 20;

}  // namespace

void CInterfaceGUI::OnColumnClick(int column) {
    if (!CFileList::IsSortable(column)) return;
    SortList(column, list_.ClickSortsDescending(column));
}

std::vector<int32_t> CInterfaceGUI::SortedOrderBeside(const std::vector<View>& keys,
                                                      bool descending) {
    std::vector<int32_t> order;
    HANDLE done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (!done) return SortedOrder(keys, descending);
    std::thread sorter([&] {
        order = SortedOrder(keys, descending);
        SetEvent(done);
    });
    CDelayedProgress progress(mainWindow_, nullptr);
    progress.Start();
    // A sort cannot be stopped half way: 中止 only waits for its end.
    while (WaitForSingleObject(done, 0) == WAIT_TIMEOUT) {
        progress.Wait(done, kSortTickMs, Message::kSortingRows);
    }
    sorter.join();
    CloseHandle(done);
    progress.Close();
    return order;
}

void CInterfaceGUI::SortList(int column, bool descending) {
    if (!CFileList::IsSortable(column)) return;
    if (listBusy_) {
        MessageBeep(MB_ICONWARNING);
        return;
    }
    SettleDeletions();
    const std::vector<int32_t> selected = SelectedFrom(0);
    const int32_t focus = GetFocusedItem();
    const int32_t count = list_.Rows().Count();
    std::vector<View> keys(static_cast<std::size_t>(count));
    for (int32_t row = 0; row < count; ++row) {
        View stored;
        keys[static_cast<std::size_t>(row)] =
            list_.StoredText(row, column, &stored) ? stored : View(ShownNewName(row));
    }
    // Sorting a million rows takes Wine's window thread about a third of a
    // second: the order is found on a thread of its own. The new names are
    // made as the list asks for them, also while the window draws: only the
    // stored texts, which nothing changes while the rows stay as they are,
    // are sorted beside the window.
    std::vector<int32_t> order;
    if (column != ListColumn::kNewName) {
        listBusy_ = true;
        order = SortedOrderBeside(keys, descending);
        listBusy_ = false;
    } else {
        order = SortedOrder(keys, descending);
    }
    // The keys point into the rows, which the sort moves: not read after it.
    keys.clear();
    const std::vector<int32_t> placeOf = list_.ApplySortedOrder(column, order, descending);
    std::vector<int32_t> moved;
    moved.reserve(selected.size());
    for (int32_t row : selected) moved.push_back(placeOf[static_cast<std::size_t>(row)]);
    std::sort(moved.begin(), moved.end());
    const int32_t newFocus = focus == kNoItem ? kNoItem : placeOf[static_cast<std::size_t>(focus)];
    ReplaceStates(selected, focus, moved, newFocus);
    ShowSortArrow();
    // Every row may have moved: the whole list is drawn again. (Asking for a
    // redraw of every row costs Wine about 10 µs a row.)
    InvalidateRect(Window(ControlSlot::kListView), nullptr, FALSE);
}

void CInterfaceGUI::NoteRowChange(CFileList::RowChange change) {
    if (list_.NoteRowChange(change)) ShowSortArrow();
}

void CInterfaceGUI::NoteRowsAppended(int32_t first) {
    if (list_.NoteRowsAppended(first)) ShowSortArrow();
}

void CInterfaceGUI::ShowSortArrow() {
    HWND header =
        reinterpret_cast<HWND>(SendMessageW(Window(ControlSlot::kListView), LVM_GETHEADER, 0, 0));
    if (!header) return;
    const auto columns = static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
    for (int column = 0; column < columns; ++column) {
        HDITEMW item = {};
        item.mask = HDI_FORMAT;
        SendMessageW(header, HDM_GETITEMW, column, reinterpret_cast<LPARAM>(&item));
        item.fmt &= ~kSortArrows;
        if (column == list_.SortColumn())
            item.fmt |= list_.SortDescending() ? HDF_SORTDOWN : HDF_SORTUP;
        SendMessageW(header, HDM_SETITEMW, column, reinterpret_cast<LPARAM>(&item));
    }
}
