// Tests of the modal-dialog watcher against the system's own dialogs.
#include "tests/gui/support/modal_watcher.h"

#include <commdlg.h>
#include <gtest/gtest.h>
#include <shlobj.h>

#include <chrono>
#include <iterator>
#include <string>
#include <vector>

#include "tests/gui/support/test_helpers.h"

namespace vexal_test {
namespace {

using namespace std::chrono_literals;

// Short enough to keep the failing cases quick, long enough for Wine.
constexpr auto kShortTimeout = 400ms;

TEST(ModalWatcherMessage, PressesOkAndRecordsCaptionAndText) {
    // The watcher has to exist before the box opens: MessageBoxW does not return until the box is
    // closed, and it is the watcher that closes it.
    ModalWatcher watcher({ExpectMessage(L"Error", L"文字列エラー")});
    const int result = MessageBoxW(nullptr, L"文字列エラー", L"Error", MB_OK);
    watcher.Stop();

    EXPECT_EQ(IDOK, result);
    EXPECT_EQ(ModalWatcher::kAllStepsDone, watcher.Report());
    ASSERT_EQ(1u, watcher.Seen().size());
    EXPECT_EQ(L"message", watcher.Seen()[0].kind);
    EXPECT_EQ(L"Error", watcher.Seen()[0].caption);
    EXPECT_EQ(L"文字列エラー", watcher.Seen()[0].text);
}

// Yes is the default of an MB_YESNO box, so IDNO shows that the answer came from the step and not
// from the default button.
TEST(ModalWatcherMessage, PressesTheScriptedButton) {
    ModalWatcher watcher({ExpectMessage(L"Question", L"Replace it?", IDNO)});
    const int result = MessageBoxW(nullptr, L"Replace it?", L"Question", MB_YESNO);
    watcher.Stop();

    EXPECT_EQ(IDNO, result);
    EXPECT_EQ(ModalWatcher::kAllStepsDone, watcher.Report());
}

// Enter takes the box's default answer: the first button unless the box
// names another.
struct DefaultAnswer {
    const char* name;
    UINT defaultButton;
    int pressed;
};

const DefaultAnswer kDefaultAnswers[] = {
    {"first", MB_DEFBUTTON1, IDYES},
    {"second", MB_DEFBUTTON2, IDNO},
};

// Both rows run the same step against the same Yes/No box; only the default-button flag differs.
// With MB_DEFBUTTON2 the default is No, so Enter has to give IDNO.
TEST(ModalWatcherMessage, EnterPressesTheDefaultButton) {
    for (const DefaultAnswer& c : kDefaultAnswers) {
        SCOPED_TRACE(c.name);
        ModalWatcher watcher({ExpectMessageAnsweredByEnter(L"Question", L"Replace it?")});
        const int result =
            MessageBoxW(nullptr, L"Replace it?", L"Question", MB_YESNO | c.defaultButton);
        watcher.Stop();

        EXPECT_EQ(c.pressed, result);
        EXPECT_EQ(ModalWatcher::kAllStepsDone, watcher.Report());
        ASSERT_EQ(1u, watcher.Seen().size());
        // rfind with start 0 can match only at the very beginning, so it returns 0 for a matching
        // prefix and npos otherwise.
        EXPECT_EQ(0u, watcher.Seen()[0].action.rfind(L"pressed Enter in ", 0))
            << Utf8(watcher.Seen()[0].action);
    }
}

TEST(ModalWatcherMessage, AnswersBoxesInScriptOrder) {
    ModalWatcher watcher({ExpectMessage(L"Error", L"first"), ExpectMessage(L"Error", L"second")});
    MessageBoxW(nullptr, L"first", L"Error", MB_OK);
    MessageBoxW(nullptr, L"second", L"Error", MB_OK);
    watcher.Stop();

    EXPECT_EQ(ModalWatcher::kAllStepsDone, watcher.Report());
    ASSERT_EQ(2u, watcher.Seen().size());
    EXPECT_EQ(L"first", watcher.Seen()[0].text);
    EXPECT_EQ(L"second", watcher.Seen()[1].text);
}

TEST(ModalWatcherMessage, MatchesPartOfTheText) {
    ModalWatcher watcher({ExpectMessageContaining(L"", L"out.txt", IDYES)});
    const int result =
        MessageBoxW(nullptr, L"out.txt already exists. Replace it?", L"Save", MB_YESNO);
    watcher.Stop();

    EXPECT_EQ(IDYES, result);
    EXPECT_EQ(ModalWatcher::kAllStepsDone, watcher.Report());
}

// The captions agree and only the text differs, so the step stays undone. The return value would
// prove little: a box with OK alone gives IDOK even when it is cancelled.
TEST(ModalWatcherMessage, CancelsAWrongMessageAndReportsWhatItSaw) {
    ModalWatcher watcher({ExpectMessage(L"Error", L"expected text")}, kShortTimeout);
    MessageBoxW(nullptr, L"some other text", L"Error", MB_OK);
    watcher.Stop();

    EXPECT_EQ(0u, watcher.StepsDone());
    const std::string report = watcher.Report();
    EXPECT_NE(std::string::npos, report.find("some other text")) << report;
    EXPECT_NE(std::string::npos, report.find("never came")) << report;
    ASSERT_FALSE(watcher.Seen().empty());
    EXPECT_EQ(0u, watcher.Seen()[0].action.rfind(L"cancelled", 0));
}

TEST(ModalWatcherMessage, CancelsADialogAfterTheScriptEnded) {
    ModalWatcher watcher({}, kShortTimeout);
    const int result = MessageBoxW(nullptr, L"nobody expects this", L"Error", MB_OKCANCEL);
    watcher.Stop();

    EXPECT_EQ(IDCANCEL, result);
    ASSERT_EQ(1u, watcher.Failures().size());
    EXPECT_NE(std::string::npos, watcher.Failures()[0].find("nobody expects this"));
}

// The first box has no No button, so it is cancelled and logged as a failure, but the step is not
// used up. The second box then takes it, which is why one step done and one failure stand side by
// side.
TEST(ModalWatcherMessage, AnyMessageStepWaitsForABoxWithItsButton) {
    ModalWatcher watcher({AnswerAnyMessage(IDNO)}, kShortTimeout);
    MessageBoxW(nullptr, L"no such button here", L"Info", MB_OK);
    const int second = MessageBoxW(nullptr, L"Replace?", L"Save", MB_YESNO);
    watcher.Stop();

    EXPECT_EQ(IDNO, second);
    EXPECT_EQ(1u, watcher.StepsDone());
    ASSERT_EQ(1u, watcher.Failures().size());
    EXPECT_NE(std::string::npos, watcher.Failures()[0].find("no such button here"));
}

TEST(ModalWatcherMessage, ReportsAStepWhoseDialogNeverCame) {
    ModalWatcher watcher({ExpectMessage(L"Error", L"never shown")});
    watcher.Stop();

    ASSERT_EQ(1u, watcher.Failures().size());
    EXPECT_NE(std::string::npos, watcher.Failures()[0].find("never shown"));
    EXPECT_NE(ModalWatcher::kAllStepsDone, watcher.Report());
}

// A dialog of its own, built in memory: one button with identifier 1043.
class OwnDialog {
  public:
    // The value differs from IDOK (1) and IDCANCEL (2), so the result of Run() tells a press of
    // this button from a cancelled dialog.
    static constexpr WORD kButtonId = 1043;
    static constexpr DWORD kCaptionWithCloseBox = WS_CAPTION | WS_SYSMENU;

