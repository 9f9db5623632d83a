// The table of the main window's windows (gui/window/control_table.h) and the checks,
// made as it compiles, that keep it whole.
#include "gui/window/control_table.h"

// After windows.h, which it needs.
#include <commctrl.h>

#include <array>
#include <iterator>

#include "core/identifiers.h"

namespace {

// SS_CENTERIMAGE centres the text vertically and SS_CENTER horizontally. SS_SUNKEN draws the
// border, so rows of this style pass no extended style.
constexpr DWORD kLabelStyle = SS_SUNKEN | SS_CENTERIMAGE | SS_CENTER;
// ES_AUTOHSCROLL lets the user type more than the field is wide; without it, input would stop at
// the right edge. Rows for numbers add ES_NUMBER.
constexpr DWORD kEditStyle = WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
// Read-only, and without WS_TABSTOP, so that keyboard navigation passes over the previews.
constexpr DWORD kPreviewStyle = WS_BORDER | ES_READONLY | ES_AUTOHSCROLL;
// An automatic check box toggles its own mark on a click, so no code has to set it then.
constexpr DWORD kCheckStyle = WS_TABSTOP | BS_AUTOCHECKBOX | BS_LEFT;
// An automatic radio button clears the others of its group when it is chosen. A group begins at a
// window with WS_GROUP, so each front radio's row adds that style and its back radio's row, which
// follows directly, must not.
constexpr DWORD kRadioStyle = WS_TABSTOP | BS_AUTORADIOBUTTON | BS_LEFT;
// Leaves out WS_TABSTOP; of the push button rows, only the execute button's adds it.
constexpr DWORD kPushStyle = BS_PUSHBUTTON | BS_CENTER;
// CBS_DROPDOWNLIST allows choosing an entry but no typing. The height in a combo box's row
// includes its dropped list, which is why it is 110 where the edit beside it is 22.
constexpr DWORD kComboStyle = WS_VSCROLL | WS_HSCROLL | CBS_AUTOHSCROLL | CBS_DROPDOWNLIST;
// kLabelStyle without SS_SUNKEN: the rows that use it get their border from WS_EX_CLIENTEDGE
// instead, and would otherwise have two.
constexpr DWORD kOperationLabelStyle = SS_CENTERIMAGE | SS_CENTER;
// Of the styles here, only this one holds WS_VISIBLE; the windows of other rows are not made
// visible by their own style. TCS_FOCUSONBUTTONDOWN makes a clicked tab take the keyboard focus.
constexpr DWORD kTabStyle = WS_VISIBLE | WS_GROUP | TCS_FOCUSONBUTTONDOWN;

// Short names for the page column of the table. The two tab controls pass 0 there instead of one
// of these.
constexpr int32_t kPreview = ControlGroup::kPreview;
constexpr int32_t kReplacePage = ControlGroup::kReplacePage;
constexpr int32_t kOperationsPage = ControlGroup::kOperationsPage;
constexpr int32_t kListArea = ControlGroup::kListArea;
constexpr int32_t kRegexPage = ControlGroup::kRegexPage;

// Window classes that the system itself registers. The list view and the tab controls take their
// class names from commctrl.h.
constexpr wchar_t kButton[] = L"Button";
constexpr wchar_t kStatic[] = L"Static";
constexpr wchar_t kEdit[] = L"Edit";
constexpr wchar_t kComboBox[] = L"ComboBox";
// Shared by the five extension check boxes of the operations page, so a change of the text or its
// access key reaches all five.
constexpr wchar_t kExtensionText[] = L"拡張子を含む(&E)";
constexpr wchar_t kFrontText[] = L"前方";
constexpr wchar_t kBackText[] = L"後方";

// The sections of vexal.ini that hold the inputs.
constexpr wchar_t kOptionSection[] = L"OptionInfo";
// Section and key names are what stored settings are found by: renaming one leaves the values in
// existing files unread.
constexpr wchar_t kEditSection[] = L"EditString";

// Input flags: kEmptied includes kChangesNewName, so an input that Clear empties is also marked as
// one that affects the new names.
constexpr uint8_t kChanges = InputFlag::kChangesNewName;
constexpr uint8_t kEmptied = InputFlag::kChangesNewName | InputFlag::kEmptiedByClear;

// A check box or front radio, stored under key as 0 or 1.
constexpr InputPart Option(int32_t group, uint32_t bit, const wchar_t* key, uint8_t flags) {
    // The 0 is the text identifier: an option has no text, and Clash takes 0 as none.
    return {Reach::kBit, group, bit, 0, kOptionSection, key, flags};
}
// For the find-and-replace boxes whose state affects the new names, such as case sensitivity.
constexpr InputPart ReplaceBox(uint32_t bit, const wchar_t* key) {
    return Option(OptionGroup::kReplaceWord, bit, key, kChanges);
}
// A box of the replace word that changes what a pass does with its rows,
// not their new names.
constexpr InputPart PassBox(uint32_t bit, const wchar_t* key) {
    // Flags 0 leaves out kChangesNewName. Removing changed files from the list is such an option:
    // the names come out the same with or without it.
    return Option(OptionGroup::kReplaceWord, bit, key, 0);
}
// The regex page has an option word of its own, so its bits may have the same values as those of
// the replace word without a clash.
constexpr InputPart RegexBox(uint32_t bit, const wchar_t* key) {
    return Option(OptionGroup::kRegexWord, bit, key, kChanges);
}
// A box of the regex word that changes what a pass does with its rows.
constexpr InputPart RegexPassBox(uint32_t bit, const wchar_t* key) {
    return Option(OptionGroup::kRegexWord, bit, key, 0);
}
// Also used for the front radios: a set bit means front, a clear one back.
constexpr InputPart OperationBox(uint32_t bit, const wchar_t* key) {
    return Option(OptionGroup::kOperationWord, bit, key, kChanges);
}
// Stored as its front radio's 0.
constexpr InputPart BackRadio(uint32_t frontBit) {
    // Names the front radio's bit but reaches it as kBitClear, so this radio stands for the bit
    // being 0. It has no section or key, as the front radio's row already stores that bit; a
    // second key could contradict the first.
    return {Reach::kBitClear, OptionGroup::kOperationWord, frontBit, 0, nullptr, nullptr, kChanges};
}
constexpr InputPart Text(int32_t textId, const wchar_t* key, uint8_t flags) {
    // A text belongs to no option group and has no bit; its text identifier alone tells where its
    // value lives.
    return {Reach::kText, kNoOptionGroup, 0, textId, kEditSection, key, flags};
}
constexpr InputPart Number(int32_t textId, int32_t group, const wchar_t* key) {
    // A number has both a text identifier and an option group, unlike a plain text. Its flags are
    // kChanges and not kEmptied, so the digit count and start number are not marked as emptied by
    // Clear.
    return {Reach::kText, group, 0, textId, kEditSection, key, kChanges};
}
constexpr InputPart Shown(int32_t textId) {
    // For the two preview fields. They show a result, so they have no key to be stored under and
    // no flag for changing the names.
    return {Reach::kShownText, kNoOptionGroup, 0, textId, nullptr, nullptr, 0};
}

// A row of the table; a window that is no input leaves out the last.
constexpr ControlRow Row(int slot, int32_t controlId, const wchar_t* className, const wchar_t* text,
                         DWORD exStyle, DWORD style, int32_t page, Box small, Box medium,
                         InputPart input = {}) {
    // The small and medium boxes are the row's place in the two size modes. The default input must
    // not have the reach kBit: all rows without an input would then hold the same bit, and the
    // NoTwoRowsClash check below would stop the build.
    return {slot, controlId, className, text, exStyle, style, page, small, medium, input};
}

// A row whose window takes the extra width or height (Grow bits) of a main
// window made larger than its size mode.
constexpr ControlRow Growing(ControlRow row, uint8_t grows) {
    // The row is a copy, so this sets one member of it and returns the rest unchanged. Rows not
    // wrapped in this keep the default of ControlRow; the wrapped ones are the list view and the
    // tab control under it, which have to grow together.
    row.grows = grows;
    return row;
}

}  // namespace

