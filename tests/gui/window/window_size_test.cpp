// A main window that sizes: the list takes what the window has beyond its
// size mode, the left pane and the list area's buttons stay where they are,
// the window is never smaller than its size mode's layout, 画面サイズ still
// gives the exact sizes, and the size comes back from vexal.ini within the
// monitor.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <utility>

#include "tests/gui/main_window_fixture.h"
#include "tests/gui/support/modal_watcher.h"

namespace vexal_gui_test {
namespace {

// Client sizes, without frame and menu bar, that the tests expect of the two size modes. The
// minimum, the grown sizes and the fallbacks for stored values are all worked out from them.
constexpr SIZE kSmallClient = {620, 360};
constexpr SIZE kMediumClient = {740, 438};

class WindowSizeTest : public MainWindowTest {
  protected:
    // The frame of the main window around a client size.
    SIZE FrameFor(SIZE client) {
        // The rectangle starts at the origin, and AdjustWindowRectEx moves its left and top below
        // zero, so the frame's size is the difference of the edges, not right and bottom alone.
        // TRUE counts the menu bar. The styles come from the live window, which must therefore be
        // open.
        RECT r = {0, 0, client.cx, client.cy};
        AdjustWindowRectEx(&r, static_cast<DWORD>(GetWindowLongPtrW(Window(), GWL_STYLE)), TRUE,
                           static_cast<DWORD>(GetWindowLongPtrW(Window(), GWL_EXSTYLE)));
        return {r.right - r.left, r.bottom - r.top};
    }
    // The user drags the window's border.
    void ResizeClientTo(SIZE client) {
        const SIZE frame = FrameFor(client);
        // SetWindowPos takes the outer size, hence the conversion; SWP_NOMOVE makes it ignore the
        // two zeros. The system applies the window's WM_GETMINMAXINFO limits here as well, so a
        // request below the minimum is raised to it.
        SetWindowPos(Window(), nullptr, 0, 0, frame.cx, frame.cy, SWP_NOMOVE | SWP_NOZORDER);
        vexal_test::PumpMessages();
    }
    // Every child's rectangle in the client area, by window.
    std::map<HWND, RECT> ChildRects() {
        std::map<HWND, RECT> rects;
        // Walks the direct children only, hidden ones included; a window nested inside a child is
        // not in the map.
        for (HWND child = GetWindow(Window(), GW_CHILD); child;
             child = GetWindow(child, GW_HWNDNEXT)) {
            rects[child] = ClientRectOf(child);
        }
        return rects;
    }
    // The tab control that holds the list view.
    bool IsListPart(HWND window) { return window == ListView() || window == ListTab(); }
    std::wstring Value(const std::wstring& key) {
        // A key that is absent turns into a text no test expects, so the comparison fails and
        // shows the reason.
        return IniValue(SettingsText(), L"size", key).value_or(L"<missing>");
    }
};

void ExpectSameRect(const RECT& want, const RECT& got) {
    // Each edge has its own EXPECT, so one failure still reports the other edges.
    EXPECT_EQ(want.left, got.left);
    EXPECT_EQ(want.top, got.top);
    EXPECT_EQ(want.right, got.right);
    EXPECT_EQ(want.bottom, got.bottom);
}

struct GrowCase {
    const char* name;
    WORD sizeCommand;
    // The client size that sizeCommand must produce; extra is added to it for the resize.
    SIZE mode;
    SIZE extra;
    friend void PrintTo(const GrowCase& c, std::ostream* os) { *os << c.name; }
};

// WindowSizeTest already brings the gtest Test base, so only the parameter interface is added;
// TestWithParam would bring a second Test base.
class GrowTest : public WindowSizeTest, public ::testing::WithParamInterface<GrowCase> {};

// The list view and its tab control grow by the extra size; every other
// window keeps its rectangle.
TEST_P(GrowTest, TheListTakesTheExtraSizeAndEveryOtherWindowStays) {
    const GrowCase& c = GetParam();
    OpenMainWindow();
    Menu(c.sizeCommand);
    // Taken after the menu command, so the comparison starts from the layout of the size mode
    // under test.
    const std::map<HWND, RECT> before = ChildRects();
    ResizeClientTo({c.mode.cx + c.extra.cx, c.mode.cy + c.extra.cy});
    EXPECT_EQ(c.mode.cx + c.extra.cx, ClientSize().cx);
    EXPECT_EQ(c.mode.cy + c.extra.cy, ClientSize().cy);
    // The loop runs over the rectangles after the resize, so "was" holds the current one and
    // before.at() the earlier one. For small_both the client becomes 953 x 582, and the list parts
    // must have moved their right edge by 333 and their bottom by 222, with left and top
    // unchanged.
    for (const auto& [window, was] : ChildRects()) {
        SCOPED_TRACE(vexal_test::Utf8(vexal_test::ControlText(window)));
        RECT want = before.at(window);
        if (IsListPart(window)) {
            want.right += c.extra.cx;
            want.bottom += c.extra.cy;
        }
        ExpectSameRect(want, was);
    }
}

// Width alone, height alone and both together, so a mix-up of the two axes shows.
const GrowCase kGrowCases[] = {
    {"small_wider", IDM_SIZE_SMALL, kSmallClient, {200, 0}},
    {"small_taller", IDM_SIZE_SMALL, kSmallClient, {0, 150}},
    {"small_both", IDM_SIZE_SMALL, kSmallClient, {333, 222}},
    {"medium_both", IDM_SIZE_MEDIUM, kMediumClient, {120, 90}},
};

INSTANTIATE_TEST_SUITE_P(Sizes, GrowTest, ::testing::ValuesIn(kGrowCases),
                         [](const ::testing::TestParamInfo<GrowCase>& info) {
                             // gtest appends this to the test's name, so each case name must be
                             // unique and hold only letters, digits and underscores.
                             return std::string(info.param.name);
                         });

TEST_F(WindowSizeTest, TheSmallestSizeIsTheLayoutOfTheSizeMode) {
    OpenMainWindow();
    for (const auto& [command, mode] :
         {std::pair{IDM_SIZE_SMALL, kSmallClient}, std::pair{IDM_SIZE_MEDIUM, kMediumClient}}) {
        SCOPED_TRACE(command);
        Menu(static_cast<WORD>(command));
        MINMAXINFO limits = {};
        // Asks the window procedure directly. The structure starts zeroed, so the limits compared
        // are the ones the window filled in; they are outer sizes, hence FrameFor.
        SendMessageW(Window(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
        const SIZE frame = FrameFor(mode);
        EXPECT_EQ(frame.cx, limits.ptMinTrackSize.x);
        EXPECT_EQ(frame.cy, limits.ptMinTrackSize.y);
        // Small asks for 420 x 260 and medium for 540 x 338; both must end at the size of their
        // mode.
        ResizeClientTo({mode.cx - 200, mode.cy - 100});
        EXPECT_EQ(mode.cx, ClientSize().cx);
        EXPECT_EQ(mode.cy, ClientSize().cy);
    }
}

TEST_F(WindowSizeTest, AMaximizedWindowGivesTheListTheScreen) {
    OpenMainWindow();
    const RECT findEdit = ClientRectOf(Control(ControlId::kFindEdit));
    ShowWindow(Window(), SW_MAXIMIZE);
    vexal_test::PumpMessages();
    // The checks below mean nothing unless the window is really maximized, so the test stops here
    // otherwise.
    ASSERT_TRUE(IsZoomed(Window()));
    RECT client = {};
    GetClientRect(Window(), &client);
    EXPECT_GT(client.right, kSmallClient.cx);
    // 620 - 614 leaves 6: the list must end 6 pixels before the client's right edge, at 1914 in a
    // client 1920 wide.
    EXPECT_EQ(client.right - (kSmallClient.cx - 614), ClientRectOf(ListView()).right);
    ExpectSameRect(findEdit, ClientRectOf(Control(ControlId::kFindEdit)));
}

// 画面サイズ gives its size exactly, also to a window made larger or maximized.
TEST_F(WindowSizeTest, TheScreenSizeItemsStillSetTheirExactSizes) {
    OpenMainWindow();
    ResizeClientTo({900, 600});
    Menu(IDM_SIZE_MEDIUM);
    EXPECT_EQ(kMediumClient.cx, ClientSize().cx);
    EXPECT_EQ(kMediumClient.cy, ClientSize().cy);
    ShowWindow(Window(), SW_MAXIMIZE);
    vexal_test::PumpMessages();
    Menu(IDM_SIZE_SMALL);
    EXPECT_FALSE(IsZoomed(Window()));
    EXPECT_EQ(kSmallClient.cx, ClientSize().cx);
    EXPECT_EQ(kSmallClient.cy, ClientSize().cy);
}

TEST_F(WindowSizeTest, TheSizeIsStoredAndComesBack) {
    OpenMainWindow();
    ResizeClientTo({900, 600});
    CloseMainWindow();
    // The file holds the client size, not the frame's, and is read after the window has closed.
    EXPECT_EQ(L"900", Value(L"width"));
    EXPECT_EQ(L"600", Value(L"height"));
    OpenMainWindow();
    EXPECT_EQ(900, ClientSize().cx);
    EXPECT_EQ(600, ClientSize().cy);
}

// A maximized window keeps the size it had before it was maximized.
TEST_F(WindowSizeTest, AMaximizedWindowStoresItsRestoredSize) {
    OpenMainWindow();
    ResizeClientTo({800, 500});
    ShowWindow(Window(), SW_MAXIMIZE);
    vexal_test::PumpMessages();
    CloseMainWindow();
    EXPECT_EQ(L"800", Value(L"width"));
    EXPECT_EQ(L"500", Value(L"height"));
}

TEST_F(WindowSizeTest, AWindowClosedMaximizedOpensMaximizedOverItsRestoredSize) {
    OpenMainWindow();
    ResizeClientTo({800, 500});
    ShowWindow(Window(), SW_MAXIMIZE);
    vexal_test::PumpMessages();
    CloseMainWindow();
    EXPECT_EQ(L"1", Value(L"maximized"));
    OpenMainWindow();
    EXPECT_TRUE(IsZoomed(Window()));
    // Restoring must uncover the stored 800 x 500. The second close then has to replace the 1 in
    // the file with 0.
    ShowWindow(Window(), SW_RESTORE);
    vexal_test::PumpMessages();
    EXPECT_EQ(800, ClientSize().cx);
    EXPECT_EQ(500, ClientSize().cy);
    CloseMainWindow();
    EXPECT_EQ(L"0", Value(L"maximized"));
}

struct StoredSizeCase {
    const char* name;
    const wchar_t* file;
    SIZE client;  // {0, 0}: as large as the work area allows
    friend void PrintTo(const StoredSizeCase& c, std::ostream* os) { *os << c.name; }
};

class StoredSizeTest : public WindowSizeTest,
                       public ::testing::WithParamInterface<StoredSizeCase> {};

TEST_P(StoredSizeTest, TheStoredSizeIsShownWithinTheModeAndTheMonitor) {
    const StoredSizeCase& c = GetParam();
    // The file must be in place before the window opens, since the size is checked straight after
    // opening.
    WriteSettingsFile(c.file);
    OpenMainWindow();
    if (c.client.cx != 0) {
        EXPECT_EQ(c.client.cx, ClientSize().cx);
        EXPECT_EQ(c.client.cy, ClientSize().cy);
        return;
    }
    MONITORINFO monitor = {};
    // GetMonitorInfoW fails unless cbSize is set first.
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromWindow(Window(), MONITOR_DEFAULTTONEAREST), &monitor);
    RECT frame = {};
    GetWindowRect(Window(), &frame);
    // The frame is compared, not the client area, because the whole window has to fit the work
    // area, which leaves out the taskbar.
    EXPECT_EQ(monitor.rcWork.right - monitor.rcWork.left, frame.right - frame.left);
    EXPECT_EQ(monitor.rcWork.bottom - monitor.rcWork.top, frame.bottom - frame.top);
}

// A stored size under the mode's is raised: 640 x 100 in medium gives 740 x 438. Unusable values
// fall back to the mode's size. The last case needs a work area smaller than 5000 x 4000, while
// "larger" needs one that holds a 1000 x 700 client with its frame.
const StoredSizeCase kStoredSizes[] = {
    {"none_small", L"[size]\nwindow=0\n", kSmallClient},
    {"none_medium", L"[size]\nwindow=1\n", kMediumClient},
    {"version_1_01", kVersion101File, kMediumClient},
    {"larger", L"[size]\nwindow=0\nwidth=1000\nheight=700\n", {1000, 700}},
    {"medium_larger", L"[size]\nwindow=1\nwidth=800\nheight=480\n", {800, 480}},
    {"below_the_mode", L"[size]\nwindow=1\nwidth=640\nheight=100\n", kMediumClient},
    {"damaged", L"[size]\nwindow=0\nwidth=wide\nheight=-5\n", kSmallClient},
    {"beyond_the_monitor", L"[size]\nwindow=0\nwidth=5000\nheight=4000\n", {0, 0}},
};

INSTANTIATE_TEST_SUITE_P(Files, StoredSizeTest, ::testing::ValuesIn(kStoredSizes),
                         [](const ::testing::TestParamInfo<StoredSizeCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace vexal_gui_test
