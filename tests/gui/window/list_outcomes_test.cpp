// The list's columns 変換後 and 状態 and the sort by a header click, on the
// real window: what the cells show for both pages, each reason a rename
// would fail, the warning colour, and the order after a sort.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/identifiers.h"
#include "res/resource.h"
#include "tests/gui/main_window_fixture.h"

namespace vexal_gui_test {
namespace {

constexpr int kNewNameColumn = 2;
constexpr int kStateColumn = 3;
const std::wstring kFolder = L"C:\\folder\\";

class ListOutcomesTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        OpenMainWindow();
    }
    std::vector<std::wstring> Column(int column) {
        std::vector<std::wstring> texts;
        const int count = static_cast<int>(SendMessageW(ListView(), LVM_GETITEMCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) texts.push_back(CellText(i, column));
        return texts;
    }
    std::vector<std::wstring> NewNames() { return Column(kNewNameColumn); }
    std::vector<std::wstring> States() {
        Gui().RefreshConflicts();
        return Column(kStateColumn);
    }
    // The states as the search on its own thread finds them, after a pause
    // in typing; empty when its result was never applied.
    std::vector<std::wstring> StatesFoundBeside() {
        PauseInTyping();
        if (!RunWindowUntil([this] { return Gui().ConflictsAreCurrent(); })) return {};
        return Column(kStateColumn);
    }
    // Long enough for the search under a loaded Wine, short enough that a
    // search never applied fails the test instead of hanging it.
    static constexpr DWORD kPatienceMs = 60000;
    // Two ticks of the window's timer alike: the pause that starts a search.
    void PauseInTyping() {
        Gui().OnOutcomeTimer();
        Gui().OnOutcomeTimer();
    }
    // Lets the window run (its timer and the search's report) until done()
    // holds; false when it did not within kPatienceMs.
    template <typename Done>
    bool RunWindowUntil(Done done) {
        const DWORD start = GetTickCount();
        while (!done()) {
            if (GetTickCount() - start > kPatienceMs) return false;
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
            vexal_test::PumpMessages();
            Gui().OnOutcomeTimer();
        }
        return true;
    }
    void ClickHeader(int column) {
        NMLISTVIEW click = {};
        click.hdr.hwndFrom = ListView();
        click.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(ListView()));
        click.hdr.code = LVN_COLUMNCLICK;
        click.iItem = -1;
        click.iSubItem = column;
        SendMessageW(Window(), WM_NOTIFY, click.hdr.idFrom, reinterpret_cast<LPARAM>(&click));
    }
    int HeaderFormat(int column) {
        HWND header = reinterpret_cast<HWND>(SendMessageW(ListView(), LVM_GETHEADER, 0, 0));
        HDITEMW item = {};
        item.mask = HDI_FORMAT;
        SendMessageW(header, HDM_GETITEMW, column, reinterpret_cast<LPARAM>(&item));
        return item.fmt & (HDF_SORTUP | HDF_SORTDOWN);
    }
    void Numbering(const std::wstring& separator, int start, int digits) {
        SwitchPage(1);
        Click(ControlId::kNumberCheck);
        Click(ControlId::kNumberBackRadio);
        SetText(ControlId::kSeparatorEdit, separator);
        SetText(ControlId::kStartNumberEdit, std::to_wstring(start));
        SetText(ControlId::kDigitCountEdit, std::to_wstring(digits));
    }
};

using Texts = std::vector<std::wstring>;

TEST_F(ListOutcomesTest, NewNameFollowsTheFindText) {
    AddRows({{L"a.txt", kFolder}, {L"b.txt", kFolder}});
    EXPECT_EQ((Texts{L"", L""}), NewNames());
    SetText(ControlId::kFindEdit, L"a");
    SetText(ControlId::kReplaceEdit, L"x");
    EXPECT_EQ((Texts{L"x.txt", L""}), NewNames());
    SetText(ControlId::kFindEdit, L"b");
    EXPECT_EQ((Texts{L"", L"x.txt"}), NewNames());
    // A refused text: the pass would do nothing.
    SetText(ControlId::kFindEdit, L"b:");
    EXPECT_EQ((Texts{L"", L""}), NewNames());
}

