// Window size and control placement for the two screen sizes.
#include <windows.h>

#include "gui/interface_gui.h"
#include "gui/window/control_table.h"
#include "gui/window/main_window.h"

namespace {

// The tab controls end the control table: both are placed before either
// gets its font.
constexpr int kTabControlCount = 2;

struct ClientSize {
    int width, height;
};
constexpr ClientSize kSmallClient = {620, 360};
constexpr ClientSize kMediumClient = {740, 438};
constexpr int kMediumMode = 1;

void Place(HWND window, const Box& box) {
    SetWindowPos(window, HWND_TOP, box.x, box.y, box.width, box.height, 0);
}

const Box& BoxOf(const ControlRow& row, bool medium) { return medium ? row.medium : row.small; }

bool IsNowhere(const Box& box) { return box.width == 0 && box.height == 0; }

void SetFont(HWND window, HFONT font) {
    SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
}

}  // namespace

void CInterfaceGUI::SetWindowSize(int32_t mode) {
    const ClientSize size = mode == kMediumMode ? kMediumClient : kSmallClient;
    clientWidth_ = size.width;
    clientHeight_ = size.height;
    RECT frame = {0, 0, size.width, size.height};
    AdjustWindowRect(&frame, kMainWindowStyle, TRUE);
    SetWindowPos(mainWindow_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CInterfaceGUI::ApplyScreenSize(int32_t mode) {
    sizeMode_ = mode == kMediumMode ? kMediumMode : 0;
    SetWindowSize(sizeMode_);
    PlaceWindows();
}

// The table's rows are in Tab order, and a window placed later lies on top
// (and comes earlier in Tab order): the windows are placed from the last row
// to the first.
void CInterfaceGUI::PlaceWindows() {
    const bool medium = sizeMode_ == kMediumMode;
    const HFONT font = CurrentFont();
    const int firstTab = kControlTableSize - kTabControlCount;
    for (int row = kControlTableSize - 1; row >= firstTab; --row) {
        Place(RowWindow(row), BoxOf(kControlTable[row], medium));
    }
    for (int row = kControlTableSize - 1; row >= firstTab; --row) SetFont(RowWindow(row), font);
    for (int row = firstTab - 1; row >= 0; --row) {
        const ControlRow& control = kControlTable[row];
        if (IsNowhere(control.small)) continue;
        HWND window = RowWindow(row);
        Place(window, BoxOf(control, medium));
        SetFont(window, font);
    }
}
