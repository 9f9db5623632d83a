// The controls of the main window as the user meets them: class, text,
// styles and show group of each (typed from the program's control table),
// the two tab controls, the pages, GetControl, and the Tab-key order.
#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

#include "tests/gui/main_window_fixture.h"
#include "tests/gui/support/modal_watcher.h"

namespace vexal_gui_test {
namespace {

// How a test finds a control: by its GetControl identifier, by its text,
// or (frames and preview fields, which have neither) by the top-left corner
// of its place in the small size. A text two pages share is found by its
// place among the windows of that text, in creation order.
struct Finder {
    // 0 means "not by identifier"; any other value decides the search, and the other fields are
    // then ignored.
    int32_t controlId;
    // Null when the control has no text of its own to be found by; the place is then used.
    const wchar_t* text;
    POINT place;
    // How many windows with the same text to pass over. "オプション" stands on the replace page and on
    // the regex page, so the second one is found with 1.
    int skip = 0;
};
// The place of -1, -1 here and in ByText is a mere filler: Find looks at it only when there is
// neither an identifier nor a text.
Finder ById(int32_t id) { return {id, nullptr, {-1, -1}}; }
Finder ByText(const wchar_t* text, int skip = 0) { return {0, text, {-1, -1}, skip}; }
Finder ByPlace(LONG x, LONG y) { return {0, nullptr, {x, y}}; }

// What one control must look like. The finder says how to get at it and the other fields what to
// expect there; the text is stored apart from the finder's because most rows are found by
// identifier or place and still have their text checked.
struct ControlRow {
    const char* name;
    Finder finder;
    const wchar_t* className;
    const wchar_t* text;
    // Bits that must be set. Further extended bits on the window are tolerated, so 0 demands
    // nothing.
    DWORD exStyle;
    DWORD style;  // besides WS_CHILD and WS_CLIPSIBLINGS
    // A single bit that is tested against a mask of groups. 2, 4 and 16 are the three pages; 1 and
    // 8 stay visible whichever page is chosen.
    int32_t group;
};

// In creation order; the hidden list box is checked on its own. The texts are
// those of a first start: the number edits then hold their defaults.
const ControlRow kControlRows[] = {
    {"before label", ByText(L"変換元"), L"Static", L"変換元", 0,
     SS_SUNKEN | SS_CENTERIMAGE | SS_CENTER, 1},
    {"after label", ByText(L"変換後"), L"Static", L"変換後", 0,
     SS_SUNKEN | SS_CENTERIMAGE | SS_CENTER, 1},
    {"before preview field", ByPlace(68, 263), L"Edit", L"", WS_EX_CLIENTEDGE,
     WS_BORDER | ES_READONLY | ES_AUTOHSCROLL, 1},
    {"after preview field", ByPlace(68, 289), L"Edit", L"", WS_EX_CLIENTEDGE,
     WS_BORDER | ES_READONLY | ES_AUTOHSCROLL, 1},
    {"execute button", ById(1), L"Button", L"変換実行", WS_EX_STATICEDGE,
     WS_BORDER | WS_TABSTOP | BS_PUSHBUTTON | BS_CENTER, 1},
    {"replace frame", ByText(L"置換"), L"Button", L"置換", 0, BS_GROUPBOX, 2},
    {"find label", ByText(L"検索する文字列"), L"Static", L"検索する文字列", 0,
     SS_SUNKEN | SS_CENTERIMAGE | SS_CENTER, 2},
    {"replace label", ByText(L"置換後の文字列"), L"Static", L"置換後の文字列", 0,
     SS_SUNKEN | SS_CENTERIMAGE | SS_CENTER, 2},
    {"option label", ByText(L"オプション"), L"Static", L"オプション", 0,
     SS_SUNKEN | SS_CENTERIMAGE | SS_CENTER, 2},
    {"find edit", ById(101), L"Edit", L"", WS_EX_CLIENTEDGE,
     WS_BORDER | WS_GROUP | WS_TABSTOP | ES_AUTOHSCROLL, 2},
    {"replace edit", ById(102), L"Edit", L"", WS_EX_CLIENTEDGE,
     WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 2},
    {"case check box", ById(103), L"Button", L"大文字と小文字を区別する(&C)", 0,
     WS_TABSTOP | BS_AUTOCHECKBOX | BS_LEFT, 2},
    {"exclude-extension check box", ById(104), L"Button", L"検索対象に拡張子を含めない(&E)", 0,
     WS_TABSTOP | BS_AUTOCHECKBOX | BS_LEFT, 2},
    {"wildcard check box", ById(105), L"Button", L"ワイルドカード（*, ?）を使用する(&W)", 0,
     WS_TABSTOP | BS_AUTOCHECKBOX | BS_LEFT, 2},
    {"remove-from-list check box", ById(106), L"Button", L"変更したファイルをリストから消去(&D)", 0,
     WS_TABSTOP | BS_AUTOCHECKBOX | BS_LEFT, 2},
    {"find-history combo box", ById(107), L"ComboBox", L"", 0,
     WS_VSCROLL | WS_HSCROLL | CBS_AUTOHSCROLL | CBS_DROPDOWNLIST, 2},
    {"find-history Save", ById(108), L"Button", L"Save", WS_EX_STATICEDGE,
     BS_PUSHBUTTON | BS_CENTER, 2},
    {"find-history Load", ById(109), L"Button", L"Load", WS_EX_STATICEDGE,
     BS_PUSHBUTTON | BS_CENTER, 2},
    {"find-history Del", ById(110), L"Button", L"Del", WS_EX_STATICEDGE, BS_PUSHBUTTON | BS_CENTER,
     2},
    {"replace-history combo box", ById(111), L"ComboBox", L"", 0,
     WS_VSCROLL | WS_HSCROLL | CBS_AUTOHSCROLL | CBS_DROPDOWNLIST, 2},
    {"replace-history Save", ById(112), L"Button", L"Save", WS_EX_STATICEDGE,
     BS_PUSHBUTTON | BS_CENTER, 2},
    {"replace-history Load", ById(113), L"Button", L"Load", WS_EX_STATICEDGE,
     BS_PUSHBUTTON | BS_CENTER, 2},
    {"replace-history Del", ById(114), L"Button", L"Del", WS_EX_STATICEDGE,
     BS_PUSHBUTTON | BS_CENTER, 2},
    {"operations frame", ByText(L"文字列操作"), L"Button", L"文字列操作", 0, BS_GROUPBOX, 4},
    {"add-position frame", ByPlace(78, 41), L"Button", L"", 0, BS_GROUPBOX, 4},
    {"number-position frame", ByPlace(118, 91), L"Button", L"", 0, BS_GROUPBOX, 4},
    {"upper-to-lower extension frame", ByPlace(170, 143), L"Button", L"", 0, BS_GROUPBOX, 4},
    {"lower-to-upper extension frame", ByPlace(170, 169), L"Button", L"", 0, BS_GROUPBOX, 4},
    {"full-to-half extension frame", ByPlace(170, 195), L"Button", L"", 0, BS_GROUPBOX, 4},
    {"half-to-full extension frame", ByPlace(170, 221), L"Button", L"", 0, BS_GROUPBOX, 4},
    {"add-text label", ByText(L"付加文字列"), L"Static", L"付加文字列", WS_EX_CLIENTEDGE,
     SS_CENTERIMAGE | SS_CENTER, 4},
    {"separator label", ByText(L"区切り文字"), L"Static", L"区切り文字", WS_EX_CLIENTEDGE,
     SS_CENTERIMAGE | SS_CENTER, 4},
    {"digit-count label", ByText(L"桁数"), L"Static", L"桁数", WS_EX_CLIENTEDGE,
     SS_CENTERIMAGE | SS_CENTER, 4},
    {"start-number label", ByText(L"始数"), L"Static", L"始数", WS_EX_CLIENTEDGE,
     SS_CENTERIMAGE | SS_CENTER, 4},
    {"add-front radio", ById(1001), L"Button", L"前方", 0,
     WS_GROUP | WS_TABSTOP | BS_AUTORADIOBUTTON | BS_LEFT, 4},
    {"add-back radio", ById(1002), L"Button", L"後方", 0, WS_TABSTOP | BS_AUTORADIOBUTTON | BS_LEFT,
     4},
    {"number-front radio", ById(1003), L"Button", L"前方", 0,
     WS_GROUP | WS_TABSTOP | BS_AUTORADIOBUTTON | BS_LEFT, 4},
    {"number-back radio", ById(1004), L"Button", L"後方", 0,
     WS_TABSTOP | BS_AUTORADIOBUTTON | BS_LEFT, 4},
    {"add extension check box", ById(1005), L"Button", L"拡張子を含む(&E)", 0,
     WS_GROUP | WS_TABSTOP | BS_AUTOCHECKBOX | BS_LEFT, 4},
    {"upper-to-lower extension check box", ById(1006), L"Button", L"拡張子を含む(&E)", 0,
     WS_TABSTOP | BS_AUTOCHECKBOX | BS_LEFT, 4},
    {"lower-to-upper extension check box", ById(1007), L"Button", L"拡張子を含む(&E)", 0,
     WS_TABSTOP | BS_AUTOCHECKBOX | BS_LEFT, 4},
    {"full-to-half extension check box", ById(1008), L"Button", L"拡張子を含む(&E)", 0,
     WS_TABSTOP | BS_AUTOCHECKBOX | BS_LEFT, 4},
    {"half-to-full extension check box", ById(1009), L"Button", L"拡張子を含む(&E)", 0,
     WS_TABSTOP | BS_AUTOCHECKBOX | BS_LEFT, 4},
    {"add-text edit", ById(1010), L"Edit", L"", WS_EX_CLIENTEDGE,
     WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 4},
    {"separator edit", ById(1011), L"Edit", L"", WS_EX_CLIENTEDGE,
     WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 4},
    {"digit-count edit", ById(1012), L"Edit", L"3", WS_EX_CLIENTEDGE,
     WS_BORDER | WS_TABSTOP | ES_NUMBER | ES_AUTOHSCROLL, 4},
    {"start-number edit", ById(1013), L"Edit", L"1", WS_EX_CLIENTEDGE,
     WS_BORDER | WS_TABSTOP | ES_NUMBER | ES_AUTOHSCROLL, 4},
    {"add check box", ById(1014), L"Button", L"付加(&A)", 0,
     WS_GROUP | WS_TABSTOP | BS_AUTOCHECKBOX | BS_LEFT, 4},
    {"numbering check box", ById(1015), L"Button", L"ナンバリング(&N)", 0,
     WS_TABSTOP | BS_AUTOCHECKBOX | BS_LEFT, 4},
    {"upper-to-lower check box", ById(1016), L"Button", L"大文字 → 小文字(&S)", 0,
     WS_TABSTOP | BS_AUTOCHECKBOX | BS_LEFT, 4},
    {"lower-to-upper check box", ById(1017), L"Button", L"小文字 → 大文字(&B)", 0,
     WS_TABSTOP | BS_AUTOCHECKBOX | BS_LEFT, 4},
    {"full-to-half check box", ById(1018), L"Button", L"全角英数字 → 半角(&H)", 0,
     WS_TABSTOP | BS_AUTOCHECKBOX | BS_LEFT, 4},
    {"half-to-full check box", ById(1019), L"Button", L"半角英数字 → 全角(&F)", 0,
     WS_TABSTOP | BS_AUTOCHECKBOX | BS_LEFT, 4},
    {"regex pattern edit", ById(3001), L"Edit", L"", WS_EX_CLIENTEDGE,
     WS_BORDER | WS_GROUP | WS_TABSTOP | ES_AUTOHSCROLL, 16},
    {"regex replacement edit", ById(3002), L"Edit", L"", WS_EX_CLIENTEDGE,
     WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 16},
    {"regex case check box", ById(3003), L"Button", L"大文字と小文字を区別する(&C)", 0,
     WS_TABSTOP | BS_AUTOCHECKBOX | BS_LEFT, 16},
    {"regex exclude-extension check box", ById(3004), L"Button", L"検索対象に拡張子を含めない(&X)",
     0, WS_TABSTOP | BS_AUTOCHECKBOX | BS_LEFT, 16},
    {"regex every-match check box", ById(3005), L"Button", L"すべての一致を置換する(&G)", 0,
     WS_TABSTOP | BS_AUTOCHECKBOX | BS_LEFT, 16},
    {"regex remove-from-list check box", ById(3006), L"Button",
     L"変更したファイルをリストから消去(&D)", 0, WS_TABSTOP | BS_AUTOCHECKBOX | BS_LEFT, 16},
    {"pattern-history combo box", ById(3007), L"ComboBox", L"", 0,
     WS_VSCROLL | WS_HSCROLL | CBS_AUTOHSCROLL | CBS_DROPDOWNLIST, 16},
    {"pattern-history Save", ById(3008), L"Button", L"Save", WS_EX_STATICEDGE,
     BS_PUSHBUTTON | BS_CENTER, 16},
    {"pattern-history Load", ById(3009), L"Button", L"Load", WS_EX_STATICEDGE,
     BS_PUSHBUTTON | BS_CENTER, 16},
    {"pattern-history Del", ById(3010), L"Button", L"Del", WS_EX_STATICEDGE,
     BS_PUSHBUTTON | BS_CENTER, 16},
    {"template-history combo box", ById(3011), L"ComboBox", L"", 0,
     WS_VSCROLL | WS_HSCROLL | CBS_AUTOHSCROLL | CBS_DROPDOWNLIST, 16},
    {"template-history Save", ById(3012), L"Button", L"Save", WS_EX_STATICEDGE,
     BS_PUSHBUTTON | BS_CENTER, 16},
    {"template-history Load", ById(3013), L"Button", L"Load", WS_EX_STATICEDGE,
     BS_PUSHBUTTON | BS_CENTER, 16},
    {"template-history Del", ById(3014), L"Button", L"Del", WS_EX_STATICEDGE,
     BS_PUSHBUTTON | BS_CENTER, 16},
    {"regex option label", ByText(L"オプション", 1), L"Static", L"オプション", 0,
     SS_SUNKEN | SS_CENTERIMAGE | SS_CENTER, 16},
    {"regex template label", ByText(L"置換パターン"), L"Static", L"置換パターン", 0,
     SS_SUNKEN | SS_CENTERIMAGE | SS_CENTER, 16},
    {"regex pattern label", ByText(L"検索パターン"), L"Static", L"検索パターン", 0,
     SS_SUNKEN | SS_CENTERIMAGE | SS_CENTER, 16},
    {"regex frame", ByText(L"正規表現"), L"Button", L"正規表現", 0, BS_GROUPBOX, 16},
    {"directory button", ById(2001), L"Button", L"ﾃﾞｨﾚｸﾄﾘ選択", WS_EX_STATICEDGE,
     WS_GROUP | BS_PUSHBUTTON | BS_CENTER, 8},
    {"add-files button", ById(2002), L"Button", L"ファイル追加", WS_EX_STATICEDGE,
     BS_PUSHBUTTON | BS_CENTER, 8},
    {"delete button", ById(2003), L"Button", L"削除", WS_EX_STATICEDGE, BS_PUSHBUTTON | BS_CENTER,
     8},
    {"clear button", ById(2004), L"Button", L"ｸﾘｱ", WS_EX_STATICEDGE, BS_PUSHBUTTON | BS_CENTER, 8},
    {"up button", ById(2005), L"Button", L"▲", WS_EX_STATICEDGE, BS_PUSHBUTTON | BS_CENTER, 8},
    {"down button", ById(2006), L"Button", L"▼", WS_EX_STATICEDGE, BS_PUSHBUTTON | BS_CENTER, 8},
    {"list view", ById(2007), L"SysListView32", L"", WS_EX_CLIENTEDGE,
     LVS_SHOWSELALWAYS | LVS_REPORT | LVS_OWNERDATA, 8},
};

// The low four bits of a button style are a number and not flags: a group box is 7 and an
// automatic check box 3. Testing for set bits would let the one pass for the other, so the field
// is compared as a whole.
constexpr DWORD kButtonTypeMask = 0x0F;

// The tests see the window in two ways: through Find, which goes from a table row to its control,
// and through VisibleTabStops, which walks the children in z-order without knowing the table. The
// first checks what each control is, the second in which order the user reaches them.
class ControlsTest : public OpenedWindowTest {
  protected:
    // The control, or null when there is none (GetControl answers kNoHandle,
    // not null, for an identifier without a window).
    HWND Find(const Finder& finder) {
        if (finder.controlId) {
            HWND control = Control(finder.controlId);
            // kNoHandle is not null, so a plain null check would take it for a control. IsWindow
            // turns it into the null that the callers test for.
            return IsWindow(control) ? control : nullptr;
        }
        int skip = finder.skip;
        // The walk meets hidden children as well, which it must: the controls of the pages not
        // shown are looked up the same way.
        for (HWND child = GetWindow(Window(), GW_CHILD); child;
             child = GetWindow(child, GW_HWNDNEXT)) {
            // The order of the conditions matters: skip is counted down only on a match of the
            // text. With skip 1 the first match compares 1 with 0 and goes on, leaving 0, and the
            // second match is returned. The whole text must be equal, so "置換" does not find
            // "置換後の文字列".
            if (finder.text && vexal_test::ControlText(child) == finder.text && skip-- == 0) {
                return child;
            }
            if (!finder.text) {
                // Only the top-left corner counts; a control of another width at the same corner
                // would be found too.
                const RECT r = ClientRectOf(child);
                if (r.left == finder.place.x && r.top == finder.place.y) return child;
            }
        }
        return nullptr;
    }