using namespace ControlId;

// Each box is x, y, width, height. In the small mode the page tab is 309 wide and the list tab
// starts at x = 309; in the medium mode both numbers are 369. The two modes have no common factor
// (an edit goes from 170 x 22 to 212 x 26), so a moved control needs both boxes changed. Within a
// page, a group box comes after the controls it surrounds. A new row must go before the two tab
// controls, and needs an identifier, key, text and bit that no other row uses.
constexpr ControlRow kControlTable[] = {
    // The find-and-replace page.
    Row(ControlSlot::kFindEdit, kFindEdit, kEdit, nullptr, WS_EX_CLIENTEDGE, WS_GROUP | kEditStyle,
        kReplacePage, {11, 72, 170, 22}, {11, 77, 212, 26},
        Text(TextId::kFindText, L"EditFind", kEmptied)),
    Row(ControlSlot::kReplaceEdit, kReplaceEdit, kEdit, nullptr, WS_EX_CLIENTEDGE, kEditStyle,
        kReplacePage, {11, 120, 170, 22}, {11, 139, 212, 26},
        Text(TextId::kReplacement, L"EditAfter", kEmptied)),
    Row(ControlSlot::kCaseCheck, kCaseCheck, kButton, L"大文字と小文字を区別する(&C)", 0,
        kCheckStyle, kReplacePage, {12, 168, 280, 20}, {12, 205, 340, 24},
        ReplaceBox(ReplaceBit::kCaseSensitive, L"Option1_BSU")),
    Row(ControlSlot::kExcludeExtCheck, kExcludeExtCheck, kButton, L"検索対象に拡張子を含めない(&E)",
        0, kCheckStyle, kReplacePage, {12, 190, 280, 20}, {12, 231, 340, 24},
        ReplaceBox(ReplaceBit::kExcludeExtension, L"Option2_Ext")),
    Row(ControlSlot::kWildcardCheck, kWildcardCheck, kButton,
        L"ワイルドカード（*, ?）を使用する(&W)", 0, kCheckStyle, kReplacePage, {12, 212, 280, 20},
        {12, 257, 340, 24}, ReplaceBox(ReplaceBit::kWildcards, L"Option3_WildCard")),
    Row(ControlSlot::kRemoveCheck, kRemoveCheck, kButton, L"変更したファイルをリストから消去(&D)",
        0, kCheckStyle, kReplacePage, {12, 234, 280, 20}, {12, 283, 340, 24},
        PassBox(ReplaceBit::kRemoveFromList, L"Option4_DelList")),
    Row(ControlSlot::kReplaceHistoryDel, kReplaceHistoryDel, kButton, L"Del", WS_EX_STATICEDGE,
        kPushStyle, kReplacePage, {260, 98, 36, 20}, {314, 112, 42, 24}),
    Row(ControlSlot::kReplaceHistoryLoad, kReplaceHistoryLoad, kButton, L"Load", WS_EX_STATICEDGE,
        kPushStyle, kReplacePage, {222, 98, 36, 20}, {270, 112, 42, 24}),
    Row(ControlSlot::kReplaceHistorySave, kReplaceHistorySave, kButton, L"Save", WS_EX_STATICEDGE,
        kPushStyle, kReplacePage, {184, 98, 36, 20}, {226, 112, 42, 24}),
    Row(ControlSlot::kReplaceHistory, kReplaceHistory, kComboBox, nullptr, 0, kComboStyle,
        kReplacePage, {184, 120, 112, 110}, {226, 139, 130, 130}),
    Row(ControlSlot::kFindHistoryDel, kFindHistoryDel, kButton, L"Del", WS_EX_STATICEDGE,
        kPushStyle, kReplacePage, {260, 50, 36, 20}, {314, 50, 42, 24}),
    Row(ControlSlot::kFindHistoryLoad, kFindHistoryLoad, kButton, L"Load", WS_EX_STATICEDGE,
        kPushStyle, kReplacePage, {222, 50, 36, 20}, {270, 50, 42, 24}),
    Row(ControlSlot::kFindHistorySave, kFindHistorySave, kButton, L"Save", WS_EX_STATICEDGE,
        kPushStyle, kReplacePage, {184, 50, 36, 20}, {226, 50, 42, 24}),
    Row(ControlSlot::kFindHistory, kFindHistory, kComboBox, nullptr, 0, kComboStyle, kReplacePage,
        {184, 72, 112, 110}, {226, 77, 130, 130}),
    Row(ControlSlot::kOptionLabel, 0, kStatic, L"オプション", 0, kLabelStyle, kReplacePage,
        {12, 146, 120, 20}, {12, 174, 140, 24}),
    Row(ControlSlot::kReplaceLabel, 0, kStatic, L"置換後の文字列", 0, kLabelStyle, kReplacePage,
        {12, 98, 120, 20}, {12, 112, 140, 24}),
    Row(ControlSlot::kFindLabel, 0, kStatic, L"検索する文字列", 0, kLabelStyle, kReplacePage,
        {12, 50, 120, 20}, {12, 50, 140, 24}),
    Row(ControlSlot::kReplaceFrame, 0, kButton, L"置換", 0, BS_GROUPBOX, kReplacePage,
        {4, 30, 300, 228}, {4, 30, 360, 284}),

    // The string-operations page.
    Row(ControlSlot::kAddCheck, kAddCheck, kButton, L"付加(&A)", 0, WS_GROUP | kCheckStyle,
        kOperationsPage, {10, 50, 64, 20}, {10, 50, 72, 24},
        OperationBox(OperationBit::kAdd, L"CheckAdd")),
    Row(ControlSlot::kAddFrontRadio, kAddFrontRadio, kButton, kFrontText, 0, WS_GROUP | kRadioStyle,
        kOperationsPage, {82, 50, 46, 20}, {99, 50, 50, 24},
        OperationBox(OperationBit::kAddFront, L"AddFront")),
    Row(ControlSlot::kAddBackRadio, kAddBackRadio, kButton, kBackText, 0, kRadioStyle,
        kOperationsPage, {130, 50, 46, 20}, {155, 50, 50, 24}, BackRadio(OperationBit::kAddFront)),
    Row(ControlSlot::kAddExtCheck, kAddExtCheck, kButton, kExtensionText, 0, WS_GROUP | kCheckStyle,
        kOperationsPage, {182, 50, 112, 20}, {223, 50, 126, 24},
        OperationBox(OperationBit::kAddExt, L"Add_Ext")),
    Row(ControlSlot::kAddTextLabel, 0, kStatic, L"付加文字列", WS_EX_CLIENTEDGE,
        kOperationLabelStyle, kOperationsPage, {22, 74, 78, 20}, {22, 80, 92, 24}),
    Row(ControlSlot::kAddTextEdit, kAddTextEdit, kEdit, nullptr, WS_EX_CLIENTEDGE, kEditStyle,
        kOperationsPage, {104, 73, 194, 22}, {118, 79, 240, 26},
        Text(TextId::kAddText, L"EditAdd", kEmptied)),
    Row(ControlSlot::kAddPositionFrame, 0, kButton, nullptr, 0, BS_GROUPBOX, kOperationsPage,
        {78, 41, 220, 31}, {95, 40, 263, 36}),
    Row(ControlSlot::kNumberCheck, kNumberCheck, kButton, L"ナンバリング(&N)", 0, kCheckStyle,
        kOperationsPage, {10, 100, 106, 20}, {10, 114, 119, 24},
        OperationBox(OperationBit::kNumber, L"CheckNumber")),
    Row(ControlSlot::kNumberFrontRadio, kNumberFrontRadio, kButton, kFrontText, 0,
        WS_GROUP | kRadioStyle, kOperationsPage, {122, 100, 46, 20}, {135, 114, 50, 24},
        OperationBox(OperationBit::kNumberFront, L"NumFront")),
    Row(ControlSlot::kNumberBackRadio, kNumberBackRadio, kButton, kBackText, 0, kRadioStyle,
        kOperationsPage, {170, 100, 46, 20}, {191, 114, 50, 24},
        BackRadio(OperationBit::kNumberFront)),
    Row(ControlSlot::kDigitCountLabel, 0, kStatic, L"桁数", WS_EX_CLIENTEDGE, kOperationLabelStyle,
        kOperationsPage, {224, 100, 34, 20}, {260, 114, 47, 24}),
    Row(ControlSlot::kDigitCountEdit, kDigitCountEdit, kEdit, nullptr, WS_EX_CLIENTEDGE,
        ES_NUMBER | kEditStyle, kOperationsPage, {260, 99, 38, 22}, {311, 113, 47, 26},
        Number(TextId::kDigitCount, OptionGroup::kDigitCount, L"EditDigitNum")),
    Row(ControlSlot::kSeparatorLabel, 0, kStatic, L"区切り文字", WS_EX_CLIENTEDGE,
        kOperationLabelStyle, kOperationsPage, {22, 124, 78, 20}, {22, 144, 92, 24}),
    Row(ControlSlot::kSeparatorEdit, kSeparatorEdit, kEdit, nullptr, WS_EX_CLIENTEDGE, kEditStyle,
        kOperationsPage, {104, 123, 113, 22}, {118, 143, 132, 26},
        Text(TextId::kSeparator, L"EditNum", kEmptied)),
    Row(ControlSlot::kStartNumberLabel, 0, kStatic, L"始数", WS_EX_CLIENTEDGE, kOperationLabelStyle,
        kOperationsPage, {224, 124, 34, 20}, {260, 144, 47, 24}),
    Row(ControlSlot::kStartNumberEdit, kStartNumberEdit, kEdit, nullptr, WS_EX_CLIENTEDGE,
        ES_NUMBER | kEditStyle, kOperationsPage, {260, 123, 38, 22}, {311, 143, 47, 26},
        Number(TextId::kStartNumber, OptionGroup::kStartNumber, L"EditStartNum")),
    Row(ControlSlot::kNumberPositionFrame, 0, kButton, nullptr, 0, BS_GROUPBOX, kOperationsPage,
        {118, 91, 102, 31}, {131, 104, 118, 36}),
    Row(ControlSlot::kBtoSCheck, kBtoSCheck, kButton, L"大文字 → 小文字(&S)", 0, kCheckStyle,
        kOperationsPage, {10, 152, 140, 20}, {10, 178, 160, 24},
        OperationBox(OperationBit::kBtoS, L"CheckBtoS")),
    Row(ControlSlot::kBtoSExtCheck, kBtoSExtCheck, kButton, kExtensionText, 0, kCheckStyle,
        kOperationsPage, {176, 152, 114, 20}, {223, 178, 127, 24},
        OperationBox(OperationBit::kBtoSExt, L"BtoS_Ext")),
    Row(ControlSlot::kBtoSExtFrame, 0, kButton, nullptr, 0, BS_GROUPBOX, kOperationsPage,
        {170, 143, 128, 31}, {215, 168, 143, 36}),
    Row(ControlSlot::kStoBCheck, kStoBCheck, kButton, L"小文字 → 大文字(&B)", 0, kCheckStyle,
        kOperationsPage, {10, 178, 141, 20}, {10, 212, 161, 24},
        OperationBox(OperationBit::kStoB, L"CheckStoB")),
    Row(ControlSlot::kStoBExtCheck, kStoBExtCheck, kButton, kExtensionText, 0, kCheckStyle,
        kOperationsPage, {176, 178, 114, 20}, {223, 212, 127, 24},
        OperationBox(OperationBit::kStoBExt, L"StoB_Ext")),
    Row(ControlSlot::kStoBExtFrame, 0, kButton, nullptr, 0, BS_GROUPBOX, kOperationsPage,
        {170, 169, 128, 31}, {215, 202, 143, 36}),
    Row(ControlSlot::kFtoHCheck, kFtoHCheck, kButton, L"全角英数字 → 半角(&H)", 0, kCheckStyle,
        kOperationsPage, {10, 204, 155, 20}, {10, 246, 177, 24},
        OperationBox(OperationBit::kFtoH, L"CheckFtoH")),
    Row(ControlSlot::kFtoHExtCheck, kFtoHExtCheck, kButton, kExtensionText, 0, kCheckStyle,
        kOperationsPage, {176, 204, 114, 20}, {223, 246, 127, 24},
        OperationBox(OperationBit::kFtoHExt, L"FtoH_Ext")),
    Row(ControlSlot::kFtoHExtFrame, 0, kButton, nullptr, 0, BS_GROUPBOX, kOperationsPage,
        {170, 195, 128, 31}, {215, 236, 143, 36}),
    Row(ControlSlot::kHtoFCheck, kHtoFCheck, kButton, L"半角英数字 → 全角(&F)", 0, kCheckStyle,
        kOperationsPage, {10, 230, 154, 20}, {10, 280, 176, 24},
        OperationBox(OperationBit::kHtoF, L"CheckHtoF")),
    Row(ControlSlot::kHtoFExtCheck, kHtoFExtCheck, kButton, kExtensionText, 0, kCheckStyle,
        kOperationsPage, {176, 230, 114, 20}, {223, 280, 127, 24},
        OperationBox(OperationBit::kHtoFExt, L"HtoF_Ext")),
    Row(ControlSlot::kHtoFExtFrame, 0, kButton, nullptr, 0, BS_GROUPBOX, kOperationsPage,
        {170, 221, 128, 31}, {215, 270, 143, 36}),
    Row(ControlSlot::kOperationsFrame, 0, kButton, L"文字列操作", 0, BS_GROUPBOX, kOperationsPage,
        {4, 30, 300, 228}, {4, 30, 360, 284}),

    // The regular-expression page: page 0's layout, its pattern and template.
    Row(ControlSlot::kUnnamed, kRegexPatternEdit, kEdit, nullptr, WS_EX_CLIENTEDGE,
        WS_GROUP | kEditStyle, kRegexPage, {11, 72, 170, 22}, {11, 77, 212, 26},
        Text(TextId::kRegexPattern, L"EditRegexFind", kEmptied)),
    Row(ControlSlot::kUnnamed, kRegexReplacementEdit, kEdit, nullptr, WS_EX_CLIENTEDGE, kEditStyle,
        kRegexPage, {11, 120, 170, 22}, {11, 139, 212, 26},
        Text(TextId::kRegexReplacement, L"EditRegexAfter", kEmptied)),
    Row(ControlSlot::kUnnamed, kRegexCaseCheck, kButton, L"大文字と小文字を区別する(&C)", 0,
        kCheckStyle, kRegexPage, {12, 168, 280, 20}, {12, 205, 340, 24},
        RegexBox(RegexBit::kCaseSensitive, L"Regex1_Case")),
    Row(ControlSlot::kUnnamed, kRegexExcludeExtCheck, kButton, L"検索対象に拡張子を含めない(&X)", 0,
        kCheckStyle, kRegexPage, {12, 190, 280, 20}, {12, 231, 340, 24},
        RegexBox(RegexBit::kExcludeExtension, L"Regex2_Ext")),
    Row(ControlSlot::kUnnamed, kRegexReplaceAllCheck, kButton, L"すべての一致を置換する(&G)", 0,
        kCheckStyle, kRegexPage, {12, 212, 280, 20}, {12, 257, 340, 24},
        RegexBox(RegexBit::kReplaceAll, L"Regex3_All")),
    Row(ControlSlot::kUnnamed, kRegexRemoveCheck, kButton, L"変更したファイルをリストから消去(&D)",
        0, kCheckStyle, kRegexPage, {12, 234, 280, 20}, {12, 283, 340, 24},
        RegexPassBox(RegexBit::kRemoveFromList, L"Regex4_DelList")),
    Row(ControlSlot::kUnnamed, kRegexReplacementHistoryDel, kButton, L"Del", WS_EX_STATICEDGE,
        kPushStyle, kRegexPage, {260, 98, 36, 20}, {314, 112, 42, 24}),
    Row(ControlSlot::kUnnamed, kRegexReplacementHistoryLoad, kButton, L"Load", WS_EX_STATICEDGE,
        kPushStyle, kRegexPage, {222, 98, 36, 20}, {270, 112, 42, 24}),
    Row(ControlSlot::kUnnamed, kRegexReplacementHistorySave, kButton, L"Save", WS_EX_STATICEDGE,
        kPushStyle, kRegexPage, {184, 98, 36, 20}, {226, 112, 42, 24}),
    Row(ControlSlot::kRegexReplacementHistory, kRegexReplacementHistory, kComboBox, nullptr, 0,
        kComboStyle, kRegexPage, {184, 120, 112, 110}, {226, 139, 130, 130}),
    Row(ControlSlot::kUnnamed, kRegexPatternHistoryDel, kButton, L"Del", WS_EX_STATICEDGE,
        kPushStyle, kRegexPage, {260, 50, 36, 20}, {314, 50, 42, 24}),
    Row(ControlSlot::kUnnamed, kRegexPatternHistoryLoad, kButton, L"Load", WS_EX_STATICEDGE,
        kPushStyle, kRegexPage, {222, 50, 36, 20}, {270, 50, 42, 24}),
    Row(ControlSlot::kUnnamed, kRegexPatternHistorySave, kButton, L"Save", WS_EX_STATICEDGE,
        kPushStyle, kRegexPage, {184, 50, 36, 20}, {226, 50, 42, 24}),
    Row(ControlSlot::kRegexPatternHistory, kRegexPatternHistory, kComboBox, nullptr, 0, kComboStyle,
        kRegexPage, {184, 72, 112, 110}, {226, 77, 130, 130}),
    Row(ControlSlot::kUnnamed, 0, kStatic, L"オプション", 0, kLabelStyle, kRegexPage,
        {12, 146, 120, 20}, {12, 174, 140, 24}),
    Row(ControlSlot::kUnnamed, 0, kStatic, L"置換パターン", 0, kLabelStyle, kRegexPage,
        {12, 98, 120, 20}, {12, 112, 140, 24}),
    Row(ControlSlot::kUnnamed, 0, kStatic, L"検索パターン", 0, kLabelStyle, kRegexPage,
        {12, 50, 120, 20}, {12, 50, 140, 24}),
    Row(ControlSlot::kUnnamed, 0, kButton, L"正規表現", 0, BS_GROUPBOX, kRegexPage,
        {4, 30, 300, 228}, {4, 30, 360, 284}),

    // The execute button and the preview fields, below either page.
    Row(ControlSlot::kExecute, kExecute, kButton, L"変換実行", WS_EX_STATICEDGE,
        WS_BORDER | WS_TABSTOP | kPushStyle, kPreview, {87, 318, 136, 32}, {106, 383, 159, 44}),
    Row(ControlSlot::kAfterPreview, 0, kEdit, nullptr, WS_EX_CLIENTEDGE, kPreviewStyle, kPreview,
        {68, 289, 236, 22}, {88, 349, 277, 26}, Shown(TextId::kAfterPreview)),
    Row(ControlSlot::kAfterLabel, 0, kStatic, L"変換後", 0, kLabelStyle, kPreview, {4, 290, 60, 20},
        {4, 350, 80, 24}),
    Row(ControlSlot::kBeforePreview, 0, kEdit, nullptr, WS_EX_CLIENTEDGE, kPreviewStyle, kPreview,
        {68, 263, 236, 22}, {88, 319, 277, 26}, Shown(TextId::kBeforePreview)),
    Row(ControlSlot::kBeforeLabel, 0, kStatic, L"変換元", 0, kLabelStyle, kPreview,
        {4, 264, 60, 20}, {4, 320, 80, 24}),

    // The list area.
    Row(ControlSlot::kDirectoryButton, kDirectoryButton, kButton, L"ﾃﾞｨﾚｸﾄﾘ選択", WS_EX_STATICEDGE,
        WS_GROUP | kPushStyle, kListArea, {313, 37, 85, 23}, {373, 37, 98, 27}),
    Row(ControlSlot::kAddFilesButton, kAddFilesButton, kButton, L"ファイル追加", WS_EX_STATICEDGE,
        kPushStyle, kListArea, {402, 37, 76, 23}, {476, 37, 88, 27}),
    Row(ControlSlot::kDeleteButton, kDeleteButton, kButton, L"削除", WS_EX_STATICEDGE, kPushStyle,
        kListArea, {482, 37, 38, 23}, {569, 37, 46, 27}),
    Row(ControlSlot::kClearButton, kClearButton, kButton, L"ｸﾘｱ", WS_EX_STATICEDGE, kPushStyle,
        kListArea, {524, 37, 34, 23}, {620, 37, 42, 27}),
    Row(ControlSlot::kUpButton, kUpButton, kButton, L"▲", WS_EX_STATICEDGE, kPushStyle, kListArea,
        {562, 37, 24, 23}, {667, 37, 31, 27}),
    Row(ControlSlot::kDownButton, kDownButton, kButton, L"▼", WS_EX_STATICEDGE, kPushStyle,
        kListArea, {590, 37, 24, 23}, {703, 37, 31, 27}),
    // Owner data: the rows live in CInterfaceGUI, the list view asks for the
    // ones it draws and keeps only their selection and focus.
    Growing(Row(ControlSlot::kListView, kListView, WC_LISTVIEWW, nullptr, WS_EX_CLIENTEDGE,
                LVS_SHOWSELALWAYS | LVS_REPORT | LVS_OWNERDATA, kListArea, {313, 64, 301, 290},
                {373, 68, 361, 364}),
            Grow::kBoth),

    // The tab controls, the first windows placed: every other one lies on
    // them. CreateTabItems gives them their tabs.
    Growing(Row(ControlSlot::kListTab, 0, WC_TABCONTROLW, nullptr, 0, kTabStyle, 0,
                {309, 2, 311, 358}, {369, 2, 371, 436}),
            Grow::kBoth),
    Row(ControlSlot::kPageTab, 0, WC_TABCONTROLW, nullptr, 0, WS_TABSTOP | kTabStyle, 0,
        {0, 2, 309, 358}, {0, 2, 369, 436}),
};
// Counted from the array itself, so adding or removing a row needs no number changed.
const int kControlTableSize = static_cast<int>(std::size(kControlTable));

