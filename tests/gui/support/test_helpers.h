// Helpers for driving windows in-process: pumping messages, dropping files,
// pressing accelerators, reading controls, scratch folders and file bytes.
#pragma once

#include <windows.h>

#include <chrono>
#include <string>
#include <vector>

#include "tests/gui/support/drop_handle.h"

namespace vexal_test {

// Dispatches every message waiting in the calling thread's queue.
void PumpMessages();
// Dispatches messages for the given time (for work that a window posts to itself).
void PumpMessagesFor(std::chrono::milliseconds duration);

// Sends WM_DROPFILES with a drop of `paths` to `window`.
void DropFiles(HWND window, const std::vector<std::wstring>& paths);

// Modifier keys held down while an accelerator key is pressed.
enum Modifier : unsigned {
    kNoModifier = 0,
    kCtrl = 1,
    kAlt = 2,
    kShift = 4,
};

// Presses `virtualKey` with `modifiers` held, as the message loop sees it:
// the key-down message (WM_SYSKEYDOWN with Alt) addressed to `target` (the
// focused control, say) goes through TranslateAcceleratorW for `window` and
// `table`. The keyboard state shows the modifiers down only during the call.
// True when the table translated the key into a command.
bool PressAccelerator(HWND window, HACCEL table, UINT virtualKey, unsigned modifiers,
                      HWND target = nullptr);

// Moves the pointer to the middle of `window` and presses and releases the
// left button there, as the mouse does (SendInput): the click reaches the
// thread's queue as input, and whichever window is there when it is taken
// out gets it.
void ClickWithTheMouse(HWND window);

// The window text of a control (an edit's contents, a button's label).
std::wstring ControlText(HWND control);
// The first child of `parent` (any depth) with this class and, if given, text.
HWND FindChild(HWND parent, const wchar_t* className, const wchar_t* text = nullptr);

// A visible dialog (class "#32770") of the calling thread, such as a modeless
// window the code under test opened; nullptr when there is none.
HWND ShownDialogOfThread();

// The running executable's folder, ending with a backslash.
std::wstring ModuleDirectory();

// The bytes of a file; empty when it cannot be read.
std::vector<unsigned char> ReadFileBytes(const std::wstring& path);
// The bytes of a text in UTF-16LE (no byte-order mark), for comparing files.
std::vector<unsigned char> Utf16LeBytes(const std::wstring& text);
// The text of a file that starts with the UTF-16LE mark FF FE (the mark not
// included). `ok` is false when the file is missing or has no such mark.
std::wstring ReadUtf16File(const std::wstring& path, bool* ok = nullptr);
bool FileExists(const std::wstring& path);

// A fresh folder under the temporary folder, with the files a test asks
// for; the folder and everything in it are removed when the object ends.
class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder's full path, ending with a backslash.
    const std::wstring& Path() const { return path_; }
    std::wstring PathOf(const std::wstring& name) const { return path_ + name; }

    // Creates the file `name` (a relative path; its folders must exist) with
    // `bytes` as content; returns its full path.
    std::wstring AddFile(const std::wstring& name, const std::string& bytes = "");
    std::wstring AddFolder(const std::wstring& name);
    bool Exists(const std::wstring& name) const;
    // The names of the folder's entries (files and folders), sorted.
    std::vector<std::wstring> Names() const;

  private:
    std::wstring path_;
};

}  // namespace vexal_test
