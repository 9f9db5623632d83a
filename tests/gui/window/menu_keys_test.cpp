// The keys that reach the menu bar before the page's controls: Alt and a menu
// bar item's letter opens that menu, whatever box of the page has the same
// access key; Ctrl+A in an edit selects its text.
#include <gtest/gtest.h>

#include <cwctype>
#include <ostream>
#include <string>
#include <vector>

#include "gui/win32/menu_mnemonics.h"
#include "tests/gui/main_window_fixture.h"

namespace vexal_gui_test {
namespace {

// Alt held: the context bit of a key message's lParam.
constexpr LPARAM kAltContext = LPARAM{1} << 29;

class MenuKeysTest : public OpenedWindowTest {
  protected:
    // The message as the loop hands it over; true when the loop took it.
    bool ThroughLoop(MSG message) { return PreTranslateMainMessage(Window(), &message); }

    bool SendAltLetter(HWND target, wchar_t letter) {
        SetFocus(target);
        MSG message{};
        message.hwnd = target;
        message.message = WM_SYSCHAR;
        message.wParam = letter;
        message.lParam = 1 | kAltContext;
        return ThroughLoop(message);
    }

    bool SendCtrlKey(HWND target, UINT key) {
        BYTE saved[256] = {};
        GetKeyboardState(saved);
        BYTE pressed[256] = {};
        std::copy(std::begin(saved), std::end(saved), std::begin(pressed));
        pressed[VK_CONTROL] = pressed[VK_LCONTROL] = 0x80;
        SetKeyboardState(pressed);
        SetFocus(target);
        MSG message{};
        message.hwnd = target;
        message.message = WM_KEYDOWN;
        message.wParam = key;
        message.lParam = 1;
        const bool taken = ThroughLoop(message);
        vexal_test::PumpMessages();
        SetKeyboardState(saved);
        return taken;
    }

    // The menu-opening command the loop posted to the window, taken off the
    // queue before it could open the menu; 0 when there is none.
    LPARAM TakePostedMenuKey() {
        MSG posted{};
        if (!PeekMessageW(&posted, Window(), WM_SYSCOMMAND, WM_SYSCOMMAND, PM_REMOVE)) return 0;
        return posted.wParam == SC_KEYMENU ? posted.lParam : 0;
    }

