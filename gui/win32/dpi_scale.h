// Pixels at a window's DPI: a layout designed at 96 DPI (100 %) is drawn at
// the DPI of the monitor the window is on, as a per-monitor DPI-aware window
// must do itself.
#pragma once

#include <windows.h>

// The DPI a layout in plain pixels was designed for.
inline constexpr UINT kDesignDpi = 96;

// value, designed at kDesignDpi, at dpi (rounded to the nearest pixel).
int ScaleToDpi(int value, UINT dpi);
// value at dpi, back at kDesignDpi: what a stored size keeps, so that it means
// the same on every monitor.
int UnscaleFromDpi(int value, UINT dpi);

// rect at dpi. Its edges are scaled, not its size, so that rectangles that
// touch at kDesignDpi still touch and never overlap.
RECT ScaleRect(const RECT& rect, UINT dpi);

// The DPI of the monitor the window is on (GetDpiForWindow where the system
// has it, which Windows 10 1607 and later do, else the screen's logical DPI).
UINT WindowDpi(HWND window);

// The window rectangle of a window of that style, menu and extended style
// whose client area is `client` at dpi (AdjustWindowRectExForDpi where the
// system has it, else AdjustWindowRectEx, whose frame is that of the system DPI).
SIZE FrameSizeForClient(SIZE client, DWORD style, bool menu, DWORD exStyle, UINT dpi);
