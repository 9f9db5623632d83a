// The apply dialog, "外部ファイルをリストに適用", run for real from the main window's
// menu command: its template, its settings section, the browse button, a
// dropped file, and the application of names files to real files in a
// temporary folder.
//
// The dialog is modal, so the test's own thread sits in its message loop
// while it is open. The test's actions therefore run inside that loop, from
// a thread timer that fires once the dialog is shown; message boxes and
// file dialogs that the actions open are answered by the modal watcher.
#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "gui/commands/pass_report.h"
#include "gui/win32/profile.h"
#include "tests/gui/main_window_fixture.h"
#include "tests/gui/support/modal_watcher.h"

namespace vexal_gui_test {
namespace {

using vexal_test::ModalStep;
using vexal_test::ModalWatcher;
using vexal_test::Utf8;

const wchar_t kDialogTitle[] = L"外部ファイルをリストに適用";
const wchar_t kDialogClass[] = L"#32770";
const wchar_t kSection[] = L"FileToListDlg";
const wchar_t kErrorCaption[] = L"Error";
const wchar_t kTextError[] = L"文字列エラー";
const wchar_t kTooLong[] = L"ファイル名が長すぎます";
const wchar_t kOpenFailed[] = L"ファイルのオープンに失敗しました。";

constexpr UINT kDriverTickMs = 10;

// ------------------------------------------------------------ Driving the dialog

// The shown apply dialog of this thread, if any.
HWND FindShownDialog() {
    HWND found = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM param) -> BOOL {
            wchar_t className[16] = L"";
            GetClassNameW(window, className, 16);
            if (std::wstring(className) == kDialogClass && IsWindowVisible(window) &&
                GetDlgItem(window, IDC_APPLY_EXECUTE) != nullptr) {
                *reinterpret_cast<HWND*>(param) = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// Runs the test's actions once, inside the dialog's modal loop.
class DialogDriver {
  public:
    explicit DialogDriver(std::function<void(HWND)> actions) : actions_(std::move(actions)) {
        current_ = this;
        timer_ = SetTimer(nullptr, 0, kDriverTickMs, &DialogDriver::Tick);
    }
    ~DialogDriver() {
        if (timer_) KillTimer(nullptr, timer_);
        current_ = nullptr;
    }
    DialogDriver(const DialogDriver&) = delete;
    DialogDriver& operator=(const DialogDriver&) = delete;

    HWND Dialog() const { return dialog_; }
    // The actions left the dialog open, so the driver closed it with its
    // cancel button.
    bool ClosedByDriver() const { return closedByDriver_; }

  private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        DialogDriver* self = current_;
        if (!self || !self->timer_) return;
        HWND dialog = FindShownDialog();
        if (!dialog) return;
        KillTimer(nullptr, self->timer_);
        self->timer_ = 0;
        self->dialog_ = dialog;
        self->actions_(dialog);
        // EndDialog hides the dialog; the modal loop destroys it afterwards.
        if (IsWindow(dialog) && IsWindowVisible(dialog)) {
            self->closedByDriver_ = true;
            SendMessageW(GetDlgItem(dialog, IDCANCEL), BM_CLICK, 0, 0);
        }
    }

    static inline DialogDriver* current_ = nullptr;
    std::function<void(HWND)> actions_;
    UINT_PTR timer_ = 0;
    HWND dialog_ = nullptr;
    bool closedByDriver_ = false;
};

// Records the owner of every dialog-class window (message boxes among them)
// that the thread creates while the object lives, and calls `onCreate` as
// each one is created.
class DialogOwnerRecorder {
  public:
    explicit DialogOwnerRecorder(std::function<void()> onCreate) : onCreate_(std::move(onCreate)) {
        current_ = this;
        hook_ =
            SetWindowsHookExW(WH_CBT, &DialogOwnerRecorder::Hook, nullptr, GetCurrentThreadId());
    }
    ~DialogOwnerRecorder() {
        if (hook_) UnhookWindowsHookEx(hook_);
        current_ = nullptr;
    }
    DialogOwnerRecorder(const DialogOwnerRecorder&) = delete;
    DialogOwnerRecorder& operator=(const DialogOwnerRecorder&) = delete;

    const std::vector<HWND>& Owners() const { return owners_; }

  private:
    static bool IsDialogClass(const wchar_t* className) {
        if (IS_INTRESOURCE(className)) return className == MAKEINTRESOURCEW(0x8002);
        return std::wstring(className) == kDialogClass;
    }
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
        if (code == HCBT_CREATEWND && current_) {
            const CREATESTRUCTW* create = reinterpret_cast<CBT_CREATEWNDW*>(lParam)->lpcs;
            if (!(create->style & WS_CHILD) && IsDialogClass(create->lpszClass)) {
                current_->owners_.push_back(create->hwndParent);
                current_->onCreate_();
            }
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    static inline DialogOwnerRecorder* current_ = nullptr;
    std::function<void()> onCreate_;
    HHOOK hook_ = nullptr;
    std::vector<HWND> owners_;
};

std::wstring ControlText(HWND dialog, int id) {
    return vexal_test::ControlText(GetDlgItem(dialog, id));
}
bool IsTicked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }
// Overwrite, add, front, back, box 1028, box 1027.
std::vector<bool> ButtonStates(HWND dialog) {
    std::vector<bool> states;
    for (int id : {IDC_APPLY_OVERWRITE, IDC_APPLY_ADD, IDC_APPLY_FRONT, IDC_APPLY_BACK,
                   IDC_APPLY_OVERWRITE_EXT, IDC_APPLY_ADD_EXT}) {
        states.push_back(IsTicked(dialog, id));
    }
    return states;
}
// What the user does: click a button, type into a field.
void ClickButton(HWND dialog, int id) { SendMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }
void TypeText(HWND dialog, int id, const std::wstring& text) {
    SetDlgItemTextW(dialog, id, text.c_str());
}
// Clicks a check box when it is not yet in the wanted state.
void SetBox(HWND dialog, int id, bool ticked) {
    if (IsTicked(dialog, id) != ticked) ClickButton(dialog, id);
}
POINT TopLeft(HWND window) {
    RECT r = {};
    GetWindowRect(window, &r);
    return {r.left, r.top};
}
void MoveTo(HWND window, int x, int y) {
    SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// A names file as the list export writes it: the UTF-16LE mark, each line
// ended by CR LF.
std::string ExportedNamesFile(const std::vector<std::wstring>& lines) {
    std::wstring text;
    for (const std::wstring& line : lines) text += line + L"\r\n";
    const std::vector<unsigned char> body = vexal_test::Utf16LeBytes(text);
    return std::string("\xFF\xFE", 2) + std::string(body.begin(), body.end());
}

// ------------------------------------------------------------ Fixture

class ApplyFileDialogTest : public OpenedWindowTest {
  protected:
    // Opens the dialog with the menu command, runs `actions` inside it and
    // closes it with its cancel button if the actions left it open. The
    // watcher answers what the actions open, following `script`.
    void RunDialog(const std::function<void(HWND)>& actions, std::vector<ModalStep> script = {}) {
        ModalWatcher watcher(std::move(script));
        DialogDriver driver(actions);
        Menu(IDM_APPLY_FILE);
        watcher.Stop();
        EXPECT_NE(nullptr, driver.Dialog()) << "the apply dialog was never shown";
        EXPECT_EQ(ModalWatcher::kAllStepsDone, watcher.Report());
        EXPECT_FALSE(IsWindow(driver.Dialog())) << "the apply dialog outlived its modal loop";
        closedByDriver_ = driver.ClosedByDriver();
        vexal_test::PumpMessages();
    }

    bool ClosedByDriver() const { return closedByDriver_; }

    // The value of [FileToListDlg] `key` as it stands in the file now.
    std::optional<std::wstring> StoredValue(const wchar_t* key) {
        Profile::Flush(SettingsFile());
        return IniValue(SettingsText(), kSection, key);
    }

    // Replaces the section's keys in the settings file of a running program.
    void StoreValues(const std::vector<std::pair<const wchar_t*, const wchar_t*>>& values) {
        for (const auto& value : values) {
            Profile::WriteValue(SettingsFile(), kSection, value.first, value.second);
        }
        Profile::Flush(SettingsFile());
    }

  private:
    bool closedByDriver_ = false;
};

// ------------------------------------------------------------ Template

// One control of a dialog template, or the dialog itself.
struct TemplateItem {
    DWORD style = 0;
    DWORD exStyle = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    int32_t id = 0;
    std::wstring className;  // a system class by ordinal is given its name
    std::wstring text;
};

struct DialogTemplate {
    TemplateItem dialog;
    WORD pointSize = 0;
    WORD weight = 0;
    BYTE italic = 0;
    BYTE charset = 0;
    std::wstring face;
    std::vector<TemplateItem> items;
};

// Reads an extended dialog template (DLGTEMPLATEEX and its items).
class TemplateReader {
  public:
    TemplateReader(const BYTE* data, size_t size) : data_(data), size_(size) {}

    bool ok() const { return ok_; }

    template <typename T>
    T Read() {
        T value{};
        if (offset_ + sizeof(T) > size_) {
            ok_ = false;
            return value;
        }
        std::memcpy(&value, data_ + offset_, sizeof(T));
        offset_ += sizeof(T);
        return value;
    }

    std::wstring ReadString() {
        std::wstring text;
        for (WORD c = Read<WORD>(); ok_ && c != 0; c = Read<WORD>()) text += wchar_t(c);
        return text;
    }

    // A string, or 0xFFFF and an ordinal: system classes get their names.
    std::wstring ReadNameOrOrdinal() {
        const WORD first = Read<WORD>();
        if (first == 0) return L"";
        if (first == 0xFFFF) {
            const WORD ordinal = Read<WORD>();
            switch (ordinal) {
                case 0x80:
                    return L"Button";
                case 0x81:
                    return L"Edit";
                case 0x82:
                    return L"Static";
                default:
                    return L"#" + std::to_wstring(ordinal);
            }
        }
        std::wstring text(1, wchar_t(first));
        for (WORD c = Read<WORD>(); ok_ && c != 0; c = Read<WORD>()) text += wchar_t(c);
        return text;
    }

    void AlignToDword() { offset_ = (offset_ + 3) & ~size_t{3}; }
    void Skip(size_t bytes) { offset_ += bytes; }

  private:
    const BYTE* data_;
    size_t size_;
    size_t offset_ = 0;
    bool ok_ = true;
};

std::wstring UpperCase(std::wstring text) {
    CharUpperBuffW(text.data(), static_cast<DWORD>(text.size()));
    return text;
}

std::optional<DialogTemplate> LoadDialogTemplate(int id) {
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(5));
    if (!resource) return std::nullopt;
    HGLOBAL loaded = LoadResource(module, resource);
    if (!loaded) return std::nullopt;
    TemplateReader r(static_cast<const BYTE*>(LockResource(loaded)),
                     SizeofResource(module, resource));
    const WORD version = r.Read<WORD>();
    const WORD signature = r.Read<WORD>();
    if (version != 1 || signature != 0xFFFF) return std::nullopt;  // not DIALOGEX
    DialogTemplate t;
    r.Read<DWORD>();  // help identifier
    t.dialog.exStyle = r.Read<DWORD>();
    t.dialog.style = r.Read<DWORD>();
    const WORD count = r.Read<WORD>();
    t.dialog.x = r.Read<short>();
    t.dialog.y = r.Read<short>();
    t.dialog.cx = r.Read<short>();
    t.dialog.cy = r.Read<short>();
    r.ReadNameOrOrdinal();  // menu
    t.dialog.className = r.ReadNameOrOrdinal();
    t.dialog.text = r.ReadString();
    if (t.dialog.style & (DS_SETFONT | DS_SHELLFONT)) {
        t.pointSize = r.Read<WORD>();
        t.weight = r.Read<WORD>();
        t.italic = r.Read<BYTE>();
        t.charset = r.Read<BYTE>();
        t.face = r.ReadString();
    }
    for (WORD i = 0; i < count && r.ok(); ++i) {
        r.AlignToDword();
        TemplateItem item;
        r.Read<DWORD>();  // help identifier
        item.exStyle = r.Read<DWORD>();
        item.style = r.Read<DWORD>();
        item.x = r.Read<short>();
        item.y = r.Read<short>();
        item.cx = r.Read<short>();
        item.cy = r.Read<short>();
        item.id = static_cast<int32_t>(r.Read<DWORD>());
        item.className = r.ReadNameOrOrdinal();
        item.text = r.ReadNameOrOrdinal();
        r.Skip(r.Read<WORD>());  // creation data
        t.items.push_back(item);
    }
    if (!r.ok()) return std::nullopt;
    return t;
}

constexpr DWORD kChildVisible = WS_CHILD | WS_VISIBLE;

// The controls in template order.
const TemplateItem kExpectedControls[] = {
    {kChildVisible | ES_LEFT | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0, 45, 7, 123, 13, 1044,
     L"Edit", L""},
    {kChildVisible | BS_PUSHBUTTON | WS_TABSTOP | BS_CENTER | BS_VCENTER, WS_EX_STATICEDGE, 170, 7,
     24, 13, 1051, L"Button", L"参照"},
    {kChildVisible | BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 0, 9, 27, 38, 13, 1045, L"Button",
     L"上書き(&S)"},
    {kChildVisible | BS_AUTOCHECKBOX | WS_TABSTOP, 0, 53, 27, 59, 12, 1028, L"Button",
     L"拡張子を含む(&E)"},
    {kChildVisible | BS_AUTORADIOBUTTON | WS_TABSTOP, 0, 9, 57, 32, 13, 1023, L"Button",
     L"追加(&A)"},
    {kChildVisible | ES_LEFT | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0, 95, 51, 73, 13, 1030,
     L"Edit", L""},
    {kChildVisible | BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 0, 53, 67, 24, 12, 1035, L"Button",
     L"前方"},
    {kChildVisible | BS_AUTORADIOBUTTON | WS_TABSTOP, 0, 80, 67, 24, 12, 1037, L"Button", L"後方"},
    {kChildVisible | BS_AUTOCHECKBOX | WS_TABSTOP, 0, 110, 67, 59, 12, 1027, L"Button",
     L"拡張子を含む(&E)"},
    {kChildVisible | BS_PUSHBUTTON | WS_TABSTOP, WS_EX_STATICEDGE, 45, 87, 50, 14, 1019, L"Button",
     L"変換実行"},
    {kChildVisible | BS_PUSHBUTTON | WS_TABSTOP, WS_EX_STATICEDGE, 105, 87, 50, 14, 2, L"Button",
     L"キャンセル"},
    {kChildVisible | BS_GROUPBOX, 0, 49, 43, 124, 38, -1, L"Button", L""},
    {kChildVisible | WS_GROUP | SS_CENTER | SS_CENTERIMAGE | SS_SUNKEN, 0, 53, 51, 40, 13, -1,
     L"Static", L"区切り文字"},
    {kChildVisible | WS_GROUP | SS_CENTER | SS_CENTERIMAGE | SS_SUNKEN, 0, 7, 7, 36, 13, -1,
     L"Static", L"ファイル名"},
    {kChildVisible | BS_GROUPBOX, 0, 49, 21, 67, 20, -1, L"Button", L""},
    {kChildVisible | BS_GROUPBOX, 0, 7, 43, 42, 38, -1, L"Button", L""},
    {kChildVisible | BS_GROUPBOX, 0, 7, 21, 42, 20, -1, L"Button", L""},
};

TEST(ApplyFileDialogTemplateTest, DialogHasItsCaptionSizeStylesAndFont) {
    const std::optional<DialogTemplate> t = LoadDialogTemplate(IDD_APPLY_FILE);
    ASSERT_TRUE(t.has_value()) << "no extended dialog template 113";
    EXPECT_EQ(std::wstring(kDialogTitle), t->dialog.text);
    EXPECT_EQ(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT, t->dialog.style);
    EXPECT_EQ(static_cast<DWORD>(WS_EX_ACCEPTFILES), t->dialog.exStyle);
    EXPECT_EQ(200, t->dialog.cx);
    EXPECT_EQ(108, t->dialog.cy);
    EXPECT_EQ(12, t->pointSize);
    EXPECT_EQ(0, t->weight);
    EXPECT_EQ(0, t->italic);
    EXPECT_EQ(1, t->charset);
    EXPECT_EQ(std::wstring(L"ＭＳ Ｐゴシック"), t->face);
}

TEST(ApplyFileDialogTemplateTest, ControlsComeInTemplateOrderWithTheirTextsPositionsAndStyles) {
    const std::optional<DialogTemplate> t = LoadDialogTemplate(IDD_APPLY_FILE);
    ASSERT_TRUE(t.has_value()) << "no extended dialog template 113";
    ASSERT_EQ(std::size(kExpectedControls), t->items.size());
    for (size_t i = 0; i < t->items.size(); ++i) {
        const TemplateItem& expected = kExpectedControls[i];
        const TemplateItem& actual = t->items[i];
        SCOPED_TRACE("control " + std::to_string(i) + " " + Utf8(expected.text) + " id " +
                     std::to_string(expected.id));
        EXPECT_EQ(expected.id, actual.id);
        // Class names are not case-sensitive; resource compilers differ in the case they write.
        EXPECT_EQ(UpperCase(expected.className), UpperCase(actual.className));
        EXPECT_EQ(expected.text, actual.text);
        EXPECT_EQ(expected.style, actual.style);
        EXPECT_EQ(expected.exStyle, actual.exStyle);
        EXPECT_EQ(expected.x, actual.x);
        EXPECT_EQ(expected.y, actual.y);
        EXPECT_EQ(expected.cx, actual.cx);
        EXPECT_EQ(expected.cy, actual.cy);
    }
}

// Owned, the dialog never falls behind the main window; the main window
// stays usable meanwhile.
TEST_F(ApplyFileDialogTest, OpensOwnedByTheMainWindowWhichStaysEnabled) {
    HWND owner = nullptr;
    bool mainEnabled = false;
    RunDialog([&](HWND dialog) {
        owner = GetWindow(dialog, GW_OWNER);
        vexal_test::PumpMessages();
        mainEnabled = IsWindowEnabled(Window()) != FALSE;
    });
    EXPECT_EQ(Window(), owner);
    EXPECT_TRUE(mainEnabled);
    EXPECT_TRUE(IsWindowEnabled(Window())) << "after the dialog";
}

// The menu command again while the dialog is open (the main window is
// active): no second dialog, the open one is active again. A second dialog
// would be cancelled by the watcher, which reports it.
TEST_F(ApplyFileDialogTest, ASecondCommandActivatesTheOpenDialog) {
    HWND active = nullptr;
    int shown = 0;
    HWND dialogShown = nullptr;
    RunDialog([&](HWND dialog) {
        dialogShown = dialog;
        SetActiveWindow(Window());
        Menu(IDM_APPLY_FILE);
        active = GetActiveWindow();
        EnumThreadWindows(
            GetCurrentThreadId(),
            [](HWND window, LPARAM count) -> BOOL {
                if (IsWindowVisible(window) && GetDlgItem(window, IDC_APPLY_EXECUTE)) {
                    ++*reinterpret_cast<int*>(count);
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&shown));
    });
    EXPECT_EQ(1, shown);
    EXPECT_EQ(dialogShown, active);
}

TEST_F(ApplyFileDialogTest, ShownDialogUsesTheTemplateFontAndAcceptsFiles) {
    std::wstring face;
    std::wstring caption;
    LONG_PTR exStyle = 0;
    std::vector<std::wstring> texts;
    RunDialog([&](HWND dialog) {
        LOGFONTW font = {};
        GetObjectW(reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0)), sizeof(font),
                   &font);
        face = font.lfFaceName;
        caption = vexal_test::ControlText(dialog);
        exStyle = GetWindowLongPtrW(dialog, GWL_EXSTYLE);
        for (const TemplateItem& control : kExpectedControls) {
            if (control.id != -1) texts.push_back(ControlText(dialog, control.id));
        }
    });
    EXPECT_EQ(std::wstring(L"ＭＳ Ｐゴシック"), face);
    EXPECT_EQ(std::wstring(kDialogTitle), caption);
    EXPECT_TRUE(exStyle & WS_EX_ACCEPTFILES);
    std::vector<std::wstring> expected;
    for (const TemplateItem& control : kExpectedControls) {
        if (control.id != -1) expected.push_back(control.text);
    }
    EXPECT_EQ(expected, texts);
}

// ------------------------------------------------------------ Closing

struct CloseWay {
    const char* name;
    void (*close)(HWND dialog);
};

void CloseWithCancelButton(HWND dialog) { ClickButton(dialog, IDCANCEL); }
// The modal loop hands the key to the dialog manager, which turns it into
// the cancel command.
void CloseWithEscape(HWND dialog) {
    MSG msg = {};
    msg.hwnd = GetDlgItem(dialog, IDC_APPLY_FILE_NAME);
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_ESCAPE;
    msg.lParam = 1;
    if (!IsDialogMessageW(dialog, &msg)) DispatchMessageW(&msg);
}
// The close box's WM_CLOSE may come back as a posted cancel command.
void CloseWithCloseBox(HWND dialog) {
    SendMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
    vexal_test::PumpMessages();
}

const CloseWay kCloseWays[] = {
    {"CancelButton", CloseWithCancelButton},
    {"Escape", CloseWithEscape},
    {"CloseBox", CloseWithCloseBox},
};

TEST_F(ApplyFileDialogTest, CancelEscapeAndCloseBoxEndTheDialogAndSaveItsSettings) {
    for (const CloseWay& way : kCloseWays) {
        SCOPED_TRACE(way.name);
        RunDialog([&](HWND dialog) {
            ClickButton(dialog, IDC_APPLY_ADD);
            way.close(dialog);
        });
        EXPECT_FALSE(ClosedByDriver());
        EXPECT_EQ(std::optional<std::wstring>(L"0"), StoredValue(L"OnAll"));
        StoreValues({{L"OnAll", L"1"}});
    }
}

// ------------------------------------------------------------ Settings

TEST_F(ApplyFileDialogTest, FirstOpeningShowsDefaultsAndWritesTheKeys) {
    POINT position = {-1, -1};
    std::vector<bool> checks;
    std::vector<std::optional<std::wstring>> stored;
    const wchar_t* keys[] = {L"x", L"y", L"OnAll", L"AddFront", L"AllExt", L"AddExt"};
    Profile::Flush(SettingsFile());
    ASSERT_FALSE(HasSection(SettingsText(), kSection));
    RunDialog([&](HWND dialog) {
        position = TopLeft(dialog);
        checks = ButtonStates(dialog);
        for (const wchar_t* key : keys) stored.push_back(StoredValue(key));
    });
    EXPECT_EQ(0, position.x);
    EXPECT_EQ(0, position.y);
    EXPECT_EQ((std::vector<bool>{true, false, true, false, false, false}), checks);
    const std::vector<std::optional<std::wstring>> defaults = {L"0", L"0", L"1", L"1", L"0", L"0"};
    EXPECT_EQ(defaults, stored);
}

// Values found in the file, what the dialog shows for them, and what it
// writes back while it is open.
struct StoredSettings {
    const char* name;
    std::vector<std::pair<const wchar_t*, const wchar_t*>> values;
    POINT position;
    bool overwrite, front, overwriteExt, addExt;
    std::vector<std::pair<const wchar_t*, const wchar_t*>> writtenBack;
    // Prints as its name in gtest's messages.
    friend void PrintTo(const StoredSettings& c, std::ostream* os) { *os << c.name; }
};

// clang-format off
const StoredSettings kStoredSettings[] = {
    {"AllSet",
     {{L"x", L"40"}, {L"y", L"50"}, {L"OnAll", L"0"}, {L"AddFront", L"0"}, {L"AllExt", L"1"}, {L"AddExt", L"1"}},
     {40, 50}, false, false, true, true,
     {{L"x", L"40"}, {L"y", L"50"}, {L"OnAll", L"0"}, {L"AddFront", L"0"}, {L"AllExt", L"1"}, {L"AddExt", L"1"}}},
    // Only the first character counts; other texts are written back as they are.
    {"FirstCharacterCounts",
     {{L"x", L"7px"}, {L"y", L"abc"}, {L"OnAll", L"10"}, {L"AddFront", L"1x"}, {L"AllExt", L"2"}, {L"AddExt", L"01"}},
     {7, 0}, true, true, false, false,
     {{L"x", L"7px"}, {L"y", L"abc"}, {L"OnAll", L"10"}, {L"AddFront", L"1x"}, {L"AllExt", L"2"}, {L"AddExt", L"01"}}},
    // Values are read into 5 characters: 4 count.
    {"FourCharactersCount",
     {{L"x", L"00123"}, {L"y", L"0045678"}, {L"OnAll", L"x1"}, {L"AddFront", L"11111"}},
     {12, 45}, false, true, false, false,
     {{L"x", L"0012"}, {L"y", L"0045"}, {L"OnAll", L"x1"}, {L"AddFront", L"1111"}}},
};
// clang-format on

class ApplyFileDialogStoredTest : public ApplyFileDialogTest,
                                  public ::testing::WithParamInterface<StoredSettings> {};

TEST_P(ApplyFileDialogStoredTest, OpeningRestoresAndWritesBackTheValuesRead) {
    const StoredSettings& s = GetParam();
    StoreValues(s.values);
    POINT position = {-1, -1};
    std::vector<bool> checks;
    std::vector<std::optional<std::wstring>> stored;
    RunDialog([&](HWND dialog) {
        position = TopLeft(dialog);
        checks = ButtonStates(dialog);
        for (const auto& value : s.writtenBack) stored.push_back(StoredValue(value.first));
    });
    EXPECT_EQ(s.position.x, position.x);
    EXPECT_EQ(s.position.y, position.y);
    EXPECT_EQ(
        (std::vector<bool>{s.overwrite, !s.overwrite, s.front, !s.front, s.overwriteExt, s.addExt}),
        checks);
    std::vector<std::optional<std::wstring>> expected;
    for (const auto& value : s.writtenBack) expected.push_back(std::wstring(value.second));
    EXPECT_EQ(expected, stored);
}

INSTANTIATE_TEST_SUITE_P(ApplyFileDialog, ApplyFileDialogStoredTest,
                         ::testing::ValuesIn(kStoredSettings),
                         [](const ::testing::TestParamInfo<StoredSettings>& info) {
                             return std::string(info.param.name);
                         });

// A stored position from another screen layout would open the dialog where
// nobody can see it: it opens at the top left of the work area instead, and
// closing stores that position.
TEST_F(ApplyFileDialogTest, APositionOffEveryScreenOpensOnTheWorkArea) {
    const std::pair<const wchar_t*, const wchar_t*> kOffScreen[] = {
        {L"99999", L"-9999"}, {L"-5000", L"-5000"}, {L"5000", L"40"}, {L"40", L"3000"}};
    RECT work = {};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    for (const auto& stored : kOffScreen) {
        SCOPED_TRACE(Utf8(std::wstring(stored.first) + L"," + stored.second));
        StoreValues({{L"x", stored.first}, {L"y", stored.second}});
        POINT position = {-1, -1};
        RunDialog([&](HWND dialog) { position = TopLeft(dialog); });
        EXPECT_EQ(work.left, position.x);
        EXPECT_EQ(work.top, position.y);
        EXPECT_EQ(std::to_wstring(work.left), StoredValue(L"x").value_or(L"<missing>"));
        EXPECT_EQ(std::to_wstring(work.top), StoredValue(L"y").value_or(L"<missing>"));
    }
}

TEST_F(ApplyFileDialogTest, ClosingSavesTheControlsAndTheNextStartRestoresThem) {
    RunDialog([&](HWND dialog) {
        ClickButton(dialog, IDC_APPLY_ADD);
        ClickButton(dialog, IDC_APPLY_BACK);
        SetBox(dialog, IDC_APPLY_OVERWRITE_EXT, true);
        SetBox(dialog, IDC_APPLY_ADD_EXT, true);
        MoveTo(dialog, 30, 40);
    });
    const std::pair<const wchar_t*, const wchar_t*> saved[] = {
        {L"x", L"30"},       {L"y", L"40"},     {L"OnAll", L"0"},
        {L"AddFront", L"0"}, {L"AllExt", L"1"}, {L"AddExt", L"1"},
    };
    for (const auto& value : saved) {
        SCOPED_TRACE(Utf8(value.first));
        EXPECT_EQ(std::optional<std::wstring>(value.second), StoredValue(value.first));
    }

    RestartMainWindow();
    POINT position = {-1, -1};
    std::vector<bool> checks;
    RunDialog([&](HWND dialog) {
        position = TopLeft(dialog);
        checks = ButtonStates(dialog);
    });
    EXPECT_EQ(30, position.x);
    EXPECT_EQ(40, position.y);
    EXPECT_EQ((std::vector<bool>{false, true, false, true, true, true}), checks);
}

// Where the dialog is closed, and the position the file holds afterwards
// when it held x 12, y 34 before. Coordinates relative to the desktop's
// right and bottom edges are marked.
struct ClosingPlace {
    const char* name;
    int x, y;
    bool xFromRight, yFromBottom;
    const wchar_t* storedX;  // nullptr: the desktop edge's value
    const wchar_t* storedY;
    // Prints as its name in gtest's messages.
    friend void PrintTo(const ClosingPlace& c, std::ostream* os) { *os << c.name; }
};

const ClosingPlace kClosingPlaces[] = {
    {"LeftEdgeOffScreenKeepsXWritesY", -50, 30, false, false, L"12", L"30"},
    {"TopEdgeOffScreenKeepsYWritesX", 30, -40, false, false, L"30", L"34"},
    {"BothOffScreenKeepBoth", -1, -1, false, false, L"12", L"34"},
    {"BeyondRightAndBottomEdgesKeepBoth", 1, 1, true, true, L"12", L"34"},
    {"OnRightAndBottomEdgesWriteBoth", 0, 0, true, true, nullptr, nullptr},
};

class ApplyFileDialogClosingPlaceTest : public ApplyFileDialogTest,
                                        public ::testing::WithParamInterface<ClosingPlace> {};

TEST_P(ApplyFileDialogClosingPlaceTest, PositionIsSavedOnlyForCoordinatesOnTheDesktop) {
    const ClosingPlace& place = GetParam();
    StoreValues({{L"x", L"12"}, {L"y", L"34"}});
    RECT desktop = {};
    GetWindowRect(GetDesktopWindow(), &desktop);
    const int x = place.xFromRight ? desktop.right + place.x : place.x;
    const int y = place.yFromBottom ? desktop.bottom + place.y : place.y;
    RunDialog([&](HWND dialog) { MoveTo(dialog, x, y); });
    const std::wstring storedX = place.storedX ? place.storedX : std::to_wstring(desktop.right);
    const std::wstring storedY = place.storedY ? place.storedY : std::to_wstring(desktop.bottom);
    EXPECT_EQ(std::optional<std::wstring>(storedX), StoredValue(L"x"));
    EXPECT_EQ(std::optional<std::wstring>(storedY), StoredValue(L"y"));
}

INSTANTIATE_TEST_SUITE_P(ApplyFileDialog, ApplyFileDialogClosingPlaceTest,
                         ::testing::ValuesIn(kClosingPlaces),
                         [](const ::testing::TestParamInfo<ClosingPlace>& info) {
                             return std::string(info.param.name);
                         });

// ------------------------------------------------------------ Choosing the names file

TEST_F(ApplyFileDialogTest, DroppedFileFillsTheFieldAndAppliesNothing) {
    vexal_test::TempFolder folder;
    const std::wstring first = folder.AddFile(L"first.txt", "x\n");
    const std::wstring second = folder.AddFile(L"second.txt", "y\n");
    const std::wstring listed = folder.AddFile(L"a.txt");
    AddRows({{L"a.txt", folder.Path()}});
    std::wstring field;
    RunDialog([&](HWND dialog) {
        vexal_test::DropFiles(dialog, {first, second});
        field = ControlText(dialog, IDC_APPLY_FILE_NAME);
    });
    EXPECT_EQ(first, field);
    EXPECT_EQ((std::vector<ListRow>{{L"a.txt", folder.Path()}}), Rows());
    EXPECT_TRUE(vexal_test::FileExists(listed));
}

TEST_F(ApplyFileDialogTest, DroppedPathTooLongForTheFieldLeavesItUnchanged) {
    const std::wstring tooLong = L"C:\\" + std::wstring(kMaxPath, L'a') + L".txt";
    std::wstring field;
    RunDialog([&](HWND dialog) {
        TypeText(dialog, IDC_APPLY_FILE_NAME, L"C:\\before.txt");
        vexal_test::DropFiles(dialog, {tooLong});
        field = ControlText(dialog, IDC_APPLY_FILE_NAME);
    });
    EXPECT_EQ(std::wstring(L"C:\\before.txt"), field);
}

TEST_F(ApplyFileDialogTest, BrowseFillsTheFieldWithTheChosenFile) {
    vexal_test::TempFolder folder;
    const std::wstring names = folder.AddFile(L"names.txt", "x\n");
    std::wstring field;
    RunDialog(
        [&](HWND dialog) {
            ClickButton(dialog, IDC_APPLY_BROWSE);
            field = ControlText(dialog, IDC_APPLY_FILE_NAME);
        },
        {vexal_test::TypeFileName(names, kDialogTitle)});
    EXPECT_EQ(names, field);
}

TEST_F(ApplyFileDialogTest, CancelledBrowseEmptiesTheField) {
    std::wstring field = L"unchanged";
    RunDialog([&](HWND dialog) {
        TypeText(dialog, IDC_APPLY_FILE_NAME, L"C:\\before.txt");
        // The open dialog carries the same caption as this one; a caption of
        // its own for the time of the browse lets the watcher tell the open
        // dialog apart, whatever the order in which it sees the two.
        SetWindowTextW(dialog, L"under test");
        {
            ModalWatcher watcher({vexal_test::CancelDialog(kDialogTitle)});
            ClickButton(dialog, IDC_APPLY_BROWSE);
            watcher.Stop();
            EXPECT_EQ(ModalWatcher::kAllStepsDone, watcher.Report());
        }
        SetWindowTextW(dialog, kDialogTitle);
        field = ControlText(dialog, IDC_APPLY_FILE_NAME);
    });
    EXPECT_EQ(std::wstring(), field);
}

// ------------------------------------------------------------ Applying

// Where the field points.
enum class NamesSource { kFile, kMissingFile, kEmptyField, kFolder };

// The dialog's mode controls for a pass.
struct PassMode {
    bool overwrite;
    bool front;
    bool overwriteExt;  // box 1028
    bool addExt;        // box 1027
    const wchar_t* separator;
};

constexpr PassMode kOverwrite = {true, true, false, false, L""};
constexpr PassMode kOverwriteWhole = {true, true, true, false, L""};
constexpr PassMode kAddFront = {false, true, false, false, L"_"};
constexpr PassMode kAddBack = {false, false, false, false, L"_"};
constexpr PassMode kAddBackWhole = {false, false, false, true, L"_"};

struct PassCase {
    const char* name;
    std::vector<std::wstring> listed;  // files created and listed, in order
    std::vector<std::wstring> others;  // files created but not listed
    NamesSource source;
    std::string names;  // the names file's bytes
    PassMode mode;
    const wchar_t* message;                  // expected message text, or nullptr
    std::vector<std::wstring> rows;          // list names afterwards, all in the folder
    std::vector<std::wstring> onDisk;        // the folder's files afterwards, sorted
    const wchar_t* caption = kErrorCaption;  // of the expected message
    // Prints as its name in gtest's messages.
    friend void PrintTo(const PassCase& c, std::ostream* os) { *os << c.name; }
};

const std::wstring kLongLine(259, L'n');
constexpr NamesSource kFile = NamesSource::kFile;

// clang-format off
const PassCase kPassCases[] = {
    {"OverwriteKeepsExtensions", {L"a.jpg", L"b.png"}, {}, kFile, "x\ny\n", kOverwrite, nullptr,
     {L"x.jpg", L"y.png"}, {L"x.jpg", L"y.png"}},
    {"OverwriteWithExtensionBox", {L"a.jpg", L"b.png"}, {}, kFile, "x\ny\n", kOverwriteWhole, nullptr,
     {L"x", L"y"}, {L"x", L"y"}},
    {"OverwriteNameWithoutDot", {L"a"}, {}, kFile, "x\n", kOverwrite, nullptr,
     {L"x"}, {L"x"}},
    {"AddFront", {L"a.jpg"}, {}, kFile, "x\n", kAddFront, nullptr,
     {L"x_a.jpg"}, {L"x_a.jpg"}},
    {"AddBackBeforeExtension", {L"a.jpg"}, {}, kFile, "x\n", kAddBack, nullptr,
     {L"a_x.jpg"}, {L"a_x.jpg"}},
    {"AddBackWithExtensionBox", {L"a.jpg"}, {}, kFile, "x\n", kAddBackWhole, nullptr,
     {L"a.jpg_x"}, {L"a.jpg_x"}},
    {"AddBackNameWithoutDot", {L"a"}, {}, kFile, "x\n", kAddBack, nullptr,
     {L"a_x"}, {L"a_x"}},
    {"AddWithEmptySeparator", {L"a.jpg"}, {}, kFile, "x\n", {false, true, false, false, L""}, nullptr,
     {L"xa.jpg"}, {L"xa.jpg"}},
    // Each mode reads its own extension box only.
    {"AddIgnoresTheOverwriteBox", {L"a.jpg"}, {}, kFile, "x\n", {false, false, true, false, L"-"}, nullptr,
     {L"a-x.jpg"}, {L"a-x.jpg"}},
    {"OverwriteIgnoresTheAddBox", {L"a.jpg"}, {}, kFile, "x\n", {true, true, false, true, L""}, nullptr,
     {L"x.jpg"}, {L"x.jpg"}},
    {"FewerLinesThanItems", {L"a.txt", L"b.txt", L"c.txt"}, {}, kFile, "x\ny\n", kOverwrite, nullptr,
     {L"c.txt", L"x.txt", L"y.txt"}, {L"c.txt", L"x.txt", L"y.txt"}},
    {"SurplusLinesUnused", {L"a.txt", L"b.txt", L"c.txt"}, {}, kFile, "x\ny\nz\nv\nw\n", kOverwrite, nullptr,
     {L"x.txt", L"y.txt", L"z.txt"}, {L"x.txt", L"y.txt", L"z.txt"}},
    {"EmptySecondLineEndsThePass", {L"a.txt", L"b.txt", L"c.txt"}, {}, kFile, "x\n\nz\n", kOverwrite, nullptr,
     {L"b.txt", L"c.txt", L"x.txt"}, {L"b.txt", L"c.txt", L"x.txt"}},
    {"LastLineWithoutLineFeed", {L"a.txt", L"b.txt"}, {}, kFile, "x\r\ny", kOverwrite, nullptr,
     {L"x.txt", L"y.txt"}, {L"x.txt", L"y.txt"}},
    // y.txt exists: b.txt keeps its name and its row, in front of the renamed
    // ones, and the box after the pass says so.
    {"FailedRenameKeepsItsRowInPlace", {L"a.txt", L"b.txt", L"c.txt"}, {L"y.txt"}, kFile, "x\ny\nz\n", kOverwrite,
     L"1 個のファイルは名前が変わりませんでした。\n\nb.txt → y.txt : 同じ名前のファイルが既にあります",
     {L"b.txt", L"x.txt", L"z.txt"}, {L"b.txt", L"x.txt", L"y.txt", L"z.txt"}, L"Vexal"},
    {"RefusedLineEndsThePass", {L"a.txt", L"b.txt", L"c.txt"}, {}, kFile, "x\n..\\x\nz\n", kOverwriteWhole, kTextError,
     {L"b.txt", L"c.txt", L"x"}, {L"b.txt", L"c.txt", L"x"}},
    {"DotDotLineIsRefused", {L"a.txt", L"b.txt"}, {}, kFile, "x\n..\n", kOverwriteWhole, kTextError,
     {L"b.txt", L"x"}, {L"b.txt", L"x"}},
    {"ColonInLineIsRefused", {L"a.txt"}, {}, kFile, "c:x\n", kAddFront, kTextError,
     {L"a.txt"}, {L"a.txt"}},
    {"RefusedSeparatorChangesNothing", {L"a.txt"}, {}, kFile, "x\n", {false, true, false, false, L"a/b"}, kTextError,
     {L"a.txt"}, {L"a.txt"}},
    {"LineTooLongForThePathEndsThePass", {L"a.txt", L"b.txt"}, {}, kFile, "x\n" + Utf8(kLongLine), kOverwriteWhole, kTooLong,
     {L"b.txt", L"x"}, {L"b.txt", L"x"}},
    {"LineOverTheBufferEndsThePass", {L"a.txt"}, {}, kFile, Utf8(kLongLine + L"nn"), kOverwriteWhole, kTooLong,
     {L"a.txt"}, {L"a.txt"}},
    {"MissingNamesFileChangesNothing", {L"a.txt"}, {}, NamesSource::kMissingFile, "", kOverwrite, kOpenFailed,
     {L"a.txt"}, {L"a.txt"}},
    {"EmptyFieldChangesNothing", {L"a.txt"}, {}, NamesSource::kEmptyField, "", kOverwrite, kOpenFailed,
     {L"a.txt"}, {L"a.txt"}},
    {"FolderAsNamesFileChangesNothing", {L"a.txt"}, {}, NamesSource::kFolder, "", kOverwrite, kOpenFailed,
     {L"a.txt"}, {L"a.txt"}},
    {"Utf16FileAsTheExportWritesIt", {L"a.txt", L"b.txt"}, {}, kFile, ExportedNamesFile({L"日本語.txt", L"ｘ.txt"}), kOverwriteWhole, nullptr,
     {L"日本語.txt", L"ｘ.txt"}, {L"日本語.txt", L"ｘ.txt"}},
    {"Utf8FileWithMark", {L"a.txt"}, {}, kFile, "\xEF\xBB\xBF" + Utf8(L"日本\n"), kOverwrite, nullptr,
     {L"日本.txt"}, {L"日本.txt"}},
    {"Utf8FileWithoutMark", {L"a.txt"}, {}, kFile, Utf8(L"日本\n"), kOverwrite, nullptr,
     {L"日本.txt"}, {L"日本.txt"}},
    // Two exports joined into one file: the second mark starts a line and is no part of a name.
    {"JoinedExportsDropTheSecondMark", {L"a.txt", L"b.txt"}, {}, kFile, ExportedNamesFile({L"x.txt"}) + ExportedNamesFile({L"y.txt"}), kOverwriteWhole, nullptr,
     {L"x.txt", L"y.txt"}, {L"x.txt", L"y.txt"}},
    {"Utf8MarkAtALineStartIsDropped", {L"a.txt", L"b.txt"}, {}, kFile, "x\n\xEF\xBB\xBFy\n", kOverwrite, nullptr,
     {L"x.txt", L"y.txt"}, {L"x.txt", L"y.txt"}},
    // Only the lines the pass uses are read, and an unmarked file is judged on them alone.
    {"BytesAfterTheLastLineUsedAreNotRead", {L"a.txt"}, {}, kFile, Utf8(L"日本\n") + "\xE9\n", kOverwrite, nullptr,
     {L"日本.txt"}, {L"日本.txt"}},
};
// clang-format on

class ApplyFileDialogPassTest : public ApplyFileDialogTest,
                                public ::testing::WithParamInterface<PassCase> {};

std::wstring NamesFieldText(const PassCase& c, vexal_test::TempFolder& namesFolder) {
    switch (c.source) {
        case NamesSource::kFile:
            return namesFolder.AddFile(L"names.txt", c.names);
        case NamesSource::kMissingFile:
            return namesFolder.PathOf(L"missing.txt");
        case NamesSource::kEmptyField:
            return L"";
        case NamesSource::kFolder:
            return namesFolder.AddFolder(L"folder.txt");
    }
    return L"";
}

TEST_P(ApplyFileDialogPassTest, ExecuteAppliesTheNamesFileToListAndDisk) {
    const PassCase& c = GetParam();
    vexal_test::TempFolder folder;
    vexal_test::TempFolder namesFolder;
    for (const std::wstring& name : c.listed) folder.AddFile(name, Utf8(name));
    for (const std::wstring& name : c.others) folder.AddFile(name, "other");
    std::vector<ListRow> listed;
    for (const std::wstring& name : c.listed) listed.emplace_back(name, folder.Path());
    AddRows(listed);
    const std::wstring field = NamesFieldText(c, namesFolder);

    std::vector<ModalStep> script;
    if (c.message) script.push_back(vexal_test::ExpectMessage(c.caption, c.message));
    bool stillOpen = false;
    std::vector<HWND> owners;
    std::vector<ListRow> rowsAtMessage;
    HWND shown = nullptr;
    RunDialog(
        [&](HWND dialog) {
            shown = dialog;
            TypeText(dialog, IDC_APPLY_FILE_NAME, field);
            ClickButton(dialog, c.mode.overwrite ? IDC_APPLY_OVERWRITE : IDC_APPLY_ADD);
            ClickButton(dialog, c.mode.front ? IDC_APPLY_FRONT : IDC_APPLY_BACK);
            SetBox(dialog, IDC_APPLY_OVERWRITE_EXT, c.mode.overwriteExt);
            SetBox(dialog, IDC_APPLY_ADD_EXT, c.mode.addExt);
            TypeText(dialog, IDC_APPLY_SEPARATOR, c.mode.separator);
            DialogOwnerRecorder recorder([&] { rowsAtMessage = Rows(); });
            ClickButton(dialog, IDC_APPLY_EXECUTE);
            owners = recorder.Owners();
            stillOpen = IsWindowVisible(dialog) != FALSE;
        },
        script);

    EXPECT_TRUE(stillOpen) << "the dialog closed after the pass";
    std::vector<ListRow> expectedRows;
    for (const std::wstring& name : c.rows) expectedRows.emplace_back(name, folder.Path());
    EXPECT_EQ(expectedRows, Rows());
    EXPECT_EQ(c.onDisk, folder.Names());
    for (const std::wstring& name : c.others) {
        SCOPED_TRACE(Utf8(name));
        const std::vector<unsigned char> bytes = vexal_test::ReadFileBytes(folder.PathOf(name));
        EXPECT_EQ("other", std::string(bytes.begin(), bytes.end()));
    }
    // A message box owned by the dialog disables it while it waits.
    const std::vector<HWND> expectedOwners =
        c.message ? std::vector<HWND>{shown} : std::vector<HWND>{};
    EXPECT_EQ(expectedOwners, owners);
    // The message comes once the pass is over: while it waits, the main
    // window's list, which the user may change meanwhile, is complete.
    if (c.message) {
        EXPECT_EQ(expectedRows, rowsAtMessage);
    }
}

INSTANTIATE_TEST_SUITE_P(ApplyFileDialog, ApplyFileDialogPassTest, ::testing::ValuesIn(kPassCases),
                         [](const ::testing::TestParamInfo<PassCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(ApplyFileDialogTest, EachExecuteReadsTheFileAgainAndWorksOnTheListAsItIsNow) {
    vexal_test::TempFolder folder;
    vexal_test::TempFolder namesFolder;
    for (const wchar_t* name : {L"a", L"b", L"c"}) folder.AddFile(name);
    AddRows({{L"a", folder.Path()}, {L"b", folder.Path()}, {L"c", folder.Path()}});
    const std::wstring names = namesFolder.AddFile(L"names.txt", "p\n");
    std::vector<ListRow> afterFirst;
    RunDialog([&](HWND dialog) {
        TypeText(dialog, IDC_APPLY_FILE_NAME, names);
        ClickButton(dialog, IDC_APPLY_ADD);
        ClickButton(dialog, IDC_APPLY_FRONT);
        TypeText(dialog, IDC_APPLY_SEPARATOR, L"_");
        ClickButton(dialog, IDC_APPLY_EXECUTE);
        afterFirst = Rows();
        ClickButton(dialog, IDC_APPLY_EXECUTE);
    });
    EXPECT_EQ((std::vector<ListRow>{
                  {L"b", folder.Path()}, {L"c", folder.Path()}, {L"p_a", folder.Path()}}),
              afterFirst);
    EXPECT_EQ((std::vector<ListRow>{
                  {L"c", folder.Path()}, {L"p_a", folder.Path()}, {L"p_b", folder.Path()}}),
              Rows());
    EXPECT_EQ((std::vector<std::wstring>{L"c", L"p_a", L"p_b"}), folder.Names());
}

TEST_F(ApplyFileDialogTest, ItsPassIsJournaledAndUndoTakesItBack) {
    vexal_test::TempFolder folder;
    vexal_test::TempFolder namesFolder;
    for (const wchar_t* name : {L"a", L"b"}) folder.AddFile(name);
    AddRows({{L"a", folder.Path()}, {L"b", folder.Path()}});
    const std::wstring names = namesFolder.AddFile(L"names.txt", "p\nq\n");
    RunDialog([&](HWND dialog) {
        TypeText(dialog, IDC_APPLY_FILE_NAME, names);
        ClickButton(dialog, IDC_APPLY_OVERWRITE);
        ClickButton(dialog, IDC_APPLY_EXECUTE);
    });
    ASSERT_EQ((std::vector<std::wstring>{L"p", L"q"}), folder.Names());
    EXPECT_EQ(0u, GetMenuState(GetMenu(Window()), IDM_UNDO, MF_BYCOMMAND) & MF_GRAYED);
    ModalWatcher watcher({vexal_test::ExpectMessage(
        L"Vexal", L"直前の変換で変更した 2 個のファイル名を元に戻しますか？", IDYES)});
    Menu(IDM_UNDO);
    watcher.Stop();
    EXPECT_EQ(ModalWatcher::kAllStepsDone, watcher.Report());
    EXPECT_EQ((std::vector<std::wstring>{L"a", L"b"}), folder.Names());
    EXPECT_EQ((std::vector<ListRow>{{L"a", folder.Path()}, {L"b", folder.Path()}}), Rows());
}

// The main window's operations pass waits on its message box (an add text
// too long for the names) in the middle of the list; the dialog, which the box
// does not disable, is told to execute meanwhile. It must not start a pass of
// its own: the main window's pass would go on with rows that the dialog's pass
// had moved.
TEST_F(ApplyFileDialogTest, ExecuteWhileTheMainWindowsPassWaitsOnAMessageStartsNoPass) {
    vexal_test::TempFolder folder;
    vexal_test::TempFolder namesFolder;
    for (const wchar_t* name : {L"a.txt", L"b.txt"}) folder.AddFile(name);
    AddRows({{L"a.txt", folder.Path()}, {L"b.txt", folder.Path()}});
    const std::wstring names = namesFolder.AddFile(L"names.txt", "p\nq\n");
    constexpr size_t kAddTextTooLongForTheNames = 256;  // with "a.txt": 261 characters
    RunDialog(
        [&](HWND dialog) {
            TypeText(dialog, IDC_APPLY_FILE_NAME, names);
            SwitchPage(1);
            Click(ControlId::kAddCheck);
            SetText(ControlId::kAddTextEdit, std::wstring(kAddTextTooLongForTheNames, L'x'));
            Click(ControlId::kStoBCheck);
            // Posted, the click reaches the dialog from the loop of the first
            // message box, while the main window's pass waits on it.
            PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_APPLY_EXECUTE, BN_CLICKED),
                         reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDC_APPLY_EXECUTE)));
            Click(ControlId::kExecute);
        },
        {vexal_test::ExpectMessage(kErrorCaption,
                                   std::wstring(kTooLong) + L"\n（2 個のファイル）")});
    EXPECT_EQ((std::vector<ListRow>{{L"A.txt", folder.Path()}, {L"B.txt", folder.Path()}}), Rows());
    EXPECT_EQ((std::vector<std::wstring>{L"A.txt", L"B.txt"}), folder.Names());
}

