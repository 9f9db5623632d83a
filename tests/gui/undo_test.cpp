// 元に戻す in the window: the passes are journaled in vexal.journal, Ctrl+Z
// (outside the edits) and the menu take the last one back after a Yes, the
// list rows show the old names again, and the journal outlives the window.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "core/messages.h"
#include "tests/gui/main_window_fixture.h"
#include "tests/gui/support/modal_watcher.h"

namespace vexal_gui_test {
namespace {

using vexal_test::ExpectMessage;
using vexal_test::ModalWatcher;
using FileNames = std::vector<std::wstring>;

// The title that the undo question and its follow-up boxes must carry. The test of the unusable
// journals expects "Error" instead, so the caption is part of what each script checks.
const wchar_t kCaption[] = L"Vexal";

// Replaces the whole content: CREATE_ALWAYS cuts an existing file to nothing first. The share mode
// is 0, so the open fails while another handle to the file is held. ASSERT_NE needs a function
// that returns void, which this one does; on failure it leaves this helper and not the calling
// test.
void WriteBytes(const std::wstring& path, const std::string& bytes) {
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, file);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
}

// A file that cannot be opened gives the text "(missing)", so a comparison fails with something
// readable and a lost file is not mistaken for an empty one.
std::string ReadBytes(const std::wstring& path) {
    std::string bytes;
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return "(missing)";
    char buffer[4096];
    DWORD got = 0;
    // At the end of a file ReadFile succeeds with a count of 0, so the count ends the loop and the
    // result covers errors. A file of 5000 bytes comes as 4096, then 904, then 0.
    while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0)
        bytes.append(buffer, got);
    CloseHandle(file);
    return bytes;
}

// The number is that of the files that can go back, not the size of the pass: when one of two old
// names is taken, the question says 1 and a second line, added by that test, tells of the other.
std::wstring ConfirmText(int renames) {
    return L"直前の変換で変更した " + std::to_wstring(renames) +
           L" 個のファイル名を元に戻しますか？";
}

// Each test starts with two files that the pass "a_" to "b_" renames and one, keep.txt, that it
// does not touch. That is why UndoAnswering expects 2 renames unless told otherwise. A test first
// fills the list with DropAll, then makes a pass, then undoes it through the menu or the key and
// compares the folder with the rows.
class UndoTest : public OpenedWindowTest {
  protected:
    // The base class opens the window first. The files then exist on disk, but the list has no
    // rows until DropAll.
    void SetUp() override {
        OpenedWindowTest::SetUp();
        folder.AddFile(L"a_1.txt", "1");
        folder.AddFile(L"a_2.txt", "2");
        folder.AddFile(L"keep.txt", "k");
    }

    // keep.txt goes between the other two so that a change of row order shows: dropped as a_1,
    // keep, a_2, the rows stand as keep, b_1, b_2 after the replace pass.
    void DropAll() {
        DropPaths(
            {folder.PathOf(L"a_1.txt"), folder.PathOf(L"keep.txt"), folder.PathOf(L"a_2.txt")});
    }

    // Replaces find by replacement in every row, with no box expected.
    void RunReplace(const std::wstring& find, const std::wstring& replacement) {
        // The watcher has to run before the click, because a modal box holds up the code that
        // opened it until somebody answers.
        ModalWatcher watcher({});
        SetText(ControlId::kReplaceEdit, replacement);
        SetText(ControlId::kFindEdit, find);
        Click(ControlId::kExecute);
        watcher.Stop();
        EXPECT_EQ(ModalWatcher::kAllStepsDone, watcher.Report());
    }

