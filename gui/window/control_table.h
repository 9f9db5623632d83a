// The table of the main window's windows: one row each, the whole of what the
// window does with it. Creation, GetControl and the pages (controls.cpp), the
// places in both sizes (layout.cpp), vexal.ini (gui/settings/settings_store.cpp), the
// commands that put the inputs back (input_reset.cpp), what the engine reads
// (option_readers.cpp, text_accessors.cpp), the preview an input's command
// refreshes (command_routing.cpp) and the staleness of 変換後
// (list_outcomes.cpp) all walk it.
#pragma once

#include <windows.h>

#include <cstdint>

#include "core/identifiers.h"
#include "gui/window/control_slots.h"

// A window's rectangle in the client area of one size, pixels.
struct Box {
    int x, y, width, height;
};

// How an input reaches the engine.
enum class Reach : uint8_t {
    kNone,       // no input: a label, a frame, a button, a tab control, the list
    kBit,        // a check box or radio: ticked sets `bit` of the word of `group`
    kBitClear,   // the back radio of a pair: ticked when its front radio's `bit` is clear
    kText,       // an edit the engine reads by `textId`; with a number `group`, as a decimal too
    kShownText,  // a preview field the engine writes by `textId` and never reads
};

namespace InputFlag {
// A change of it changes the new names: its command refreshes the preview
// of its page, and the column 変換後 is worked out again.
inline constexpr uint8_t kChangesNewName = 0x1;
// "入力文字列を消去" empties it when its page is shown.
inline constexpr uint8_t kEmptiedByClear = 0x2;
}  // namespace InputFlag

// How a window follows a main window made larger than its size mode: the
// list takes the extra width and height, every other window keeps its box.
namespace Grow {
inline constexpr uint8_t kWidth = 0x1;
inline constexpr uint8_t kHeight = 0x2;
inline constexpr uint8_t kBoth = kWidth | kHeight;
}  // namespace Grow

// No option group: a text that is no number.
inline constexpr int32_t kNoOptionGroup = -1;

// What an input holds and where it goes. Its default, what a settings file
// without its key reads as and what "設定を初期化" puts back, is the default of
// its bit or text in core/option_defaults.h, which vexal-cli starts from too.
struct InputPart {
    Reach reach = Reach::kNone;
    int32_t group = kNoOptionGroup;  // OptionGroup of the bit, or of the number a text is
    uint32_t bit = 0;
    int32_t textId = 0;                // TextId of a text
    const wchar_t* section = nullptr;  // vexal.ini section and key; nullptr: not stored
    const wchar_t* key = nullptr;
    uint8_t flags = 0;  // InputFlag bits
};

struct ControlRow {
    int slot;           // the ControlSlot code names it by, or ControlSlot::kUnnamed
    int32_t controlId;  // GetControl identifier; 0 for none
    const wchar_t* className;
    const wchar_t* text;  // nullptr for none
    DWORD exStyle;
    DWORD style;   // besides WS_CHILD and WS_CLIPSIBLINGS
    int32_t page;  // the ControlGroup bit that shows and hides it; 0 for none
    Box small;     // its place in the small size, and in the medium size, at 96 DPI
    Box medium;
    InputPart input;    // Reach::kNone for a window that is no input
    uint8_t grows = 0;  // Grow bits

    bool Has(uint8_t flag) const { return (input.flags & flag) != 0; }
};

// In Tab order: a window placed later lies on top, so the windows are placed
// from the last row to the first, and created in the order of the rows.
extern const ControlRow kControlTable[];
extern const int kControlTableSize;

// The row of the window named `slot` (a ControlSlot other than kUnnamed).
int RowOfSlot(int slot);

// The pages (ControlGroup bits) of the page tab control's tabs, in the tabs'
// order: find-and-replace, string operations, regular expressions.
inline constexpr int32_t kPagesOfTabs[] = {ControlGroup::kReplacePage,
                                           ControlGroup::kOperationsPage, ControlGroup::kRegexPage};
inline constexpr int32_t kPageTabCount =
    static_cast<int32_t>(sizeof(kPagesOfTabs) / sizeof(kPagesOfTabs[0]));

// True for an input of `page` kept in vexal.ini: a box or an edit with a key.
// A preset of the page holds exactly these rows.
inline bool IsStoredInputOf(const ControlRow& row, int32_t page) {
    const Reach reach = row.input.reach;
    return row.page == page && row.input.key && (reach == Reach::kBit || reach == Reach::kText);
}

// The page of a tab of the page tab control; a tab past the last is the
// string-operations page, as the engine takes any page it does not know.
constexpr int32_t PageOfTab(int32_t tab) {
    return tab >= 0 && tab < kPageTabCount ? kPagesOfTabs[tab] : ControlGroup::kOperationsPage;
}

// Every control and tab control carries this child identifier; commands are
// never routed by it.
inline constexpr int kChildId = 16;
