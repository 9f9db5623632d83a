// The main window: class registration, creation, message loop, and the
// window procedure, which only unpacks each message and calls its handler.
#include "gui/window/main_window.h"

#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>

#include "core/identifiers.h"
#include "gui/commands/command_routing.h"
#include "gui/commands/preset_commands.h"
#include "gui/commands/undo_command.h"
#include "gui/program.h"
#include "gui/win32/menu_mnemonics.h"
#include "gui/window/control_table.h"
#include "gui/window/drop_handler.h"
#include "gui/window/focused_preview.h"
#include "gui/window/size_menu.h"
#include "res/resource.h"

namespace {

const wchar_t kClassName[] = L"PrtClass";
const wchar_t kTitle[] = L"Vexal";
const wchar_t kEditClass[] = L"Edit";
constexpr int kClassNameSize = 16;
constexpr WPARAM kUndoKey = 'Z';
constexpr WPARAM kSelectAllKey = 'A';
constexpr int32_t kInitialGroups =
    ControlGroup::kPreview | ControlGroup::kReplacePage | ControlGroup::kListArea;
// The control that takes the keyboard focus when a page is shown, by page
// (a ControlGroup bit): an edit, so that typed letters are text and never the
// access keys of the page's check boxes.
struct PageEdit {
    int32_t page;
    int32_t editId;
};
constexpr PageEdit kFirstEditOfPage[] = {
    {ControlGroup::kReplacePage, ControlId::kFindEdit},
    {ControlGroup::kOperationsPage, ControlId::kAddTextEdit},
    {ControlGroup::kRegexPage, ControlId::kRegexPatternEdit},
};

// The object behind one main window, made by CreateMainWindow and deleted
// with the window; the window's GWLP_USERDATA points to it.
class MainWindow {
  public:
    explicit MainWindow(CVexalProgram& program) : program_(program) {}
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    HACCEL Accelerators() const { return accelerators_; }
    CVexalProgram& Program() { return program_; }

  private:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void OnCreate();
    void OnDestroy();
    void OnNotify(const NMHDR& header);
    void OnPageChange();
    void OnListNotify(const NMHDR& header);
    void OnCommand(WORD command, HWND sender);
    void OnDropFiles(HDROP drop);
    void OnActivate(WORD state, bool minimized);
    void OnSize(UINT kind, SIZE client);
    void OnGetMinMaxInfo(MINMAXINFO& limits);
    void OnDpiChanged(UINT dpi, const RECT& suggested);
    HWND FirstEditOfPage();
    CInterfaceGUI& Gui() { return program_.Gui(); }
    CInterfaceVexal& Ui() { return program_.Ui(); }

    CVexalProgram& program_;
    HWND window_ = nullptr;
    HACCEL accelerators_ = nullptr;
    // The control that had the focus when the window was last deactivated.
    HWND focusBeforeDeactivation_ = nullptr;
};

// What CreateMainWindow hands the window: its object, which the window owns
// from WM_NCCREATE on and deletes at WM_NCDESTROY.
struct MainWindowCreation {
    MainWindow* object;
    bool adopted = false;
};

MainWindow* MainWindowObject(HWND window) {
    return reinterpret_cast<MainWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

LRESULT CALLBACK MainWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        auto* creation = static_cast<MainWindowCreation*>(create->lpCreateParams);
        creation->adopted = true;
        creation->object->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation->object));
    }
    MainWindow* self = MainWindowObject(window);
    if (!self) return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        // The window's last message: its object goes with it.
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        delete self;
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return self->HandleMessage(message, wParam, lParam);
}

