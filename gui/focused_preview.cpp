#include "gui/focused_preview.h"

#include "gui/program.h"

void PreviewFocusedRow() {
    CInterfaceVexal& ui = Ui();
    const int32_t focused = ui.GetFocusedItem();
    if (ui.GetCurrentTab() == 0) {
        Engine().PreviewReplace(focused);
    } else {
        Engine().PreviewOperations(focused);
    }
}
