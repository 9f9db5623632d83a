/*
 * Writes a window's top left corner through Profile::WriteNumber, testing x and y separately
 * against the desktop window's rectangle, so one can be stored without the other. The HWND
 * overload only fetches the rectangle and hands it to the RECT one.
 */
#include "gui/win32/stored_position.h"

#include "gui/win32/profile.h"

namespace {

const wchar_t kXKey[] = L"x";
const wchar_t kYKey[] = L"y";

bool IsWithin(LONG value, LONG last) { return value >= 0 && value <= last; }

}  // namespace

void SaveWindowPosition(const std::wstring& path, const wchar_t* section, HWND window) {
    RECT frame = {};
    GetWindowRect(window, &frame);
    SaveWindowPosition(path, section, frame);
}

void SaveWindowPosition(const std::wstring& path, const wchar_t* section, const RECT& frame) {
    RECT desktop = {};
    GetWindowRect(GetDesktopWindow(), &desktop);
    if (IsWithin(frame.left, desktop.right)) {
        Profile::WriteNumber(path, section, kXKey, frame.left);
    }
    if (IsWithin(frame.top, desktop.bottom)) {
        Profile::WriteNumber(path, section, kYKey, frame.top);
    }
}
