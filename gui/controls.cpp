// Creation of the main window's content, GetControl and ShowControlGroup.
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <iterator>

#include "core/identifiers.h"
#include "gui/control_table.h"
#include "gui/interface_gui.h"

namespace {

constexpr DWORD kLabelStyle = SS_SUNKEN | SS_CENTERIMAGE | SS_CENTER;
constexpr DWORD kEditStyle = WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
// No WS_TABSTOP: the Tab key passes over the read-only preview fields.
constexpr DWORD kPreviewStyle = WS_BORDER | ES_READONLY | ES_AUTOHSCROLL;
constexpr DWORD kCheckStyle = WS_TABSTOP | BS_AUTOCHECKBOX | BS_LEFT;
constexpr DWORD kRadioStyle = WS_TABSTOP | BS_AUTORADIOBUTTON | BS_LEFT;
// Leaves out WS_TABSTOP, so the buttons are not Tab stops; the kExecute row adds the style for
// itself.
constexpr DWORD kPushStyle = BS_PUSHBUTTON | BS_CENTER;
constexpr DWORD kComboStyle = WS_VSCROLL | WS_HSCROLL | CBS_AUTOHSCROLL | CBS_DROPDOWNLIST;
constexpr DWORD kOperationLabelStyle = SS_CENTERIMAGE | SS_CENTER;

constexpr int32_t kPreview = ControlGroup::kPreview;
constexpr int32_t kReplacePage = ControlGroup::kReplacePage;
constexpr int32_t kOperationsPage = ControlGroup::kOperationsPage;
constexpr int32_t kListArea = ControlGroup::kListArea;

// Holds WS_CHILD and WS_VISIBLE itself: the tab controls bypass kControlTable, whose rows get
// WS_CHILD in CreateControls and start hidden.
constexpr DWORD kTabStyle =
    WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_GROUP | TCS_FOCUSONBUTTONDOWN;

const wchar_t kButton[] = L"Button";
const wchar_t kStatic[] = L"Static";
const wchar_t kEdit[] = L"Edit";
const wchar_t kComboBox[] = L"ComboBox";
const wchar_t kExtensionText[] = L"拡張子を含む(&E)";
const wchar_t kFrontText[] = L"前方";
const wchar_t kBackText[] = L"後方";

}  // namespace

using namespace ControlId;

