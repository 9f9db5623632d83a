// The slots of the control table: the windows that CInterfaceGUI creates
// inside the main window, each with a fixed slot number: the two tab controls
// first, then the sixty-one controls in the order in which they are created.
#pragma once

namespace ControlSlot {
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
    // List area.
    kDirectoryButton,
    kAddFilesButton,
    kDeleteButton,
    kClearButton,
    kUpButton,
    kDownButton,
    kListView,
    // Hidden helper of AddDirectory: never shown, placed or given a font.
    kDirectoryListBox,

    kCount
};
}  // namespace ControlSlot
