// What the passes tell their observer about each row, how an observer ends a
// pass early, and the one length message a pass shows for all its rows.
#include "core/pass_observer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/apply_names.h"
#include "core/identifiers.h"
#include "tests/case_names.h"
#include "tests/core/engine_fixture.h"

namespace {

using vexal_test::EngineFixture;
using vexal_test::FromUtf8;
using vexal_test::kTooLongMessage;
using vexal_test::Repeat;
using vexal_test::ToUtf8;
using Strings = std::vector<std::string>;

// Gives the word that stands for an outcome in the recorded event lines.
const char* OutcomeName(RowOutcome outcome) {
    // There is no default label, so a compiler that warns about unhandled enumerators can point
    // here when an outcome is added.
    switch (outcome) {
        case RowOutcome::kNotHandedOn:
            return "untouched";
        case RowOutcome::kRenamed:
            return "renamed";
        case RowOutcome::kRenameFailed:
            return "failed";
    }
    // Reached only by a value outside the three outcomes above.
    return "?";
}

// Records every call as a line of text, and ends the pass after `stopAfter`
// rows when that is not negative. `list` is what the list held when the
// pass ended, to show that the observer hears of it once it is complete.
class RecordingObserver final : public CPassObserver {
  public:
    // Keeps a reference to the front end, which therefore has to outlive the observer.
    explicit RecordingObserver(const CMemoryInterface& ui) : ui_(ui) {}

    void PassStarted(int32_t rowCount) override {
        events.push_back("start " + std::to_string(rowCount));
    }
    void RowDone(const PassRow& row) override {
        // Builds a line such as "1 b.txt>x.txt renamed": index, old name, new name, outcome.
        std::string event = std::to_string(row.index) + " " + ToUtf8(row.name) + ">" +
                            ToUtf8(row.newName) + " " + OutcomeName(row.outcome);
        // Comes after the outcome because it is a separate flag: a row too long is untouched in a
        // replace pass but can still be renamed in an operations pass.
        if (row.nameTooLong) event += " too-long";
        events.push_back(event);
        // Counts each reported row whatever its outcome, so failed and untouched rows also count
        // towards stopAfter.
        ++rows_;
    }
    // With the starting value of -1 this never asks for a stop.
    bool StopRequested() override { return stopAfter >= 0 && rows_ >= stopAfter; }
    void PassEnded() override {
        events.push_back("end");
        // Taken at the moment the pass reports its end. A message shown later is missing from this
        // count, which is how the tests tell that the box comes after the end.
        messagesAtEnd = ui_.Messages().size();
        redrawOnAtEnd = ui_.ListRedrawOn();
    }

    int32_t stopAfter = -1;
    Strings events;
    std::size_t messagesAtEnd = 0;
    bool redrawOnAtEnd = false;

  private:
    const CMemoryInterface& ui_;
    int32_t rows_ = 0;
};

class PassObserverTest : public EngineFixture {
  protected:
    // Covers the passes run through the engine. RunApplyNames does not go through it and is given
    // the observer directly.
    void SetUp() override { engine.SetPassObserver(&observer); }
    // The observer is a member of this class and is destroyed before the base fixture's engine, so
    // the engine must let go of its address first.
    void TearDown() override { engine.SetPassObserver(nullptr); }
    void SetReplace(const std::string& findText, const std::string& replacement) {
        SetText(TextId::kFindText, findText);
        SetText(TextId::kReplacement, replacement);
    }