    // `frame`: the caption styles, by default a caption with a close box.
    explicit OwnDialog(DWORD frame = kCaptionWithCloseBox) : frame_(frame) {}

    // Blocks until Proc calls EndDialog and returns the identifier given there. The caption
    // pointer is kept, not copied, and must be set before the dialog is created, because
    // WM_INITDIALOG reads it.
    INT_PTR Run(const wchar_t* caption) {
        caption_ = caption;
        return DialogBoxIndirectParamW(GetModuleHandleW(nullptr), Template(), nullptr, Proc,
                                       reinterpret_cast<LPARAM>(this));
    }

  private:
    static INT_PTR CALLBACK Proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_INITDIALOG) {
            // WM_INITDIALOG carries the pointer given to DialogBoxIndirectParamW in its lParam. It
            // is not stored, because the messages handled later do not need the object.
            SetWindowTextW(dialog, reinterpret_cast<OwnDialog*>(lParam)->caption_);
            return TRUE;
        }
        // Any command ends the dialog, with the low word of wParam as the result: 1043 for the
        // button, IDCANCEL for a cancel. The notification code in the high word is not looked at.
        if (message == WM_COMMAND) {
            EndDialog(dialog, LOWORD(wParam));
            return TRUE;
        }
        // FALSE hands the message to the system's default dialog handling, which is what turns a
        // WM_CLOSE into the cancel command.
        return FALSE;
    }

