// The プリセット menu of ファイル: the shown page's inputs saved under a name,
// a saved preset loaded into its page, a preset deleted. Presets are written
// to vexal.ini at once.
#pragma once

#include <windows.h>

class CVexalProgram;

void SavePresetOfShownPage(CVexalProgram& program, HWND window);
// The preset of the menu's item `index` (0 for the first).
void LoadPreset(CVexalProgram& program, int index);
void DeleteChosenPreset(CVexalProgram& program, HWND window);
// The saved presets' items into the menu (at the start, and after a change).
void ShowSavedPresets(CVexalProgram& program);
