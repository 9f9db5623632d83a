// The file list: rows of name (column 0) and directory (column 1, ending with
// a backslash) held in CListRows and shown by the owner-data list view, which
// keeps their selection and focus. The engine's runs use these primitives.
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <algorithm>
#include <cwchar>
#include <memory>
#include <numeric>

#include "core/identifiers.h"
#include "gui/dialogs/delayed_progress.h"
#include "gui/interface_gui.h"
#include "gui/window/list_view_cells.h"

namespace {

constexpr UINT kAllStates = 0xFFFF;
constexpr UINT kSelectedAndFocused = LVIS_SELECTED | LVIS_FOCUSED;
constexpr int32_t kNoItem = -1;
// Rows added at the end: the list view keeps its scroll position and repaints
// only when the new rows are in view.
constexpr DWORD kAppendedRows = LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL;

// Where the row at `index` stands once the rows `deleted` (ascending) are
// gone; `*next` walks `deleted` along ascending indexes.
int32_t IndexAfterDeletion(int32_t index, const std::vector<int32_t>& deleted, std::size_t* next) {
    while (*next < deleted.size() && deleted[*next] < index) ++*next;
    return index - static_cast<int32_t>(*next);
}

bool Contains(const std::vector<int32_t>& ascending, int32_t index) {
    return std::binary_search(ascending.begin(), ascending.end(), index);
}

// The focus after deleting `deleted` from the highest index down: a deleted
// row passes the focus to the row that takes its place, or to the new last
// row when it was the last (the list view's own rule, one row at a time).
int32_t FocusAfterDeletion(int32_t focus, const std::vector<int32_t>& deleted, int32_t oldCount) {
    const int32_t newCount = oldCount - static_cast<int32_t>(deleted.size());
    int32_t survivor = focus;
    while (survivor < oldCount && Contains(deleted, survivor)) ++survivor;
    if (survivor >= oldCount) return newCount > 0 ? newCount - 1 : kNoItem;
    std::size_t next = 0;
    return IndexAfterDeletion(survivor, deleted, &next);
}

}  // namespace

int32_t CInterfaceGUI::GetItemCount() { return list_.Rows().Count(); }

void CInterfaceGUI::SetListRedraw(bool on) {
    if (on) SettleDeletions();
    listDrawingOff_ = !on;
    SendMessageW(Window(ControlSlot::kListView), WM_SETREDRAW, on ? TRUE : FALSE, 0);
}

int32_t CInterfaceGUI::GetItemText(int32_t index, int32_t column, vchar* buffer, int32_t size) {
    if (!buffer || size <= 0) return 0;
    buffer[0] = 0;
    if (index < 0 || index >= list_.Rows().Count()) return 0;
    // Rows in front of every marked one have not moved yet.
    if (!list_.Rows().CanDefer(index)) SettleDeletions();
    vstring_view text;
    if (!list_.StoredText(index, column, &text)) return 0;
    CopyText(buffer, static_cast<std::size_t>(size), text.data());
    return static_cast<int32_t>(TextLength(buffer));
}

void CInterfaceGUI::InsertItem(int32_t index, const vchar* directory, const vchar* name) {
    if (index < 0 || !directory || !name) return;
    if (index >= list_.Rows().Count()) {
        // Behind every row, so the marked rows keep their indexes.
        list_.Rows().Append(directory, name);
        NoteRowsAppended(list_.Rows().StoredCount() - 1);
        SyncListCount(kAppendedRows);
        return;
    }
    NoteRowChange(CFileList::RowChange::kAdded);
    SettleDeletions();
    // The rows from index on move down one place, and their states with them.
    const std::vector<int32_t> selected = SelectedFrom(0);
    const int32_t focus = GetFocusedItem();
    const bool focusMoves = focus >= index;
    list_.Rows().Insert(index, directory, name);
    SyncListCount(LVSICF_NOSCROLL);
    if (focusMoves || (!selected.empty() && selected.back() >= index)) {
        std::vector<int32_t> shifted;
        for (int32_t row : selected) shifted.push_back(row >= index ? row + 1 : row);
        ReplaceStates(selected, focus, shifted, focusMoves ? focus + 1 : focus);
    }
    RedrawRows(index, list_.Rows().Count() - 1);
}

void CInterfaceGUI::AppendBatch(const CFolderGatherer::Batch& batch) {
    if (batch.names.empty()) return;
    const int32_t first = list_.Rows().StoredCount();
    for (const vstring& name : batch.names)
        list_.Rows().Append(batch.directory.c_str(), name.c_str());
    NoteRowsAppended(first);
    // One count for the batch: the list view hears of its rows once.
    SyncListCount(kAppendedRows);
}

