// Where every window of the main window lies and which font it uses, in both
// screen sizes. The rectangles are those of the layout table of the program's
// design, typed here in its placing order, which is also the z-order: the
// window placed last lies on top. They are designed at 96 DPI; at another
// DPI every edge and the font's height are that many times as far
// (dpi_layout_test.cpp runs these tests at 120, 144 and 192 DPI).
#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <ostream>
#include <string>
#include <vector>

#include "tests/gui/main_window_fixture.h"
#include "tests/gui/support/modal_watcher.h"

namespace vexal_gui_test {
namespace {

// Compares the main window's children, one by one, with a table of expected classes, texts,
// identifiers and boxes. LayoutTest's SetUp chooses a size from the menu and reads the window's
// DPI; PlacedWindows then lists the children in the table's order, so that window i meets row i,
// and Scaled carries the design's numbers to that DPI. ScreenSizeTest opens the window itself and
// checks what a change of size keeps or moves: the corner, the user's input, the two fonts and the
// menu's check mark.
struct Box {
    int x, y, width, height;
};

// One expected window. The two boxes are separate designs, not multiples of one another: the find
// edit is 170 by 22 in the small size and 212 by 26 in the medium one, so a change to one says
// nothing about the other.
struct LayoutRow {
    const char* name;
    const wchar_t* className;
    // An empty string differs from nullptr: it is compared, so the nameless frames and the two
    // preview fields must really have no text.
    const wchar_t* text;  // nullptr: not checked (edits and combo boxes)
    int32_t controlId;    // 0: GetControl has no identifier for it
    Box small;
    Box medium;
};

// Placing order, first placed first.
const LayoutRow kLayoutRows[] = {
    {"page tab control", WC_TABCONTROLW, nullptr, 0, {0, 2, 309, 358}, {0, 2, 369, 436}},
    {"list tab control", WC_TABCONTROLW, nullptr, 0, {309, 2, 311, 358}, {369, 2, 371, 436}},
    {"list view", WC_LISTVIEWW, nullptr, 2007, {313, 64, 301, 290}, {373, 68, 361, 364}},
    {"down button", L"Button", L"▼", 2006, {590, 37, 24, 23}, {703, 37, 31, 27}},
    {"up button", L"Button", L"▲", 2005, {562, 37, 24, 23}, {667, 37, 31, 27}},
    {"clear button", L"Button", L"ｸﾘｱ", 2004, {524, 37, 34, 23}, {620, 37, 42, 27}},
    {"delete button", L"Button", L"削除", 2003, {482, 37, 38, 23}, {569, 37, 46, 27}},
    {"add-files button", L"Button", L"ファイル追加", 2002, {402, 37, 76, 23}, {476, 37, 88, 27}},
    {"directory button", L"Button", L"ﾃﾞｨﾚｸﾄﾘ選択", 2001, {313, 37, 85, 23}, {373, 37, 98, 27}},
    {"before label", L"Static", L"変換元", 0, {4, 264, 60, 20}, {4, 320, 80, 24}},
    {"before preview field", L"Edit", L"", 0, {68, 263, 236, 22}, {88, 319, 277, 26}},
    {"after label", L"Static", L"変換後", 0, {4, 290, 60, 20}, {4, 350, 80, 24}},
    {"after preview field", L"Edit", L"", 0, {68, 289, 236, 22}, {88, 349, 277, 26}},
    {"execute button", L"Button", L"変換実行", 1, {87, 318, 136, 32}, {106, 383, 159, 44}},
    {"regex frame", L"Button", L"正規表現", 0, {4, 30, 300, 228}, {4, 30, 360, 284}},
    {"pattern label", L"Static", L"検索パターン", 0, {12, 50, 120, 20}, {12, 50, 140, 24}},
    {"template label", L"Static", L"置換パターン", 0, {12, 98, 120, 20}, {12, 112, 140, 24}},
    {"regex option label", L"Static", L"オプション", 0, {12, 146, 120, 20}, {12, 174, 140, 24}},
    {"pattern-history combo box",
     L"ComboBox",
     nullptr,
     3007,
     {184, 72, 112, 110},
     {226, 77, 130, 130}},
    {"pattern-history Save", L"Button", L"Save", 3008, {184, 50, 36, 20}, {226, 50, 42, 24}},
    {"pattern-history Load", L"Button", L"Load", 3009, {222, 50, 36, 20}, {270, 50, 42, 24}},
    {"pattern-history Del", L"Button", L"Del", 3010, {260, 50, 36, 20}, {314, 50, 42, 24}},
    {"template-history combo box",
     L"ComboBox",
     nullptr,
     3011,
     {184, 120, 112, 110},
     {226, 139, 130, 130}},
    {"template-history Save", L"Button", L"Save", 3012, {184, 98, 36, 20}, {226, 112, 42, 24}},
    {"template-history Load", L"Button", L"Load", 3013, {222, 98, 36, 20}, {270, 112, 42, 24}},
    {"template-history Del", L"Button", L"Del", 3014, {260, 98, 36, 20}, {314, 112, 42, 24}},
    {"regex remove-from-list check box",
     L"Button",
     L"変更したファイルをリストから消去(&D)",
     3006,
     {12, 234, 280, 20},
     {12, 283, 340, 24}},
    {"every-match check box",
     L"Button",
     L"すべての一致を置換する(&G)",
     3005,
     {12, 212, 280, 20},
     {12, 257, 340, 24}},
    {"regex exclude-extension check box",
     L"Button",
     L"検索対象に拡張子を含めない(&X)",
     3004,
     {12, 190, 280, 20},
     {12, 231, 340, 24}},
    {"regex case check box",
     L"Button",
     L"大文字と小文字を区別する(&C)",
     3003,
     {12, 168, 280, 20},
     {12, 205, 340, 24}},
    {"template edit", L"Edit", nullptr, 3002, {11, 120, 170, 22}, {11, 139, 212, 26}},
    {"pattern edit", L"Edit", nullptr, 3001, {11, 72, 170, 22}, {11, 77, 212, 26}},
    {"operations frame", L"Button", L"文字列操作", 0, {4, 30, 300, 228}, {4, 30, 360, 284}},
    {"half-to-full extension frame", L"Button", L"", 0, {170, 221, 128, 31}, {215, 270, 143, 36}},
    {"half-to-full extension check box",
     L"Button",
     L"拡張子を含む(&E)",
     1009,
     {176, 230, 114, 20},
     {223, 280, 127, 24}},
    {"half-to-full check box",
     L"Button",
     L"半角英数字 → 全角(&F)",
     1019,
     {10, 230, 154, 20},
     {10, 280, 176, 24}},
    {"full-to-half extension frame", L"Button", L"", 0, {170, 195, 128, 31}, {215, 236, 143, 36}},
    {"full-to-half extension check box",
     L"Button",
     L"拡張子を含む(&E)",
     1008,
     {176, 204, 114, 20},
     {223, 246, 127, 24}},
    {"full-to-half check box",
     L"Button",
     L"全角英数字 → 半角(&H)",
     1018,
     {10, 204, 155, 20},
     {10, 246, 177, 24}},
    {"lower-to-upper extension frame", L"Button", L"", 0, {170, 169, 128, 31}, {215, 202, 143, 36}},
    {"lower-to-upper extension check box",
     L"Button",
     L"拡張子を含む(&E)",
     1007,
     {176, 178, 114, 20},
     {223, 212, 127, 24}},
    {"lower-to-upper check box",
     L"Button",
     L"小文字 → 大文字(&B)",
     1017,
     {10, 178, 141, 20},
     {10, 212, 161, 24}},
    {"upper-to-lower extension frame", L"Button", L"", 0, {170, 143, 128, 31}, {215, 168, 143, 36}},
    {"upper-to-lower extension check box",
     L"Button",
     L"拡張子を含む(&E)",
     1006,
     {176, 152, 114, 20},
     {223, 178, 127, 24}},
    {"upper-to-lower check box",
     L"Button",
     L"大文字 → 小文字(&S)",
     1016,
     {10, 152, 140, 20},
     {10, 178, 160, 24}},
    {"number-position frame", L"Button", L"", 0, {118, 91, 102, 31}, {131, 104, 118, 36}},
    {"start-number edit", L"Edit", nullptr, 1013, {260, 123, 38, 22}, {311, 143, 47, 26}},
    {"start-number label", L"Static", L"始数", 0, {224, 124, 34, 20}, {260, 144, 47, 24}},
    {"separator edit", L"Edit", nullptr, 1011, {104, 123, 113, 22}, {118, 143, 132, 26}},
    {"separator label", L"Static", L"区切り文字", 0, {22, 124, 78, 20}, {22, 144, 92, 24}},
    {"digit-count edit", L"Edit", nullptr, 1012, {260, 99, 38, 22}, {311, 113, 47, 26}},
    {"digit-count label", L"Static", L"桁数", 0, {224, 100, 34, 20}, {260, 114, 47, 24}},
    {"number-back radio", L"Button", L"後方", 1004, {170, 100, 46, 20}, {191, 114, 50, 24}},
    {"number-front radio", L"Button", L"前方", 1003, {122, 100, 46, 20}, {135, 114, 50, 24}},
    {"numbering check box",
     L"Button",
     L"ナンバリング(&N)",
     1015,
     {10, 100, 106, 20},
     {10, 114, 119, 24}},
    {"add-position frame", L"Button", L"", 0, {78, 41, 220, 31}, {95, 40, 263, 36}},
    {"add-text edit", L"Edit", nullptr, 1010, {104, 73, 194, 22}, {118, 79, 240, 26}},
    {"add-text label", L"Static", L"付加文字列", 0, {22, 74, 78, 20}, {22, 80, 92, 24}},
    {"add extension check box",
     L"Button",
     L"拡張子を含む(&E)",
     1005,
     {182, 50, 112, 20},
     {223, 50, 126, 24}},
    {"add-back radio", L"Button", L"後方", 1002, {130, 50, 46, 20}, {155, 50, 50, 24}},
    {"add-front radio", L"Button", L"前方", 1001, {82, 50, 46, 20}, {99, 50, 50, 24}},
    {"add check box", L"Button", L"付加(&A)", 1014, {10, 50, 64, 20}, {10, 50, 72, 24}},
    {"replace frame", L"Button", L"置換", 0, {4, 30, 300, 228}, {4, 30, 360, 284}},
    {"find label", L"Static", L"検索する文字列", 0, {12, 50, 120, 20}, {12, 50, 140, 24}},
    {"replace label", L"Static", L"置換後の文字列", 0, {12, 98, 120, 20}, {12, 112, 140, 24}},
    {"option label", L"Static", L"オプション", 0, {12, 146, 120, 20}, {12, 174, 140, 24}},
    {"find-history combo box", L"ComboBox", nullptr, 107, {184, 72, 112, 110}, {226, 77, 130, 130}},
    {"find-history Save", L"Button", L"Save", 108, {184, 50, 36, 20}, {226, 50, 42, 24}},
    {"find-history Load", L"Button", L"Load", 109, {222, 50, 36, 20}, {270, 50, 42, 24}},
    {"find-history Del", L"Button", L"Del", 110, {260, 50, 36, 20}, {314, 50, 42, 24}},
    {"replace-history combo box",
     L"ComboBox",
     nullptr,
     111,
     {184, 120, 112, 110},
     {226, 139, 130, 130}},
    {"replace-history Save", L"Button", L"Save", 112, {184, 98, 36, 20}, {226, 112, 42, 24}},
    {"replace-history Load", L"Button", L"Load", 113, {222, 98, 36, 20}, {270, 112, 42, 24}},
    {"replace-history Del", L"Button", L"Del", 114, {260, 98, 36, 20}, {314, 112, 42, 24}},
    {"remove-from-list check box",
     L"Button",
     L"変更したファイルをリストから消去(&D)",
     106,
     {12, 234, 280, 20},
     {12, 283, 340, 24}},
    {"wildcard check box",
     L"Button",
     L"ワイルドカード（*, ?）を使用する(&W)",
     105,
     {12, 212, 280, 20},
     {12, 257, 340, 24}},
    {"exclude-extension check box",
     L"Button",
     L"検索対象に拡張子を含めない(&E)",
     104,
     {12, 190, 280, 20},
     {12, 231, 340, 24}},
    {"case check box",
     L"Button",
     L"大文字と小文字を区別する(&C)",
     103,
     {12, 168, 280, 20},
     {12, 205, 340, 24}},
    {"replace edit", L"Edit", nullptr, 102, {11, 120, 170, 22}, {11, 139, 212, 26}},
    {"find edit", L"Edit", nullptr, 101, {11, 72, 170, 22}, {11, 77, 212, 26}},
};

// One screen size: the menu command that selects it, which of a row's two boxes applies, and the
// client size and font height expected at 96 DPI.
struct SizeCase {
    const char* name;
    WORD command;
    bool medium;
    SIZE client;
    LONG fontHeight;
    // Prints as its name in gtest's messages.
    friend void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }
};

// The client area ends where the table's two tab controls end: 309 + 311 = 620 and 2 + 358 = 360
// in the small size, 369 + 371 = 740 and 2 + 436 = 438 in the medium. A change to those rows has
// to be matched here.
const SizeCase kSizeCases[] = {
    {"small", IDM_SIZE_SMALL, false, {620, 360}, 14},
    {"medium", IDM_SIZE_MEDIUM, true, {740, 438}, 16},
};

std::wstring ClassOf(HWND window) {
    wchar_t name[64] = L"";
    GetClassNameW(window, name, 64);
    return name;
}

// Window class names ignore case, so the comparison does too.
bool IsListBox(HWND window) { return _wcsicmp(ClassOf(window).c_str(), L"ListBox") == 0; }

// Runs each test once per entry of kSizeCases. The DPI runs select this class by name in
// kChildFilter, so a new name has to be entered there as well.
class LayoutTest : public OpenedWindowTest, public ::testing::WithParamInterface<SizeCase> {
  protected:
    void SetUp() override {
        OpenedWindowTest::SetUp();
        // The size is chosen on the open window, so the base SetUp must come first.
        Menu(GetParam().command);
        // Read from the window rather than assumed, which lets the same table serve a run at 120,
        // 144 or 192 DPI.
        dpi_ = static_cast<int>(GetDpiForWindow(Window()));
    }