// The first member names a ControlSlot and the last a ControlId, so the same word in one row means
// two different things. Row order matters for the radio buttons: an automatic radio button clears
// the others of its group, and a group runs from a WS_GROUP control to the next one. Without
// WS_GROUP on kNumberFrontRadio, the two front/back pairs would form one group in which only one
// of the four could be checked. A row with group 0 is never reached by ShowControlGroup, and one
// with controlId 0 cannot be had from GetControl.
const ControlEntry kControlTable[] = {
    {ControlSlot::kBeforeLabel, kStatic, L"変換元", 0, kLabelStyle, kPreview, 0},
    {ControlSlot::kAfterLabel, kStatic, L"変換後", 0, kLabelStyle, kPreview, 0},
    {ControlSlot::kBeforePreview, kEdit, nullptr, WS_EX_CLIENTEDGE, kPreviewStyle, kPreview, 0},
    {ControlSlot::kAfterPreview, kEdit, nullptr, WS_EX_CLIENTEDGE, kPreviewStyle, kPreview, 0},
    {ControlSlot::kExecute, kButton, L"変換実行", WS_EX_STATICEDGE,
     WS_BORDER | WS_TABSTOP | kPushStyle, kPreview, kExecute},

    {ControlSlot::kReplaceFrame, kButton, L"置換", 0, BS_GROUPBOX, kReplacePage, 0},
    {ControlSlot::kFindLabel, kStatic, L"検索する文字列", 0, kLabelStyle, kReplacePage, 0},
    {ControlSlot::kReplaceLabel, kStatic, L"置換後の文字列", 0, kLabelStyle, kReplacePage, 0},
    {ControlSlot::kOptionLabel, kStatic, L"オプション", 0, kLabelStyle, kReplacePage, 0},
    {ControlSlot::kFindEdit, kEdit, nullptr, WS_EX_CLIENTEDGE, WS_GROUP | kEditStyle, kReplacePage,
     kFindEdit},
    {ControlSlot::kReplaceEdit, kEdit, nullptr, WS_EX_CLIENTEDGE, kEditStyle, kReplacePage,
     kReplaceEdit},
    {ControlSlot::kCaseCheck, kButton, L"大文字と小文字を区別する(&C)", 0, kCheckStyle,
     kReplacePage, kCaseCheck},
    {ControlSlot::kExcludeExtCheck, kButton, L"検索対象に拡張子を含めない(&E)", 0, kCheckStyle,
     kReplacePage, kExcludeExtCheck},
    {ControlSlot::kWildcardCheck, kButton, L"ワイルドカード（*, ?）を使用する(&W)", 0, kCheckStyle,
     kReplacePage, kWildcardCheck},
    {ControlSlot::kRemoveCheck, kButton, L"変更したファイルをリストから消去(&D)", 0, kCheckStyle,
     kReplacePage, kRemoveCheck},
    {ControlSlot::kFindHistory, kComboBox, nullptr, 0, kComboStyle, kReplacePage, kFindHistory},
    {ControlSlot::kFindHistorySave, kButton, L"Save", WS_EX_STATICEDGE, kPushStyle, kReplacePage,
     kFindHistorySave},
    {ControlSlot::kFindHistoryLoad, kButton, L"Load", WS_EX_STATICEDGE, kPushStyle, kReplacePage,
     kFindHistoryLoad},
    {ControlSlot::kFindHistoryDel, kButton, L"Del", WS_EX_STATICEDGE, kPushStyle, kReplacePage,
     kFindHistoryDel},
    {ControlSlot::kReplaceHistory, kComboBox, nullptr, 0, kComboStyle, kReplacePage,
     kReplaceHistory},
    {ControlSlot::kReplaceHistorySave, kButton, L"Save", WS_EX_STATICEDGE, kPushStyle, kReplacePage,
     kReplaceHistorySave},
    {ControlSlot::kReplaceHistoryLoad, kButton, L"Load", WS_EX_STATICEDGE, kPushStyle, kReplacePage,
     kReplaceHistoryLoad},
    {ControlSlot::kReplaceHistoryDel, kButton, L"Del", WS_EX_STATICEDGE, kPushStyle, kReplacePage,
     kReplaceHistoryDel},

    {ControlSlot::kOperationsFrame, kButton, L"文字列操作", 0, BS_GROUPBOX, kOperationsPage, 0},
    {ControlSlot::kAddPositionFrame, kButton, nullptr, 0, BS_GROUPBOX, kOperationsPage, 0},
    {ControlSlot::kNumberPositionFrame, kButton, nullptr, 0, BS_GROUPBOX, kOperationsPage, 0},
    {ControlSlot::kBtoSExtFrame, kButton, nullptr, 0, BS_GROUPBOX, kOperationsPage, 0},
    {ControlSlot::kStoBExtFrame, kButton, nullptr, 0, BS_GROUPBOX, kOperationsPage, 0},
    {ControlSlot::kFtoHExtFrame, kButton, nullptr, 0, BS_GROUPBOX, kOperationsPage, 0},
    {ControlSlot::kHtoFExtFrame, kButton, nullptr, 0, BS_GROUPBOX, kOperationsPage, 0},
    {ControlSlot::kAddTextLabel, kStatic, L"付加文字列", WS_EX_CLIENTEDGE, kOperationLabelStyle,
     kOperationsPage, 0},
    {ControlSlot::kSeparatorLabel, kStatic, L"区切り文字", WS_EX_CLIENTEDGE, kOperationLabelStyle,
     kOperationsPage, 0},
    {ControlSlot::kDigitCountLabel, kStatic, L"桁数", WS_EX_CLIENTEDGE, kOperationLabelStyle,
     kOperationsPage, 0},
    {ControlSlot::kStartNumberLabel, kStatic, L"始数", WS_EX_CLIENTEDGE, kOperationLabelStyle,
     kOperationsPage, 0},
    {ControlSlot::kAddFrontRadio, kButton, kFrontText, 0, WS_GROUP | kRadioStyle, kOperationsPage,
     kAddFrontRadio},
    {ControlSlot::kAddBackRadio, kButton, kBackText, 0, kRadioStyle, kOperationsPage,
     kAddBackRadio},
    {ControlSlot::kNumberFrontRadio, kButton, kFrontText, 0, WS_GROUP | kRadioStyle,
     kOperationsPage, kNumberFrontRadio},
    {ControlSlot::kNumberBackRadio, kButton, kBackText, 0, kRadioStyle, kOperationsPage,
     kNumberBackRadio},
    {ControlSlot::kAddExtCheck, kButton, kExtensionText, 0, WS_GROUP | kCheckStyle, kOperationsPage,
     kAddExtCheck},
    {ControlSlot::kBtoSExtCheck, kButton, kExtensionText, 0, kCheckStyle, kOperationsPage,
     kBtoSExtCheck},
    {ControlSlot::kStoBExtCheck, kButton, kExtensionText, 0, kCheckStyle, kOperationsPage,
     kStoBExtCheck},
    {ControlSlot::kFtoHExtCheck, kButton, kExtensionText, 0, kCheckStyle, kOperationsPage,
     kFtoHExtCheck},
    {ControlSlot::kHtoFExtCheck, kButton, kExtensionText, 0, kCheckStyle, kOperationsPage,
     kHtoFExtCheck},
    {ControlSlot::kAddTextEdit, kEdit, nullptr, WS_EX_CLIENTEDGE, kEditStyle, kOperationsPage,
     kAddTextEdit},
    {ControlSlot::kSeparatorEdit, kEdit, nullptr, WS_EX_CLIENTEDGE, kEditStyle, kOperationsPage,
     kSeparatorEdit},
    {ControlSlot::kDigitCountEdit, kEdit, nullptr, WS_EX_CLIENTEDGE, ES_NUMBER | kEditStyle,
     kOperationsPage, kDigitCountEdit},
    {ControlSlot::kStartNumberEdit, kEdit, nullptr, WS_EX_CLIENTEDGE, ES_NUMBER | kEditStyle,
     kOperationsPage, kStartNumberEdit},
    {ControlSlot::kAddCheck, kButton, L"付加(&A)", 0, WS_GROUP | kCheckStyle, kOperationsPage,
     kAddCheck},
    {ControlSlot::kNumberCheck, kButton, L"ナンバリング(&N)", 0, kCheckStyle, kOperationsPage,
     kNumberCheck},
    {ControlSlot::kBtoSCheck, kButton, L"大文字 → 小文字(&S)", 0, kCheckStyle, kOperationsPage,
     kBtoSCheck},
    {ControlSlot::kStoBCheck, kButton, L"小文字 → 大文字(&B)", 0, kCheckStyle, kOperationsPage,
     kStoBCheck},
    {ControlSlot::kFtoHCheck, kButton, L"全角英数字 → 半角(&H)", 0, kCheckStyle, kOperationsPage,
     kFtoHCheck},
    {ControlSlot::kHtoFCheck, kButton, L"半角英数字 → 全角(&F)", 0, kCheckStyle, kOperationsPage,
     kHtoFCheck},

    {ControlSlot::kDirectoryButton, kButton, L"ﾃﾞｨﾚｸﾄﾘ選択", WS_EX_STATICEDGE,
     WS_GROUP | kPushStyle, kListArea, kDirectoryButton},
    {ControlSlot::kAddFilesButton, kButton, L"ファイル追加", WS_EX_STATICEDGE, kPushStyle,
     kListArea, kAddFilesButton},
    {ControlSlot::kDeleteButton, kButton, L"削除", WS_EX_STATICEDGE, kPushStyle, kListArea,
     kDeleteButton},
    {ControlSlot::kClearButton, kButton, L"ｸﾘｱ", WS_EX_STATICEDGE, kPushStyle, kListArea,
     kClearButton},
    {ControlSlot::kUpButton, kButton, L"▲", WS_EX_STATICEDGE, kPushStyle, kListArea, kUpButton},
    {ControlSlot::kDownButton, kButton, L"▼", WS_EX_STATICEDGE, kPushStyle, kListArea, kDownButton},
    // Owner data: the rows live in CInterfaceGUI, the list view asks for the
    // ones it draws and keeps only their selection and focus.
    {ControlSlot::kListView, WC_LISTVIEWW, nullptr, WS_EX_CLIENTEDGE,
     LVS_SHOWSELALWAYS | LVS_REPORT | LVS_OWNERDATA, kListArea, kListView},

    {ControlSlot::kDirectoryListBox, L"ListBox", nullptr, 0, 0, 0, 0},
};
// Counted here, where the initialiser gives the array its length; the header declares it without
// one, so other files cannot use std::size on it.
const int kControlTableSize = static_cast<int>(std::size(kControlTable));

