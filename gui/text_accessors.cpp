// The text fields that the engine writes and reads by text identifier, and
// its message boxes.
#include <windows.h>

#include "core/identifiers.h"
#include "gui/interface_gui.h"

namespace {

struct TextField {
    int32_t textId;
    int row;
    bool readable;  // the preview fields are written only
};

// Text identifiers 105 and 106 cross over: 105 is the start number, 106 the digit count.
constexpr TextField kTextFields[] = {
    {TextId::kBeforePreview, ControlSlot::kBeforePreview, false},
    {TextId::kAfterPreview, ControlSlot::kAfterPreview, false},
    {TextId::kFindText, ControlSlot::kFindEdit, true},
    {TextId::kReplacement, ControlSlot::kReplaceEdit, true},
    {TextId::kAddText, ControlSlot::kAddTextEdit, true},
    {TextId::kSeparator, ControlSlot::kSeparatorEdit, true},
    {TextId::kStartNumber, ControlSlot::kStartNumberEdit, true},
    {TextId::kDigitCount, ControlSlot::kDigitCountEdit, true},
};

const TextField* FindTextField(int32_t textId) {
    for (const TextField& field : kTextFields) {
        if (field.textId == textId) return &field;
    }
    return nullptr;
}

}  // namespace

int32_t CInterfaceGUI::SetControlText(const vchar* text, int32_t textId) {
    const TextField* field = FindTextField(textId);
    if (!field || !text) return 0;
    return SetWindowTextW(Window(field->row), text);
}

int32_t CInterfaceGUI::GetControlText(vchar* buffer, int32_t size, int32_t textId) {
    const TextField* field = FindTextField(textId);
    if (!field || !field->readable || !buffer || size <= 0) return 0;
    buffer[0] = 0;
    return GetWindowTextW(Window(field->row), buffer, size);
}

void CInterfaceGUI::ShowMessage(const vchar* caption, const vchar* text) {
    MessageBoxW(mainWindow_, text, caption, MB_OK);
}