    // A length of the design at the window's DPI.
    int Scaled(int value) const { return MulDiv(value, dpi_, 96); }
    // A box of the design at the window's DPI: its edges are scaled.
    Box Scaled(const Box& box) const {
        const int left = Scaled(box.x);
        const int top = Scaled(box.y);
        // The far edge is scaled and the near one subtracted, so boxes that share an edge still
        // share it after rounding. At 120 DPI the small find edit goes from left 11 to 14 and from
        // right 181 to 226, a width of 212; scaling its width of 170 alone would give 213.
        return {left, top, Scaled(box.x + box.width) - left, Scaled(box.y + box.height) - top};
    }

    // The main window's children, first placed first: the reverse of the
    // z-order.
    std::vector<HWND> PlacedWindows() {
        // Only direct children are collected: a window that a control makes inside itself, such as
        // the list view's header, has no row in the table.
        std::vector<HWND> windows;
        for (HWND child = GetWindow(Window(), GW_CHILD); child;
             child = GetWindow(child, GW_HWNDNEXT)) {
            windows.push_back(child);
        }
        // GW_CHILD gives the topmost child and GW_HWNDNEXT the one below it, so the walk meets the
        // window placed last first. Without the reversal the find edit, the table's last row,
        // would be compared with the page tab control.
        std::reverse(windows.begin(), windows.end());
        return windows;
    }