    // The front end belongs to the base fixture and is built before this member, so it can be
    // handed over here.
    RecordingObserver observer{ui};
};

TEST_F(PassObserverTest, ReplaceReportsEveryRowWithItsOutcome) {
    AddRows({"a.txt", "b.txt", "ab.txt"});
    SetReplace("b", "x");
    FailRenamesOf({"ab.txt"});
    engine.RunReplace();
    // The index is the row's place when the pass began: ab.txt is still 2 although b.txt has moved
    // to the end. A row without a match has its own name as its new name, and a failed row has the
    // name that was tried.
    EXPECT_EQ((Strings{"start 3", "0 a.txt>a.txt untouched", "1 b.txt>x.txt renamed",
                       "2 ab.txt>ax.txt failed", "end"}),
              observer.events);
    EXPECT_TRUE(observer.redrawOnAtEnd);
}

TEST_F(PassObserverTest, ReplaceResultTooLongLeavesTheRowAndShowsOneMessage) {
    const std::string longName = Repeat('a', 200) + ".txt";  // "aa" for every "a": far past 259
    AddRows({longName, "b.txt", longName + "2"});
    // Doubling 200 letters gives 400, and 404 units with the extension. The replace is the pass's
    // only step, so nothing is left to rename and the row stays as it is.
    SetReplace("a", "aa");
    engine.RunReplace();
    EXPECT_EQ((Strings{"start 3", "0 " + longName + ">" + longName + " untouched too-long",
                       "1 b.txt>b.txt untouched",
                       "2 " + longName + "2>" + longName + "2 untouched too-long", "end"}),
              observer.events);
    EXPECT_TRUE(Renames().empty());
    EXPECT_EQ((Strings{longName, "b.txt", longName + "2"}), Names());
    // Shown once, after the list is complete, and counting the files.
    EXPECT_EQ(0u, observer.messagesAtEnd);
    EXPECT_EQ((Strings{std::string(kTooLongMessage) + "\n（2 個のファイル）"}), Messages());
}

TEST_F(PassObserverTest, ReplacePreviewShowsTooLongWithoutABox) {
    const std::string longName = Repeat('a', 200) + ".txt";
    AddRows({longName});
    SetReplace("a", "aa");
    // A preview is not a pass: the observer hears neither a start nor a row.
    engine.PreviewReplace(0);
    EXPECT_EQ(longName, Before());
    EXPECT_EQ("ファイル名が長すぎます", After());
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(observer.events.empty());
}

TEST_F(PassObserverTest, OperationsRowTooLongIsHandedOnWithTheOtherSteps) {
    const std::string longName = Repeat('A', 251) + ".TXT";
    AddRows({longName, "B.txt"});
    // 255 + 6 = 261 units is too long, so only the add step is left out. The lower-case steps
    // still change the name, and the row is therefore both renamed and marked too long.
    SetText(TextId::kAddText, "_12345");
    ui.SetOperationControls(OperationBit::kAdd | OperationBit::kBtoS | OperationBit::kBtoSExt);
    engine.RunOperations();
    const std::string lower = Repeat('a', 251) + ".txt";
    EXPECT_EQ((Strings{"start 2", "0 " + longName + ">" + lower + " renamed too-long",
                       "1 B.txt>b_12345.txt renamed", "end"}),
              observer.events);
}

// Ending a pass early: the finished renames stand at the end of the list as
// after a complete pass; the rows not reached keep their names and places.
struct StopCase {
    // The number of rows after which the observer asks for the stop, followed by the list and the
    // renames expected from the replace pass.
    int32_t stopAfter;
    Strings names;
    Strings renames;
};

// Prints the stop and the number of renames instead of the full lists.
void PrintTo(const StopCase& c, std::ostream* os) {
    *os << "stop after " << c.stopAfter << " -> " << c.renames.size() << " renamed";
}

// Runs the replace pass and the operations pass over the same stops.
class PassStopTest : public PassObserverTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(PassStopTest, ReplaceEndsAfterTheCurrentRow) {
    const StopCase& c = GetParam();
    AddRows({"a1", "a2", "a3", "a4"});
    SetReplace("a", "b");
    observer.stopAfter = c.stopAfter;
    engine.RunReplace();
    EXPECT_EQ(c.names, Names());
    EXPECT_EQ(c.renames, Renames());
    // Drawing must come back on after an early end too, exactly as after a full pass.
    EXPECT_EQ((std::vector<bool>{false, true}), ui.RedrawCalls());
    EXPECT_EQ("end", observer.events.back());
}

TEST_P(PassStopTest, OperationsEndAfterTheCurrentRow) {
    const StopCase& c = GetParam();
    AddRows({"a1", "a2", "a3", "a4"});
    SetText(TextId::kAddText, "b");
    ui.SetOperationControls(OperationBit::kAdd | OperationBit::kAddFront);
    observer.stopAfter = c.stopAfter;
    engine.RunOperations();
    // The same rows reached: "ba1" where the replace gives "b1".
    Strings expected;
    for (const std::string& name : c.names) {
        // Turns the replace result into the one for adding "b" in front: "b1" becomes "ba" + "1" =
        // "ba1". A name still starting with "a" was not reached and stays.
        expected.push_back(name[0] == 'b' ? "ba" + name.substr(1) : name);
    }
    EXPECT_EQ(expected, Names());
    // No rename fails in this test, so each row reached gives exactly one.
    EXPECT_EQ(static_cast<std::size_t>(c.stopAfter), Renames().size());
}

// With a stop after one row, a1 becomes b1 and moves behind a2, a3 and a4. The stop after four
// falls on the last row and has to give the same list as a complete pass.
INSTANTIATE_TEST_SUITE_P(
    Table, PassStopTest,
    ::testing::Values(StopCase{1, {"a2", "a3", "a4", "b1"}, {"a1>b1"}},
                      StopCase{3, {"a4", "b1", "b2", "b3"}, {"a1>b1", "a2>b2", "a3>b3"}},
                      StopCase{4, {"b1", "b2", "b3", "b4"}, {"a1>b1", "a2>b2", "a3>b3", "a4>b4"}}));

TEST_F(PassObserverTest, FailedRowsStillCountTowardsTheStop) {
    AddRows({"a1", "a2", "a3"});
    SetReplace("a", "b");
    FailRenamesOf({"a1"});
    // The failed a1 is the first row and the renamed a2 the second, so the pass ends there. a1 and
    // a3 keep their order and b2 stands behind them.
    observer.stopAfter = 2;
    engine.RunReplace();
    EXPECT_EQ((Strings{"a1", "a3", "b2"}), Names());
}

TEST_F(PassObserverTest, ApplyReportsEveryPlannedRowAndEndsWhenAsked) {
    AddRows({"a.txt", "b.txt", "c.txt", "d.txt"});
    FailRenamesOf({"b.txt"});
    observer.stopAfter = 3;
    ApplyNamesOptions options;
    // Each line replaces the whole name, so "a.txt" becomes "w" and not "w.txt".
    options.includeExtension = true;
    const ApplyNamesOutcome outcome =
        RunApplyNames(ui, NamesLineReader(FromUtf8("w\nx\ny\nz\n")), options, &observer);
    EXPECT_EQ(
        (Strings{"start 4", "0 a.txt>w renamed", "1 b.txt>x failed", "2 c.txt>y renamed", "end"}),
        observer.events);
    // b.txt failed and d.txt was not reached, so both stay in front, with the renamed rows behind
    // them.
    EXPECT_EQ((Strings{"b.txt", "d.txt", "w", "y"}), Names());
    EXPECT_TRUE(outcome.stopped);
    // Counts the rows gone through, including the failed one, not just the renames.
    EXPECT_EQ(3, outcome.processed);
}

TEST_F(PassObserverTest, ApplyEndedEarlyShowsNotTheStopOfALaterLine) {
    AddRows({"a.txt", "b.txt", "c.txt"});
    // The stop comes after the first row, two lines before the one with the colon. Its error must
    // not be shown for a row the pass did not get to.
    observer.stopAfter = 1;
    ApplyNamesOptions options;
    // The third line is refused; the pass ends before it is reached.
    RunApplyNames(ui, NamesLineReader(FromUtf8("w\nx\nx:y\n")), options, &observer);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ((Strings{"b.txt", "c.txt", "w.txt"}), Names());
}

TEST_F(PassObserverTest, ApplyShowsItsStopMessageOnceTheListIsComplete) {
    AddRows({"a.txt", "b.txt"});
    ApplyNamesOptions options;
    // The observer asks for no stop here, so the refused second line is what ends the pass. The
    // first row keeps its new name, with its extension, as includeExtension is not set.
    RunApplyNames(ui, NamesLineReader(FromUtf8("w\nx:y\n")), options, &observer);
    EXPECT_EQ(0u, observer.messagesAtEnd);
    EXPECT_EQ((Strings{"Error|文字列エラー"}), Messages());
    EXPECT_EQ((Strings{"b.txt", "w.txt"}), Names());
}

}  // namespace
