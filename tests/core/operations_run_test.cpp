// The operations pass and the operations preview against the in-memory front
// end: the transform chain, the list after a pass, numbering by list order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/identifiers.h"
#include "tests/case_names.h"
#include "tests/core/engine_fixture.h"

namespace {

using vexal_test::EngineFixture;
using vexal_test::FromUtf8;
using vexal_test::kTooLongMessage;
using vexal_test::Repeat;
using Strings = std::vector<std::string>;

namespace Bit = OperationBit;

// Shared set-up for the tests of the operations pass and its preview. The front end, the engine
// and the row helpers come from the base fixture.
class OperationsRunTest : public EngineFixture {
  protected:
    // Fills in the three numbering settings without ticking numbering itself. They take effect
    // only once a test also sets kNumber, so TransformChainTest can call this for every row of its
    // table.
    void SetNumbering(const std::string& separator, int32_t startNumber, int32_t digitCount) {
        SetText(TextId::kSeparator, separator);
        ui.SetStartNumberControl(startNumber);
        ui.SetDigitCountControl(digitCount);
    }
};

TEST_F(OperationsRunTest, NoOperationTickedDoesNothing) {
    // The mixed-case names would show a case step that ran by mistake, and the add text below
    // would show an add step.
    AddRows({"a.txt", "B.txt"});
    // Settings without an enabling bit: fronts and extension boxes only.
    ui.SetOperationControls(Bit::kAddFront | Bit::kNumberFront | Bit::kBtoSExt | Bit::kHtoFExt);
    SetText(TextId::kAddText, "_x");
    engine.RunOperations();
    EXPECT_TRUE(Renames().empty());
    // The pass ends before it touches the list at all. Compare EmptyListSwitchesDrawingOffAndOn,
    // where an enabling bit is set and drawing is switched even with no rows.
    EXPECT_TRUE(ui.RedrawCalls().empty());
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ((Strings{"a.txt", "B.txt"}), Names());
}

// A renamed row moves to the end of the list. When every row is renamed, each one moves in turn,
// so the starting order c, a, b comes out again.
TEST_F(OperationsRunTest, EveryRowRenamedKeepsTheOrder) {
    AddRows({"c.txt", "a.txt", "b.txt"});
    SetText(TextId::kAddText, "_x");
    ui.SetOperationControls(Bit::kAdd);
    engine.RunOperations();
    EXPECT_EQ((Strings{"c_x.txt", "a_x.txt", "b_x.txt"}), Names());
    EXPECT_EQ((Strings{"c.txt>c_x.txt", "a.txt>a_x.txt", "b.txt>b_x.txt"}), Renames());
    // Drawing goes off once before the rows and on once after them, not once per row.
    EXPECT_EQ((std::vector<bool>{false, true}), ui.RedrawCalls());
}

TEST_F(OperationsRunTest, FailedRowComesFirstWithItsOldName) {
    AddRows({"a.txt", "b.txt", "c.txt", "d.txt"});
    SetText(TextId::kAddText, "_x");
    ui.SetOperationControls(Bit::kAdd);
    FailRenamesOf({"b.txt"});
    engine.RunOperations();
    // Only rows renamed with success move to the end. b.txt stays where it was while a, c and d
    // pass behind it, which leaves the failed row at the top.
    EXPECT_EQ((Strings{"b.txt", "a_x.txt", "c_x.txt", "d_x.txt"}), Names());
    EXPECT_TRUE(Messages().empty());
}

// The operations pass hands on a name even if no step changed it. "A.txt" is already upper case,
// yet it is renamed to itself and moves behind the failed "b.txt". The replace pass differs: it
// leaves an unchanged row untouched.
TEST_F(OperationsRunTest, UnchangedNameIsStillRenamedAndMoves) {
    AddRows({"A.txt", "b.txt"});
    ui.SetOperationControls(Bit::kStoB);
    FailRenamesOf({"b.txt"});
    engine.RunOperations();
    EXPECT_EQ((Strings{"A.txt>A.txt", "b.txt>B.txt"}), Renames());
    EXPECT_EQ((Strings{"b.txt", "A.txt"}), Names());
}

TEST_F(OperationsRunTest, SecondRunNumbersByTheNewOrder) {
    AddRows({"a.txt", "b.txt", "c.txt"});
    SetNumbering("-", 1, 3);
    ui.SetOperationControls(Bit::kNumber | Bit::kNumberFront);
    FailRenamesOf({"b.txt"});
    engine.RunOperations();
    // The number follows the row's place when the pass began, not the count of successes: c.txt
    // gets 003 although b.txt failed and used no 002. This has to hold before the second run,
    // whose numbers come from this new order.
    ASSERT_EQ((Strings{"b.txt", "001-a.txt", "003-c.txt"}), Names());
    // Drops the failure set for b.txt, so that the second run can rename every row.
    ui.SetRenameResult(nullptr);
    engine.RunOperations();
    // Numbers pile up, as the second run works on the names the first one left: "001-a.txt" is now
    // second and becomes "002-001-a.txt".
    EXPECT_EQ((Strings{"001-b.txt", "002-001-a.txt", "003-003-c.txt"}), Names());
}

TEST_F(OperationsRunTest, StartNumberZeroNumbersTheFirstRowZero) {
    AddRows({"a", "b"});
    // A start of 0 is used as it stands, not taken as unset, and a digit count of 0 means no
    // padding: the numbers are "0" and "1".
    SetNumbering("_", 0, 0);
    ui.SetOperationControls(Bit::kNumber);
    engine.RunOperations();
    EXPECT_EQ((Strings{"a_0", "b_1"}), Names());
}

TEST_F(OperationsRunTest, PreviewAndRunGiveTheSameNumber) {
    AddRows({"p0.txt", "p1.txt", "p2.txt", "p3.txt", "p4.txt", "p5.txt"});
    SetNumbering("", 1, 3);
    for (uint32_t front : {0u, Bit::kNumberFront}) {
        SCOPED_TRACE(front);
        ui.SetOperationControls(Bit::kNumber | front);
        // Index 4 with start number 1 gives 1 + 4 = 5, padded to three digits as "005". The
        // preview has to work this out from the index alone, as no earlier rows are processed.
        engine.PreviewOperations(4);
        EXPECT_EQ("p4.txt", Before());
        EXPECT_EQ(front ? "005p4.txt" : "p4005.txt", After());
    }
    // The controls still hold the last turn of the loop, with the number in front. The run must
    // give the fifth row the number its preview showed, although four rows have moved to the end
    // by then.
    engine.RunOperations();
    EXPECT_EQ("005p4.txt", Names().at(4));
}

// One row of the chain table: the operation bits, the starting name and the name that both the
// preview and the run must give.
struct ChainCase {
    uint32_t bits;
    const char* name;
    const char* expected;
};

// Lets gtest print a failing case with readable bits and quoted names.
void PrintTo(const ChainCase& c, std::ostream* os) {
    *os << "bits " << vexal_test::HexBits(c.bits) << ", " << vexal_test::Quoted(c.name) << " -> "
        << vexal_test::Quoted(c.expected);
}

class TransformChainTest : public OperationsRunTest,
                           public ::testing::WithParamInterface<ChainCase> {};

TEST_P(TransformChainTest, PreviewAndRunApplyTheChain) {
    AddRows({GetParam().name});
    // The add text and the numbering are set for every case, so a case without kAdd or kNumber
    // also shows that these settings alone do nothing.
    SetText(TextId::kAddText, "_x");
    SetNumbering("-", 1, 3);
    ui.SetOperationControls(GetParam().bits);
    // The preview comes first because the run renames the row, after which row 0 no longer has the
    // starting name.
    engine.PreviewOperations(0);
    EXPECT_EQ(GetParam().name, Before());
    EXPECT_EQ(GetParam().expected, After());
    engine.RunOperations();
    EXPECT_EQ((Strings{GetParam().expected}), Names());
}

// Both directions of the case step, for the stem and for the extension, to show which one takes
// effect.
constexpr uint32_t kBothCase = Bit::kBtoS | Bit::kStoB | Bit::kBtoSExt | Bit::kStoBExt;
// The same for the width step, again with both directions ticked for both parts of the name.
constexpr uint32_t kBothWidth = Bit::kFtoH | Bit::kHtoF | Bit::kFtoHExt | Bit::kHtoFExt;

// The two mixed rows fix the order of case and width, since the case step leaves full-width
// letters alone. "ＡB.C" is lowered to "Ａb.c" and then narrowed to "Ab.c"; narrowing first would
// give "ab.c". The width step widens letters and digits but keeps the dot and the hyphen.
INSTANTIATE_TEST_SUITE_P(
    Table, TransformChainTest,
    ::testing::Values(
        // Add, then numbering on the added name.
        ChainCase{Bit::kAdd | Bit::kNumber, "a.txt", "a_x-001.txt"},
        ChainCase{Bit::kAdd | Bit::kNumber | Bit::kAddFront | Bit::kNumberFront, "a.txt",
                  "001-_xa.txt"},
        // The case step sees the added text and the number.
        ChainCase{Bit::kAdd | Bit::kStoB | Bit::kStoBExt, "a.txt", "A_X.TXT"},
        // Lower to upper wins when both case boxes are ticked.
        ChainCase{kBothCase, "Ab.Txt", "AB.TXT"},
        // Half to full wins when both width boxes are ticked.
        ChainCase{kBothWidth, "aＢ.txt", "ａＢ.ｔｘｔ"},
        // The width step comes after the case step.
        ChainCase{Bit::kStoB | Bit::kStoBExt | Bit::kHtoF | Bit::kHtoFExt, "ab.c", "ＡＢ.Ｃ"},
        ChainCase{Bit::kBtoS | Bit::kBtoSExt | Bit::kFtoH | Bit::kFtoHExt, "ＡB.C", "Ab.c"},
        ChainCase{Bit::kNumber | Bit::kHtoF | Bit::kHtoFExt, "a", "ａ-００１"}));

TEST_F(OperationsRunTest, OneLengthMessageForTheWholePassCountsTheFiles) {
    const std::string longName = Repeat('A', 251) + ".TXT";  // 255 units
    // The last name has 256 units, one more than the first, so both steps are too long for it as
    // well. "b.txt" between them shows that a short name still gets every step.
    AddRows({longName, "b.txt", longName + "2"});
    SetText(TextId::kAddText, "_12345");  // 255 + 6 = 261
    SetNumbering("--", 1, 3);             // 255 + 2 + 3 = 260
    ui.SetOperationControls(Bit::kAdd | Bit::kNumber | Bit::kBtoS | Bit::kBtoSExt);
    engine.RunOperations();
    // Two files, each with two steps too long: one box, counting the files.
    EXPECT_EQ((Strings{std::string(kTooLongMessage) + "\n（2 個のファイル）"}), Messages());
    // The rows are renamed all the same, with the other steps applied.
    const std::string lower = Repeat('a', 251) + ".txt";
    // A step whose result would be too long is left out for that row alone, and the case step
    // still runs. The short row keeps its number 002, counted by its place in the list.
    EXPECT_EQ((Strings{lower, "b_12345--002.txt", lower + "2"}), Names());
}

TEST_F(OperationsRunTest, PreviewShowsTooLongInTheAfterFieldWithoutABox) {
    for (const uint32_t step : {Bit::kAdd, Bit::kNumber}) {
        // Each turn needs a fresh list, so that index 0 is the row just added.
        ui.ClearList();
        AddRows({Repeat('a', 255)});
        SetText(TextId::kAddText, "_12345");
        // One separator and five digits make 255 + 1 + 5 = 261 units, as long as the add step's
        // 255 + 6.
        SetNumbering("_", 1, 5);
        ui.SetOperationControls(step | Bit::kStoB);
        engine.PreviewOperations(0);
        EXPECT_EQ(Repeat('a', 255), Before());
        // The message takes the place of the whole result: the upper-case name that the other
        // ticked step would give is not shown.
        EXPECT_EQ("ファイル名が長すぎます", After());
    }
    EXPECT_TRUE(Messages().empty());
}

TEST_F(OperationsRunTest, InvalidAddTextSkipsOnlyThatStep) {
    AddRows({"a.txt", "b.txt"});
    // A colon is not allowed in a file name, so the add step is dropped for each row. Numbering
    // still works on the plain name, and no message is shown.
    SetText(TextId::kAddText, "x:y");
    SetNumbering("_", 1, 2);
    ui.SetOperationControls(Bit::kAdd | Bit::kNumber);
    engine.RunOperations();
    EXPECT_EQ((Strings{"a_01.txt", "b_02.txt"}), Names());
    EXPECT_TRUE(Messages().empty());
}

TEST_F(OperationsRunTest, RemoveFromListBoxPlaysNoPart) {
    AddRows({"a.txt"});
    // This box belongs to the replace options. The renamed row must stay in the list even when it
    // is ticked.
    ui.SetReplaceControls(ReplaceBit::kRemoveFromList);
    ui.SetOperationControls(Bit::kStoB);
    engine.RunOperations();
    EXPECT_EQ((Strings{"A.txt"}), Names());
}

TEST_F(OperationsRunTest, SameNameInTwoDirectoriesBothRenamed) {
    AddRow("a.txt", "/one/");
    AddRow("A.TXT", "/two/");
    ui.SetOperationControls(Bit::kBtoS | Bit::kBtoSExt);
    engine.RunOperations();
    // The two rows end with equal names but lie in different directories, so there is no clash.
    // The first is handed on although its name does not change.
    EXPECT_EQ((Strings{"a.txt>a.txt", "A.TXT>a.txt"}), Renames());
    EXPECT_EQ((Strings{"a.txt", "a.txt"}), Names());
    EXPECT_EQ((Strings{"/one/", "/two/"}), Directories());
}

TEST_F(OperationsRunTest, EmptyListSwitchesDrawingOffAndOn) {
    // An enabling bit is needed here, as without one the pass would end before it switches
    // drawing.
    ui.SetOperationControls(Bit::kBtoS);
    engine.RunOperations();
    EXPECT_EQ((std::vector<bool>{false, true}), ui.RedrawCalls());
    EXPECT_TRUE(Renames().empty());
}

TEST_F(OperationsRunTest, PreviewOfNoRowEmptiesBothFields) {
    AddRows({"a.txt"});
    SetText(TextId::kAddText, "_x");
    ui.SetOperationControls(Bit::kAdd);
    // Below the first row, one past the last, and far past it: with one row, only index 0 is
    // valid.
    for (int32_t index : {-1, 1, 9}) {
        SCOPED_TRACE(index);
        // Fills both fields first, so that the check below shows the bad index clearing them, not
        // fields that were never written.
        engine.PreviewOperations(0);
        ASSERT_EQ("a_x.txt", After());
        engine.PreviewOperations(index);
        EXPECT_EQ("", Before());
        EXPECT_EQ("", After());
    }
}

TEST_F(OperationsRunTest, PreviewWithNoOperationShowsNameTwice) {
    AddRows({"a.txt"});
    ui.SetOperationControls(Bit::kStoB);
    engine.PreviewOperations(0);
    ASSERT_EQ("A.txt", After());
    // The extension box alone enables nothing. After the earlier preview of "A.txt", the after
    // field has to go back to the plain name.
    ui.SetOperationControls(Bit::kStoBExt);
    engine.PreviewOperations(0);
    EXPECT_EQ("a.txt", Before());
    EXPECT_EQ("a.txt", After());
}

TEST_F(OperationsRunTest, PreviewTouchesNeitherListNorDisk) {
    AddRows({"a.txt", "b.txt"});
    ui.SetOperationControls(Bit::kStoB);
    engine.PreviewOperations(1);
    EXPECT_EQ("B.txt", After());
    EXPECT_EQ((Strings{"a.txt", "b.txt"}), Names());
    EXPECT_TRUE(Renames().empty());
    EXPECT_TRUE(ui.RedrawCalls().empty());
}

TEST_F(OperationsRunTest, AddTextIsReadForEveryRow) {
    // A front end whose add edit changes while the pass runs (for instance
    // through a preview the list triggers) is read anew for each row.
    class ChangingAddText : public CMemoryInterface {
      public:
        int32_t GetControlText(vchar* buffer, int32_t size, int32_t textId) override {
            // The field grows by one plus sign just before each read, so the text returned tells
            // which read it was. Other text ids go straight to the base class.
            if (textId == TextId::kAddText) SetField(textId, vstring(++reads_, VX_T('+')));
            return CMemoryInterface::GetControlText(buffer, size, textId);
        }

      private:
        std::size_t reads_ = 0;
    };
    // Declared before the engine that is given its address, so that it is destroyed after it.
    ChangingAddText changing;
    CRenameEngine changingEngine(&changing);
    for (const char* name : {"a", "b", "c"}) {
        changing.InsertItem(changing.GetItemCount(), VX_T("/d/"), FromUtf8(name).c_str());
    }
    changing.SetOperationControls(Bit::kAdd);
    changingEngine.RunOperations();
    // One read per row gives one, two and three plus signs. A text read once for the whole pass
    // would give "a+", "b+" and "c+", and a second read for a row would skip a length.
    EXPECT_EQ(FromUtf8("a+"), changing.List().Row(0).name);
    EXPECT_EQ(FromUtf8("b++"), changing.List().Row(1).name);
    EXPECT_EQ(FromUtf8("c+++"), changing.List().Row(2).name);
}

}  // namespace
