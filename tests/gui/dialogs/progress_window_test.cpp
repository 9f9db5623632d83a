// The progress window of a long pass or undo: the main window is disabled
// while it is open, and the clicks that came meanwhile do not act after it.
#include "gui/dialogs/progress_window.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "tests/gui/main_window_fixture.h"

namespace vexal_gui_test {
namespace {

class ProgressWindowTest : public OpenedWindowTest {
  protected:
    const std::vector<ListRow> kRows = {{L"a.txt", L"C:\\"}, {L"b.txt", L"C:\\"}};
};

// A click on ｸﾘｱ made while the window is open, which no message pump took
// out of the queue before the window closed, is dropped with it: the list
// keeps its rows. The same click made afterwards clears the list.
TEST_F(ProgressWindowTest, AClickQueuedWhileItIsOpenIsDroppedWhenItCloses) {
    AddRows(kRows);
    const HWND clear = Control(ControlId::kClearButton);
    CProgressWindow progress;
    progress.Open(Window(), {});
    ASSERT_TRUE(progress.IsOpen());
    EXPECT_FALSE(IsWindowEnabled(Window()));
    vexal_test::ClickWithTheMouse(clear);
    progress.Close();
    EXPECT_TRUE(IsWindowEnabled(Window()));
    vexal_test::PumpMessages();
    EXPECT_EQ(kRows, Rows());

    vexal_test::ClickWithTheMouse(clear);
    vexal_test::PumpMessages();
    EXPECT_TRUE(Rows().empty()) << "a click made now reaches the list";
}

}  // namespace
}  // namespace vexal_gui_test
