// Window size and control placement: the two screen sizes of the layout
// table, at the window's DPI, and a window made larger than its size mode.
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <algorithm>

#include "gui/interface_gui.h"
#include "gui/win32/dpi_scale.h"
#include "gui/window/control_table.h"
#include "gui/window/main_window.h"

namespace {

// The tab controls end the control table: both are placed before either
// gets its font.
constexpr int kTabControlCount = 2;

// The client area of each size mode at 96 DPI: the table's boxes fill it.
constexpr SIZE kSmallClient = {620, 360};
constexpr SIZE kMediumClient = {740, 438};
constexpr int kMediumMode = 1;

SIZE DesignClientOf(int32_t mode) { return mode == kMediumMode ? kMediumClient : kSmallClient; }

// The box at dpi, grown by the extra width and height the window has beyond
// its size mode as far as its row takes them.
RECT PlacedRect(const ControlRow& row, const Box& box, UINT dpi, SIZE extra) {
    RECT rect = ScaleRect({box.x, box.y, box.x + box.width, box.y + box.height}, dpi);
    if (row.grows & Grow::kWidth) rect.right += extra.cx;
    if (row.grows & Grow::kHeight) rect.bottom += extra.cy;
    return rect;
}

void Place(HWND window, const RECT& rect) {
    SetWindowPos(window, HWND_TOP, rect.left, rect.top, rect.right - rect.left,
                 rect.bottom - rect.top, 0);
}

const Box& BoxOf(const ControlRow& row, bool medium) { return medium ? row.medium : row.small; }

void SetFont(HWND window, HFONT font) {
    SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
}

}  // namespace

SIZE CInterfaceGUI::ModeClientSize() const {
    const SIZE design = DesignClientOf(sizeMode_);
    return {ScaleToDpi(design.cx, dpi_), ScaleToDpi(design.cy, dpi_)};
}

SIZE CInterfaceGUI::FrameSizeOf(SIZE client) const {
    return FrameSizeForClient(client, kMainWindowStyle, true, kMainWindowExStyle, dpi_);
}

SIZE CInterfaceGUI::MinimumFrameSize() const { return FrameSizeOf(ModeClientSize()); }

void CInterfaceGUI::SetClientSize(SIZE client) {
    clientWidth_ = client.cx;
    clientHeight_ = client.cy;
    const SIZE frame = FrameSizeOf(client);
    SetWindowPos(mainWindow_, nullptr, 0, 0, frame.cx, frame.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CInterfaceGUI::ApplyScreenSize(int32_t mode) {
    sizeMode_ = mode == kMediumMode ? kMediumMode : 0;
    // Each size is exact: a maximized window is restored to it first.
    if (IsZoomed(mainWindow_)) ShowWindow(mainWindow_, SW_RESTORE);
    SetClientSize(ModeClientSize());
    PlaceWindows();
}

void CInterfaceGUI::OnClientResized(UINT kind, SIZE client) {
    if (kind == SIZE_MINIMIZED) return;
    clientWidth_ = client.cx;
    clientHeight_ = client.cy;
    if (kind == SIZE_RESTORED) restoredClient_ = client;
    // The first show of the window tells the size its windows were just
    // placed for: placing every one again cost the start a tenth of it.
    if (placedFor_ == Placement{client.cx, client.cy, sizeMode_, dpi_}) return;
    PlaceWindows();
}

// The table's rows are in Tab order, and a window placed later lies on top
// (and comes earlier in Tab order): the windows are placed from the last row
// to the first.
void CInterfaceGUI::PlaceWindows() {
    // The main window's first sizes come before its windows are made.
    if (!RowWindow(kControlTableSize - 1)) return;
    const bool medium = sizeMode_ == kMediumMode;
    const HFONT font = CurrentFont();
    const SIZE mode = ModeClientSize();
    const SIZE extra = {std::max<LONG>(0, clientWidth_ - mode.cx),
                        std::max<LONG>(0, clientHeight_ - mode.cy)};
    const int firstTab = kControlTableSize - kTabControlCount;
    for (int row = kControlTableSize - 1; row >= firstTab; --row) {
        const ControlRow& control = kControlTable[row];
        Place(RowWindow(row), PlacedRect(control, BoxOf(control, medium), dpi_, extra));
    }
    for (int row = kControlTableSize - 1; row >= firstTab; --row) SetFont(RowWindow(row), font);
    for (int row = firstTab - 1; row >= 0; --row) {
        const ControlRow& control = kControlTable[row];
        HWND window = RowWindow(row);
        Place(window, PlacedRect(control, BoxOf(control, medium), dpi_, extra));
        SetFont(window, font);
    }
    placedFor_ = {clientWidth_, clientHeight_, sizeMode_, dpi_};
}

void CInterfaceGUI::ApplyDpi(UINT dpi, const RECT& suggested) {
    if (dpi == 0) return;
    const UINT oldDpi = dpi_;
    dpi_ = dpi;
    // The windows keep the old fonts until they are placed with the new ones.
    const HFONT oldLarge = largeFont_;
    const HFONT oldSmall = smallFont_;
    largeFont_ = nullptr;
    smallFont_ = nullptr;
    CreateFonts();
    ScaleColumnWidths(oldDpi);
    SetWindowPos(mainWindow_, nullptr, suggested.left, suggested.top,
                 suggested.right - suggested.left, suggested.bottom - suggested.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    // Also when the suggested size is the present one, and no WM_SIZE came.
    PlaceWindows();
    if (oldLarge) DeleteObject(oldLarge);
    if (oldSmall) DeleteObject(oldSmall);
}

void CInterfaceGUI::ScaleColumnWidths(UINT oldDpi) {
    HWND list = Window(ControlSlot::kListView);
    HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
    const auto columns = static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
    for (int column = 0; column < columns; ++column) {
        const auto width = static_cast<int>(SendMessageW(list, LVM_GETCOLUMNWIDTH, column, 0));
        SendMessageW(list, LVM_SETCOLUMNWIDTH, column,
                     MulDiv(width, static_cast<int>(dpi_), static_cast<int>(oldDpi)));
    }
}
