// CMemoryInterface: the text fields, option values and list primitives a
// front end must provide, and the defaults of the base class.
#include "core/memory_interface.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/identifiers.h"
#include "tests/case_names.h"
#include "tests/core/test_text.h"

namespace {

using vexal_test::FromUtf8;
using vexal_test::ToUtf8;

// Nine units put in the buffer before each test, so that a call which must not write can be told
// from one that writes an empty text.
constexpr vchar kUntouched[] = VX_T("untouched");

// GoogleTest builds a new fixture for each test, so the interface starts without rows, texts or
// options and no test depends on another.
class MemoryInterfaceTest : public ::testing::Test {
  protected:
    void SetUp() override { CopyText(buffer, kMaxPath, kUntouched); }
    std::string Buffer() const { return ToUtf8(buffer); }
    // Appends, since the index passed is the current row count: rows stand in the order of the
    // calls. InsertItem takes the directory before the name, the reverse of the order here.
    void AddRow(const char* name, const char* directory = "/d/") {
        ui.InsertItem(ui.GetItemCount(), FromUtf8(directory).c_str(), FromUtf8(name).c_str());
    }

    CMemoryInterface ui;
    vchar buffer[kMaxPath] = {};
};

class TextFieldTest : public MemoryInterfaceTest, public ::testing::WithParamInterface<int32_t> {};

// The count GetControlText returns leaves out the terminator: for an id of two digits the text has
// 8 + 2 = 10 units and 10 comes back.
TEST_P(TextFieldTest, SetThenGetGivesTheText) {
    const int32_t id = GetParam();
    const vstring text = FromUtf8("text of " + std::to_string(id));
    EXPECT_NE(0, ui.SetControlText(text.c_str(), id));
    EXPECT_EQ(static_cast<int32_t>(text.size()), ui.GetControlText(buffer, kMaxPath, id));
    EXPECT_EQ(text, vstring(buffer));
    EXPECT_EQ(text, ui.Field(id));
}

TEST_P(TextFieldTest, FieldsAreIndependent) {
    // All the fields are filled before one is read, each with its own number. If two ids shared
    // storage, the earlier one would give the later one's number.
    for (int32_t id = TextId::kFindText; id <= TextId::kDigitCount; ++id) {
        ui.SetField(id, FromUtf8(std::to_string(id)));
    }
    ui.GetControlText(buffer, kMaxPath, GetParam());
    EXPECT_EQ(std::to_string(GetParam()), Buffer());
}

INSTANTIATE_TEST_SUITE_P(Table, TextFieldTest,
                         ::testing::Values(TextId::kFindText, TextId::kReplacement,
                                           TextId::kAddText, TextId::kSeparator,
                                           TextId::kStartNumber, TextId::kDigitCount));

// The previews go one way: SetControlText stores them and the accessors show them, but
// GetControlText answers 0 and does not even write a terminator.
TEST_F(MemoryInterfaceTest, PreviewFieldsAreWrittenButNotRead) {
    EXPECT_NE(0, ui.SetControlText(VX_T("before"), TextId::kBeforePreview));
    EXPECT_NE(0, ui.SetControlText(VX_T("after"), TextId::kAfterPreview));
    EXPECT_EQ(FromUtf8("before"), ui.BeforePreview());
    EXPECT_EQ(FromUtf8("after"), ui.AfterPreview());
    EXPECT_EQ(0, ui.GetControlText(buffer, kMaxPath, TextId::kBeforePreview));
    EXPECT_EQ(0, ui.GetControlText(buffer, kMaxPath, TextId::kAfterPreview));
    EXPECT_EQ("untouched", Buffer());
}

TEST_F(MemoryInterfaceTest, UnknownTextIdsChangeNothing) {
    // One field and one preview are filled first, so that a stray write by an unknown id shows up
    // as a changed text and not only as a wrong return value.
    ui.SetField(TextId::kFindText, FromUtf8("find"));
    ui.SetControlText(VX_T("before"), TextId::kBeforePreview);
    for (int32_t id : {0, 3, 100, 109, 1010, -1}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(0, ui.SetControlText(VX_T("new"), id));
        EXPECT_EQ(0, ui.GetControlText(buffer, kMaxPath, id));
        EXPECT_EQ("untouched", Buffer());
    }
    EXPECT_EQ(FromUtf8("before"), ui.BeforePreview());
    EXPECT_EQ(vstring(), ui.AfterPreview());
    EXPECT_EQ(FromUtf8("find"), ui.Field(TextId::kFindText));
    // Starts behind kFindText, the one field filled above; the others must still be empty after
    // the refused calls.
    for (int32_t id = TextId::kReplacement; id <= TextId::kRegexReplacement; ++id) {
        EXPECT_EQ(vstring(), ui.Field(id));
    }
}

// The size handed to GetControlText, the count it must return, and what the buffer must hold
// afterwards.
struct CopyCase {
    int32_t size;
    int32_t copied;
    const char* result;
};

void PrintTo(const CopyCase& c, std::ostream* os) {
    *os << "size " << c.size << " -> " << c.copied << " units, " << vexal_test::Quoted(c.result);
}

class GetControlTextSizeTest : public MemoryInterfaceTest,
                               public ::testing::WithParamInterface<CopyCase> {};

// The size counts the terminator. With "abcdef", size 7 just fits, size 4 gives "abc" and returns
// 3, and size 1 leaves room for the terminator alone, so the buffer becomes empty. Sizes of 0 and
// below have no room even for that, and the buffer keeps its old text.
TEST_P(GetControlTextSizeTest, CopiesAtMostSizeMinusOne) {
    ui.SetField(TextId::kFindText, FromUtf8("abcdef"));
    EXPECT_EQ(GetParam().copied, ui.GetControlText(buffer, GetParam().size, TextId::kFindText));
    EXPECT_EQ(GetParam().result, Buffer());
}

INSTANTIATE_TEST_SUITE_P(Table, GetControlTextSizeTest,
                         ::testing::Values(CopyCase{kMaxPath, 6, "abcdef"},
                                           CopyCase{7, 6, "abcdef"}, CopyCase{6, 5, "abcde"},
                                           CopyCase{4, 3, "abc"}, CopyCase{1, 0, ""},
                                           CopyCase{0, 0, "untouched"},
                                           CopyCase{-5, 0, "untouched"}));

TEST_F(MemoryInterfaceTest, GetControlTextWritesNoFurtherThanSize) {
    ui.SetField(TextId::kFindText, FromUtf8("abcdef"));
    ui.GetControlText(buffer, 3, TextId::kFindText);
    // "ab", the terminator, and the rest of the old contents behind it.
    EXPECT_EQ(FromUtf8("ab"), vstring(buffer));
    // Size 3 allows units 0 to 2, which held "unt". Unit 3 is the first that must survive, so the
    // rest of "untouched" reads "ouched".
    EXPECT_EQ(FromUtf8("ouched"), vstring(buffer + 3));
}

// Options have two stages: the setters change only the controls, and ReadOptionControls carries
// them over to the values that GetOptionFlags and TestOptionFlag look at. Until then all four
// groups give 0.
TEST_F(MemoryInterfaceTest, OptionValuesFollowReadOptionControlsOnly) {
    ui.SetReplaceControls(ReplaceBit::kWildcards);
    ui.SetOperationControls(OperationBit::kAdd | OperationBit::kAddFront);
    ui.SetStartNumberControl(17);
    ui.SetDigitCountControl(4);
    for (int32_t group = 0; group < 4; ++group) {
        SCOPED_TRACE(group);
        EXPECT_EQ(0, ui.GetOptionFlags(group));
    }
    EXPECT_FALSE(ui.TestOptionFlag(0, ReplaceBit::kWildcards));
    ui.ReadOptionControls();
    EXPECT_EQ(static_cast<int32_t>(ReplaceBit::kWildcards), ui.GetOptionFlags(0));
    EXPECT_EQ(static_cast<int32_t>(OperationBit::kAdd | OperationBit::kAddFront),
              ui.GetOptionFlags(1));
    EXPECT_EQ(17, ui.GetOptionFlags(2));
    EXPECT_EQ(4, ui.GetOptionFlags(3));
    EXPECT_TRUE(ui.TestOptionFlag(0, ReplaceBit::kWildcards));
}

// An unknown group gives -1, not the 0 of a group with nothing set. As a bit mask -1 has every bit
// set, so a caller must compare it before testing bits.
TEST_F(MemoryInterfaceTest, OtherOptionGroupsGiveMinusOne) {
    ui.SetReplaceControls(0xF);
    ui.ReadOptionControls();
    for (int32_t group : {5, -1, 100}) {
        SCOPED_TRACE(group);
        EXPECT_EQ(-1, ui.GetOptionFlags(group));
    }
}

// With all 32 bits asked for, the replace word keeps its low 4 (0xF) and the operation word its
// low 13 (0x1FFF). 0x2000 is the first bit above those and must read as clear.
TEST_F(MemoryInterfaceTest, BitsNoControlCanSetStayClear) {
    ui.SetReplaceControls(0xFFFFFFFFu);
    ui.SetOperationControls(0xFFFFFFFFu);
    ui.ReadOptionControls();
    EXPECT_EQ(0xF, ui.GetOptionFlags(0));
    EXPECT_EQ(0x1FFF, ui.GetOptionFlags(1));
    EXPECT_FALSE(ui.TestOptionFlag(1, 0x2000));
}

TEST_F(MemoryInterfaceTest, RegexControlsReachGroupFourOnlyThroughReading) {
    ui.SetRegexControls(0xFFFFFFFFu);
    EXPECT_EQ(0, ui.GetOptionFlags(OptionGroup::kRegexWord));
    ui.ReadOptionControls();
    EXPECT_EQ(0xF, ui.GetOptionFlags(OptionGroup::kRegexWord));
    // The regex bits must not leak into the replace word, whose controls were never set here.
    EXPECT_EQ(0, ui.GetOptionFlags(OptionGroup::kReplaceWord));
}

TEST_F(MemoryInterfaceTest, RegexTextsAreFieldsOfTheirOwn) {
    ui.SetField(TextId::kRegexPattern, FromUtf8("(\\d+)"));
    ui.SetField(TextId::kRegexReplacement, FromUtf8("{n}"));
    EXPECT_EQ(FromUtf8("(\\d+)"), ui.Field(TextId::kRegexPattern));
    EXPECT_EQ(FromUtf8("{n}"), ui.Field(TextId::kRegexReplacement));
    EXPECT_EQ(vstring(), ui.Field(TextId::kDigitCount));
}

struct TestOptionCase {
    int32_t group;
    uint32_t mask;
    bool expected;
};

void PrintTo(const TestOptionCase& c, std::ostream* os) {
    *os << "group " << c.group << ", mask " << vexal_test::HexBits(c.mask)
        << (c.expected ? " -> set" : " -> clear");
}

class TestOptionFlagTest : public MemoryInterfaceTest,
                           public ::testing::WithParamInterface<TestOptionCase> {};

// Only group 0 looks at the replace word. Every other number tried, even 7 and -1, falls to the
// operation word, whereas GetOptionFlags answers -1 for groups it does not know.
TEST_P(TestOptionFlagTest, GroupZeroIsReplaceWordElseOperationWord) {
    // 0x1 only in the replace word, 0x2 only in the operation word.
    ui.SetReplaceControls(0x1);
    ui.SetOperationControls(0x2);
    ui.ReadOptionControls();
    EXPECT_EQ(GetParam().expected, ui.TestOptionFlag(GetParam().group, GetParam().mask));
}

// One common bit is enough: mask 0x3 against the operation word 0x2 leaves 0x2, so it counts as
// set. A mask of 0 has no bit in common with any word and gives false.
INSTANTIATE_TEST_SUITE_P(
    Table, TestOptionFlagTest,
    ::testing::Values(TestOptionCase{0, 0x1, true}, TestOptionCase{0, 0x2, false},
                      TestOptionCase{1, 0x1, false}, TestOptionCase{1, 0x2, true},
                      TestOptionCase{7, 0x1, false}, TestOptionCase{7, 0x2, true},
                      TestOptionCase{-1, 0x2, true}, TestOptionCase{3, 0x3, true},
                      TestOptionCase{0, 0x0, false}));

// Column 0 is the name and column 1 the directory.
TEST_F(MemoryInterfaceTest, ItemTextByColumn) {
    AddRow("a.txt", "/one/");
    AddRow("b.txt", "/two/");
    EXPECT_EQ(5, ui.GetItemText(1, 0, buffer, kMaxPath));
    EXPECT_EQ("b.txt", Buffer());
    EXPECT_EQ(5, ui.GetItemText(1, 1, buffer, kMaxPath));
    EXPECT_EQ("/two/", Buffer());
    // The return value is the number of units copied, not the full length: size 3 takes 2 of the 5
    // units of "a.txt" and the terminator.
    EXPECT_EQ(2, ui.GetItemText(0, 0, buffer, 3));
    EXPECT_EQ("a.", Buffer());
}

TEST_F(MemoryInterfaceTest, ItemTextOutsideTheListLeavesBuffer) {
    AddRow("a.txt");
    // With one row, index 1 is just past the end, and column 2 just past the two columns; -1 tries
    // the other side of each.
    for (auto [index, column] :
         {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, 2}, std::pair{0, -1}}) {
        SCOPED_TRACE(std::to_string(index) + "," + std::to_string(column));
        EXPECT_EQ(0, ui.GetItemText(index, column, buffer, kMaxPath));
        EXPECT_EQ("untouched", Buffer());
    }
}

