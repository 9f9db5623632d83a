// The two commands of the 設定 menu that put the inputs back:
// "設定を初期化" sets every option and text to its default, "入力文字列を消去"
// empties the two texts of the page shown.
#include <windows.h>

#include "gui/interface_gui.h"

namespace {

// What "設定を初期化" sets, in order: a check state or an edit text.
struct ResetStep {
    int row;
    bool isText;
    bool checked;
    const wchar_t* text;
};

constexpr ResetStep kResetSteps[] = {
    {ControlSlot::kCaseCheck, false, false, nullptr},
    {ControlSlot::kExcludeExtCheck, false, false, nullptr},
    {ControlSlot::kWildcardCheck, false, false, nullptr},
    {ControlSlot::kRemoveCheck, false, false, nullptr},
    {ControlSlot::kFindEdit, true, false, L""},
    {ControlSlot::kReplaceEdit, true, false, L""},
    {ControlSlot::kAddCheck, false, false, nullptr},
    {ControlSlot::kNumberCheck, false, false, nullptr},
    {ControlSlot::kBtoSCheck, false, false, nullptr},
    {ControlSlot::kStoBCheck, false, false, nullptr},
    {ControlSlot::kFtoHCheck, false, false, nullptr},
    {ControlSlot::kHtoFCheck, false, false, nullptr},
    {ControlSlot::kAddFrontRadio, false, true, nullptr},
    {ControlSlot::kAddBackRadio, false, false, nullptr},
    {ControlSlot::kNumberFrontRadio, false, true, nullptr},
    {ControlSlot::kNumberBackRadio, false, false, nullptr},
    {ControlSlot::kBtoSExtCheck, false, false, nullptr},
    {ControlSlot::kStoBExtCheck, false, false, nullptr},
    {ControlSlot::kFtoHExtCheck, false, false, nullptr},
    {ControlSlot::kHtoFExtCheck, false, false, nullptr},
    {ControlSlot::kAddExtCheck, false, false, nullptr},
    {ControlSlot::kAddTextEdit, true, false, L""},
    {ControlSlot::kSeparatorEdit, true, false, L""},
    {ControlSlot::kDigitCountEdit, true, false, L"3"},
    {ControlSlot::kStartNumberEdit, true, false, L"1"},
};

}  // namespace

void CInterfaceGUI::ResetSettings() {
    for (const ResetStep& step : kResetSteps) {
        if (step.isText) {
            SetWindowTextW(Window(step.row), step.text);
        } else {
            SetChecked(step.row, step.checked);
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
