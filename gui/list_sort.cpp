// Sorting the file list by a click on a column header: names, folders or new
// names in natural order (IMG_2 before IMG_10, letters without regard to
// case), a second click on the same header reverses, and rows that compare
// equal keep their order. The selection and the focus stay on their rows.
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "core/identifiers.h"
#include "core/natural_order.h"
#include "gui/interface_gui.h"

namespace {

using View = std::basic_string_view<vchar>;

constexpr int kNoColumn = -1;
constexpr int32_t kNoItem = -1;
constexpr int kSortArrows = HDF_SORTUP | HDF_SORTDOWN;

bool IsSortable(int column) {
    return column == ListColumn::kName || column == ListColumn::kDirectory ||
           column == ListColumn::kNewName;
}

// A row to sort: the start of its key held beside it, so that the merge sort
// reads its runs in order; only rows whose starts are equal read their texts.
struct SortEntry {
    static constexpr std::size_t kKeyUnits = 15;
    uint32_t key[kKeyUnits];
    int32_t row;
};

int CompareEntries(const SortEntry& a, const SortEntry& b, const std::vector<View>& texts) {
    for (std::size_t k = 0; k < SortEntry::kKeyUnits; ++k) {
        if (a.key[k] != b.key[k]) return a.key[k] < b.key[k] ? -1 : 1;
    }
    return CompareNatural(texts[static_cast<std::size_t>(a.row)],
                          texts[static_cast<std::size_t>(b.row)]);
}

// The rows in sorted order; stable: equal texts keep their order both ways.
std::vector<int32_t> SortedOrder(const std::vector<View>& texts, bool descending) {
    std::vector<SortEntry> entries(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        NaturalKeyPrefix(texts[i], entries[i].key, SortEntry::kKeyUnits);
        entries[i].row = static_cast<int32_t>(i);
    }
    std::stable_sort(entries.begin(), entries.end(), [&](const SortEntry& a, const SortEntry& b) {
        const int compared = CompareEntries(a, b, texts);
        return descending ? compared > 0 : compared < 0;
    });
    std::vector<int32_t> order;
    order.reserve(entries.size());
    for (const SortEntry& entry : entries) order.push_back(entry.row);
    return order;
}

}  // namespace

void CInterfaceGUI::OnColumnClick(int column) {
    if (!IsSortable(column)) return;
    const bool descending = column == sortColumn_ && !sortDescending_;
    SortList(column, descending);
}

void CInterfaceGUI::SortList(int column, bool descending) {
    if (!IsSortable(column)) return;
    SettleDeletions();
    const int32_t count = rows_.Count();
    std::vector<View> keys(static_cast<std::size_t>(count));
    for (int32_t row = 0; row < count; ++row) {
        const auto at = static_cast<std::size_t>(row);
        if (column == ListColumn::kName) keys[at] = rows_.Name(row);
        if (column == ListColumn::kDirectory) keys[at] = rows_.Directory(row);
        if (column == ListColumn::kNewName) keys[at] = ShownNewName(row);
    }
    const std::vector<int32_t> order = SortedOrder(keys, descending);
    keys.clear();

    const std::vector<int32_t> selected = SelectedFrom(0);
    const int32_t focus = GetFocusedItem();
    std::vector<int32_t> placeOf(static_cast<std::size_t>(count));
    for (int32_t place = 0; place < count; ++place) {
        placeOf[static_cast<std::size_t>(order[static_cast<std::size_t>(place)])] = place;
    }
    rows_.Reorder(order);
    std::vector<int32_t> moved;
    moved.reserve(selected.size());
    for (int32_t row : selected) moved.push_back(placeOf[static_cast<std::size_t>(row)]);
    std::sort(moved.begin(), moved.end());
    const int32_t newFocus = focus == kNoItem ? kNoItem : placeOf[static_cast<std::size_t>(focus)];
    ReplaceStates(selected, focus, moved, newFocus);
    sortColumn_ = column;
    sortDescending_ = descending;
    ShowSortArrow();
    // Every row may have moved: the whole list is drawn again. (Asking for a
    // redraw of every row costs Wine about 10 µs a row.)
    InvalidateRect(Window(ControlSlot::kListView), nullptr, FALSE);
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
        if (column == sortColumn_) item.fmt |= sortDescending_ ? HDF_SORTDOWN : HDF_SORTUP;
        SendMessageW(header, HDM_SETITEMW, column, reinterpret_cast<LPARAM>(&item));
    }
}