TEST_F(ListOutcomesTest, NewNameFollowsThePageAndNumbersByIndex) {
    AddRows({{L"a.txt", kFolder}, {L"b.txt", kFolder}, {L"c.txt", kFolder}});
    SetText(ControlId::kFindEdit, L"a");
    SetText(ControlId::kReplaceEdit, L"x");
    Numbering(L"-", 1, 3);
    EXPECT_EQ((Texts{L"a-001.txt", L"b-002.txt", L"c-003.txt"}), NewNames());
    Gui().MoveItem(0, 0);
    EXPECT_EQ((Texts{L"b-001.txt", L"a-002.txt", L"c-003.txt"}), NewNames());
    SetText(ControlId::kStartNumberEdit, L"7");
    EXPECT_EQ((Texts{L"b-007.txt", L"a-008.txt", L"c-009.txt"}), NewNames());
    SwitchPage(0);
    EXPECT_EQ((Texts{L"", L"x.txt", L""}), NewNames());
}

TEST_F(ListOutcomesTest, NewNameFollowsTheResetOfTheSettings) {
    AddRows({{L"a.txt", kFolder}});
    SwitchPage(1);
    Click(ControlId::kStoBCheck);
    Click(ControlId::kStoBExtCheck);
    EXPECT_EQ((Texts{L"A.TXT"}), NewNames());
    // The reset unticks the boxes without their notifying the window.
    Menu(IDM_RESET_SETTINGS);
    EXPECT_EQ((Texts{L""}), NewNames());
}

TEST_F(ListOutcomesTest, NewNameIsWhatThePassGives) {
    vexal_test::TempFolder folder;
    for (const wchar_t* name : {L"IMG_2.jpg", L"IMG_10.jpg", L"notes.txt", L"img_3.JPG"}) {
        folder.AddFile(name);
    }
    Gui().AddFolderFiles(folder.Path().c_str());
    SetText(ControlId::kFindEdit, L"img");
    SetText(ControlId::kReplaceEdit, L"pic");
    Texts expected;
    const Texts shown = NewNames();
    const Texts names = Names();
    for (std::size_t i = 0; i < names.size(); ++i) {
        expected.push_back(shown[i].empty() ? names[i] : shown[i]);
    }
    std::sort(expected.begin(), expected.end());
    Click(ControlId::kExecute);
    vexal_test::PumpMessages();
    EXPECT_EQ(expected, folder.Names());
}

struct ConflictCase {
    const char* label;
    std::vector<std::wstring> onDiskOnly;  // files in the folder, not listed
    std::vector<std::wstring> rows;
    bool wildcards;
    std::wstring find;
    std::wstring replacement;
    Texts states;
};

void PrintTo(const ConflictCase& c, std::ostream* os) { *os << c.label; }

class ConflictTest : public ListOutcomesTest, public ::testing::WithParamInterface<ConflictCase> {};

TEST_P(ConflictTest, StateSaysWhyTheRenameWouldFail) {
    const ConflictCase& c = GetParam();
    vexal_test::TempFolder folder;
    for (const std::wstring& name : c.onDiskOnly) folder.AddFile(name);
    for (const std::wstring& name : c.rows) {
        folder.AddFile(name);
        AddRows({{name, folder.Path()}});
    }
    if (c.wildcards) Click(ControlId::kWildcardCheck);
    SetText(ControlId::kFindEdit, c.find);
    SetText(ControlId::kReplaceEdit, c.replacement);
    EXPECT_EQ(c.states, States()) << c.label;
}

const ConflictCase kConflictCases[] = {
    {"two rows one name",
     {},
     {L"x1.txt", L"x2.txt", L"x3.doc"},
     true,
     L"x?",
     L"y",
     {L"", L"重複", L""}},
    {"names differing in case", {}, {L"one_A.txt", L"two_a.txt"}, true, L"*_", L"", {L"", L"重複"}},
    {"a file outside the list", {L"b.txt"}, {L"a.txt"}, false, L"a", L"b", {L"既存"}},
    {"a listed file that stays", {}, {L"a.txt", L"b.txt"}, false, L"a", L"b", {L"既存", L""}},
    {"a listed file that moves first", {}, {L"ab.txt", L"a.txt"}, false, L"a", L"ab", {L"", L""}},
    {"a listed file that moves later",
     {},
     {L"a.txt", L"ab.txt"},
     false,
     L"a",
     L"ab",
     {L"既存", L""}},
    {"trailing blank", {}, {L"a"}, false, L"a", L"b ", {L"不正な名前"}},
    {"nothing left of the name", {}, {L"a.txt"}, false, L"a.txt", L"", {L"不正な名前"}},
    {"no conflict", {}, {L"a.txt", L"b.txt"}, false, L"a", L"c", {L"", L""}},
};