void CInterfaceGUI::SetItemName(int32_t index, const vchar* name) {
    if (index < 0 || index >= list_.Rows().Count() || !name) return;
    if (!list_.Rows().CanDefer(index)) SettleDeletions();
    list_.Rows().SetName(index, name);
    NoteRowChange(CFileList::RowChange::kRenamed);
    RedrawRows(index, index);
}

void CInterfaceGUI::SetItemState(int32_t index, UINT state) {
    SettleDeletions();
    LVITEMW item = {};
    item.state = state;
    item.stateMask = kAllStates;
    SendMessageW(Window(ControlSlot::kListView), LVM_SETITEMSTATE, index,
                 reinterpret_cast<LPARAM>(&item));
}

void CInterfaceGUI::MoveItem(int32_t index, int32_t offset) {
    SetListRedraw(false);
    MoveItemUndrawn(index, offset);
    SetListRedraw(true);
}

void CInterfaceGUI::MoveItemUndrawn(int32_t index, int32_t offset) {
    // The row at j goes below its lower neighbour as a row without state; both
    // must exist, or nothing moves. The row at index loses its state first;
    // the neighbour keeps its own, and a focus on j stays at j, as when the
    // list view held a copy of row j at j + 2 and deleted row j.
    SettleDeletions();
    const int32_t j = index + offset;
    if (j < 0 || j + 1 >= list_.Rows().Count()) return;
    HWND list = Window(ControlSlot::kListView);
    auto stateOf = [list, index](int32_t row) {
        if (row == index) return UINT{0};
        return static_cast<UINT>(SendMessageW(list, LVM_GETITEMSTATE, row, kSelectedAndFocused));
    };
    const UINT upper = stateOf(j);
    const UINT lower = stateOf(j + 1);
    list_.Rows().SwapWithNext(j);
    NoteRowChange(CFileList::RowChange::kMoved);
    SetItemState(j + 1, 0);
    SetItemState(j, lower | (upper & LVIS_FOCUSED));
    RedrawRows(j, j + 1);
}

void CInterfaceGUI::DeleteItem(int32_t index) {
    if (index < 0 || index >= list_.Rows().Count()) return;
    // While drawing is off, descending deletions wait for one sweep.
    if (listDrawingOff_ && list_.Rows().CanDefer(index)) {
        list_.Rows().MarkDeleted(index);
        return;
    }
    SettleDeletions();
    RemoveRows({index});
}

int32_t CInterfaceGUI::GetFocusedItem() {
    SettleDeletions();
    return static_cast<int32_t>(SendMessageW(Window(ControlSlot::kListView), LVM_GETNEXTITEM,
                                             static_cast<WPARAM>(-1), LVNI_FOCUSED));
}

void CInterfaceGUI::SettleDeletions() {
    if (!list_.Rows().HasPendingDeletions()) return;
    std::vector<int32_t> ascending(list_.Rows().PendingDeletions().rbegin(),
                                   list_.Rows().PendingDeletions().rend());
    list_.Rows().Compact();
    // The rows are gone; the list view still counts them and holds their
    // states, which RemoveRows moves.
    RemoveRows(ascending);
}

