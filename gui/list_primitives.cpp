// The file list in the list view: column 0 the name, column 1 the directory
// (ending with a backslash). The engine's runs use these primitives.
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include "gui/interface_gui.h"

namespace {

constexpr int kNameColumn = 0;
constexpr int kDirectoryColumn = 1;
constexpr UINT kAllStates = 0xFFFF;

}  // namespace

int32_t CInterfaceGUI::GetItemCount() {
    return static_cast<int32_t>(SendMessageW(Window(Row::kListView), LVM_GETITEMCOUNT, 0, 0));
}

void CInterfaceGUI::SetListRedraw(bool on) {
    SendMessageW(Window(Row::kListView), WM_SETREDRAW, on ? TRUE : FALSE, 0);
}

int32_t CInterfaceGUI::GetItemText(int32_t index, int32_t column, vchar* buffer, int32_t size) {
    if (!buffer || size <= 0) return 0;
    buffer[0] = 0;
    LVITEMW item = {};
    item.iSubItem = column;
    item.pszText = buffer;
    item.cchTextMax = size;
    return static_cast<int32_t>(SendMessageW(Window(Row::kListView), LVM_GETITEMTEXTW, index,
                                             reinterpret_cast<LPARAM>(&item)));
}

void CInterfaceGUI::InsertItem(int32_t index, const vchar* directory, const vchar* name) {
    item_ = {};
    item_.mask = LVIF_TEXT;
    item_.iItem = index;
    item_.iSubItem = kNameColumn;
    item_.pszText = const_cast<vchar*>(name);
    const LRESULT inserted =
        SendMessageW(Window(Row::kListView), LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item_));
    if (inserted < 0) return;
    // The list view may have put the item elsewhere than asked (an index past
    // the end appends); the directory goes to the item actually inserted.
    item_.iItem = static_cast<int>(inserted);
    item_.iSubItem = kDirectoryColumn;
    item_.pszText = const_cast<vchar*>(directory);
    SendMessageW(Window(Row::kListView), LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item_));
}

void CInterfaceGUI::SetItemState(int32_t index, UINT state) {
    LVITEMW item = {};
    item.state = state;
    item.stateMask = kAllStates;
    SendMessageW(Window(Row::kListView), LVM_SETITEMSTATE, index, reinterpret_cast<LPARAM>(&item));
}

void CInterfaceGUI::MoveItem(int32_t index, int32_t offset) {
    SetListRedraw(false);
    MoveItemUndrawn(index, offset);
    SetListRedraw(true);
}

void CInterfaceGUI::DeleteItem(int32_t index) {
    SendMessageW(Window(Row::kListView), LVM_DELETEITEM, index, 0);
}

int32_t CInterfaceGUI::GetFocusedItem() {
    return static_cast<int32_t>(SendMessageW(Window(Row::kListView), LVM_GETNEXTITEM,
                                             static_cast<WPARAM>(-1), LVNI_FOCUSED));
}

int32_t CInterfaceGUI::GetCurrentTab() {
    return static_cast<int32_t>(SendMessageW(Window(Row::kPageTab), TCM_GETCURSEL, 0, 0));
}
