// The two commands of the 設定 menu that put the inputs back:
// "設定を初期化" sets every option and text to its default, "入力文字列を消去"
// empties the two texts of the page shown.
#include <windows.h>

#include "core/identifiers.h"
#include "core/option_defaults.h"
#include "gui/interface_gui.h"

namespace {

// What "設定を初期化" sets, in order: a box or radio ticked as its bit's
// default, a back radio ticked when its front bit's default is clear, or an
// edit set to its text's default (core/option_defaults.h).
enum class ResetKind { kBox, kBackRadio, kText };

struct ResetStep {
    int row;
    ResetKind kind;
    int32_t groupOrText;  // OptionGroup of the bit, or the TextId of an edit
    uint32_t bit;
};

constexpr ResetStep Box(int row, int32_t group, uint32_t bit) {
    return {row, ResetKind::kBox, group, bit};
}
constexpr ResetStep BackRadio(int row, uint32_t frontBit) {
    return {row, ResetKind::kBackRadio, OptionGroup::kOperationWord, frontBit};
}
constexpr ResetStep Text(int row, int32_t textId) { return {row, ResetKind::kText, textId, 0}; }

constexpr int32_t kReplace = OptionGroup::kReplaceWord;
constexpr int32_t kOperation = OptionGroup::kOperationWord;

constexpr ResetStep kResetSteps[] = {
    Box(ControlSlot::kCaseCheck, kReplace, ReplaceBit::kCaseSensitive),
    Box(ControlSlot::kExcludeExtCheck, kReplace, ReplaceBit::kExcludeExtension),
    Box(ControlSlot::kWildcardCheck, kReplace, ReplaceBit::kWildcards),
    Box(ControlSlot::kRemoveCheck, kReplace, ReplaceBit::kRemoveFromList),
    Text(ControlSlot::kFindEdit, TextId::kFindText),
    Text(ControlSlot::kReplaceEdit, TextId::kReplacement),
    Box(ControlSlot::kAddCheck, kOperation, OperationBit::kAdd),
    Box(ControlSlot::kNumberCheck, kOperation, OperationBit::kNumber),
    Box(ControlSlot::kBtoSCheck, kOperation, OperationBit::kBtoS),
    Box(ControlSlot::kStoBCheck, kOperation, OperationBit::kStoB),
    Box(ControlSlot::kFtoHCheck, kOperation, OperationBit::kFtoH),
    Box(ControlSlot::kHtoFCheck, kOperation, OperationBit::kHtoF),
    Box(ControlSlot::kAddFrontRadio, kOperation, OperationBit::kAddFront),
    BackRadio(ControlSlot::kAddBackRadio, OperationBit::kAddFront),
    Box(ControlSlot::kNumberFrontRadio, kOperation, OperationBit::kNumberFront),
    BackRadio(ControlSlot::kNumberBackRadio, OperationBit::kNumberFront),
    Box(ControlSlot::kBtoSExtCheck, kOperation, OperationBit::kBtoSExt),
    Box(ControlSlot::kStoBExtCheck, kOperation, OperationBit::kStoBExt),
    Box(ControlSlot::kFtoHExtCheck, kOperation, OperationBit::kFtoHExt),
    Box(ControlSlot::kHtoFExtCheck, kOperation, OperationBit::kHtoFExt),
    Box(ControlSlot::kAddExtCheck, kOperation, OperationBit::kAddExt),
    Text(ControlSlot::kAddTextEdit, TextId::kAddText),
    Text(ControlSlot::kSeparatorEdit, TextId::kSeparator),
    Text(ControlSlot::kDigitCountEdit, TextId::kDigitCount),
    Text(ControlSlot::kStartNumberEdit, TextId::kStartNumber),
};

}  // namespace

void CInterfaceGUI::ResetSettings() {
    for (const ResetStep& step : kResetSteps) {
        switch (step.kind) {
            case ResetKind::kBox:
                SetChecked(step.row, OptionDefault::IsTicked(step.groupOrText, step.bit));
                break;
            case ResetKind::kBackRadio:
                SetChecked(step.row, !OptionDefault::IsTicked(step.groupOrText, step.bit));
                break;
            case ResetKind::kText:
                SetWindowTextW(Window(step.row), OptionDefault::Text(step.groupOrText));
                break;
        }
    }
}

void CInterfaceGUI::ClearInputText() {
    const bool replacePage = GetCurrentTab() == 0;
    const int first = replacePage ? ControlSlot::kFindEdit : ControlSlot::kAddTextEdit;
    const int second = replacePage ? ControlSlot::kReplaceEdit : ControlSlot::kSeparatorEdit;
    SetWindowTextW(Window(first), L"");
    SetWindowTextW(Window(second), L"");
}
