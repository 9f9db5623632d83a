#include "gui/focused_preview.h"

#include "gui/main_window.h"
#include "gui/program.h"

void PreviewFocusedRow(CVexalProgram& program) {
    CInterfaceVexal& ui = program.Ui();
    const int32_t focused = ui.GetFocusedItem();
    if (ui.GetCurrentTab() == 0) {
        program.Engine().PreviewReplace(focused);
    } else {
        program.Engine().PreviewOperations(focused);
    }
}

void PreviewFocusedRow() { PreviewFocusedRow(ProgramOf(MainWindowOfThread())); }