void CInterfaceGUI::RemoveRows(const std::vector<int32_t>& ascending,
                               const std::vector<int32_t>* knownSelected) {
    if (ascending.empty()) return;
    HWND list = Window(ControlSlot::kListView);
    const auto oldCount = static_cast<int32_t>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    const int32_t newCount = oldCount - static_cast<int32_t>(ascending.size());
    const int32_t first = ascending.front();
    // Reading a large selection costs Wine about 0.6 µs a row of the list.
    const std::vector<int32_t> selected = knownSelected ? *knownSelected : SelectedFrom(0);
    const auto focus = static_cast<int32_t>(
        SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
    // Compact() may have removed the rows already; otherwise remove them now.
    if (list_.Rows().StoredCount() != newCount) list_.Rows().Erase(ascending);
    // Only the states from the first deleted row on move.
    const bool focusMoves = focus >= first;
    const bool selectionMoves = !selected.empty() && selected.back() >= first;
    if (!focusMoves && !selectionMoves) {
        SyncListCount(LVSICF_NOSCROLL);
    } else {
        std::size_t next = 0;
        std::vector<int32_t> survivors;
        for (int32_t row : selected) {
            if (!Contains(ascending, row))
                survivors.push_back(IndexAfterDeletion(row, ascending, &next));
        }
        const int32_t newFocus =
            focusMoves ? FocusAfterDeletion(focus, ascending, oldCount) : focus;
        // A smaller count drops the states beyond it.
        ++quietStateChanges_;
        SyncListCount(LVSICF_NOSCROLL);
        --quietStateChanges_;
        std::vector<int32_t> remaining;
        for (int32_t row : selected) {
            if (row < newCount) remaining.push_back(row);
        }
        ReplaceStates(remaining, focus < newCount ? focus : kNoItem, survivors, newFocus);
    }
    if (newCount > 0) RedrawRows(std::min(first, newCount - 1), newCount - 1);
}

void CInterfaceGUI::ReplaceStates(const std::vector<int32_t>& oldSelected, int32_t oldFocus,
                                  const std::vector<int32_t>& newSelected, int32_t newFocus,
                                  StatePace pace) {
    // Wine's list view keeps the selection as sorted runs of rows. Taking
    // single rows out costs more the more runs there are (0.8 s for 100,000
    // runs among a million rows, as does clearing every row at once with
    // index -1), while dropping every state with the rows costs 6 ms; adding
    // rows at the end of the last run costs about 1 µs each. So: clear, then
    // add from the first row on.
    ++quietStateChanges_;
    if (oldSelected.size() > stateLimits_.rowByRowClear) {
        DropAllStates();
    } else {
        for (int32_t row : oldSelected) SetItemState(row, 0);
        if (oldFocus != kNoItem) SetItemState(oldFocus, 0);
    }
    SelectRows(newSelected, newFocus, pace);
    --quietStateChanges_;
    // The focus comes last and alone makes the main window refresh the preview.
    if (newFocus != kNoItem) {
        const bool selected = std::binary_search(newSelected.begin(), newSelected.end(), newFocus);
        SetItemState(newFocus, (selected ? LVIS_SELECTED : 0) | LVIS_FOCUSED);
    }
}

void CInterfaceGUI::DropAllStates() {
    HWND list = Window(ControlSlot::kListView);
    const auto top = static_cast<int32_t>(SendMessageW(list, LVM_GETTOPINDEX, 0, 0));
    const auto mark = static_cast<int32_t>(SendMessageW(list, LVM_GETSELECTIONMARK, 0, 0));
    // An owner-data list view holds nothing of its rows but their states:
    // deleting every item frees its runs at once (the per-row notices are
    // declined in HandleListNotification), and the count brings the rows back.
    SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
    SyncListCount(LVSICF_NOSCROLL);
    const int32_t count = list_.Rows().StoredCount();
    // The list scrolled to its top: the row that was at the top goes back
    // there (scrolled into view from below, it stops at the top).
    if (top > 0 && top < count) {
        SendMessageW(list, LVM_ENSUREVISIBLE, count - 1, FALSE);
        SendMessageW(list, LVM_ENSUREVISIBLE, top, FALSE);
    }
    // A shift-click still selects from the row clicked before.
    if (mark != kNoItem && mark < count) SendMessageW(list, LVM_SETSELECTIONMARK, 0, mark);
}

void CInterfaceGUI::SelectRows(const std::vector<int32_t>& rows, int32_t skip, StatePace pace) {
    if (pace == StatePace::kAtOnce || rows.size() <= stateLimits_.rowsPerSlice) {
        for (int32_t row : rows) {
            if (row != skip) SetItemState(row, LVIS_SELECTED);
        }
        return;
    }
    // A million rows take Wine's list view about a second: between slices
    // the window is drawn and answers (no key or click reaches it), and the
    // progress window shows after half a second. The list is not drawn
    // meanwhile, so that no half-set selection is shown.
    HWND list = Window(ControlSlot::kListView);
    const bool wasDrawing = !listDrawingOff_;
    if (wasDrawing) SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    CDelayedProgress progress(mainWindow_, nullptr);
    progress.Start();
    const auto total = static_cast<int32_t>(rows.size());
    for (std::size_t done = 0; done < rows.size();) {
        const std::size_t end = std::min(rows.size(), done + stateLimits_.rowsPerSlice);
        for (; done < end; ++done) {
            if (rows[done] != skip) SetItemState(rows[done], LVIS_SELECTED);
        }
        // A selection cannot be left half set: 中止 only waits for its end.
        if (done < rows.size()) AnswerBetweenSlices(progress, static_cast<int32_t>(done), total);
    }
    progress.Close();
    if (wasDrawing) {
        SendMessageW(list, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(list, nullptr, FALSE);
    }
}

void CInterfaceGUI::AnswerBetweenSlices(CDelayedProgress& progress, int32_t done, int32_t total) {
    const bool wasBusy = listBusy_;
    listBusy_ = true;
    progress.BetweenSlices(done, total);
    listBusy_ = wasBusy;
}

bool CInterfaceGUI::RefuseWhileBusy() {
    if (!listBusy_) return false;
    MessageBeep(MB_ICONWARNING);
    return true;
}

void CInterfaceGUI::SyncListCount(DWORD flags) {
    SendMessageW(Window(ControlSlot::kListView), LVM_SETITEMCOUNT, list_.Rows().StoredCount(),
                 flags);
}

std::vector<int32_t> CInterfaceGUI::SelectedFrom(int32_t from, StatePace pace) {
    std::vector<int32_t> selected;
    HWND list = Window(ControlSlot::kListView);
    const auto count = static_cast<int32_t>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    // Every row selected (after 選択): the count of the runs answers at once,
    // where asking row after row would cost a third of a second at a million.
    if (count > 0 && SendMessageW(list, LVM_GETSELECTEDCOUNT, 0, 0) == count) {
        const int32_t first = std::max(from, 0);
        if (first < count) {
            selected.resize(static_cast<std::size_t>(count - first));
            std::iota(selected.begin(), selected.end(), first);
        }
        return selected;
    }
    // Asking for 100,000 selected rows among a million costs Wine 0.06 s:
    // a command lets the window answer between slices of the search.
    std::unique_ptr<CDelayedProgress> progress;
    if (pace == StatePace::kAnswering) {
        progress = std::make_unique<CDelayedProgress>(mainWindow_, nullptr);
        progress->Start();
    }
    // The search starts after its start item; Wine answers a search past the
    // end with the item count.
    for (auto found = static_cast<int32_t>(
             SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(from - 1), LVNI_SELECTED));
         found >= from && found < count;
         found = static_cast<int32_t>(
             SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(found), LVNI_SELECTED))) {
        selected.push_back(found);
        if (progress && selected.size() % stateLimits_.rowsPerSlice == 0)
            AnswerBetweenSlices(*progress, found, count);
    }
    if (progress) progress->Close();
    return selected;
}

