// vexal.ini beside the executable: window size mode and position, options,
// input texts, the two histories and the list's column widths. Read while
// the window is created, written when it is destroyed.
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "core/identifiers.h"
#include "core/option_defaults.h"
#include "gui/interface_gui.h"
#include "gui/win32/combo_entry.h"
#include "gui/win32/decimal_text.h"
#include "gui/win32/profile.h"
#include "gui/win32/profile_encoding.h"
#include "gui/win32/stored_position.h"
#include "gui/win32/visible_position.h"

namespace {

const wchar_t kSettingsFileName[] = L"vexal.ini";

// Values of [size], [position], [OptionInfo] and [ListView] are short numbers.
constexpr int kShortValueCapacity = 10;

const wchar_t kSizeSection[] = L"size";
const wchar_t kSizeKey[] = L"window";
const wchar_t kSmallModeText[] = L"0";
const wchar_t kPositionSection[] = L"position";
const wchar_t kOptionSection[] = L"OptionInfo";
const wchar_t kEditSection[] = L"EditString";
const wchar_t kListViewSection[] = L"ListView";
const wchar_t kCountKey[] = L"iCount";
const wchar_t kSelectionKey[] = L"sCount";

// A check box, or a pair of radio buttons whose front radio is stored. A
// missing key reads as the default of the box's bit (core/option_defaults.h).
constexpr int kNoRow = -1;
struct OptionKey {
    const wchar_t* key;
    int row;
    int backRow;    // the radio unticked when row is ticked; kNoRow for a check box
    int32_t group;  // OptionGroup of the word that holds the bit
    uint32_t bit;
};

constexpr int32_t kReplace = OptionGroup::kReplaceWord;
constexpr int32_t kOperation = OptionGroup::kOperationWord;

constexpr OptionKey kOptionKeys[] = {
    {L"Option1_BSU", ControlSlot::kCaseCheck, kNoRow, kReplace, ReplaceBit::kCaseSensitive},
    {L"Option2_Ext", ControlSlot::kExcludeExtCheck, kNoRow, kReplace,
     ReplaceBit::kExcludeExtension},
    {L"Option3_WildCard", ControlSlot::kWildcardCheck, kNoRow, kReplace, ReplaceBit::kWildcards},
    {L"Option4_DelList", ControlSlot::kRemoveCheck, kNoRow, kReplace, ReplaceBit::kRemoveFromList},
    {L"CheckAdd", ControlSlot::kAddCheck, kNoRow, kOperation, OperationBit::kAdd},
    {L"CheckNumber", ControlSlot::kNumberCheck, kNoRow, kOperation, OperationBit::kNumber},
    {L"CheckBtoS", ControlSlot::kBtoSCheck, kNoRow, kOperation, OperationBit::kBtoS},
    {L"CheckStoB", ControlSlot::kStoBCheck, kNoRow, kOperation, OperationBit::kStoB},
    {L"CheckFtoH", ControlSlot::kFtoHCheck, kNoRow, kOperation, OperationBit::kFtoH},
    {L"CheckHtoF", ControlSlot::kHtoFCheck, kNoRow, kOperation, OperationBit::kHtoF},
    {L"AddFront", ControlSlot::kAddFrontRadio, ControlSlot::kAddBackRadio, kOperation,
     OperationBit::kAddFront},
    {L"NumFront", ControlSlot::kNumberFrontRadio, ControlSlot::kNumberBackRadio, kOperation,
     OperationBit::kNumberFront},
    {L"BtoS_Ext", ControlSlot::kBtoSExtCheck, kNoRow, kOperation, OperationBit::kBtoSExt},
    {L"StoB_Ext", ControlSlot::kStoBExtCheck, kNoRow, kOperation, OperationBit::kStoBExt},
    {L"FtoH_Ext", ControlSlot::kFtoHExtCheck, kNoRow, kOperation, OperationBit::kFtoHExt},
    {L"HtoF_Ext", ControlSlot::kHtoFExtCheck, kNoRow, kOperation, OperationBit::kHtoFExt},
    {L"Add_Ext", ControlSlot::kAddExtCheck, kNoRow, kOperation, OperationBit::kAddExt},
};

// An input text; a missing key reads as the text's default.
struct EditKey {
    const wchar_t* key;
    int row;
    int32_t textId;
};

constexpr EditKey kEditKeys[] = {
    {L"EditFind", ControlSlot::kFindEdit, TextId::kFindText},
    {L"EditAfter", ControlSlot::kReplaceEdit, TextId::kReplacement},
    {L"EditAdd", ControlSlot::kAddTextEdit, TextId::kAddText},
    {L"EditNum", ControlSlot::kSeparatorEdit, TextId::kSeparator},
    {L"EditStartNum", ControlSlot::kStartNumberEdit, TextId::kStartNumber},
    {L"EditDigitNum", ControlSlot::kDigitCountEdit, TextId::kDigitCount},
};

struct HistorySection {
    int row;
    const wchar_t* section;
};

constexpr HistorySection kHistorySections[] = {
    {ControlSlot::kFindHistory, L"ComboFindString"},
    {ControlSlot::kReplaceHistory, L"ComboAfterString"},
};

// A damaged count must not keep the window from opening or closing: no
// history holds more entries than this.
constexpr int32_t kMaxHistoryEntries = 1000;

// A stored column width is kept within this range, so that a damaged or
// hand-edited value can neither hide a column nor push the other one away.
constexpr int kMinColumnWidth = 20;
constexpr int kMaxColumnWidth = 2000;

struct ColumnKey {
    const wchar_t* key;
    const wchar_t* fallback;
    const wchar_t* text;
};

constexpr ColumnKey kColumnKeys[] = {
    {L"Column1_width", L"150", L"ファイル名"},
    {L"Column2_width", L"400", L"パス"},
    // Added later; files without these keys get the defaults.
    {L"Column3_width", L"150", L"変換後"},
    {L"Column4_width", L"90", L"状態"},
};

const wchar_t* FlagText(bool on) { return on ? L"1" : L"0"; }

std::wstring WindowText(HWND window) {
    vchar text[kMaxPath] = {};
    GetWindowTextW(window, text, kMaxPath);
    return text;
}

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

// ---------------------------------------------------------------- Reading

void CInterfaceGUI::BuildSettingsPath() {
    programDirectory_.clear();
    settingsPath_.clear();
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
    settingsPath_ = settings;
    // Before the first profile call: a file without the UTF-16 mark would be
    // kept in the ANSI code page, which loses every other character.
    Profile::RewriteAsUtf16IfUnmarked(settingsPath_);
    Profile::CreateUnicodeFileIfMissing(settingsPath_);
}

void CInterfaceGUI::LoadWindowPlacement() {
    const std::wstring size = Profile::ReadValue(settingsPath_, kSizeSection, kSizeKey,
                                                 kSmallModeText, kShortValueCapacity);
    Profile::WriteValue(settingsPath_, kSizeSection, kSizeKey, size.c_str());
    sizeMode_ = size == kSmallModeText ? 0 : 1;
    const POINT stored = {
        Profile::ReadNumber(settingsPath_, kPositionSection, L"x", L"0", kShortValueCapacity),
        Profile::ReadNumber(settingsPath_, kPositionSection, L"y", L"0", kShortValueCapacity)};
    // A position from another screen layout would open the window where it
    // cannot be seen, and it would be stored again at the end.
    const POINT shown = VisibleWindowPosition(mainWindow_, stored);
    windowX_ = shown.x;
    windowY_ = shown.y;
    SetWindowPos(mainWindow_, nullptr, windowX_, windowY_, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CInterfaceGUI::LoadControlSettings() {
    LoadOptionChecks();
    LoadEditTexts();
    for (const HistorySection& history : kHistorySections) {
        LoadHistory(history.row, history.section);
    }
    ReadOptionControls();
}

void CInterfaceGUI::LoadOptionChecks() {
    for (const OptionKey& option : kOptionKeys) {
        const wchar_t* fallback = FlagText(OptionDefault::IsTicked(option.group, option.bit));
        const bool on = Profile::ReadNumber(settingsPath_, kOptionSection, option.key, fallback,
                                            kShortValueCapacity) != 0;
        SetChecked(option.row, on);
        if (option.backRow != kNoRow) SetChecked(option.backRow, !on);
    }
}

void CInterfaceGUI::LoadEditTexts() {
    for (const EditKey& edit : kEditKeys) {
        const std::wstring text = Profile::ReadText(settingsPath_, kEditSection, edit.key,
                                                    OptionDefault::Text(edit.textId), kMaxPath);
        SetWindowTextW(Window(edit.row), text.c_str());
    }
}

void CInterfaceGUI::LoadHistory(int row, const wchar_t* section) {
    HWND combo = Window(row);
    const int32_t count =
        std::min(Profile::ReadNumber(settingsPath_, section, kCountKey, L"0", kShortValueCapacity),
                 StoredEntryBound(settingsPath_, section));
    for (int32_t i = 0; i < count; ++i) {
        // A missing entry below the last stored one reads as its own key.
        const std::wstring key = FormatDecimal(i);
        const std::wstring text =
            Profile::ReadText(settingsPath_, section, key.c_str(), key.c_str(), kMaxPath);
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    const int32_t selected =
        Profile::ReadNumber(settingsPath_, section, kSelectionKey, L"0", kShortValueCapacity);
    SendMessageW(combo, CB_SETCURSEL, selected, 0);
}

void CInterfaceGUI::CreateListColumns() {
    for (int column = 0; column < static_cast<int>(std::size(kColumnKeys)); ++column) {
        const ColumnKey& key = kColumnKeys[column];
        InsertListColumn(column, key.key, key.fallback, key.text);
    }
}

void CInterfaceGUI::InsertListColumn(int column, const wchar_t* key, const wchar_t* defaultWidth,
                                     const wchar_t* text) {
    const std::wstring width =
        Profile::ReadValue(settingsPath_, kListViewSection, key, defaultWidth, kShortValueCapacity);
    Profile::WriteValue(settingsPath_, kListViewSection, key, width.c_str());
    column_ = {};
    column_.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
    column_.fmt = LVCFMT_LEFT;
    column_.cx = std::clamp(ParseDecimal(width.c_str()), kMinColumnWidth, kMaxColumnWidth);
    column_.pszText = const_cast<wchar_t*>(text);
    column_.iSubItem = column;
    SendMessageW(Window(ControlSlot::kListView), LVM_INSERTCOLUMNW, column,
                 reinterpret_cast<LPARAM>(&column_));
}

// ---------------------------------------------------------------- Writing

void CInterfaceGUI::Shutdown() {
    // Runs once per window: a second call finds nothing to save.
    if (!mainWindow_) return;
    StopConflictSearch();
    SaveSettings();
    DeleteFonts();
    mainWindow_ = nullptr;
    windows_.fill(nullptr);
}

void CInterfaceGUI::SaveSettings() {
    Profile::CreateUnicodeFileIfMissing(settingsPath_);
    Profile::WriteNumber(settingsPath_, kSizeSection, kSizeKey, sizeMode_);
    ::SaveWindowPosition(settingsPath_, kPositionSection, mainWindow_);
    SaveOptionChecks();
    SaveEditTexts();
    for (const HistorySection& history : kHistorySections) {
        SaveHistory(history.row, history.section);
    }
    SaveColumnWidths();
    Profile::Flush(settingsPath_);
}

void CInterfaceGUI::SaveOptionChecks() {
    for (const OptionKey& option : kOptionKeys) {
        Profile::WriteValue(settingsPath_, kOptionSection, option.key,
                            FlagText(IsChecked(option.row)));
    }
}

void CInterfaceGUI::SaveEditTexts() {
    for (const EditKey& edit : kEditKeys) {
        Profile::WriteText(settingsPath_, kEditSection, edit.key,
                           WindowText(Window(edit.row)).c_str());
    }
}

void CInterfaceGUI::SaveHistory(int row, const wchar_t* section) {
    HWND combo = Window(row);
    const LRESULT count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
    const LRESULT selected = SendMessageW(combo, CB_GETCURSEL, 0, 0);
    if (count == 0 || count == CB_ERR) {
        Profile::DeleteSection(settingsPath_, section);
        return;
    }
    Profile::WriteNumber(settingsPath_, section, kCountKey, count);
    Profile::WriteNumber(settingsPath_, section, kSelectionKey, selected);
    // Keys beyond count, left from a longer history, stay; they are never read.
    for (LRESULT i = 0; i < count; ++i) {
        std::wstring text;
        if (!ReadComboEntry(combo, i, text)) continue;
        if (static_cast<int>(text.size()) >= kMaxPath) text.resize(kMaxPath - 1);
        Profile::WriteText(settingsPath_, section, FormatDecimal(i).c_str(), text.c_str());
    }
}

void CInterfaceGUI::SaveColumnWidths() {
    for (int column = 0; column < static_cast<int>(std::size(kColumnKeys)); ++column) {
        const LRESULT width =
            SendMessageW(Window(ControlSlot::kListView), LVM_GETCOLUMNWIDTH, column, 0);
        Profile::WriteNumber(settingsPath_, kListViewSection, kColumnKeys[column].key, width);
    }
}

// ---------------------------------------------------------------- Commands

bool CInterfaceGUI::GetSettingsPath(vchar* buffer, int32_t size) {
    if (!buffer || settingsPath_.empty()) return false;
    if (size < static_cast<int32_t>(settingsPath_.size()) + 1) return false;
    CopyText(buffer, static_cast<std::size_t>(size), settingsPath_.c_str());
    return true;
}
