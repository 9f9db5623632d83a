#include "gui/win32/dpi_scale.h"

namespace {

using GetDpiForWindowCall = UINT(WINAPI*)(HWND);
using AdjustForDpiCall = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);

// Both calls are missing before Windows 10 1607: they are looked up, so that
// the program still starts on an older system (at its one system DPI).
// Through void*: a FARPROC cast straight to another function type is warned about.
void* User32Call(const char* name) {
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    return user32 ? reinterpret_cast<void*>(GetProcAddress(user32, name)) : nullptr;
}

UINT ScreenDpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSX) : 0;
    if (screen) ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<UINT>(dpi) : kDesignDpi;
}

}  // namespace

int ScaleToDpi(int value, UINT dpi) {
    return MulDiv(value, static_cast<int>(dpi), static_cast<int>(kDesignDpi));
}

int UnscaleFromDpi(int value, UINT dpi) {
    if (dpi == 0) return value;
    return MulDiv(value, static_cast<int>(kDesignDpi), static_cast<int>(dpi));
}

RECT ScaleRect(const RECT& rect, UINT dpi) {
    return {ScaleToDpi(rect.left, dpi), ScaleToDpi(rect.top, dpi), ScaleToDpi(rect.right, dpi),
            ScaleToDpi(rect.bottom, dpi)};
}

UINT WindowDpi(HWND window) {
    static const auto getDpiForWindow =
        reinterpret_cast<GetDpiForWindowCall>(User32Call("GetDpiForWindow"));
    const UINT dpi = getDpiForWindow && window ? getDpiForWindow(window) : 0;
    return dpi != 0 ? dpi : ScreenDpi();
}

SIZE FrameSizeForClient(SIZE client, DWORD style, bool menu, DWORD exStyle, UINT dpi) {
    static const auto adjustForDpi =
        reinterpret_cast<AdjustForDpiCall>(User32Call("AdjustWindowRectExForDpi"));
    RECT frame = {0, 0, client.cx, client.cy};
    if (adjustForDpi) {
        adjustForDpi(&frame, style, menu ? TRUE : FALSE, exStyle, dpi);
    } else {
        AdjustWindowRectEx(&frame, style, menu ? TRUE : FALSE, exStyle);
    }
    return {frame.right - frame.left, frame.bottom - frame.top};
}
