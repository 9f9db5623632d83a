#include "tests/gui/support/label_fit.h"

#include <commctrl.h>

#include "tests/gui/support/modal_watcher.h"
#include "tests/gui/support/test_helpers.h"

namespace vexal_test {
namespace {

// At 96 DPI: a check box's or radio's square and the gap before its text; a
// push button's border and margins; a sunken label's edges.
constexpr int kCheckGlyphWidth = 17;
constexpr int kPushMargin = 6;
constexpr int kLabelEdges = 2;
constexpr int kDesignDpi = 96;

std::wstring ClassOf(HWND window) {
    wchar_t name[64] = L"";
    GetClassNameW(window, name, 64);
    return name;
}

DWORD StyleOf(HWND window) { return static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)); }

bool IsButton(HWND window) { return _wcsicmp(ClassOf(window).c_str(), WC_BUTTONW) == 0; }
bool IsStatic(HWND window) { return _wcsicmp(ClassOf(window).c_str(), WC_STATICW) == 0; }

bool IsCheckOrRadio(DWORD type) {
    return type == BS_AUTOCHECKBOX || type == BS_CHECKBOX || type == BS_AUTORADIOBUTTON ||
           type == BS_RADIOBUTTON || type == BS_3STATE || type == BS_AUTO3STATE;
}

// The control's rectangle in its parent's client coordinates.
RECT BoxOf(HWND control) {
    RECT r = {};
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

std::string Describe(const std::wstring& text, SIZE drawn, const RECT& box, int room, int dpi) {
    return Utf8(text + L": drawn " + std::to_wstring(drawn.cx) + L"x" + std::to_wstring(drawn.cy) +
                L" + " + std::to_wstring(room) + L" in a box of " +
                std::to_wstring(box.right - box.left) + L"x" +
                std::to_wstring(box.bottom - box.top) + L" at " + std::to_wstring(dpi) + L" DPI");
}

}  // namespace

int RoomBesideText(HWND control, int dpi) {
    if (IsButton(control)) {
        const DWORD type = StyleOf(control) & BS_TYPEMASK;
        if (type == BS_GROUPBOX) return -1;
        return MulDiv(IsCheckOrRadio(type) ? kCheckGlyphWidth : kPushMargin, dpi, kDesignDpi);
    }
    if (IsStatic(control)) return MulDiv(kLabelEdges, dpi, kDesignDpi);
    return -1;
}

SIZE DrawnTextSize(HWND control) {
    const std::wstring text = ControlText(control);
    HDC dc = GetDC(control);
    auto font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
    HGDIOBJ old = SelectObject(dc, font);
    RECT r = {0, 0, 0, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_CALCRECT | DT_SINGLELINE);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return {r.right - r.left, r.bottom - r.top};
}

LabelFit FitOfLabels(HWND parent) {
    LabelFit fit;
    const int dpi = static_cast<int>(GetDpiForWindow(parent));
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const int room = RoomBesideText(child, dpi);
        const std::wstring text = ControlText(child);
        if (room < 0 || text.empty()) continue;
        const SIZE drawn = DrawnTextSize(child);
        const RECT box = BoxOf(child);
        ++fit.measured;
        if (drawn.cx + room > box.right - box.left || drawn.cy > box.bottom - box.top) {
            fit.unfit.push_back(Describe(text, drawn, box, room, dpi));
        }
    }
    return fit;
}

}  // namespace vexal_test
