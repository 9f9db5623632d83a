// Window size and control placement for the two screen sizes.
#include <windows.h>

#include <iterator>

#include "gui/interface_gui.h"
#include "gui/main_window.h"

namespace {

// Sizes the main window and lays out its controls from one table that holds two fixed rectangles
// per control. ApplyScreenSize runs the whole change: it stores the mode in sizeMode_, resizes the
// window, then has PlaceWindows walk the table. PlaceWindows takes no argument and picks its
// rectangles by sizeMode_, so that field must be set before it runs. SetWindowSize goes by its own
// argument instead and leaves sizeMode_ alone. Each placement pass also sends the current font to
// every window in the table.
struct Box {
    // Width and height are extents, not right and bottom edges: the small kDownButton starts at x
    // 590 and is 24 wide, so it ends at 614, level with the list view's right edge (313 + 301).
    int x, y, width, height;
};

// One window's place in both sizes. The table order is the placing order,
// so it is also the z-order (each placed window goes to the top) and, read
// backwards, the order of Tab navigation.
struct Placement {
    // The number handed to Window() to get the handle; it is unrelated to the entry's position in
    // the table.
    int row;
    Box small;
    Box medium;
};

// A frame has to stand before the controls drawn inside it, or it would be raised above them.
// kOperationsFrame and kReplaceFrame share the same rectangle in both sizes, so the controls of
// the two pages overlap; placing them does not change which are visible.
constexpr Placement kLayout[] = {
    {ControlSlot::kPageTab, {0, 2, 309, 358}, {0, 2, 369, 436}},
    {ControlSlot::kListTab, {309, 2, 311, 358}, {369, 2, 371, 436}},
    {ControlSlot::kListView, {313, 64, 301, 290}, {373, 68, 361, 364}},
    {ControlSlot::kDownButton, {590, 37, 24, 23}, {703, 37, 31, 27}},
    {ControlSlot::kUpButton, {562, 37, 24, 23}, {667, 37, 31, 27}},
    {ControlSlot::kClearButton, {524, 37, 34, 23}, {620, 37, 42, 27}},
    {ControlSlot::kDeleteButton, {482, 37, 38, 23}, {569, 37, 46, 27}},
    {ControlSlot::kAddFilesButton, {402, 37, 76, 23}, {476, 37, 88, 27}},
    {ControlSlot::kDirectoryButton, {313, 37, 85, 23}, {373, 37, 98, 27}},
    {ControlSlot::kBeforeLabel, {4, 264, 60, 20}, {4, 320, 80, 24}},
    {ControlSlot::kBeforePreview, {68, 263, 236, 22}, {88, 319, 277, 26}},
    {ControlSlot::kAfterLabel, {4, 290, 60, 20}, {4, 350, 80, 24}},
    {ControlSlot::kAfterPreview, {68, 289, 236, 22}, {88, 349, 277, 26}},
    {ControlSlot::kExecute, {87, 318, 136, 32}, {106, 383, 159, 44}},
    {ControlSlot::kOperationsFrame, {4, 30, 300, 228}, {4, 30, 360, 284}},
    {ControlSlot::kHtoFExtFrame, {170, 221, 128, 31}, {215, 270, 143, 36}},
    {ControlSlot::kHtoFExtCheck, {176, 230, 114, 20}, {223, 280, 127, 24}},
    {ControlSlot::kHtoFCheck, {10, 230, 154, 20}, {10, 280, 176, 24}},
    {ControlSlot::kFtoHExtFrame, {170, 195, 128, 31}, {215, 236, 143, 36}},
    {ControlSlot::kFtoHExtCheck, {176, 204, 114, 20}, {223, 246, 127, 24}},
    {ControlSlot::kFtoHCheck, {10, 204, 155, 20}, {10, 246, 177, 24}},
    {ControlSlot::kStoBExtFrame, {170, 169, 128, 31}, {215, 202, 143, 36}},
    {ControlSlot::kStoBExtCheck, {176, 178, 114, 20}, {223, 212, 127, 24}},
    {ControlSlot::kStoBCheck, {10, 178, 141, 20}, {10, 212, 161, 24}},
    {ControlSlot::kBtoSExtFrame, {170, 143, 128, 31}, {215, 168, 143, 36}},
    {ControlSlot::kBtoSExtCheck, {176, 152, 114, 20}, {223, 178, 127, 24}},
    {ControlSlot::kBtoSCheck, {10, 152, 140, 20}, {10, 178, 160, 24}},
    {ControlSlot::kNumberPositionFrame, {112, 91, 104, 31}, {133, 104, 116, 36}},
    {ControlSlot::kStartNumberEdit, {260, 123, 38, 22}, {311, 143, 47, 26}},
    {ControlSlot::kStartNumberLabel, {220, 124, 38, 20}, {260, 144, 47, 24}},
    {ControlSlot::kSeparatorEdit, {104, 123, 113, 22}, {118, 143, 132, 26}},
    {ControlSlot::kSeparatorLabel, {22, 124, 78, 20}, {22, 144, 92, 24}},
    {ControlSlot::kDigitCountEdit, {260, 99, 38, 22}, {311, 113, 47, 26}},
    {ControlSlot::kDigitCountLabel, {220, 100, 38, 20}, {260, 114, 47, 24}},
    {ControlSlot::kNumberBackRadio, {164, 100, 46, 20}, {193, 114, 50, 24}},
    {ControlSlot::kNumberFrontRadio, {116, 100, 46, 20}, {137, 114, 50, 24}},
    {ControlSlot::kNumberCheck, {10, 100, 98, 20}, {10, 114, 110, 24}},
    {ControlSlot::kAddPositionFrame, {78, 41, 220, 31}, {95, 40, 263, 36}},
    {ControlSlot::kAddTextEdit, {104, 73, 194, 22}, {118, 79, 240, 26}},
    {ControlSlot::kAddTextLabel, {22, 74, 78, 20}, {22, 80, 92, 24}},
    {ControlSlot::kAddExtCheck, {182, 50, 112, 20}, {223, 50, 126, 24}},
    {ControlSlot::kAddBackRadio, {130, 50, 46, 20}, {155, 50, 50, 24}},
    {ControlSlot::kAddFrontRadio, {82, 50, 46, 20}, {99, 50, 50, 24}},
    {ControlSlot::kAddCheck, {10, 50, 64, 20}, {10, 50, 72, 24}},
    {ControlSlot::kReplaceFrame, {4, 30, 300, 228}, {4, 30, 360, 284}},
    {ControlSlot::kFindLabel, {12, 50, 120, 20}, {12, 50, 140, 24}},
    {ControlSlot::kReplaceLabel, {12, 98, 120, 20}, {12, 112, 140, 24}},
    {ControlSlot::kOptionLabel, {12, 146, 120, 20}, {12, 174, 140, 24}},
    {ControlSlot::kFindHistory, {184, 72, 112, 110}, {226, 77, 130, 130}},
    {ControlSlot::kFindHistorySave, {184, 50, 36, 20}, {226, 50, 42, 24}},
    {ControlSlot::kFindHistoryLoad, {222, 50, 36, 20}, {270, 50, 42, 24}},
    {ControlSlot::kFindHistoryDel, {260, 50, 36, 20}, {314, 50, 42, 24}},
    {ControlSlot::kReplaceHistory, {184, 120, 112, 110}, {226, 139, 130, 130}},
    {ControlSlot::kReplaceHistorySave, {184, 98, 36, 20}, {226, 112, 42, 24}},
    {ControlSlot::kReplaceHistoryLoad, {222, 98, 36, 20}, {270, 112, 42, 24}},
    {ControlSlot::kReplaceHistoryDel, {260, 98, 36, 20}, {314, 112, 42, 24}},
    {ControlSlot::kRemoveCheck, {12, 234, 212, 20}, {12, 283, 240, 24}},
    {ControlSlot::kWildcardCheck, {12, 212, 206, 20}, {12, 257, 234, 24}},
    {ControlSlot::kExcludeExtCheck, {12, 190, 204, 20}, {12, 231, 230, 24}},
    {ControlSlot::kCaseCheck, {12, 168, 190, 20}, {12, 205, 216, 24}},
    {ControlSlot::kReplaceEdit, {11, 120, 170, 22}, {11, 139, 212, 26}},
    {ControlSlot::kFindEdit, {11, 72, 170, 22}, {11, 77, 212, 26}},
};

// The tab controls lead the table: both are placed before either gets its font.
constexpr int kTabControlCount = 2;

struct ClientSize {
    int width, height;
};
// Both client sizes match the far edges of the tab controls: here 309 + 311 = 620 and 2 + 358 =
// 360, in the medium size 369 + 371 = 740 and 2 + 436 = 438. Change them together with the table.
constexpr ClientSize kSmallClient = {620, 360};
constexpr ClientSize kMediumClient = {740, 438};
constexpr int kMediumMode = 1;

void Place(HWND window, const Box& box) {
    // The zero flags matter: with SWP_NOZORDER, HWND_TOP would be ignored and the table order
    // would no longer set the z-order.
    SetWindowPos(window, HWND_TOP, box.x, box.y, box.width, box.height, 0);
}

void SetFont(HWND window, HFONT font) {
    // The control does not take ownership of the font, so the handle must stay valid while the
    // control uses it. FALSE asks for no immediate redraw.
    SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
}

}  // namespace

