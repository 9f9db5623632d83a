// The table of the sixty-one controls of the main window: class, text,
// styles, show group and the identifier that GetControl knows them by.
#pragma once

#include <windows.h>

#include <cstdint>

struct ControlEntry {
    int row;  // ControlSlot:: number of the control
    const wchar_t* className;
    const wchar_t* text;  // nullptr for none
    DWORD exStyle;
    DWORD style;        // besides WS_CHILD and WS_CLIPSIBLINGS
    int32_t group;      // ControlGroup bit; 0 for none
    int32_t controlId;  // GetControl identifier; 0 for none
};

// In creation order.
extern const ControlEntry kControlTable[];
extern const int kControlTableSize;

// Every control and tab control carries this child identifier; commands are
// never routed by it.
inline constexpr int kChildId = 16;