    // DLGTEMPLATE with one push button; items are DWORD-aligned.
    const DLGTEMPLATE* Template() {
        WORD* w = storage_;
        auto* dialog = reinterpret_cast<DLGTEMPLATE*>(w);
        // DS_CENTER places the dialog, so x and y can stay zero. Without DS_SETFONT no font data
        // is expected after the title; adding that style means adding those words too.
        dialog->style = WS_POPUP | frame_ | DS_MODALFRAME | DS_CENTER;
        // Has to equal the number of item templates written below.
        dialog->cdit = 1;
        dialog->cx = 150;
        dialog->cy = 60;
        w = reinterpret_cast<WORD*>(dialog + 1);
        *w++ = 0;  // no menu
        *w++ = 0;  // the dialog class
        *w++ = 0;  // no title (set at WM_INITDIALOG)
        // The header takes 18 bytes and the three words 6, so the item falls at offset 24, already
        // a multiple of 4. A title of another length could shift that, and Align() would then skip
        // the padding.
        w = Align(w);
        auto* item = reinterpret_cast<DLGITEMTEMPLATE*>(w);
        item->style = WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON;
        item->x = 90;
        item->y = 35;
        item->cx = 50;
        item->cy = 14;
        item->id = kButtonId;
        // Next comes the item's class. The leading 0xFFFF says that a predefined class number
        // follows instead of a name.
        w = reinterpret_cast<WORD*>(item + 1);
        *w++ = 0xFFFF;
        *w++ = 0x0080;  // button class
        for (const wchar_t* t = L"OK"; *t; ++t) *w++ = static_cast<WORD>(*t);
        *w++ = 0;
        *w++ = 0;  // no creation data
        return dialog;
    }

    static WORD* Align(WORD* w) {
        auto address = reinterpret_cast<ULONG_PTR>(w);
        // Adding 3 and clearing the two low bits rounds up to a multiple of 4: 0x1002 becomes
        // 0x1004, and 0x1004 stays as it is.
        return reinterpret_cast<WORD*>((address + 3) & ~ULONG_PTR{3});
    }

    const DWORD frame_;
    const wchar_t* caption_ = L"";
    // Zeroed so that the fields Template() does not set are zero, and aligned because WORD alone
    // does not guarantee the DWORD boundary a template needs.
    alignas(4) WORD storage_[256] = {};
};

TEST(ModalWatcherDialog, PressesAButtonOfADialogTemplate) {
    OwnDialog dialog;
    ModalWatcher watcher({PressButton(OwnDialog::kButtonId, L"About")});
    const INT_PTR result = dialog.Run(L"About");
    watcher.Stop();

    EXPECT_EQ(OwnDialog::kButtonId, result);
    EXPECT_EQ(ModalWatcher::kAllStepsDone, watcher.Report());
}