    // Presses a key in target as the message loop would hand it on: the
    // program's own translation first, then the window that has the key.
    // The messages the key leads to (the edit's typed character) are
    // handled the same way.
    void PressInLoop(UINT key, HWND target) {
        // A WM_KEYDOWN made by hand does not change the thread's key state, yet accelerators and
        // TranslateMessage read Ctrl from there. The state is therefore set for the length of the
        // call and put back at the end.
        BYTE saved[256];
        GetKeyboardState(saved);
        BYTE pressed[256];
        std::copy(std::begin(saved), std::end(saved), std::begin(pressed));
        // 0x80 is the bit for "down". The general Ctrl key and the left one have separate entries,
        // and a real press sets both.
        pressed[VK_CONTROL] = pressed[VK_LCONTROL] = 0x80;
        SetKeyboardState(pressed);
        SetFocus(target);
        MSG message{};
        message.hwnd = target;
        message.message = WM_KEYDOWN;
        message.wParam = key;
        // The low word is the repeat count and bits 16 to 23 are the scan code: scan code 0x2C
        // gives 0x002C0001.
        message.lParam = 1 | (static_cast<LPARAM>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC)) << 16);
        message.time = GetTickCount();
        // When the program does not take the key, TranslateMessage merely posts the WM_CHAR, 0x1A
        // for Ctrl+Z. The loop below has to fetch it while Ctrl still counts as down, or the edit
        // would not have acted by the time the test looks at it.
        Dispatch(message);
        MSG next{};
        while (PeekMessageW(&next, nullptr, 0, 0, PM_REMOVE)) Dispatch(next);
        SetKeyboardState(saved);
    }

    // A message the program has taken goes no further, so no character is made from it and the
    // focused control never sees the key.
    void Dispatch(MSG& message) {
        if (PreTranslateMainMessage(Window(), &message)) return;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }

    // Runs the undo command, answering its question with button, and the
    // boxes after it as given.
    void UndoAnswering(int button, std::vector<vexal_test::ModalStep> after = {}, int renames = 2) {
        // The question comes first and the boxes in after follow in the order given. The script
        // must be complete before the watcher starts on it.
        std::vector<vexal_test::ModalStep> script = {
            ExpectMessage(kCaption, ConfirmText(renames), button)};
        script.insert(script.end(), after.begin(), after.end());
        ModalWatcher watcher(script);
        Menu(IDM_UNDO);
        watcher.Stop();
        EXPECT_EQ(ModalWatcher::kAllStepsDone, watcher.Report());
    }

    // GetMenuState answers -1, which has every bit set, for a command the menu lacks, so a missing
    // item reads as grey too.
    bool UndoGreyed() {
        return (GetMenuState(GetMenu(Window()), IDM_UNDO, MF_BYCOMMAND) & MF_GRAYED) != 0;
    }

    // The edit inside a combo box.
    HWND EditOf(HWND combo) { return FindWindowExW(combo, nullptr, L"Edit", nullptr); }

    vexal_test::TempFolder folder;
};

// The replace pass moved the renamed rows behind keep.txt. The undo changes the names where the
// rows stand now and does not return to the order of the drop.
TEST_F(UndoTest, CtrlZInTheListTakesBackTheLastPassOnDiskAndInTheRows) {
    DropAll();
    RunReplace(L"a_", L"b_");
    ASSERT_EQ((FileNames{L"b_1.txt", L"b_2.txt", L"keep.txt"}), folder.Names());
    ASSERT_EQ((std::vector<ListRow>{{L"keep.txt", folder.Path()},
                                    {L"b_1.txt", folder.Path()},
                                    {L"b_2.txt", folder.Path()}}),
              Rows());
    // size() is the length of the path, not of the file: the first half asks that there is a path,
    // the second that something exists there.
    ASSERT_TRUE(JournalFile().size() > 0 &&
                GetFileAttributesW(JournalFile().c_str()) != INVALID_FILE_ATTRIBUTES);

    ModalWatcher watcher({ExpectMessage(kCaption, ConfirmText(2), IDYES)});
    PressInLoop('Z', ListView());
    watcher.Stop();
    EXPECT_EQ(ModalWatcher::kAllStepsDone, watcher.Report());

    EXPECT_EQ((FileNames{L"a_1.txt", L"a_2.txt", L"keep.txt"}), folder.Names());
    // In place: the rows keep their positions.
    EXPECT_EQ((std::vector<ListRow>{{L"keep.txt", folder.Path()},
                                    {L"a_1.txt", folder.Path()},
                                    {L"a_2.txt", folder.Path()}}),
              Rows());
}

