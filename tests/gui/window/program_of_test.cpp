// Each main window reaches the engine and the GUI object it was made with
// through its own handle: two windows over two program objects keep their
// lists apart.
#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <memory>

#include "gui/program.h"
#include "gui/window/main_window.h"
#include "tests/gui/main_window_fixture.h"

namespace vexal_gui_test {
namespace {

using ProgramOfTest = OpenedWindowTest;

TEST_F(ProgramOfTest, TheWindowReachesTheProgramItWasMadeWith) {
    EXPECT_EQ(&TestProgram(), &ProgramOf(Window()));
    EXPECT_EQ(Window(), MainWindowOfThread());
}

TEST_F(ProgramOfTest, TwoWindowsOverTwoProgramsKeepTheirOwnRows) {
    const auto other = std::make_unique<CVexalProgram>();
    HWND second = CreateMainWindow(GetModuleHandleW(nullptr), SW_SHOW, *other);
    ASSERT_NE(nullptr, second);
    vexal_test::PumpMessages();
    EXPECT_EQ(other.get(), &ProgramOf(second));
    ProgramOf(second).Gui().InsertItem(0, L"C:\\other\\", L"only_in_second.txt");
    EXPECT_EQ(1, other->Gui().GetItemCount());
    EXPECT_EQ(0, Gui().GetItemCount());
    EXPECT_EQ(0, SendMessageW(ListView(), LVM_GETITEMCOUNT, 0, 0));
    DestroyWindow(second);
    vexal_test::PumpMessages();
    EXPECT_EQ(Window(), MainWindowOfThread());
}

}  // namespace
}  // namespace vexal_gui_test
