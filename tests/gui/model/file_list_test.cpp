// CFileList: the key that the computed columns are computed from, the stamp
// of the rows' cached outcomes, the whole list's conflicts and the sort
// order. CFileList holds no Windows code: these tests run natively and under
// Wine.
#include "gui/model/file_list.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/identifiers.h"
#include "gui/model/sorted_order.h"
#include "tests/case_names.h"

namespace {

using View = CFileList::View;

std::vector<vstring> Names(const CFileList& list) {
    std::vector<vstring> names;
    for (int32_t i = 0; i < list.Rows().StoredCount(); ++i)
        names.push_back(vstring(list.Rows().Name(i)));
    return names;
}

// Rows named as given, all in one folder.
void AddRows(CFileList& list, const std::vector<vstring>& names) {
    for (const vstring& name : names) list.Rows().Append(VX_T("C:\\photos\\"), name.c_str());
}

// The names of the rows, as the texts to sort by.
std::vector<View> NameTexts(const CFileList& list) {
    std::vector<View> texts;
    for (int32_t i = 0; i < list.Rows().Count(); ++i) texts.push_back(list.Rows().Name(i));
    return texts;
}

struct KeyChange {
    const char* name;
    std::function<void(CFileList&)> change;
};
void PrintTo(const KeyChange& change, std::ostream* out) { *out << change.name; }

const KeyChange kKeyChanges[] = {
    {"append", [](CFileList& l) { l.Rows().Append(VX_T("C:\\"), VX_T("x")); }},
    {"insert", [](CFileList& l) { l.Rows().Insert(0, VX_T("C:\\"), VX_T("x")); }},
    {"mark", [](CFileList& l) { l.Rows().MarkDeleted(2); }},
    {"erase", [](CFileList& l) { l.Rows().Erase({1}); }},
    {"swap", [](CFileList& l) { l.Rows().SwapWithNext(0); }},
    {"reorder",
     [](CFileList& l) {
         l.Rows().Reorder({2, 1, 0});
     }},
    {"clear", [](CFileList& l) { l.Rows().Clear(); }},
    {"inputs", [](CFileList& l) { l.NoteInputsChanged(); }},
    {"sort", [](CFileList& l) { l.SortRows(ListColumn::kName, NameTexts(l), true); }},
    {"forget", [](CFileList& l) { l.Forget(); }},
};

class OutcomeKeyTest : public ::testing::TestWithParam<KeyChange> {};

TEST_P(OutcomeKeyTest, EveryChangeOfRowsOrInputsGivesANewKey) {
    CFileList list;
    AddRows(list, {VX_T("a"), VX_T("b"), VX_T("c")});
    const uint64_t before = list.OutcomeKey();
    EXPECT_EQ(before, list.OutcomeKey());
    GetParam().change(list);
    EXPECT_NE(before, list.OutcomeKey());
}

INSTANTIATE_TEST_SUITE_P(Changes, OutcomeKeyTest, ::testing::ValuesIn(kKeyChanges),
                         [](const ::testing::TestParamInfo<KeyChange>& info) {
                             return std::string(info.param.name);
                         });

TEST(FileListTest, ReadingTheRowsKeepsTheKey) {
    CFileList list;
    AddRows(list, {VX_T("a"), VX_T("b")});
    const uint64_t key = list.OutcomeKey();
    bool stale = false;
    list.OutcomeOf(1, &stale);
    list.RefreshStamp();
    View text;
    ASSERT_TRUE(list.StoredText(1, ListColumn::kName, &text));
    EXPECT_EQ(VX_T("b"), text);
    EXPECT_EQ(key, list.OutcomeKey());
}

TEST(FileListTest, TheStampMovesOnOncePerKey) {
    CFileList list;
    AddRows(list, {VX_T("a")});
    EXPECT_TRUE(list.RefreshStamp());
    EXPECT_FALSE(list.RefreshStamp());
    list.NoteInputsChanged();
    EXPECT_TRUE(list.RefreshStamp());
    EXPECT_FALSE(list.RefreshStamp());
}

TEST(FileListTest, ACachedOutcomeLastsUntilTheInputsChange) {
    CFileList list;
    AddRows(list, {VX_T("a"), VX_T("b")});
    list.RefreshStamp();
    bool stale = false;
    CListRows::Outcome& first = list.OutcomeOf(0, &stale);
    EXPECT_TRUE(stale);
    first.newName = VX_T("new_a");
    first.state = static_cast<uint8_t>(RenameConflict::kExists);
    list.RefreshStamp();
    EXPECT_EQ(VX_T("new_a"), list.OutcomeOf(0, &stale).newName);
    EXPECT_FALSE(stale);

    list.NoteInputsChanged();
    list.RefreshStamp();
    const CListRows::Outcome& again = list.OutcomeOf(0, &stale);
    EXPECT_TRUE(stale);
    EXPECT_EQ(VX_T(""), again.newName);
    EXPECT_EQ(static_cast<uint8_t>(RenameConflict::kNone), again.state);
}

TEST(FileListTest, ARenewedStampMakesEveryOutcomeStaleUnderTheSameKey) {
    CFileList list;
    AddRows(list, {VX_T("a"), VX_T("b")});
    list.RefreshStamp();
    bool stale = false;
    list.OutcomeOf(0, &stale).newName = VX_T("x");
    list.OutcomeOf(1, &stale).newName = VX_T("y");
    const uint64_t key = list.OutcomeKey();
    list.RenewStamp();
    EXPECT_EQ(key, list.OutcomeKey());
    EXPECT_FALSE(list.RefreshStamp());
    EXPECT_EQ(VX_T(""), list.OutcomeOf(0, &stale).newName);
    EXPECT_TRUE(stale);
    EXPECT_EQ(VX_T(""), list.OutcomeOf(1, &stale).newName);
    EXPECT_TRUE(stale);
}

TEST(FileListTest, ARenamedRowLosesItsOutcomeAlone) {
    CFileList list;
    AddRows(list, {VX_T("a"), VX_T("b")});
    list.RefreshStamp();
    bool stale = false;
    list.OutcomeOf(0, &stale).newName = VX_T("x");
    list.OutcomeOf(1, &stale).newName = VX_T("y");
    list.Rows().SetName(0, VX_T("c"));
    EXPECT_EQ(VX_T(""), list.OutcomeOf(0, &stale).newName);
    EXPECT_TRUE(stale);
    EXPECT_EQ(VX_T("y"), list.OutcomeOf(1, &stale).newName);
    EXPECT_FALSE(stale);
}

TEST(FileListTest, ConflictsCountOnlyUnderTheirKeyAndForTheRowsTheyName) {
    CFileList list;
    AddRows(list, {VX_T("a"), VX_T("b"), VX_T("c")});
    EXPECT_FALSE(list.ConflictsAreCurrent());
    EXPECT_EQ(nullptr, list.CurrentConflict(0));
    list.SetConflicts({RenameConflict::kNone, RenameConflict::kDuplicate}, list.OutcomeKey());
    EXPECT_TRUE(list.ConflictsAreCurrent());
    ASSERT_NE(nullptr, list.CurrentConflict(1));
    EXPECT_EQ(RenameConflict::kDuplicate, *list.CurrentConflict(1));
    EXPECT_EQ(nullptr, list.CurrentConflict(2));
    EXPECT_EQ(nullptr, list.CurrentConflict(-1));
    list.NoteInputsChanged();
    EXPECT_FALSE(list.ConflictsAreCurrent());
    EXPECT_EQ(nullptr, list.CurrentConflict(1));
}

TEST(FileListTest, ConflictsOfAnOlderKeyAreNotCurrent) {
    CFileList list;
    AddRows(list, {VX_T("a"), VX_T("b")});
    const uint64_t old = list.OutcomeKey();
    list.Rows().SwapWithNext(0);
    list.SetConflicts({RenameConflict::kExists, RenameConflict::kExists}, old);
    EXPECT_FALSE(list.ConflictsAreCurrent());
    EXPECT_EQ(old, list.ConflictsKey());
    EXPECT_EQ(nullptr, list.CurrentConflict(0));
}

TEST(FileListTest, StoredTextsAreTheNameAndTheDirectoryOnly) {
    CFileList list;
    list.Rows().Append(VX_T("C:\\docs\\"), VX_T("a.txt"));
    View text;
    ASSERT_TRUE(list.StoredText(0, ListColumn::kName, &text));
    EXPECT_EQ(VX_T("a.txt"), text);
    // A C text: the list view copies it up to its zero.
    EXPECT_EQ(vchar{0}, text.data()[text.size()]);
    ASSERT_TRUE(list.StoredText(0, ListColumn::kDirectory, &text));
    EXPECT_EQ(VX_T("C:\\docs\\"), text);
    EXPECT_FALSE(list.StoredText(0, ListColumn::kNewName, &text));
    EXPECT_FALSE(list.StoredText(0, ListColumn::kState, &text));
}

struct SortableCase {
    int column;
    bool sortable;
};
void PrintTo(const SortableCase& c, std::ostream* out) { *out << "column" << c.column; }

class SortableColumnTest : public ::testing::TestWithParam<SortableCase> {};

TEST_P(SortableColumnTest, OnlyTheTextColumnsSort) {
    EXPECT_EQ(GetParam().sortable, CFileList::IsSortable(GetParam().column));
}

INSTANTIATE_TEST_SUITE_P(Columns, SortableColumnTest,
                         ::testing::Values(SortableCase{ListColumn::kName, true},
                                           SortableCase{ListColumn::kDirectory, true},
                                           SortableCase{ListColumn::kNewName, true},
                                           SortableCase{ListColumn::kState, false},
                                           SortableCase{CFileList::kNoColumn, false}));

// What a click on a header sorts in, after the sorts before it.
struct ClickCase {
    const char* name;
    std::vector<std::pair<int, bool>> sortsBefore;  // column, descending
    int clicked;
    bool descending;
};
void PrintTo(const ClickCase& c, std::ostream* out) { *out << c.name; }

class HeaderClickTest : public ::testing::TestWithParam<ClickCase> {};

TEST_P(HeaderClickTest, ASecondClickOnTheSortedColumnReverses) {
    CFileList list;
    AddRows(list, {VX_T("b"), VX_T("a")});
    for (const auto& [column, descending] : GetParam().sortsBefore)
        list.SortRows(column, NameTexts(list), descending);
    EXPECT_EQ(GetParam().descending, list.ClickSortsDescending(GetParam().clicked));
}

const ClickCase kClickCases[] = {
    {"unsorted", {}, ListColumn::kName, false},
    {"same_ascending", {{ListColumn::kName, false}}, ListColumn::kName, true},
    {"same_descending", {{ListColumn::kName, true}}, ListColumn::kName, false},
    {"other_column", {{ListColumn::kName, false}}, ListColumn::kDirectory, false},
    {"last_sort_counts",
     {{ListColumn::kDirectory, false}, {ListColumn::kName, false}},
     ListColumn::kDirectory,
     false},
};

INSTANTIATE_TEST_SUITE_P(Clicks, HeaderClickTest, ::testing::ValuesIn(kClickCases),
                         [](const ::testing::TestParamInfo<ClickCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(FileListTest, SortingReordersTheRowsAndTellsEachRowsNewPlace) {
    CFileList list;
    AddRows(list, {VX_T("c10"), VX_T("c2"), VX_T("a"), VX_T("C2")});
    const std::vector<int32_t> placeOf = list.SortRows(ListColumn::kName, NameTexts(list), false);
    EXPECT_EQ((std::vector<vstring>{VX_T("a"), VX_T("c2"), VX_T("C2"), VX_T("c10")}), Names(list));
    EXPECT_EQ((std::vector<int32_t>{3, 1, 0, 2}), placeOf);
    EXPECT_EQ(ListColumn::kName, list.SortColumn());
    EXPECT_FALSE(list.SortDescending());
}

TEST(FileListTest, AnOrderFoundBeforehandSortsAsSortingDoes) {
    CFileList sorted;
    CFileList applied;
    for (CFileList* list : {&sorted, &applied})
        AddRows(*list, {VX_T("c10"), VX_T("c2"), VX_T("a"), VX_T("C2")});
    const std::vector<int32_t> placeOf =
        sorted.SortRows(ListColumn::kName, NameTexts(sorted), true);
    const std::vector<int32_t> order = SortedOrder(NameTexts(applied), true);
    EXPECT_EQ(placeOf, applied.ApplySortedOrder(ListColumn::kName, order, true));
    EXPECT_EQ(Names(sorted), Names(applied));
    EXPECT_EQ(ListColumn::kName, applied.SortColumn());
    EXPECT_TRUE(applied.SortDescending());
}

TEST(FileListTest, SortingByOtherTextsKeepsEachRowsDirectory) {
    CFileList list;
    list.Rows().Append(VX_T("C:\\one\\"), VX_T("x"));
    list.Rows().Append(VX_T("C:\\two\\"), VX_T("y"));
    const std::vector<View> newNames = {VX_T("b"), VX_T("a")};
    list.SortRows(ListColumn::kNewName, newNames, false);
    EXPECT_EQ((std::vector<vstring>{VX_T("y"), VX_T("x")}), Names(list));
    EXPECT_EQ(VX_T("C:\\two\\"), list.Rows().Directory(0));
    EXPECT_EQ(ListColumn::kNewName, list.SortColumn());
}

TEST(FileListTest, ForgettingUnsortsAndDropsTheConflictsButKeepsTheRows) {
    CFileList list;
    AddRows(list, {VX_T("b"), VX_T("a")});
    list.SortRows(ListColumn::kName, NameTexts(list), true);
    list.SetConflicts({RenameConflict::kDuplicate, RenameConflict::kDuplicate}, list.OutcomeKey());
    list.RefreshStamp();
    list.Forget();
    EXPECT_EQ(CFileList::kNoColumn, list.SortColumn());
    EXPECT_FALSE(list.SortDescending());
    EXPECT_EQ(CFileList::kNoKey, list.ConflictsKey());
    EXPECT_TRUE(list.RefreshStamp());
    EXPECT_EQ((std::vector<vstring>{VX_T("b"), VX_T("a")}), Names(list));
}

// Whether a change of the rows after a sort leaves the list sorted.
struct RowChangeCase {
    const char* name;
    int sortedBy;
    CFileList::RowChange change;
    bool staysSorted;
};
void PrintTo(const RowChangeCase& c, std::ostream* out) { *out << c.name; }

class RowChangeTest : public ::testing::TestWithParam<RowChangeCase> {};

TEST_P(RowChangeTest, AChangeThatMayBreakTheOrderUnsortsTheList) {
    const RowChangeCase& c = GetParam();
    CFileList list;
    AddRows(list, {VX_T("b"), VX_T("a")});
    list.SortRows(c.sortedBy, NameTexts(list), true);
    EXPECT_EQ(!c.staysSorted, list.NoteRowChange(c.change));
    EXPECT_EQ(c.staysSorted ? c.sortedBy : CFileList::kNoColumn, list.SortColumn());
    EXPECT_EQ(c.staysSorted, list.SortDescending());
}

using Change = CFileList::RowChange;
const RowChangeCase kRowChangeCases[] = {
    {"appended_by_name", ListColumn::kName, Change::kAdded, false},
    {"appended_by_directory", ListColumn::kDirectory, Change::kAdded, false},
    {"appended_by_new_name", ListColumn::kNewName, Change::kAdded, false},
    {"moved_by_name", ListColumn::kName, Change::kMoved, false},
    {"moved_by_directory", ListColumn::kDirectory, Change::kMoved, false},
    {"moved_by_new_name", ListColumn::kNewName, Change::kMoved, false},
    {"renamed_by_name", ListColumn::kName, Change::kRenamed, false},
    {"renamed_by_directory", ListColumn::kDirectory, Change::kRenamed, true},
    {"renamed_by_new_name", ListColumn::kNewName, Change::kRenamed, false},
};

INSTANTIATE_TEST_SUITE_P(Changes, RowChangeTest, ::testing::ValuesIn(kRowChangeCases),
                         [](const ::testing::TestParamInfo<RowChangeCase>& info) {
                             return std::string(info.param.name);
                         });

// Rows appended to a sorted list: it stays sorted when they follow its
// order. The list holds img2 and img10 of C:\b\, sorted by `sortedBy` in
// the order `descending` says.
struct AppendCase {
    const char* name;
    int sortedBy;
    bool descending;
    const vchar* directory;
    std::vector<vstring> appended;
    bool staysSorted;
};
void PrintTo(const AppendCase& c, std::ostream* out) { *out << c.name; }

class AppendedRowsTest : public ::testing::TestWithParam<AppendCase> {};

TEST_P(AppendedRowsTest, UnsortTheListOnlyWhenOutOfOrder) {
    const AppendCase& c = GetParam();
    CFileList list;
    list.Rows().Append(VX_T("C:\\b\\"), VX_T("img10"));
    list.Rows().Append(VX_T("C:\\b\\"), VX_T("img2"));
    std::vector<View> texts;
    for (int32_t i = 0; i < list.Rows().Count(); ++i) {
        View text;
        if (!list.StoredText(i, c.sortedBy, &text)) text = list.Rows().Name(i);
        texts.push_back(text);
    }
    list.SortRows(c.sortedBy, texts, c.descending);
    const int32_t first = list.Rows().StoredCount();
    for (const vstring& name : c.appended) list.Rows().Append(c.directory, name.c_str());
    EXPECT_EQ(!c.staysSorted, list.NoteRowsAppended(first));
    EXPECT_EQ(c.staysSorted ? c.sortedBy : CFileList::kNoColumn, list.SortColumn());
    EXPECT_EQ(c.staysSorted && c.descending, list.SortDescending());
}

const vchar kSameFolder[] = VX_T("C:\\b\\");
const AppendCase kAppendCases[] = {
    {"after_the_last_name",
     ListColumn::kName,
     false,
     kSameFolder,
     {VX_T("img11"), VX_T("img20")},
     true},
    {"a_tie_with_the_last_name", ListColumn::kName, false, kSameFolder, {VX_T("IMG10")}, true},
    {"before_the_last_name", ListColumn::kName, false, kSameFolder, {VX_T("img3")}, false},
    {"in_order_then_out_of_it",
     ListColumn::kName,
     false,
     kSameFolder,
     {VX_T("img11"), VX_T("img1")},
     false},
    {"descending_after_the_last", ListColumn::kName, true, kSameFolder, {VX_T("img1")}, true},
    {"descending_before_the_last", ListColumn::kName, true, kSameFolder, {VX_T("img3")}, false},
    {"a_later_folder", ListColumn::kDirectory, false, VX_T("C:\\c\\"), {VX_T("a")}, true},
    {"an_earlier_folder", ListColumn::kDirectory, false, VX_T("C:\\a\\"), {VX_T("z")}, false},
    {"by_new_name_always", ListColumn::kNewName, false, kSameFolder, {VX_T("img11")}, false},
};

INSTANTIATE_TEST_SUITE_P(Appends, AppendedRowsTest, ::testing::ValuesIn(kAppendCases),
                         [](const ::testing::TestParamInfo<AppendCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(FileListTest, RowsAppendedToAnUnsortedListTellNothing) {
    CFileList list;
    AddRows(list, {VX_T("b")});
    list.Rows().Append(VX_T("C:\\"), VX_T("a"));
    EXPECT_FALSE(list.NoteRowsAppended(1));
    EXPECT_EQ(CFileList::kNoColumn, list.SortColumn());
}

// A change of the inputs changes the new names only.
struct InputsCase {
    const char* name;
    int sortedBy;
    bool staysSorted;
};
void PrintTo(const InputsCase& c, std::ostream* out) { *out << c.name; }

class InputsChangeTest : public ::testing::TestWithParam<InputsCase> {};

TEST_P(InputsChangeTest, UnsortsAListSortedByTheNewNames) {
    const InputsCase& c = GetParam();
    CFileList list;
    AddRows(list, {VX_T("b"), VX_T("a")});
    list.SortRows(c.sortedBy, NameTexts(list), false);
    const uint64_t key = list.OutcomeKey();
    EXPECT_EQ(!c.staysSorted, list.NoteInputsChanged());
    EXPECT_EQ(c.staysSorted ? c.sortedBy : CFileList::kNoColumn, list.SortColumn());
    // The new names are stale either way.
    EXPECT_NE(key, list.OutcomeKey());
}

const InputsCase kInputsCases[] = {
    {"by_name", ListColumn::kName, true},
    {"by_directory", ListColumn::kDirectory, true},
    {"by_new_name", ListColumn::kNewName, false},
};

INSTANTIATE_TEST_SUITE_P(Inputs, InputsChangeTest, ::testing::ValuesIn(kInputsCases),
                         [](const ::testing::TestParamInfo<InputsCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(FileListTest, AChangeOfAnUnsortedListTellsNothing) {
    CFileList list;
    AddRows(list, {VX_T("b"), VX_T("a")});
    EXPECT_FALSE(list.NoteRowChange(CFileList::RowChange::kAdded));
    EXPECT_EQ(CFileList::kNoColumn, list.SortColumn());
}

}  // namespace
