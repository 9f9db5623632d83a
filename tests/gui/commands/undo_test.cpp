// 元に戻す in the window: the passes are journaled in vexal.journal, Ctrl+Z
// (outside the edits) and the menu take the last one back after a Yes, the
// list rows show the old names again, and the journal outlives the window.
// Only renames that happened go back; a pass no file of which can go back
// gets its reasons and the offer to pass over it instead of the question;
// a long undo shows the progress window of a pass, whose 中止 leaves the
// rest for the next undo.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <string>
#include <vector>

#include "core/messages.h"
#include "gui/dialogs/delayed_progress.h"
#include "tests/gui/main_window_fixture.h"
#include "tests/gui/support/modal_watcher.h"

namespace vexal_gui_test {
namespace {

using vexal_test::ExpectMessage;
using vexal_test::ExpectMessageAnsweredByEnter;
using vexal_test::ModalWatcher;
using FileNames = std::vector<std::wstring>;

const wchar_t kCaption[] = L"Vexal";

void WriteBytes(const std::wstring& path, const std::string& bytes) {
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, file);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
}

std::string ReadBytes(const std::wstring& path) {
    std::string bytes;
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return "(missing)";
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0)
        bytes.append(buffer, got);
    CloseHandle(file);
    return bytes;
}

// The journal as a pass killed right after its last rename leaves it: its
// last intent without the outcome and the end record that follow it.
std::string CutAfterLastIntent(const std::string& journal) {
    const std::size_t intent = journal.rfind("\nI\t");
    if (intent == std::string::npos) return journal;
    return journal.substr(0, journal.find('\n', intent + 1) + 1);
}

// The journal with a line of garbage after its first outcome record: the
// renames after it cannot be read.
std::string DamagedAfterFirstOutcome(const std::string& journal) {
    const std::size_t outcome = journal.find("\nO\t");
    if (outcome == std::string::npos) return journal;
    const std::size_t end = journal.find('\n', outcome + 1) + 1;
    return journal.substr(0, end) + "garbage\n" + journal.substr(end);
}

std::wstring ConfirmText(int renames) {
    return L"直前の変換で変更した " + std::to_wstring(renames) +
           L" 個のファイル名を元に戻しますか？";
}

const wchar_t kProgressCaption[] = L"変換中";

std::wstring ProblemLine(const std::wstring& path, const std::wstring& oldName,
                         const vchar* reason) {
    return path + L" → " + oldName + L" : " + reason;
}

class UndoTest : public OpenedWindowTest {
  protected:
    void SetUp() override {
        OpenedWindowTest::SetUp();
        folder.AddFile(L"a_1.txt", "1");
        folder.AddFile(L"a_2.txt", "2");
        folder.AddFile(L"keep.txt", "k");
    }

    void TearDown() override {
        CDelayedProgress::SetTiming(CDelayedProgress::kDefaultTiming);
        OpenedWindowTest::TearDown();
    }

    void DropAll() {
        DropPaths(
            {folder.PathOf(L"a_1.txt"), folder.PathOf(L"keep.txt"), folder.PathOf(L"a_2.txt")});
    }

