/*
 * Drives windows and handles files from inside the test process. Input takes two routes:
 * PressAccelerator builds a key message and gives it straight to the accelerator table, while
 * ClickWithTheMouse puts real input into the system's queue, where it waits until the window's
 * thread takes it out. A scratch folder builds its paths by appending names to path_, and its
 * destructor first moves the current directory away and then deletes the tree. File failures are
 * not raised as errors: the readers return empty results, and the functions that add files and
 * folders return the path either way.
 */
#include "tests/gui/support/test_helpers.h"

#include <shellapi.h>
#include <shlobj.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <iterator>

namespace vexal_test {

void PumpMessages() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

void PumpMessagesFor(std::chrono::milliseconds duration) {
    const auto end = std::chrono::steady_clock::now() + duration;
    while (std::chrono::steady_clock::now() < end) {
        PumpMessages();
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            end - std::chrono::steady_clock::now());
        // The time left can be negative when handlers ran past the end, and -5 as a DWORD would be
        // a wait of 4294967291 ms. Less than a millisecond is cut to 0, and the loop just turns
        // again.
        if (left.count() > 0) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(left.count()),
                                      QS_ALLINPUT);
        }
    }
    // Catches what arrived during the last wait, and gives a zero duration one full pass.
    PumpMessages();
}

void ClickWithTheMouse(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    INPUT input[2] = {};
    input[0].type = input[1].type = INPUT_MOUSE;
    input[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    input[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, input, sizeof(INPUT));
}

void DropFiles(HWND window, const std::vector<std::wstring>& paths) {
    SendMessageW(window, WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop(paths)), 0);
}

namespace {

struct ModifierKeys {
    Modifier modifier;
    UINT keys[3];  // the generic key and its left-hand form; 0 ends the list
};

constexpr ModifierKeys kModifierKeys[] = {
    {kCtrl, {VK_CONTROL, VK_LCONTROL, 0}},
    {kAlt, {VK_MENU, VK_LMENU, 0}},
    {kShift, {VK_SHIFT, VK_LSHIFT, 0}},
};

constexpr BYTE kKeyDown = 0x80;
constexpr LPARAM kAltContextBit = LPARAM{1} << 29;

}  // namespace

bool PressAccelerator(HWND window, HACCEL table, UINT virtualKey, unsigned modifiers, HWND target) {
    BYTE saved[256];
    GetKeyboardState(saved);
    BYTE pressed[256];
    std::copy(std::begin(saved), std::end(saved), std::begin(pressed));
    for (const ModifierKeys& m : kModifierKeys) {
        // Modifiers not asked for are cleared, not left as they were. For kCtrl | kShift, which is
        // 5, the tests 5 & 1 and 5 & 4 put Ctrl and Shift down, and 5 & 2 gives 0, so Alt is up.
        const BYTE state = (modifiers & m.modifier) ? kKeyDown : 0;
        for (UINT key : m.keys) {
            if (key) pressed[key] = state;
        }
    }
    SetKeyboardState(pressed);

    const bool alt = (modifiers & kAlt) != 0;
    MSG msg{};
    msg.hwnd = target ? target : window;
    msg.message = alt ? WM_SYSKEYDOWN : WM_KEYDOWN;
    msg.wParam = virtualKey;
    // Laid out as in a real key message: repeat count 1 in the low word, the scan code from bit
    // 16, and bit 29 for Alt.
    msg.lParam = 1 | (static_cast<LPARAM>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC)) << 16) |
                 (alt ? kAltContextBit : 0);
    msg.time = GetTickCount();
    const bool translated = TranslateAcceleratorW(window, table, &msg) != 0;

    // TranslateAcceleratorW returns only after the window has processed the command, so its
    // handler has already run with the modifiers down.
    SetKeyboardState(saved);
    return translated;
}

std::wstring ControlText(HWND control) {
    const int length = GetWindowTextLengthW(control);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(control, text.data(), length + 1);
    // GetWindowTextLengthW may report more than the text holds, so the string is cut to the count
    // really copied, which is 0 for an empty text or a failed call.
    text.resize(static_cast<size_t>(std::max(copied, 0)));
    return text;
}