    // Turns edges into the table's form of position and size, so that the result can be compared
    // with a scaled Box field by field.
    Box BoxOf(HWND window) {
        const RECT r = ClientRectOf(window);
        return {r.left, r.top, r.right - r.left, r.bottom - r.top};
    }

    // Tells apart the windows whose own height is that of the closed field, not the 110 or 130 the
    // table gives.
    static bool IsComboBox(HWND window) {
        return _wcsicmp(ClassOf(window).c_str(), L"ComboBox") == 0;
    }

    // The height given to a combo box is that of its dropped-down state. It
    // cannot be read back alike on Windows (the dropped rectangle) and Wine
    // (the list below the field, as sized before the font was set), so only
    // its use is checked: the list reaches well below the field.
    static LONG DroppedListHeight(HWND window) {
        RECT screen = {};
        RECT dropped = {};
        GetWindowRect(window, &screen);
        SendMessageW(window, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
        // Both rectangles are in screen coordinates, and the distance runs from the top of the
        // field, so the result includes the field as well as the list.
        return dropped.bottom - screen.top;
    }

    int dpi_ = 96;
};

// Order is part of what is checked: two windows placed in the wrong order fail here even when both
// lie in the right boxes, because each is compared with the other's row.
TEST_P(LayoutTest, EveryWindowLiesWhereTheLayoutPutsItInPlacingOrder) {
    const std::vector<HWND> placed = PlacedWindows();
    // Stops the test at once on a mismatch: the loop counts the windows but also indexes the
    // table, so one window too many would read past its end, and one missing would shift the rows
    // after it.
    ASSERT_EQ(std::size(kLayoutRows), placed.size());
    for (size_t i = 0; i < placed.size(); ++i) {
        const LayoutRow& row = kLayoutRows[i];
        // Rows are counted from 1 in messages, while the index starts at 0.
        SCOPED_TRACE(std::string(row.name) + " (row " + std::to_string(i + 1) + ")");
        HWND window = placed[i];
        EXPECT_EQ(0, _wcsicmp(row.className, ClassOf(window).c_str()))
            << vexal_test::Utf8(ClassOf(window));
        // Tests the pointer, not the length, so rows with an empty text are compared as well.
        if (row.text) {
            EXPECT_EQ(std::wstring(row.text), vexal_test::ControlText(window));
        }
        if (row.controlId) {
            // The lookup by identifier must lead to this very window; a control of the same class
            // and text under another identifier would not do.
            EXPECT_EQ(Control(row.controlId), window);
        }
        // The size's own box is picked first and then scaled for the DPI; the medium box is never
        // derived from the small one.
        const Box want = Scaled(GetParam().medium ? row.medium : row.small);
        const Box got = BoxOf(window);
        EXPECT_EQ(want.x, got.x);
        EXPECT_EQ(want.y, got.y);
        EXPECT_EQ(want.width, got.width);
        if (IsComboBox(window)) {
            // A loose bound instead of an exact height: were the field 22 high, the list would
            // have to end more than 66 below the field's top, well within the designed 110.
            EXPECT_GT(DroppedListHeight(window), 3 * got.height);
        } else {
            EXPECT_EQ(want.height, got.height);
        }
    }
}

// The client area leaves out the frame and the menu, whose sizes the system decides. At 120 DPI
// the small size must give 775 by 450.
TEST_P(LayoutTest, ClientAreaHasTheSizeOfTheMode) {
    const SIZE client = ClientSize();
    EXPECT_EQ(Scaled(GetParam().client.cx), client.cx);
    EXPECT_EQ(Scaled(GetParam().client.cy), client.cy);
}

// The height uses integer division, unlike the boxes, which MulDiv rounds to the nearest: at 120
// DPI the small font is 14 * 120 / 96 = 17.5, so 17 where MulDiv would give 18. The medium one is
// exactly 20.
TEST_P(LayoutTest, EveryPlacedWindowUsesTheFontOfTheMode) {
    for (HWND window : PlacedWindows()) {
        SCOPED_TRACE(vexal_test::Utf8(ClassOf(window) + L" " + vexal_test::ControlText(window)));
        auto font = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
        // WM_GETFONT answers null for a control that draws with the system font, so a control that
        // was never given a font stops the test here.
        ASSERT_NE(nullptr, font);
        LOGFONTW face = {};
        // GetObjectW returns the number of bytes it stored; anything but the whole structure would
        // make the fields below meaningless.
        ASSERT_EQ(static_cast<int>(sizeof(face)), GetObjectW(font, sizeof(face), &face));
        // Rounded down, so that a font never outgrows the boxes around it.
        EXPECT_EQ(GetParam().fontHeight * dpi_ / 96, face.lfHeight);
        EXPECT_EQ(FW_NORMAL, face.lfWeight);
        EXPECT_EQ(SHIFTJIS_CHARSET, face.lfCharSet);
        // Pitch and family share one byte, so they are compared as the combined value.
        EXPECT_EQ(FIXED_PITCH | FF_MODERN, face.lfPitchAndFamily);
        // GetObjectW gives back the face name the font was created with, not the face the system
        // picked for drawing, so this holds even where the font is not installed.
        EXPECT_EQ(std::wstring(L"MS UI Gothic"), std::wstring(face.lfFaceName));
    }
}

// Order does not matter here, so the children are walked directly in z-order.
TEST_P(LayoutTest, EveryWindowIsPlacedAndNoHiddenHelperIsLeft) {
    // The adds list folders on a thread of their own: no hidden list box of
    // LB_DIR's is made, and every child of the main window is a placed one.
    for (HWND child = GetWindow(Window(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        EXPECT_FALSE(IsListBox(child));
        const RECT r = ClientRectOf(child);
        // A child created without a size and never laid out would still be 0 wide.
        EXPECT_GT(r.right - r.left, 0) << ClassOf(child).c_str();
    }
}

// The prefix BothSizes is part of kChildFilter: under another one the DPI runs would no longer
// pick these tests.
INSTANTIATE_TEST_SUITE_P(BothSizes, LayoutTest, ::testing::ValuesIn(kSizeCases),
                         [](const ::testing::TestParamInfo<SizeCase>& info) {
                             // The name becomes the end of the test's name, so it must be unique
                             // among the cases and hold only letters, digits and underscores.
                             return std::string(info.param.name);
                         });

// Its tests open the window themselves, since one of them closes it and opens it again.
// kChildFilter does not name this class, so it takes no part in the DPI runs.
class ScreenSizeTest : public MainWindowTest {};

TEST_F(ScreenSizeTest, SwitchingSizeKeepsTheWindowsTopLeftCorner) {
    OpenMainWindow();
    // SWP_NOSIZE makes the two zeros ignored, so only the position changes. The coordinates differ
    // from each other, so a mix-up of x and y would show.
    SetWindowPos(Window(), nullptr, 37, 41, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    // The window opens in the small size, so the first pass chooses the size it already has and
    // the second really changes it; the corner must hold in both.
    for (const SizeCase& size : kSizeCases) {
        SCOPED_TRACE(size.name);
        Menu(size.command);
        RECT r = {};
        // Gives the outer frame in screen coordinates, the same terms in which SetWindowPos placed
        // this top-level window.
        GetWindowRect(Window(), &r);
        EXPECT_EQ(37, r.left);
        EXPECT_EQ(41, r.top);
    }
}

TEST_F(ScreenSizeTest, SwitchingSizeKeepsTextsChecksAndVisibility) {
    OpenMainWindow();
    SetText(ControlId::kFindEdit, L"abc");
    // Text and check are set before the switch, so a layout that made its controls anew would lose
    // them.
    Click(ControlId::kCaseCheck);
    Menu(IDM_SIZE_MEDIUM);
    EXPECT_EQ(L"abc", Text(ControlId::kFindEdit));
    EXPECT_TRUE(IsChecked(ControlId::kCaseCheck));
    EXPECT_TRUE(IsWindowVisible(Control(ControlId::kFindEdit)));
    // This control belongs to the page that is not in view: laying out the new size must move it
    // without showing it.
    EXPECT_FALSE(IsWindowVisible(Control(ControlId::kAddCheck)));
}

TEST_F(ScreenSizeTest, BothFontsAreDeletedWhenTheWindowEndsAndMadeAgainForTheNext) {
    OpenMainWindow();
    // Asks the control anew at each call, because its font handle changes with the size and with
    // the window.
    auto fontOf = [this] {
        return reinterpret_cast<HGDIOBJ>(
            SendMessageW(Control(ControlId::kFindEdit), WM_GETFONT, 0, 0));
    };
    const HGDIOBJ small = fontOf();
    Menu(IDM_SIZE_MEDIUM);
    const HGDIOBJ large = fontOf();
    Menu(IDM_SIZE_SMALL);
    // The same handle after going there and back shows that the small font was kept, not deleted
    // and made again.
    EXPECT_EQ(small, fontOf()) << "switching sizes makes no new fonts";
    EXPECT_NE(small, large);
    // GetObjectType gives OBJ_FONT for a live font and 0 for a handle that is no longer valid.
    // Finding both alive here is what lets the zeros after closing count as deletions.
    EXPECT_EQ(static_cast<DWORD>(OBJ_FONT), GetObjectType(small));
    EXPECT_EQ(static_cast<DWORD>(OBJ_FONT), GetObjectType(large));
    // The small size is in use at this point, so the medium font must be deleted although no
    // control was using it.
    CloseMainWindow();
    EXPECT_EQ(0u, GetObjectType(small));
    EXPECT_EQ(0u, GetObjectType(large));
    OpenMainWindow();
    // Only that the font is alive is checked, not that its handle is a new one: GDI may give a
    // freed handle value out again.
    EXPECT_EQ(static_cast<DWORD>(OBJ_FONT), GetObjectType(fontOf()));
}

// The two items behave like radio buttons: after each choice exactly one of them is checked.
TEST_F(ScreenSizeTest, SizeItemsMoveTheCheckMark) {
    OpenMainWindow();
    EXPECT_TRUE(MenuChecked(IDM_SIZE_SMALL));
    EXPECT_FALSE(MenuChecked(IDM_SIZE_MEDIUM));
    Menu(IDM_SIZE_MEDIUM);
    EXPECT_TRUE(MenuChecked(IDM_SIZE_MEDIUM));
    EXPECT_FALSE(MenuChecked(IDM_SIZE_SMALL));
    // Choosing the size already in use must leave its mark in place; an item that merely toggled
    // would lose it here.
    Menu(IDM_SIZE_MEDIUM);
    EXPECT_TRUE(MenuChecked(IDM_SIZE_MEDIUM));
    EXPECT_FALSE(MenuChecked(IDM_SIZE_SMALL));
    Menu(IDM_SIZE_SMALL);
    EXPECT_TRUE(MenuChecked(IDM_SIZE_SMALL));
    EXPECT_FALSE(MenuChecked(IDM_SIZE_MEDIUM));
}

}  // namespace
}  // namespace vexal_gui_test
