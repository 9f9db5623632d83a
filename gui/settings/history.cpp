// The find and replace histories: drop-down lists paired with an edit, filled
// by the Save button and read back by Load.
#include <windows.h>

#include <string>

#include "core/identifiers.h"
#include "gui/interface_gui.h"
#include "gui/settings/history_table.h"
#include "gui/win32/combo_entry.h"

namespace {

// The text of entry index, cut to kMaxPath - 1 characters whatever its length.
void ReadEntry(HWND combo, LRESULT index, vchar (&text)[kMaxPath]) {
    std::wstring whole;
    ReadComboEntry(combo, index, whole);
    CopyText(text, kMaxPath, whole.c_str());
}

}  // namespace

void CInterfaceGUI::SaveToHistory(int32_t comboId) {
    const HistoryRow* history = FindHistoryRow(comboId);
    if (!history) return;
    HWND combo = Window(history->slot);
    const LRESULT count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
    if (count == CB_ERR) return;
    vchar text[kMaxPath] = {};
    GetControlText(text, kMaxPath, history->pairedTextId);
    SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    if (count == 0) SendMessageW(combo, CB_SETCURSEL, 0, 0);
}

void CInterfaceGUI::LoadFromHistory(int32_t comboId) {
    const HistoryRow* history = FindHistoryRow(comboId);
    if (!history) return;
    HWND combo = Window(history->slot);
    const LRESULT selected = SendMessageW(combo, CB_GETCURSEL, 0, 0);
    if (selected == CB_ERR) return;
    vchar text[kMaxPath];
    ReadEntry(combo, selected, text);
    SetControlText(text, history->pairedTextId);
}

void CInterfaceGUI::DeleteFromHistory(int32_t comboId) {
    const HistoryRow* history = FindHistoryRow(comboId);
    if (!history) return;
    HWND combo = Window(history->slot);
    const LRESULT selected = SendMessageW(combo, CB_GETCURSEL, 0, 0);
    if (selected == CB_ERR) return;
    const LRESULT count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
    if (count == CB_ERR) return;
    SendMessageW(combo, CB_DELETESTRING, selected, 0);
    // The entry that followed takes the place; after the last one, the one before.
    const LRESULT next = selected + 1 == count ? selected - 1 : selected;
    SendMessageW(combo, CB_SETCURSEL, next, 0);
}
