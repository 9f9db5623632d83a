// Creation of the main window's windows from the control table, GetControl
// and ShowControlGroup.
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <cstddef>

#include "core/identifiers.h"
#include "gui/interface_gui.h"
#include "gui/settings/history_table.h"
#include "gui/win32/dpi_scale.h"
#include "gui/window/control_table.h"

namespace {

constexpr int32_t kGroupBits[] = {ControlGroup::kPreview, ControlGroup::kReplacePage,
                                  ControlGroup::kOperationsPage, ControlGroup::kRegexPage,
                                  ControlGroup::kListArea};

// One tab of a tab control: which control, at which index, with which text.
struct TabItem {
    int slot;
    int index;
    const wchar_t* text;
};
constexpr TabItem kTabItems[] = {
    {ControlSlot::kPageTab, 0, L"文字列置換"},
    {ControlSlot::kListTab, 0, L"ListView"},
    {ControlSlot::kPageTab, 1, L"文字列操作"},
    {ControlSlot::kPageTab, 2, L"正規表現"},
};

// Adds the rectangle of `control`, in the client coordinates of its parent,
// to `area`.
void AddWindowArea(HWND control, RECT* area) {
    RECT r = {};
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&r), 2);
    UnionRect(area, area, &r);
}

// Every window starts without a size: PlaceWindows places it.
HWND CreateChild(HWND parent, const ControlRow& row) {
    auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE));
    return CreateWindowExW(
        row.exStyle, row.className, row.text, WS_CHILD | WS_CLIPSIBLINGS | row.style, 0, 0, 0, 0,
        parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kChildId)), instance, nullptr);
}

}  // namespace

// The path strings release themselves; each font is deleted here only if
// Shutdown has not deleted it already.
CInterfaceGUI::~CInterfaceGUI() { DeleteFonts(); }

void CInterfaceGUI::Create(NativeHandle mainWindow) {
    mainWindow_ = reinterpret_cast<HWND>(mainWindow);
    // The layout and the fonts are drawn at the DPI of the window's monitor.
    dpi_ = WindowDpi(mainWindow_);
    windows_.assign(static_cast<std::size_t>(kControlTableSize), nullptr);
    // A new list view starts empty, and so do the rows it shows.
    list_.Rows().Clear();
    lastListedFolder_.clear();
    listDrawingOff_ = false;
    quietStateChanges_ = 0;
    CreateFonts();
    settings_.Open();
    LoadWindowPlacement();
    // Registers the common-control classes before the first of them is made.
    INITCOMMONCONTROLSEX classes = {sizeof(classes),
                                    ICC_TAB_CLASSES | ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&classes);
    CreateControls();
    CreateTabItems();
    LoadControlSettings();
    CreateListColumns();
    ForgetListOutcomes();
    PlaceWindows();
}

void CInterfaceGUI::CreateControls() {
    for (int row = 0; row < kControlTableSize; ++row) {
        windows_[static_cast<std::size_t>(row)] = CreateChild(mainWindow_, kControlTable[row]);
    }
    for (const HistoryRow& history : kHistoryTable) {
        SendMessageW(Window(history.slot), CB_SETCURSEL, 0, 0);
    }
}

void CInterfaceGUI::CreateTabItems() {
    for (const TabItem& tab : kTabItems) {
        TCITEMW item = {};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<wchar_t*>(tab.text);
        SendMessageW(Window(tab.slot), TCM_INSERTITEMW, tab.index, reinterpret_cast<LPARAM>(&item));
    }
    for (int slot : {ControlSlot::kPageTab, ControlSlot::kListTab}) {
        SendMessageW(Window(slot), TCM_SETCURSEL, 0, 0);
        SendMessageW(Window(slot), WM_SETFONT, reinterpret_cast<WPARAM>(CurrentFont()), FALSE);
    }
}

HWND CInterfaceGUI::Window(int slot) const { return RowWindow(RowOfSlot(slot)); }

HWND CInterfaceGUI::RowWindow(int row) const {
    // Before Create and after Shutdown no window is there.
    if (static_cast<std::size_t>(row) >= windows_.size()) return nullptr;
    return windows_[static_cast<std::size_t>(row)];
}

const ControlRow* CInterfaceGUI::RowOfWindow(HWND window) const {
    if (!window) return nullptr;
    for (int row = 0; row < kControlTableSize; ++row) {
        if (RowWindow(row) == window) return &kControlTable[row];
    }
    return nullptr;
}

NativeHandle CInterfaceGUI::GetControl(int32_t controlId) {
    if (controlId == 0) return kNoHandle;
    for (int row = 0; row < kControlTableSize; ++row) {
        if (kControlTable[row].controlId != controlId) continue;
        HWND control = RowWindow(row);
        return control ? reinterpret_cast<NativeHandle>(control) : kNoHandle;
    }
    return kNoHandle;
}

void CInterfaceGUI::ShowControlGroup(int32_t groups, bool show) {
    const int command = show ? SW_SHOW : SW_HIDE;
    RECT left = {};
    for (int32_t bit : kGroupBits) {
        if ((groups & bit) == 0) continue;
        for (int row = 0; row < kControlTableSize; ++row) {
            HWND control = RowWindow(row);
            if (kControlTable[row].page != bit || !control) continue;
            if (!show && IsWindowVisible(control)) AddWindowArea(control, &left);
            ShowWindow(control, command);
        }
    }
    // The controls that stay where a hidden one was (a group box draws no
    // background) are drawn again over the whole area, so nothing of the
    // hidden ones stays on the screen.
    if (!IsRectEmpty(&left)) {
        RedrawWindow(mainWindow_, &left, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }
}

int32_t CInterfaceGUI::GetCurrentTab() {
    return static_cast<int32_t>(SendMessageW(Window(ControlSlot::kPageTab), TCM_GETCURSEL, 0, 0));
}
