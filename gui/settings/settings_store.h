// CSettingsStore: vexal.ini beside the program, read and written as values.
//
// It knows the file's sections, keys and defaults (the inputs' from the
// control table, the histories' from the history table) and nothing of the
// windows that show them: CInterfaceGUI fills its controls from what the
// store reads and hands it what the controls hold when the window closes.
// Without a usable path (a program path too long for the profile calls)
// every read gives the default and nothing is written.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/option_values.h"

// A history as stored: its entries in list order and the selected one.
struct StoredHistory {
    std::vector<std::wstring> entries;
    int32_t selected = 0;
};

// A preset: the inputs of one page under a name of the user's. `checks`
// holds the bits of the page's stored boxes, `texts` its stored edits' texts
// by control-table row.
struct StoredPreset {
    std::wstring name;
    int32_t tab = 0;  // the page's tab
    OptionValues checks;
    std::vector<std::wstring> texts;
};

// The presets vexal.ini holds at most.
inline constexpr int kMaxPresets = 50;

// What the main window hands the store when it closes.
struct WindowSettings {
    int32_t sizeMode = 0;
    RECT frame = {};                       // the window's rectangle on the desktop
    OptionValues checks;                   // the stored boxes' states (only their bits are read)
    std::vector<std::wstring> texts;       // per control-table row; used for stored edits
    std::vector<StoredHistory> histories;  // per history-table row
    std::vector<int32_t> columnWidths;     // per list column
};

class CSettingsStore {
  public:
    // Finds vexal.ini beside the running program and makes it a UTF-16 file.
    void Open();

    const std::wstring& Path() const { return path_; }
    // The program's folder with its trailing separator; empty when unknown.
    const std::wstring& ProgramDirectory() const { return programDirectory_; }

    // Each Read gives the stored value or its default. The size mode and the
    // column widths are written back at once, so that a new file lists its
    // keys in the order the window reads them.
    int32_t ReadSizeMode();
    POINT ReadPosition();
    OptionValues ReadChecks();
    std::wstring ReadText(int row);  // a stored edit of the control table
    StoredHistory ReadHistory(int history);
    int32_t ReadColumnWidth(int column);

    void Save(const WindowSettings& settings);

    // The presets in their stored order; one without a name is passed over.
    std::vector<StoredPreset> ReadPresets();
    // Replaces every stored preset by these, at once (a preset must survive
    // a program that never closes normally).
    void SavePresets(const std::vector<StoredPreset>& presets);

  private:
    void SaveChecks(const OptionValues& checks);
    void SaveTexts(const std::vector<std::wstring>& texts);
    void SaveHistory(const wchar_t* section, const StoredHistory& history);
    void SaveColumnWidths(const std::vector<int32_t>& widths);

    std::wstring programDirectory_;
    std::wstring path_;
};

// The list's columns as the settings file knows them, in column order.
struct StoredColumn {
    const wchar_t* key;
    const wchar_t* defaultWidth;
    const wchar_t* text;
};
extern const StoredColumn kListColumns[];
extern const int kListColumnCount;
