// The window's side of vexal.ini: its controls filled from what the settings
// store reads while the window is created, and what they hold handed to the
// store when it is destroyed. Sizes are stored at 96 DPI and shown at the
// window's DPI.
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "gui/interface_gui.h"
#include "gui/settings/history_table.h"
#include "gui/win32/column_order.h"
#include "gui/win32/combo_entry.h"
#include "gui/win32/dpi_scale.h"
#include "gui/win32/visible_position.h"
#include "gui/win32/window_text.h"
#include "gui/window/control_table.h"

namespace {

StoredHistory ComboHistory(HWND combo) {
    StoredHistory history;
    const LRESULT count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
    if (count == CB_ERR) return history;
    for (LRESULT i = 0; i < count; ++i) {
        std::wstring text;
        ReadComboEntry(combo, i, text);
        history.entries.push_back(text);
    }
    history.selected = static_cast<int32_t>(SendMessageW(combo, CB_GETCURSEL, 0, 0));
    return history;
}

}  // namespace

// ---------------------------------------------------------------- Reading

void CInterfaceGUI::LoadWindowPlacement() {
    sizeMode_ = settings_.ReadSizeMode();
    const POINT stored = settings_.ReadPosition();
    SetClientSize(StoredClientSize(stored));
    startsMaximized_ = settings_.ReadMaximized();
    // A position from another screen layout would open the window where it
    // cannot be seen, and it would be stored again at the end.
    const POINT shown = VisibleWindowPosition(mainWindow_, stored);
    windowX_ = shown.x;
    windowY_ = shown.y;
    SetWindowPos(mainWindow_, nullptr, windowX_, windowY_, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

SIZE CInterfaceGUI::StoredClientSize(POINT position) {
    const SIZE mode = ModeClientSize();
    const SIZE design = {UnscaleFromDpi(mode.cx, dpi_), UnscaleFromDpi(mode.cy, dpi_)};
    const SIZE stored = settings_.ReadClientSize(design);
    // Never smaller than the size mode's layout, and never larger than the
    // monitor, where a size from another screen would leave a part unseen.
    SIZE client = {std::max(mode.cx, static_cast<LONG>(ScaleToDpi(stored.cx, dpi_))),
                   std::max(mode.cy, static_cast<LONG>(ScaleToDpi(stored.cy, dpi_)))};
    const SIZE frame = FrameSizeOf(client);
    const SIZE shown = SizeWithinWorkArea(position, frame);
    client.cx = std::max(mode.cx, client.cx - (frame.cx - shown.cx));
    client.cy = std::max(mode.cy, client.cy - (frame.cy - shown.cy));
    return client;
}

void CInterfaceGUI::LoadControlSettings() {
    // The boxes first, so that the texts' change notifications preview with them.
    ShowOptionWords(settings_.ReadChecks());
    LoadEditTexts();
    for (int history = 0; history < static_cast<int>(std::size(kHistoryTable)); ++history) {
        LoadHistory(history);
    }
    ReadOptionControls();
}

void CInterfaceGUI::LoadEditTexts() {
    for (int row = 0; row < kControlTableSize; ++row) {
        const InputPart& input = kControlTable[row].input;
        if (input.reach != Reach::kText || !input.key) continue;
        SetWindowTextW(RowWindow(row), settings_.ReadText(row).c_str());
    }
}

void CInterfaceGUI::LoadHistory(int history) {
    HWND combo = Window(kHistoryTable[history].slot);
    const StoredHistory stored = settings_.ReadHistory(history);
    for (const std::wstring& entry : stored.entries) {
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
    }
    SendMessageW(combo, CB_SETCURSEL, stored.selected, 0);
}

void CInterfaceGUI::CreateListColumns() {
    for (int column = 0; column < kListColumnCount; ++column) {
        InsertListColumn(column, ScaleToDpi(settings_.ReadColumnWidth(column), dpi_),
                         kListColumns[column].text);
    }
    // The headers can be dragged into another order, which is stored.
    HWND list = Window(ControlSlot::kListView);
    SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_HEADERDRAGDROP, LVS_EX_HEADERDRAGDROP);
    LoadColumnOrder();
}

// The order is by the columns' indices, which the list's cells, sort and
// exports go by and which never change. A damaged value gets the default.
void CInterfaceGUI::LoadColumnOrder() {
    std::vector<int> order = ParseColumnOrder(settings_.ReadColumnOrder(), kListColumnCount);
    if (order.empty()) order = ParseColumnOrder(kDefaultColumnOrder, kListColumnCount);
    SendMessageW(Window(ControlSlot::kListView), LVM_SETCOLUMNORDERARRAY, order.size(),
                 reinterpret_cast<LPARAM>(order.data()));
}

void CInterfaceGUI::InsertListColumn(int column, int32_t width, const wchar_t* text) {
    column_ = {};
    column_.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
    column_.fmt = LVCFMT_LEFT;
    column_.cx = width;
    column_.pszText = const_cast<wchar_t*>(text);
    column_.iSubItem = column;
    SendMessageW(Window(ControlSlot::kListView), LVM_INSERTCOLUMNW, column,
                 reinterpret_cast<LPARAM>(&column_));
}

// ---------------------------------------------------------------- Writing

void CInterfaceGUI::Shutdown() {
    // Runs once per window: a second call finds nothing to save.
    if (!mainWindow_) return;
    StopConflictSearch();
    settings_.Save(CurrentSettings());
    DeleteFonts();
    mainWindow_ = nullptr;
    windows_.clear();
}

WindowSettings CInterfaceGUI::CurrentSettings() {
    WindowSettings settings;
    settings.sizeMode = sizeMode_;
    settings.maximized = IsZoomed(mainWindow_) != FALSE;
    if (restoredClient_.cx > 0 && restoredClient_.cy > 0) {
        settings.restoredClient = {UnscaleFromDpi(restoredClient_.cx, dpi_),
                                   UnscaleFromDpi(restoredClient_.cy, dpi_)};
    }
    GetWindowRect(mainWindow_, &settings.frame);
    settings.texts.resize(kControlTableSize);
    for (int row = 0; row < kControlTableSize; ++row) {
        const InputPart& input = kControlTable[row].input;
        if (input.reach == Reach::kBit)
            settings.checks.SetBits(input.group, input.bit, IsChecked(row));
        if (input.reach == Reach::kText) settings.texts[row] = WindowText(RowWindow(row));
    }
    for (const HistoryRow& history : kHistoryTable) {
        settings.histories.push_back(ComboHistory(Window(history.slot)));
    }
    HWND list = Window(ControlSlot::kListView);
    for (int column = 0; column < kListColumnCount; ++column) {
        const auto width = static_cast<int>(SendMessageW(list, LVM_GETCOLUMNWIDTH, column, 0));
        settings.columnWidths.push_back(UnscaleFromDpi(width, dpi_));
    }
    std::vector<int> order(static_cast<std::size_t>(kListColumnCount), 0);
    if (SendMessageW(list, LVM_GETCOLUMNORDERARRAY, order.size(),
                     reinterpret_cast<LPARAM>(order.data()))) {
        settings.columnOrder = FormatColumnOrder(order);
    }
    return settings;
}

// ---------------------------------------------------------------- Commands

bool CInterfaceGUI::GetSettingsPath(vchar* buffer, int32_t size) {
    const std::wstring& path = settings_.Path();
    if (!buffer || path.empty()) return false;
    if (size < static_cast<int32_t>(path.size()) + 1) return false;
    CopyText(buffer, static_cast<std::size_t>(size), path.c_str());
    return true;
}