    // Replaces find by replacement in every row, with no box expected.
    void RunReplace(const std::wstring& find, const std::wstring& replacement) {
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
        BYTE saved[256];
        GetKeyboardState(saved);
        BYTE pressed[256];
        std::copy(std::begin(saved), std::end(saved), std::begin(pressed));
        pressed[VK_CONTROL] = pressed[VK_LCONTROL] = 0x80;
        SetKeyboardState(pressed);
        SetFocus(target);
        MSG message{};
        message.hwnd = target;
        message.message = WM_KEYDOWN;
        message.wParam = key;
        message.lParam = 1 | (static_cast<LPARAM>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC)) << 16);
        message.time = GetTickCount();
        Dispatch(message);
        MSG next{};
        while (PeekMessageW(&next, nullptr, 0, 0, PM_REMOVE)) Dispatch(next);
        SetKeyboardState(saved);
    }

    void Dispatch(MSG& message) {
        if (PreTranslateMainMessage(Window(), &message)) return;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }

    // Runs the undo command, answering its question with button, and the
    // boxes after it as given.
    // A long undo shows the progress window, which the watcher leaves alone
    // for `timeout`.
    void UndoAnswering(int button, std::vector<vexal_test::ModalStep> after = {}, int renames = 2,
                       std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
        std::vector<vexal_test::ModalStep> script = {
            ExpectMessage(kCaption, ConfirmText(renames), button)};
        script.insert(script.end(), after.begin(), after.end());
        ModalWatcher watcher(script, timeout);
        Menu(IDM_UNDO);
        watcher.Stop();
        EXPECT_EQ(ModalWatcher::kAllStepsDone, watcher.Report());
    }

    bool UndoGreyed() {
        return (GetMenuState(GetMenu(Window()), IDM_UNDO, MF_BYCOMMAND) & MF_GRAYED) != 0;
    }

    // The edit inside a combo box.
    HWND EditOf(HWND combo) { return FindWindowExW(combo, nullptr, L"Edit", nullptr); }

    vexal_test::TempFolder folder;
};

