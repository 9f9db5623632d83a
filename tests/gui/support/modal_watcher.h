// ModalWatcher: answers the modal dialogs that the code under test opens on
// the test's own thread (message boxes, open and save dialogs, the folder
// browser, dialog templates), following a script of expected steps.
//
// A modal dialog runs its own message loop, so the thread that opened it
// cannot answer it. The watcher is a second thread that polls the windows of
// the watched thread for a visible, enabled dialog (class "#32770"), reads
// it, and acts as the next step of the script says. Everything it sees and
// does is recorded. A dialog that no step answers within the timeout is
// dumped (caption, texts, controls) and cancelled, so that a test fails with
// a report instead of hanging.
//
//   ModalWatcher watcher({ExpectMessage(L"Error", L"文字列エラー")});
//   SendMessageW(window, WM_COMMAND, ...);   // returns once the box is answered
//   watcher.Stop();
//   EXPECT_EQ(watcher.Report(), ModalWatcher::kAllStepsDone);
#pragma once

#include <windows.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/gui/support/label_fit.h"

namespace vexal_test {

// What one step expects and does. Build steps with the functions below.
struct ModalStep {
    enum class Kind {
        kMessage,   // a message box: check caption and text, press a button
        kFileName,  // an open or save dialog: type a name, press OK
        kFolder,    // the folder browser: select a folder, press OK
        kCancel,    // any dialog: cancel it
        kPress,     // any dialog: press one of its buttons by identifier
        kEscape,    // any dialog: press the Escape key in its focused control
        kCloseBox,  // any dialog with a close box: click the close box
        kEnter,     // a message box: check caption and text, press Enter in it
        kTypeText,  // any dialog: type a text into one of its edits, press OK
    };
    Kind kind = Kind::kCancel;
    std::wstring caption;   // expected caption; empty matches any
    std::wstring text;      // expected message text (or the name to type, the folder)
    bool exactText = true;  // false: the message text must only contain `text`
    int button = IDOK;      // the button to press
    int control = 0;        // the edit a text is typed into
};

// A message box whose caption and text are exactly these; presses `button`.
ModalStep ExpectMessage(std::wstring caption, std::wstring text, int button = IDOK);
// A message box whose caption and text are exactly these; presses the Enter
// key in its focused control, as a user who takes the default answer does:
// the button pressed is the box's default one.
ModalStep ExpectMessageAnsweredByEnter(std::wstring caption, std::wstring text);
// A message box whose text contains `part` (caption may be empty for any).
ModalStep ExpectMessageContaining(std::wstring caption, std::wstring part, int button);
// Any message box that has the button `button` (a system prompt whose text
// depends on the system's language, such as the overwrite question of a save
// dialog): presses it.
ModalStep AnswerAnyMessage(int button);
// An open or save dialog: types `name` into its file-name box and presses OK.
// Several names for a multiple-selection dialog: L"\"a.txt\" \"b.txt\"".
ModalStep TypeFileName(std::wstring name, std::wstring caption = L"");
// The folder browser: selects `folder` (a full path) and presses OK.
ModalStep ChooseFolder(std::wstring folder, std::wstring caption = L"");
// Any dialog (with this caption, if given): presses Cancel.
ModalStep CancelDialog(std::wstring caption = L"");
// Any dialog (with this caption, if given): presses the button `id`.
ModalStep PressButton(int id, std::wstring caption = L"");
// Any dialog (with this caption, if given): once one of its controls (or the
// dialog itself) has the keyboard focus, posts the Escape key's WM_KEYDOWN
// and WM_KEYUP to that window, as a key press does. The dialog's modal loop
// hands the key to IsDialogMessage, which turns it into the cancel command.
ModalStep PressEscape(std::wstring caption = L"");
// Any dialog (with this caption, if given) that has a close box: posts the
// close box's WM_SYSCOMMAND SC_CLOSE to it. Fails for a dialog without one.
ModalStep PressCloseBox(std::wstring caption = L"");

// Any dialog (with this caption, if given): types `text` into its edit
// `control` and presses OK.
ModalStep TypeIntoDialog(int control, std::wstring text, std::wstring caption = L"");

// One dialog as the watcher saw it, and what it did.
struct DialogRecord {
    std::wstring kind;     // "message", "file", "folder" or "dialog"
    std::wstring caption;  // the dialog's window text
    std::wstring text;     // a message box's text; empty for other dialogs
    std::wstring action;   // what the watcher did, e.g. "pressed 1", "typed a.txt, pressed OK"
    // As the dialog was before the watcher acted on it: its rectangle on the
    // screen, its dump (DescribeDialog), and an open or save dialog's folder.
    RECT frame = {};
    std::wstring description;
    std::wstring folder;
    // Whether its labels fit their boxes, measured then too.
    LabelFit labels;
};

class ModalWatcher {
  public:
    // The report when every step was taken and nothing went wrong.
    static const std::string kAllStepsDone;

    // Watches the windows of `thread` (the calling thread by default). A
    // dialog that no step answers is cancelled after `timeout`.
    explicit ModalWatcher(std::vector<ModalStep> script,
                          std::chrono::milliseconds timeout = std::chrono::seconds(5),
                          DWORD thread = GetCurrentThreadId());
    ~ModalWatcher();

    ModalWatcher(const ModalWatcher&) = delete;
    ModalWatcher& operator=(const ModalWatcher&) = delete;

    // Ends the watching thread. Called by the destructor too.
    void Stop();

    // Every dialog seen, in order.
    std::vector<DialogRecord> Seen() const;
    // Number of steps taken so far.
    size_t StepsDone() const;
    // Problems: dialogs nobody answered, a dialog that stayed open after its
    // answer, steps whose dialog never came. Empty when all went as scripted.
    std::vector<std::string> Failures() const;
    // kAllStepsDone, or a readable account (UTF-8) of the script, what was
    // seen and every failure, for a test's failure message.
    std::string Report() const;

  private:
    struct Tracked {
        HWND window;
        std::chrono::steady_clock::time_point since;  // seen or last acted on
        bool acted;
    };

    void Run();
    void Poll();
    HWND FindActiveDialog();
    Tracked& Track(HWND dialog);
    void Answer(HWND dialog, const ModalStep& step);
    void CancelUnanswered(HWND dialog);
    void AddFailure(std::string failure);

    std::vector<ModalStep> script_;
    const std::chrono::milliseconds timeout_;
    const DWORD thread_;

    mutable std::mutex mutex_;
    size_t next_ = 0;
    std::vector<DialogRecord> seen_;
    std::vector<std::string> failures_;
    std::vector<Tracked> tracked_;

    std::atomic<bool> stop_{false};
    std::thread worker_;
};

// Reading a dialog from another thread. Every message goes through
// SendMessageTimeoutW, so a thread that stops pumping cannot hang the reader.
std::wstring DialogCaption(HWND dialog);
std::wstring DialogMessageText(HWND dialog);
// A dump of the dialog: caption, then each child's class, identifier and text.
std::wstring DescribeDialog(HWND dialog);

// UTF-8 of a wide text, for gtest messages.
std::string Utf8(const std::wstring& text);

}  // namespace vexal_test
