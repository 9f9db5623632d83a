// 元に戻す (command 40030, Ctrl+Z outside the edits): takes back the newest
// pass of the window's journal that is not undone yet. Both functions take
// the main window (gui/window/main_window.h), whose program holds the list and the
// settings path beside which the journal lies.
#pragma once

#include <windows.h>

// Looks at the files of the pass (on a thread of its own), asks (Yes/No,
// with the number of renames it will take back), then renames the files
// back and gives every list row that holds one of them its old name again,
// in place. Either step that runs for a while shows the progress window of
// a pass: its 中止 gives the undo up while the files are looked at, and
// stops it after the current file while they go back (the next undo takes
// back the rest). One box names the files it had to leave alone. When no
// file can go back there is no such question: the reasons are shown, then
// whether to pass over the pass, so that undo reaches the ones before it.
void RunWindowUndo(HWND window);

// Greys the menu item when the journal holds nothing to undo.
void RefreshUndoMenuItem(HWND window);