    // Every check box and radio of the window and whether it is ticked.
    std::vector<bool> BoxStates() {
        std::vector<bool> states;
        for (HWND child = GetWindow(Window(), GW_CHILD); child;
             child = GetWindow(child, GW_HWNDNEXT)) {
            states.push_back(SendMessageW(child, BM_GETCHECK, 0, 0) == BST_CHECKED);
        }
        return states;
    }
};

struct MenuLetterCase {
    const char* name;
    int page;  // the tab shown
    wchar_t letter;
    friend void PrintTo(const MenuLetterCase& c, std::ostream* os) { *os << c.name; }
};

class MenuLetterTest : public MenuKeysTest, public ::testing::WithParamInterface<MenuLetterCase> {};

TEST_P(MenuLetterTest, AltAndAMenuLetterOpensTheMenuAndTicksNoBox) {
    const MenuLetterCase& c = GetParam();
    SwitchPage(c.page);
    const HWND edit = GetFocus() ? GetFocus() : Control(ControlId::kFindEdit);
    const std::vector<bool> before = BoxStates();

    EXPECT_TRUE(SendAltLetter(edit, c.letter));

    EXPECT_EQ(static_cast<LPARAM>(c.letter), TakePostedMenuKey());
    vexal_test::PumpMessages();
    EXPECT_EQ(before, BoxStates());
}

// Alt+E used to tick 検索対象に拡張子を含めない(&E), Alt+F on 文字列操作 a width box.
INSTANTIATE_TEST_SUITE_P(Letters, MenuLetterTest,
                         ::testing::Values(MenuLetterCase{"file_replace_page", 0, L'f'},
                                           MenuLetterCase{"edit_replace_page", 0, L'e'},
                                           MenuLetterCase{"size_replace_page", 0, L's'},
                                           MenuLetterCase{"help_replace_page", 0, L'h'},
                                           MenuLetterCase{"file_operations_page", 1, L'f'},
                                           MenuLetterCase{"edit_operations_page", 1, L'e'},
                                           MenuLetterCase{"capital_edit", 0, L'E'}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuKeysTest, AltAndALetterOfNoMenuStillReachesItsBox) {
    const bool wasTicked = IsChecked(ControlId::kCaseCheck);

    EXPECT_TRUE(SendAltLetter(Control(ControlId::kFindEdit), L'c'));
    vexal_test::PumpMessages();

    EXPECT_EQ(0, TakePostedMenuKey());
    EXPECT_EQ(!wasTicked, IsChecked(ControlId::kCaseCheck));
}

TEST_F(MenuKeysTest, CtrlAInAnEditSelectsItsTextAndNoRow) {
    AddRows({{L"a.txt", L"C:\\f\\"}, {L"b.txt", L"C:\\f\\"}});
    SetText(ControlId::kFindEdit, L"abc");
    HWND edit = Control(ControlId::kFindEdit);
    SendMessageW(edit, EM_SETSEL, 1, 1);

    EXPECT_TRUE(SendCtrlKey(edit, 'A'));

    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(0u, start);
    EXPECT_EQ(3u, end);
    EXPECT_EQ(0, ListView_GetSelectedCount(ListView()));
}

TEST_F(MenuKeysTest, CtrlAInTheListStillSelectsEveryRow) {
    AddRows({{L"a.txt", L"C:\\f\\"}, {L"b.txt", L"C:\\f\\"}});

    EXPECT_TRUE(SendCtrlKey(ListView(), 'A'));

    EXPECT_EQ(2, ListView_GetSelectedCount(ListView()));
}

// The access keys of one menu's items, upper case, in item order.
std::vector<wchar_t> MnemonicsOf(HMENU menu) {
    std::vector<wchar_t> keys;
    for (int item = 0; item < GetMenuItemCount(menu); ++item) {
        wchar_t text[128] = L"";
        if (GetMenuStringW(menu, item, text, 128, MF_BYPOSITION) <= 0) continue;
        if (const wchar_t key = MnemonicOf(text)) keys.push_back(std::towupper(key));
    }
    return keys;
}

std::wstring Repeated(std::vector<wchar_t> keys) {
    std::wstring repeated;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        for (std::size_t j = i + 1; j < keys.size(); ++j) {
            if (keys[i] == keys[j]) repeated += keys[i];
        }
    }
    return repeated;
}

TEST_F(MenuKeysTest, NoTwoItemsOfOneMenuShareAnAccessKey) {
    HMENU bar = GetMenu(Window());
    ASSERT_NE(nullptr, bar);
    EXPECT_EQ(L"", Repeated(MnemonicsOf(bar)));
    for (int item = 0; item < GetMenuItemCount(bar); ++item) {
        HMENU popup = GetSubMenu(bar, item);
        ASSERT_NE(nullptr, popup);
        EXPECT_EQ(L"", Repeated(MnemonicsOf(popup))) << "menu " << item;
    }
}

struct MnemonicCase {
    const char* name;
    const wchar_t* text;
    wchar_t key;
    friend void PrintTo(const MnemonicCase& c, std::ostream* os) { *os << c.name; }
};

class MnemonicOfTest : public ::testing::TestWithParam<MnemonicCase> {};

TEST_P(MnemonicOfTest, IsTheLetterAfterASingleAmpersand) {
    EXPECT_EQ(GetParam().key, MnemonicOf(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(Texts, MnemonicOfTest,
                         ::testing::Values(MnemonicCase{"with_accelerator", L"削除(&D)\tDelete",
                                                        L'D'},
                                           MnemonicCase{"none", L"ﾍﾙﾌﾟ", 0},
                                           MnemonicCase{"doubled_ampersand", L"A&&B", 0},
                                           MnemonicCase{"after_doubled", L"A&&B(&C)", L'C'},
                                           MnemonicCase{"trailing_ampersand", L"A&", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vexal_gui_test
