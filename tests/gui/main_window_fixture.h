// A fixture that creates the real main window of vexal.exe in-process and
// drives it with messages, as the user's actions would reach it, plus the
// readers a test needs to see what the user would see.
//
// Every test starts from a settings file of its choice (none by default),
// beside the test executable, where the program keeps vexal.ini.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/identifiers.h"
#include "gui/program.h"
#include "gui/window/main_window.h"
#include "res/resource.h"
#include "tests/gui/support/test_helpers.h"

namespace vexal_gui_test {

// One row of the list: name (column 0) and directory (column 1).
using ListRow = std::pair<std::wstring, std::wstring>;

// The program object behind every window the tests open: one for the
// process, as vexal.exe has one for its window.
inline CVexalProgram& TestProgram() {
    static CVexalProgram program;
    return program;
}
inline CInterfaceGUI& Gui() { return TestProgram().Gui(); }

inline std::wstring SettingsFile() { return vexal_test::ModuleDirectory() + L"vexal.ini"; }
// The window's rename journal beside it, and the journal's lock file.
inline std::wstring JournalFile() { return vexal_test::ModuleDirectory() + L"vexal.journal"; }
inline void DeleteJournal() {
    DeleteFileW(JournalFile().c_str());
    DeleteFileW((JournalFile() + L".lock").c_str());
    for (const wchar_t* copy : {L".damaged-1", L".damaged-2", L".damaged-3"}) {
        DeleteFileW((JournalFile() + copy).c_str());
    }
}

// The settings file of version 1.01, as its users have it.
inline constexpr wchar_t kVersion101File[] =
    L"[size]\nwindow=1\n[position]\nx=40\ny=30\n[OptionInfo]\nOption1_BSU=0\nOption2_Ext=0\n"
    L"Option3_WildCard=1\nOption4_DelList=0\nCheckAdd=0\nCheckNumber=1\nCheckBtoS=0\n"
    L"CheckStoB=0\nCheckFtoH=0\nCheckHtoF=0\nAddFront=1\nNumFront=0\nBtoS_Ext=0\nStoB_Ext=0\n"
    L"FtoH_Ext=0\nHtoF_Ext=0\nAdd_Ext=0\n[EditString]\nEditFind=IMG_*\nEditAfter=旅行_\n"
    L"EditAdd=\" 前後 \"\nEditNum=-\nEditStartNum=7\nEditDigitNum=4\n[ComboFindString]\n"
    L"iCount=3\nsCount=1\n0=DSC\n1=写真\n2=\" sp \"\n[ComboAfterString]\niCount=1\nsCount=0\n"
    L"0=photo\n[ListView]\nColumn1_width=160\nColumn2_width=300\n[FileToListDlg]\nx=120\ny=90\n";

// Writes vexal.ini as UTF-16LE with its mark; lines end with CR LF.
inline void WriteSettingsFile(const std::wstring& text) {
    std::wstring crlf;
    for (wchar_t c : text) {
        if (c == L'\n') crlf += L'\r';
        crlf += c;
    }
    std::vector<unsigned char> bytes = {0xFF, 0xFE};
    const std::vector<unsigned char> body = vexal_test::Utf16LeBytes(crlf);
    bytes.insert(bytes.end(), body.begin(), body.end());
    HANDLE file = CreateFileW(SettingsFile().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, file);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
    ASSERT_EQ(bytes.size(), written);
}

// The raw value of section/key in the text of an INI file, as written (quotes
// included); nothing when the section or key is absent.
inline std::optional<std::wstring> IniValue(const std::wstring& fileText,
                                            const std::wstring& section, const std::wstring& key) {
    bool inSection = false;
    size_t start = 0;
    while (start < fileText.size()) {
        size_t end = fileText.find(L'\n', start);
        if (end == std::wstring::npos) end = fileText.size();
        std::wstring line = fileText.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == L'\r') line.pop_back();
        if (!line.empty() && line.front() == L'[') {
            inSection = line == L"[" + section + L"]";
            continue;
        }
        if (inSection && line.compare(0, key.size() + 1, key + L"=") == 0) {
            return line.substr(key.size() + 1);
        }
    }
    return std::nullopt;
}

inline bool HasSection(const std::wstring& fileText, const std::wstring& section) {
    return fileText.find(L"[" + section + L"]") != std::wstring::npos;
}