LRESULT MainWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            OnCreate();
            return 0;
        case WM_DESTROY:
            OnDestroy();
            return 0;
        case WM_NOTIFY: {
            const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
            // The owner-data list view asks for its rows' texts.
            LRESULT answer = 0;
            if (Gui().HandleListNotification(header, &answer)) return answer;
            OnNotify(header);
            return 0;
        }
        case WM_COMMAND:
            OnCommand(LOWORD(wParam), reinterpret_cast<HWND>(lParam));
            return 0;
        case WM_TIMER:
            if (wParam == kOutcomeTimer) Gui().OnOutcomeTimer();
            return 0;
        case kConflictsFoundMessage:
            Gui().OnConflictsFound();
            return 0;
        case WM_DROPFILES:
            OnDropFiles(reinterpret_cast<HDROP>(wParam));
            return 0;
        case kRefreshUndoItemMessage:
            RefreshUndoMenuItem(window_);
            return 0;
        case WM_INITMENUPOPUP:
            // Another program (vexal-cli.exe) may have written the journal.
            RefreshUndoMenuItem(window_);
            return 0;
        case WM_SIZE:
            OnSize(static_cast<UINT>(wParam), {LOWORD(lParam), HIWORD(lParam)});
            return 0;
        case WM_GETMINMAXINFO:
            OnGetMinMaxInfo(*reinterpret_cast<MINMAXINFO*>(lParam));
            return 0;
        case WM_DPICHANGED:
            // Both halves of wParam hold the new DPI (the same across and down).
            OnDpiChanged(LOWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
            return 0;
        case WM_ACTIVATE:
            // Not passed on: the default handling would give the focus to
            // the main window itself, where typed letters act as access keys.
            OnActivate(LOWORD(wParam), HIWORD(wParam) != 0);
            return 0;
        default:
            return DefWindowProcW(window_, message, wParam, lParam);
    }
}

void MainWindow::OnCreate() {
    Ui().Create(reinterpret_cast<NativeHandle>(window_));
    Ui().ShowControlGroup(kInitialGroups, true);
    auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window_, GWLP_HINSTANCE));
    accelerators_ = LoadAcceleratorsW(instance, MAKEINTRESOURCEW(IDR_ACCELERATORS));
    SetSizeMenuChecks(GetMenu(window_), Gui().SizeMode());
    // The conflict search's thread reports to this window.
    Gui().SetConflictReport(window_, kConflictsFoundMessage);
    PostMessageW(window_, kRefreshUndoItemMessage, 0, 0);
    ShowSavedPresets(program_);
    SetTimer(window_, kOutcomeTimer, kOutcomeTimerMs, nullptr);
}

void MainWindow::OnDestroy() {
    focusBeforeDeactivation_ = nullptr;
    Ui().Shutdown();
    PostQuitMessage(0);
}

void MainWindow::OnNotify(const NMHDR& header) {
    if (header.code == TCN_SELCHANGE) OnPageChange();
    if (reinterpret_cast<NativeHandle>(header.hwndFrom) == Ui().GetControl(ControlId::kListView)) {
        OnListNotify(header);
    }
}

void MainWindow::OnPageChange() {
    const int32_t shown = PageOfTab(Ui().GetCurrentTab());
    // The old pages go first: shown first, the new page's controls would be
    // painted before the old ones left, and the group box of the new page,
    // which draws no background, would leave pieces of the old page on it.
    for (int32_t page : kPagesOfTabs) {
        if (page != shown) Ui().ShowControlGroup(page, false);
    }
    Ui().ShowControlGroup(shown, true);
    SetFocus(FirstEditOfPage());
    Gui().InputsChanged();
    PreviewFocusedRow(program_);
}

HWND MainWindow::FirstEditOfPage() {
    const int32_t page = PageOfTab(Ui().GetCurrentTab());
    for (const PageEdit& entry : kFirstEditOfPage) {
        if (entry.page == page) return reinterpret_cast<HWND>(Ui().GetControl(entry.editId));
    }
    return nullptr;
}

// As a dialog does: the control that had the focus gets it back when the
// window is activated again (after a dialog or a message box closed), the
// first edit of the page when none had it yet (at the start).
void MainWindow::OnActivate(WORD state, bool minimized) {
    if (state == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus && IsChild(window_, focus)) focusBeforeDeactivation_ = focus;
        return;
    }
    if (minimized) return;
    HWND target = focusBeforeDeactivation_;
    if (!target || !IsChild(window_, target) || !IsWindowVisible(target) ||
        !IsWindowEnabled(target)) {
        target = FirstEditOfPage();
    }
    SetFocus(target);
}