// The second argument of MoveItem gives the direction: -1 moves the row up by one, 0 moves it down
// by one.
TEST_F(MemoryInterfaceTest, InsertMoveAndDeleteItems) {
    AddRow("b");
    ui.InsertItem(0, VX_T("/d/"), VX_T("a"));
    AddRow("c");
    ui.MoveItem(2, -1);  // c up: a c b
    ui.MoveItem(0, 0);   // a down: c a b
    ui.DeleteItem(2);
    // Only two rows are left by now, so this index is outside the list and the call must change
    // nothing.
    ui.DeleteItem(5);
    ASSERT_EQ(2, ui.GetItemCount());
    EXPECT_EQ(FromUtf8("c"), ui.List().Row(0).name);
    EXPECT_EQ(FromUtf8("a"), ui.List().Row(1).name);
}

TEST_F(MemoryInterfaceTest, FocusedItemIsMinusOneWithoutARow) {
    EXPECT_EQ(-1, ui.GetFocusedItem());
    // Focusing a row that does not exist is not remembered as a focus: the answer stays -1.
    ui.SetFocusedItem(0);
    EXPECT_EQ(-1, ui.GetFocusedItem());
    AddRow("a");
    AddRow("b");
    ui.SetFocusedItem(1);
    EXPECT_EQ(1, ui.GetFocusedItem());
    // Deleting the focused row leaves no focus; it does not pass to the row that remains.
    ui.DeleteItem(1);
    EXPECT_EQ(-1, ui.GetFocusedItem());
}

