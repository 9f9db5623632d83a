// The text fields that the engine writes and reads by text identifier (their
// rows of the control table), and its message boxes.
#include <windows.h>

#include "core/identifiers.h"
#include "gui/interface_gui.h"
#include "gui/win32/centred_window.h"
#include "gui/window/control_table.h"

namespace {

// The row of the text field of textId, or -1: an edit the engine reads, or
// a preview field it only writes.
int TextRow(int32_t textId) {
    for (int row = 0; row < kControlTableSize; ++row) {
        const InputPart& input = kControlTable[row].input;
        const bool text = input.reach == Reach::kText || input.reach == Reach::kShownText;
        if (text && input.textId == textId) return row;
    }
    return -1;
}

}  // namespace

int32_t CInterfaceGUI::SetControlText(const vchar* text, int32_t textId) {
    const int row = TextRow(textId);
    if (row < 0 || !text) return 0;
    return SetWindowTextW(RowWindow(row), text);
}

int32_t CInterfaceGUI::GetControlText(vchar* buffer, int32_t size, int32_t textId) {
    const int row = TextRow(textId);
    if (row < 0 || kControlTable[row].input.reach != Reach::kText || !buffer || size <= 0) {
        return 0;
    }
    buffer[0] = 0;
    return GetWindowTextW(RowWindow(row), buffer, size);
}

void CInterfaceGUI::ShowMessage(const vchar* caption, const vchar* text) {
    CentredMessageBox(mainWindow_, text, caption, MB_OK);
}
