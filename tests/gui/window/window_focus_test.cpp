// Where the keyboard focus is in the main window: typed letters must reach an
// edit, never the main window itself, where the dialog navigation takes them
// as the access keys of the check boxes.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "tests/gui/main_window_fixture.h"
#include "tests/gui/support/modal_watcher.h"

namespace vexal_gui_test {
namespace {

class WindowFocusTest : public OpenedWindowTest {
  protected:
    // The control of `controlId` has the focus; prints the focus's class and
    // text otherwise.
    ::testing::AssertionResult HasFocus(int32_t controlId) {
        HWND focus = GetFocus();
        if (focus == Control(controlId)) return ::testing::AssertionSuccess();
        wchar_t className[64] = L"";
        if (focus) GetClassNameW(focus, className, 64);
        return ::testing::AssertionFailure()
               << "the focus is on " << (focus ? vexal_test::Utf8(className) : "nothing") << " '"
               << vexal_test::Utf8(focus ? vexal_test::ControlText(focus) : L"")
               << "', not on control " << controlId;
    }
};

TEST_F(WindowFocusTest, AtTheStartTheFindEditHasTheFocus) {
    EXPECT_TRUE(HasFocus(ControlId::kFindEdit));
}

// A page switch, from a focus on a control of either page.
struct SwitchCase {
    const char* name;
    int32_t focusedBefore;
    std::vector<int> pages;  // the pages switched to, in order
    int32_t focusedAfter;
};

TEST_F(WindowFocusTest, TheShownPageGivesTheFocusToItsFirstEdit) {
    const SwitchCase cases[] = {
        {"to_operations", ControlId::kCaseCheck, {1}, ControlId::kAddTextEdit},
        {"back_to_replace", ControlId::kNumberCheck, {1, 0}, ControlId::kFindEdit},
        {"from_the_list", ControlId::kListView, {1}, ControlId::kAddTextEdit},
    };
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(c.name);
        SwitchPage(0);
        if (c.pages.front() == 0) SwitchPage(1);
        SetFocus(Control(c.focusedBefore));
        for (int page : c.pages) SwitchPage(page);
        EXPECT_TRUE(HasFocus(c.focusedAfter));
    }
}

// Under Wine without a window manager, the X server's focus events of a box
// that was opened and closed within a few milliseconds can reach Wine late:
// a FocusOut of the main window handled after the box closed, while the X
// focus lies on the root window, makes Wine's X11 driver give the foreground
// to the desktop, as if another program had been clicked. The program is
// then inactive and GetFocus is null, which no code of the program caused.
// A user would click the window to come back: the test does the same, and
// the window must then give the focus back to the control it remembered.
void ComeBackIfTheDesktopTookTheForeground(HWND window) {
    if (GetForegroundWindow() != GetDesktopWindow()) return;
    // The activation reaches the window through Wine's server, a little
    // later: wait for it, within a bound, so that a lost one still fails.
    constexpr auto kActivationTimeout = std::chrono::seconds(2);
    SetForegroundWindow(window);
    const auto end = std::chrono::steady_clock::now() + kActivationTimeout;
    while (GetActiveWindow() != window && std::chrono::steady_clock::now() < end) {
        vexal_test::PumpMessagesFor(std::chrono::milliseconds(10));
    }
}

// Sends the menu command to the main window from inside a test.
void SendMenu(HWND window, WORD command) {
    SendMessageW(window, WM_COMMAND, MAKEWPARAM(command, 0), 0);
}

TEST_F(WindowFocusTest, AfterADialogOrABoxTheFocusReturnsToTheControlThatHadIt) {
    const struct {
        const char* name;
        std::vector<vexal_test::ModalStep> script;
        std::function<void()> open;
    } ways[] = {
        {"about_box",
         {vexal_test::PressButton(IDC_ABOUT_OK, L"ﾊﾞｰｼﾞｮﾝ情報")},
         [this] { SendMenu(Window(), IDM_ABOUT); }},
        {"message_box",
         {vexal_test::ExpectMessage(L"Vexal", L"text of the box")},
         [] { Gui().ShowMessage(L"Vexal", L"text of the box"); }},
        {"apply_dialog",
         {vexal_test::CancelDialog()},
         [this] { SendMenu(Window(), IDM_APPLY_FILE); }},
    };
    for (int32_t focused : {ControlId::kReplaceEdit, ControlId::kListView}) {
        for (const auto& way : ways) {
            SCOPED_TRACE(std::string(way.name) + " from control " + std::to_string(focused));
            SetFocus(Control(focused));
            vexal_test::ModalWatcher watcher(way.script);
            way.open();
            watcher.Stop();
            EXPECT_EQ(vexal_test::ModalWatcher::kAllStepsDone, watcher.Report());
            vexal_test::PumpMessages();
            ComeBackIfTheDesktopTookTheForeground(Window());
            EXPECT_TRUE(HasFocus(focused));
        }
    }
}

}  // namespace
}  // namespace vexal_gui_test