// The search thread works on its own copy of the rows and its own plan; it
// must find what the search over the list itself finds.
TEST_P(ConflictTest, SearchBesideTheWindowFindsTheSameStates) {
    const ConflictCase& c = GetParam();
    vexal_test::TempFolder folder;
    for (const std::wstring& name : c.onDiskOnly) folder.AddFile(name);
    for (const std::wstring& name : c.rows) {
        folder.AddFile(name);
        AddRows({{name, folder.Path()}});
    }
    if (c.wildcards) Click(ControlId::kWildcardCheck);
    SetText(ControlId::kFindEdit, c.find);
    SetText(ControlId::kReplaceEdit, c.replacement);
    EXPECT_EQ(c.states, StatesFoundBeside()) << c.label;
}

INSTANTIATE_TEST_SUITE_P(Kinds, ConflictTest, ::testing::ValuesIn(kConflictCases));

// Rows of one folder on both sides of another folder's rows: each row's
// conflicts are looked for in its own folder, and the new names (more than
// one block of them) are read back as they were made.
TEST_F(ListOutcomesTest, SearchBesideTheWindowReadsEachRowsOwnFolder) {
    constexpr int kRowsPerRun = 10000;
    const std::wstring folderA = L"C:\\a\\";
    const std::wstring folderB = L"C:\\b\\";
    struct FolderRun {
        const std::wstring& folder;
        const wchar_t* prefix;
        const wchar_t* state;
    };
    // p-rows stay; each r-row's new name p... is taken in folder A, free in B.
    const FolderRun runs[] = {{folderA, L"p", L""}, {folderB, L"r", L""}, {folderA, L"r", L"既存"}};
    Texts expected;
    Gui().SetListRedraw(false);
    for (const FolderRun& run : runs) {
        for (int i = 0; i < kRowsPerRun; ++i) {
            const std::wstring name = run.prefix + std::to_wstring(i) + L".txt";
            Gui().InsertItem(Gui().GetItemCount(), run.folder.c_str(), name.c_str());
            expected.push_back(run.state);
        }
    }
    Gui().SetListRedraw(true);
    SetText(ControlId::kFindEdit, L"r");
    SetText(ControlId::kReplaceEdit, L"p");
    EXPECT_EQ(expected, StatesFoundBeside());
    EXPECT_EQ(expected, States());
}

TEST_F(ListOutcomesTest, StateMarksAPathThatWouldReachTheLimit) {
    const std::wstring deep = L"C:\\" + std::wstring(240, L'd') + L"\\";
    AddRows({{L"a.txt", deep}, {L"b.txt", deep}});
    SetText(ControlId::kFindEdit, L"a");
    SetText(ControlId::kReplaceEdit, std::wstring(20, L'a'));
    EXPECT_EQ((Texts{L"長すぎる名前", L""}), States());
    // A new name that alone would reach the limit: the pass leaves the row.
    SetText(ControlId::kReplaceEdit, std::wstring(259, L'a'));
    EXPECT_EQ((Texts{L"", L""}), NewNames());
    EXPECT_EQ((Texts{L"長すぎる名前", L""}), States());
}

// A case-sensitive folder (a Linux folder under Wine) holds all three: each
// row is a file of its own, and the second and third take the first's name.
TEST_F(ListOutcomesTest, StateMarksNamesDifferingOnlyInCaseAsDuplicates) {
    AddRows({{L"readme.txt", kFolder}, {L"ReadMe.txt", kFolder}, {L"README.TXT", kFolder}});
    SetText(ControlId::kFindEdit, L"readme");
    SetText(ControlId::kReplaceEdit, L"notes");
    EXPECT_EQ((Texts{L"notes.txt", L"notes.txt", L"notes.TXT"}), NewNames());
    EXPECT_EQ((Texts{L"", L"重複", L"重複"}), States());
}

// A name takes 255 UTF-16 units, and under Wine a Linux folder 255 UTF-8
// bytes: 85 katakana fit, 86 do not. In C:\ a path of 256 units is short
// enough, its name not.
TEST_F(ListOutcomesTest, StateMarksANameLongerThanTheFolderTakes) {
    AddRows({{L"a.txt", kFolder}, {L"b.txt", kFolder}, {L"a.txt", L"C:\\"}});
    SetText(ControlId::kFindEdit, L"a.txt");
    SetText(ControlId::kReplaceEdit, std::wstring(86, L'\x30A2'));
    EXPECT_EQ((Texts{L"長すぎる名前", L"", L"長すぎる名前"}), States());
    SetText(ControlId::kReplaceEdit, std::wstring(85, L'\x30A2'));
    EXPECT_EQ((Texts{L"", L"", L""}), States());
    SetText(ControlId::kReplaceEdit, std::wstring(256, L'n'));
    EXPECT_EQ((Texts{L"長すぎる名前", L"", L"長すぎる名前"}), States());
    SetText(ControlId::kReplaceEdit, std::wstring(255, L'n'));
    EXPECT_EQ((Texts{L"長すぎる名前", L"", L""}), States());
}