namespace {

// ShowControlGroup walks this list, so a new group bit has no effect there until it is added here.
constexpr int32_t kGroupBits[] = {ControlGroup::kPreview, ControlGroup::kReplacePage,
                                  ControlGroup::kOperationsPage, ControlGroup::kListArea};

// One tab of a tab control: which control, at which index, with which text.
struct TabItem {
    int row;
    int index;
    const wchar_t* text;
};
// Tabs are inserted in this order, so for one tab control the indexes must rise from 0. The index
// on kPageTab is what GetCurrentTab returns: 0 for 文字列置換, 1 for 文字列操作.
constexpr TabItem kTabItems[] = {
    {ControlSlot::kPageTab, 0, L"文字列置換"},
    {ControlSlot::kListTab, 0, L"ListView"},
    {ControlSlot::kPageTab, 1, L"文字列操作"},
};

// Adds the rectangle of `control`, in the client coordinates of its parent,
// to `area`.
void AddWindowArea(HWND control, RECT* area) {
    RECT r = {};
    GetWindowRect(control, &r);
    // A null source window means screen coordinates, and the 2 treats the RECT as two points, its
    // top left and bottom right corners.
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&r), 2);
    // UnionRect ignores an empty rectangle, so area may start as all zeros: {10,20,110,40}
    // replaces it, and adding {100,30,200,60} then gives {10,20,200,60}.
    UnionRect(area, area, &r);
}

