// The folder browser of AddDirectory: the system's SHBrowseForFolderW with a
// status line that shows the path of the folder under the cursor.
#pragma once

#include <windows.h>

#include <cstdint>

#include "core/text.h"

// Shows the browser owned by `owner`, centred on it and with `startFolder`
// selected (none: the browser's own start), and copies the file-system path
// of the chosen folder into `path` (`size` characters). False when the user
// cancelled or chose an item without a file-system path (a virtual folder).
bool ChooseFolder(HWND owner, vchar* path, int32_t size, const vchar* startFolder = nullptr);

// The browser's callback: once it is shown, the browser centred on its owner
// and the start folder (`data`, a path or 0) selected; the path of each newly
// selected item as the status text "現在  <path>", and "不正なフォルダ" for a
// name typed into the edit box that names no folder (the browser then stays
// open).
int CALLBACK FolderBrowserCallback(HWND browser, UINT message, LPARAM lParam, LPARAM data);
