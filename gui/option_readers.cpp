// The option values that the rename engine reads: the replace word, the
// operation word, the start number and the digit count.
#include <windows.h>

#include "core/identifiers.h"
#include "gui/interface_gui.h"
#include "gui/win32/buttons.h"
#include "gui/win32/decimal_text.h"

namespace {

// Which check box or radio button sets which bit.
struct OptionBit {
    int row;
    uint32_t bit;
};

constexpr OptionBit kReplaceBits[] = {
    {ControlSlot::kCaseCheck, ReplaceBit::kCaseSensitive},
    {ControlSlot::kExcludeExtCheck, ReplaceBit::kExcludeExtension},
    {ControlSlot::kWildcardCheck, ReplaceBit::kWildcards},
    {ControlSlot::kRemoveCheck, ReplaceBit::kRemoveFromList},
};

// The back radios have no bit: a clear front bit means at the back.
constexpr OptionBit kOperationBits[] = {
    {ControlSlot::kAddCheck, OperationBit::kAdd},
    {ControlSlot::kNumberCheck, OperationBit::kNumber},
    {ControlSlot::kBtoSCheck, OperationBit::kBtoS},
    {ControlSlot::kStoBCheck, OperationBit::kStoB},
    {ControlSlot::kFtoHCheck, OperationBit::kFtoH},
    {ControlSlot::kHtoFCheck, OperationBit::kHtoF},
    {ControlSlot::kAddFrontRadio, OperationBit::kAddFront},
    {ControlSlot::kNumberFrontRadio, OperationBit::kNumberFront},
    {ControlSlot::kAddExtCheck, OperationBit::kAddExt},
    {ControlSlot::kBtoSExtCheck, OperationBit::kBtoSExt},
    {ControlSlot::kStoBExtCheck, OperationBit::kStoBExt},
    {ControlSlot::kFtoHExtCheck, OperationBit::kFtoHExt},
    {ControlSlot::kHtoFExtCheck, OperationBit::kHtoFExt},
};

uint32_t WithBit(uint32_t word, uint32_t bit, bool set) {
    return set ? (word | bit) : (word & ~bit);
}

}  // namespace

bool CInterfaceGUI::IsChecked(int row) const { return ::IsChecked(Window(row)); }

void CInterfaceGUI::SetChecked(int row, bool checked) { ::SetChecked(Window(row), checked); }

void CInterfaceGUI::ReadOptionControls() {
    // Only the bits of the tables change; a box reports exactly BST_CHECKED when ticked.
    for (const OptionBit& entry : kReplaceBits) {
        options_.replaceWord = WithBit(options_.replaceWord, entry.bit, IsChecked(entry.row));
    }
    for (const OptionBit& entry : kOperationBits) {
        options_.operationWord = WithBit(options_.operationWord, entry.bit, IsChecked(entry.row));
    }
    vchar text[kMaxPath] = {};
    GetWindowTextW(Window(ControlSlot::kStartNumberEdit), text, kMaxPath);
    options_.startNumber = ParseDecimal(text);
    text[0] = 0;
    GetWindowTextW(Window(ControlSlot::kDigitCountEdit), text, kMaxPath);
    options_.digitCount = ParseDecimal(text);
}

int32_t CInterfaceGUI::GetOptionFlags(int32_t group) { return options_.Group(group); }

bool CInterfaceGUI::TestOptionFlag(int32_t group, uint32_t mask) {
    return options_.Test(group, mask);
}
