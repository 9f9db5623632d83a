// Tests of the in-process helpers on a window of their own.
#include "tests/gui/support/test_helpers.h"

#include <gtest/gtest.h>
#include <shellapi.h>
#include <shlobj.h>

#include <iterator>
#include <string>
#include <vector>

namespace vexal_test {
namespace {

// Exercises the helpers against a real window whose procedure stores what it receives in public
// vectors and a counter, and against scratch folders on disk. A helper's messages enter the window
// procedure, which finds its object through the window's user data, and the test then compares the
// recorded values. Commands and drops are checked without pumping, so those helpers must deliver
// before they return, while posted messages need PumpMessages first. Window, helper calls and
// checks share one thread, because message queues and key states belong to a thread.
constexpr UINT kCommandA = 40013;
constexpr UINT kCommandUp = 40008;
constexpr UINT kPostedMessage = WM_APP + 1;

// A plain top-level window that records the commands, drops and posted
// messages it receives.
class RecordingWindow {
  public:
    RecordingWindow() {
        // The static initializer registers the class once for the process; later windows reuse the
        // atom, as registering the same class name again would fail.
        static const ATOM kClass = [] {
            WNDCLASSEXW wc{};
            wc.cbSize = sizeof wc;
            wc.lpfnWndProc = Proc;
            wc.hInstance = GetModuleHandleW(nullptr);
            wc.lpszClassName = L"VexalHarnessWindow";
            return RegisterClassExW(&wc);
        }();
        // Passing `this` as the creation parameter lets Proc tie the window to this object.
        // Messages arrive while CreateWindowExW is still running, when window_ is still null, so
        // Proc must not rely on that member.
        window_ =
            CreateWindowExW(WS_EX_ACCEPTFILES, MAKEINTATOM(kClass), L"Harness", WS_OVERLAPPEDWINDOW,
                            0, 0, 300, 200, nullptr, nullptr, GetModuleHandleW(nullptr), this);
        // For a child window the menu argument is the control's id, here 16. The parent has to
        // exist already.
        edit_ = CreateWindowExW(0, L"Edit", L"", WS_CHILD | WS_VISIBLE, 10, 10, 100, 20, window_,
                                reinterpret_cast<HMENU>(16), GetModuleHandleW(nullptr), nullptr);
        ShowWindow(window_, SW_SHOW);
    }
    ~RecordingWindow() {
        // Destruction sends its last messages straight to Proc, which still uses this object, so
        // it must happen while the members are alive. The edit goes with its parent.
        DestroyWindow(window_);
        PumpMessages();
    }

    HWND Window() const { return window_; }
    HWND Edit() const { return edit_; }

    std::vector<UINT> commands;
    std::vector<std::wstring> dropped;
    int posted = 0;

  private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_NCCREATE) {
            auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
            SetWindowLongPtrW(window, GWLP_USERDATA,
                              reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        }
        // Messages that come before WM_NCCREATE find a null pointer here and get default handling.
        // WM_NCCREATE itself goes on to DefWindowProcW, since returning 0 for it would abort the
        // creation.
        auto* self = reinterpret_cast<RecordingWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (!self) return DefWindowProcW(window, message, wParam, lParam);
        switch (message) {
            case WM_COMMAND:
                // Menu and accelerator commands have a zero lParam, while a control's notification
                // carries its handle. The test keeps the edit's own notifications out of the list
                // this way.
                if (lParam == 0) self->commands.push_back(LOWORD(wParam));
                return 0;
            case WM_DROPFILES: {
                auto drop = reinterpret_cast<HDROP>(wParam);
                // The index 0xFFFFFFFF asks for the number of files instead of a path.
                const UINT n = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
                for (UINT i = 0; i < n; ++i) {
                    wchar_t path[MAX_PATH] = L"";
                    DragQueryFileW(drop, i, path, static_cast<UINT>(std::size(path)));
                    self->dropped.emplace_back(path);
                }
                // The receiver of a drop frees its block, so the sender must not use or free the
                // handle after delivery.
                DragFinish(drop);
                return 0;
            }
            case kPostedMessage:
                ++self->posted;
                return 0;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }

    HWND window_ = nullptr;
    HWND edit_ = nullptr;
};

// Ctrl+A and Alt+Up, as in the program's own table.
class AcceleratorTest : public testing::Test {
  protected:
    void SetUp() override {
        // FVIRTKEY makes the entries match virtual-key codes, and the modifiers must match
        // exactly: Ctrl+A fits the first entry, Ctrl+Shift+A does not.
        ACCEL entries[] = {
            {FVIRTKEY | FCONTROL | FNOINVERT, 'A', static_cast<WORD>(kCommandA)},
            {FVIRTKEY | FALT | FNOINVERT, VK_UP, static_cast<WORD>(kCommandUp)},
        };
        table_ = CreateAcceleratorTableW(entries, static_cast<int>(std::size(entries)));
        ASSERT_NE(nullptr, table_);
    }
    void TearDown() override { DestroyAcceleratorTable(table_); }

