// Files and folders dropped on the main window join the end of the list.
#pragma once

#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

class CInterfaceGUI;

// Appends every dropped path, in drop order: a file as name and directory,
// a folder as its files (as ﾃﾞｨﾚｸﾄﾘ選択 lists them); a path of kMaxPath
// characters or more is skipped. The paths are looked at on the add's own
// thread (CInterfaceGUI::AddGathered). Releases the drop handle.
void AddDroppedFiles(HDROP drop, CInterfaceGUI& ui);