// The pass made first matters: with something to undo, a Ctrl+Z that reached the command would
// bring up the question, so its absence proves something.
TEST_F(UndoTest, CtrlZInAnEditTakesBackTheTypingOnly) {
    DropAll();
    RunReplace(L"a_", L"b_");
    // The window's combo boxes are lists; one with an edit, as a dialog
    // might hold, stands for them.
    const HWND combo = CreateWindowExW(0, L"ComboBox", L"", WS_CHILD | CBS_DROPDOWN, 0, 0, 100, 100,
                                       Window(), nullptr, GetModuleHandleW(nullptr), nullptr);
    // The digit-count edit can hold letters here because ES_NUMBER filters typed characters, not
    // text set by message. For the combo box the inner edit is taken, as that is the window which
    // has the focus while typing.
    const HWND edits[] = {Control(ControlId::kFindEdit),       Control(ControlId::kReplaceEdit),
                          Control(ControlId::kAddTextEdit),    Control(ControlId::kSeparatorEdit),
                          Control(ControlId::kDigitCountEdit), EditOf(combo)};
    for (HWND edit : edits) {
        ASSERT_NE(nullptr, edit);
        SetWindowTextW(edit, L"abc");
        // SetWindowTextW empties the edit's undo buffer, and TRUE makes the insertion at the end
        // undoable. One undo thus leads from "abcXYZ" to "abc" and no further.
        SendMessageW(edit, EM_SETSEL, 3, 3);
        SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"XYZ"));
        ASSERT_EQ(L"abcXYZ", vexal_test::ControlText(edit));
        // No box: the command does not run.
        ModalWatcher watcher({});
        // The recorder would also catch a command that was sent but showed no box.
        CommandRecorder recorder(Window());
        PressInLoop('Z', edit);
        watcher.Stop();
        EXPECT_EQ(ModalWatcher::kAllStepsDone, watcher.Report());
        EXPECT_EQ(L"abc", vexal_test::ControlText(edit));
        EXPECT_TRUE(recorder.MenuCommands().empty());
    }
    DestroyWindow(combo);
    EXPECT_EQ((FileNames{L"b_1.txt", L"b_2.txt", L"keep.txt"}), folder.Names());
    EXPECT_FALSE(UndoGreyed());
}

TEST_F(UndoTest, TheMenuItemIsGreyWhileThereIsNothingToUndo) {
    EXPECT_TRUE(UndoGreyed());
    DropAll();
    RunReplace(L"nothing", L"x");
    EXPECT_TRUE(UndoGreyed()) << "a pass that renamed nothing leaves nothing to undo";
    RunReplace(L"a_", L"b_");
    EXPECT_FALSE(UndoGreyed());
    UndoAnswering(IDYES);
    EXPECT_TRUE(UndoGreyed());
    // Opening the menu looks at the journal again: another program may have
    // written it meanwhile.
    RunReplace(L"a_", L"c_");
    EXPECT_FALSE(UndoGreyed());
    // The journal vanishes behind the window's back, so the item stays as it was until the menu is
    // opened. The message imitates that: it carries the second popup's handle and its position, 1,
    // and the two must agree.
    DeleteJournal();
    SendMessageW(Window(), WM_INITMENUPOPUP,
                 reinterpret_cast<WPARAM>(GetSubMenu(GetMenu(Window()), 1)), 1);
    EXPECT_TRUE(UndoGreyed());
}

TEST_F(UndoTest, NoLeavesFilesRowsAndTheJournalAsTheyWere) {
    DropAll();
    RunReplace(L"a_", L"b_");
    const std::vector<ListRow> rows = Rows();
    UndoAnswering(IDNO);
    EXPECT_EQ((FileNames{L"b_1.txt", L"b_2.txt", L"keep.txt"}), folder.Names());
    EXPECT_EQ(rows, Rows());
    EXPECT_FALSE(UndoGreyed());
    // The pass is still there to undo.
    UndoAnswering(IDYES);
    EXPECT_EQ((FileNames{L"a_1.txt", L"a_2.txt", L"keep.txt"}), folder.Names());
}

// The passes lie on each other like a stack. The file a_1 went to b_1 and then to c_1, so the
// first undo asks about 1 file, the second about 2, and the third finds nothing and says so
// instead of asking.
TEST_F(UndoTest, EachUndoGoesOnePassFurtherBack) {
    DropAll();
    RunReplace(L"a_", L"b_");
    RunReplace(L"b_1", L"c_1");
    EXPECT_EQ((FileNames{L"b_2.txt", L"c_1.txt", L"keep.txt"}), folder.Names());
    UndoAnswering(IDYES, {}, 1);
    EXPECT_EQ((FileNames{L"b_1.txt", L"b_2.txt", L"keep.txt"}), folder.Names());
    UndoAnswering(IDYES, {}, 2);
    EXPECT_EQ((FileNames{L"a_1.txt", L"a_2.txt", L"keep.txt"}), folder.Names());
    ModalWatcher watcher({ExpectMessage(kCaption, Message::kNothingToUndo)});
    Menu(IDM_UNDO);
    watcher.Stop();
    EXPECT_EQ(ModalWatcher::kAllStepsDone, watcher.Report());
}

