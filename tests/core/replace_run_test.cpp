// The replace pass and the replace preview against the in-memory front end,
// and the option refresh both of them start with.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/identifiers.h"
#include "tests/case_names.h"
#include "tests/core/engine_fixture.h"

namespace {

using vexal_test::EngineFixture;
using vexal_test::FromUtf8;
using vexal_test::kDirectory;
using vexal_test::kTextErrorMessage;
using Strings = std::vector<std::string>;

class ReplaceRunTest : public EngineFixture {
  protected:
    void SetReplace(const std::string& findText, const std::string& replacement,
                    uint32_t replaceWord = 0) {
        SetText(TextId::kFindText, findText);
        SetText(TextId::kReplacement, replacement);
        // Changes what the controls show, not the engine's copy of the options. RunReplace and
        // PreviewReplace read the controls themselves, so these tests need no refresh in between.
        ui.SetReplaceControls(replaceWord);
    }
};

// b.txt leaves the middle of the list and comes back as x.txt behind c.txt. The other two names
// hold no "b", so no rename is asked for them.
TEST_F(ReplaceRunTest, RenamedRowMovesToTheEndWithItsNewName) {
    AddRows({"a.txt", "b.txt", "c.txt"});
    SetReplace("b", "x");
    engine.RunReplace();
    EXPECT_EQ((Strings{"a.txt", "c.txt", "x.txt"}), Names());
    EXPECT_EQ((Strings{"b.txt>x.txt"}), Renames());
    EXPECT_EQ(FromUtf8(kDirectory), ui.RenameRequests().at(0).directory);
    EXPECT_TRUE(Messages().empty());
}

// The option concerns the list alone: the rename request is the same as without it, but the row
// does not come back at the end.
TEST_F(ReplaceRunTest, RemoveFromListDropsRenamedRows) {
    AddRows({"a.txt", "b.txt", "c.txt"});
    SetReplace("b", "x", ReplaceBit::kRemoveFromList);
    engine.RunReplace();
    EXPECT_EQ((Strings{"a.txt", "c.txt"}), Names());
    EXPECT_EQ((Strings{"b.txt>x.txt"}), Renames());
}

// Rows 0, 2 and 4 match. Other rows shift up as these leave, so the pass has to keep its place; a
// skipped row or a reversed order would show in the digits of x1, x2 and x3.
TEST_F(ReplaceRunTest, RenamedRowsKeepTheirRelativeOrderBehindTheOthers) {
    AddRows({"b1.txt", "a.txt", "b2.txt", "c.txt", "b3.txt"});
    SetReplace("b", "x");
    engine.RunReplace();
    EXPECT_EQ((Strings{"a.txt", "c.txt", "x1.txt", "x2.txt", "x3.txt"}), Names());
}

// A request is recorded even when it is made to fail. b2.txt keeps its name and ends up first,
// because the rows before and after it both moved behind it.
TEST_F(ReplaceRunTest, FailedRenameKeepsRowAndOthersGoOn) {
    AddRows({"b1.txt", "b2.txt", "b3.txt"});
    SetReplace("b", "x");
    FailRenamesOf({"b2.txt"});
    engine.RunReplace();
    EXPECT_EQ((Strings{"b2.txt", "x1.txt", "x3.txt"}), Names());
    EXPECT_EQ((Strings{"b1.txt>x1.txt", "b2.txt>x2.txt", "b3.txt>x3.txt"}), Renames());
    EXPECT_TRUE(Messages().empty());
}

// The moved row still holds a "b", so a pass that walked on into the rows it has appended would
// rename it again. The single request shows that the row is visited once.
TEST_F(ReplaceRunTest, RenameToTheSameNameStillMovesTheRow) {
    AddRows({"b.txt", "a.txt"});
    SetReplace("b", "b");
    engine.RunReplace();
    EXPECT_EQ((Strings{"b.txt>b.txt"}), Renames());
    EXPECT_EQ((Strings{"a.txt", "b.txt"}), Names());
}

// The two rows named b.txt differ in their directory alone, and both end up as x.txt. The
// directories after the pass show that a moved row takes its own along.
TEST_F(ReplaceRunTest, EachRowKeepsItsOwnDirectory) {
    AddRow("b.txt", "/one/");
    AddRow("b.txt", "/two/");
    AddRow("c.txt", "/three/");
    SetReplace("b", "x");
    engine.RunReplace();
    EXPECT_EQ((Strings{"c.txt", "x.txt", "x.txt"}), Names());
    EXPECT_EQ((Strings{"/three/", "/one/", "/two/"}), Directories());
    ASSERT_EQ(2u, ui.RenameRequests().size());
    EXPECT_EQ(FromUtf8("/one/"), ui.RenameRequests()[0].directory);
    EXPECT_EQ(FromUtf8("/two/"), ui.RenameRequests()[1].directory);
}

// Both occurrences go, not just the first: "abcb" becomes "ac".
TEST_F(ReplaceRunTest, EmptyReplacementDeletesTheFoundText) {
    AddRows({"abcb.txt"});
    SetReplace("b", "");
    engine.RunReplace();
    EXPECT_EQ((Strings{"abcb.txt>ac.txt"}), Renames());
    EXPECT_EQ((Strings{"ac.txt"}), Names());
}

TEST_F(ReplaceRunTest, EmptyFindEditDoesNothing) {
    AddRows({"a.txt", "b.txt"});
    SetReplace("", "x");
    engine.RunReplace();
    EXPECT_EQ((Strings{"a.txt", "b.txt"}), Names());
    EXPECT_TRUE(Renames().empty());
    EXPECT_TRUE(Messages().empty());
    // An empty find text ends the pass before drawing is switched off, so there is no call to
    // switch it on again either.
    EXPECT_TRUE(ui.RedrawCalls().empty());
}

// The replacement "*" is there to set off the text check should it run first. With no find text
// the run stays silent, and the preview shows the name twice in place of the error.
TEST_F(ReplaceRunTest, EmptyFindEditComesBeforeTheTextCheck) {
    AddRows({"b.txt"});
    SetReplace("", "*");
    engine.RunReplace();
    EXPECT_TRUE(Messages().empty());
    engine.PreviewReplace(0);
    EXPECT_EQ("b.txt", Before());
    EXPECT_EQ("b.txt", After());
}

// Unlike an empty find text, an empty list does not end the pass early: drawing goes off and on
// again around a loop over no rows.
TEST_F(ReplaceRunTest, EmptyListSwitchesDrawingOffAndOn) {
    SetReplace("b", "x");
    engine.RunReplace();
    EXPECT_EQ((std::vector<bool>{false, true}), ui.RedrawCalls());
    EXPECT_TRUE(Renames().empty());
    EXPECT_EQ(0, ui.GetItemCount());
}

// One pair of calls serves the whole pass, not one per row. Without the second call the list would
// be left with drawing off.
TEST_F(ReplaceRunTest, DrawingIsOnAgainAfterAPass) {
    AddRows({"a.txt", "b.txt"});
    SetReplace("b", "x");
    engine.RunReplace();
    EXPECT_EQ((std::vector<bool>{false, true}), ui.RedrawCalls());
}

TEST_F(ReplaceRunTest, ReadsTheOptionsAsTheControlsShowThem) {
    AddRows({"Readme.TXT"});
    SetReplace("read", "X", ReplaceBit::kCaseSensitive);
    engine.RunReplace();
    EXPECT_TRUE(Renames().empty());
    // No refresh is called here, so the second pass has to read the controls itself. "Read" now
    // matches "read" and is replaced, while the rest of the name keeps its case.
    ui.SetReplaceControls(0);
    engine.RunReplace();
    EXPECT_EQ((Strings{"Readme.TXT>Xme.TXT"}), Renames());
}

// The wildcard option lets "?" through the text check, and in a replacement it stands for itself:
// "ab" becomes "ax?".
TEST_F(ReplaceRunTest, WildcardReplacementReachesRenameFile) {
    AddRows({"ab.txt"});
    SetReplace("b", "x?", ReplaceBit::kWildcards);
    engine.RunReplace();
    EXPECT_EQ((Strings{"ab.txt>ax?.txt"}), Renames());
}

// A replacement that deletes the whole name, or leaves only a name of the
// directory itself, yields a new name that no file can have. The engine hands
// it on like any other, so that the front end's RenameFile can refuse it and
// say why; the refused row then stays as it is.
struct UnusableNameCase {
    const char* name;
    const char* findText;
    const char* newName;
};

void PrintTo(const UnusableNameCase& c, std::ostream* os) {
    *os << vexal_test::Quoted(c.name) << ", find " << vexal_test::Quoted(c.findText) << " -> "
        << vexal_test::Quoted(c.newName);
}

// ReplaceRunTest is already a gtest fixture, so just the parameter interface is added;
// TestWithParam would bring in a second testing::Test base.
class UnusableNewNameTest : public ReplaceRunTest,
                            public ::testing::WithParamInterface<UnusableNameCase> {};

TEST_P(UnusableNewNameTest, ReachesRenameFileAndARefusalKeepsTheRow) {
    const UnusableNameCase& c = GetParam();
    AddRows({c.name, "keep.txt"});
    SetReplace(c.findText, "");
    // The failure is keyed by the old name. The request is still recorded, which is how the test
    // sees the new name that was handed on.
    FailRenamesOf({c.name});
    engine.RunReplace();
    EXPECT_EQ((Strings{std::string(c.name) + ">" + c.newName}), Renames());
    EXPECT_EQ((Strings{c.name, "keep.txt"}), Names());
}

INSTANTIATE_TEST_SUITE_P(Table, UnusableNewNameTest,
                         ::testing::Values(UnusableNameCase{"abc", "abc", ""},
                                           UnusableNameCase{"abc.", "abc", "."},
                                           UnusableNameCase{"a..", "a", ".."}));

struct RefusedPairCase {
    const char* findText;
    const char* replacement;
    uint32_t replaceWord;
};

void PrintTo(const RefusedPairCase& c, std::ostream* os) {
    *os << "find " << vexal_test::Quoted(c.findText) << ", replacement "
        << vexal_test::Quoted(c.replacement) << ", options " << vexal_test::HexBits(c.replaceWord);
}

class RefusedPairTest : public ReplaceRunTest,
                        public ::testing::WithParamInterface<RefusedPairCase> {
  protected:
    void SetUp() override {
        // Names that the texts could match if they got through: "a*b" and "a:b" are in the first
        // two and "b" is in all three. An untouched list therefore points to the check and not to
        // a lack of matches.
        AddRows({"a*b.txt", "a:b.txt", "b.txt"});
        SetReplace(GetParam().findText, GetParam().replacement, GetParam().replaceWord);
    }
};

TEST_P(RefusedPairTest, RunShowsTextErrorAndLeavesList) {
    engine.RunReplace();
    EXPECT_EQ((Strings{kTextErrorMessage}), Messages());
    EXPECT_TRUE(Renames().empty());
    EXPECT_TRUE(ui.RedrawCalls().empty());
    EXPECT_EQ((Strings{"a*b.txt", "a:b.txt", "b.txt"}), Names());
}

TEST_P(RefusedPairTest, PreviewShowsErrorWithoutMessage) {
    // Row 2 exists and holds a "b", so the fields would show a name here if the texts were
    // accepted.
    engine.PreviewReplace(2);
    // The error takes the place of the two names: a fixed word for the old one and the reason, in
    // Japanese, for the new one. A preview shows no message, unlike a run.
    EXPECT_EQ("Error", Before());
    EXPECT_EQ("使用不可文字列が存在します", After());
    EXPECT_TRUE(Messages().empty());
}

// A lone "*" as find text is refused with wildcards on or off, and "*.*" is refused with them on.
// Without wildcards a star or question mark within a longer find text is refused too. In the
// replacement a lone "*" fails even with wildcards, while "x?" fails here for want of them.
INSTANTIATE_TEST_SUITE_P(
    Table, RefusedPairTest,
    ::testing::Values(RefusedPairCase{"*", "x", 0},
                      RefusedPairCase{"*", "x", ReplaceBit::kWildcards},
                      RefusedPairCase{"*.*", "x", ReplaceBit::kWildcards},
                      RefusedPairCase{"a:b", "x", 0}, RefusedPairCase{"a|b", "x", 0},
                      RefusedPairCase{"a*b", "x", 0}, RefusedPairCase{"a?b", "x", 0},
                      RefusedPairCase{"b", "*", ReplaceBit::kWildcards},
                      RefusedPairCase{"b", "x?", 0}, RefusedPairCase{"b", "x/", 0}));

// With wildcards on, stars and question marks other than a lone star pass
// the check and reach the transform.
struct WildcardPairCase {
    const char* findText;
    const char* replacement;
    const char* expectedRename;
};

void PrintTo(const WildcardPairCase& c, std::ostream* os) {
    *os << "find " << vexal_test::Quoted(c.findText) << ", replacement "
        << vexal_test::Quoted(c.replacement) << " -> " << vexal_test::Quoted(c.expectedRename);
}

class AcceptedWildcardPairTest : public ReplaceRunTest,
                                 public ::testing::WithParamInterface<WildcardPairCase> {};

TEST_P(AcceptedWildcardPairTest, RunRenames) {
    AddRows({"abcdef.txt"});
    SetReplace(GetParam().findText, GetParam().replacement,
               ReplaceBit::kWildcards | ReplaceBit::kCaseSensitive);
    engine.RunReplace();
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ((Strings{GetParam().expectedRename}), Renames());
}

// "b*e" covers "bcde" and leaves a and f around the X. "b?d" covers "bcd", one character for the
// question mark. The star in the replacement "*x" is put in as it is, not filled with the text
// that was found.
INSTANTIATE_TEST_SUITE_P(Table, AcceptedWildcardPairTest,
                         ::testing::Values(WildcardPairCase{"b*e", "X", "abcdef.txt>aXf.txt"},
                                           WildcardPairCase{"b?d", "X", "abcdef.txt>aXef.txt"},
                                           WildcardPairCase{"b", "*x", "abcdef.txt>a*xcdef.txt"}));

// --- Preview ---

TEST_F(ReplaceRunTest, PreviewShowsNameAndNewName) {
    AddRows({"a.txt", "b.txt"});
    SetReplace("b", "x");
    engine.PreviewReplace(1);
    EXPECT_EQ("b.txt", Before());
    EXPECT_EQ("x.txt", After());
}

// Without a match the new name is the old one; empty fields are for an index that has no row.
TEST_F(ReplaceRunTest, PreviewWithoutMatchShowsNameTwice) {
    AddRows({"a.txt"});
    SetReplace("b", "x");
    engine.PreviewReplace(0);
    EXPECT_EQ("a.txt", Before());
    EXPECT_EQ("a.txt", After());
}

TEST_F(ReplaceRunTest, PreviewWithEmptyFindEditShowsNameTwice) {
    AddRows({"b.txt"});
    SetReplace("", "x");
    engine.PreviewReplace(0);
    EXPECT_EQ("b.txt", Before());
    EXPECT_EQ("b.txt", After());
}

TEST_F(ReplaceRunTest, PreviewOfNoRowEmptiesBothFields) {
    AddRows({"b.txt"});
    SetReplace("b", "x");
    // Two indexes below the list, the one just past its single row, and one far beyond it.
    for (int32_t index : {-1, -7, 1, 50}) {
        SCOPED_TRACE(index);
        // Fills both fields first, since fields still empty from an earlier step would pass as
        // emptied.
        engine.PreviewReplace(0);
        ASSERT_EQ("x.txt", After());
        engine.PreviewReplace(index);
        EXPECT_EQ("", Before());
        EXPECT_EQ("", After());
    }
}

TEST_F(ReplaceRunTest, PreviewTouchesNeitherListNorDisk) {
    AddRows({"a.txt", "b.txt"});
    SetReplace("b", "x");
    engine.PreviewReplace(1);
    EXPECT_EQ((Strings{"a.txt", "b.txt"}), Names());
    EXPECT_TRUE(Renames().empty());
    EXPECT_TRUE(ui.RedrawCalls().empty());
    EXPECT_TRUE(Messages().empty());
}

TEST_F(ReplaceRunTest, PreviewReadsTheOptionsAsTheControlsShowThem) {
    AddRows({"Readme.TXT"});
    SetReplace("read", "X", ReplaceBit::kCaseSensitive);
    engine.PreviewReplace(0);
    EXPECT_EQ("Readme.TXT", After());
    ui.SetReplaceControls(0);
    // Nothing but the controls has changed since the last preview, so the new result shows that a
    // preview refreshes the options by itself.
    engine.PreviewReplace(0);
    EXPECT_EQ("Xme.TXT", After());
}

// --- Option copies ---

TEST_F(ReplaceRunTest, RefreshOptionsGoesThroughReadOptionControls) {
    // The options exist three times: in the controls, in the front end's flags that GetOptionFlags
    // returns, and in the engine's copy that TestFlag reads. Setting the controls reaches neither
    // of the other two until RefreshOptions is called.
    ui.SetReplaceControls(ReplaceBit::kWildcards);
    ui.SetOperationControls(OperationBit::kNumber);
    // The controls changed, but nobody read them yet.
    EXPECT_EQ(0, ui.GetOptionFlags(OptionGroup::kReplaceWord));
    EXPECT_FALSE(engine.TestFlag(0, ReplaceBit::kWildcards));
    engine.RefreshOptions();
    EXPECT_EQ(static_cast<int32_t>(ReplaceBit::kWildcards),
              ui.GetOptionFlags(OptionGroup::kReplaceWord));
    EXPECT_TRUE(engine.TestFlag(0, ReplaceBit::kWildcards));
    EXPECT_TRUE(engine.TestFlag(1, OperationBit::kNumber));
}

struct TestFlagCase {
    int32_t group;
    uint32_t mask;
    bool expected;
};

void PrintTo(const TestFlagCase& c, std::ostream* os) {
    *os << "group " << c.group << ", mask " << vexal_test::HexBits(c.mask)
        << (c.expected ? " -> set" : " -> clear");
}

class TestFlagTest : public EngineFixture, public ::testing::WithParamInterface<TestFlagCase> {};

TEST_P(TestFlagTest, GroupZeroIsReplaceWordElseOperationWord) {
    // Bit 0x1 set only in the replace word, bit 0x2 only in the operation word.
    ui.SetReplaceControls(0x1);
    ui.SetOperationControls(0x2);
    engine.RefreshOptions();
    EXPECT_EQ(GetParam().expected, engine.TestFlag(GetParam().group, GetParam().mask));
}

// Groups 2, 7 and -1 answer from the operation word just as 1 does. The mask 0x3 is true for group
// 0 although the replace word holds 0x1 alone, so one shared bit is enough.
INSTANTIATE_TEST_SUITE_P(Table, TestFlagTest,
                         ::testing::Values(TestFlagCase{0, 0x1, true}, TestFlagCase{0, 0x2, false},
                                           TestFlagCase{1, 0x1, false}, TestFlagCase{1, 0x2, true},
                                           TestFlagCase{2, 0x2, true}, TestFlagCase{7, 0x2, true},
                                           TestFlagCase{-1, 0x2, true}, TestFlagCase{7, 0x1, false},
                                           TestFlagCase{0, 0x3, true}));

TEST_F(ReplaceRunTest, EngineCopiesIgnoreControlChangesUntilRefreshed) {
    ui.SetOperationControls(OperationBit::kAdd);
    engine.RefreshOptions();
    ui.SetOperationControls(0);
    // Updates the front end's flags without going through the engine, which is what lets the two
    // copies differ.
    ui.ReadOptionControls();
    // The front end sees the change; the engine's copy is that of its last refresh.
    EXPECT_FALSE(ui.TestOptionFlag(1, OperationBit::kAdd));
    EXPECT_TRUE(engine.TestFlag(1, OperationBit::kAdd));
}

}  // namespace