// The progress window of a long pass, shown at once here, is owned by the
// dialog; 中止 ends the pass after the current file: the files not reached
// keep their names and rows, the renamed ones follow them.
TEST_F(ApplyFileDialogTest, StopInTheProgressWindowEndsThePassAfterTheCurrentFile) {
    CWindowPassReport::SetTiming({0, 0});
    vexal_test::TempFolder folder;
    vexal_test::TempFolder namesFolder;
    constexpr int kFiles = 300;
    std::string lines;
    std::vector<std::wstring> names;
    for (int i = 0; i < kFiles; ++i) {
        names.push_back(L"a" + std::to_wstring(1000 + i));
        folder.AddFile(names.back());
        AddRows({{names.back(), folder.Path()}});
        lines += "b" + std::to_string(1000 + i) + "\n";
    }
    const std::wstring namesFile = namesFolder.AddFile(L"names.txt", lines);
    HWND progressOwner = nullptr;
    RunDialog(
        [&](HWND dialog) {
            TypeText(dialog, IDC_APPLY_FILE_NAME, namesFile);
            ClickButton(dialog, IDC_APPLY_OVERWRITE);
            SetBox(dialog, IDC_APPLY_OVERWRITE_EXT, true);
            ClickButton(dialog, IDC_APPLY_EXECUTE);
            EXPECT_TRUE(IsWindowEnabled(dialog));
            progressOwner = dialog;
        },
        {vexal_test::PressButton(IDCANCEL, L"変換中"),
         vexal_test::ExpectMessageContaining(L"Vexal", L" / 300 個のファイルを変換しました（中止）",
                                             IDOK)});
    CWindowPassReport::SetTiming(CWindowPassReport::kDefaultTiming);
    EXPECT_NE(nullptr, progressOwner);
    EXPECT_TRUE(IsWindowEnabled(Window()));
    const std::vector<std::wstring> rows = Names();
    ASSERT_EQ(static_cast<size_t>(kFiles), rows.size());
    const int renamed = static_cast<int>(std::count_if(
        rows.begin(), rows.end(), [](const std::wstring& n) { return n[0] == L'b'; }));
    EXPECT_GT(renamed, 0);
    EXPECT_LT(renamed, kFiles) << "the pass went on to the end";
    for (int i = 0; i < kFiles; ++i) {
        const bool reached = i < renamed;
        const std::wstring expected = reached ? L"b" + names[i].substr(1) : names[i];
        const int row = reached ? kFiles - renamed + i : i - renamed;
        EXPECT_EQ(expected, rows[row]);
    }
}

