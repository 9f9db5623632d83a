/*
 * Checks a stored position against the monitors present now and caps a stored size to one
 * monitor's work area. VisibleWindowPosition builds the title bar the window would have there, and
 * CanBeGrabbed intersects it with a monitor. When a monitor query fails, the primary origin or the
 * unchanged size is returned.
 */
#include "gui/win32/visible_position.h"

#include <algorithm>

namespace {

// The part of the title bar that must be on a screen for the user to drag
// the window back: this wide, and the bar's whole height.
constexpr LONG kMinGripWidth = 40;
constexpr POINT kPrimaryOrigin = {0, 0};

RECT TitleBarAt(HWND window, POINT position) {
    RECT frame = {};
    GetWindowRect(window, &frame);
    const LONG width = frame.right - frame.left;
    const LONG barHeight = GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION);
    return {position.x, position.y, position.x + width, position.y + barHeight};
}

bool CanBeGrabbed(const RECT& bar) {
    HMONITOR monitor = MonitorFromRect(&bar, MONITOR_DEFAULTTONULL);
    if (!monitor) return false;
    MONITORINFO info = {};
    info.cbSize = sizeof(info);
    if (!GetMonitorInfoW(monitor, &info)) return false;
    RECT shown = {};
    if (!IntersectRect(&shown, &bar, &info.rcMonitor)) return false;
    // The monitor is the one that holds most of the bar. A bar 600 wide at x = -570, with no
    // monitor to its left, shows 30 pixels there and is refused; at x = -560 it shows 40 and
    // passes.
    return shown.right - shown.left >= kMinGripWidth &&
           shown.bottom - shown.top == bar.bottom - bar.top;
}

POINT PrimaryWorkAreaOrigin() {
    MONITORINFO info = {};
    info.cbSize = sizeof(info);
    HMONITOR primary = MonitorFromPoint(kPrimaryOrigin, MONITOR_DEFAULTTOPRIMARY);
    if (!GetMonitorInfoW(primary, &info)) return kPrimaryOrigin;
    return {info.rcWork.left, info.rcWork.top};
}

}  // namespace

POINT VisibleWindowPosition(HWND window, POINT stored) {
    if (CanBeGrabbed(TitleBarAt(window, stored))) return stored;
    return PrimaryWorkAreaOrigin();
}

SIZE SizeWithinWorkArea(POINT position, SIZE frame) {
    MONITORINFO info = {};
    info.cbSize = sizeof(info);
    HMONITOR monitor = MonitorFromPoint(position, MONITOR_DEFAULTTONEAREST);
    if (!GetMonitorInfoW(monitor, &info)) return frame;
    return {std::min(frame.cx, info.rcWork.right - info.rcWork.left),
            std::min(frame.cy, info.rcWork.bottom - info.rcWork.top)};
}