void CInterfaceGUI::SetWindowSize(int32_t mode) {
    const ClientSize size = mode == kMediumMode ? kMediumClient : kSmallClient;
    clientWidth_ = size.width;
    clientHeight_ = size.height;
    RECT frame = {0, 0, size.width, size.height};
    // Grows the client rectangle outwards by the borders, caption and menu bar (TRUE), which makes
    // left and top negative. The outer size is therefore right - left and bottom - top, not right
    // and bottom alone.
    AdjustWindowRect(&frame, kMainWindowStyle, TRUE);
    // With these flags the position 0, 0 and the null insert-after handle are ignored, so the
    // window keeps its place and z-order.
    SetWindowPos(mainWindow_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CInterfaceGUI::ApplyScreenSize(int32_t mode) {
    // Any value other than 1 is stored as 0, the small size, so sizeMode_ holds only 0 or 1 after
    // this.
    sizeMode_ = mode == kMediumMode ? kMediumMode : 0;
    SetWindowSize(sizeMode_);
    PlaceWindows();
}

void CInterfaceGUI::PlaceWindows() {
    const bool medium = sizeMode_ == kMediumMode;
    const HFONT font = CurrentFont();
    int i = 0;
    for (; i < kTabControlCount; ++i) {
        Place(Window(kLayout[i].row), medium ? kLayout[i].medium : kLayout[i].small);
    }
    // Counts with its own t so that i stays at 2, where the last loop picks up the rest of the
    // table.
    for (int t = 0; t < kTabControlCount; ++t) SetFont(Window(kLayout[t].row), font);
    for (; i < static_cast<int>(std::size(kLayout)); ++i) {
        HWND window = Window(kLayout[i].row);
        Place(window, medium ? kLayout[i].medium : kLayout[i].small);
        SetFont(window, font);
    }
}