std::vector<char> CInterfaceGUI::SelectionMap(StatePace pace) {
    SettleDeletions();
    std::vector<char> map(static_cast<std::size_t>(list_.Rows().Count()), 0);
    for (int32_t row : SelectedFrom(0, pace)) map[static_cast<std::size_t>(row)] = 1;
    return map;
}

void CInterfaceGUI::RedrawRows(int32_t first, int32_t last) {
    if (first > last) return;
    SendMessageW(Window(ControlSlot::kListView), LVM_REDRAWITEMS, first, last);
}

bool CInterfaceGUI::HandleListNotification(const NMHDR& header, LRESULT* result) {
    if (header.hwndFrom != Window(ControlSlot::kListView)) return false;
    switch (header.code) {
        case LVN_GETDISPINFOW:
            FillListViewCell(
                *reinterpret_cast<NMLVDISPINFOW*>(const_cast<NMHDR*>(&header)), list_,
                [this](int32_t row, int column) { return ComputedCellText(row, column); });
            *result = 0;
            return true;
        case NM_CUSTOMDRAW:
            *result = DrawListRow(*reinterpret_cast<NMLVCUSTOMDRAW*>(const_cast<NMHDR*>(&header)));
            return true;
        case LVN_COLUMNCLICK:
            OnColumnClick(reinterpret_cast<const NMLISTVIEW&>(header).iSubItem);
            *result = 0;
            return true;
        case LVN_DELETEALLITEMS:
            // The rows live in the file list: no notice of each row is wanted.
            *result = TRUE;
            return true;
        case LVN_ODFINDITEMW:
            *result = FindListRow(reinterpret_cast<const NMLVFINDITEMW&>(header));
            return true;
        case LVN_ITEMCHANGED:
        case LVN_ODSTATECHANGED:
            // The list sets many rows' states at once; the main window hears
            // only of the last change, which sets the focus.
            *result = 0;
            return quietStateChanges_ > 0;
        default:
            return false;
    }
}

int32_t CInterfaceGUI::FindListRow(const NMLVFINDITEMW& find) const {
    // Typing in the list view looks for the next name that starts with what
    // was typed, ignoring case, as the list view does for its own items.
    const LVFINDINFOW& info = find.lvfi;
    const int32_t count = list_.Rows().StoredCount();
    if (!(info.flags & (LVFI_STRING | LVFI_PARTIAL)) || !info.psz || count == 0) return kNoItem;
    const std::size_t length = TextLength(info.psz);
    const bool partial = (info.flags & LVFI_PARTIAL) != 0;
    const int32_t start = find.iStart >= 0 && find.iStart < count ? find.iStart : 0;
    const int32_t steps = (info.flags & LVFI_WRAP) ? count : count - start;
    for (int32_t step = 0; step < steps; ++step) {
        const int32_t row = (start + step) % count;
        const vstring_view name = list_.Rows().Name(row);
        if (!partial && name.size() != length) continue;
        if (name.size() >= length && _wcsnicmp(name.data(), info.psz, length) == 0) return row;
    }
    return kNoItem;
}