// Makes a child in the module instance of its parent. The style must already hold WS_CHILD,
// because only then is the menu parameter read as a child identifier. Returns null when the window
// cannot be made, and the callers store that null in windows_.
HWND CreateChild(HWND parent, const wchar_t* className, const wchar_t* text, DWORD exStyle,
                 DWORD style, int x, int y, int width, int height) {
    auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE));
    return CreateWindowExW(exStyle, className, text, style, x, y, width, height, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(kChildId)), instance,
                           nullptr);
}

}  // namespace

// The path strings release themselves; each font is deleted here only if
// Shutdown has not deleted it already.
CInterfaceGUI::~CInterfaceGUI() { DeleteFonts(); }

// The steps depend on their order. Fonts come before the tab controls, which are given
// CurrentFont() as they are made, and the list view has to exist before it can get its columns.
// The layout comes last, since CreateControls leaves its controls at position and size zero.
void CInterfaceGUI::Create(NativeHandle mainWindow) {
    mainWindow_ = reinterpret_cast<HWND>(mainWindow);
    // Drops the handles of any earlier main window, so a slot whose control is not created holds
    // null rather than a stale window.
    windows_.fill(nullptr);
    // A new list view starts empty, and so do the rows it shows.
    list_.Rows().Clear();
    listDrawingOff_ = false;
    quietStateChanges_ = 0;
    CreateFonts();
    BuildSettingsPath();
    LoadWindowPlacement();
    SetWindowSize(sizeMode_);
    // Registers the common-control classes before the first of them is made.
    INITCOMMONCONTROLSEX classes = {sizeof(classes),
                                    ICC_TAB_CLASSES | ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&classes);
    CreateTabControls();
    CreateControls();
    LoadControlSettings();
    CreateListColumns();
    ForgetListOutcomes();
    ApplyScreenSize(sizeMode_);
}

