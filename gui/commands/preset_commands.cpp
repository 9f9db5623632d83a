/*
 * Runs the preset commands on a copy of the saved list, read afresh by each one. Saving and
 * deleting change that copy and hand it whole to Store, which writes it and rebuilds the menu
 * items from it. Loading only passes one preset on to the window. Declining a question returns
 * before Store, so the saved list stays as it was.
 */
#include "gui/commands/preset_commands.h"

#include <string>
#include <vector>

#include "gui/dialogs/preset_dialogs.h"
#include "gui/program.h"
#include "gui/win32/centred_window.h"

namespace {

constexpr wchar_t kPresetCaption[] = L"プリセット";
constexpr wchar_t kFullText[] =
    L"プリセットは 50 個まで保存できます。使わないプリセットを削除してください。";
constexpr wchar_t kNoneToDeleteText[] = L"削除するプリセットがありません。";

std::wstring ReplaceQuestion(const std::wstring& name) {
    return L"プリセット「" + name + L"」はすでにあります。置き換えますか？";
}

// The match is exact, case included: "Set a" does not find "Set A" and would be saved beside it.
int IndexOfName(const std::vector<StoredPreset>& presets, const std::wstring& name) {
    for (std::size_t i = 0; i < presets.size(); ++i) {
        if (presets[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

std::vector<std::wstring> NamesOf(const std::vector<StoredPreset>& presets) {
    std::vector<std::wstring> names;
    for (const StoredPreset& preset : presets) names.push_back(preset.name);
    return names;
}

// Both calls get the same list because LoadPreset uses the menu position as an index into the
// saved one; updating only one could make an item load another preset.
void Store(CVexalProgram& program, const std::vector<StoredPreset>& presets) {
    program.Gui().Settings().SavePresets(presets);
    program.Gui().ShowPresetsInMenu(presets);
}

}  // namespace

void SavePresetOfShownPage(CVexalProgram& program, HWND window) {
    CInterfaceGUI& gui = program.Gui();
    std::vector<StoredPreset> presets = gui.Settings().ReadPresets();
    std::wstring name;
    if (!AskPresetName(window, name)) return;
    const int existing = IndexOfName(presets, name);
    // Tested before the limit: replacing adds no entry, so it works with a full list too, and the
    // preset keeps its place.
    if (existing >= 0) {
        const int answer = CentredMessageBox(window, ReplaceQuestion(name).c_str(), kPresetCaption,
                                             MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
        if (answer != IDYES) return;
        presets[existing] = gui.ShownPagePreset(name);
    } else if (static_cast<int>(presets.size()) >= kMaxPresets) {
        CentredMessageBox(window, kFullText, kPresetCaption, MB_OK);
        return;
    } else {
        presets.push_back(gui.ShownPagePreset(name));
    }
    Store(program, presets);
}

void LoadPreset(CVexalProgram& program, int index) {
    const std::vector<StoredPreset> presets = program.Gui().Settings().ReadPresets();
    if (index < 0 || index >= static_cast<int>(presets.size())) return;
    program.Gui().ShowPreset(presets[index]);
}

void DeleteChosenPreset(CVexalProgram& program, HWND window) {
    std::vector<StoredPreset> presets = program.Gui().Settings().ReadPresets();
    if (presets.empty()) {
        CentredMessageBox(window, kNoneToDeleteText, kPresetCaption, MB_OK);
        return;
    }
    const int chosen = ChoosePresetToDelete(window, NamesOf(presets));
    // A negative result means no choice; erasing with it would reach before the first element.
    if (chosen < 0) return;
    presets.erase(presets.begin() + chosen);
    Store(program, presets);
}

void ShowSavedPresets(CVexalProgram& program) {
    program.Gui().ShowPresetsInMenu(program.Gui().Settings().ReadPresets());
}
