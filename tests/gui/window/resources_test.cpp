// The resources of the program as the user meets them: the main menu, the
// accelerator table, the about box, the icon and the manifest; and, read
// from the built vexal.exe and vexal-cli.exe as the release holds them, their
// version resources, their resources' languages and vexal-cli.exe's manifest.
#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <memory>
#include <ostream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "tests/gui/main_window_fixture.h"
#include "tests/gui/support/modal_watcher.h"
#include "vexal_version.h"

namespace vexal_gui_test {
namespace {

// Checks resources in two ways. The first tests load the menu, accelerators, dialog, icon and
// manifest from the running test program, through the module handle returned here, so these have
// to be linked into it. The later ones open the built programs as files, reading their version
// data through the version API and their resource languages and manifest from a data-only load.
// Tables pair a program with what is expected of it and feed the parameterized tests, with PrintTo
// overloads naming the cases. The handle returned here is borrowed and must not be freed.
HINSTANCE Module() { return GetModuleHandleW(nullptr); }

// The command of an item that opens a menu of its own.
constexpr UINT kSubMenu = 0xFFFF;

// The command decides how an item is checked: 0 asks only for a separator, kSubMenu for a menu
// below it and the text, and any other value for the identifier, the text and no check mark.
struct MenuItem {
    UINT command;  // 0 for a separator, kSubMenu for an item that opens a menu
    const wchar_t* text;
};

// The items stand in the order of their positions, since the test compares them index by index.
struct PopUp {
    const wchar_t* text;
    std::vector<MenuItem> items;
};

// Commands are written as numbers, so renumbering an identifier fails the test. The part after a
// tab is only displayed text; the key that works comes from the accelerator table, where Ctrl+D
// has to lead to the same 40003.
const PopUp kMenu[] = {
    {L"ﾌｧｲﾙ(&F)",
     {{40003, L"ﾃﾞｨﾚｸﾄﾘ選択(&D)...\tCtrl+D"},
      {40031, L"フォルダを追加（サブフォルダを含む）..."},
      {40002, L"ﾌｧｲﾙ追加(&O)...\tCtrl+O"},
      {40019, L"リストアップ(ファイル名)(&F)\tCtrl+F"},
      {40020, L"リストアップ(絶対パス)(&P)\tCtrl+P"},
      {40021, L"外部ファイルをリストに適用(&L)\tCtrl+L"},
      {kSubMenu, L"プリセット(&R)"},
      {0, L""},
      {40001, L"ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)"}}},
    {L"編集(&E)",
     {{40006, L"削除(&D)\tDelete"},
      {40007, L"全削除(&C)"},
      {40013, L"全選択(&A)\tCtrl+A"},
      {40008, L"項目を上へ移動(&U)\tAlt+↑"},
      {40009, L"項目を下へ移動(&N)\tAlt+↓"},
      {40026, L"入力文字列を消去(&E)\tCtrl+E"},
      {40022, L"設定を初期化(&I)\tCtrl+I"},
      {40030, L"元に戻す(&Z)\tCtrl+Z"}}},
    {L"画面ｻｲｽﾞ(&S)", {{40018, L"中（1400×1050推奨）(&M)"}, {40029, L"小（1024×768推奨）(&S)"}}},
    {L"ﾍﾙﾌﾟ(&H)", {{40011, L"Vexal のﾍﾙﾌﾟ(&H)\tF1"}, {40012, L"ﾊﾞｰｼﾞｮﾝ情報(&A)"}}},
};

// Looks the item up by position, because separators and items with a menu of their own have no
// useful identifier. The buffer starts empty, so a failed call yields an empty string.
std::wstring MenuText(HMENU menu, UINT position) {
    wchar_t text[128] = L"";
    MENUITEMINFOW info = {};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_STRING;
    info.dwTypeData = text;
    info.cch = 128;
    // TRUE makes the second argument a position instead of a command identifier.
    GetMenuItemInfoW(menu, position, TRUE, &info);
    return text;
}

TEST(ResourcesTest, MainMenuHoldsItsFourPopUpsWithTheirItems) {
    HMENU menu = LoadMenuW(Module(), MAKEINTRESOURCEW(IDR_MAIN_MENU));
    ASSERT_NE(nullptr, menu);
    // The counts are asserted, not just expected, so that an extra or missing item stops the test
    // before the index-by-index comparison drifts.
    ASSERT_EQ(static_cast<int>(std::size(kMenu)), GetMenuItemCount(menu));
    for (UINT p = 0; p < std::size(kMenu); ++p) {
        const PopUp& popUp = kMenu[p];
        SCOPED_TRACE(vexal_test::Utf8(popUp.text));
        EXPECT_EQ(std::wstring(popUp.text), MenuText(menu, p));
        HMENU sub = GetSubMenu(menu, static_cast<int>(p));
        ASSERT_NE(nullptr, sub);
        ASSERT_EQ(static_cast<int>(popUp.items.size()), GetMenuItemCount(sub));
        for (UINT i = 0; i < popUp.items.size(); ++i) {
            const MenuItem& item = popUp.items[i];
            SCOPED_TRACE(vexal_test::Utf8(item.text));
            MENUITEMINFOW info = {};
            info.cbSize = sizeof(info);
            info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STATE;
            ASSERT_TRUE(GetMenuItemInfoW(sub, i, TRUE, &info));
            // For a separator the type is all that counts; its text and identifier are not
            // compared.
            if (item.command == 0) {
                EXPECT_TRUE(info.fType & MFT_SEPARATOR);
                continue;
            }
            // kSubMenu is a marker of this test and not an identifier, so it is never compared
            // with wID; having a menu below is the proof.
            if (item.command == kSubMenu) {
                EXPECT_NE(nullptr, GetSubMenu(sub, static_cast<int>(i)));
                EXPECT_EQ(std::wstring(item.text), MenuText(sub, i));
                continue;
            }
            EXPECT_EQ(item.command, info.wID);
            EXPECT_EQ(std::wstring(item.text), MenuText(sub, i));
            EXPECT_EQ(0u, info.fState & MFS_CHECKED) << "no check mark in the resource";
        }
    }
    // A menu that is not attached to a window is not freed by the system along with one, so the
    // test destroys it.
    DestroyMenu(menu);
}

// Matches the fields of ACCEL, except that the flags common to all entries are left out and added
// in the comparison.
struct AcceleratorEntry {
    BYTE modifiers;  // FCONTROL, FALT or none
    // A virtual-key code. For letters this equals the capital letter, so 'A' can be written
    // directly.
    WORD key;
    WORD command;
};

// In resource order.
const AcceleratorEntry kAccelerators[] = {
    {FCONTROL, 'A', 40013}, {FCONTROL, 'D', 40003}, {FALT, VK_DOWN, 40009}, {FCONTROL, 'L', 40021},
    {FCONTROL, 'O', 40002}, {FCONTROL, 'I', 40022}, {FCONTROL, 'F', 40019}, {FCONTROL, 'P', 40020},
    {FCONTROL, 'E', 40026}, {FALT, VK_UP, 40008},   {FCONTROL, 'Z', 40030}, {0, VK_F1, 40011},
};

TEST(ResourcesTest, AcceleratorTableHoldsItsVirtualKeyEntriesInOrder) {
    HACCEL table = LoadAcceleratorsW(Module(), MAKEINTRESOURCEW(IDR_ACCELERATORS));
    ASSERT_NE(nullptr, table);
    // Without a buffer the call copies nothing and returns the number of entries, which then sizes
    // the vector.
    const int count = CopyAcceleratorTableW(table, nullptr, 0);
    ASSERT_EQ(static_cast<int>(std::size(kAccelerators)), count);
    std::vector<ACCEL> entries(count);
    CopyAcceleratorTableW(table, entries.data(), count);
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        // The flags must match exactly. Ctrl+A is 1 + 2 + 8 = 11 and F1, without a modifier, is 1
        // + 2 = 3, so a stray Shift in the table would fail.
        EXPECT_EQ(FVIRTKEY | FNOINVERT | kAccelerators[i].modifiers, entries[i].fVirt);
        EXPECT_EQ(kAccelerators[i].key, entries[i].key);
        EXPECT_EQ(kAccelerators[i].command, entries[i].cmd);
    }
}

// Answers TRUE to WM_INITDIALOG, which lets the system set the default focus, and FALSE to
// everything else, which leaves it to the standard dialog handling.
INT_PTR CALLBACK InertDialogProc(HWND, UINT message, WPARAM, LPARAM) {
    return message == WM_INITDIALOG;
}

TEST(ResourcesTest, AboutBoxShowsVersionAuthorAndAnOkButton) {
    // Created modeless, so the call returns at once and the box can be examined without a message
    // loop or anyone to close it.
    HWND box =
        CreateDialogParamW(Module(), MAKEINTRESOURCEW(IDD_ABOUT_BOX), nullptr, InertDialogProc, 0);
    ASSERT_NE(nullptr, box);
    EXPECT_EQ(L"ﾊﾞｰｼﾞｮﾝ情報", vexal_test::ControlText(box));
    std::vector<std::wstring> statics;
    // Walks the children in their order in the dialog, so the collected texts can be compared as
    // an ordered list.
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t className[64] = L"";
        GetClassNameW(child, className, 64);
        if (_wcsicmp(className, L"Static") != 0) continue;
        statics.push_back(vexal_test::ControlText(child));
        // Each text starts a group of its own, so the arrow keys stay on OK.
        const LONG_PTR textStyle = GetWindowLongPtrW(child, GWL_STYLE);
        SCOPED_TRACE(vexal_test::Utf8(statics.back()));
        // SS_LEFT is 0, so this demands that all the type bits are clear.
        EXPECT_EQ(SS_LEFT, textStyle & SS_TYPEMASK);
        EXPECT_EQ(WS_GROUP | SS_CENTERIMAGE | WS_VISIBLE,
                  textStyle & (WS_GROUP | SS_CENTERIMAGE | WS_VISIBLE));
    }
    // The L"" in front joins with the macro's string literal and makes the whole a wide one.
    EXPECT_EQ((std::vector<std::wstring>{L"" VEXAL_ABOUT_VERSION_TEXT, L"作成者 : Vexal チーム",
                                         L"Web Site : 未製作"}),
              statics);
    HWND ok = GetDlgItem(box, IDC_ABOUT_OK);
    ASSERT_NE(nullptr, ok);
    EXPECT_EQ(L"OK", vexal_test::ControlText(ok));
    // The mask keeps the button's type, the low four bits, and drops its other styles.
    EXPECT_EQ(BS_DEFPUSHBUTTON, GetWindowLongPtrW(ok, GWL_STYLE) & 0x0F) << "Enter presses OK";
    // The answer holds the identifier of the default button in the low word and DC_HASDEFID in the
    // high word.
    EXPECT_EQ(static_cast<DWORD>(MAKELONG(IDC_ABOUT_OK, DC_HASDEFID)),
              static_cast<DWORD>(SendMessageW(box, DM_GETDEFID, 0, 0)));
    const LONG_PTR style = GetWindowLongPtrW(box, GWL_STYLE);
    // WS_THICKFRAME is in the mask but not in the expected value, so the test also demands that
    // the box cannot be resized.
    EXPECT_EQ(WS_POPUP | WS_CAPTION | WS_SYSMENU,
              style & (WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME));
    DestroyWindow(box);
}