    RecordingWindow window_;
    HACCEL table_ = nullptr;
};

TEST_F(AcceleratorTest, CtrlKeySendsItsCommand) {
    EXPECT_TRUE(PressAccelerator(window_.Window(), table_, 'A', kCtrl));
    // TranslateAcceleratorW sends WM_COMMAND instead of posting it, so the command is already
    // recorded here without a pump.
    EXPECT_EQ(std::vector<UINT>{kCommandA}, window_.commands);
}

TEST_F(AcceleratorTest, KeyAddressedToAChildControlStillReachesTheWindow) {
    EXPECT_TRUE(PressAccelerator(window_.Window(), table_, 'A', kCtrl, window_.Edit()));
    EXPECT_EQ(std::vector<UINT>{kCommandA}, window_.commands);
}

TEST_F(AcceleratorTest, AltKeySendsItsCommand) {
    EXPECT_TRUE(PressAccelerator(window_.Window(), table_, VK_UP, kAlt));
    EXPECT_EQ(std::vector<UINT>{kCommandUp}, window_.commands);
}

TEST_F(AcceleratorTest, KeyWithoutItsModifierIsNotTranslated) {
    EXPECT_FALSE(PressAccelerator(window_.Window(), table_, 'A', kNoModifier));
    // VK_UP is in the table but with Alt, so holding Ctrl must not match it either.
    EXPECT_FALSE(PressAccelerator(window_.Window(), table_, VK_UP, kCtrl));
    EXPECT_TRUE(window_.commands.empty());
}

TEST_F(AcceleratorTest, ModifiersAreReleasedAfterThePress) {
    // With all three modifiers held no entry matches, so the result is not checked; the keys must
    // come up even after an untranslated press. The bit 0x8000 means down, and masking it leaves
    // out the toggle bit.
    PressAccelerator(window_.Window(), table_, 'A', kCtrl | kAlt | kShift);
    EXPECT_EQ(0, GetKeyState(VK_CONTROL) & 0x8000);
    EXPECT_EQ(0, GetKeyState(VK_MENU) & 0x8000);
    EXPECT_EQ(0, GetKeyState(VK_SHIFT) & 0x8000);
}

TEST(DropFilesHelper, WindowReadsEveryPathInDropOrder) {
    RecordingWindow window;
    // The names are deliberately unsorted, so a helper that sorted them would fail, and the
    // Japanese name needs a wide-character drop.
    const std::vector<std::wstring> paths = {L"C:\\data\\b.txt", L"C:\\data\\a.txt",
                                             L"Z:\\tmp\\ファイル.txt"};
    DropFiles(window.Window(), paths);
    EXPECT_EQ(paths, window.dropped);
}

TEST(DropFilesHelper, BlockIsWideWithTheNamesAfterTheHeaderAndAFinalEmptyName) {
    HDROP drop = MakeDrop({L"C:\\a", L"C:\\bc"}, POINT{3, 4});
    ASSERT_NE(nullptr, drop);
    const auto* header = static_cast<const DROPFILES*>(GlobalLock(drop));
    EXPECT_EQ(sizeof(DROPFILES), header->pFiles);
    EXPECT_TRUE(header->fWide);
    EXPECT_FALSE(header->fNC);
    EXPECT_EQ(3, header->pt.x);
    EXPECT_EQ(4, header->pt.y);
    const auto* names =
        reinterpret_cast<const wchar_t*>(reinterpret_cast<const char*>(header) + header->pFiles);
    // The 12 characters are 4 + 1 for the first path, 5 + 1 for the second and 1 for the closing
    // empty name. The explicit length keeps the embedded nulls, at which a plain string
    // constructor would stop.
    EXPECT_EQ(std::wstring(L"C:\\a\0C:\\bc\0\0", 12), std::wstring(names, 12));
    // The allocation may be rounded up, so the size is checked as a lower bound.
    EXPECT_LE(sizeof(DROPFILES) + 12 * sizeof(wchar_t), GlobalSize(drop));
    GlobalUnlock(drop);
    // No window received this drop, so the test frees the block itself.
    GlobalFree(drop);
}

TEST(PumpMessagesHelper, DispatchesPostedMessages) {
    RecordingWindow window;
    PostMessageW(window.Window(), kPostedMessage, 0, 0);
    PostMessageW(window.Window(), kPostedMessage, 0, 0);
    PumpMessages();
    EXPECT_EQ(2, window.posted);
}

TEST(ControlTextHelper, ReadsAndFindsControls) {
    RecordingWindow window;
    SetWindowTextW(window.Edit(), L"検索する文字列");
    EXPECT_EQ(L"検索する文字列", ControlText(window.Edit()));
    EXPECT_EQ(window.Edit(), FindChild(window.Window(), L"Edit"));
    EXPECT_EQ(window.Edit(), FindChild(window.Window(), L"Edit", L"検索する文字列"));
    EXPECT_EQ(nullptr, FindChild(window.Window(), L"Edit", L"other"));
    EXPECT_EQ(nullptr, FindChild(window.Window(), L"SysListView32"));
}

TEST(TempFolderHelper, HoldsItsFilesAndIsRemovedAtTheEnd) {
    std::wstring path;
    {
        TempFolder folder;
        path = folder.Path();
        ASSERT_EQ(L'\\', path.back());
        folder.AddFile(L"b.txt", "bytes");
        folder.AddFolder(L"sub");
        folder.AddFile(L"sub\\inner.txt", "x");
        folder.AddFile(L"ａ.txt");
        // The full-width ａ is U+FF41, above the ASCII letters, so it comes last when sorted by
        // code value. The file inside sub is not listed.
        EXPECT_EQ((std::vector<std::wstring>{L"b.txt", L"sub", L"ａ.txt"}), folder.Names());
        EXPECT_TRUE(folder.Exists(L"sub\\inner.txt"));
        EXPECT_EQ(std::vector<unsigned char>({'b', 'y', 't', 'e', 's'}),
                  ReadFileBytes(folder.PathOf(L"b.txt")));
    }
    EXPECT_FALSE(FileExists(path));
}

TEST(TempFolderHelper, IsRemovedWhenItIsTheCurrentDirectory) {
    std::wstring path;
    {
        TempFolder folder;
        path = folder.Path();
        const std::wstring inner = folder.AddFolder(L"inner");
        // Windows does not remove a directory that is a process's current one, so the destructor
        // has to move the process out first.
        ASSERT_TRUE(SetCurrentDirectoryW(inner.c_str()));
    }
    EXPECT_FALSE(FileExists(path));
}

TEST(TempFolderHelper, TwoFoldersAreDistinct) {
    TempFolder first;
    TempFolder second;
    EXPECT_NE(first.Path(), second.Path());
}

TEST(FileBytesHelper, MissingFileReadsAsNoBytes) {
    TempFolder folder;
    EXPECT_TRUE(ReadFileBytes(folder.PathOf(L"missing")).empty());
}

TEST(FileBytesHelper, Utf16FileIsDecodedAfterItsMark) {
    TempFolder folder;
    const std::vector<unsigned char> body = Utf16LeBytes(L"[size]\r\nwindow=0\r\n文字\r\n");
    std::string bytes = "\xFF\xFE";
    // The body holds zero bytes ('[' is 5B 00), so it is appended by range, not as a C string.
    bytes.append(body.begin(), body.end());
    folder.AddFile(L"vexal.ini", bytes);

    bool ok = false;
    EXPECT_EQ(L"[size]\r\nwindow=0\r\n文字\r\n", ReadUtf16File(folder.PathOf(L"vexal.ini"), &ok));
    EXPECT_TRUE(ok);
}

TEST(FileBytesHelper, FileWithoutTheMarkIsRefused) {
    TempFolder folder;
    folder.AddFile(L"plain.ini", "[size]\r\n");
    // Starting from true shows that the call itself cleared the flag.
    bool ok = true;
    EXPECT_EQ(L"", ReadUtf16File(folder.PathOf(L"plain.ini"), &ok));
    EXPECT_FALSE(ok);
}

TEST(Utf16LeBytesHelper, WritesLowByteFirst) {
    // U+6587 becomes 87 65, and 'A' gets a zero high byte.
    EXPECT_EQ(std::vector<unsigned char>({'A', 0x00, 0x87, 0x65}), Utf16LeBytes(L"A\u6587"));
}

TEST(ModuleDirectoryHelper, EndsWithABackslashAndHoldsTheProgram) {
    const std::wstring dir = ModuleDirectory();
    ASSERT_FALSE(dir.empty());
    EXPECT_EQ(L'\\', dir.back());
    wchar_t path[MAX_PATH] = L"";
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    // Searching backwards from position 0 can match at the start alone, so 0 means the path begins
    // with the folder.
    EXPECT_EQ(0u, std::wstring(path).rfind(dir, 0));
}

}  // namespace
}  // namespace vexal_test