// The upper-casing hits keep.txt as well, hence 3 renames, and with each row renamed the order of
// the drop remains. Where names ignore case, a_1.txt and A_1.txt are one file, so the undo must
// not take the file itself for another that holds its old name.
TEST_F(UndoTest, TheOperationsPassAndACaseOnlyRenameAreTakenBackToo) {
    DropAll();
    // The execute button is common to the pages, so the operations page has to be the current one
    // when it is clicked.
    SwitchPage(1);
    Click(ControlId::kStoBCheck);
    Click(ControlId::kExecute);
    // The extension is left as it is: only the names change case.
    ASSERT_EQ((FileNames{L"A_1.txt", L"A_2.txt", L"KEEP.txt"}), folder.Names());
    UndoAnswering(IDYES, {}, 3);
    EXPECT_EQ((FileNames{L"a_1.txt", L"a_2.txt", L"keep.txt"}), folder.Names());
    EXPECT_EQ((std::vector<ListRow>{{L"a_1.txt", folder.Path()},
                                    {L"keep.txt", folder.Path()},
                                    {L"a_2.txt", folder.Path()}}),
              Rows());
}

// After the restart the list is empty, so the undo has to work from the journal alone. It renames
// the files on disk and adds no rows for them.
TEST_F(UndoTest, TheJournalSurvivesARestartAndTheSettingsReset) {
    DropAll();
    RunReplace(L"a_", L"b_");
    Menu(IDM_RESET_SETTINGS);
    RestartMainWindow();
    EXPECT_TRUE(Rows().empty());
    EXPECT_FALSE(UndoGreyed());
    UndoAnswering(IDYES);
    EXPECT_EQ((FileNames{L"a_1.txt", L"a_2.txt", L"keep.txt"}), folder.Names());
    EXPECT_TRUE(Rows().empty());
}

TEST_F(UndoTest, RowsRemovedFromTheListByThePassAreNotBroughtBack) {
    DropAll();
    Click(ControlId::kRemoveCheck);
    RunReplace(L"a_", L"b_");
    ASSERT_EQ((std::vector<ListRow>{{L"keep.txt", folder.Path()}}), Rows());
    UndoAnswering(IDYES);
    EXPECT_EQ((FileNames{L"a_1.txt", L"a_2.txt", L"keep.txt"}), folder.Names());
    EXPECT_EQ((std::vector<ListRow>{{L"keep.txt", folder.Path()}}), Rows());
}

TEST_F(UndoTest, FilesThatCannotGoBackAreNamedInOneBoxAndLeftAlone) {
    DropAll();
    RunReplace(L"a_", L"b_");
    // Another file has taken the first file's old name.
    folder.AddFile(L"a_1.txt", "other");
    // Each problem line has the full path of the present name, then the old name without its
    // folder, then the reason.
    const std::wstring problems = L"1 個のファイルは元に戻せませんでした。\n\n" +
                                  folder.PathOf(L"b_1.txt") + L" → a_1.txt : " +
                                  Message::kUndoOldNameTaken;
    // Two boxes in a row: the question counts what can go back and what cannot, and the list of
    // problems follows after the Yes.
    ModalWatcher watcher(
        {ExpectMessage(kCaption, ConfirmText(1) + L"\n（1 個のファイルは元に戻せません）", IDYES),
         ExpectMessage(kCaption, problems)});
    Menu(IDM_UNDO);
    watcher.Stop();
    EXPECT_EQ(ModalWatcher::kAllStepsDone, watcher.Report());
    EXPECT_EQ((FileNames{L"a_1.txt", L"a_2.txt", L"b_1.txt", L"keep.txt"}), folder.Names());
    EXPECT_EQ((std::vector<ListRow>{{L"keep.txt", folder.Path()},
                                    {L"b_1.txt", folder.Path()},
                                    {L"a_2.txt", folder.Path()}}),
              Rows());
}