TEST_F(UndoTest, CtrlZInTheListTakesBackTheLastPassOnDiskAndInTheRows) {
    DropAll();
    RunReplace(L"a_", L"b_");
    ASSERT_EQ((FileNames{L"b_1.txt", L"b_2.txt", L"keep.txt"}), folder.Names());
    ASSERT_EQ((std::vector<ListRow>{{L"keep.txt", folder.Path()},
                                    {L"b_1.txt", folder.Path()},
                                    {L"b_2.txt", folder.Path()}}),
              Rows());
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

TEST_F(UndoTest, CtrlZInAnEditTakesBackTheTypingOnly) {
    DropAll();
    RunReplace(L"a_", L"b_");
    // The window's combo boxes are lists; one with an edit, as a dialog
    // might hold, stands for them.
    const HWND combo = CreateWindowExW(0, L"ComboBox", L"", WS_CHILD | CBS_DROPDOWN, 0, 0, 100, 100,
                                       Window(), nullptr, GetModuleHandleW(nullptr), nullptr);
    const HWND edits[] = {Control(ControlId::kFindEdit),       Control(ControlId::kReplaceEdit),
                          Control(ControlId::kAddTextEdit),    Control(ControlId::kSeparatorEdit),
                          Control(ControlId::kDigitCountEdit), EditOf(combo)};
    for (HWND edit : edits) {
        ASSERT_NE(nullptr, edit);
        SetWindowTextW(edit, L"abc");
        SendMessageW(edit, EM_SETSEL, 3, 3);
        SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"XYZ"));
        ASSERT_EQ(L"abcXYZ", vexal_test::ControlText(edit));
        // No box: the command does not run.
        ModalWatcher watcher({});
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

TEST_F(UndoTest, TheOperationsPassAndACaseOnlyRenameAreTakenBackToo) {
    DropAll();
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
    const std::wstring problems = L"1 個のファイルは元に戻せませんでした。\n\n" +
                                  folder.PathOf(L"b_1.txt") + L" → a_1.txt : " +
                                  Message::kUndoOldNameTaken;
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
    // Undone in part, the pass counts as undone.
    EXPECT_TRUE(UndoGreyed());
}

// No question of how many files go back: the reasons, then whether to pass
// over the pass, No being the default (Enter).
TEST_F(UndoTest, WhenNoFileCanGoBackTheReasonsAreShownAndEnterKeepsThePass) {
    DropAll();
    RunReplace(L"a_", L"b_");
    folder.AddFile(L"a_1.txt", "other");
    folder.AddFile(L"a_2.txt", "other");
    const std::wstring problems =
        L"2 個のファイルは元に戻せませんでした。\n\n" +
        ProblemLine(folder.PathOf(L"b_2.txt"), L"a_2.txt", Message::kUndoOldNameTaken) + L"\n" +
        ProblemLine(folder.PathOf(L"b_1.txt"), L"a_1.txt", Message::kUndoOldNameTaken);
    ModalWatcher watcher({ExpectMessage(kCaption, problems),
                          ExpectMessageAnsweredByEnter(kCaption, Message::kUndoSkipQuestion)});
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

TEST_F(UndoTest, YesPassesOverAPassNoFileOfWhichCanGoBackAndTheOneBeforeIsUndone) {
    DropAll();
    RunReplace(L"keep", L"held");
    RunReplace(L"a_", L"b_");
    folder.AddFile(L"a_1.txt", "other");
    folder.AddFile(L"a_2.txt", "other");
    ModalWatcher watcher(
        {vexal_test::ExpectMessageContaining(kCaption, Message::kUndoOldNameTaken, IDOK),
         ExpectMessage(kCaption, Message::kUndoSkipQuestion, IDYES)});
    Menu(IDM_UNDO);
    watcher.Stop();
    EXPECT_EQ(ModalWatcher::kAllStepsDone, watcher.Report());
    EXPECT_EQ((FileNames{L"a_1.txt", L"a_2.txt", L"b_1.txt", L"b_2.txt", L"held.txt"}),
              folder.Names());
    // The next undo takes back the pass before the one passed over.
    EXPECT_FALSE(UndoGreyed());
    UndoAnswering(IDYES, {}, 1);
    EXPECT_EQ((FileNames{L"a_1.txt", L"a_2.txt", L"b_1.txt", L"b_2.txt", L"keep.txt"}),
              folder.Names());
    EXPECT_TRUE(UndoGreyed());
}

TEST_F(UndoTest, TheReasonsNameTheFirstTenFilesAndCountTheOthers) {
    constexpr int kFiles = 12;
    std::vector<std::wstring> paths;
    for (int i = 0; i < kFiles; ++i) {
        paths.push_back(folder.AddFile(L"m" + std::to_wstring(10 + i) + L".txt", "m"));
    }
    DropPaths(paths);
    RunReplace(L"m", L"n");
    for (int i = 0; i < kFiles; ++i) folder.AddFile(L"m" + std::to_wstring(10 + i) + L".txt", "o");
    // Last rename first.
    std::wstring problems = L"12 個のファイルは元に戻せませんでした。\n";
    for (int i = kFiles - 1; i >= kFiles - 10; --i) {
        const std::wstring number = std::to_wstring(10 + i);
        problems += L"\n" + ProblemLine(folder.PathOf(L"n" + number + L".txt"),
                                        L"m" + number + L".txt", Message::kUndoOldNameTaken);
    }
    problems += L"\nほか 2 個のファイル";
    ModalWatcher watcher({ExpectMessage(kCaption, problems),
                          ExpectMessage(kCaption, Message::kUndoSkipQuestion, IDNO)});
    Menu(IDM_UNDO);
    watcher.Stop();
    EXPECT_EQ(ModalWatcher::kAllStepsDone, watcher.Report());
    EXPECT_FALSE(UndoGreyed());
}

// A pass whose renames all failed left no file under a name it gave: there
// is nothing to count in a question, only that, and the offer to pass over it.
TEST_F(UndoTest, APassWhoseRenamesAllFailedOffersOnlyToBePassedOver) {
    folder.AddFile(L"b_1.txt", "taken");
    DropPaths({folder.PathOf(L"a_1.txt")});
    ModalWatcher pass({vexal_test::ExpectMessageContaining(kCaption, L"a_1.txt → b_1.txt", IDOK)});
    SetText(ControlId::kReplaceEdit, L"b_");
    SetText(ControlId::kFindEdit, L"a_");
    Click(ControlId::kExecute);
    pass.Stop();
    ASSERT_EQ(ModalWatcher::kAllStepsDone, pass.Report());
    ASSERT_FALSE(UndoGreyed());

    ModalWatcher watcher({ExpectMessage(kCaption, Message::kUndoNothingToRestore),
                          ExpectMessage(kCaption, Message::kUndoSkipQuestion, IDYES)});
    Menu(IDM_UNDO);
    watcher.Stop();
    EXPECT_EQ(ModalWatcher::kAllStepsDone, watcher.Report());
    EXPECT_EQ((FileNames{L"a_1.txt", L"a_2.txt", L"b_1.txt", L"keep.txt"}), folder.Names());
    EXPECT_TRUE(UndoGreyed());
}

// The rename of a_2 failed; the user then freed the name and gave the file
// that name by hand. Undo takes back only the rename that happened.
TEST_F(UndoTest, ARenameThatFailedIsNotTakenBackWhenItsFileLaterHasTheNewName) {
    folder.AddFile(L"b_2.txt", "taken");
    DropAll();
    ModalWatcher pass({vexal_test::ExpectMessageContaining(kCaption, L"a_2.txt → b_2.txt", IDOK)});
    SetText(ControlId::kReplaceEdit, L"b_");
    SetText(ControlId::kFindEdit, L"a_");
    Click(ControlId::kExecute);
    pass.Stop();
    ASSERT_EQ(ModalWatcher::kAllStepsDone, pass.Report());
    ASSERT_TRUE(DeleteFileW(folder.PathOf(L"b_2.txt").c_str()));
    ASSERT_TRUE(MoveFileW(folder.PathOf(L"a_2.txt").c_str(), folder.PathOf(L"b_2.txt").c_str()));

    UndoAnswering(IDYES, {}, 1);
    EXPECT_EQ((FileNames{L"a_1.txt", L"b_2.txt", L"keep.txt"}), folder.Names());
}

// A pass killed right after its last rename leaves that intent without an
// outcome: the file goes back only if it is the one renamed, under the new
// name.
struct KilledPassCase {
    const char* name;
    bool replaced;  // another file has taken the new name since
    FileNames after;
};

const KilledPassCase kKilledPassCases[] = {
    {"the file under the new name goes back", false, {L"a_1.txt", L"a_2.txt", L"keep.txt"}},
    {"another file there is left alone", true, {L"a_1.txt", L"b_2.txt", L"keep.txt"}},
};

TEST_F(UndoTest, TheLastRenameOfAKilledPassGoesBackOnlyWhereItsFileIsUnderTheNewName) {
    for (const KilledPassCase& c : kKilledPassCases) {
        SCOPED_TRACE(c.name);
        Gui().ClearList();
        DeleteJournal();
        DropAll();
        RunReplace(L"a_", L"b_");
        WriteBytes(JournalFile(), CutAfterLastIntent(ReadBytes(JournalFile())));
        std::vector<vexal_test::ModalStep> after;
        if (c.replaced) {
            ASSERT_TRUE(DeleteFileW(folder.PathOf(L"b_2.txt").c_str()));
            folder.AddFile(L"b_2.txt", "another");
            after.push_back(ExpectMessage(
                kCaption,
                L"1 個のファイルは元に戻せませんでした。\n\n" +
                    ProblemLine(folder.PathOf(L"b_2.txt"), L"a_2.txt", Message::kUndoReplaced)));
        }
        const std::wstring question =
            c.replaced ? ConfirmText(1) + L"\n（1 個のファイルは元に戻せません）" : ConfirmText(2);
        std::vector<vexal_test::ModalStep> script = {ExpectMessage(kCaption, question, IDYES)};
        script.insert(script.end(), after.begin(), after.end());
        ModalWatcher watcher(script);
        Menu(IDM_UNDO);
        watcher.Stop();
        EXPECT_EQ(ModalWatcher::kAllStepsDone, watcher.Report());
        EXPECT_EQ(c.after, folder.Names());
        // Back to the start for the next case.
        if (c.replaced) {
            ASSERT_TRUE(DeleteFileW(folder.PathOf(L"b_2.txt").c_str()));
            folder.AddFile(L"a_2.txt", "2");
        }
    }
}

TEST_F(UndoTest, APassThatFindsTheJournalDamagedSaysSoAndKeepsItBeside) {
    DropAll();
    RunReplace(L"a_", L"b_");
    const std::string damaged = ReadBytes(JournalFile()) + "garbage\n";
    WriteBytes(JournalFile(), damaged);
    const std::wstring told = std::wstring(Message::kJournalDamagedLead) + L"0" +
                              Message::kJournalDamagedPasses + L"0" +
                              Message::kJournalDamagedRenames + Message::kJournalDamagedKeptLead +
                              L"vexal.journal.damaged-1" + Message::kJournalDamagedKeptTail;
    ModalWatcher watcher({ExpectMessage(kCaption, told)});
    SetText(ControlId::kReplaceEdit, L"c_");
    SetText(ControlId::kFindEdit, L"b_");
    Click(ControlId::kExecute);
    watcher.Stop();
    EXPECT_EQ(ModalWatcher::kAllStepsDone, watcher.Report());
    EXPECT_EQ(damaged, ReadBytes(JournalFile() + L".damaged-1"));
    EXPECT_EQ((FileNames{L"c_1.txt", L"c_2.txt", L"keep.txt"}), folder.Names());
}

// The damage is told before anything else, also when no pass is left.
TEST_F(UndoTest, DamageIsToldWhenNothingIsLeftToUndo) {
    DropAll();
    RunReplace(L"a_", L"b_");
    UndoAnswering(IDYES);
    WriteBytes(JournalFile(), ReadBytes(JournalFile()) + "garbage\n");
    const std::wstring told = std::wstring(Message::kJournalDamagedLead) + L"0" +
                              Message::kJournalDamagedPasses + L"0" +
                              Message::kJournalDamagedRenames + Message::kJournalDamagedKeptLead +
                              L"vexal.journal.damaged-1" + Message::kJournalDamagedKeptTail;
    ModalWatcher watcher(
        {ExpectMessage(kCaption, told), ExpectMessage(kCaption, Message::kNothingToUndo)});
    Menu(IDM_UNDO);
    watcher.Stop();
    EXPECT_EQ(ModalWatcher::kAllStepsDone, watcher.Report());
}

// The damage cuts the pass being undone short: the box says so, and only
// the rename before the damage goes back.
TEST_F(UndoTest, AnUndoOfAPassTheDamageCutShortSaysSoAndTakesBackWhatIsLeft) {
    DropAll();
    RunReplace(L"a_", L"b_");
    const std::string damaged = DamagedAfterFirstOutcome(ReadBytes(JournalFile()));
    WriteBytes(JournalFile(), damaged);
    const std::wstring told =
        std::wstring(Message::kJournalDamagedLead) + L"0" + Message::kJournalDamagedPasses + L"1" +
        Message::kJournalDamagedRenames + Message::kJournalDamagedKeptLead +
        L"vexal.journal.damaged-1" + Message::kJournalDamagedKeptTail + Message::kUndoTargetCut;
    ModalWatcher watcher(
        {ExpectMessage(kCaption, told), ExpectMessage(kCaption, ConfirmText(1), IDYES)});
    Menu(IDM_UNDO);
    watcher.Stop();
    EXPECT_EQ(ModalWatcher::kAllStepsDone, watcher.Report());
    EXPECT_EQ(damaged, ReadBytes(JournalFile() + L".damaged-1"));
    EXPECT_EQ((FileNames{L"a_1.txt", L"b_2.txt", L"keep.txt"}), folder.Names());
    EXPECT_TRUE(UndoGreyed());
}

// An undo of many files, the progress window shown at once.
class LongUndoTest : public UndoTest {
  protected:
    static constexpr int kFiles = 400;

    // Lists kFiles files a1000... of a folder of their own and renames them
    // to b1000... without a progress window.
    void ListAndRename() {
        for (int i = 0; i < kFiles; ++i) {
            names.push_back(L"a" + std::to_wstring(1000 + i));
            many.AddFile(names.back());
            AddRows({{names.back(), many.Path()}});
        }
        CDelayedProgress::SetTiming({kNeverMs, kNeverMs});
        RunReplace(L"a", L"b");
        CDelayedProgress::SetTiming({0, 0});
    }

    // How many of the files are back under their old names.
    int FilesBack() {
        const FileNames now = many.Names();
        return static_cast<int>(std::count_if(now.begin(), now.end(),
                                              [](const std::wstring& n) { return n[0] == L'a'; }));
    }

    static constexpr ULONGLONG kNeverMs = 600000;
    // Long enough for the undo of every file on a busy machine.
    static constexpr std::chrono::milliseconds kLongUndoTimeout = std::chrono::minutes(2);
    vexal_test::TempFolder many;
    std::vector<std::wstring> names;
};

// 中止 stops the undo after the current file: the rows of the files put
// back show their old names in place, the box tells how many went back and
// that the next undo takes back the others, which it does.
TEST_F(LongUndoTest, StopInTheProgressWindowLeavesTheRestForTheNextUndo) {
    ListAndRename();
    ModalWatcher watcher(
        {ExpectMessage(kCaption, ConfirmText(kFiles), IDYES),
         vexal_test::PressButton(IDCANCEL, kProgressCaption),
         vexal_test::ExpectMessageContaining(kCaption, Message::kUndoStoppedLead, IDOK)});
    Menu(IDM_UNDO);
    watcher.Stop();
    EXPECT_EQ(ModalWatcher::kAllStepsDone, watcher.Report());

    const int back = FilesBack();
    EXPECT_GT(back, 0);
    EXPECT_LT(back, kFiles) << "the undo went on to the end";
    const std::vector<vexal_test::DialogRecord> seen = watcher.Seen();
    ASSERT_EQ(3u, seen.size());
    EXPECT_EQ(std::wstring(Message::kUndoStoppedLead) + std::to_wstring(back) +
                  Message::kUndoStoppedRestored + Message::kUndoStoppedRestLead +
                  std::to_wstring(kFiles - back) + Message::kUndoStoppedRestTail,
              seen[2].text);
    // Last renamed first: the files at the end went back, each row in its place.
    std::vector<std::wstring> rows;
    for (int i = 0; i < kFiles; ++i) {
        rows.push_back(i >= kFiles - back ? names[i] : L"b" + names[i].substr(1));
    }
    EXPECT_EQ(rows, Names());
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, many.Names());
    EXPECT_TRUE(IsWindowEnabled(Window()));
    EXPECT_EQ(nullptr, FindWindowW(nullptr, kProgressCaption));

    UndoAnswering(IDYES, {}, kFiles - back, kLongUndoTimeout);
    EXPECT_EQ(names, Names());
    EXPECT_EQ(names, many.Names());
    EXPECT_TRUE(UndoGreyed());
}

// What the progress window showed while undo looked at the files, before
// its question. A thread timer reads it from the wait's own message pump.
struct PlanWindowSeen {
    HWND mainWindow = nullptr;
    bool seen = false;
    std::wstring text;
    bool textFits = false;
    bool mainWindowEnabled = true;
};

PlanWindowSeen planWindowSeen;

// True when `text` in the control's font is no wider than the control.
bool FitsIn(HWND control, const std::wstring& text) {
    const HDC dc = GetDC(control);
    const HGDIOBJ old =
        SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0)));
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    RECT client{};
    GetClientRect(control, &client);
    return size.cx <= client.right;
}