    // Every control of the table exists, and exactly those of shownGroups
    // are visible.
    void ExpectShownGroups(int32_t shownGroups) {
        // With the mask 1 | 2 | 8 = 11, a row of group 2 must be visible, while one of group 4
        // gives 0 and must be hidden. So a control shown too many fails as surely as one missing.
        for (const ControlRow& row : kControlRows) {
            SCOPED_TRACE(row.name);
            HWND control = Find(row.finder);
            // A missing control ends this helper at once, since the visibility of a null handle
            // would say nothing. The trace names the row.
            ASSERT_NE(nullptr, control);
            // IsWindowVisible also looks at the parents, so the main window itself has to be
            // shown. The comparison with FALSE makes a bool of the BOOL, as EXPECT_EQ compares it
            // with one.
            EXPECT_EQ((row.group & shownGroups) != 0, IsWindowVisible(control) != FALSE);
        }
    }

    // Every visible control with WS_TABSTOP, top of the z-order first.
    std::vector<HWND> VisibleTabStops() {
        // The styles are read from the windows at the time of the call. That matters for the radio
        // buttons, whose WS_TABSTOP moves when they are ticked.
        std::vector<HWND> stops;
        for (HWND child = GetWindow(Window(), GW_CHILD); child;
             child = GetWindow(child, GW_HWNDNEXT)) {
            if (IsWindowVisible(child) && (GetWindowLongPtrW(child, GWL_STYLE) & WS_TABSTOP)) {
                stops.push_back(child);
            }
        }
        return stops;
    }

