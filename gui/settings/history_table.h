// The histories of the main window: a drop-down list paired with an edit,
// filled by its Save button, read back by Load, and kept in vexal.ini under a
// section of its own. One row each; the settings file and the history
// commands both walk this table.
#pragma once

#include <cstdint>

#include "core/identifiers.h"
#include "gui/window/control_slots.h"

struct HistoryRow {
    int32_t comboId;       // the drop-down list's ControlId
    int slot;              // its ControlSlot
    int32_t pairedTextId;  // the TextId of the edit it saves and loads
    const wchar_t* section;
};

inline constexpr HistoryRow kHistoryTable[] = {
    {ControlId::kFindHistory, ControlSlot::kFindHistory, TextId::kFindText, L"ComboFindString"},
    {ControlId::kReplaceHistory, ControlSlot::kReplaceHistory, TextId::kReplacement,
     L"ComboAfterString"},
    {ControlId::kRegexPatternHistory, ControlSlot::kRegexPatternHistory, TextId::kRegexPattern,
     L"ComboRegexFind"},
    {ControlId::kRegexReplacementHistory, ControlSlot::kRegexReplacementHistory,
     TextId::kRegexReplacement, L"ComboRegexAfter"},
};

// The row of the drop-down list comboId, or nullptr.
inline const HistoryRow* FindHistoryRow(int32_t comboId) {
    for (const HistoryRow& row : kHistoryTable) {
        if (row.comboId == comboId) return &row;
    }
    return nullptr;
}