// Records the command of every WM_COMMAND that reaches a window, and passes
// each message on unchanged, while the object lives.
class CommandRecorder {
  public:
    explicit CommandRecorder(HWND window) : window_(window) {
        current_ = this;
        original_ = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
            window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CommandRecorder::Proc)));
    }
    ~CommandRecorder() {
        if (IsWindow(window_)) {
            SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original_));
        }
        current_ = nullptr;
    }
    CommandRecorder(const CommandRecorder&) = delete;
    CommandRecorder& operator=(const CommandRecorder&) = delete;

    // Commands of menus and accelerators (lParam 0), in order.
    const std::vector<WORD>& MenuCommands() const { return commands_; }

  private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        CommandRecorder* self = current_;
        if (message == WM_COMMAND && lParam == 0) self->commands_.push_back(LOWORD(wParam));
        return CallWindowProcW(self->original_, window, message, wParam, lParam);
    }

    static inline CommandRecorder* current_ = nullptr;
    HWND window_;
    WNDPROC original_ = nullptr;
    std::vector<WORD> commands_;
};

// Every test of the window: no settings file and no journal at the start,
// and none left at the end. Each window the test closes must take its GDI
// objects with it: the fonts the window made for its controls (the only GDI
// objects it makes) are deleted once it is gone.
class MainWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        DeleteFileW(SettingsFile().c_str());
        DeleteJournal();
    }

    void TearDown() override {
        CloseMainWindow();
        DeleteFileW(SettingsFile().c_str());
        DeleteJournal();
    }

    void OpenMainWindow() {
        window_ = CreateMainWindow(GetModuleHandleW(nullptr), SW_SHOW, TestProgram());
        ASSERT_NE(nullptr, window_);
        vexal_test::PumpMessages();
    }

    // Destroys the window as the close box does (settings saved) and eats the
    // quit message.
    void CloseMainWindow() {
        if (!window_) return;
        const std::set<HGDIOBJ> fonts = FontsInUse();
        if (IsWindow(window_)) DestroyWindow(window_);
        window_ = nullptr;
        vexal_test::PumpMessages();
        for (HGDIOBJ font : fonts) {
            EXPECT_EQ(0u, GetObjectType(font)) << "a font of the closed window is not deleted";
        }
    }

    // The fonts that the window and its controls draw with, but the
    // system's own, which nobody deletes.
    std::set<HGDIOBJ> FontsInUse() const {
        std::set<HGDIOBJ> fonts;
        auto add = [&fonts](HWND window) {
            auto font = reinterpret_cast<HGDIOBJ>(SendMessageW(window, WM_GETFONT, 0, 0));
            if (font && !IsStockFont(font)) fonts.insert(font);
        };
        add(window_);
        EnumChildWindows(
            window_,
            [](HWND child, LPARAM adder) {
                (*reinterpret_cast<decltype(add)*>(adder))(child);
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&add));
        return fonts;
    }
    static bool IsStockFont(HGDIOBJ font) {
        for (int stock : {OEM_FIXED_FONT, ANSI_FIXED_FONT, ANSI_VAR_FONT, SYSTEM_FONT,
                          DEVICE_DEFAULT_FONT, SYSTEM_FIXED_FONT, DEFAULT_GUI_FONT}) {
            if (GetStockObject(stock) == font) return true;
        }
        return false;
    }

    void RestartMainWindow() {
        CloseMainWindow();
        OpenMainWindow();
    }

    // The text of the settings file as the last shutdown left it.
    std::wstring SettingsText() {
        bool ok = false;
        std::wstring text = vexal_test::ReadUtf16File(SettingsFile(), &ok);
        EXPECT_TRUE(ok) << "vexal.ini missing or without the UTF-16 mark";
        return text;
    }

    HWND Window() const { return window_; }

    HWND Control(int32_t controlId) { return reinterpret_cast<HWND>(Gui().GetControl(controlId)); }

    HWND ListView() { return Control(ControlId::kListView); }

    // The tab control with the three pages, and the one with the list's tab.
    HWND TabControlWithItems(int count) {
        for (HWND child = GetWindow(window_, GW_CHILD); child;
             child = GetWindow(child, GW_HWNDNEXT)) {
            wchar_t className[64] = L"";
            GetClassNameW(child, className, 64);
            if (std::wstring(className) == WC_TABCONTROLW &&
                SendMessageW(child, TCM_GETITEMCOUNT, 0, 0) == count) {
                return child;
            }
        }
        return nullptr;
    }
    HWND PageTab() { return TabControlWithItems(3); }
    HWND ListTab() { return TabControlWithItems(1); }

    // The read-only edits of the preview: the before field lies above the after field.
    std::pair<HWND, HWND> PreviewFields() {
        std::vector<HWND> fields;
        for (HWND child = GetWindow(window_, GW_CHILD); child;
             child = GetWindow(child, GW_HWNDNEXT)) {
            wchar_t className[64] = L"";
            GetClassNameW(child, className, 64);
            if (std::wstring(className) == L"Edit" &&
                (GetWindowLongPtrW(child, GWL_STYLE) & ES_READONLY)) {
                fields.push_back(child);
            }
        }
        EXPECT_EQ(2u, fields.size());
        if (fields.size() != 2) return {nullptr, nullptr};
        if (TopOf(fields[0]) > TopOf(fields[1])) std::swap(fields[0], fields[1]);
        return {fields[0], fields[1]};
    }
    std::wstring BeforePreview() { return vexal_test::ControlText(PreviewFields().first); }
    std::wstring AfterPreview() { return vexal_test::ControlText(PreviewFields().second); }

    // A control's rectangle in the main window's client coordinates.
    RECT ClientRectOf(HWND control) {
        RECT r = {};
        GetWindowRect(control, &r);
        MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&r), 2);
        return r;
    }
    LONG TopOf(HWND control) { return ClientRectOf(control).top; }

    std::wstring Text(int32_t controlId) { return vexal_test::ControlText(Control(controlId)); }

    // Typing into an edit: its text changes and it notifies the main window.
    void SetText(int32_t controlId, const std::wstring& text) {
        SetWindowTextW(Control(controlId), text.c_str());
    }

    bool IsChecked(int32_t controlId) {
        return SendMessageW(Control(controlId), BM_GETCHECK, 0, 0) == BST_CHECKED;
    }

    // The user clicks a button: it changes its state (check boxes, radios)
    // and notifies the main window.
    void Click(int32_t controlId) { SendMessageW(Control(controlId), BM_CLICK, 0, 0); }

    // A menu command or an accelerator's command.
    void Menu(WORD command) { SendMessageW(window_, WM_COMMAND, MAKEWPARAM(command, 0), 0); }

    // The user picks a page of the page tab control.
    void SwitchPage(int page) {
        HWND tab = PageTab();
        SendMessageW(tab, TCM_SETCURSEL, page, 0);
        NMHDR header = {};
        header.hwndFrom = tab;
        header.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(tab));
        header.code = TCN_SELCHANGE;
        SendMessageW(window_, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
    }

    // Presses a key combination in the control with the focus, through the
    // program's accelerator table.
    bool PressKeys(UINT key, unsigned modifiers, HWND target = nullptr) {
        return vexal_test::PressAccelerator(window_, MainAccelerators(window_), key, modifiers,
                                            target);
    }

    void DropPaths(const std::vector<std::wstring>& paths) {
        vexal_test::DropFiles(window_, paths);
        vexal_test::PumpMessages();
    }

    // The rows of the list view, read from the control itself.
    std::vector<ListRow> Rows() {
        std::vector<ListRow> rows;
        const int count = static_cast<int>(SendMessageW(ListView(), LVM_GETITEMCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) rows.emplace_back(CellText(i, 0), CellText(i, 1));
        return rows;
    }
    // The names of the rows, in list order.
    std::vector<std::wstring> Names() {
        std::vector<std::wstring> names;
        for (const ListRow& row : Rows()) names.push_back(row.first);
        return names;
    }
    // Appends rows named "0" to "n-1", all in folder.
    void AddNumberedRows(int n, const std::wstring& folder) {
        for (int i = 0; i < n; ++i) AddRows({{std::to_wstring(i), folder}});
    }
    std::wstring CellText(int row, int column) {
        wchar_t text[MAX_PATH + 1] = L"";
        LVITEMW item = {};
        item.iSubItem = column;
        item.pszText = text;
        item.cchTextMax = MAX_PATH + 1;
        SendMessageW(ListView(), LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
        return text;
    }
    UINT RowState(int row) {
        return static_cast<UINT>(
            SendMessageW(ListView(), LVM_GETITEMSTATE, row, LVIS_SELECTED | LVIS_FOCUSED));
    }
    void SetRowState(int row, UINT state) {
        LVITEMW item = {};
        item.state = state;
        item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        SendMessageW(ListView(), LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
    }
    // Appends rows through the program's own primitive.
    void AddRows(const std::vector<ListRow>& rows) {
        for (const ListRow& row : rows) {
            Gui().InsertItem(Gui().GetItemCount(), row.second.c_str(), row.first.c_str());
        }
    }

    // The check mark of a menu item.
    bool MenuChecked(UINT command) {
        return (GetMenuState(GetMenu(window_), command, MF_BYCOMMAND) & MF_CHECKED) != 0;
    }

    SIZE ClientSize() {
        RECT r = {};
        GetClientRect(window_, &r);
        return {r.right - r.left, r.bottom - r.top};
    }

  private:
    HWND window_ = nullptr;
};

// A test of the opened window: the window is open, from no settings file,
// when the test body starts.
class OpenedWindowTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        OpenMainWindow();
    }
};

}  // namespace vexal_gui_test
