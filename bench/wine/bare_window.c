/* The baseline of the start-up benchmark: the least a Win32 program does to
   show a window, with a line of text painted in it, and nothing else.

     bare_window.exe                                                       */
#include <windows.h>

/* Registers a window class, creates one window of it and pumps messages until that window is
   destroyed; the loop reaches the painting and the quitting through the window procedure. */
static const wchar_t kClassName[] = L"VexalBareWindow";
static const wchar_t kText[] = L"bare window";

static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        /* BeginPaint also validates the update region; without it WM_PAINT would keep coming. */
        HDC dc = BeginPaint(window, &paint);
        /* The array's size counts the closing NUL: 12 units less 1 gives the 11 characters drawn. */
        TextOutW(dc, 8, 8, kText, (int)(sizeof kText / sizeof kText[0]) - 1);
        EndPaint(window, &paint);
        return 0;
    }
    if (message == WM_DESTROY) {
        /* Posts the WM_QUIT that ends the message loop. */
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE previous, PWSTR commandLine, int showCommand) {
    (void)previous;
    (void)commandLine;
    WNDCLASSW windowClass = {0};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(NULL, (LPCWSTR)IDC_ARROW);
    windowClass.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
    windowClass.lpszClassName = kClassName;
    RegisterClassW(&windowClass);
    HWND window = CreateWindowExW(0, kClassName, kText, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                  CW_USEDEFAULT, 640, 480, NULL, NULL, instance, NULL);
    if (!window) return 1;
    ShowWindow(window, showCommand);
    /* Sends WM_PAINT straight to the procedure, so the text is painted before the loop starts. */
    UpdateWindow(window);
    MSG msg;
    /* GetMessageW returns 0 on WM_QUIT and -1 on an error; both end the loop. */
    while (GetMessageW(&msg, NULL, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}
