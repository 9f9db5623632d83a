#include "gui/win32/centred_window.h"

#include <algorithm>

namespace {

// The box being opened by CentredMessageBox on this thread: the hook that
// sees it activated, and the window it is centred on. A box opened from
// within another's hook would find the first still set: one at a time.
struct PendingBox {
    HHOOK hook = nullptr;
    HWND owner = nullptr;
};
thread_local PendingBox pending;

// The first window this thread activates after the hook went in is the box.
LRESULT CALLBACK CentreBoxHook(int code, WPARAM wParam, LPARAM lParam) {
    const HHOOK hook = pending.hook;
    if (code == HCBT_ACTIVATE && hook) {
        CentreOnOwner(reinterpret_cast<HWND>(wParam), pending.owner);
        UnhookWindowsHookEx(hook);
        pending = {};
    }
    return CallNextHookEx(hook, code, wParam, lParam);
}

LONG Centred(LONG outerStart, LONG outerEnd, LONG size, LONG areaStart, LONG areaEnd) {
    const LONG start = outerStart + ((outerEnd - outerStart) - size) / 2;
    // Larger than the area: its top or left edge stays in view.
    return std::max(areaStart, std::min(start, areaEnd - size));
}

}  // namespace

void CentreOnOwner(HWND window, HWND owner) {
    if (!window || !owner || IsIconic(owner)) return;
    RECT frame = {};
    RECT ownerFrame = {};
    if (!GetWindowRect(window, &frame) || !GetWindowRect(owner, &ownerFrame)) return;
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof(monitor);
    if (!GetMonitorInfoW(MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST), &monitor)) return;
    const RECT& area = monitor.rcWork;
    const LONG width = frame.right - frame.left;
    const LONG height = frame.bottom - frame.top;
    const LONG x = Centred(ownerFrame.left, ownerFrame.right, width, area.left, area.right);
    const LONG y = Centred(ownerFrame.top, ownerFrame.bottom, height, area.top, area.bottom);
    SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int CentredMessageBox(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type) {
    if (owner && !pending.hook) {
        pending.owner = owner;
        pending.hook = SetWindowsHookExW(WH_CBT, CentreBoxHook, nullptr, GetCurrentThreadId());
    }
    const int answer = MessageBoxW(owner, text, caption, type);
    // A box that failed to open never activated: the hook goes now.
    if (pending.hook && pending.owner == owner) {
        UnhookWindowsHookEx(pending.hook);
        pending = {};
    }
    return answer;
}