// With nothing that could go back there is no question to answer, so the script holds the list of
// reasons alone. It names b_2 before b_1: the undo works through the pass from its end.
TEST_F(UndoTest, WhenNoFileCanGoBackOnlyTheReasonsAreShownAndThePassStays) {
    DropAll();
    RunReplace(L"a_", L"b_");
    folder.AddFile(L"a_1.txt", "other");
    folder.AddFile(L"a_2.txt", "other");
    const std::wstring problems = L"2 個のファイルは元に戻せませんでした。\n\n" +
                                  folder.PathOf(L"b_2.txt") + L" → a_2.txt : " +
                                  Message::kUndoOldNameTaken + L"\n" + folder.PathOf(L"b_1.txt") +
                                  L" → a_1.txt : " + Message::kUndoOldNameTaken;
    ModalWatcher watcher({ExpectMessage(kCaption, problems)});
    Menu(IDM_UNDO);
    watcher.Stop();
    EXPECT_EQ(ModalWatcher::kAllStepsDone, watcher.Report());
    EXPECT_EQ((FileNames{L"a_1.txt", L"a_2.txt", L"b_1.txt", L"b_2.txt", L"keep.txt"}),
              folder.Names());
    // Nothing was recorded: once the names are free the same pass goes back.
    EXPECT_FALSE(UndoGreyed());
    ASSERT_TRUE(DeleteFileW(folder.PathOf(L"a_1.txt").c_str()));
    ASSERT_TRUE(DeleteFileW(folder.PathOf(L"a_2.txt").c_str()));
    UndoAnswering(IDYES);
    EXPECT_EQ((FileNames{L"a_1.txt", L"a_2.txt", L"keep.txt"}), folder.Names());
}

TEST_F(UndoTest, APassThatFindsTheJournalDamagedSaysSoAndKeepsItBeside) {
    DropAll();
    RunReplace(L"a_", L"b_");
    // The added line follows a pass that is still whole, so the damage sits at the end of the
    // journal.
    const std::string damaged = ReadBytes(JournalFile()) + "garbage\n";
    WriteBytes(JournalFile(), damaged);
    const std::wstring told = std::wstring(Message::kJournalDamagedLead) + L"0" +
                              Message::kJournalDamagedPasses + L"0" +
                              Message::kJournalDamagedRenames + Message::kJournalDamagedKeptLead +
                              L"vexal.journal.damaged-1" + Message::kJournalDamagedKeptTail;
    // RunReplace cannot be used here, as it expects no box. After this one the pass goes on, and
    // the files end up with their c_ names.
    ModalWatcher watcher({ExpectMessage(kCaption, told)});
    SetText(ControlId::kReplaceEdit, L"c_");
    SetText(ControlId::kFindEdit, L"b_");
    Click(ControlId::kExecute);
    watcher.Stop();
    EXPECT_EQ(ModalWatcher::kAllStepsDone, watcher.Report());
    // The file put aside must equal the damaged journal byte for byte, the readable part included.
    EXPECT_EQ(damaged, ReadBytes(JournalFile() + L".damaged-1"));
    EXPECT_EQ((FileNames{L"c_1.txt", L"c_2.txt", L"keep.txt"}), folder.Names());
}

// One way to make the journal unusable, with the text of the error box it must lead to. The bytes
// are not used when a folder takes the name.
struct UnusableJournal {
    const char* name;
    bool folder;        // the journal's name is taken by a folder
    const char* bytes;  // otherwise the file holds these
    const vchar* message;
};

const UnusableJournal kUnusableJournals[] = {
    {"folder", true, "", Message::kJournalUnwritable},
    {"foreign", false, "not a journal\n", Message::kJournalForeign},
};

TEST_F(UndoTest, AJournalThatCannotBeUsedStopsThePassBeforeItsFirstRename) {
    for (const UnusableJournal& c : kUnusableJournals) {
        SCOPED_TRACE(c.name);
        // Both cases run in the same window, so each starts without a journal and, further down,
        // with an emptied list that is filled again.
        DeleteJournal();
        if (c.folder) {
            ASSERT_TRUE(CreateDirectoryW(JournalFile().c_str(), nullptr));
        } else {
            WriteBytes(JournalFile(), c.bytes);
        }
        Gui().ClearList();
        DropAll();
        ModalWatcher watcher({ExpectMessage(L"Error", c.message)});
        SetText(ControlId::kReplaceEdit, L"b_");
        SetText(ControlId::kFindEdit, L"a_");
        Click(ControlId::kExecute);
        watcher.Stop();
        EXPECT_EQ(ModalWatcher::kAllStepsDone, watcher.Report());
        EXPECT_EQ((FileNames{L"a_1.txt", L"a_2.txt", L"keep.txt"}), folder.Names());
        if (c.folder) {
            // The path has to be free again before the next case writes a file there.
            RemoveDirectoryW(JournalFile().c_str());
        } else {
            // A file that is not a journal must keep its content; ReadBytes returns a std::string,
            // so the contents are compared and not the pointers.
            EXPECT_EQ(c.bytes, ReadBytes(JournalFile()));
        }
    }
}

}  // namespace
}  // namespace vexal_gui_test
