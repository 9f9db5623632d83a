// The state of check boxes and radio buttons. A button reports exactly
// BST_CHECKED when ticked (BST_INDETERMINATE counts as not ticked).
#pragma once

#include <windows.h>

inline bool IsChecked(HWND button) {
    return SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

inline bool IsChecked(HWND dialog, int control) {
    return IsDlgButtonChecked(dialog, control) == BST_CHECKED;
}

inline void SetChecked(HWND button, bool checked) {
    SendMessageW(button, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}