namespace {

// The same count, kept local to this file for the compile-time checks below.
constexpr int kRowCount = static_cast<int>(std::size(kControlTable));

// Usable in a static_assert, which wcscmp is not. Neither pointer may be null.
constexpr bool SameText(const wchar_t* a, const wchar_t* b) {
    for (; *a != 0 && *a == *b; ++a, ++b) {
    }
    // The loop stops at the first difference or at the end of a, so the characters there decide.
    // "Add" against "AddFront" stops at NUL against 'F' and is unequal; equal texts stop with NUL
    // on both sides.
    return *a == *b;
}

// The row of each named slot.
constexpr std::array<int, ControlSlot::kCount> RowsOfSlots() {
    // Braces give the array a value from the start, which a constexpr function needs before C++20.
    std::array<int, ControlSlot::kCount> rows{};
    // A slot that no row names must not stay 0, because 0 is a real row, that of kFindEdit.
    for (int& row : rows) row = ControlSlot::kUnnamed;
    for (int row = 0; row < kRowCount; ++row) {
        // kUnnamed is -1 and would index before the array, so those rows are passed over. If two
        // rows named one slot, the later would win here; EachSlotNamesOneRow rules that out. A
        // slot beyond kCount stops the build, as an access outside the array is no constant
        // expression.
        if (kControlTable[row].slot != ControlSlot::kUnnamed) rows[kControlTable[row].slot] = row;
    }
    return rows;
}
// Worked out by the compiler, so a lookup at run time is one array access. With the present 80
// rows, slot kPageTab (0) gives row 79, kListTab (1) gives 78 and kFindEdit (11) gives 0: slot
// numbers do not follow the order of the table.
constexpr std::array<int, ControlSlot::kCount> kRowOfSlot = RowsOfSlots();

// Goes through the slots rather than the rows, so that it also finds a slot without a row. Rows
// with kUnnamed match no slot, since the count starts at 0, and may be as many as needed.
constexpr bool EachSlotNamesOneRow() {
    for (int slot = 0; slot < ControlSlot::kCount; ++slot) {
        int rows = 0;
        for (const ControlRow& row : kControlTable) rows += row.slot == slot ? 1 : 0;
        // No row would leave -1 in kRowOfSlot; two would make it hide the earlier one.
        if (rows != 1) return false;
    }
    return true;
}
// Adding a name to ControlSlot without adding its row, or removing a row but not its name,
// therefore fails to compile.
static_assert(EachSlotNamesOneRow(), "every ControlSlot names exactly one row of the table");

// Two rows never share a control identifier, a key of a vexal.ini section,
// a text identifier or the bit of a check box.
constexpr bool Clash(const ControlRow& a, const ControlRow& b) {
    // Tests the four things one after another; a single one in common is enough for a clash.
    const InputPart& x = a.input;
    const InputPart& y = b.input;
    // 0 stands for a window without an identifier, as labels, frames, previews and tab controls
    // have, and may repeat.
    if (a.controlId != 0 && a.controlId == b.controlId) return true;
    // The same key may appear in two sections, as they are separate in the file; within one
    // section, two inputs would overwrite each other's value. Testing the keys for null also
    // covers the sections, since the helpers above set both or neither.
    if (x.key && y.key && SameText(x.section, y.section) && SameText(x.key, y.key)) return true;
    // Options and rows without an input have no text, so 0 is no clash here either.
    if (x.textId != 0 && x.textId == y.textId) return true;
    // Both must be kBit: a back radio shares group and bit with its front radio on purpose, and is
    // left out by its kBitClear. The group counts too, so equal bits of two different option words
    // are no clash.
    return x.reach == Reach::kBit && y.reach == Reach::kBit && x.group == y.group && x.bit == y.bit;
}
// Compares every pair of rows, which is 3160 comparisons for 80 rows, all done while compiling.
constexpr bool NoTwoRowsClash() {
    for (int i = 0; i < kRowCount; ++i) {
        // Starting at i + 1 takes each pair once and keeps a row from being compared with itself,
        // which would clash for any row with an identifier.
        for (int j = i + 1; j < kRowCount; ++j) {
            if (Clash(kControlTable[i], kControlTable[j])) return false;
        }
    }
    return true;
}
// The message does not say which rows clash; a row copied from another is the likely cause, as its
// identifier, key and bit all have to be changed.
static_assert(NoTwoRowsClash(), "two rows share an identifier, a key or a bit");

// The bit of a back radio is set by a front radio of the table.
constexpr bool HasFrontRadio(const InputPart& back) {
    // Searches the whole table, so the two radios need not be neighbours for this check, though
    // their radio group needs them to be.
    for (const ControlRow& row : kControlTable) {
        const InputPart& front = row.input;
        // Only reach, group and bit are compared, not the window class: any row that sets the same
        // bit counts as the front.
        if (front.reach == Reach::kBit && front.group == back.group && front.bit == back.bit) {
            return true;
        }
    }
    return false;
}
constexpr bool EachBackRadioHasItsFront() {
    for (const ControlRow& row : kControlTable) {
        // The front row is what carries the key. A back radio alone would show a bit that no row
        // of the table sets or stores.
        if (row.input.reach == Reach::kBitClear && !HasFrontRadio(row.input)) return false;
    }
    return true;
}
// Together with the clash check, this means that a back radio has exactly one front radio: at
// least one by this check, at most one because no two kBit rows share a bit.
static_assert(EachBackRadioHasItsFront(), "a back radio without its front radio");

// PlaceWindows places the last two rows first.
static_assert(kControlTable[kRowCount - 1].slot == ControlSlot::kPageTab &&
                  kControlTable[kRowCount - 2].slot == ControlSlot::kListTab,
              "the tab controls are the last rows");

}  // namespace

// slot must be a named one, from 0 to kCount - 1. There is no range check, and kUnnamed would
// become a huge index in the cast. For a named slot the result is a valid index into kControlTable
// and never -1, because the build fails when a slot has no row.
int RowOfSlot(int slot) { return kRowOfSlot[static_cast<std::size_t>(slot)]; }