void MainWindow::OnSize(UINT kind, SIZE client) { Gui().OnClientResized(kind, client); }

// The window is never dragged smaller than the layout of its size mode; on
// a screen smaller than that layout (a high DPI), the size mode still gets
// its exact size, beyond the screen's edge.
void MainWindow::OnGetMinMaxInfo(MINMAXINFO& limits) {
    const SIZE minimum = Gui().MinimumFrameSize();
    limits.ptMinTrackSize = {minimum.cx, minimum.cy};
    limits.ptMaxTrackSize.x = std::max(limits.ptMaxTrackSize.x, minimum.cx);
    limits.ptMaxTrackSize.y = std::max(limits.ptMaxTrackSize.y, minimum.cy);
}

void MainWindow::OnDpiChanged(UINT dpi, const RECT& suggested) { Gui().ApplyDpi(dpi, suggested); }

void MainWindow::OnListNotify(const NMHDR& header) {
    switch (header.code) {
        case LVN_KEYDOWN:
            // The key of the notification decides, so only Delete itself deletes.
            if (reinterpret_cast<const NMLVKEYDOWN&>(header).wVKey == VK_DELETE) {
                SendMessageW(window_, WM_COMMAND, IDM_DELETE_ITEMS, 0);
            }
            break;
        case LVN_ITEMCHANGED:
            PreviewFocusedRow(program_);
            break;
        default:
            break;
    }
}

void MainWindow::OnCommand(WORD command, HWND sender) {
    Gui().NoteControlCommand(sender);
    RouteControlCommand(program_, sender);
    RouteMenuCommand(program_, window_, command);
}

void MainWindow::OnDropFiles(HDROP drop) { AddDroppedFiles(drop, Gui()); }

bool IsEdit(HWND window) {
    wchar_t className[kClassNameSize] = L"";
    GetClassNameW(window, className, kClassNameSize);
    return lstrcmpiW(className, kEditClass) == 0;
}

// Ctrl+Z pressed while an edit has the focus: the edit's own undo, not 元に戻す.
bool IsEditUndoKey(const MSG& message) {
    if (message.message != WM_KEYDOWN || message.wParam != kUndoKey) return false;
    if (GetKeyState(VK_CONTROL) >= 0) return false;
    // A key message goes to the window with the focus.
    return IsEdit(message.hwnd);
}

// Ctrl+A pressed while an edit has the focus: selects the edit's text, as
// Ctrl+Z takes its typing back; elsewhere Ctrl+A stays 全選択 of the list.
bool SelectEditText(const MSG& message) {
    if (message.message != WM_KEYDOWN || message.wParam != kSelectAllKey) return false;
    if (GetKeyState(VK_CONTROL) >= 0 || !IsEdit(message.hwnd)) return false;
    SendMessageW(message.hwnd, EM_SETSEL, 0, -1);
    return true;
}

// Ctrl+Tab shows the next page, Ctrl+Shift+Tab the one before, round the
// tabs, from any control of the window: the tab control itself knows no such
// key, and IsDialogMessageW would take Tab to the next control.
bool TurnPageOfTabKey(HWND mainWindow, const MSG& message) {
    if (message.message != WM_KEYDOWN || message.wParam != VK_TAB) return false;
    if (GetKeyState(VK_CONTROL) >= 0) return false;
    MainWindow* object = MainWindowObject(mainWindow);
    if (!object) return false;
    const int32_t step = GetKeyState(VK_SHIFT) < 0 ? kPageTabCount - 1 : 1;
    CInterfaceGUI& gui = object->Program().Gui();
    gui.ShowPage((gui.GetCurrentTab() + step) % kPageTabCount);
    return true;
}

