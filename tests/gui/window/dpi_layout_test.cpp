// The window at other DPIs than 96: its layout and fonts follow a change of
// DPI (WM_DPICHANGED), and it opens at the DPI of the screen.
//
// Under Wine the screen's DPI is the prefix's HKCU\Control Panel\Desktop
// LogPixels, which a process reads once, as it starts: a window of this
// process cannot be moved to another DPI. So the DPI run writes LogPixels,
// runs this executable again on the layout tests (layout_test.cpp,
// layout_fit_test.cpp, the columns in view, the dialogs' labels) and AtTheDpiTest, and puts the
// value back. The child is told the DPI it must find in VEXAL_TEST_DPI.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "tests/gui/main_window_fixture.h"
#include "tests/gui/support/modal_watcher.h"

namespace vexal_gui_test {
namespace {

constexpr wchar_t kDesktopKey[] = L"Control Panel\\Desktop";
constexpr wchar_t kLogPixels[] = L"LogPixels";
constexpr wchar_t kDpiVariable[] = L"VEXAL_TEST_DPI";
constexpr UINT kDesignDpi = 96;
constexpr DWORD kChildTimeoutMs = 120000;
constexpr wchar_t kChildFilter[] =
    L"BothSizes/LayoutTest.*:BothSizes/LayoutFitTest.*:AtTheDpiTest.*:"
    L"ListColumnsTest.TheNameAndItsNewNameAreWhollyInViewInTheSmallWindow:"
    L"Dialogs/DialogFitTest.*:DialogsFitTest.*";

// The DPI this run must find: VEXAL_TEST_DPI when a DPI run started it,
// else the prefix's own 96.
UINT ExpectedDpi() {
    const char* value = std::getenv("VEXAL_TEST_DPI");
    return value ? static_cast<UINT>(std::atoi(value)) : kDesignDpi;
}

int Scaled(int value, UINT dpi) { return MulDiv(value, static_cast<int>(dpi), kDesignDpi); }

RECT ScaledEdges(const RECT& r, UINT dpi) {
    return {Scaled(r.left, dpi), Scaled(r.top, dpi), Scaled(r.right, dpi), Scaled(r.bottom, dpi)};
}

// ------------------------------------------------------------ At the screen's DPI

class AtTheDpiTest : public OpenedWindowTest {};

TEST_F(AtTheDpiTest, TheWindowIsAtTheScreensDpi) {
    EXPECT_EQ(ExpectedDpi(), GetDpiForWindow(Window()));
}

TEST_F(AtTheDpiTest, TheListColumnsAreScaledAndStoredAt96Dpi) {
    const UINT dpi = GetDpiForWindow(Window());
    EXPECT_EQ(Scaled(150, dpi), SendMessageW(ListView(), LVM_GETCOLUMNWIDTH, 0, 0));
    EXPECT_EQ(Scaled(400, dpi), SendMessageW(ListView(), LVM_GETCOLUMNWIDTH, 1, 0));
    CloseMainWindow();
    EXPECT_EQ(L"150", IniValue(SettingsText(), L"ListView", L"Column1_width").value_or(L""));
    EXPECT_EQ(L"400", IniValue(SettingsText(), L"ListView", L"Column2_width").value_or(L""));
}

// ------------------------------------------------------------ WM_DPICHANGED

class DpiChangeTest : public OpenedWindowTest {
  protected:
    std::map<HWND, RECT> ChildRects() {
        std::map<HWND, RECT> rects;
        for (HWND child = GetWindow(Window(), GW_CHILD); child;
             child = GetWindow(child, GW_HWNDNEXT)) {
            rects[child] = ClientRectOf(child);
        }
        return rects;
    }
    // The system's message for a move to a monitor of dpi, with the
    // rectangle it suggests: the window's client size scaled.
    void ChangeDpi(UINT dpi) {
        RECT frame = {};
        GetWindowRect(Window(), &frame);
        const SIZE client = ClientSize();
        const int from = static_cast<int>(dpi_);
        const int to = static_cast<int>(dpi);
        RECT suggested = {0, 0, MulDiv(client.cx, to, from), MulDiv(client.cy, to, from)};
        AdjustWindowRectExForDpi(&suggested,
                                 static_cast<DWORD>(GetWindowLongPtrW(Window(), GWL_STYLE)), TRUE,
                                 static_cast<DWORD>(GetWindowLongPtrW(Window(), GWL_EXSTYLE)), dpi);
        OffsetRect(&suggested, frame.left - suggested.left, frame.top - suggested.top);
        SendMessageW(Window(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                     reinterpret_cast<LPARAM>(&suggested));
        vexal_test::PumpMessages();
        dpi_ = dpi;
    }
    LONG FontHeight(HWND window) {
        LOGFONTW face = {};
        GetObjectW(reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)), sizeof(face),
                   &face);
        return face.lfHeight;
    }
    bool IsListPart(HWND window) { return window == ListView() || window == ListTab(); }
    UINT dpi_ = kDesignDpi;
};

// Every box's edges move to the new DPI; the list's own size follows the
// window's client area, which the suggested frame decides.
TEST_F(DpiChangeTest, EveryWindowMovesToTheEdgesOfTheNewDpi) {
    ASSERT_EQ(kDesignDpi, GetDpiForWindow(Window()));
    const std::map<HWND, RECT> before = ChildRects();
    ChangeDpi(144);
    for (const auto& [window, now] : ChildRects()) {
        SCOPED_TRACE(vexal_test::Utf8(vexal_test::ControlText(window)));
        const RECT want = ScaledEdges(before.at(window), 144);
        EXPECT_EQ(want.left, now.left);
        EXPECT_EQ(want.top, now.top);
        if (IsListPart(window)) continue;
        EXPECT_EQ(want.right, now.right);
        // A combo box's height is its field's, which its font decides.
        wchar_t className[16] = L"";
        GetClassNameW(window, className, 16);
        if (_wcsicmp(className, L"ComboBox") != 0) {
            EXPECT_EQ(want.bottom, now.bottom);
        }
    }
}

TEST_F(DpiChangeTest, TheFontsAreMadeAgainAtTheNewDpiAndTheOldOnesDeleted) {
    const auto oldFont =
        reinterpret_cast<HGDIOBJ>(SendMessageW(Control(ControlId::kFindEdit), WM_GETFONT, 0, 0));
    ChangeDpi(120);
    // 17.5 rounded down.
    EXPECT_EQ(17, FontHeight(Control(ControlId::kFindEdit)));
    EXPECT_EQ(17, FontHeight(ListView()));
    EXPECT_EQ(0u, GetObjectType(oldFont));
    Menu(IDM_SIZE_MEDIUM);
    EXPECT_EQ(20, FontHeight(Control(ControlId::kFindEdit)));
}

TEST_F(DpiChangeTest, TheColumnWidthsFollowAndAreStoredAt96Dpi) {
    ChangeDpi(192);
    EXPECT_EQ(300, SendMessageW(ListView(), LVM_GETCOLUMNWIDTH, 0, 0));
    EXPECT_EQ(800, SendMessageW(ListView(), LVM_GETCOLUMNWIDTH, 1, 0));
    CloseMainWindow();
    EXPECT_EQ(L"150", IniValue(SettingsText(), L"ListView", L"Column1_width").value_or(L""));
}

// The frame's own size at the new DPI is the system's: Wine draws this
// window's frame at the screen's DPI whatever the message said, so the
// client sizes at a DPI are checked by the DPI runs (ClientAreaHasTheSizeOfTheMode).
TEST_F(DpiChangeTest, TheSmallestSizeFollowsTheNewDpi) {
    ChangeDpi(144);
    MINMAXINFO limits = {};
    SendMessageW(Window(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    RECT frame = {0, 0, Scaled(620, 144), Scaled(360, 144)};
    AdjustWindowRectExForDpi(&frame, static_cast<DWORD>(GetWindowLongPtrW(Window(), GWL_STYLE)),
                             TRUE, static_cast<DWORD>(GetWindowLongPtrW(Window(), GWL_EXSTYLE)),
                             144);
    EXPECT_EQ(frame.right - frame.left, limits.ptMinTrackSize.x);
    EXPECT_EQ(frame.bottom - frame.top, limits.ptMinTrackSize.y);
}

// ------------------------------------------------------------ The DPI runs

// Sets the prefix's LogPixels for the life of the object, and puts back
// what was there.
class ScreenDpi {
  public:
    explicit ScreenDpi(DWORD dpi) {
        RegCreateKeyExW(HKEY_CURRENT_USER, kDesktopKey, 0, nullptr, 0, KEY_READ | KEY_WRITE,
                        nullptr, &key_, nullptr);
        DWORD size = sizeof(old_);
        had_ = RegQueryValueExW(key_, kLogPixels, nullptr, nullptr, reinterpret_cast<BYTE*>(&old_),
                                &size) == ERROR_SUCCESS;
        RegSetValueExW(key_, kLogPixels, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi),
                       sizeof(dpi));
    }
    ~ScreenDpi() {
        if (had_) {
            RegSetValueExW(key_, kLogPixels, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&old_),
                           sizeof(old_));
        } else {
            RegDeleteValueW(key_, kLogPixels);
        }
        RegCloseKey(key_);
    }
    ScreenDpi(const ScreenDpi&) = delete;
    ScreenDpi& operator=(const ScreenDpi&) = delete;

  private:
    HKEY key_ = nullptr;
    DWORD old_ = 0;
    bool had_ = false;
};

struct ChildRun {
    DWORD exitCode = 1;
    std::string output;
};

// This executable run again on kChildFilter, its output in a file.
ChildRun RunLayoutTestsAt(UINT dpi) {
    ChildRun run;
    const std::wstring outputPath = vexal_test::ModuleDirectory() + L"dpi-run.log";
    SECURITY_ATTRIBUTES inherit = {sizeof(inherit), nullptr, TRUE};
    HANDLE output = CreateFileW(outputPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                                CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (output == INVALID_HANDLE_VALUE) return run;
    wchar_t self[MAX_PATH] = L"";
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring command =
        L"\"" + std::wstring(self) + L"\" --gtest_color=no --gtest_filter=" + kChildFilter;
    SetEnvironmentVariableW(kDpiVariable, std::to_wstring(dpi).c_str());
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = output;
    startup.hStdError = output;
    PROCESS_INFORMATION process = {};
    const bool started = CreateProcessW(self, command.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                        nullptr, &startup, &process) != FALSE;
    SetEnvironmentVariableW(kDpiVariable, nullptr);
    CloseHandle(output);
    if (started) {
        if (WaitForSingleObject(process.hProcess, kChildTimeoutMs) != WAIT_OBJECT_0) {
            TerminateProcess(process.hProcess, 1);
        }
        GetExitCodeProcess(process.hProcess, &run.exitCode);
        CloseHandle(process.hProcess);
        CloseHandle(process.hThread);
    }
    const std::vector<unsigned char> bytes = vexal_test::ReadFileBytes(outputPath);
    run.output.assign(bytes.begin(), bytes.end());
    DeleteFileW(outputPath.c_str());
    return run;
}

struct DpiCase {
    const char* name;
    UINT dpi;
    friend void PrintTo(const DpiCase& c, std::ostream* os) { *os << c.name; }
};

class DpiRunTest : public ::testing::TestWithParam<DpiCase> {};

TEST_P(DpiRunTest, TheLayoutTestsPassAtTheDpi) {
    // A run at a DPI never starts runs of its own.
    if (std::getenv("VEXAL_TEST_DPI")) GTEST_SKIP() << "inside a DPI run";
    ChildRun run;
    {
        ScreenDpi screen(GetParam().dpi);
        run = RunLayoutTestsAt(GetParam().dpi);
    }
    EXPECT_EQ(0u, run.exitCode) << run.output;
    EXPECT_NE(std::string::npos, run.output.find("[  PASSED  ]")) << run.output;
    EXPECT_EQ(std::string::npos, run.output.find("[  SKIPPED ]")) << run.output;
}

const DpiCase kDpiCases[] = {{"dpi120", 120}, {"dpi144", 144}, {"dpi192", 192}};

INSTANTIATE_TEST_SUITE_P(Dpis, DpiRunTest, ::testing::ValuesIn(kDpiCases),
                         [](const ::testing::TestParamInfo<DpiCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace vexal_gui_test
