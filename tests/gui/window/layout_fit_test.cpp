// What the layout shows fits: every label's text (check boxes, radios,
// labels, push buttons) is no wider or taller than its box, measured with
// the font the control draws with, and no two controls shown together
// overlap (group boxes and tab controls hold others and are left out). At
// 96 DPI here; dpi_layout_test.cpp runs these at 120, 144 and 192 DPI.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/gui/main_window_fixture.h"
#include "tests/gui/support/label_fit.h"
#include "tests/gui/support/modal_watcher.h"

namespace vexal_gui_test {
namespace {

// Drives the real main window into one of two sizes, then checks the labels with FitOfLabels and
// the controls pair by pair. SetUp chooses the size from the menu and reads the DPI, which serves
// failure messages alone. Children lists the direct child windows, and ExpectNoVisibleOverlap
// filters them by visibility and HoldsOthers before it compares rectangles.
struct FitSize {
    const char* name;
    WORD command;
    friend void PrintTo(const FitSize& c, std::ostream* os) { *os << c.name; }
};

const FitSize kFitSizes[] = {{"small", IDM_SIZE_SMALL}, {"medium", IDM_SIZE_MEDIUM}};

std::wstring ClassOf(HWND window) {
    wchar_t name[64] = L"";
    GetClassNameW(window, name, 64);
    return name;
}

DWORD StyleOf(HWND window) { return static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)); }

bool IsButton(HWND window) { return _wcsicmp(ClassOf(window).c_str(), L"Button") == 0; }
bool IsGroupBox(HWND window) {
    // The button type is a number in the low bits, not a flag: BS_GROUPBOX is 7 and
    // BS_AUTOCHECKBOX is 3, so a plain & with BS_GROUPBOX would pick check boxes too.
    return IsButton(window) && (StyleOf(window) & BS_TYPEMASK) == BS_GROUPBOX;
}
bool HoldsOthers(HWND window) {
    return IsGroupBox(window) || _wcsicmp(ClassOf(window).c_str(), WC_TABCONTROLW) == 0;
}

class LayoutFitTest : public OpenedWindowTest, public ::testing::WithParamInterface<FitSize> {
  protected:
    void SetUp() override {
        OpenedWindowTest::SetUp();
        Menu(GetParam().command);
        dpi_ = static_cast<int>(GetDpiForWindow(Window()));
    }
    std::vector<HWND> Children() {
        std::vector<HWND> children;
        for (HWND child = GetWindow(Window(), GW_CHILD); child;
             child = GetWindow(child, GW_HWNDNEXT)) {
            children.push_back(child);
        }
        return children;
    }

    void ExpectNoVisibleOverlap() {
        std::vector<std::pair<HWND, RECT>> shown;
        for (HWND child : Children()) {
            // The pages lie over one another, so controls of a page not in view must be left out.
            if (IsWindowVisible(child) && !HoldsOthers(child)) {
                shown.emplace_back(child, ClientRectOf(child));
            }
        }
        for (size_t i = 0; i < shown.size(); ++i) {
            for (size_t j = i + 1; j < shown.size(); ++j) {
                RECT common = {};
                // A RECT's right and bottom edges lie outside it: a box ending at x = 100 and one
                // starting at 100 touch without overlapping, and pass.
                EXPECT_FALSE(IntersectRect(&common, &shown[i].second, &shown[j].second))
                    << vexal_test::Utf8(vexal_test::ControlText(shown[i].first)) << " and "
                    << vexal_test::Utf8(vexal_test::ControlText(shown[j].first)) << " overlap at "
                    << common.left << "," << common.top << " (" << dpi_ << " DPI)";
            }
        }
    }

    int dpi_ = 96;
};

TEST_P(LayoutFitTest, NoLabelIsWiderOrTallerThanItsBox) {
    // Both pages are shown together so that one measurement takes in their labels.
    Gui().ShowControlGroup(ControlGroup::kReplacePage | ControlGroup::kOperationsPage, true);
    const vexal_test::LabelFit fit = vexal_test::FitOfLabels(Window());
    EXPECT_EQ(std::vector<std::string>{}, fit.unfit);
    // Guards against an empty pass: with nothing measured, unfit would be empty as well.
    EXPECT_GE(fit.measured, 30) << "the labels of both pages, the preview and the list area";
}

TEST_P(LayoutFitTest, NoTwoControlsOfTheReplacePageOverlap) { ExpectNoVisibleOverlap(); }

TEST_P(LayoutFitTest, NoTwoControlsOfTheOperationsPageOverlap) {
    SwitchPage(1);
    ExpectNoVisibleOverlap();
}

// The DPI runs select these tests by the prefix BothSizes, so it must match kChildFilter.
INSTANTIATE_TEST_SUITE_P(BothSizes, LayoutFitTest, ::testing::ValuesIn(kFitSizes),
                         [](const ::testing::TestParamInfo<FitSize>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace vexal_gui_test
