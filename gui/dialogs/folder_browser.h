// The folder browser of AddDirectory: the system's SHBrowseForFolderW with a
// status line that shows the path of the folder under the cursor.
#pragma once

#include <windows.h>

#include <cstdint>

#include "core/text.h"

// Shows the browser owned by `owner` and copies the file-system path of the
// chosen folder into `path` (`size` characters). False when the user
// cancelled or chose an item without a file-system path (a virtual folder).
bool ChooseFolder(HWND owner, vchar* path, int32_t size);

// The browser's callback: the path of each newly selected item as the status
// text "現在  <path>", and "不正なフォルダ" for a name typed into the edit box
// that names no folder (the browser then stays open).
int CALLBACK FolderBrowserCallback(HWND browser, UINT message, LPARAM lParam, LPARAM data);