TEST(ModalWatcherDialog, CancelsADialogByCaption) {
    OwnDialog dialog;
    ModalWatcher watcher({CancelDialog(L"About")});
    const INT_PTR result = dialog.Run(L"About");
    watcher.Stop();

    EXPECT_EQ(IDCANCEL, result);
    EXPECT_EQ(ModalWatcher::kAllStepsDone, watcher.Report());
}

// The button the step wants is there, but under another caption. IDCANCEL rather than 1043 shows
// that it was left alone until the dialog was cancelled.
TEST(ModalWatcherDialog, DoesNotAnswerADialogWithAnotherCaption) {
    OwnDialog dialog;
    ModalWatcher watcher({PressButton(OwnDialog::kButtonId, L"About")}, kShortTimeout);
    const INT_PTR result = dialog.Run(L"Something else");
    watcher.Stop();

    EXPECT_EQ(IDCANCEL, result);
    EXPECT_EQ(0u, watcher.StepsDone());
    EXPECT_NE(std::string::npos, watcher.Report().find("Something else"));
}

// The ways a user closes a dialog without its buttons, and the start of
// what the watcher records for each.
struct CloseWay {
    const char* name;
    ModalStep (*step)(std::wstring caption);
    const wchar_t* action;
};

const CloseWay kCloseWays[] = {
    {"Escape", PressEscape, L"pressed Escape in "},
    {"CloseBox", PressCloseBox, L"clicked the close box"},
};

// The dialog's procedure ends it with the command's identifier: the key and
// the close box both reach it as the cancel command, and only if the
// dialog's modal loop and frame turn them into it. A way that does not
// close the dialog leaves it to the watcher's timeout, which is a failure.
TEST(ModalWatcherDialog, EscapeAndTheCloseBoxCancelADialog) {
    for (const CloseWay& way : kCloseWays) {
        SCOPED_TRACE(way.name);
        OwnDialog dialog;
        ModalWatcher watcher({way.step(L"About")});
        const INT_PTR result = dialog.Run(L"About");
        watcher.Stop();

        EXPECT_EQ(IDCANCEL, result);
        EXPECT_EQ(ModalWatcher::kAllStepsDone, watcher.Report());
        const std::vector<DialogRecord> seen = watcher.Seen();
        ASSERT_EQ(1u, seen.size());
        EXPECT_EQ(0u, seen[0].action.rfind(way.action, 0)) << Utf8(seen[0].action);
    }
}

TEST(ModalWatcherDialog, TheCloseBoxStepFailsForADialogWithoutACloseBox) {
    OwnDialog dialog(WS_CAPTION);
    ModalWatcher watcher({PressCloseBox(L"About")}, kShortTimeout);
    const INT_PTR result = dialog.Run(L"About");
    watcher.Stop();

    EXPECT_EQ(IDCANCEL, result) << "cancelled by the watcher's timeout";
    // The step counts as done although its action failed; the report, not this count, carries the
    // failure.
    EXPECT_EQ(1u, watcher.StepsDone());
    EXPECT_NE(std::string::npos, watcher.Report().find("found no close box")) << watcher.Report();
}

// The open and save dialogs, started in a scratch folder.
class FileDialogTest : public testing::Test {
  protected:
    // The returned structure points into buffer_ and folder_, so it is good only while the fixture
    // lives and until Request() is called again, which refills buffer_.
    OPENFILENAMEW Request(DWORD flags) {
        buffer_.assign(4096, L'\0');
        OPENFILENAMEW ofn{};
        ofn.lStructSize = sizeof ofn;
        // Pairs of label and pattern, each string ended by a zero. The list needs one more zero at
        // its end, and the literal's own terminator supplies it.
        ofn.lpstrFilter = L"Text (*.txt)\0*.txt\0All files (*.*)\0*.*\0";
        ofn.lpstrFile = buffer_.data();
        ofn.nMaxFile = static_cast<DWORD>(buffer_.size());
        ofn.lpstrInitialDir = folder_.Path().c_str();
        ofn.lpstrTitle = L"Pick";
        // With OFN_EXPLORER a multiple selection comes back separated by zeros, which the loop
        // over buffer_ in the multiple-selection test relies on.
        ofn.Flags = flags | OFN_EXPLORER;
        return ofn;
    }

