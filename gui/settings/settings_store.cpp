// vexal.ini beside the executable: window size mode and position, the inputs
// under the sections and keys of their rows of the control table, the
// histories and the list's column widths.
#include "gui/settings/settings_store.h"

#include <algorithm>
#include <iterator>

#include "core/option_defaults.h"
#include "gui/settings/history_table.h"
#include "gui/win32/decimal_text.h"
#include "gui/win32/profile.h"
#include "gui/win32/profile_encoding.h"
#include "gui/win32/stored_position.h"
#include "gui/window/control_table.h"

namespace {

const wchar_t kSettingsFileName[] = L"vexal.ini";

// Values of [size], [position], [ListView] and the check boxes are short numbers.
constexpr int kShortValueCapacity = 10;

const wchar_t kSizeSection[] = L"size";
const wchar_t kSizeKey[] = L"window";
const wchar_t kSmallModeText[] = L"0";
// The client size of a window made larger than its size mode, at 96 DPI.
const wchar_t kWidthKey[] = L"width";
const wchar_t kHeightKey[] = L"height";
// 1 when the window was maximized as it closed: it opens maximized again.
const wchar_t kMaximizedKey[] = L"maximized";
const wchar_t kPositionSection[] = L"position";
const wchar_t kListViewSection[] = L"ListView";
const wchar_t kColumnOrderKey[] = L"ColumnOrder";
const wchar_t kCountKey[] = L"iCount";
const wchar_t kSelectionKey[] = L"sCount";

// A damaged count must not keep the window from opening or closing: no
// history holds more entries than this.
constexpr int32_t kMaxHistoryEntries = 1000;

// A stored column width is kept within this range, so that a damaged or
// hand-edited value can neither hide a column nor push the other one away.
constexpr int kMinColumnWidth = 20;
constexpr int kMaxColumnWidth = 2000;

const wchar_t kPresetsSection[] = L"Presets";
const wchar_t kPresetSectionPrefix[] = L"Preset";
const wchar_t kPresetNameKey[] = L"Name";
const wchar_t kPresetTabKey[] = L"Page";

const wchar_t* FlagText(bool on) { return on ? L"1" : L"0"; }

// [Preset1], [Preset2], ...: one section a preset, in menu order.
std::wstring PresetSection(int index) { return kPresetSectionPrefix + FormatDecimal(index + 1); }

// The rows a preset of the page of `tab` holds, of one reach.
bool IsPresetRow(const ControlRow& row, int32_t tab, Reach reach) {
    return IsStoredInputOf(row, PageOfTab(tab)) && row.input.reach == reach;
}

bool IsStored(const InputPart& input, Reach reach) { return input.reach == reach && input.key; }

// One past the highest entry key ("0", "1", ...) that the section holds, at
// most kMaxHistoryEntries: a count beyond it would only read missing keys.
int32_t StoredEntryBound(const std::wstring& path, const wchar_t* section) {
    int32_t bound = 0;
    for (const std::wstring& key : Profile::KeyNames(path, section)) {
        const int32_t index = ParseDecimal(key.c_str());
        if (index < 0 || index >= kMaxHistoryEntries || FormatDecimal(index) != key) continue;
        bound = std::max(bound, index + 1);
    }
    return bound;
}

}  // namespace

const StoredColumn kListColumns[] = {
    {L"Column1_width", L"150", L"ファイル名"},
    {L"Column2_width", L"400", L"パス"},
    // Added later; files without these keys get the defaults.
    // 変換後 is as wide as the small list leaves beside ファイル名, its
    // vertical scroll bar shown: the name and its new name are read side by side.
    {L"Column3_width", L"126", L"変換後"},
    {L"Column4_width", L"90", L"状態"},
};
const int kListColumnCount = static_cast<int>(std::size(kListColumns));
const wchar_t kDefaultColumnOrder[] = L"0,2,3,1";

namespace {
// "0,1,2,3" and the like: a digit and a comma for each column.
constexpr int kColumnOrderCapacity = 2 * static_cast<int>(std::size(kListColumns)) + 10;
}  // namespace

// ---------------------------------------------------------------- Reading

void CSettingsStore::Open() {
    programDirectory_.clear();
    path_.clear();
    vchar path[kMaxPath] = {};
    const DWORD length = GetModuleFileNameW(nullptr, path, kMaxPath);
    // A truncated path names no file; the program then runs on the defaults.
    if (length == 0 || length >= static_cast<DWORD>(kMaxPath)) return;
    std::wstring directory(path, length);
    directory.resize(directory.find_last_of(L'\\') + 1);
    programDirectory_ = directory;
    std::wstring settings = directory + kSettingsFileName;
    // The profile functions take paths of kMaxPath - 1 characters at most; a
    // longer one would be read relative to the Windows directory.
    if (static_cast<int>(settings.size()) >= kMaxPath) return;
    path_ = settings;
    // Before the first profile call: a file without the UTF-16 mark would be
    // kept in the ANSI code page, which loses every other character.
    Profile::RewriteAsUtf16IfUnmarked(path_);
    Profile::CreateUnicodeFileIfMissing(path_);
}

