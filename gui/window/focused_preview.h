// The preview of the row that has the focus, with the transform of a page.
#pragma once

#include <cstdint>

class CVexalProgram;

// Shows the focused row's name and its new name in the preview fields (both
// emptied when no row has the focus), with the transform of the page shown.
// Called on every change that can make the preview stale: a page switch, a
// list notification, a list command, a pass.
void PreviewFocusedRow(CVexalProgram& program);

// The same with the transform of `page` (a ControlGroup page bit), shown or
// not: the preview after a change of one of its inputs.
void PreviewFocusedRowOf(CVexalProgram& program, int32_t page);