    // The folder without its final backslash, as the dialog reports it.
    std::wstring FolderName() const {
        const std::wstring& p = folder_.Path();
        return p.substr(0, p.size() - 1);
    }

    TempFolder folder_;
    std::vector<wchar_t> buffer_;
};

TEST_F(FileDialogTest, OpenDialogReturnsTheTypedFile) {
    folder_.AddFile(L"a.txt", "a");
    OPENFILENAMEW ofn = Request(OFN_FILEMUSTEXIST);
    ModalWatcher watcher({TypeFileName(L"a.txt", L"Pick")});
    const BOOL chosen = GetOpenFileNameW(&ofn);
    watcher.Stop();

    EXPECT_TRUE(chosen);
    EXPECT_EQ(folder_.PathOf(L"a.txt"), std::wstring(buffer_.data()));
    EXPECT_EQ(ModalWatcher::kAllStepsDone, watcher.Report());
    ASSERT_EQ(1u, watcher.Seen().size());
    EXPECT_EQ(L"file", watcher.Seen()[0].kind);
}

TEST_F(FileDialogTest, MultipleSelectionReturnsTheFolderAndEachName) {
    folder_.AddFile(L"a.txt");
    folder_.AddFile(L"b.txt");
    OPENFILENAMEW ofn = Request(OFN_FILEMUSTEXIST | OFN_ALLOWMULTISELECT);
    ModalWatcher watcher({TypeFileName(L"\"a.txt\" \"b.txt\"")});
    const BOOL chosen = GetOpenFileNameW(&ofn);
    watcher.Stop();

    ASSERT_TRUE(chosen) << watcher.Report();
    std::vector<std::wstring> parts;
    // The buffer holds the folder, a.txt and b.txt, each followed by a zero, and one more zero.
    // Each turn steps over a string and its zero; the empty string at the end stops the loop.
    for (const wchar_t* p = buffer_.data(); *p; p += wcslen(p) + 1) parts.emplace_back(p);
    EXPECT_EQ((std::vector<std::wstring>{FolderName(), L"a.txt", L"b.txt"}), parts);
    // For a multiple selection nFileOffset is the index of the first name, just past the folder
    // and its zero: a folder of 20 characters gives 21.
    EXPECT_EQ(FolderName().size() + 1, ofn.nFileOffset);
}

TEST_F(FileDialogTest, CancelledDialogReturnsFalseWithoutError) {
    OPENFILENAMEW ofn = Request(0);
    ModalWatcher watcher({CancelDialog(L"Pick")});
    const BOOL chosen = GetOpenFileNameW(&ofn);
    watcher.Stop();

    EXPECT_FALSE(chosen);
    // GetOpenFileNameW returns FALSE for a cancel and for an error alike; a zero here tells the
    // two apart.
    EXPECT_EQ(0u, CommDlgExtendedError());
    EXPECT_EQ(ModalWatcher::kAllStepsDone, watcher.Report());
}

TEST_F(FileDialogTest, SaveOverAnExistingFileAnswersTheNestedPrompt) {
    folder_.AddFile(L"out.txt", "old");
    OPENFILENAMEW ofn = Request(OFN_OVERWRITEPROMPT);
    // The overwrite prompt opens while the save dialog is still waiting, so a single call to
    // GetSaveFileNameW uses up both steps.
    ModalWatcher watcher({TypeFileName(L"out.txt"), AnswerAnyMessage(IDYES)});
    const BOOL chosen = GetSaveFileNameW(&ofn);
    watcher.Stop();

    EXPECT_TRUE(chosen);
    EXPECT_EQ(folder_.PathOf(L"out.txt"), std::wstring(buffer_.data()));
    EXPECT_EQ(ModalWatcher::kAllStepsDone, watcher.Report());
}

