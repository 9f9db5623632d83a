// The two small dialogs of the プリセット menu: the name of a preset to save,
// and the preset to delete.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// Asks for a preset's name, starting from `name`; false when cancelled. An
// empty name cannot be saved: the dialog stays open.
bool AskPresetName(HWND owner, std::wstring& name);

// The index in `names` of the preset to delete, or -1 when cancelled.
int ChoosePresetToDelete(HWND owner, const std::vector<std::wstring>& names);