bool IsOwnWindow(HWND mainWindow, HWND window) {
    return window == mainWindow || IsChild(mainWindow, window);
}

// Alt and the access key of a menu bar item opens that menu. Handed to
// IsDialogMessageW first, the key would tick the page's box of the same
// letter instead; Alt and any other letter still reaches its control.
bool OpenMenuOfAccessKey(HWND mainWindow, const MSG& message) {
    if (message.message != WM_SYSCHAR) return false;
    const wchar_t key = static_cast<wchar_t>(message.wParam);
    if (!MenuHasMnemonic(GetMenu(mainWindow), key)) return false;
    // What DefWindowProcW does with a WM_SYSCHAR it is given.
    PostMessageW(mainWindow, WM_SYSCOMMAND, SC_KEYMENU, message.wParam);
    return true;
}

// A window that closed maximized opens maximized, unless it was asked to
// start minimized or hidden.
int ShowCommandAtStart(int showCommand, bool maximized) {
    constexpr int kPlainShows[] = {SW_SHOWNORMAL, SW_SHOW, SW_SHOWDEFAULT};
    if (!maximized) return showCommand;
    for (int plain : kPlainShows) {
        if (showCommand == plain) return SW_SHOWMAXIMIZED;
    }
    return showCommand;
}

void RegisterMainClass(HINSTANCE instance) {
    WNDCLASSEXW existing = {};
    existing.cbSize = sizeof(existing);
    if (GetClassInfoExW(instance, kClassName, &existing)) return;
    WNDCLASSEXW windowClass = {};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = MainWindow::WindowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(IDI_VEXAL));
    windowClass.hIconSm = LoadIconW(instance, MAKEINTRESOURCEW(IDI_VEXAL));
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    windowClass.lpszMenuName = MAKEINTRESOURCEW(IDR_MAIN_MENU);
    windowClass.lpszClassName = kClassName;
    RegisterClassExW(&windowClass);
}

}  // namespace

HWND CreateMainWindow(HINSTANCE instance, int showCommand, CVexalProgram& program) {
    RegisterMainClass(instance);
    MainWindowCreation creation{new MainWindow(program)};
    HWND window = CreateWindowExW(kMainWindowExStyle, kClassName, kTitle, kMainWindowStyle,
                                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                  nullptr, nullptr, instance, &creation);
    if (!window) {
        // A window that got its object deleted it when it was destroyed.
        if (!creation.adopted) delete creation.object;
        return nullptr;
    }
    ShowWindow(window, ShowCommandAtStart(showCommand, program.Gui().StartsMaximized()));
    UpdateWindow(window);
    return window;
}

int RunMessageLoop(HWND mainWindow) {
    MSG message = {};
    // GetMessageW gives -1 on failure: that ends the loop as the quit message does.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (PreTranslateMainMessage(mainWindow, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}

bool PreTranslateMainMessage(HWND mainWindow, MSG* message) {
    if (IsOwnWindow(mainWindow, message->hwnd) &&
        (OpenMenuOfAccessKey(mainWindow, *message) || SelectEditText(*message) ||
         TurnPageOfTabKey(mainWindow, *message))) {
        return true;
    }
    if (!IsEditUndoKey(*message) &&
        TranslateAcceleratorW(mainWindow, MainAccelerators(mainWindow), message)) {
        return true;
    }
    return IsDialogMessageW(mainWindow, message) != FALSE;
}

HACCEL MainAccelerators(HWND mainWindow) {
    MainWindow* object = MainWindowObject(mainWindow);
    return object ? object->Accelerators() : nullptr;
}

CVexalProgram& ProgramOf(HWND mainWindow) { return MainWindowObject(mainWindow)->Program(); }

HWND MainWindowOfThread() {
    HWND found = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM result) {
            wchar_t className[kClassNameSize] = L"";
            GetClassNameW(window, className, kClassNameSize);
            if (lstrcmpW(className, kClassName) != 0 || !MainWindowObject(window)) return TRUE;
            *reinterpret_cast<HWND*>(result) = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}
