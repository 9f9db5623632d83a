// The entries of one folder, as FindFirstFileExW lists them.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

// The kinds of entry the window's folder listing takes: files, read-only and
// hidden ones included, but no folders and no system files.
bool IsListedFile(DWORD attributes);

// The subfolders whose files a recursive listing takes too: hidden ones
// included, as hidden files are; not system folders, which the listing leaves
// out as it does system files, and not links to folders (reparse points),
// which may lead back into the tree.
bool IsDescendedFolder(DWORD attributes);

// Calls take(name, attributes) for every entry of folder ("." and ".." left
// out), in the order the system lists them. folder may end with a separator
// or not. Returns ERROR_SUCCESS, or the error of a folder that cannot be read.
DWORD ListFolderEntries(const std::wstring& folder,
                        const std::function<void(const wchar_t* name, DWORD attributes)>& take);
