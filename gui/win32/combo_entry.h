// Reading one entry of a combo box's list.
#pragma once

#include <windows.h>

#include <string>

// The whole text of entry index of combo; false, with text empty, when the
// box has no such entry.
bool ReadComboEntry(HWND combo, LRESULT index, std::wstring& text);
