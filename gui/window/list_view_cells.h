// The list view's side of the file list: the owner-data list view asks for
// each cell's text (LVN_GETDISPINFOW), and the answer comes from the file
// list (gui/model/file_list.h), the name and the directory as stored, the
// computed columns from whoever computes them.
#pragma once

#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <functional>

#include "core/text.h"
#include "gui/model/file_list.h"

// The text of a computed column's cell, or nullptr for none.
using ComputedCellText = std::function<const vchar*(int32_t row, int column)>;

// Fills in the text the list view asks for; a row beyond the stored rows,
// or a request without room, gets nothing.
void FillListViewCell(NMLVDISPINFOW& info, const CFileList& list, const ComputedCellText& computed);