void CALLBACK ReadThePlansProgressWindow(HWND, UINT, UINT_PTR, DWORD) {
    PlanWindowSeen& p = planWindowSeen;
    const HWND progress = FindWindowW(nullptr, kProgressCaption);
    if (p.seen || progress == nullptr || !IsWindowVisible(progress)) return;
    p.seen = true;
    const HWND label = GetDlgItem(progress, IDC_PROGRESS_TEXT);
    p.text = vexal_test::ControlText(label);
    p.textFits = FitsIn(label, p.text);
    p.mainWindowEnabled = IsWindowEnabled(p.mainWindow) != FALSE;
}

// Looking at every file before the question takes a while: the progress
// window shows it, the main window disabled, and its 中止 gives the undo up
// before anything is asked or renamed.
TEST_F(LongUndoTest, ThePlanShowsTheProgressWindowAndItsStopAsksNothing) {
    ListAndRename();
    planWindowSeen = PlanWindowSeen{};
    planWindowSeen.mainWindow = Window();
    const UINT_PTR timer = SetTimer(nullptr, 0, 1, ReadThePlansProgressWindow);
    ModalWatcher watcher({vexal_test::PressButton(IDCANCEL, kProgressCaption)});
    Menu(IDM_UNDO);
    watcher.Stop();
    KillTimer(nullptr, timer);
    EXPECT_EQ(ModalWatcher::kAllStepsDone, watcher.Report());
    ASSERT_TRUE(planWindowSeen.seen);
    EXPECT_EQ(Message::kUndoPlanning, planWindowSeen.text);
    EXPECT_TRUE(planWindowSeen.textFits);
    EXPECT_FALSE(planWindowSeen.mainWindowEnabled);
    EXPECT_TRUE(IsWindowEnabled(Window()));
    for (int i = 0; i < kFiles; ++i) EXPECT_EQ(L"b" + names[i].substr(1), Names()[i]);
    EXPECT_FALSE(UndoGreyed());

    UndoAnswering(IDYES, {}, kFiles, kLongUndoTimeout);
    EXPECT_EQ(names, many.Names());
}