// Reads the icon's directory directly from the resource, since a loaded icon no longer tells how
// many images it was chosen from.
TEST(ResourcesTest, IconIsOne32By32ImageWith256Colours) {
    HRSRC found = FindResourceW(Module(), MAKEINTRESOURCEW(IDI_VEXAL), RT_GROUP_ICON);
    ASSERT_NE(nullptr, found);
    // The pointer leads into the loaded module itself, so there is nothing to free.
    const auto* group = static_cast<const BYTE*>(LockResource(LoadResource(Module(), found)));
    ASSERT_NE(nullptr, group);
    // The group directory: reserved, type 1, count; then 14-byte entries.
    const WORD count = *reinterpret_cast<const WORD*>(group + 4);
    // Asserted because the first entry, read next, has to exist.
    ASSERT_EQ(1, count);
    const BYTE* entry = group + 6;
    EXPECT_EQ(32, entry[0]);                                  // width
    EXPECT_EQ(32, entry[1]);                                  // height
    // The field is one byte and cannot hold 256, so the format writes 0 for it.
    EXPECT_EQ(0, entry[2]);                                   // 256 colours
    EXPECT_EQ(8, *reinterpret_cast<const WORD*>(entry + 6));  // bits per pixel
    EXPECT_NE(nullptr, LoadIconW(Module(), MAKEINTRESOURCEW(IDI_VEXAL)));
}

