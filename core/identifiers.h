// The numbers that the engine and every front end share: control identifiers,
// text identifiers, option groups and the bits of the three option words.
//
// The four conversions are named by their letters: B big (capital) letters, S
// small letters, F full-width characters, H half-width characters. BtoS makes
// capitals small, StoB small letters capital, FtoH full width half, HtoF half
// width full.
#pragma once

#include <cstdint>

// Control identifiers, the argument of CInterfaceVexal::GetControl.
namespace ControlId {
inline constexpr int32_t kExecute = 1;
inline constexpr int32_t kFindEdit = 101;
inline constexpr int32_t kReplaceEdit = 102;
inline constexpr int32_t kCaseCheck = 103;
inline constexpr int32_t kExcludeExtCheck = 104;
inline constexpr int32_t kWildcardCheck = 105;
inline constexpr int32_t kRemoveCheck = 106;
inline constexpr int32_t kFindHistory = 107;
inline constexpr int32_t kFindHistorySave = 108;
inline constexpr int32_t kFindHistoryLoad = 109;
inline constexpr int32_t kFindHistoryDel = 110;
inline constexpr int32_t kReplaceHistory = 111;
inline constexpr int32_t kReplaceHistorySave = 112;
inline constexpr int32_t kReplaceHistoryLoad = 113;
inline constexpr int32_t kReplaceHistoryDel = 114;
// The regular-expression page.
inline constexpr int32_t kRegexPatternEdit = 3001;
inline constexpr int32_t kRegexReplacementEdit = 3002;
inline constexpr int32_t kRegexCaseCheck = 3003;
inline constexpr int32_t kRegexExcludeExtCheck = 3004;
inline constexpr int32_t kRegexReplaceAllCheck = 3005;
inline constexpr int32_t kRegexRemoveCheck = 3006;
inline constexpr int32_t kRegexPatternHistory = 3007;
inline constexpr int32_t kRegexPatternHistorySave = 3008;
inline constexpr int32_t kRegexPatternHistoryLoad = 3009;
inline constexpr int32_t kRegexPatternHistoryDel = 3010;
inline constexpr int32_t kRegexReplacementHistory = 3011;
inline constexpr int32_t kRegexReplacementHistorySave = 3012;
inline constexpr int32_t kRegexReplacementHistoryLoad = 3013;
inline constexpr int32_t kRegexReplacementHistoryDel = 3014;
inline constexpr int32_t kAddFrontRadio = 1001;
inline constexpr int32_t kAddBackRadio = 1002;
inline constexpr int32_t kNumberFrontRadio = 1003;
inline constexpr int32_t kNumberBackRadio = 1004;
inline constexpr int32_t kAddExtCheck = 1005;
inline constexpr int32_t kBtoSExtCheck = 1006;
inline constexpr int32_t kStoBExtCheck = 1007;
inline constexpr int32_t kFtoHExtCheck = 1008;
inline constexpr int32_t kHtoFExtCheck = 1009;
inline constexpr int32_t kAddTextEdit = 1010;
inline constexpr int32_t kSeparatorEdit = 1011;
inline constexpr int32_t kDigitCountEdit = 1012;
inline constexpr int32_t kStartNumberEdit = 1013;
inline constexpr int32_t kAddCheck = 1014;
inline constexpr int32_t kNumberCheck = 1015;
inline constexpr int32_t kBtoSCheck = 1016;
inline constexpr int32_t kStoBCheck = 1017;
inline constexpr int32_t kFtoHCheck = 1018;
inline constexpr int32_t kHtoFCheck = 1019;
inline constexpr int32_t kDirectoryButton = 2001;
inline constexpr int32_t kAddFilesButton = 2002;
inline constexpr int32_t kDeleteButton = 2003;
inline constexpr int32_t kClearButton = 2004;
inline constexpr int32_t kUpButton = 2005;
inline constexpr int32_t kDownButton = 2006;
inline constexpr int32_t kListView = 2007;
}  // namespace ControlId

