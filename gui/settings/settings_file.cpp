// vexal.ini beside the executable: window size mode, size and position, the
// inputs under the sections and keys of their rows of the control table, the
// two histories and the list's column widths and order. Read while the window
// is created, written when it is destroyed. Sizes are stored at 96 DPI and
// shown at the window's DPI.
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "core/identifiers.h"
#include "core/option_defaults.h"
#include "gui/interface_gui.h"
#include "gui/win32/column_order.h"
#include "gui/win32/combo_entry.h"
#include "gui/win32/decimal_text.h"
#include "gui/win32/dpi_scale.h"
#include "gui/win32/profile.h"
#include "gui/win32/profile_encoding.h"
#include "gui/win32/stored_position.h"
#include "gui/win32/visible_position.h"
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
const wchar_t kCountKey[] = L"iCount";
const wchar_t kSelectionKey[] = L"sCount";

struct HistorySection {
    int slot;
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
    // 変換後 is as wide as the small list leaves beside ファイル名, its
    // vertical scroll bar shown: the name and its new name are read side by side.
    {L"Column3_width", L"126", L"変換後"},
    {L"Column4_width", L"90", L"状態"},
};
constexpr int kColumnCount = static_cast<int>(std::size(kColumnKeys));

// The columns' display order, by their indices in kColumnKeys, which the
// list's cells, sort and exports go by and which never change. A file
// without the key, or with a damaged one, gets the default: the name, its
// new name and its state side by side, the path last.
const wchar_t kColumnOrderKey[] = L"ColumnOrder";
const wchar_t kDefaultColumnOrder[] = L"0,2,3,1";
// "0,1,2,3" and the like: a digit and a comma for each column.
constexpr int kColumnOrderCapacity = 2 * kColumnCount + kShortValueCapacity;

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
    SetClientSize(StoredClientSize(stored));
    startsMaximized_ = Profile::ReadNumber(settingsPath_, kSizeSection, kMaximizedKey, L"0",
                                           kShortValueCapacity) != 0;
    // A position from another screen layout would open the window where it
    // cannot be seen, and it would be stored again at the end.
    const POINT shown = VisibleWindowPosition(mainWindow_, stored);
    windowX_ = shown.x;
    windowY_ = shown.y;
    SetWindowPos(mainWindow_, nullptr, windowX_, windowY_, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

SIZE CInterfaceGUI::StoredClientSize(POINT position) {
    const SIZE mode = ModeClientSize();
    const SIZE design = {UnscaleFromDpi(mode.cx, dpi_), UnscaleFromDpi(mode.cy, dpi_)};
    const SIZE stored = {
        Profile::ReadNumber(settingsPath_, kSizeSection, kWidthKey,
                            FormatDecimal(design.cx).c_str(), kShortValueCapacity),
        Profile::ReadNumber(settingsPath_, kSizeSection, kHeightKey,
                            FormatDecimal(design.cy).c_str(), kShortValueCapacity)};
    // Never smaller than the size mode's layout, and never larger than the
    // monitor, where a size from another screen would leave a part unseen.
    SIZE client = {std::max(mode.cx, static_cast<LONG>(ScaleToDpi(stored.cx, dpi_))),
                   std::max(mode.cy, static_cast<LONG>(ScaleToDpi(stored.cy, dpi_)))};
    const SIZE frame = FrameSizeOf(client);
    const SIZE shown = SizeWithinWorkArea(position, frame);
    client.cx = std::max(mode.cx, client.cx - (frame.cx - shown.cx));
    client.cy = std::max(mode.cy, client.cy - (frame.cy - shown.cy));
    return client;
}

void CInterfaceGUI::LoadControlSettings() {
    LoadOptionChecks();
    LoadEditTexts();
    for (const HistorySection& history : kHistorySections) {
        LoadHistory(history.slot, history.section);
    }
    ReadOptionControls();
}

// The boxes first, so that the texts' change notifications preview with them.
void CInterfaceGUI::LoadOptionChecks() {
    OptionValues stored = OptionDefault::kValues;
    for (int row = 0; row < kControlTableSize; ++row) {
        const InputPart& input = kControlTable[row].input;
        if (input.reach != Reach::kBit || !input.key) continue;
        const wchar_t* fallback = FlagText(OptionDefault::IsTicked(input.group, input.bit));
        const bool on = Profile::ReadNumber(settingsPath_, input.section, input.key, fallback,
                                            kShortValueCapacity) != 0;
        stored.SetBits(input.group, input.bit, on);
    }
    ShowOptionWords(stored);
}

void CInterfaceGUI::LoadEditTexts() {
    for (int row = 0; row < kControlTableSize; ++row) {
        const InputPart& input = kControlTable[row].input;
        if (input.reach != Reach::kText || !input.key) continue;
        const std::wstring text = Profile::ReadText(settingsPath_, input.section, input.key,
                                                    OptionDefault::Text(input.textId), kMaxPath);
        SetWindowTextW(RowWindow(row), text.c_str());
    }
}

void CInterfaceGUI::LoadHistory(int slot, const wchar_t* section) {
    HWND combo = Window(slot);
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
    for (int column = 0; column < kColumnCount; ++column) {
        const ColumnKey& key = kColumnKeys[column];
        InsertListColumn(column, key.key, key.fallback, key.text);
    }
    // The headers can be dragged into another order, which is stored.
    HWND list = Window(ControlSlot::kListView);
    SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_HEADERDRAGDROP, LVS_EX_HEADERDRAGDROP);
    LoadColumnOrder();
}