// What a click on ｸﾘｱ made during the undo did: the state seen when it was
// made. A thread timer runs it from the undo's own message pump.
struct ClickDuringUndo {
    HWND mainWindow = nullptr;
    HWND button = nullptr;
    bool clicked = false;
    bool mainWindowEnabled = true;
    bool progressWindowCovered = false;
};

ClickDuringUndo clickDuringUndo;

void CALLBACK ClickClearWhileTheProgressWindowShows(HWND, UINT, UINT_PTR, DWORD) {
    ClickDuringUndo& c = clickDuringUndo;
    const HWND progress = FindWindowW(nullptr, kProgressCaption);
    if (c.clicked || progress == nullptr || !IsWindowVisible(progress)) return;
    // Once the files go back: the window counts them.
    const std::wstring shown = vexal_test::ControlText(GetDlgItem(progress, IDC_PROGRESS_TEXT));
    if (shown.empty() || shown == Message::kUndoPlanning) return;
    c.clicked = true;
    c.mainWindowEnabled = IsWindowEnabled(c.mainWindow) != FALSE;
    RECT covered{};
    RECT button{};
    RECT progressRect{};
    GetWindowRect(c.button, &button);
    GetWindowRect(progress, &progressRect);
    c.progressWindowCovered = IntersectRect(&covered, &button, &progressRect) != FALSE;
    vexal_test::ClickWithTheMouse(c.button);
}

