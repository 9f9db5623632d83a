/*
 * Reads the desktop and window rectangles once, then tests and writes each coordinate on its own,
 * so one can be stored while the other keeps its old value.
 */
#include "gui/win32/stored_position.h"

#include "gui/win32/profile.h"

namespace {

const wchar_t kXKey[] = L"x";
const wchar_t kYKey[] = L"y";

// Both ends count: with last 1920, 0 and 1920 pass, -1 and 1921 do not.
bool IsWithin(LONG value, LONG last) { return value >= 0 && value <= last; }

}  // namespace

void SaveWindowPosition(const std::wstring& path, const wchar_t* section, HWND window) {
    RECT desktop = {};
    RECT frame = {};
    GetWindowRect(GetDesktopWindow(), &desktop);
    GetWindowRect(window, &frame);
    if (IsWithin(frame.left, desktop.right)) {
        Profile::WriteNumber(path, section, kXKey, frame.left);
    }
    if (IsWithin(frame.top, desktop.bottom)) {
        Profile::WriteNumber(path, section, kYKey, frame.top);
    }
}