HWND ShownDialogOfThread() {
    HWND found = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM result) {
            wchar_t className[16] = L"";
            GetClassNameW(window, className, 16);
            if (std::wstring(className) != L"#32770" || !IsWindowVisible(window)) return TRUE;
            *reinterpret_cast<HWND*>(result) = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

HWND FindChild(HWND parent, const wchar_t* className, const wchar_t* text) {
    struct Search {
        const wchar_t* className;
        const wchar_t* text;
        HWND found;
    } search{className, text, nullptr};
    EnumChildWindows(
        parent,
        [](HWND child, LPARAM param) -> BOOL {
            auto* s = reinterpret_cast<Search*>(param);
            wchar_t name[64] = L"";
            GetClassNameW(child, name, static_cast<int>(std::size(name)));
            // Window class names ignore case, so "button" finds a "Button"; the text, when given,
            // has to match exactly.
            if (lstrcmpiW(name, s->className) != 0) return TRUE;
            if (s->text && ControlText(child) != s->text) return TRUE;
            s->found = child;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::wstring ModuleDirectory() {
    wchar_t path[MAX_PATH] = L"";
    const DWORD n = GetModuleFileNameW(nullptr, path, static_cast<DWORD>(std::size(path)));
    std::wstring dir(path, n);
    // In C:\bin\t.exe the last backslash is at index 6, so the first 7 characters, C:\bin\, are
    // kept.
    return dir.substr(0, dir.find_last_of(L'\\') + 1);
}

std::vector<unsigned char> ReadFileBytes(const std::wstring& path) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return {};
    std::vector<unsigned char> bytes;
    unsigned char chunk[65536];
    DWORD got = 0;
    // At the end of the file ReadFile succeeds with got at 0, so both tests are needed. A file of
    // 70000 bytes gives 65536, then 4464, then 0.
    while (ReadFile(file, chunk, sizeof chunk, &got, nullptr) && got > 0) {
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    CloseHandle(file);
    return bytes;
}

std::vector<unsigned char> Utf16LeBytes(const std::wstring& text) {
    std::vector<unsigned char> bytes;
    bytes.reserve(text.size() * 2);
    for (wchar_t c : text) {
        bytes.push_back(static_cast<unsigned char>(c & 0xFF));
        bytes.push_back(static_cast<unsigned char>((c >> 8) & 0xFF));
    }
    return bytes;
}

std::wstring ReadUtf16File(const std::wstring& path, bool* ok) {
    const std::vector<unsigned char> bytes = ReadFileBytes(path);
    const bool marked = bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE;
    if (ok) *ok = marked;
    if (!marked) return L"";
    std::wstring text;
    // Starts after the two mark bytes and needs a full pair, so a lone last byte is dropped. The
    // bytes FF FE 41 00 give "A".
    for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
        text.push_back(static_cast<wchar_t>(bytes[i] | (bytes[i + 1] << 8)));
    }
    return text;
}

bool FileExists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

namespace {

// Removes `folder` (ending with a backslash) and everything below it.
void RemoveTree(const std::wstring& folder) {
    WIN32_FIND_DATAW entry;
    HANDLE find = FindFirstFileW((folder + L"*").c_str(), &entry);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = entry.cFileName;
            // These entries name the folder itself and its parent; following them would recurse
            // without end and leave the tree.
            if (name == L"." || name == L"..") continue;
            const std::wstring path = folder + name;
            if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveTree(path + L"\\");
            } else {
                // DeleteFileW refuses a read-only file, so the attribute is cleared first.
                SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileW(path.c_str());
            }
        } while (FindNextFileW(find, &entry));
        // The open search keeps the folder in use, so it is closed before RemoveDirectoryW.
        FindClose(find);
    }
    SetFileAttributesW(folder.c_str(), FILE_ATTRIBUTE_NORMAL);
    RemoveDirectoryW(folder.c_str());
}

std::atomic<unsigned> folderCounter{0};

}  // namespace

TempFolder::TempFolder() {
    wchar_t temp[MAX_PATH] = L"";
    GetTempPathW(static_cast<DWORD>(std::size(temp)), temp);
    for (;;) {
        path_ = std::wstring(temp) + L"vexal-test-" + std::to_wstring(GetCurrentProcessId()) +
                L"-" + std::to_wstring(folderCounter++) + L"\\";
        if (CreateDirectoryW(path_.c_str(), nullptr)) break;
        // Only a name already taken is worth another number; after any other error path_ keeps the
        // name of a folder that was not created.
        if (GetLastError() != ERROR_ALREADY_EXISTS) break;
    }
}

TempFolder::~TempFolder() {
    // A folder that is the current directory cannot be removed; the file
    // dialogs make the folder they were in current.
    wchar_t current[MAX_PATH] = L"";
    const DWORD n = GetCurrentDirectoryW(static_cast<DWORD>(std::size(current)), current);
    std::wstring cwd(current, n);
    // path_ ends with a backslash, so cwd needs one too for the folder itself to match. Comparing
    // just the first path_.size() characters also catches its subfolders.
    if (!cwd.empty() && cwd.back() != L'\\') cwd += L'\\';
    if (!cwd.empty() && lstrcmpiW(cwd.substr(0, path_.size()).c_str(), path_.c_str()) == 0) {
        wchar_t temp[MAX_PATH] = L"";
        GetTempPathW(static_cast<DWORD>(std::size(temp)), temp);
        SetCurrentDirectoryW(temp);
    }
    RemoveTree(path_);
}

std::wstring TempFolder::AddFile(const std::wstring& name, const std::string& bytes) {
    const std::wstring path = path_ + name;
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        DWORD written = 0;
        if (!bytes.empty()) {
            WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        }
        CloseHandle(file);
    }
    return path;
}

std::wstring TempFolder::AddFolder(const std::wstring& name) {
    const std::wstring path = path_ + name;
    CreateDirectoryW(path.c_str(), nullptr);
    return path + L"\\";
}

bool TempFolder::Exists(const std::wstring& name) const { return FileExists(path_ + name); }

std::vector<std::wstring> TempFolder::Names() const {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW entry;
    HANDLE find = FindFirstFileW((path_ + L"*").c_str(), &entry);
    if (find == INVALID_HANDLE_VALUE) return names;
    do {
        const std::wstring name = entry.cFileName;
        if (name != L"." && name != L"..") names.push_back(name);
    } while (FindNextFileW(find, &entry));
    FindClose(find);
    // The search returns entries in an order that depends on the file system; sorting lets a test
    // compare with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace vexal_test
