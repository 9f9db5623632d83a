// CMemoryList: inserts, deletions (deferred while they come in descending
// order), moves and reads, against a plain vector that does each step at once.
#include "core/memory_list.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "tests/case_names.h"
#include "tests/core/test_text.h"

namespace {

using vexal_test::FromUtf8;
using vexal_test::ToUtf8;
using Strings = std::vector<std::string>;

enum class Action { kInsert, kDelete, kMove, kClear, kRead };

// One call on the list, kept as data so that a whole sequence fits into a table. The fields an
// action does not use are 0 or null.
struct Step {
    Action action;
    int32_t index;
    int32_t offset;    // kMove: -1 up, 0 down
    const char* name;  // kInsert: the new row; kRead: the expected name
};

Step Insert(int32_t index, const char* name) { return {Action::kInsert, index, 0, name}; }
// The table is built before there is a list to ask for its length, so -2 marks the place and the
// test puts in Count() when the step runs. It is not -1, because that index is needed to test a
// negative insert.
Step Append(const char* name) { return {Action::kInsert, -2, 0, name}; }  // at Count()
Step Delete(int32_t index) { return {Action::kDelete, index, 0, nullptr}; }
Step Move(int32_t index, int32_t offset) { return {Action::kMove, index, offset, nullptr}; }
Step Clear() { return {Action::kClear, 0, 0, nullptr}; }
// A read in the middle of a sequence, to check the rows while deletions may still be deferred and
// not only at the end.
Step Read(int32_t index, const char* expected) { return {Action::kRead, index, 0, expected}; }

ListRow MakeRow(const std::string& name) { return ListRow{FromUtf8(name), FromUtf8("/d/")}; }

// Goes through Count() and Row() like a caller would, so it sees the list with the deferred
// deletions taken into account.
Strings NamesOf(const CMemoryList& list) {
    Strings names;
    for (int32_t i = 0; i < list.Count(); ++i) names.push_back(ToUtf8(list.Row(i).name));
    return names;
}

// The title also becomes part of the test's name, so titles must still differ once their spaces
// and punctuation have turned into underscores.
struct SequenceCase {
    const char* title;
    std::vector<Step> steps;
    Strings expected;
};

void PrintTo(const SequenceCase& c, std::ostream* os) { *os << c.title; }

class MemoryListSequenceTest : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(MemoryListSequenceTest, EndsWithTheExpectedRows) {
    CMemoryList list;
    for (std::size_t k = 0; k < GetParam().steps.size(); ++k) {
        const Step& step = GetParam().steps[k];
        SCOPED_TRACE("step " + std::to_string(k));
        switch (step.action) {
            case Action::kInsert:
                list.Insert(step.index == -2 ? list.Count() : step.index, MakeRow(step.name));
                break;
            case Action::kDelete:
                list.Delete(step.index);
                break;
            case Action::kMove:
                list.Move(step.index, step.offset);
                break;
            case Action::kClear:
                list.Clear();
                break;
            case Action::kRead:
                // Stops the case here if the list is too short, before Row() is asked for an index
                // past its end.
                ASSERT_LT(step.index, list.Count());
                EXPECT_EQ(step.name, ToUtf8(list.Row(step.index).name));
                break;
        }
    }
    // The count is compared before the final rows are read, so a deletion that is still deferred
    // must already be missing from it.
    EXPECT_EQ(static_cast<int32_t>(GetParam().expected.size()), list.Count());
    EXPECT_EQ(GetParam().expected, NamesOf(list));
}

const std::vector<Step> kFiveRows = {Append("a"), Append("b"), Append("c"), Append("d"),
                                     Append("e")};

// Each index in the added steps refers to the list as it stands at that step, not to the original
// five rows. Delete(1) twice removes "b" and then "c", which leaves a d e.
std::vector<Step> FiveRowsThen(std::vector<Step> more) {
    std::vector<Step> steps = kFiveRows;
    steps.insert(steps.end(), more.begin(), more.end());
    return steps;
}

// Expected rows are those of a list that erases at once. For the append between deletions:
// Delete(3) gives a b c e, "f" goes behind it, Delete(1) gives a c e f, and "g" ends it. For the
// insert in front: a b c e becomes x a b c e, so the second Delete(3) takes "c". For deletions
// outside the list, Delete(4) comes after one row is gone, so index 4 is past the end by then.
INSTANTIATE_TEST_SUITE_P(
    Table, MemoryListSequenceTest,
    ::testing::Values(
        SequenceCase{"appends", kFiveRows, {"a", "b", "c", "d", "e"}},
        SequenceCase{"inserts in front and between",
                     {Append("b"), Insert(0, "a"), Insert(1, "x"), Insert(3, "z")},
                     {"a", "x", "b", "z"}},
        SequenceCase{"insert past the end appends", {Append("a"), Insert(9, "b")}, {"a", "b"}},
        SequenceCase{"negative insert is ignored", {Append("a"), Insert(-1, "b")}, {"a"}},
        SequenceCase{"descending deletions", FiveRowsThen({Delete(3), Delete(1)}), {"a", "c", "e"}},
        SequenceCase{"delete every row from the back",
                     FiveRowsThen({Delete(4), Delete(3), Delete(2), Delete(1), Delete(0)}),
                     {}},
        SequenceCase{"reads below and above pending deletions",
                     FiveRowsThen({Delete(3), Delete(1), Read(0, "a"), Read(1, "c"), Read(2, "e")}),
                     {"a", "c", "e"}},
        SequenceCase{"read below pending, then delete further down",
                     FiveRowsThen({Delete(4), Read(0, "a"), Delete(2), Read(2, "d")}),
                     {"a", "b", "d"}},
        SequenceCase{"append between pending deletions",
                     FiveRowsThen({Delete(3), Append("f"), Delete(1), Append("g")}),
                     {"a", "c", "e", "f", "g"}},
        SequenceCase{"appended rows and then their deletion",
                     FiveRowsThen({Delete(2), Append("f"), Delete(4), Delete(0)}),
                     {"b", "d", "e"}},
        SequenceCase{"non-descending deletion after pending ones",
                     FiveRowsThen({Delete(3), Delete(1), Delete(2)}),
                     {"a", "c"}},
        SequenceCase{"same index twice", FiveRowsThen({Delete(1), Delete(1)}), {"a", "d", "e"}},
        SequenceCase{"insert in the middle after pending deletions",
                     FiveRowsThen({Delete(4), Delete(2), Insert(1, "x")}),
                     {"a", "x", "b", "d"}},
        SequenceCase{"insert in front of pending deletions",
                     FiveRowsThen({Delete(3), Insert(0, "x"), Delete(3)}),
                     {"x", "a", "b", "e"}},
        SequenceCase{"move after pending deletions",
                     FiveRowsThen({Delete(4), Delete(0), Move(0, 0)}),
                     {"c", "b", "d"}},
        SequenceCase{
            "move up and down", FiveRowsThen({Move(1, -1), Move(3, 0)}), {"b", "a", "c", "e", "d"}},
        SequenceCase{"moves past either end are ignored",
                     FiveRowsThen({Move(0, -1), Move(4, 0), Move(9, 0), Move(-3, 0)}),
                     {"a", "b", "c", "d", "e"}},
        SequenceCase{"deletions outside the list are ignored",
                     FiveRowsThen({Delete(-1), Delete(5), Delete(3), Delete(4)}),
                     {"a", "b", "c", "e"}},
        SequenceCase{"clear with pending deletions, then append",
                     FiveRowsThen({Delete(2), Clear(), Append("z")}),
                     {"z"}}),
    [](const ::testing::TestParamInfo<SequenceCase>& info) {
        // GoogleTest accepts only letters, digits and underscores in a parameter's name, so every
        // other character is replaced.
        std::string name;
        for (const char* p = info.param.title; *p != 0; ++p) {
            // The cast is needed because isalnum() is undefined for negative values, which a plain
            // char may have.
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        }
        return name;
    });

TEST(MemoryListTest, RowKeepsBothColumns) {
    CMemoryList list;
    list.Insert(0, ListRow{FromUtf8("a.txt"), FromUtf8("/one/")});
    list.Insert(1, ListRow{FromUtf8("b.txt"), FromUtf8("/two/")});
    // Row 1 moves to index 0, and its name and directory must move together.
    list.Delete(0);
    EXPECT_EQ(FromUtf8("b.txt"), list.Row(0).name);
    EXPECT_EQ(FromUtf8("/two/"), list.Row(0).directory);
}

// Random sequences in the shape of a pass (appends during the loop, deletions
// from the back after it) mixed with arbitrary steps, compared with a vector
// that erases at once.
TEST(MemoryListTest, AgreesWithImmediateErasure) {
    // A fixed seed gives the same sequences on every run, so a failing round can be repeated.
    std::mt19937 random(20240601);
    for (int round = 0; round < 200; ++round) {
        CMemoryList list;
        Strings model;
        // Numbers the rows so that no two in a round share a name; a row in the wrong place cannot
        // pass for another.
        int serial = 0;
        // The index of the last deletion: most deletions go below it.
        int32_t lastDeleted = -1;
        for (int k = 0; k < 60; ++k) {
            const int32_t count = static_cast<int32_t>(model.size());
            // Out of ten values, 0 to 2 append, 3 to 6 delete, 7 inserts anywhere, 8 moves and 9
            // reads. On an empty list every value appends, so the remainders by count below never
            // divide by zero.
            const int choice = static_cast<int>(random() % 10);
            if (choice >= 3 && choice < 7 && count > 0) {
                // Mostly below the last deletion, as in a pass; now and then
                // anywhere, which settles the deferred ones.
                const bool descending = lastDeleted > 0 && random() % 4 != 0;
                // The index stays in range in both cases: erasing row i leaves at least i rows,
                // and other steps do not shrink the list, so an index below lastDeleted is below
                // count too. With lastDeleted at 0 nothing lies below it, and count is used
                // instead.
                const int32_t index =
                    static_cast<int32_t>(random() % (descending ? lastDeleted : count));
                list.Delete(index);
                model.erase(model.begin() + index);
                lastDeleted = index;
                // Only the count is compared here. Reading the rows after every deletion would not
                // leave long runs of deferred ones untouched.
                ASSERT_EQ(static_cast<int32_t>(model.size()), list.Count());
                continue;
            }
            if (choice < 3 || count == 0) {
                const std::string name = "r" + std::to_string(serial++);
                list.Insert(count, MakeRow(name));
                model.push_back(name);
            } else if (choice < 8) {
                // The range includes count itself, so an insert at the very end is tried too.
                const int32_t index = static_cast<int32_t>(random() % (count + 1));
                const std::string name = "i" + std::to_string(serial++);
                list.Insert(index, MakeRow(name));
                model.insert(model.begin() + index, name);
            } else if (choice < 9) {
                const int32_t index = static_cast<int32_t>(random() % count);
                // Gives -1 or 0, the two offsets for up and down.
                const int32_t offset = static_cast<int32_t>(random() % 2) - 1;
                list.Move(index, offset);
                // A move swaps the rows first and first + 1. Index 2 with offset -1 swaps 1 and 2,
                // with offset 0 it swaps 2 and 3. The top row moved up gives -1 and the last row
                // moved down gives a partner at count; the model skips both, as the list must.
                const int32_t first = index + offset;
                if (first >= 0 && first + 1 < count) std::swap(model[first], model[first + 1]);
            } else {
                const int32_t index = static_cast<int32_t>(random() % count);
                ASSERT_EQ(model[index], ToUtf8(list.Row(index).name));
            }
            ASSERT_EQ(static_cast<int32_t>(model.size()), list.Count());
        }
        // The full comparison comes once per round, after all 60 steps, so that it does not
        // disturb the deferral in between.
        ASSERT_EQ(model, NamesOf(list)) << "round " << round;
    }
}

// A reorder moves every row with both its columns, settles deletions still
// pending first, and leaves a list that takes further changes.
TEST(MemoryListTest, ReorderMovesRowsWithTheirColumns) {
    CMemoryList list;
    list.Insert(0, ListRow{FromUtf8("a.txt"), FromUtf8("/one/")});
    list.Insert(1, ListRow{FromUtf8("gone.txt"), FromUtf8("/one/")});
    list.Insert(2, ListRow{FromUtf8("b.txt"), FromUtf8("/two/")});
    list.Insert(3, ListRow{FromUtf8("c.txt"), FromUtf8("/one/")});
    list.Delete(1);  // pending until the list is next read or changed
    list.Reorder({2, 0, 1});
    EXPECT_EQ((Strings{"c.txt", "a.txt", "b.txt"}), NamesOf(list));
    EXPECT_EQ(FromUtf8("/one/"), list.Row(0).directory);
    EXPECT_EQ(FromUtf8("/two/"), list.Row(2).directory);
    list.Insert(1, ListRow{FromUtf8("d.txt"), FromUtf8("/two/")});
    list.Delete(0);
    EXPECT_EQ((Strings{"d.txt", "a.txt", "b.txt"}), NamesOf(list));
}

// After many renames have left garbage in the text, a reorder keeps every
// name whole.
TEST(MemoryListTest, ReorderKeepsNamesAfterGarbage) {
    CMemoryList list;
    Strings expected;
    for (int k = 0; k < 30000; ++k) list.Insert(k, MakeRow("old_" + std::to_string(k)));
    for (int k = 29999; k >= 0; --k) list.Delete(k);
    std::vector<int32_t> reversed;
    for (int k = 0; k < 100; ++k) {
        list.Insert(k, MakeRow("new_" + std::to_string(k)));
        expected.insert(expected.begin(), "new_" + std::to_string(k));
        reversed.insert(reversed.begin(), k);
    }
    list.Reorder(reversed);
    EXPECT_EQ(expected, NamesOf(list));
}

}  // namespace