TEST(ResourcesTest, ManifestAsksForCommonControlsSixAndPerMonitorDpiAwareness) {
    // Type 24 is RT_MANIFEST, and 1 is the identifier under which a program's own manifest is
    // stored.
    HRSRC found = FindResourceW(Module(), MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
    ASSERT_NE(nullptr, found);
    const char* bytes = static_cast<const char*>(LockResource(LoadResource(Module(), found)));
    // The resource has no closing zero, so its length has to come from SizeofResource.
    const std::string manifest(bytes, SizeofResource(Module(), found));
    EXPECT_NE(std::string::npos, manifest.find("Microsoft.Windows.Common-Controls"));
    EXPECT_NE(std::string::npos, manifest.find("version=\"6.0.0.0\""));
    // The bracket in front and the closing tag behind pin the whole content of the element, so
    // additional values would fail.
    EXPECT_NE(std::string::npos, manifest.find(">PerMonitorV2, PerMonitor</dpiAwareness>"));
    // The older setting, read by Windows versions that do not know dpiAwareness.
    EXPECT_NE(std::string::npos, manifest.find(">true/pm</dpiAware>"));
}

// The manifest's identity and the version resource carry the build's version.
TEST(ResourcesTest, ManifestAndVersionResourceCarryTheVersion) {
    HRSRC manifestFound = FindResourceW(Module(), MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
    ASSERT_NE(nullptr, manifestFound);
    const char* bytes =
        static_cast<const char*>(LockResource(LoadResource(Module(), manifestFound)));
    const std::string manifest(bytes, SizeofResource(Module(), manifestFound));
    const std::string identity = "name=\"Vexal.Vexal\" version=\"" +
                                 std::to_string(VEXAL_VERSION_MAJOR) + "." +
                                 std::to_string(VEXAL_VERSION_MINOR) + ".0.0\"";
    EXPECT_NE(std::string::npos, manifest.find(identity)) << manifest;

    HRSRC found = FindResourceW(Module(), MAKEINTRESOURCEW(VS_VERSION_INFO), RT_VERSION);
    ASSERT_NE(nullptr, found);
    const auto* data = static_cast<const BYTE*>(LockResource(LoadResource(Module(), found)));
    const DWORD size = SizeofResource(Module(), found);
    // VS_FIXEDFILEINFO starts with its signature, on a 32-bit boundary.
    const VS_FIXEDFILEINFO* fixed = nullptr;
    // A header and a key of text come before the structure, so its signature is searched in steps
    // of four bytes. The bound keeps a whole structure inside the resource, and null remains when
    // there is none.
    for (DWORD at = 0; at + sizeof(VS_FIXEDFILEINFO) <= size; at += 4) {
        const auto* candidate = reinterpret_cast<const VS_FIXEDFILEINFO*>(data + at);
        if (candidate->dwSignature == 0xFEEF04BD) {
            fixed = candidate;
            break;
        }
    }
    ASSERT_NE(nullptr, fixed);
    // MAKELONG takes the low word first, so the major number ends up on top: 3 and 7 would give
    // 0x00030007.
    EXPECT_EQ(static_cast<DWORD>(MAKELONG(VEXAL_VERSION_MINOR, VEXAL_VERSION_MAJOR)),
              fixed->dwFileVersionMS);
    EXPECT_EQ(static_cast<DWORD>(MAKELONG(VEXAL_VERSION_MINOR, VEXAL_VERSION_MAJOR)),
              fixed->dwProductVersionMS);
    // The strings of a version resource are UTF-16. Taking the whole block with an explicit length
    // lets the search run past the zeros between them.
    const std::wstring text(reinterpret_cast<const wchar_t*>(data), size / sizeof(wchar_t));
    EXPECT_NE(std::wstring::npos, text.find(L"" VEXAL_VERSION));
}

// The list view's window procedure lives in the comctl32 of the side-by-side
// assembly that the manifest names, not in the system's version 5.
TEST(ResourcesTest, TheProcessRunsWithCommonControlsSix) {
    // Makes sure the list view's class is registered before a window of it is created.
    InitCommonControls();
    HWND list =
        CreateWindowExW(0, WC_LISTVIEWW, L"", 0, 0, 0, 10, 10, nullptr, nullptr, Module(), nullptr);
    ASSERT_NE(nullptr, list);
    HMODULE comctl = nullptr;
    // Finds the module that holds the window procedure's address. The reference count stays as it
    // was, so the handle must not be freed.
    ASSERT_TRUE(GetModuleHandleExW(
        GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
        reinterpret_cast<LPCWSTR>(GetWindowLongPtrW(list, GWLP_WNDPROC)), &comctl));
    DestroyWindow(list);
    wchar_t path[MAX_PATH] = L"";
    GetModuleFileNameW(comctl, path, MAX_PATH);
    std::wstring lower(path);
    // Lowers the text in place, since the case of folder names in the path is not fixed.
    CharLowerW(&lower[0]);
    EXPECT_NE(std::wstring::npos, lower.find(L"microsoft.windows.common-controls_"))
        << vexal_test::Utf8(path);
    // The assembly's folder carries its version in its name, so the path itself tells version 6
    // from 5.
    EXPECT_NE(std::wstring::npos, lower.find(L"_6.0.")) << vexal_test::Utf8(path);
}

// ---------------------------------------------------------------------------
// The built programs, read as files

enum class Program { kWindow, kCli };

// Ties the enumerator used in the test tables to a name for messages and to the file on disk.
struct ProgramFile {
    Program program;
    const char* name;
    const char* path;  // the build's, given by CMake
};

const ProgramFile kProgramFiles[] = {
    {Program::kWindow, "vexal.exe", VEXAL_PROGRAM_FILE},
    {Program::kCli, "vexal-cli.exe", VEXAL_CLI_PROGRAM_FILE},
};

// Searches by value, so the table's order does not matter. Both enumerators have a row; the return
// after the loop only gives every path a result.
const ProgramFile& FileOf(Program program) {
    for (const ProgramFile& file : kProgramFiles) {
        if (file.program == program) return file;
    }
    return kProgramFiles[0];
}

// The Linux path as Wine names it: the whole file system is drive Z.
std::wstring WinePath(const char* path) {
    // With length -1 the count includes the closing zero, which is removed again below. For
    // /b/v.exe it is 9, leaving 8 characters and the result Z:\b\v.exe.
    const int units = MultiByteToWideChar(CP_UTF8, 0, path, -1, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(units), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, path, -1, &wide[0], units);
    wide.pop_back();
    for (wchar_t& c : wide) {
        if (c == L'/') c = L'\\';
    }
    // An absolute path already begins with a slash, now turned round, so the drive needs no
    // separator after it.
    return L"Z:" + wide;
}

std::wstring PathOf(Program program) { return WinePath(FileOf(program).path); }

// gtest finds this overload through the argument's namespace. The PrintTo functions of the case
// structs call it to start their own text.
void PrintTo(Program program, std::ostream* os) { *os << FileOf(program).name; }

// A program's version resource, as Explorer's properties read it.
class VersionInfo {
  public:
    // A size of 0 means there is no version resource to read. The condition then stops before the
    // second call, and the object stays usable but answers every query with nothing.
    explicit VersionInfo(const std::wstring& file) {
        DWORD ignored = 0;
        const DWORD size = GetFileVersionInfoSizeW(file.c_str(), &ignored);
        data_.resize(size);
        loaded_ = size != 0 && GetFileVersionInfoW(file.c_str(), 0, size, data_.data());
    }

    bool Loaded() const { return loaded_; }

    // The text of `key` in the StringFileInfo block `block`; "(none)" when missing.
    std::wstring Text(const std::wstring& block, const std::wstring& key) const {
        void* value = nullptr;
        UINT units = 0;
        const std::wstring query = L"\\StringFileInfo\\" + block + L"\\" + key;
        // For a string the size counts characters, so an entry that is present but has no value is
        // reported as missing as well.
        if (!Query(query, value, units) || units == 0) return L"(none)";
        return static_cast<const wchar_t*>(value);
    }

    // The language and code page of each string block, as VarFileInfo lists them.
    std::vector<std::pair<WORD, WORD>> Translations() const {
        void* value = nullptr;
        UINT bytes = 0;
        std::vector<std::pair<WORD, WORD>> pairs;
        if (!Query(L"\\VarFileInfo\\Translation", value, bytes)) return pairs;
        const auto* words = static_cast<const WORD*>(value);
        // Two words make a pair, and the condition asks for both. Eight bytes are four words, so i
        // takes 0 and 2; an odd word at the end would be dropped.
        for (UINT i = 0; i + 1 < bytes / sizeof(WORD); i += 2)
            pairs.emplace_back(words[i], words[i + 1]);
        return pairs;
    }

    // The root block holds the fixed part. The pointer leads into this object's buffer and is
    // valid only as long as the object lives; null covers both a failed load and a block that is
    // too short.
    const VS_FIXEDFILEINFO* Fixed() const {
        void* value = nullptr;
        UINT bytes = 0;
        if (!Query(L"\\", value, bytes) || bytes < sizeof(VS_FIXEDFILEINFO)) return nullptr;
        return static_cast<const VS_FIXEDFILEINFO*>(value);
    }

  private:
    // All lookups pass through here, so a file that failed to load never reaches VerQueryValueW.
    // The value points into data_, and the size is in characters for strings but in bytes for the
    // other blocks.
    bool Query(const std::wstring& query, void*& value, UINT& size) const {
        if (!loaded_) return false;
        return VerQueryValueW(data_.data(), query.c_str(), &value, &size) != FALSE;
    }

    // Holds the whole version resource; Text and Translations copy out of it, while Fixed points
    // into it.
    std::vector<BYTE> data_;
    bool loaded_ = false;
};

// The block's name is the language followed by the code page, both in hexadecimal: 0411 and 04B0,
// the latter being 1200.
constexpr const wchar_t* kJapaneseBlock = L"041104B0";
constexpr const wchar_t* kEnglishBlock = L"040904B0";
constexpr WORD kJapanese = 0x0411;
constexpr WORD kEnglish = 0x0409;
// Language 0 marks a resource that is tied to no language.
constexpr WORD kNeutral = 0;
constexpr WORD kUtf16CodePage = 1200;
// Has to stay above kVersionTexts, which copies it: globals of one source file are initialized
// from top to bottom.
const std::wstring kVersion = L"" VEXAL_VERSION;

struct VersionTextCase {
    Program program;
    const wchar_t* block;
    const wchar_t* key;
    std::wstring expected;
};

void PrintTo(const VersionTextCase& c, std::ostream* os) {
    PrintTo(c.program, os);
    *os << " " << vexal_test::Utf8(c.block) << " " << vexal_test::Utf8(c.key);
}

// The window program is asked for its Japanese block only, the command line program for both of
// its blocks.
const VersionTextCase kVersionTexts[] = {
    {Program::kWindow, kJapaneseBlock, L"FileDescription", L"Vexal ファイル名の一括変更"},
    {Program::kWindow, kJapaneseBlock, L"ProductName", L"Vexal"},
    {Program::kWindow, kJapaneseBlock, L"CompanyName", L"Vexal"},
    {Program::kWindow, kJapaneseBlock, L"OriginalFilename", L"vexal.exe"},
    {Program::kWindow, kJapaneseBlock, L"InternalName", L"vexal.exe"},
    {Program::kWindow, kJapaneseBlock, L"LegalCopyright", L"Copyright (C) 2026 Vexal チーム"},
    {Program::kWindow, kJapaneseBlock, L"FileVersion", kVersion},
    {Program::kWindow, kJapaneseBlock, L"ProductVersion", kVersion},
    {Program::kCli, kEnglishBlock, L"FileDescription",
     L"Vexal command line: renames many files at once"},
    {Program::kCli, kEnglishBlock, L"ProductName", L"Vexal"},
    {Program::kCli, kEnglishBlock, L"OriginalFilename", L"vexal-cli.exe"},
    {Program::kCli, kEnglishBlock, L"LegalCopyright", L"Copyright (C) 2026 the Vexal team"},
    {Program::kCli, kEnglishBlock, L"FileVersion", kVersion},
    {Program::kCli, kEnglishBlock, L"ProductVersion", kVersion},
    {Program::kCli, kJapaneseBlock, L"FileDescription",
     L"Vexal コマンドライン版: ファイル名の一括変更"},
    {Program::kCli, kJapaneseBlock, L"ProductName", L"Vexal"},
    {Program::kCli, kJapaneseBlock, L"OriginalFilename", L"vexal-cli.exe"},
    {Program::kCli, kJapaneseBlock, L"LegalCopyright", L"Copyright (C) 2026 Vexal チーム"},
    {Program::kCli, kJapaneseBlock, L"FileVersion", kVersion},
    {Program::kCli, kJapaneseBlock, L"ProductVersion", kVersion},
};

class VersionTextTable : public ::testing::TestWithParam<VersionTextCase> {};

TEST_P(VersionTextTable, TheProgramFileCarriesTheText) {
    const VersionTextCase& c = GetParam();
    const VersionInfo info(PathOf(c.program));
    ASSERT_TRUE(info.Loaded()) << vexal_test::Utf8(PathOf(c.program));
    // Compared as UTF-8, so that a failure prints readable Japanese text instead of wide character
    // codes.
    EXPECT_EQ(vexal_test::Utf8(c.expected), vexal_test::Utf8(info.Text(c.block, c.key)));
}

INSTANTIATE_TEST_SUITE_P(Programs, VersionTextTable, ::testing::ValuesIn(kVersionTexts));

struct TranslationsCase {
    Program program;
    std::vector<std::pair<WORD, WORD>> translations;
};

void PrintTo(const TranslationsCase& c, std::ostream* os) { PrintTo(c.program, os); }

// vexal.exe speaks Japanese only; vexal-cli.exe the user's language.
const TranslationsCase kTranslations[] = {
    {Program::kWindow, {{kJapanese, kUtf16CodePage}}},
    {Program::kCli, {{kEnglish, kUtf16CodePage}, {kJapanese, kUtf16CodePage}}},
};

class VersionTranslationsTable : public ::testing::TestWithParam<TranslationsCase> {};

TEST_P(VersionTranslationsTable, NameEachStringBlock) {
    const VersionInfo info(PathOf(GetParam().program));
    ASSERT_TRUE(info.Loaded());
    // Compared as ordered lists, so a missing, additional or swapped block fails.
    EXPECT_EQ(GetParam().translations, info.Translations());
}

INSTANTIATE_TEST_SUITE_P(Programs, VersionTranslationsTable, ::testing::ValuesIn(kTranslations));

class ProgramVersionTable : public ::testing::TestWithParam<Program> {};

// Reads the built files, where the earlier version test reads the resource inside the test
// program.
TEST_P(ProgramVersionTable, FixedInfoCarriesBothVersionsOfAnApplication) {
    const VersionInfo info(PathOf(GetParam()));
    const VS_FIXEDFILEINFO* fixed = info.Fixed();
    // Also catches a file that could not be loaded, for which Fixed returns null.
    ASSERT_NE(nullptr, fixed);
    const DWORD version = MAKELONG(VEXAL_VERSION_MINOR, VEXAL_VERSION_MAJOR);
    EXPECT_EQ(version, fixed->dwFileVersionMS);
    // The low half holds the third and fourth number of the version, which have to be zero.
    EXPECT_EQ(0u, fixed->dwFileVersionLS);
    EXPECT_EQ(version, fixed->dwProductVersionMS);
    EXPECT_EQ(0u, fixed->dwProductVersionLS);
    EXPECT_EQ(static_cast<DWORD>(VFT_APP), fixed->dwFileType);
    EXPECT_EQ(static_cast<DWORD>(VOS_NT_WINDOWS32), fixed->dwFileOS);
}

INSTANTIATE_TEST_SUITE_P(Programs, ProgramVersionTable,
                         ::testing::Values(Program::kWindow, Program::kCli));

// Lets a unique_ptr release the module when a test ends early, as a failed ASSERT does. unique_ptr
// does not call it for null.
struct FreeModule {
    void operator()(HMODULE module) const { FreeLibrary(module); }
};
using DataModule = std::unique_ptr<std::remove_pointer_t<HMODULE>, FreeModule>;

// The program's resources, without running it.
DataModule LoadAsData(Program program) {
    // Maps the file as data only: none of its code runs and its imports are not resolved, but the
    // resource functions accept the handle. The result is null when loading fails.
    return DataModule(LoadLibraryExW(PathOf(program).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
}

// Called once for each language of the resource. The last argument carries the caller's vector
// through the API as a number, and TRUE asks for the next language.
BOOL CALLBACK CollectLanguage(HMODULE, LPCWSTR, LPCWSTR, WORD language, LONG_PTR list) {
    reinterpret_cast<std::vector<WORD>*>(list)->push_back(language);
    return TRUE;
}

struct ResourceLanguageCase {
    Program program;
    // A label for failure messages only; type and id do the lookup.
    const char* what;
    // An RT_ constant is a small number dressed up as a pointer, so it must not be printed or
    // compared as text.
    const wchar_t* type;
    WORD id;
    WORD language;  // the only language the resource comes in
};

void PrintTo(const ResourceLanguageCase& c, std::ostream* os) {
    PrintTo(c.program, os);
    *os << " " << c.what;
}

// Tagged Japanese where the texts are; the manifest, the icon and the
// two-language version resource of vexal-cli.exe carry no language.
const ResourceLanguageCase kResourceLanguages[] = {
    {Program::kWindow, "main menu", RT_MENU, IDR_MAIN_MENU, kJapanese},
    {Program::kWindow, "accelerators", RT_ACCELERATOR, IDR_ACCELERATORS, kJapanese},
    {Program::kWindow, "about box", RT_DIALOG, IDD_ABOUT_BOX, kJapanese},
    {Program::kWindow, "apply dialog", RT_DIALOG, IDD_APPLY_FILE, kJapanese},
    {Program::kWindow, "progress window", RT_DIALOG, IDD_PROGRESS, kJapanese},
    {Program::kWindow, "version", RT_VERSION, VS_VERSION_INFO, kJapanese},
    {Program::kWindow, "icon", RT_GROUP_ICON, IDI_VEXAL, kNeutral},
    {Program::kWindow, "manifest", RT_MANIFEST, 1, kNeutral},
    {Program::kCli, "version", RT_VERSION, VS_VERSION_INFO, kNeutral},
    {Program::kCli, "manifest", RT_MANIFEST, 1, kNeutral},
};

class ResourceLanguageTable : public ::testing::TestWithParam<ResourceLanguageCase> {};

TEST_P(ResourceLanguageTable, ComesInItsOneLanguage) {
    const ResourceLanguageCase& c = GetParam();
    const DataModule module = LoadAsData(c.program);
    ASSERT_TRUE(module) << GetLastError();
    std::vector<WORD> languages;
    // A resource that is missing leaves the vector empty, so the comparison below fails for it
    // without a check of the return value.
    EnumResourceLanguagesW(module.get(), c.type, MAKEINTRESOURCEW(c.id), CollectLanguage,
                           reinterpret_cast<LONG_PTR>(&languages));
    // Equality with a list of one also rules out a second copy of the resource in another
    // language.
    EXPECT_EQ(std::vector<WORD>{c.language}, languages);
}

INSTANTIATE_TEST_SUITE_P(Programs, ResourceLanguageTable, ::testing::ValuesIn(kResourceLanguages));

// The text is copied out, so it outlives the module. The placeholder for a missing manifest makes
// the searches for its identity fail with a readable message.
std::string ManifestOf(HMODULE module) {
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(1), RT_MANIFEST);
    if (found == nullptr) return "(none)";
    const char* bytes = static_cast<const char*>(LockResource(LoadResource(module, found)));
    return std::string(bytes, SizeofResource(module, found));
}

// A console program: its own identity and version, the caller's rights, and
// no common controls, which it never draws.
TEST(ResourcesTest, CliManifestNamesItsIdentityAndAsksForTheCallersRights) {
    const DataModule module = LoadAsData(Program::kCli);
    ASSERT_TRUE(module) << GetLastError();
    const std::string manifest = ManifestOf(module.get());
    const std::string identity = "name=\"Vexal.VexalCli\" version=\"" +
                                 std::to_string(VEXAL_VERSION_MAJOR) + "." +
                                 std::to_string(VEXAL_VERSION_MINOR) + ".0.0\"";
    EXPECT_NE(std::string::npos, manifest.find(identity)) << manifest;
    EXPECT_NE(std::string::npos, manifest.find("level=\"asInvoker\"")) << manifest;
    // The reverse of the check on the window program: here finding the name is the failure. The
    // identity check above makes sure that there was a manifest to search.
    EXPECT_EQ(std::string::npos, manifest.find("Common-Controls")) << manifest;
}

}  // namespace
}  // namespace vexal_gui_test
