#include "gui/window/focused_preview.h"

#include "core/identifiers.h"
#include "gui/program.h"
#include "gui/window/control_table.h"

namespace {

// The preview of each page's transform.
struct PagePreview {
    int32_t page;
    void (CRenameEngine::*preview)(int32_t index);
};
constexpr PagePreview kPagePreviews[] = {
    {ControlGroup::kReplacePage, &CRenameEngine::PreviewReplace},
    {ControlGroup::kOperationsPage, &CRenameEngine::PreviewOperations},
    {ControlGroup::kRegexPage, &CRenameEngine::PreviewRegex},
};

}  // namespace

void PreviewFocusedRow(CVexalProgram& program) {
    PreviewFocusedRowOf(program, PageOfTab(program.Ui().GetCurrentTab()));
}

void PreviewFocusedRowOf(CVexalProgram& program, int32_t page) {
    for (const PagePreview& entry : kPagePreviews) {
        if (entry.page != page) continue;
        CRenameEngine& engine = program.Engine();
        (engine.*entry.preview)(program.Ui().GetFocusedItem());
        return;
    }
}
