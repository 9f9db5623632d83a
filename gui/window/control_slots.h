// The names the window's code knows the windows of the control table by
// (gui/window/control_table.h): a row's slot. The numbers are names only: a row's
// place in the table is its own, and a new row that only the table's walks
// reach needs no slot (kUnnamed).
#pragma once

namespace ControlSlot {
inline constexpr int kUnnamed = -1;
enum : int {
    kPageTab,
    kListTab,
    // Preview fields and the execute button.
    kBeforeLabel,
    kAfterLabel,
    kBeforePreview,
    kAfterPreview,
    kExecute,
    // Find-and-replace page.
    kReplaceFrame,
    kFindLabel,
    kReplaceLabel,
    kOptionLabel,
    kFindEdit,
    kReplaceEdit,
    kCaseCheck,
    kExcludeExtCheck,
    kWildcardCheck,
    kRemoveCheck,
    kFindHistory,
    kFindHistorySave,
    kFindHistoryLoad,
    kFindHistoryDel,
    kReplaceHistory,
    kReplaceHistorySave,
    kReplaceHistoryLoad,
    kReplaceHistoryDel,
    // String-operations page.
    kOperationsFrame,
    kAddPositionFrame,
    kNumberPositionFrame,
    kBtoSExtFrame,
    kStoBExtFrame,
    kFtoHExtFrame,
    kHtoFExtFrame,
    kAddTextLabel,
    kSeparatorLabel,
    kDigitCountLabel,
    kStartNumberLabel,
    kAddFrontRadio,
    kAddBackRadio,
    kNumberFrontRadio,
    kNumberBackRadio,
    kAddExtCheck,
    kBtoSExtCheck,
    kStoBExtCheck,
    kFtoHExtCheck,
    kHtoFExtCheck,
    kAddTextEdit,
    kSeparatorEdit,
    kDigitCountEdit,
    kStartNumberEdit,
    kAddCheck,
    kNumberCheck,
    kBtoSCheck,
    kStoBCheck,
    kFtoHCheck,
    kHtoFCheck,
    // Regular-expression page: the histories, which the history table names.
    kRegexPatternHistory,
    kRegexReplacementHistory,
    // List area.
    kDirectoryButton,
    kAddFilesButton,
    kDeleteButton,
    kClearButton,
    kUpButton,
    kDownButton,
    kListView,

    kCount
};
}  // namespace ControlSlot
