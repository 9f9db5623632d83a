// The option values that the rename engine reads: the replace word, the
// operation word, the start number and the digit count, each read from the
// rows of the control table that reach it.
#include <windows.h>

#include "core/identifiers.h"
#include "gui/interface_gui.h"
#include "gui/win32/buttons.h"
#include "gui/win32/decimal_text.h"
#include "gui/window/control_table.h"

bool CInterfaceGUI::IsChecked(int row) const { return ::IsChecked(RowWindow(row)); }

void CInterfaceGUI::SetChecked(int row, bool checked) { ::SetChecked(RowWindow(row), checked); }

// Only the bits of the table change; a box reports exactly BST_CHECKED when
// ticked. The back radios have no bit of their own: a clear front bit means
// at the back.
void CInterfaceGUI::ReadOptionControls() {
    for (int row = 0; row < kControlTableSize; ++row) {
        const InputPart& input = kControlTable[row].input;
        if (input.reach == Reach::kBit) options_.SetBits(input.group, input.bit, IsChecked(row));
        if (input.reach == Reach::kText && input.group != kNoOptionGroup) {
            vchar text[kMaxPath] = {};
            GetWindowTextW(RowWindow(row), text, kMaxPath);
            options_.SetNumber(input.group, ParseDecimal(text));
        }
    }
}

int32_t CInterfaceGUI::GetOptionFlags(int32_t group) { return options_.Group(group); }

bool CInterfaceGUI::TestOptionFlag(int32_t group, uint32_t mask) {
    return options_.Test(group, mask);
}