// Text identifiers, the argument of SetControlText and GetControlText. They
// overlap the control identifiers in number but not in meaning; note that 105
// is the start-number edit and 106 the digit-count edit.
namespace TextId {
inline constexpr int32_t kBeforePreview = 1;
inline constexpr int32_t kAfterPreview = 2;
inline constexpr int32_t kFindText = 101;
inline constexpr int32_t kReplacement = 102;
inline constexpr int32_t kAddText = 103;
inline constexpr int32_t kSeparator = 104;
inline constexpr int32_t kStartNumber = 105;
inline constexpr int32_t kDigitCount = 106;
// The regular-expression page: the pattern and the replacement template.
inline constexpr int32_t kRegexPattern = 107;
inline constexpr int32_t kRegexReplacement = 108;
}  // namespace TextId

// Option groups, the argument of GetOptionFlags and TestOptionFlag.
namespace OptionGroup {
inline constexpr int32_t kReplaceWord = 0;
inline constexpr int32_t kOperationWord = 1;
inline constexpr int32_t kStartNumber = 2;
inline constexpr int32_t kDigitCount = 3;
inline constexpr int32_t kRegexWord = 4;
}  // namespace OptionGroup

// Bits of the replace word.
namespace ReplaceBit {
inline constexpr uint32_t kCaseSensitive = 0x1;
inline constexpr uint32_t kExcludeExtension = 0x2;
inline constexpr uint32_t kWildcards = 0x4;
inline constexpr uint32_t kRemoveFromList = 0x8;
}  // namespace ReplaceBit

// Bits of the regex word (the regular-expression page).
namespace RegexBit {
inline constexpr uint32_t kCaseSensitive = 0x1;
// The pattern sees the name without its extension, which is kept.
inline constexpr uint32_t kExcludeExtension = 0x2;
// Every match is replaced; without it only the first.
inline constexpr uint32_t kReplaceAll = 0x4;
inline constexpr uint32_t kRemoveFromList = 0x8;
}  // namespace RegexBit

// Bits of the operation word. The "back" radios have no bit: back is the
// state in which the matching front bit is clear.
namespace OperationBit {
inline constexpr uint32_t kAdd = 0x0001;
inline constexpr uint32_t kNumber = 0x0002;
inline constexpr uint32_t kBtoS = 0x0004;
inline constexpr uint32_t kStoB = 0x0008;
inline constexpr uint32_t kFtoH = 0x0010;
inline constexpr uint32_t kHtoF = 0x0020;
inline constexpr uint32_t kAddFront = 0x0040;
inline constexpr uint32_t kNumberFront = 0x0080;
inline constexpr uint32_t kAddExt = 0x0100;
inline constexpr uint32_t kBtoSExt = 0x0200;
inline constexpr uint32_t kStoBExt = 0x0400;
inline constexpr uint32_t kFtoHExt = 0x0800;
inline constexpr uint32_t kHtoFExt = 0x1000;
// The six bits that switch an operation on.
inline constexpr uint32_t kEnablingMask = kAdd | kNumber | kBtoS | kStoB | kFtoH | kHtoF;
}  // namespace OperationBit

// The columns of the file list. GetItemText reads the first two; the
// window's list shows the row's new name and its state beside them.
namespace ListColumn {
inline constexpr int32_t kName = 0;
inline constexpr int32_t kDirectory = 1;
inline constexpr int32_t kNewName = 2;
inline constexpr int32_t kState = 3;
}  // namespace ListColumn

// Whether the text check lets the wildcards * and ? pass, the byte that
// CRenameEngine::CheckNameText and IsRefusedText take.
namespace Wildcards {
inline constexpr uint8_t kNotAllowed = 0;
inline constexpr uint8_t kAllowed = 1;
}  // namespace Wildcards

// Control groups for ShowControlGroup.
namespace ControlGroup {
inline constexpr int32_t kPreview = 1;
inline constexpr int32_t kReplacePage = 2;
inline constexpr int32_t kOperationsPage = 4;
inline constexpr int32_t kListArea = 8;
inline constexpr int32_t kRegexPage = 16;
}  // namespace ControlGroup
