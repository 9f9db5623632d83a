// The two commands of the 設定 menu that put the inputs back:
// "設定を初期化" sets every option and text of the control table to its
// default (core/option_defaults.h), "入力文字列を消去" empties the texts of the
// page shown that the table marks for it.
#include <windows.h>

#include "core/identifiers.h"
#include "core/option_defaults.h"
#include "gui/interface_gui.h"
#include "gui/window/control_table.h"

// A box or radio is set without notifying anyone; a text's change notifies
// its page's preview, so the boxes come first and the texts see them.
void CInterfaceGUI::ResetSettings() {
    ShowOptionWords(OptionDefault::kValues);
    for (int row = 0; row < kControlTableSize; ++row) {
        const InputPart& input = kControlTable[row].input;
        if (input.reach == Reach::kText) {
            SetWindowTextW(RowWindow(row), OptionDefault::Text(input.textId));
        }
    }
}

void CInterfaceGUI::ShowOptionWords(const OptionValues& words) {
    for (int row = 0; row < kControlTableSize; ++row) {
        const InputPart& input = kControlTable[row].input;
        if (input.reach == Reach::kBit) SetChecked(row, words.Test(input.group, input.bit));
        if (input.reach == Reach::kBitClear) SetChecked(row, !words.Test(input.group, input.bit));
    }
}

void CInterfaceGUI::ClearInputText() {
    const int32_t page = PageOfTab(GetCurrentTab());
    for (int row = 0; row < kControlTableSize; ++row) {
        const ControlRow& control = kControlTable[row];
        if (control.page == page && control.Has(InputFlag::kEmptiedByClear)) {
            SetWindowTextW(RowWindow(row), L"");
        }
    }
}
