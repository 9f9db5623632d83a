// 元に戻す (command 40030, Ctrl+Z outside the edits): takes back the newest
// pass of the window's journal that is not undone yet.
#pragma once

#include <windows.h>

// Asks first (Yes/No, with the number of renames it will take back), then
// renames the files back and gives every list row that holds one of them
// its old name again, in place. One box names the files it had to leave
// alone.
void RunWindowUndo(HWND window);

// Greys the menu item when the journal holds nothing to undo.
void RefreshUndoMenuItem(HWND window);