// The click reaches the queue while the main window is disabled, and is
// dropped with the progress window: the list keeps its rows. The same
// click once the undo is over clears the list.
TEST_F(LongUndoTest, AClickDuringTheUndoChangesNothingInTheList) {
    ListAndRename();
    clickDuringUndo = ClickDuringUndo{};
    clickDuringUndo.mainWindow = Window();
    clickDuringUndo.button = Control(ControlId::kClearButton);
    const UINT_PTR timer = SetTimer(nullptr, 0, 1, ClickClearWhileTheProgressWindowShows);
    UndoAnswering(IDYES, {}, kFiles, kLongUndoTimeout);
    KillTimer(nullptr, timer);
    ASSERT_TRUE(clickDuringUndo.clicked);
    EXPECT_FALSE(clickDuringUndo.mainWindowEnabled);
    ASSERT_FALSE(clickDuringUndo.progressWindowCovered) << "the click would not reach the list";
    vexal_test::PumpMessages();
    EXPECT_EQ(names, Names());
    EXPECT_EQ(names, many.Names());

    vexal_test::ClickWithTheMouse(Control(ControlId::kClearButton));
    vexal_test::PumpMessages();
    EXPECT_TRUE(Rows().empty()) << "a click made now reaches the list";
}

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
            RemoveDirectoryW(JournalFile().c_str());
        } else {
            EXPECT_EQ(c.bytes, ReadBytes(JournalFile()));
        }
    }
}

}  // namespace
}  // namespace vexal_gui_test