// The add step would reach 260 characters and is left out; the file is
// renamed with the upper step, and the row fails all the same.
TEST_F(ListOutcomesTest, StateMarksANameMadeWithoutAStepThatWasTooLong) {
    AddRows({{L"a.txt", kFolder}, {L"b.txt", kFolder}});
    SwitchPage(1);
    Click(ControlId::kAddCheck);
    SetText(ControlId::kAddTextEdit, std::wstring(255, L'x'));
    Click(ControlId::kStoBCheck);
    EXPECT_EQ((Texts{L"A.txt", L"B.txt"}), NewNames());
    EXPECT_EQ((Texts{L"長すぎる名前", L"長すぎる名前"}), States());
}

TEST_F(ListOutcomesTest, RowsWithAStateAreDrawnInTheWarningColour) {
    AddRows({{L"x1.txt", kFolder}, {L"x2.txt", kFolder}});
    Click(ControlId::kWildcardCheck);
    SetText(ControlId::kFindEdit, L"x?");
    SetText(ControlId::kReplaceEdit, L"y");
    Gui().RefreshConflicts();
    auto draw = [this](DWORD_PTR row, COLORREF* text) {
        NMLVCUSTOMDRAW custom = {};
        custom.nmcd.hdr.hwndFrom = ListView();
        custom.nmcd.hdr.code = NM_CUSTOMDRAW;
        custom.nmcd.dwDrawStage = CDDS_ITEMPREPAINT;
        custom.nmcd.dwItemSpec = row;
        custom.clrText = CLR_DEFAULT;
        const LRESULT result =
            SendMessageW(Window(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&custom));
        *text = custom.clrText;
        return result;
    };
    COLORREF text = 0;
    EXPECT_EQ(CDRF_DODEFAULT, draw(0, &text));
    EXPECT_EQ(CLR_DEFAULT, text);
    EXPECT_EQ(CDRF_NEWFONT, draw(1, &text));
    EXPECT_NE(CLR_DEFAULT, text);
}

TEST_F(ListOutcomesTest, HeaderClickSortsInNaturalOrderAndAgainReverses) {
    for (const wchar_t* name : {L"IMG_10.jpg", L"img_2.jpg", L"IMG_1.jpg", L"a 1.txt", L"_x"}) {
        AddRows({{name, kFolder}});
    }
    ClickHeader(0);
    EXPECT_EQ((Texts{L"_x", L"a 1.txt", L"IMG_1.jpg", L"img_2.jpg", L"IMG_10.jpg"}), Names());
    EXPECT_EQ(HDF_SORTUP, HeaderFormat(0));
    ClickHeader(0);
    EXPECT_EQ((Texts{L"IMG_10.jpg", L"img_2.jpg", L"IMG_1.jpg", L"a 1.txt", L"_x"}), Names());
    EXPECT_EQ(HDF_SORTDOWN, HeaderFormat(0));
    ClickHeader(1);
    EXPECT_EQ(0, HeaderFormat(0));
    EXPECT_EQ(HDF_SORTUP, HeaderFormat(1));
    // The state column does not sort.
    ClickHeader(3);
    EXPECT_EQ(HDF_SORTUP, HeaderFormat(1));
}

TEST_F(ListOutcomesTest, SortIsStableBothWays) {
    AddRows({{L"b", L"C:\\1\\"}, {L"A", L"C:\\2\\"}, {L"a", L"C:\\3\\"}, {L"B", L"C:\\4\\"}});
    ClickHeader(0);
    EXPECT_EQ((std::vector<ListRow>{
                  {L"A", L"C:\\2\\"}, {L"a", L"C:\\3\\"}, {L"b", L"C:\\1\\"}, {L"B", L"C:\\4\\"}}),
              Rows());
    ClickHeader(0);
    EXPECT_EQ((std::vector<ListRow>{
                  {L"b", L"C:\\1\\"}, {L"B", L"C:\\4\\"}, {L"A", L"C:\\2\\"}, {L"a", L"C:\\3\\"}}),
              Rows());
}

