// A window's text as a string: edits, labels and buttons alike.
#pragma once

#include <windows.h>

#include <string>

// The text of `window`, at most `capacity` - 1 characters.
inline std::wstring WindowText(HWND window, int capacity = MAX_PATH) {
    std::wstring text(static_cast<std::size_t>(capacity), L'\0');
    const int length = GetWindowTextW(window, text.data(), capacity);
    text.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
    return text;
}