int32_t CSettingsStore::ReadSizeMode() {
    const std::wstring size =
        Profile::ReadValue(path_, kSizeSection, kSizeKey, kSmallModeText, kShortValueCapacity);
    Profile::WriteValue(path_, kSizeSection, kSizeKey, size.c_str());
    return size == kSmallModeText ? 0 : 1;
}

POINT CSettingsStore::ReadPosition() {
    return {Profile::ReadNumber(path_, kPositionSection, L"x", L"0", kShortValueCapacity),
            Profile::ReadNumber(path_, kPositionSection, L"y", L"0", kShortValueCapacity)};
}

SIZE CSettingsStore::ReadClientSize(SIZE fallback) {
    return {Profile::ReadNumber(path_, kSizeSection, kWidthKey, FormatDecimal(fallback.cx).c_str(),
                                kShortValueCapacity),
            Profile::ReadNumber(path_, kSizeSection, kHeightKey, FormatDecimal(fallback.cy).c_str(),
                                kShortValueCapacity)};
}

bool CSettingsStore::ReadMaximized() {
    return Profile::ReadNumber(path_, kSizeSection, kMaximizedKey, L"0", kShortValueCapacity) != 0;
}

std::wstring CSettingsStore::ReadColumnOrder() {
    return Profile::ReadValue(path_, kListViewSection, kColumnOrderKey, kDefaultColumnOrder,
                              kColumnOrderCapacity);
}

OptionValues CSettingsStore::ReadChecks() {
    OptionValues stored = OptionDefault::kValues;
    for (int row = 0; row < kControlTableSize; ++row) {
        const InputPart& input = kControlTable[row].input;
        if (!IsStored(input, Reach::kBit)) continue;
        const wchar_t* fallback = FlagText(OptionDefault::IsTicked(input.group, input.bit));
        const bool on = Profile::ReadNumber(path_, input.section, input.key, fallback,
                                            kShortValueCapacity) != 0;
        stored.SetBits(input.group, input.bit, on);
    }
    return stored;
}

std::wstring CSettingsStore::ReadText(int row) {
    const InputPart& input = kControlTable[row].input;
    if (!IsStored(input, Reach::kText)) return {};
    return Profile::ReadText(path_, input.section, input.key, OptionDefault::Text(input.textId),
                             kMaxPath);
}

StoredHistory CSettingsStore::ReadHistory(int history) {
    const wchar_t* section = kHistoryTable[history].section;
    StoredHistory stored;
    const int32_t count =
        std::min(Profile::ReadNumber(path_, section, kCountKey, L"0", kShortValueCapacity),
                 StoredEntryBound(path_, section));
    for (int32_t i = 0; i < count; ++i) {
        // A missing entry below the last stored one reads as its own key.
        const std::wstring key = FormatDecimal(i);
        stored.entries.push_back(
            Profile::ReadText(path_, section, key.c_str(), key.c_str(), kMaxPath));
    }
    stored.selected = Profile::ReadNumber(path_, section, kSelectionKey, L"0", kShortValueCapacity);
    return stored;
}

int32_t CSettingsStore::ReadColumnWidth(int column) {
    const StoredColumn& key = kListColumns[column];
    const std::wstring width =
        Profile::ReadValue(path_, kListViewSection, key.key, key.defaultWidth, kShortValueCapacity);
    Profile::WriteValue(path_, kListViewSection, key.key, width.c_str());
    return std::clamp(ParseDecimal(width.c_str()), kMinColumnWidth, kMaxColumnWidth);
}

// ---------------------------------------------------------------- Writing

void CSettingsStore::Save(const WindowSettings& settings) {
    Profile::CreateUnicodeFileIfMissing(path_);
    Profile::WriteNumber(path_, kSizeSection, kSizeKey, settings.sizeMode);
    SaveWindowSize(settings);
    SaveWindowPosition(path_, kPositionSection, settings.frame);
    SaveChecks(settings.checks);
    SaveTexts(settings.texts);
    for (std::size_t i = 0; i < std::size(kHistoryTable) && i < settings.histories.size(); ++i) {
        SaveHistory(kHistoryTable[i].section, settings.histories[i]);
    }
    SaveColumnWidths(settings.columnWidths);
    if (!settings.columnOrder.empty()) {
        Profile::WriteValue(path_, kListViewSection, kColumnOrderKey, settings.columnOrder.c_str());
    }
    Profile::Flush(path_);
}

void CSettingsStore::SaveWindowSize(const WindowSettings& settings) {
    Profile::WriteValue(path_, kSizeSection, kMaximizedKey, FlagText(settings.maximized));
    if (settings.restoredClient.cx <= 0 || settings.restoredClient.cy <= 0) return;
    Profile::WriteNumber(path_, kSizeSection, kWidthKey, settings.restoredClient.cx);
    Profile::WriteNumber(path_, kSizeSection, kHeightKey, settings.restoredClient.cy);
}