// Needs clientWidth_, clientHeight_ and the fonts ready. The two tab controls split the client
// area side by side, the pages on the left and the list on the right.
void CInterfaceGUI::CreateTabControls() {
    // For a client area of 800 by 600, half is 400 and height 598: the page tab spans x 0 to 399,
    // the list tab starts there with width 401 and ends at 800, and both run from y 2 to 600.
    const int half = clientWidth_ / 2;
    const int height = clientHeight_ - 2;
    windows_[ControlSlot::kPageTab] = CreateChild(mainWindow_, WC_TABCONTROLW, nullptr, 0,
                                                  kTabStyle | WS_TABSTOP, 0, 2, half - 1, height);
    windows_[ControlSlot::kListTab] = CreateChild(mainWindow_, WC_TABCONTROLW, nullptr, 0,
                                                  kTabStyle, half - 1, 2, half + 1, height);
    for (const TabItem& tab : kTabItems) {
        TCITEMW item = {};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<wchar_t*>(tab.text);
        SendMessageW(Window(tab.row), TCM_INSERTITEMW, tab.index, reinterpret_cast<LPARAM>(&item));
    }
    for (int row : {ControlSlot::kPageTab, ControlSlot::kListTab}) {
        SendMessageW(Window(row), TCM_SETCURSEL, 0, 0);
        SendMessageW(Window(row), WM_SETFONT, reinterpret_cast<WPARAM>(CurrentFont()), FALSE);
    }
}

// Fills windows_ by slot number, not by table position, so if two rows had the same slot the first
// handle would be lost.
void CInterfaceGUI::CreateControls() {
    for (int i = 0; i < kControlTableSize; ++i) {
        const ControlEntry& entry = kControlTable[i];
        // WS_VISIBLE is not added, so the controls start hidden. A failed creation leaves null in
        // its slot and the loop goes on.
        windows_[entry.row] = CreateChild(mainWindow_, entry.className, entry.text, entry.exStyle,
                                          WS_CHILD | WS_CLIPSIBLINGS | entry.style, 0, 0, 0, 0);
    }
    SendMessageW(Window(ControlSlot::kFindHistory), CB_SETCURSEL, 0, 0);
    SendMessageW(Window(ControlSlot::kReplaceHistory), CB_SETCURSEL, 0, 0);
}

NativeHandle CInterfaceGUI::GetControl(int32_t controlId) {
    // Frames and labels carry identifier 0; without this test a request for 0 would return the
    // first such row, kBeforeLabel.
    if (controlId == 0) return kNoHandle;
    for (int i = 0; i < kControlTableSize; ++i) {
        const ControlEntry& entry = kControlTable[i];
        if (entry.controlId != controlId) continue;
        HWND control = Window(entry.row);
        return control ? reinterpret_cast<NativeHandle>(control) : kNoHandle;
    }
    return kNoHandle;
}

// groups may combine several bits; each is handled in its own walk over the table. When hiding,
// the area of the controls that were visible is gathered and redrawn once at the end. Showing
// gathers nothing, so left stays empty and no redraw is asked for.
void CInterfaceGUI::ShowControlGroup(int32_t groups, bool show) {
    const int command = show ? SW_SHOW : SW_HIDE;
    RECT left = {};
    for (int32_t bit : kGroupBits) {
        if ((groups & bit) == 0) continue;
        for (int i = 0; i < kControlTableSize; ++i) {
            const ControlEntry& entry = kControlTable[i];
            HWND control = Window(entry.row);
            // Equality, not a bit test: a row belongs to one group, and the helper list box with
            // group 0 matches none.
            if (entry.group != bit || !control) continue;
            // Must come before ShowWindow, after which the control no longer counts as visible.
            // IsWindowVisible is also false while the main window is hidden, so no redraw is asked
            // for then.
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

// Gives -1 when the tab control has no tab selected; CreateTabControls selects tab 0 at the start.
int32_t CInterfaceGUI::GetCurrentTab() {
    return static_cast<int32_t>(SendMessageW(Window(ControlSlot::kPageTab), TCM_GETCURSEL, 0, 0));
}