    // Adds the page tab control behind the given controls, because it is the last tab stop on the
    // pages tested. It has no identifier in the lists, so callers leave it out.
    std::vector<HWND> Handles(const std::vector<int32_t>& ids) {
        std::vector<HWND> handles;
        for (int32_t id : ids) handles.push_back(Control(id));
        handles.push_back(PageTab());
        return handles;
    }

    std::wstring TabText(HWND tab, int index) {
        // The buffer starts out empty, so an index without a tab gives an empty string and the
        // comparison with the expected title fails.
        wchar_t text[64] = L"";
        TCITEMW item = {};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = 64;
        SendMessageW(tab, TCM_GETITEMW, index, reinterpret_cast<LPARAM>(&item));
        return text;
    }
};

// Goes through the table once and compares each live window with its row. Some bits are compared
// exactly, others need only be present, because the system adds and removes styles of its own.
TEST_F(ControlsTest, EveryControlHasItsClassTextAndStyles) {
    for (const ControlRow& row : kControlRows) {
        SCOPED_TRACE(row.name);
        HWND control = Find(row.finder);
        ASSERT_NE(nullptr, control);
        wchar_t className[64] = L"";
        GetClassNameW(control, className, 64);
        // Window class names ignore case, so the comparison does too. The name found is printed on
        // failure.
        EXPECT_EQ(0, _wcsicmp(row.className, className)) << vexal_test::Utf8(className);
        EXPECT_EQ(std::wstring(row.text), vexal_test::ControlText(control));
        // The controls of the table all have the same window identifier, so GetDlgItem could not
        // tell them apart. This is why Find goes through GetControl, by text or by place.
        EXPECT_EQ(16, GetDlgCtrlID(control));
        const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(control, GWL_STYLE));
        const DWORD exStyle = static_cast<DWORD>(GetWindowLongPtrW(control, GWL_EXSTYLE));
        // These two are common to the rows, so the table leaves them out and they are demanded
        // here.
        EXPECT_EQ(DWORD{WS_CHILD | WS_CLIPSIBLINGS}, style & (WS_CHILD | WS_CLIPSIBLINGS));
        EXPECT_EQ(row.exStyle, exStyle & row.exStyle);
        // Tab navigation depends on these two being exactly as designed. An
        // auto radio button keeps WS_TABSTOP only while it is ticked (the
        // system moves it with the check), and at a first start the front
        // radios are ticked.
        const bool radio = (row.style & kButtonTypeMask) == BS_AUTORADIOBUTTON &&
                           _wcsicmp(className, L"Button") == 0;
        // The class check above is needed because the low bits mean something else in other
        // classes: for the list view LVS_SHOWSELALWAYS | LVS_REPORT is 8 | 1 = 9, the value of
        // BS_AUTORADIOBUTTON. For a real radio button the tick decides and not the row: at a first
        // start the front one must have WS_TABSTOP and the back one must not, though both rows
        // list it.
        const DWORD tabStop =
            radio ? (IsChecked(row.finder.controlId) ? WS_TABSTOP : 0) : row.style & WS_TABSTOP;
        EXPECT_EQ(tabStop, style & WS_TABSTOP);
        EXPECT_EQ(row.style & WS_GROUP, style & WS_GROUP);
        // Edits draw the border of WS_EX_CLIENTEDGE themselves, and combo
        // boxes hand their scroll bars to their drop-down list.
        DWORD rest = row.style & ~DWORD{WS_BORDER | WS_TABSTOP | WS_GROUP};
        // What is left in rest must be present on the window. These bits are taken out first
        // because they would be missing on a correct combo box.
        if (_wcsicmp(className, L"ComboBox") == 0) rest &= ~DWORD{WS_VSCROLL | WS_HSCROLL};
        // The button type is compared exactly and then removed from rest. For the case check box
        // this leaves BS_LEFT, for the execute button BS_CENTER.
        if (_wcsicmp(className, L"Button") == 0) {
            EXPECT_EQ(row.style & kButtonTypeMask, style & kButtonTypeMask);
            rest &= ~kButtonTypeMask;
        }
        // A one-sided check: each bit in rest must be set, and bits the table does not mention are
        // let through.
        EXPECT_EQ(rest, style & rest);
    }
}

TEST_F(ControlsTest, AfterStartThePreviewReplacePageAndListAreShownAndTheOperationsPageIsNot) {
    ExpectShownGroups(ControlGroup::kPreview | ControlGroup::kReplacePage |
                      ControlGroup::kListArea);
}

// Goes there and back, since a page that is hidden once must also come back whole.
TEST_F(ControlsTest, SwitchingToTheOperationsPageShowsItAndHidesTheReplacePage) {
    SwitchPage(1);
    ExpectShownGroups(ControlGroup::kPreview | ControlGroup::kOperationsPage |
                      ControlGroup::kListArea);
    SwitchPage(0);
    ExpectShownGroups(ControlGroup::kPreview | ControlGroup::kReplacePage |
                      ControlGroup::kListArea);
}

// The second switch goes from one later page to another, so it shows that the page being left is
// hidden even when the replace page is not involved.
TEST_F(ControlsTest, SwitchingToTheRegexPageShowsItAndHidesTheOtherPages) {
    SwitchPage(2);
    ExpectShownGroups(ControlGroup::kPreview | ControlGroup::kRegexPage | ControlGroup::kListArea);
    SwitchPage(1);
    ExpectShownGroups(ControlGroup::kPreview | ControlGroup::kOperationsPage |
                      ControlGroup::kListArea);
}

// Unlike a page switch, ShowControlGroup touches just the groups in its mask. The replace page is
// in neither call and stays visible, so afterwards two pages are shown at once and the preview and
// the list are gone.
TEST_F(ControlsTest, ShowControlGroupHidesAndShowsExactlyItsGroups) {
    Gui().ShowControlGroup(ControlGroup::kPreview | ControlGroup::kListArea, false);
    Gui().ShowControlGroup(ControlGroup::kOperationsPage, true);
    ExpectShownGroups(ControlGroup::kReplacePage | ControlGroup::kOperationsPage);
}

// The indexes 0, 1 and 2 are those that SwitchPage and GetCurrentTab use, so the order of the
// titles fixes what the numbers mean.
TEST_F(ControlsTest, TabControlsHoldTheirPagesWithTheFirstSelected) {
    HWND page = PageTab();
    HWND list = ListTab();
    ASSERT_NE(nullptr, page);
    ASSERT_NE(nullptr, list);
    EXPECT_EQ(L"文字列置換", TabText(page, 0));
    EXPECT_EQ(L"文字列操作", TabText(page, 1));
    EXPECT_EQ(L"正規表現", TabText(page, 2));
    EXPECT_EQ(L"ListView", TabText(list, 0));
    EXPECT_EQ(0, SendMessageW(page, TCM_GETCURSEL, 0, 0));
    EXPECT_EQ(0, SendMessageW(list, TCM_GETCURSEL, 0, 0));
    EXPECT_EQ(0, Gui().GetCurrentTab());
    // The page tab control can be reached with the Tab key and the list's tab control cannot; the
    // order tests rely on this when they end with the page tab.
    EXPECT_TRUE(GetWindowLongPtrW(page, GWL_STYLE) & WS_TABSTOP);
    EXPECT_FALSE(GetWindowLongPtrW(list, GWL_STYLE) & WS_TABSTOP);
    EXPECT_TRUE(IsWindowVisible(page));
    EXPECT_TRUE(IsWindowVisible(list));
}

// The window starts on page 0, so going to 1, 2 and then 0 makes each step a real change.
TEST_F(ControlsTest, CurrentTabFollowsThePageTabControl) {
    SwitchPage(1);
    EXPECT_EQ(1, Gui().GetCurrentTab());
    SwitchPage(2);
    EXPECT_EQ(2, Gui().GetCurrentTab());
    SwitchPage(0);
    EXPECT_EQ(0, Gui().GetCurrentTab());
}

// The numbers lie directly beside the ranges in use: 1 alone, 101 to 114, 1001 to 1019, 2001 to
// 2007 and 3001 to 3014. A range that grew by one at either end would be caught here.
TEST_F(ControlsTest, GetControlKnowsNoOtherIdentifiers) {
    for (int32_t id : {0, -1, 2, 100, 115, 1000, 1020, 2000, 2008, 3000, 3015}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(kNoHandle, Gui().GetControl(id));
    }
}

TEST_F(ControlsTest, ListViewHasItsFourColumns) {
    // The header is a window of its own inside the list view, and it is the one that knows the
    // number of columns.
    HWND header = reinterpret_cast<HWND>(SendMessageW(ListView(), LVM_GETHEADER, 0, 0));
    EXPECT_EQ(4, SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
    // Name and folder, then the new name and why its rename would fail.
    const wchar_t* names[] = {L"ファイル名", L"パス", L"変換後", L"状態"};
    for (int column = 0; column < 4; ++column) {
        wchar_t text[64] = L"";
        LVCOLUMNW info = {};
        // Only the fields named in the mask are filled in, so both the text and the format have to
        // be asked for.
        info.mask = LVCF_TEXT | LVCF_FMT;
        info.pszText = text;
        info.cchTextMax = 64;
        SendMessageW(ListView(), LVM_GETCOLUMNW, column, reinterpret_cast<LPARAM>(&info));
        EXPECT_EQ(std::wstring(names[column]), std::wstring(text));
        // LVCFMT_LEFT is 0, so a query that failed and left the zeroed structure alone would pass
        // this line. The text comparison before it catches that case.
        EXPECT_EQ(LVCFMT_LEFT, info.fmt & LVCFMT_JUSTIFYMASK);
    }
}

// The order is that of the windows and not of the table: the execute button stands before the find
// edit in kControlRows but comes after the page's controls here. The history buttons and the list
// have no WS_TABSTOP and so do not appear.
TEST_F(ControlsTest, TabStopsOfTheReplacePageLieInTheirOrder) {
    EXPECT_EQ(Handles({ControlId::kFindEdit, ControlId::kReplaceEdit, ControlId::kCaseCheck,
                       ControlId::kExcludeExtCheck, ControlId::kWildcardCheck,
                       ControlId::kRemoveCheck, ControlId::kExecute}),
              VisibleTabStops());
}

// Of each radio pair only the ticked one is a tab stop (the arrow keys move
// within the pair): with the back radios ticked they take the front radios' places.
TEST_F(ControlsTest, TabStopsOfTheOperationsPageLieInTheirOrder) {
    // The stops are collected from visible controls, so the page has to be shown first. The other
    // pages' stops then drop out by themselves.
    SwitchPage(1);
    EXPECT_EQ(
        Handles({ControlId::kAddCheck, ControlId::kAddFrontRadio, ControlId::kAddExtCheck,
                 ControlId::kAddTextEdit, ControlId::kNumberCheck, ControlId::kNumberFrontRadio,
                 ControlId::kDigitCountEdit, ControlId::kSeparatorEdit, ControlId::kStartNumberEdit,
                 ControlId::kBtoSCheck, ControlId::kBtoSExtCheck, ControlId::kStoBCheck,
                 ControlId::kStoBExtCheck, ControlId::kFtoHCheck, ControlId::kFtoHExtCheck,
                 ControlId::kHtoFCheck, ControlId::kHtoFExtCheck, ControlId::kExecute}),
        VisibleTabStops());
    // Ticking a back radio unticks its front one and takes WS_TABSTOP along. WS_GROUP on each
    // front radio keeps the two pairs apart, so both need a click. In the second list the second
    // and the sixth entry differ and the rest is the same.
    Click(ControlId::kAddBackRadio);
    Click(ControlId::kNumberBackRadio);
    EXPECT_EQ(
        Handles({ControlId::kAddCheck, ControlId::kAddBackRadio, ControlId::kAddExtCheck,
                 ControlId::kAddTextEdit, ControlId::kNumberCheck, ControlId::kNumberBackRadio,
                 ControlId::kDigitCountEdit, ControlId::kSeparatorEdit, ControlId::kStartNumberEdit,
                 ControlId::kBtoSCheck, ControlId::kBtoSExtCheck, ControlId::kStoBCheck,
                 ControlId::kStoBExtCheck, ControlId::kFtoHCheck, ControlId::kFtoHExtCheck,
                 ControlId::kHtoFCheck, ControlId::kHtoFExtCheck, ControlId::kExecute}),
        VisibleTabStops());
}

// The test above reads the styles; this one lets the system's own dialog handling move the focus,
// which also depends on the z-order and on each control taking the focus.
TEST_F(ControlsTest, TheTabKeyMovesTheFocusThroughTheReplacePage) {
    // SetFocus gives the keyboard to a window of the active one, so the main window is brought
    // forward first. The ASSERT_EQ makes sure of the starting point, without which each later step
    // would be off.
    SetForegroundWindow(Window());
    SetFocus(Control(ControlId::kFindEdit));
    ASSERT_EQ(Control(ControlId::kFindEdit), GetFocus());
    // The find edit is left out because the walk starts on it. Handles adds the page tab as the
    // last stop.
    const std::vector<HWND> expected =
        Handles({ControlId::kReplaceEdit, ControlId::kCaseCheck, ControlId::kExcludeExtCheck,
                 ControlId::kWildcardCheck, ControlId::kRemoveCheck, ControlId::kExecute});
    for (HWND next : expected) {
        // The message is built anew for each step, as it must name the window that has the focus
        // at that moment. IsDialogMessageW answers TRUE when it has dealt with the key, which is
        // why it is not dispatched as well.
        MSG tab = {GetFocus(), WM_KEYDOWN, VK_TAB, 0, 0, {0, 0}};
        EXPECT_TRUE(IsDialogMessageW(Window(), &tab));
        EXPECT_EQ(next, GetFocus());
    }
    // From the page tab the search for the next stop runs past the end of the children and begins
    // again at the top, where the find edit is the first.
    MSG tab = {GetFocus(), WM_KEYDOWN, VK_TAB, 0, 0, {0, 0}};
    IsDialogMessageW(Window(), &tab);
    EXPECT_EQ(Control(ControlId::kFindEdit), GetFocus()) << "Tab after the page tab wraps round";
}

// Checks the style bits that make the system refuse input: other characters than digits in the two
// number edits, and any typing in the two preview fields.
TEST_F(ControlsTest, NumberEditsTakeDigitsOnly) {
    for (int32_t id : {ControlId::kDigitCountEdit, ControlId::kStartNumberEdit}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(GetWindowLongPtrW(Control(id), GWL_STYLE) & ES_NUMBER);
    }
    for (HWND preview : {PreviewFields().first, PreviewFields().second}) {
        EXPECT_TRUE(GetWindowLongPtrW(preview, GWL_STYLE) & ES_READONLY);
    }
}

}  // namespace
}  // namespace vexal_gui_test
