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
    {Row::kCaseCheck, false, false, nullptr},
    {Row::kExcludeExtCheck, false, false, nullptr},
    {Row::kWildcardCheck, false, false, nullptr},
    {Row::kRemoveCheck, false, false, nullptr},
    {Row::kFindEdit, true, false, L""},
    {Row::kReplaceEdit, true, false, L""},
    {Row::kAddCheck, false, false, nullptr},
    {Row::kNumberCheck, false, false, nullptr},
    {Row::kBtoSCheck, false, false, nullptr},
    {Row::kStoBCheck, false, false, nullptr},
    {Row::kFtoHCheck, false, false, nullptr},
    {Row::kHtoFCheck, false, false, nullptr},
    {Row::kAddFrontRadio, false, true, nullptr},
    {Row::kAddBackRadio, false, false, nullptr},
    {Row::kNumberFrontRadio, false, true, nullptr},
    {Row::kNumberBackRadio, false, false, nullptr},
    {Row::kBtoSExtCheck, false, false, nullptr},
    {Row::kStoBExtCheck, false, false, nullptr},
    {Row::kFtoHExtCheck, false, false, nullptr},
    {Row::kHtoFExtCheck, false, false, nullptr},
    {Row::kAddExtCheck, false, false, nullptr},
    {Row::kAddTextEdit, true, false, L""},
    {Row::kSeparatorEdit, true, false, L""},
    {Row::kDigitCountEdit, true, false, L"3"},
    {Row::kStartNumberEdit, true, false, L"1"},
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
    const int first = replacePage ? Row::kFindEdit : Row::kAddTextEdit;
    const int second = replacePage ? Row::kReplaceEdit : Row::kSeparatorEdit;
    SetWindowTextW(Window(first), L"");
    SetWindowTextW(Window(second), L"");
}
