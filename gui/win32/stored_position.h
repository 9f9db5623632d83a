// A window's position kept in an INI file, as the keys "x" and "y" of a
// section.
#pragma once

#include <windows.h>

#include <string>

// Writes the window's top left corner to section; a coordinate off the
// desktop (a window moved beyond its left or top edge, or past its far end)
// keeps the value already in the file.
void SaveWindowPosition(const std::wstring& path, const wchar_t* section, HWND window);
// The same for a window whose rectangle was taken before it closed.
void SaveWindowPosition(const std::wstring& path, const wchar_t* section, const RECT& frame);