TEST_F(FileDialogTest, RefusedOverwriteLeavesTheDialogOpenForTheNextStep) {
    folder_.AddFile(L"out.txt", "old");
    OPENFILENAMEW ofn = Request(OFN_OVERWRITEPROMPT);
    // Answering No goes back to the save dialog instead of closing it, so a third step has to end
    // GetSaveFileNameW.
    ModalWatcher watcher({TypeFileName(L"out.txt"), AnswerAnyMessage(IDNO), CancelDialog(L"Pick")});
    const BOOL chosen = GetSaveFileNameW(&ofn);
    watcher.Stop();

    EXPECT_FALSE(chosen);
    EXPECT_EQ(ModalWatcher::kAllStepsDone, watcher.Report());
    EXPECT_EQ(std::vector<unsigned char>({'o', 'l', 'd'}),
              ReadFileBytes(folder_.PathOf(L"out.txt")));
}

// What the folder browser's callback heard.
struct BrowseLog {
    bool initialized = false;
    std::vector<std::wstring> selections;
};

int CALLBACK LogBrowse(HWND, UINT message, LPARAM lParam, LPARAM data) {
    auto* log = reinterpret_cast<BrowseLog*>(data);
    if (message == BFFM_INITIALIZED) log->initialized = true;
    if (message == BFFM_SELCHANGED) {
        wchar_t path[MAX_PATH] = L"";
        SHGetPathFromIDListW(reinterpret_cast<PCIDLIST_ABSOLUTE>(lParam), path);
        log->selections.emplace_back(path);
    }
    // With BIF_VALIDATE set, zero also answers a BFFM_VALIDATEFAILED notice, and there it lets the
    // dialog close.
    return 0;
}

std::wstring BrowseForFolder(BrowseLog* log) {
    BROWSEINFOW info{};
    info.lpszTitle = L"Choose a folder";
    info.ulFlags = BIF_STATUSTEXT | BIF_EDITBOX | BIF_VALIDATE;
    info.lpfn = LogBrowse;
    info.lParam = reinterpret_cast<LPARAM>(log);
    PIDLIST_ABSOLUTE chosen = SHBrowseForFolderW(&info);
    // Angle brackets cannot occur in a Windows path, so this result cannot be mistaken for a
    // chosen folder.
    if (!chosen) return L"<cancelled>";
    wchar_t path[MAX_PATH] = L"";
    SHGetPathFromIDListW(chosen, path);
    // The caller owns the item list that SHBrowseForFolderW returns, and frees it only after the
    // path has been taken from it.
    CoTaskMemFree(chosen);
    return path;
}

TEST(ModalWatcherFolder, SelectsTheFolderAndConfirms) {
    TempFolder folder;
    const std::wstring target = folder.AddFolder(L"chosen");
    const std::wstring expected = target.substr(0, target.size() - 1);
    BrowseLog log;
    ModalWatcher watcher({ChooseFolder(expected)});
    const std::wstring result = BrowseForFolder(&log);
    watcher.Stop();

    EXPECT_EQ(expected, result) << watcher.Report();
    EXPECT_TRUE(log.initialized);
    ASSERT_FALSE(log.selections.empty());
    // The log can also hold selections made before the wanted one, so only the last entry is
    // compared.
    EXPECT_EQ(expected, log.selections.back());
    ASSERT_EQ(1u, watcher.Seen().size());
    EXPECT_EQ(L"folder", watcher.Seen()[0].kind);
}

TEST(ModalWatcherFolder, CancelledBrowserReturnsNothing) {
    BrowseLog log;
    ModalWatcher watcher({CancelDialog()});
    const std::wstring result = BrowseForFolder(&log);
    watcher.Stop();

    EXPECT_EQ(L"<cancelled>", result);
    EXPECT_EQ(ModalWatcher::kAllStepsDone, watcher.Report());
}

}  // namespace
}  // namespace vexal_test
