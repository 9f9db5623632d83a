// The window's side of the presets: the shown page's inputs taken as a
// preset, a preset shown in its page, and the presets' items in the
// プリセット menu.
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <string>

#include "gui/interface_gui.h"
#include "gui/win32/window_text.h"
#include "gui/window/control_table.h"
#include "res/resource.h"

namespace {

// A name as a menu item shows it: an ampersand of the name is no access key.
std::wstring MenuText(const std::wstring& name) {
    std::wstring text;
    for (wchar_t c : name) {
        if (c == L'&') text += L'&';
        text += c;
    }
    return text;
}

// The popup of the menu bar's menus that holds IDM_PRESET_SAVE.
HMENU PresetMenu(HMENU bar) {
    for (int item = 0; item < GetMenuItemCount(bar); ++item) {
        HMENU menu = GetSubMenu(bar, item);
        for (int inner = 0; menu && inner < GetMenuItemCount(menu); ++inner) {
            HMENU popup = GetSubMenu(menu, inner);
            if (popup &&
                GetMenuState(popup, IDM_PRESET_SAVE, MF_BYCOMMAND) != static_cast<UINT>(-1)) {
                return popup;
            }
        }
    }
    return nullptr;
}

}  // namespace

StoredPreset CInterfaceGUI::ShownPagePreset(const std::wstring& name) {
    StoredPreset preset;
    preset.name = name;
    preset.tab = GetCurrentTab();
    preset.texts.resize(kControlTableSize);
    const int32_t page = PageOfTab(preset.tab);
    for (int row = 0; row < kControlTableSize; ++row) {
        const ControlRow& control = kControlTable[row];
        if (!IsStoredInputOf(control, page)) continue;
        if (control.input.reach == Reach::kBit) {
            preset.checks.SetBits(control.input.group, control.input.bit, IsChecked(row));
        } else {
            preset.texts[row] = WindowText(RowWindow(row));
        }
    }
    return preset;
}

void CInterfaceGUI::ShowPreset(const StoredPreset& preset) {
    ShowPage(preset.tab);
    const int32_t page = PageOfTab(preset.tab);
    // The boxes of the other pages keep their states.
    OptionValues words;
    for (int row = 0; row < kControlTableSize; ++row) {
        const InputPart& input = kControlTable[row].input;
        if (input.reach != Reach::kBit) continue;
        const bool ofPreset = IsStoredInputOf(kControlTable[row], page);
        words.SetBits(input.group, input.bit,
                      ofPreset ? preset.checks.Test(input.group, input.bit) : IsChecked(row));
    }
    ShowOptionWords(words);
    for (int row = 0; row < kControlTableSize; ++row) {
        const ControlRow& control = kControlTable[row];
        if (!IsStoredInputOf(control, page) || control.input.reach != Reach::kText) continue;
        if (row < static_cast<int>(preset.texts.size())) {
            SetWindowTextW(RowWindow(row), preset.texts[row].c_str());
        }
    }
    ReadOptionControls();
    // Set boxes notify nobody: the new names are worked out again.
    NoteControlCommand(nullptr);
}

void CInterfaceGUI::ShowPage(int32_t tab) {
    HWND tabs = Window(ControlSlot::kPageTab);
    const auto count = static_cast<int32_t>(SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0));
    if (tab < 0 || tab >= count || tab == GetCurrentTab()) return;
    SendMessageW(tabs, TCM_SETCURSEL, tab, 0);
    // As a click on the tab tells the window.
    NMHDR header = {};
    header.hwndFrom = tabs;
    header.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(tabs));
    header.code = TCN_SELCHANGE;
    SendMessageW(mainWindow_, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
}

void CInterfaceGUI::ShowPresetsInMenu(const std::vector<StoredPreset>& presets) {
    HMENU menu = PresetMenu(GetMenu(mainWindow_));
    if (!menu) return;
    // Everything after the two commands: the separator and the old names.
    constexpr int kCommandItems = 2;
    while (GetMenuItemCount(menu) > kCommandItems) {
        DeleteMenu(menu, kCommandItems, MF_BYPOSITION);
    }
    if (presets.empty()) return;
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    for (std::size_t i = 0; i < presets.size() && i < static_cast<std::size_t>(kMaxPresets); ++i) {
        AppendMenuW(menu, MF_STRING, IDM_PRESET_FIRST + i, MenuText(presets[i].name).c_str());
    }
}