void CInterfaceGUI::LoadColumnOrder() {
    const std::wstring stored = Profile::ReadValue(settingsPath_, kListViewSection, kColumnOrderKey,
                                                   kDefaultColumnOrder, kColumnOrderCapacity);
    std::vector<int> order = ParseColumnOrder(stored, kColumnCount);
    if (order.empty()) order = ParseColumnOrder(kDefaultColumnOrder, kColumnCount);
    SendMessageW(Window(ControlSlot::kListView), LVM_SETCOLUMNORDERARRAY, order.size(),
                 reinterpret_cast<LPARAM>(order.data()));
}

void CInterfaceGUI::InsertListColumn(int column, const wchar_t* key, const wchar_t* defaultWidth,
                                     const wchar_t* text) {
    const std::wstring width =
        Profile::ReadValue(settingsPath_, kListViewSection, key, defaultWidth, kShortValueCapacity);
    Profile::WriteValue(settingsPath_, kListViewSection, key, width.c_str());
    column_ = {};
    column_.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
    column_.fmt = LVCFMT_LEFT;
    column_.cx =
        ScaleToDpi(std::clamp(ParseDecimal(width.c_str()), kMinColumnWidth, kMaxColumnWidth), dpi_);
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
    windows_.clear();
}

void CInterfaceGUI::SaveSettings() {
    Profile::CreateUnicodeFileIfMissing(settingsPath_);
    Profile::WriteNumber(settingsPath_, kSizeSection, kSizeKey, sizeMode_);
    SaveClientSize();
    ::SaveWindowPosition(settingsPath_, kPositionSection, mainWindow_);
    SaveOptionChecks();
    SaveEditTexts();
    for (const HistorySection& history : kHistorySections) {
        SaveHistory(history.slot, history.section);
    }
    SaveColumnWidths();
    SaveColumnOrder();
    Profile::Flush(settingsPath_);
}

void CInterfaceGUI::SaveClientSize() {
    Profile::WriteValue(settingsPath_, kSizeSection, kMaximizedKey,
                        FlagText(IsZoomed(mainWindow_) != FALSE));
    if (restoredClient_.cx <= 0 || restoredClient_.cy <= 0) return;
    Profile::WriteNumber(settingsPath_, kSizeSection, kWidthKey,
                         UnscaleFromDpi(restoredClient_.cx, dpi_));
    Profile::WriteNumber(settingsPath_, kSizeSection, kHeightKey,
                         UnscaleFromDpi(restoredClient_.cy, dpi_));
}

void CInterfaceGUI::SaveOptionChecks() {
    for (int row = 0; row < kControlTableSize; ++row) {
        const InputPart& input = kControlTable[row].input;
        if (input.reach != Reach::kBit || !input.key) continue;
        Profile::WriteValue(settingsPath_, input.section, input.key, FlagText(IsChecked(row)));
    }
}

void CInterfaceGUI::SaveEditTexts() {
    for (int row = 0; row < kControlTableSize; ++row) {
        const InputPart& input = kControlTable[row].input;
        if (input.reach != Reach::kText || !input.key) continue;
        Profile::WriteText(settingsPath_, input.section, input.key,
                           WindowText(RowWindow(row)).c_str());
    }
}

void CInterfaceGUI::SaveHistory(int slot, const wchar_t* section) {
    HWND combo = Window(slot);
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
    for (int column = 0; column < kColumnCount; ++column) {
        const auto width = static_cast<int>(
            SendMessageW(Window(ControlSlot::kListView), LVM_GETCOLUMNWIDTH, column, 0));
        Profile::WriteNumber(settingsPath_, kListViewSection, kColumnKeys[column].key,
                             UnscaleFromDpi(width, dpi_));
    }
}

void CInterfaceGUI::SaveColumnOrder() {
    std::vector<int> order(static_cast<std::size_t>(kColumnCount), 0);
    if (!SendMessageW(Window(ControlSlot::kListView), LVM_GETCOLUMNORDERARRAY, order.size(),
                      reinterpret_cast<LPARAM>(order.data()))) {
        return;
    }
    Profile::WriteValue(settingsPath_, kListViewSection, kColumnOrderKey,
                        FormatColumnOrder(order).c_str());
}

// ---------------------------------------------------------------- Commands

bool CInterfaceGUI::GetSettingsPath(vchar* buffer, int32_t size) {
    if (!buffer || settingsPath_.empty()) return false;
    if (size < static_cast<int32_t>(settingsPath_.size()) + 1) return false;
    CopyText(buffer, static_cast<std::size_t>(size), settingsPath_.c_str());
    return true;
}