void CSettingsStore::SaveChecks(const OptionValues& checks) {
    for (int row = 0; row < kControlTableSize; ++row) {
        const InputPart& input = kControlTable[row].input;
        if (!IsStored(input, Reach::kBit)) continue;
        Profile::WriteValue(path_, input.section, input.key,
                            FlagText(checks.Test(input.group, input.bit)));
    }
}

void CSettingsStore::SaveTexts(const std::vector<std::wstring>& texts) {
    for (int row = 0; row < kControlTableSize && row < static_cast<int>(texts.size()); ++row) {
        const InputPart& input = kControlTable[row].input;
        if (!IsStored(input, Reach::kText)) continue;
        Profile::WriteText(path_, input.section, input.key, texts[row].c_str());
    }
}

void CSettingsStore::SaveHistory(const wchar_t* section, const StoredHistory& history) {
    if (history.entries.empty()) {
        Profile::DeleteSection(path_, section);
        return;
    }
    Profile::WriteNumber(path_, section, kCountKey, static_cast<int32_t>(history.entries.size()));
    Profile::WriteNumber(path_, section, kSelectionKey, history.selected);
    // Keys beyond count, left from a longer history, stay; they are never read.
    for (std::size_t i = 0; i < history.entries.size(); ++i) {
        std::wstring text = history.entries[i];
        if (static_cast<int>(text.size()) >= kMaxPath) text.resize(kMaxPath - 1);
        Profile::WriteText(path_, section, FormatDecimal(static_cast<int32_t>(i)).c_str(),
                           text.c_str());
    }
}

void CSettingsStore::SaveColumnWidths(const std::vector<int32_t>& widths) {
    for (int column = 0; column < kListColumnCount && column < static_cast<int>(widths.size());
         ++column) {
        Profile::WriteNumber(path_, kListViewSection, kListColumns[column].key, widths[column]);
    }
}

// ---------------------------------------------------------------- Presets

std::vector<StoredPreset> CSettingsStore::ReadPresets() {
    std::vector<StoredPreset> presets;
    const int32_t count = std::min<int32_t>(
        Profile::ReadNumber(path_, kPresetsSection, kCountKey, L"0", kShortValueCapacity),
        kMaxPresets);
    for (int i = 0; i < count; ++i) {
        const std::wstring section = PresetSection(i);
        StoredPreset preset;
        preset.name = Profile::ReadText(path_, section.c_str(), kPresetNameKey, L"", kMaxPath);
        if (preset.name.empty()) continue;
        preset.tab = std::max(0, Profile::ReadNumber(path_, section.c_str(), kPresetTabKey, L"0",
                                                     kShortValueCapacity));
        preset.checks = OptionDefault::kValues;
        preset.texts.resize(kControlTableSize);
        for (int row = 0; row < kControlTableSize; ++row) {
            const ControlRow& control = kControlTable[row];
            const InputPart& input = control.input;
            if (IsPresetRow(control, preset.tab, Reach::kBit)) {
                const wchar_t* fallback = FlagText(OptionDefault::IsTicked(input.group, input.bit));
                preset.checks.SetBits(input.group, input.bit,
                                      Profile::ReadNumber(path_, section.c_str(), input.key,
                                                          fallback, kShortValueCapacity) != 0);
            } else if (IsPresetRow(control, preset.tab, Reach::kText)) {
                preset.texts[row] = Profile::ReadText(path_, section.c_str(), input.key,
                                                      OptionDefault::Text(input.textId), kMaxPath);
            }
        }
        presets.push_back(std::move(preset));
    }
    return presets;
}

void CSettingsStore::SavePresets(const std::vector<StoredPreset>& presets) {
    Profile::CreateUnicodeFileIfMissing(path_);
    // Every section a preset may have, so that none of a longer list stays.
    for (int i = 0; i < kMaxPresets; ++i) {
        Profile::DeleteSection(path_, PresetSection(i).c_str());
    }
    const int count = std::min<int>(static_cast<int>(presets.size()), kMaxPresets);
    Profile::WriteNumber(path_, kPresetsSection, kCountKey, count);
    for (int i = 0; i < count; ++i) {
        const StoredPreset& preset = presets[i];
        const std::wstring section = PresetSection(i);
        Profile::WriteText(path_, section.c_str(), kPresetNameKey, preset.name.c_str());
        Profile::WriteNumber(path_, section.c_str(), kPresetTabKey, preset.tab);
        for (int row = 0; row < kControlTableSize; ++row) {
            const ControlRow& control = kControlTable[row];
            const InputPart& input = control.input;
            if (IsPresetRow(control, preset.tab, Reach::kBit)) {
                Profile::WriteValue(path_, section.c_str(), input.key,
                                    FlagText(preset.checks.Test(input.group, input.bit)));
            } else if (IsPresetRow(control, preset.tab, Reach::kText) &&
                       row < static_cast<int>(preset.texts.size())) {
                Profile::WriteText(path_, section.c_str(), input.key, preset.texts[row].c_str());
            }
        }
    }
    Profile::Flush(path_);
}