TEST_F(ListOutcomesTest, SortKeepsSelectionAndFocusOnTheirRows) {
    AddRows({{L"c", kFolder}, {L"a", kFolder}, {L"b", kFolder}});
    Gui().SelectAllItems();
    ListView_SetItemState(ListView(), 1, 0, LVIS_SELECTED);
    ListView_SetItemState(ListView(), 0, LVIS_FOCUSED, LVIS_FOCUSED);
    ClickHeader(0);
    EXPECT_EQ((Texts{L"a", L"b", L"c"}), Names());
    EXPECT_EQ(2, Gui().GetFocusedItem());
    EXPECT_EQ(0u, RowState(0) & LVIS_SELECTED);
    EXPECT_NE(0u, RowState(1) & LVIS_SELECTED);
    EXPECT_NE(0u, RowState(2) & LVIS_SELECTED);
}

TEST_F(ListOutcomesTest, NumberingFollowsTheSortedOrder) {
    vexal_test::TempFolder folder;
    for (const wchar_t* name : {L"p10.txt", L"p9.txt", L"p1.txt"}) {
        folder.AddFile(name);
        AddRows({{name, folder.Path()}});
    }
    Numbering(L"_", 1, 2);
    ClickHeader(0);
    EXPECT_EQ((Texts{L"p1.txt", L"p9.txt", L"p10.txt"}), Names());
    EXPECT_EQ((Texts{L"p1_01.txt", L"p9_02.txt", L"p10_03.txt"}), NewNames());
    ClickHeader(2);
    ClickHeader(2);
    EXPECT_EQ((Texts{L"p10.txt", L"p9.txt", L"p1.txt"}), Names());
    EXPECT_EQ((Texts{L"p10_01.txt", L"p9_02.txt", L"p1_03.txt"}), NewNames());
    Click(ControlId::kExecute);
    vexal_test::PumpMessages();
    EXPECT_EQ((Texts{L"p10_01.txt", L"p1_03.txt", L"p9_02.txt"}), folder.Names());
}

// A list large enough that its whole-list search takes a while: n0.txt to
// n199999.txt, then m5.txt and q7.txt, which the new names of n5.txt (under
// n -> m) and n7.txt (under n -> q) would clash with.
class LargeListOutcomesTest : public ListOutcomesTest {
  protected:
    static constexpr int kRows = 200000;
    static constexpr int kClashUnderM = 5;
    static constexpr int kClashUnderQ = 7;

    void SetUp() override {
        ListOutcomesTest::SetUp();
        Gui().SetListRedraw(false);
        for (int i = 0; i < kRows; ++i) {
            const std::wstring name = L"n" + std::to_wstring(i) + L".txt";
            Gui().InsertItem(Gui().GetItemCount(), kFolder.c_str(), name.c_str());
        }
        AddRows({{L"m5.txt", kFolder}, {L"q7.txt", kFolder}});
        Gui().SetListRedraw(true);
        SetText(ControlId::kFindEdit, L"n");
    }
    std::wstring State(int row) { return Gui().ShownState(row); }
};

TEST_F(LargeListOutcomesTest, WindowAnswersWhileTheWholeListIsSearched) {
    SetText(ControlId::kReplaceEdit, L"m");
    PauseInTyping();
    // The search runs beside the window: nothing of it is there yet when
    // the tick that started it returns.
    EXPECT_EQ(L"", State(kClashUnderM));
    // Another thread's message is answered while the window waits for it.
    struct Probe {
        HWND window;
        LRESULT sent = 0;
    } probe{Window()};
    HANDLE asker = CreateThread(
        nullptr, 0,
        [](void* data) -> DWORD {
            auto* p = static_cast<Probe*>(data);
            DWORD_PTR answer = 0;
            p->sent =
                SendMessageTimeoutW(p->window, WM_NULL, 0, 0, SMTO_NORMAL, kPatienceMs, &answer);
            return 0;
        },
        &probe, 0, nullptr);
    ASSERT_NE(nullptr, asker);
    EXPECT_TRUE(RunWindowUntil([asker] { return WaitForSingleObject(asker, 0) == WAIT_OBJECT_0; }));
    CloseHandle(asker);
    EXPECT_NE(0, probe.sent);
    EXPECT_TRUE(RunWindowUntil([this] { return State(kClashUnderM) == L"既存"; }));
    EXPECT_EQ(L"", State(kClashUnderQ));
}

TEST_F(LargeListOutcomesTest, ChangeDuringTheSearchGivesTheNewResult) {
    SetText(ControlId::kReplaceEdit, L"m");
    PauseInTyping();
    SetText(ControlId::kReplaceEdit, L"q");
    EXPECT_TRUE(RunWindowUntil([this] { return State(kClashUnderQ) == L"既存"; }));
    EXPECT_EQ(L"", State(kClashUnderM));
}

}  // namespace
}  // namespace vexal_gui_test
