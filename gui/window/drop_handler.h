// Files and folders dropped on the main window join the end of the list.
#pragma once

#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

class CInterfaceVexal;

// Appends every dropped path, in drop order, as name and directory; a path of
// kMaxPath characters or more is skipped. Releases the drop handle.
void AddDroppedFiles(HDROP drop, CInterfaceVexal& ui);