// A typed path longer than the field's buffer is not cut down to the file
// whose path its first 259 characters happen to be.
TEST_F(ApplyFileDialogTest, PathTooLongForTheFieldOpensNoFile) {
    vexal_test::TempFolder folder;
    vexal_test::TempFolder namesFolder;
    folder.AddFile(L"a.txt");
    AddRows({{L"a.txt", folder.Path()}});
    const size_t nameLength = kMaxPath - 1 - namesFolder.Path().size();
    const std::wstring names = namesFolder.AddFile(std::wstring(nameLength, L'n'), "p\n");
    ASSERT_EQ(static_cast<size_t>(kMaxPath - 1), names.size());
    RunDialog(
        [&](HWND dialog) {
            TypeText(dialog, IDC_APPLY_FILE_NAME, names + L".more");
            ClickButton(dialog, IDC_APPLY_EXECUTE);
        },
        {vexal_test::ExpectMessage(kErrorCaption, kOpenFailed)});
    EXPECT_EQ((std::vector<ListRow>{{L"a.txt", folder.Path()}}), Rows());
    EXPECT_EQ((std::vector<std::wstring>{L"a.txt"}), folder.Names());
}

// Bytes that are not UTF-8 and carry no mark are read in the ANSI code page.
TEST_F(ApplyFileDialogTest, UnmarkedFileThatIsNotUtf8IsReadInTheAnsiCodePage) {
    const std::string line = "n\x80\xE9";
    wchar_t decoded[16] = L"";
    const int units =
        MultiByteToWideChar(CP_ACP, 0, line.data(), static_cast<int>(line.size()), decoded, 15);
    ASSERT_GT(units, 0);
    const std::wstring expected(decoded, static_cast<size_t>(units));
    vexal_test::TempFolder folder;
    vexal_test::TempFolder namesFolder;
    folder.AddFile(L"a");
    AddRows({{L"a", folder.Path()}});
    const std::wstring names = namesFolder.AddFile(L"names.txt", line + "\r\n");
    RunDialog([&](HWND dialog) {
        TypeText(dialog, IDC_APPLY_FILE_NAME, names);
        ClickButton(dialog, IDC_APPLY_OVERWRITE);
        ClickButton(dialog, IDC_APPLY_EXECUTE);
    });
    EXPECT_EQ((std::vector<ListRow>{{expected, folder.Path()}}), Rows());
    EXPECT_EQ((std::vector<std::wstring>{expected}), folder.Names());
}

}  // namespace
}  // namespace vexal_gui_test
