// The find and replace histories behind the Save, Load and Del buttons.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/gui/main_window_fixture.h"

namespace vexal_gui_test {
namespace {

// Drives the find and the replace history through the window's own buttons and reads the results
// back from the combo boxes and edits. Each record lists the five controls of one history, and the
// HistoryTest cases run once per record, so both histories have to behave alike. The fixture's
// helpers ask the controls afresh on each call and keep no copy of the entries. A second fixture
// at the end calls the history functions with control identifiers directly and checks that a
// loaded entry reaches the preview.
struct HistoryCase {
    const char* name;
    int32_t combo;
    int32_t edit;
    int32_t save;
    int32_t load;
    int32_t del;
    // Prints as its name in gtest's messages.
    friend void PrintTo(const HistoryCase& c, std::ostream* os) { *os << c.name; }
};

const HistoryCase kHistories[] = {
    {"find", ControlId::kFindHistory, ControlId::kFindEdit, ControlId::kFindHistorySave,
     ControlId::kFindHistoryLoad, ControlId::kFindHistoryDel},
    {"replace", ControlId::kReplaceHistory, ControlId::kReplaceEdit, ControlId::kReplaceHistorySave,
     ControlId::kReplaceHistoryLoad, ControlId::kReplaceHistoryDel},
};

class HistoryTest : public OpenedWindowTest, public ::testing::WithParamInterface<HistoryCase> {
  protected:
    HWND Combo() { return Control(GetParam().combo); }
    std::vector<std::wstring> Entries() {
        std::vector<std::wstring> entries;
        const LRESULT count = SendMessageW(Combo(), CB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i) {
            // CB_GETLBTEXT takes no buffer size, so the array must hold the longest entry and its
            // terminator: 259 characters need 260 places, and this has 261.
            wchar_t text[MAX_PATH + 1] = L"";
            SendMessageW(Combo(), CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
            entries.push_back(text);
        }
        return entries;
    }
    LRESULT Selection() { return SendMessageW(Combo(), CB_GETCURSEL, 0, 0); }
    // Puts entries straight into the combo box, without the Save button. A selected value of -1
    // clears the selection.
    void Fill(const std::vector<std::wstring>& entries, LRESULT selected) {
        for (const std::wstring& e : entries) {
            SendMessageW(Combo(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(e.c_str()));
        }
        SendMessageW(Combo(), CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
    }
    void Save(const std::wstring& text) {
        SetText(GetParam().edit, text);
        Click(GetParam().save);
    }
};

TEST_P(HistoryTest, SaveIntoAnEmptyHistoryAddsAndSelectsTheText) {
    Save(L"abc");
    EXPECT_EQ(std::vector<std::wstring>{L"abc"}, Entries());
    EXPECT_EQ(0, Selection());
}

// Repeated texts are not merged and an empty one is not refused: three saves give three entries.
TEST_P(HistoryTest, SaveAddsEmptyAndRepeatedTextsLikeAnyOther) {
    Save(L"");
    Save(L"x");
    Save(L"x");
    EXPECT_EQ((std::vector<std::wstring>{L"", L"x", L"x"}), Entries());
}

// Only the first save into an empty history selects its entry. Here index 1 stays selected
// although the new text lands at index 3.
TEST_P(HistoryTest, SaveKeepsTheSelectionOfAFilledHistory) {
    Fill({L"a", L"b", L"c"}, 1);
    Save(L"d");
    EXPECT_EQ((std::vector<std::wstring>{L"a", L"b", L"c", L"d"}), Entries());
    EXPECT_EQ(1, Selection());
}

// The text typed is 259 + 3 = 262 characters long, and the entry must end before "cut".
TEST_P(HistoryTest, SaveTakesTheWholeTextUpTo259Characters) {
    const std::wstring longest(259, L'L');
    Save(longest + L"cut");
    EXPECT_EQ(std::vector<std::wstring>{longest}, Entries());
}

// The old text is longer than the entry, so a load that overwrote only its start would leave a
// tail behind.
TEST_P(HistoryTest, LoadReplacesTheWholeTextOfTheEditAndKeepsTheEntry) {
    Fill({L"first", L"second"}, 1);
    SetText(GetParam().edit, L"old text");
    Click(GetParam().load);
    EXPECT_EQ(L"second", Text(GetParam().edit));
    EXPECT_EQ((std::vector<std::wstring>{L"first", L"second"}), Entries());
    EXPECT_EQ(1, Selection());
}

TEST_P(HistoryTest, LoadAndDelDoNothingWithoutASelection) {
    Fill({L"a"}, -1);
    SetText(GetParam().edit, L"kept");
    Click(GetParam().load);
    Click(GetParam().del);
    EXPECT_EQ(L"kept", Text(GetParam().edit));
    EXPECT_EQ(std::vector<std::wstring>{L"a"}, Entries());
}

TEST_P(HistoryTest, TheOtherHistoryIsNotTouched) {
    // Picks the record that is not under test, which works because the table holds exactly two.
    const HistoryCase& other =
        GetParam().combo == ControlId::kFindHistory ? kHistories[1] : kHistories[0];
    SetText(other.edit, L"other");
    Save(L"mine");
    EXPECT_EQ(0, SendMessageW(Control(other.combo), CB_GETCOUNT, 0, 0));
    EXPECT_EQ(L"other", Text(other.edit));
}

struct DeleteCase {
    const char* name;
    LRESULT selected;
    std::vector<std::wstring> left;
    LRESULT selectedAfter;
};

// When the last entry goes there is no successor, so the one before it is selected: deleting index
// 2 of a, b, c selects index 1, b.
const DeleteCase kDeleteCases[] = {
    {"middle_entry", 1, {L"a", L"c"}, 1},
    {"last_entry", 2, {L"a", L"b"}, 1},
    {"first_entry", 0, {L"b", L"c"}, 0},
};

TEST_P(HistoryTest, DelRemovesTheSelectedEntryAndSelectsItsSuccessor) {
    for (const DeleteCase& c : kDeleteCases) {
        SCOPED_TRACE(c.name);
        // All cases share one window, so the entries left by the previous case are cleared first.
        SendMessageW(Combo(), CB_RESETCONTENT, 0, 0);
        Fill({L"a", L"b", L"c"}, c.selected);
        Click(GetParam().del);
        EXPECT_EQ(c.left, Entries());
        EXPECT_EQ(c.selectedAfter, Selection());
    }
}

TEST_P(HistoryTest, DelOnTheOnlyEntryLeavesAnEmptyListWithoutSelection) {
    Fill({L"only"}, 0);
    Click(GetParam().del);
    EXPECT_TRUE(Entries().empty());
    EXPECT_EQ(CB_ERR, Selection());
}

INSTANTIATE_TEST_SUITE_P(Histories, HistoryTest, ::testing::ValuesIn(kHistories),
                         [](const ::testing::TestParamInfo<HistoryCase>& info) {
                             return std::string(info.param.name);
                         });

class HistoryIdentifierTest : public MainWindowTest {};

TEST_F(HistoryIdentifierTest, OtherIdentifiersThanTheTwoComboBoxesDoNothing) {
    OpenMainWindow();
    SetText(ControlId::kFindEdit, L"f");
    SetText(ControlId::kReplaceEdit, L"r");
    // None of these numbers may be the identifier of a history combo box, or the calls would have
    // an effect. Both edits hold text beforehand so that a wrong load would show.
    for (int32_t id : {0, 101, 108, 110, 112}) {
        SCOPED_TRACE(id);
        Gui().SaveToHistory(id);
        Gui().LoadFromHistory(id);
        Gui().DeleteFromHistory(id);
    }
    EXPECT_EQ(0, SendMessageW(Control(ControlId::kFindHistory), CB_GETCOUNT, 0, 0));
    EXPECT_EQ(0, SendMessageW(Control(ControlId::kReplaceHistory), CB_GETCOUNT, 0, 0));
    EXPECT_EQ(L"f", Text(ControlId::kFindEdit));
    EXPECT_EQ(L"r", Text(ControlId::kReplaceEdit));
}

// The test never types into the find edit, so the preview x.txt can only come from the loaded
// "abc" being replaced by "x".
TEST_F(HistoryIdentifierTest, LoadingAFindEntryRefreshesThePreview) {
    OpenMainWindow();
    AddRows({{L"abc.txt", L"C:\\files\\"}});
    SetRowState(0, LVIS_FOCUSED | LVIS_SELECTED);
    SetText(ControlId::kReplaceEdit, L"x");
    SendMessageW(Control(ControlId::kFindHistory), CB_ADDSTRING, 0,
                 reinterpret_cast<LPARAM>(L"abc"));
    SendMessageW(Control(ControlId::kFindHistory), CB_SETCURSEL, 0, 0);
    Click(ControlId::kFindHistoryLoad);
    EXPECT_EQ(L"abc.txt", BeforePreview());
    EXPECT_EQ(L"x.txt", AfterPreview());
}

}  // namespace
}  // namespace vexal_gui_test
