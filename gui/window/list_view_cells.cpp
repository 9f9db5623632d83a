/*
 * Answers a list view's request for one cell's text, trying the stored text first and computed
 * text only for columns past the directory.
 */
#include "gui/window/list_view_cells.h"

#include <cstddef>

#include "core/identifiers.h"

void FillListViewCell(NMLVDISPINFOW& info, const CFileList& list,
                      const ComputedCellText& computed) {
    LVITEMW& item = info.item;
    if (!(item.mask & LVIF_TEXT) || !item.pszText || item.cchTextMax <= 0) return;
    // Every later exit without a copy leaves the cell blank instead of showing what the buffer
    // held before.
    item.pszText[0] = L'\0';
    if (item.iItem < 0 || item.iItem >= list.Rows().StoredCount()) return;
    const auto capacity = static_cast<std::size_t>(item.cchTextMax);
    if (vstring_view stored; list.StoredText(item.iItem, item.iSubItem, &stored)) {
        CopyText(item.pszText, capacity, stored.data());
        return;
    }
    if (item.iSubItem <= ListColumn::kDirectory) return;
    if (const vchar* text = computed(item.iItem, item.iSubItem))
        CopyText(item.pszText, capacity, text);
}
