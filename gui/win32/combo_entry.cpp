/*
 * Sizes a buffer from the entry's reported length, reads into it, and fills text only when both
 * messages succeed.
 */
#include "gui/win32/combo_entry.h"

#include <cwchar>

bool ReadComboEntry(HWND combo, LRESULT index, std::wstring& text) {
    text.clear();
    const LRESULT length = SendMessageW(combo, CB_GETLBTEXTLEN, index, 0);
    if (length == CB_ERR) return false;
    // CB_GETLBTEXT writes the terminator too.
    std::wstring whole(static_cast<std::size_t>(length) + 1, L'\0');
    if (SendMessageW(combo, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(&whole[0])) == CB_ERR) {
        return false;
    }
    // The reported length may exceed the real one, so cut at the terminator.
    whole.resize(std::wcslen(whole.c_str()));
    text = std::move(whole);
    return true;
}