// Without a rename result set, every request succeeds. Once one is set, its answer is what
// RenameFile returns. Refused requests are recorded too, so the one for "x" stands at index 1 of
// three.
TEST_F(MemoryInterfaceTest, RenameFileRecordsAndAnswersAsTold) {
    EXPECT_TRUE(ui.RenameFile(VX_T("a"), VX_T("b"), VX_T("/d/")));
    ui.SetRenameResult([](const RenameRequest& r) { return r.newName != FromUtf8("x"); });
    EXPECT_FALSE(ui.RenameFile(VX_T("b"), VX_T("x"), VX_T("/d/")));
    EXPECT_TRUE(ui.RenameFile(VX_T("b"), VX_T("y"), VX_T("/e/")));
    ASSERT_EQ(3u, ui.RenameRequests().size());
    EXPECT_EQ(FromUtf8("b"), ui.RenameRequests()[1].oldName);
    EXPECT_EQ(FromUtf8("x"), ui.RenameRequests()[1].newName);
    EXPECT_EQ(FromUtf8("/e/"), ui.RenameRequests()[2].directory);
    // The list is not the rename's business.
    EXPECT_EQ(0, ui.GetItemCount());
}

// ShowMessage takes the caption first, then the text; the oldest message stands at index 0.
TEST_F(MemoryInterfaceTest, MessagesAreRecordedInOrder) {
    ui.ShowMessage(VX_T("Error"), VX_T("one"));
    ui.ShowMessage(VX_T("Error"), VX_T("two"));
    ASSERT_EQ(2u, ui.Messages().size());
    EXPECT_EQ(FromUtf8("one"), ui.Messages()[0].text);
    EXPECT_EQ(FromUtf8("Error"), ui.Messages()[1].caption);
    EXPECT_EQ(FromUtf8("two"), ui.Messages()[1].text);
}

}  // namespace
