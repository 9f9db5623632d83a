// Journaled passes and undo on a file system in memory: a crash at any point
// of a pass or of an undo, then undo, restores exactly the renamed files;
// files that are no longer the ones renamed are left alone.
#include "core/undo.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/identifiers.h"
#include "core/journal.h"
#include "core/journaled_interface.h"
#include "core/memory_interface.h"
#include "core/messages.h"
#include "core/rename_engine.h"
#include "tests/core/memory_journal_files.h"
#include "tests/core/test_text.h"

namespace {

using vexal_test::Births;
using vexal_test::CMemoryJournalFiles;
using vexal_test::FromUtf8;
using vexal_test::ProcessKilled;
using vexal_test::ToUtf8;

// The trailing slash belongs to the directory text. OpeningTheJournalForAPassHoldsNoIntents
// expects DirectoryOf to give back exactly this text, so a change here changes what the journal is
// expected to hold.
const char kDir[] = "/work/";
using Names = std::vector<std::string>;

// A front end in memory whose renames happen in the file system in memory,
// its engine behind the journaling interface.
struct JournaledFrontEnd {
    // The rename callback holds files by reference, so the file system must outlive the front end.
    // The tests keep it outside the front end's scope for another reason too: files and journal
    // have to be there for the undo after the front end is gone.
    explicit JournaledFrontEnd(CMemoryJournalFiles& files, JournalLimits limits = {})
        : journal(files, limits), journaled(ui, journal), engine(&journaled) {
        // The result of the rename in memory is handed back as the result of the front end's own
        // rename, so a taken name fails here as it would on a disk and the journal gets a real
        // failure to record.
        ui.SetRenameResult([&files](const RenameRequest& r) {
            return files.Rename(r.directory, r.oldName, r.newName);
        });
    }
    // Each row goes in at the end of the list, so the rows stand in the order of names. Tests that
    // expect undo steps in reverse order, such as "x3 > a3" before "x1 > a1", depend on this.
    void AddRows(const Names& names) {
        for (const std::string& name : names) {
            ui.InsertItem(ui.GetItemCount(), FromUtf8(kDir).c_str(), FromUtf8(name).c_str());
        }
    }
    // A replace pass, framed as a front end frames it; false when the
    // journal refused the pass.
    bool Replace(const std::string& find, const std::string& replacement,
                 uint32_t replaceWord = ReplaceBit::kCaseSensitive) {
        ui.SetField(TextId::kFindText, FromUtf8(find));
        ui.SetField(TextId::kReplacement, FromUtf8(replacement));
        ui.SetReplaceControls(replaceWord);
        // The number of rows is handed over before the engine runs, because the journal makes room
        // for the whole pass in advance. If that fails, the engine is never started and no file is
        // renamed.
        if (!journaled.BeginPass(PassKind::kReplace, static_cast<std::size_t>(ui.GetItemCount()))) {
            return false;
        }
        engine.RunReplace();
        // False here can mean a pass that renamed files and then lost its journal. With
        // appendsBeforeFailure = 2 and four rows, x1 and x2 are renamed before Replace returns
        // false.
        return journaled.EndPass();
    }
    std::vector<std::string> MessageTexts() const {
        std::vector<std::string> texts;
        for (const ShownMessage& m : ui.Messages()) texts.push_back(ToUtf8(m.text));
        return texts;
    }

    // Members are constructed in the order they are declared, whatever the initializer list says.
    // journaled is built from ui and journal, and engine from the address of journaled, so each
    // must stay below what it is given.
    CMemoryInterface ui;
    CJournal journal;
    CJournaledInterface journaled;
    CRenameEngine engine;
};

void AddFiles(CMemoryJournalFiles& files, const Names& names) {
    for (const std::string& name : names) files.AddFile(kDir, name);
}

// A new CJournal for each call makes the undo start from the bytes in the journal file alone, as a
// new process would. Nothing that an earlier pass or a killed undo held in memory can help it.
UndoOutcome Undo(CMemoryJournalFiles& files) {
    CJournal journal(files);
    return RunUndo(journal);
}

// What the tests rename: four files that match, one that does not, one whose
// new name is taken (its rename fails).
const Names kBefore = {"a1.txt", "a2.txt", "a3.txt", "a4.txt", "b.txt", "a5.txt", "x5.txt"};

// The number of events (journal appends and renames) of the whole pass.
int EventsOfThePass(bool foldCase, const Names& before, const std::string& find,
                    const std::string& replacement, uint32_t word) {
    // The pass runs once to its end on a file system of its own, with no kill set. The kill loop
    // then repeats the same steps on equal file systems, so event k there is event k here.
    CMemoryJournalFiles files(foldCase);
    AddFiles(files, before);
    JournaledFrontEnd front(files);
    front.AddRows(before);
    front.Replace(find, replacement, word);
    return files.EventCount();
}

// One pass to be killed at many points: the files it starts from, the text to find and its
// replacement. word is the control word for SetReplaceControls; a value of 0 leaves the
// kCaseSensitive bit out, so the search ignores case.
struct CrashCase {
    const char* what;
    bool foldCase;
    Names before;
    std::string find;
    std::string replacement;
    uint32_t word;
};

// The first entry copies kBefore while the program starts up, and objects of one source file are
// initialized in the order they are defined, so this table must stay below kBefore. The test
// without birth times takes entry 0 by its index, so the plain renames must stay first.
const CrashCase kCrashCases[] = {
    {"plain renames, one failing, one not matching", false, kBefore, "a", "x",
     ReplaceBit::kCaseSensitive},
    // On a file system that folds case each rename goes through a temporary name.
    {"case-only renames where case is folded",
     true,
     {"a.txt", "b.TXT", "c.txt"},
     ".txt",
     ".TXT",
     0},
};

TEST(UndoAfterCrash, EveryCrashPointOfAPassIsTakenBackExactly) {
    for (const CrashCase& c : kCrashCases) {
        // The events are counted anew for each case rather than written down as a number, so the
        // loop still reaches the last event when the journal groups its appends differently.
        const int events = EventsOfThePass(c.foldCase, c.before, c.find, c.replacement, c.word);
        // A guard for the loop below: with no events it would run zero times and the test would
        // pass without having killed anything.
        ASSERT_GT(events, 4) << c.what;
        // Dying right after event k, for every k: after the pass record and
        // the first intent, after each rename, after each outcome, before the end.
        for (int k = 1; k <= events; ++k) {
            CMemoryJournalFiles files(c.foldCase);
            AddFiles(files, c.before);
            // Taken from the file system and not from c.before, since kBefore lists a5.txt after
            // b.txt while the lists these tests expect from Names are in name order.
            const Names untouched = files.Names(kDir);
            {
                // The front end lives in a block of its own, so its engine and journal are
                // destroyed before the undo begins, and the undo has just the files and the
                // journal bytes to go by.
                JournaledFrontEnd front(files);
                front.AddRows(c.before);
                // Set after the files and rows are in place, right before the pass. The kill comes
                // once event k has taken effect, so even with k equal to events the pass is
                // expected to throw and not to return.
                files.KillAfterEvents(k);
                EXPECT_THROW(front.Replace(c.find, c.replacement, c.word), ProcessKilled)
                    << c.what << ", killed after event " << k;
            }
            // The kill is spent by now, so this undo runs to its end on the same file system. At k
            // = 1 the first intent is written but no file renamed, and the result is still
            // kUndone: a file that already has its old name counts as back, not as a problem.
            const UndoOutcome undo = Undo(files);
            EXPECT_EQ(undo.result, UndoResult::kUndone) << c.what << ", after event " << k;
            for (const UndoStep& step : undo.plan.steps) {
                EXPECT_EQ(step.problem, UndoProblem::kNone)
                    << c.what << ", after event " << k << ": " << ToUtf8(step.currentName);
            }
            EXPECT_EQ(files.Names(kDir), untouched) << c.what << ", killed after event " << k;
        }
    }
}

// Kills an undo of the case's pass after each of its events in turn, then
// undoes again: the files are back as they were each time.
void ExpectEveryCrashPointOfAnUndoCompleted(const CrashCase& c, Births births) {
    {
        // A rehearsal on a separate file system with the same births setting, which finds out how
        // many events the undo itself has. That number sets the range of k for the loop below.
        CMemoryJournalFiles counting(c.foldCase, births);
        AddFiles(counting, c.before);
        {
            JournaledFrontEnd front(counting);
            front.AddRows(c.before);
            front.Replace(c.find, c.replacement, c.word);
        }
        // The event count runs on from the pass into the undo. If the pass ended at 12 and the
        // undo at 20, the undo would have 20 - 12 = 8 events.
        const int before = counting.EventCount();
        Undo(counting);
        const int undoEvents = counting.EventCount() - before;
        ASSERT_GT(undoEvents, 2) << c.what;
        for (int k = 1; k <= undoEvents; ++k) {
            // Every k gets a new file system with a complete pass, because the killed undo and the
            // one after it both change the files and the journal.
            CMemoryJournalFiles files(c.foldCase, births);
            AddFiles(files, c.before);
            const Names original = files.Names(kDir);
            {
                JournaledFrontEnd front(files);
                front.AddRows(c.before);
                front.Replace(c.find, c.replacement, c.word);
            }
            // The kill is set after the pass has finished, and k counts from this call. So k = 1
            // is the undo's own first event and not the first append of the pass.
            files.KillAfterEvents(k);
            EXPECT_THROW(Undo(files), ProcessKilled) << c.what << ", after undo event " << k;
            // Killed after its last event, the undo had ended already.
            const UndoOutcome again = Undo(files);
            EXPECT_EQ(again.result,
                      k == undoEvents ? UndoResult::kNothingToUndo : UndoResult::kUndone)
                << c.what << ", after event " << k;
            for (const UndoStep& step : again.plan.steps) {
                EXPECT_EQ(step.problem, UndoProblem::kNone)
                    << c.what << ", after event " << k << ": " << ToUtf8(step.currentName);
            }
            EXPECT_EQ(files.Names(kDir), original) << c.what << ", after undo event " << k;
            // That pass is done with: nothing older is left.
            EXPECT_EQ(Undo(files).result, UndoResult::kNothingToUndo) << c.what;
        }
    }
}

TEST(UndoAfterCrash, EveryCrashPointOfAnUndoIsCompletedByTheNextUndo) {
    for (const CrashCase& c : kCrashCases)
        ExpectEveryCrashPointOfAnUndoCompleted(c, Births::kRecorded);
}

// Without birth times too: the files the killed undo put back are found
// under their original names, the others by the change times of the pass.
TEST(UndoAfterCrash, WithoutBirthTimesEveryCrashPointOfAnUndoIsCompletedByTheNextUndo) {
    ExpectEveryCrashPointOfAnUndoCompleted(kCrashCases[0], Births::kNone);
}

class UndoTest : public ::testing::Test {
  protected:
    // The front end is local, so each pass opens the journal anew, as separate runs of a program
    // would. A failing ASSERT_TRUE here leaves RunPass but not the test that called it, and that
    // test goes on to its own checks.
    void RunPass(const Names& names, const std::string& find, const std::string& replacement) {
        JournaledFrontEnd front(files);
        front.AddRows(names);
        ASSERT_TRUE(front.Replace(find, replacement));
    }
    CMemoryJournalFiles files;
};

TEST_F(UndoTest, TakesBackThePassLastRenameFirst) {
    // b -> c then a -> b: only the reverse order can put both back.
    AddFiles(files, {"a", "b"});
    JournaledFrontEnd front(files);
    front.AddRows({"b", "a"});
    front.ui.SetField(TextId::kFindText, FromUtf8("b"));
    ASSERT_TRUE(front.Replace("b", "c"));
    // The rows of the first pass are still in the list, and a is among them. Without the clearing,
    // a would stand in the list twice when the next row is added.
    front.ui.List().Clear();
    front.AddRows({"a"});
    ASSERT_TRUE(front.Replace("a", "b"));
    EXPECT_EQ(files.Names(kDir), (Names{"b", "c"}));
    EXPECT_EQ(Undo(files).result, UndoResult::kUndone);
    EXPECT_EQ(files.Names(kDir), (Names{"a", "c"}));
    EXPECT_EQ(Undo(files).result, UndoResult::kUndone);
    EXPECT_EQ(files.Names(kDir), (Names{"a", "b"}));
    EXPECT_EQ(Undo(files).result, UndoResult::kNothingToUndo);
}

TEST_F(UndoTest, OrderWithinOnePassIsReversed) {
    // One pass: c -> d first, then b -> c, then a -> b (rows in that order).
    AddFiles(files, {"a", "b", "c"});
    // The journal is driven directly, without a front end, which lets one pass hold three renames
    // that no single find and replace would give. Open must succeed before BeginPass, and EndPass
    // closes the frame around the renames.
    CJournal journal(files);
    ASSERT_EQ(journal.Open(), JournalOpenResult::kOpened);
    journal.BeginPass(PassKind::kOperations);
    const auto rename = [&](const vstring& from, const vstring& to) {
        return files.Rename(FromUtf8(kDir), from, to);
    };
    for (const auto& [from, to] :
         {std::pair<const char*, const char*>{"c", "d"}, {"b", "c"}, {"a", "b"}}) {
        // The identity is read under the name the file has at this moment, just before its rename.
        // Afterwards d, c and b hold the former c, b and a. Undo has to begin with b -> a, then c
        // -> b, then d -> c; starting with d -> c would meet a c that is still taken.
        ASSERT_TRUE(journal.JournaledRename(FromUtf8(kDir), *files.IdentityOf(kDir, from),
                                            FromUtf8(from), FromUtf8(to), rename));
    }
    ASSERT_TRUE(journal.EndPass());
    journal.Close();
    EXPECT_EQ(files.Names(kDir), (Names{"b", "c", "d"}));
    const UndoOutcome undo = Undo(files);
    EXPECT_EQ(undo.plan.steps.size(), 3u);
    EXPECT_EQ(files.Names(kDir), (Names{"a", "b", "c"}));
}

// change is done to the folder after the pass and before the undo, and problem is what the step of
// x2 must then report. The files a1 and a3 go untouched and must come back in each case.
struct LeftAloneCase {
    const char* what;
    std::function<void(CMemoryJournalFiles&)> change;
    UndoProblem problem;
    Names after;  // the folder after undo
};

TEST_F(UndoTest, FilesThatAreNoLongerTheRenamedOnesAreLeftAlone) {
    const LeftAloneCase cases[] = {
        {"replaced by another file of the same name",
         [](CMemoryJournalFiles& f) {
             // Removing and adding again leaves the same name on a different file. This file
             // system records birth times, so the two can be told apart and the step says
             // kReplaced; without birth times the same change is reported as kChanged.
             f.RemoveFile(kDir, "x2");
             f.AddFile(kDir, "x2");
         },
         UndoProblem::kReplaced,
         {"a1", "a3", "x2"}},
        {"old name taken by a new file",
         [](CMemoryJournalFiles& f) { f.AddFile(kDir, "a2"); },
         UndoProblem::kOldNameTaken,
         {"a1", "a2", "a3", "x2"}},
        {"renamed file deleted",
         [](CMemoryJournalFiles& f) { f.RemoveFile(kDir, "x2"); },
         UndoProblem::kVanished,
         {"a1", "a3"}},
    };
    for (const LeftAloneCase& c : cases) {
        CMemoryJournalFiles fresh;
        // The whole file system is replaced, its journal included. Otherwise files and passes of
        // the case before would still be there and the expected folder and steps would not fit.
        files = std::move(fresh);
        AddFiles(files, {"a1", "a2", "a3"});
        RunPass({"a1", "a2", "a3"}, "a", "x");
        c.change(files);
        // Read after the change, so it is the identity of whatever holds the name x2 now. It is
        // empty in the case that deletes x2, which is why the checks below look at has_value
        // first.
        const std::optional<FileId> changed = files.IdentityOf(kDir, "x2");
        const UndoOutcome undo = Undo(files);
        EXPECT_EQ(undo.result, UndoResult::kPartlyUndone) << c.what;
        ASSERT_EQ(undo.plan.steps.size(), 3u) << c.what;
        for (const UndoStep& step : undo.plan.steps) {
            const bool isX2 = ToUtf8(step.currentName) == "x2";
            EXPECT_EQ(step.problem, isX2 ? c.problem : UndoProblem::kNone) << c.what;
        }
        EXPECT_EQ(files.Names(kDir), c.after) << c.what;
        // Whatever holds the name x2 now was not touched.
        EXPECT_EQ(files.IdentityOf(kDir, "x2").has_value(), changed.has_value()) << c.what;
        if (changed) {
            EXPECT_TRUE(*files.IdentityOf(kDir, "x2") == *changed) << c.what;
        }
    }
}

TEST_F(UndoTest, ProblemsHaveTheirMessages) {
    EXPECT_EQ(ToUtf8(UndoProblemMessage(UndoProblem::kReplaced)),
              "別のファイルがあるため元に戻せません");
    // A step without a problem has a null message, so whoever shows messages must test for kNone
    // or for null before using the text.
    EXPECT_EQ(UndoProblemMessage(UndoProblem::kNone), nullptr);
    for (const UndoProblem p : {UndoProblem::kChanged, UndoProblem::kOldNameTaken,
                                UndoProblem::kVanished, UndoProblem::kRenameFailed}) {
        EXPECT_NE(UndoProblemMessage(p), nullptr);
    }
}

TEST_F(UndoTest, ADryRunRenamesNothingAndLeavesThePassToUndo) {
    AddFiles(files, {"a1", "a2"});
    RunPass({"a1", "a2"}, "a", "x");
    CJournal journal(files);
    // The plan lists the last rename first, x2 > a2 before x1 > a1, and the folder stays at x1 and
    // x2. That the undo below still finds the pass shows that planning did not mark it as undone.
    const UndoOutcome plan = PlanUndoOnly(journal);
    ASSERT_EQ(plan.plan.steps.size(), 2u);
    EXPECT_EQ(ToUtf8(plan.plan.steps[0].currentName), "x2");
    EXPECT_EQ(ToUtf8(plan.plan.steps[0].originalName), "a2");
    EXPECT_EQ(files.Names(kDir), (Names{"x1", "x2"}));
    EXPECT_EQ(Undo(files).result, UndoResult::kUndone);
    EXPECT_EQ(files.Names(kDir), (Names{"a1", "a2"}));
}

TEST_F(UndoTest, WithoutAJournalThereIsNothingToUndo) {
    EXPECT_EQ(Undo(files).result, UndoResult::kNothingToUndo);
    // A pass that renamed nothing leaves nothing to undo either.
    AddFiles(files, {"a"});
    // The text zzz matches no row, so no intent is written. The pass record goes out together with
    // the first intent and not at BeginPass, which is why the journal is still empty afterwards.
    RunPass({"a"}, "zzz", "y");
    EXPECT_EQ(files.JournalBytes(), "");
    EXPECT_EQ(Undo(files).result, UndoResult::kNothingToUndo);
}

TEST_F(UndoTest, APassIsThereToUndoUntilItsUndoHasEnded) {
    // The journal bytes are parsed again on every call, so the answer follows from the file as it
    // is at that moment and not from what some CJournal remembers.
    const auto passToUndo = [&] { return HasPassToUndo(ParseJournal(files.JournalBytes())); };
    EXPECT_FALSE(passToUndo());
    AddFiles(files, {"a1", "b1"});
    RunPass({"a1"}, "a", "x");
    EXPECT_TRUE(passToUndo());
    RunPass({"b1"}, "b", "y");
    EXPECT_EQ(Undo(files).result, UndoResult::kUndone);
    // The first undo took back the newer pass, b1 -> y1. The older one, a1 -> x1, is still there
    // to undo, so the answer turns false only after a second undo.
    EXPECT_TRUE(passToUndo());
    EXPECT_EQ(Undo(files).result, UndoResult::kUndone);
    EXPECT_FALSE(passToUndo());
}

TEST_F(UndoTest, APassSyncsTheJournalOnceAtItsEnd) {
    AddFiles(files, {"a1", "a2", "a3"});
    RunPass({"a1", "a2", "a3"}, "a", "x");
    // Three renames and still one sync: the records in between are appended without one. A sync
    // for each rename would raise this count with the number of rows.
    EXPECT_EQ(files.syncCount, 1);
}

// --- A journal that cannot be used ---------------------------------------------

struct UnusableCase {
    const char* what;
    std::function<void(CMemoryJournalFiles&)> breakIt;
    const vchar* message;
};

TEST_F(UndoTest, AJournalThatCannotBeWrittenStopsThePassBeforeItsFirstRename) {
    const UnusableCase cases[] = {
        {"cannot be opened", [](CMemoryJournalFiles& f) { f.failOpen = true; },
         Message::kJournalUnwritable},
        {"cannot be read", [](CMemoryJournalFiles& f) { f.failRead = true; },
         Message::kJournalUnwritable},
        {"cannot be appended to", [](CMemoryJournalFiles& f) { f.appendsBeforeFailure = 0; },
         Message::kJournalUnwritable},
        {"has no room for the pass's records", [](CMemoryJournalFiles& f) { f.roomBytes = 0; },
         Message::kJournalUnwritable},
        {"is some other file", [](CMemoryJournalFiles& f) { f.JournalBytes() = "my notes\n"; },
         Message::kJournalForeign},
    };
    for (const UnusableCase& c : cases) {
        CMemoryJournalFiles broken;
        AddFiles(broken, {"a1", "a2"});
        const std::string journalBefore = broken.JournalBytes();
        c.breakIt(broken);
        // Read after breakIt, since the case of the foreign file puts its own text into the
        // journal. The pass must leave exactly these bytes, whichever way it was stopped.
        const std::string journalBroken = broken.JournalBytes();
        JournaledFrontEnd front(broken);
        front.AddRows({"a1", "a2"});
        EXPECT_FALSE(front.Replace("a", "x")) << c.what;
        EXPECT_EQ(broken.Names(kDir), (Names{"a1", "a2"})) << c.what;
        EXPECT_EQ(front.MessageTexts(), (std::vector<std::string>{ToUtf8(c.message)})) << c.what;
        EXPECT_EQ(broken.JournalBytes(), journalBroken) << c.what;
    }
}

// --- The room a pass makes for its records --------------------------------------

// The room the pass of these rows asks for, under these limits.
uint64_t RoomAskedFor(const Names& rows, JournalLimits limits = {}) {
    // Each call builds its own file system with an empty journal, so the amounts returned differ
    // by the rows and limits alone and can be compared with each other.
    CMemoryJournalFiles files;
    AddFiles(files, rows);
    JournaledFrontEnd front(files, limits);
    front.AddRows(rows);
    EXPECT_TRUE(front.Replace("a", "x"));
    EXPECT_EQ(files.reservations.size(), 1u);
    // EXPECT_EQ above reports a wrong count but does not leave the function, and front() on an
    // empty vector is undefined, so an empty list is answered with 0.
    return files.reservations.empty() ? 0 : files.reservations.front();
}

TEST_F(UndoTest, APassMakesRoomForEachOfItsRows) {
    const uint64_t one = RoomAskedFor({"a1"});
    const uint64_t two = RoomAskedFor({"a1", "a2"});
    const uint64_t three = RoomAskedFor({"a1", "a2", "a3"});
    // The names are equally long, so the room must grow by the same amount for the second row as
    // for the third. Fixed costs of a pass fall out of the two differences.
    EXPECT_GT(two, one);
    EXPECT_EQ(three - two, two - one);
    // A pass of one row asks for far less than the most a pass may.
    EXPECT_LT(one, JournalLimits{}.reservedAtMostBytes);
}

TEST_F(UndoTest, APassAsksForNoMoreRoomThanTheLimit) {
    JournalLimits limits;
    // The limit is set to what one row asks for by default, so three rows would ask for more. They
    // must get exactly the limit, and the pass must still run: RoomAskedFor expects Replace to
    // succeed, so reaching the limit is no refusal.
    limits.reservedAtMostBytes = static_cast<std::size_t>(RoomAskedFor({"a1"}));
    EXPECT_EQ(RoomAskedFor({"a1", "a2", "a3"}, limits), limits.reservedAtMostBytes);
}

TEST_F(UndoTest, APassWritesNoMoreThanTheRoomItMade) {
    // Long names, and on a file system that folds case every rename going
    // through a temporary name: the most records a row writes.
    const std::string stem(200, 'a');
    const Names rows = {stem + "1.txt", stem + "2.TXT", stem + "3.txt"};
    for (const bool foldCase : {false, true}) {
        CMemoryJournalFiles folded(foldCase);
        AddFiles(folded, rows);
        JournaledFrontEnd front(folded);
        front.AddRows(rows);
        ASSERT_TRUE(front.Replace(".txt", ".TXT", 0)) << foldCase;
        // An ASSERT and not an EXPECT, because the next line takes the front of this list. The
        // journal was empty before the pass, so its whole size can be held against that one
        // reservation.
        ASSERT_EQ(folded.reservations.size(), 1u);
        EXPECT_LE(folded.JournalBytes().size(), folded.reservations.front()) << foldCase;
    }
}

TEST_F(UndoTest, AnUndoWithoutRoomForItsRecordsRenamesNothing) {
    AddFiles(files, {"a1", "a2"});
    RunPass({"a1", "a2"}, "a", "x");
    const std::string journalBefore = files.JournalBytes();
    // Set after the pass, so that it is the undo that finds no room. An undo appends records of
    // its own and asks for their room before its first rename; 0 refuses any room, and -1 further
    // down lifts the limit again.
    files.roomBytes = 0;
    const UndoOutcome undo = Undo(files);
    EXPECT_EQ(undo.result, UndoResult::kJournalFailed);
    EXPECT_EQ(undo.opened, JournalOpenResult::kUnreadable);
    EXPECT_EQ(files.Names(kDir), (Names{"x1", "x2"}));
    EXPECT_EQ(files.JournalBytes(), journalBefore);
    files.roomBytes = -1;
    EXPECT_EQ(Undo(files).result, UndoResult::kUndone);
    EXPECT_EQ(files.Names(kDir), (Names{"a1", "a2"}));
}

TEST_F(UndoTest, AJournalThatFailsDuringThePassStopsItAndTheRenamedFilesCanBeUndone) {
    AddFiles(files, {"a1", "a2", "a3", "a4"});
    files.appendsBeforeFailure = 2;  // the intents of the first two renames
    JournaledFrontEnd front(files);
    front.AddRows({"a1", "a2", "a3", "a4"});
    EXPECT_FALSE(front.Replace("a", "x"));
    EXPECT_EQ(files.Names(kDir), (Names{"a3", "a4", "x1", "x2"}));
    EXPECT_EQ(front.MessageTexts(),
              (std::vector<std::string>{ToUtf8(Message::kJournalUnwritable)}));
    files.appendsBeforeFailure = -1;
    // The third append failed, so the outcome of a2 -> x2 never reached the journal, just its
    // intent. Undo still takes it back, because with birth times recorded the file itself shows
    // that it is the one the intent names.
    EXPECT_EQ(Undo(files).result, UndoResult::kUndone);
    EXPECT_EQ(files.Names(kDir), (Names{"a1", "a2", "a3", "a4"}));
}

TEST_F(UndoTest, OpeningTheJournalForAPassHoldsNoIntents) {
    AddFiles(files, {"a1", "a2", "a3", "b1", "b2"});
    RunPass({"a1", "a2", "a3"}, "a", "x");
    RunPass({"b1", "b2"}, "b", "y");
    CJournal journal(files);
    ASSERT_EQ(journal.Open(), JournalOpenResult::kOpened);
    const JournalContents& contents = journal.Contents();
    ASSERT_EQ(contents.passes.size(), 2u);
    for (const JournalPass& pass : contents.passes) {
        // Opening keeps the list of passes but not their intents or directories, so the memory an
        // open journal needs does not grow with the number of files renamed. Code that works with
        // Contents must not take an empty intents list for a pass without renames.
        EXPECT_EQ(pass.intents.size(), 0u) << pass.id;
        EXPECT_EQ(pass.directories.size(), 0u) << pass.id;
    }
    // Whoever needs them reads them back.
    std::vector<JournalPass> passes = contents.passes;
    ASSERT_TRUE(journal.ReadIntents(passes));
    // passes is a copy, as Contents gives a const reference; ReadIntents fills the copy in place.
    // The older pass comes first: index 0 holds the three renames of a, index 1 the two of b.
    EXPECT_EQ(passes[0].intents.size(), 3u);
    EXPECT_EQ(passes[1].intents.size(), 2u);
    EXPECT_EQ(ToUtf8(passes[1].DirectoryOf(passes[1].intents[1])), kDir);
    EXPECT_EQ(ToUtf8(passes[1].intents[1].newName), "y2");
}

TEST_F(UndoTest, AJournalThatCannotBeReadAgainUndoesNothing) {
    AddFiles(files, {"a1", "a2"});
    RunPass({"a1", "a2"}, "a", "x");
    const std::string journalBefore = files.JournalBytes();
    using Run = UndoOutcome (*)(CJournal&);
    // A function pointer carries no default arguments, so each Run{} picks the overload that takes
    // a journal and nothing else, though both functions can also be called with more.
    for (const Run run : {Run{&PlanUndoOnly}, Run{&RunUndo}}) {
        // One read is allowed, which Open uses up; the second read, for the intents, then fails.
        // It is set again for each of the two functions because the run before has spent it. The
        // failure must come before any rename and leave the journal as it was.
        files.readsBeforeFailure = 1;  // the opening's read
        CJournal journal(files);
        const UndoOutcome undo = run(journal);
        EXPECT_EQ(undo.result, UndoResult::kJournalFailed);
        EXPECT_EQ(undo.opened, JournalOpenResult::kUnreadable);
        EXPECT_EQ(files.Names(kDir), (Names{"x1", "x2"}));
        EXPECT_EQ(files.JournalBytes(), journalBefore);
    }
    files.readsBeforeFailure = -1;
    EXPECT_EQ(Undo(files).result, UndoResult::kUndone);
    EXPECT_EQ(files.Names(kDir), (Names{"a1", "a2"}));
}

TEST_F(UndoTest, ADamagedJournalIsCutBackToItsLastWholeRecordBeforeTheNextPass) {
    AddFiles(files, {"a1", "b1"});
    RunPass({"a1"}, "a", "x");
    files.JournalBytes() += "I\t5e";  // a record cut in half
    // Opening the journal for this pass first removes the half record, in one rewrite that
    // replaceCount shows. Appended straight behind "5e", the first new record would run into the
    // old half and neither could be read.
    RunPass({"b1"}, "b", "y");
    EXPECT_FALSE(ParseJournal(files.JournalBytes()).damagedTail);
    EXPECT_EQ(files.replaceCount, 1);
    EXPECT_EQ(Undo(files).result, UndoResult::kUndone);
    EXPECT_EQ(Undo(files).result, UndoResult::kUndone);
    EXPECT_EQ(files.Names(kDir), (Names{"a1", "b1"}));
}

TEST_F(UndoTest, AForeignFileIsNeitherUndoneFromNorChanged) {
    files.JournalBytes() = "my notes\n";
    const UndoOutcome undo = Undo(files);
    EXPECT_EQ(undo.result, UndoResult::kJournalFailed);
    // An undo shows no message itself: it reports kJournalFailed, and opened tells why. The caller
    // needs both to tell a foreign file from one that cannot be read.
    EXPECT_EQ(undo.opened, JournalOpenResult::kForeign);
    EXPECT_EQ(files.JournalBytes(), "my notes\n");
}

// --- How much the journal keeps --------------------------------------------------

TEST_F(UndoTest, TheOldestPassesAreDroppedAndTheNewestKept) {
    JournalLimits limits;
    // With these limits the sixth pass opens a journal of five passes, which is below six, so
    // nothing is dropped and all six are there. The seventh opening finds six and cuts them down
    // to the newest three.
    limits.keptPasses = 3;
    limits.compactAtPasses = 6;
    int next = 0;
    auto onePass = [&] {
        const std::string name = "f" + std::to_string(next++);
        files.AddFile(kDir, name);
        JournaledFrontEnd front(files, limits);
        front.AddRows({name});
        ASSERT_TRUE(front.Replace("f", "g"));
    };
    for (int i = 0; i < 6; ++i) onePass();
    EXPECT_EQ(ParseJournal(files.JournalBytes()).passes.size(), 6u);
    onePass();  // opening finds six passes: three stay, then the new one
    const JournalContents contents = ParseJournal(files.JournalBytes());
    ASSERT_EQ(contents.passes.size(), 4u);
    // Passes 4, 5 and 6 were kept and the new one is 7. The numbers are not given out again after
    // a compaction, so the id of a pass stays the same while it is in the journal.
    EXPECT_EQ(contents.passes.front().id, 4u);
    EXPECT_EQ(contents.passes.back().id, 7u);
    // The four undos take back passes 7, 6, 5 and 4, which are the files f6 down to f3. Passes 1
    // to 3 are gone from the journal, so g0, g1 and g2 keep their new names for good.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Undo(files).result, UndoResult::kUndone);
    EXPECT_EQ(Undo(files).result, UndoResult::kNothingToUndo);
    EXPECT_EQ(files.Names(kDir), (Names{"f3", "f4", "f5", "f6", "g0", "g1", "g2"}));
}

TEST_F(UndoTest, ThePassesAreBoundedInSizeButTheNewestIsNeverDropped) {
    JournalLimits limits;
    limits.compactAtBytes = 1;  // every opening compacts
    limits.keptBytes = 1;       // and no pass fits
    for (const char* name : {"a", "b"}) {
        files.AddFile(kDir, name);
        JournaledFrontEnd front(files, limits);
        front.AddRows({name});
        ASSERT_TRUE(front.Replace(name, std::string(name) + "2"));
    }
    // The second opening finds pass a alone. It is over the one byte allowed, but it is the newest
    // and so it stays, and pass b is added behind it.
    EXPECT_EQ(ParseJournal(files.JournalBytes()).passes.size(), 2u);
    EXPECT_EQ(Undo(files).result, UndoResult::kUndone);
    EXPECT_EQ(files.Names(kDir), (Names{"a2", "b"}));
}

TEST_F(UndoTest, ACompactionThatFailsRenamesNothing) {
    // Two passes, of which the compaction drops the older.
    JournalLimits limits;
    // The opening for c finds one pass and leaves it. The opening for b finds two, which reaches
    // compactAtPasses, and tries to drop the pass of a. That is the rewrite that failReplace makes
    // fail.
    limits.keptPasses = 1;
    limits.compactAtPasses = 2;
    AddFiles(files, {"a", "b", "c"});
    for (const char* name : {"a", "c"}) {
        JournaledFrontEnd front(files, limits);
        front.AddRows({name});
        ASSERT_TRUE(front.Replace(name, "x" + std::string(name)));
    }
    const std::string journal = files.JournalBytes();
    files.failReplace = true;
    JournaledFrontEnd front(files, limits);
    front.AddRows({"b"});
    // A failed compaction stops the new pass before its first rename, and the old journal must
    // remain byte for byte, so both earlier passes can still be undone.
    EXPECT_FALSE(front.Replace("b", "y"));
    EXPECT_EQ(files.Names(kDir), (Names{"b", "xa", "xc"}));
    EXPECT_EQ(files.JournalBytes(), journal);
}

TEST_F(UndoTest, AJournalOverItsSizeWhoseCompactionWouldDropNoPassIsNotRewritten) {
    JournalLimits limits;
    limits.compactAtBytes = 1;  // every journal is over it
    limits.keptBytes = 1;       // and only the newest pass stays
    AddFiles(files, {"a", "b"});
    {
        JournaledFrontEnd front(files, limits);
        front.AddRows({"a"});
        ASSERT_TRUE(front.Replace("a", "x"));
    }
    // Its one pass is the newest, which always stays: nothing to drop.
    CJournal journal(files, limits);
    // The journal is over its size, but rewriting it would give the same one pass again. Without
    // this rule each opening would rewrite the file for nothing, as the size never falls below the
    // limit.
    ASSERT_EQ(journal.Open(), JournalOpenResult::kOpened);
    journal.Close();
    EXPECT_EQ(files.replaceCount, 0);
    // Once there is an older pass to drop, the opening drops it.
    {
        JournaledFrontEnd front(files, limits);
        front.AddRows({"b"});
        ASSERT_TRUE(front.Replace("b", "y"));
    }
    // The opening for the pass of b still found a single pass, so it rewrote nothing. Now there
    // are two, and this opening drops the older one: replaceCount goes from 0 to 1.
    ASSERT_EQ(journal.Open(), JournalOpenResult::kOpened);
    journal.Close();
    EXPECT_EQ(files.replaceCount, 1);
    EXPECT_EQ(ParseJournal(files.JournalBytes()).passes.size(), 1u);
}

// --- Only what happened is taken back ---------------------------------------------

using Renames = std::vector<std::pair<std::string, std::string>>;

// One pass of the journal renaming each pair in turn in kDir, as a front
// end's pass renames its rows.
void RunRenames(CMemoryJournalFiles& files, const Renames& renames) {
    CJournal journal(files);
    ASSERT_EQ(journal.Open(), JournalOpenResult::kOpened);
    journal.BeginPass(PassKind::kApply);
    const vstring folder = FromUtf8(kDir);
    const auto rename = [&](const vstring& from, const vstring& to) {
        return files.Rename(folder, from, to);
    };
    for (const auto& [from, to] : renames) {
        // Looked up inside the loop, since an earlier rename of the same pass may have given the
        // name to another file. With a -> x and then b -> a, the name a stands for two different
        // files in turn.
        const std::optional<FileId> identity = files.IdentityOf(kDir, from);
        ASSERT_TRUE(identity.has_value()) << from;
        journal.JournaledRename(folder, *identity, FromUtf8(from), FromUtf8(to), rename);
    }
    ASSERT_TRUE(journal.EndPass());
}

// The steps of a plan as "current > original", with the problem's number
// where there is one.
std::vector<std::string> StepTexts(const UndoPlan& plan) {
    std::vector<std::string> texts;
    for (const UndoStep& step : plan.steps) {
        std::string text = ToUtf8(step.currentName) + " > " + ToUtf8(step.originalName);
        // The number is taken from the enum, and the tests build their expected texts the same
        // way, so reordering UndoProblem does not break them.
        if (step.problem != UndoProblem::kNone) {
            text += " (problem " + std::to_string(static_cast<int>(step.problem)) + ")";
        }
        texts.push_back(text);
    }
    return texts;
}

TEST_F(UndoTest, ARenameThatFailedIsNotTakenBack) {
    // a2 cannot become x2, which is there; later the user puts a2 there by hand.
    AddFiles(files, {"a1", "a2", "a3", "x2"});
    RunPass({"a1", "a2", "a3"}, "a", "x");
    ASSERT_EQ(files.Names(kDir), (Names{"a2", "x1", "x2", "x3"}));
    files.RemoveFile(kDir, "x2");
    // The file is now where the failed rename would have put it, with the identity the journal
    // holds for it. Identity alone would send it back to a2; the recorded failure is what keeps
    // undo away from it.
    ASSERT_TRUE(files.Rename(FromUtf8(kDir), FromUtf8("a2"), FromUtf8("x2")));
    const UndoOutcome undo = Undo(files);
    EXPECT_EQ(undo.result, UndoResult::kUndone);
    EXPECT_EQ(StepTexts(undo.plan), (std::vector<std::string>{"x3 > a3", "x1 > a1"}));
    EXPECT_EQ(files.Names(kDir), (Names{"a1", "a3", "x2"}));
}

// A pass whose every rename failed gave no file a name: undo puts nothing
// back and records nothing, so the pass stays the one to undo until skipped.
TEST_F(UndoTest, APassWhoseRenamesAllFailedRecordsNoUndoAndStays) {
    AddFiles(files, {"a1", "b1", "x1"});
    RunPass({"b1"}, "b", "y");
    RunPass({"a1"}, "a", "x");  // x1 is there
    ASSERT_EQ(files.Names(kDir), (Names{"a1", "x1", "y1"}));
    const std::string journal = files.JournalBytes();
    // Tried twice, because the first attempt must not change what the second sees. Both name pass
    // 2 as the target, with no files, and leave the journal bytes alone.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const UndoOutcome undo = Undo(files);
        EXPECT_EQ(undo.result, UndoResult::kNothingRestored);
        EXPECT_TRUE(undo.plan.found);
        EXPECT_EQ(undo.plan.target.id, 2u);
        EXPECT_EQ(undo.plan.target.files, 0u);
        EXPECT_EQ(files.JournalBytes(), journal);
    }
    CJournal skipping(files);
    // Skipping writes down that pass 2 is done with, which the undo did not do. The next undo
    // therefore reaches pass 1 and turns y1 back into b1.
    EXPECT_EQ(SkipUndo(skipping).result, UndoResult::kSkipped);
    EXPECT_EQ(Undo(files).result, UndoResult::kUndone);
    EXPECT_EQ(files.Names(kDir), (Names{"a1", "b1", "x1"}));
}

TEST_F(UndoTest, APlanFollowsTheStepsPlannedBeforeIt) {
    // As apply with the names x, a over a, b: b takes the name a left.
    AddFiles(files, {"a", "b"});
    RunRenames(files, {{"a", "x"}, {"b", "a"}});
    ASSERT_EQ(files.Names(kDir), (Names{"a", "x"}));
    CJournal journal(files);
    // On the disk, a is the former b and x the former a. Checked against the disk alone, x > a
    // would look blocked by a taken name. The plan has to count a > b as done first, and then it
    // promises the same kUndone that the real undo gives.
    const UndoOutcome plan = PlanUndoOnly(journal);
    EXPECT_EQ(plan.result, UndoResult::kUndone);
    // The name a is free once b is back, before the file a goes back to it.
    EXPECT_EQ(StepTexts(plan.plan), (std::vector<std::string>{"a > b", "x > a"}));
    EXPECT_EQ(Undo(files).result, UndoResult::kUndone);
    EXPECT_EQ(files.Names(kDir), (Names{"a", "b"}));
}

// One pass renaming each (directory, from, to) in turn.
void RunRenamesIn(CMemoryJournalFiles& files,
                  const std::vector<std::tuple<std::string, std::string, std::string>>& renames) {
    CJournal journal(files);
    ASSERT_EQ(journal.Open(), JournalOpenResult::kOpened);
    journal.BeginPass(PassKind::kApply);
    for (const auto& [directory, from, to] : renames) {
        const vstring folder = FromUtf8(directory);
        const std::optional<FileId> identity = files.IdentityOf(directory, from);
        ASSERT_TRUE(identity.has_value()) << from;
        journal.JournaledRename(
            folder, *identity, FromUtf8(from), FromUtf8(to),
            [&](const vstring& a, const vstring& b) { return files.Rename(folder, a, b); });
    }
    ASSERT_TRUE(journal.EndPass());
}

TEST_F(UndoTest, AFileRenamedAgainAfterAnotherDirectoryGoesBackAsOneFile) {
    // The journal names /work/ twice, with /other/ between: a -> t, then
    // b -> c in /other/, then t -> u under the second record of /work/.
    const char kOther[] = "/other/";
    AddFiles(files, {"a"});
    files.AddFile(kOther, "b");
    RunRenamesIn(files, {{kDir, "a", "t"}, {kOther, "b", "c"}, {kDir, "t", "u"}});
    ASSERT_EQ(files.Names(kDir), (Names{"u"}));
    CJournal journal(files);
    const UndoOutcome plan = PlanUndoOnly(journal);
    // Three renames but two files: a -> t and t -> u are joined into the single step u > a, though
    // they stand under two records of /work/. Undone one by one they would give two steps and pass
    // through t.
    EXPECT_EQ(plan.plan.target.files, 2u);
    EXPECT_EQ(StepTexts(plan.plan), (std::vector<std::string>{"u > a", "c > b"}));
    const UndoOutcome undo = Undo(files);
    EXPECT_EQ(undo.result, UndoResult::kUndone);
    EXPECT_EQ(files.Names(kDir), (Names{"a"}));
    EXPECT_EQ(files.Names(kOther), (Names{"b"}));
}

TEST_F(UndoTest, AnUndoThatTellsItsStepsKeepsNoneAndTellsWhatItWouldHaveKept) {
    // x2 is left alone (a2 is taken), x1 and x3 go back.
    AddFiles(files, {"a1", "a2", "a3"});
    RunPass({"a1", "a2", "a3"}, "a", "x");
    files.AddFile(kDir, "a2");
    const std::vector<std::string> expected = {
        "x3 > a3",
        "x2 > a2 (problem " + std::to_string(static_cast<int>(UndoProblem::kOldNameTaken)) + ")",
        "x1 > a1"};
    UndoPlan told;
    // The observer copies each step into told. As it is handed over, the outcomes keep their own
    // steps empty, so a large pass need not be held in memory; the result and target.files are
    // still filled in.
    const UndoStepObserver tell = [&told](const UndoStep& step) { told.steps.push_back(step); };
    CJournal journal(files);
    const UndoOutcome plan = PlanUndoOnly(journal, tell);
    EXPECT_EQ(plan.result, UndoResult::kPartlyUndone);
    EXPECT_TRUE(plan.plan.steps.empty());
    EXPECT_EQ(plan.plan.target.files, 3u);
    EXPECT_EQ(StepTexts(told), expected);
    // Cleared so that the second comparison sees just what the real undo tells. The plan and the
    // undo run on the same journal object and must tell the same steps in the same order.
    told.steps.clear();
    const UndoOutcome undo = RunUndo(journal, UndoProgress(), tell);
    EXPECT_EQ(undo.result, UndoResult::kPartlyUndone);
    EXPECT_TRUE(undo.plan.steps.empty());
    EXPECT_EQ(StepTexts(told), expected);
    EXPECT_EQ(files.Names(kDir), (Names{"a1", "a2", "a3", "x2"}));
}

// --- A file system without birth times --------------------------------------------

class UndoWithoutBirthTimesTest : public UndoTest {
  protected:
    // The base class has already built its file system; it is replaced here, before the test body
    // runs, by one that does not fold case and gives out no birth times.
    UndoWithoutBirthTimesTest() { files = CMemoryJournalFiles(false, Births::kNone); }
};

struct ChangedFileCase {
    const char* what;
    std::function<void(CMemoryJournalFiles&)> change;  // done to x2
    Names after;
    std::vector<std::string> steps;
};

TEST_F(UndoWithoutBirthTimesTest, OnlyTheFileWithTheChangeTimeOfItsRenameGoesBack) {
    const std::string changed =
        " (problem " + std::to_string(static_cast<int>(UndoProblem::kChanged)) + ")";
    const ChangedFileCase cases[] = {
        {"left as it was", [](CMemoryJournalFiles&) {}, {"a1", "a2"}, {"x2 > a2", "x1 > a1"}},
        {"deleted, and a new file given its number",
         [](CMemoryJournalFiles& f) {
             f.RemoveFile(kDir, "x2");
             f.AddFile(kDir, "x2");
         },
         {"a1", "x2"},
         {"x2 > a2" + changed, "x1 > a1"}},
        {"changed in place",
         [](CMemoryJournalFiles& f) { f.ChangeFile(kDir, "x2"); },
         {"a1", "x2"},
         {"x2 > a2" + changed, "x1 > a1"}},
    };
    for (const ChangedFileCase& c : cases) {
        SCOPED_TRACE(c.what);
        files = CMemoryJournalFiles(false, Births::kNone);
        AddFiles(files, {"a1", "a2"});
        // Read before the rename, which does not change it. The assertion further down shows that
        // a file added after the deletion gets the same identity, so the change time is all that
        // is left to tell them apart.
        const FileId before = *files.IdentityOf(kDir, "a2");
        RunPass({"a1", "a2"}, "a", "x");
        c.change(files);
        // The number alone cannot tell the new file from the renamed one.
        ASSERT_TRUE(*files.IdentityOf(kDir, "x2") == before);
        const UndoOutcome undo = Undo(files);
        EXPECT_EQ(StepTexts(undo.plan), c.steps);
        EXPECT_EQ(files.Names(kDir), c.after);
    }
}

TEST_F(UndoWithoutBirthTimesTest, EachRenameRecordsTheChangeTimeItGaveTheFile) {
    // Both kinds of file system are gone through, so the test also shows the other half of the
    // rule: with birth times recorded, the intents carry a change time of 0.
    for (const Births births : {Births::kRecorded, Births::kNone}) {
        files = CMemoryJournalFiles(false, births);
        AddFiles(files, {"a1", "a2"});
        RunPass({"a1", "a2"}, "a", "x");
        const JournalContents contents = ParseJournal(files.JournalBytes());
        ASSERT_EQ(contents.passes.size(), 1u);
        for (const JournalIntent& intent : contents.passes[0].intents) {
            uint64_t now = 0;
            ASSERT_TRUE(files.ChangeTime(FromUtf8(kDir), intent.newName, &now));
            // Where the birth time tells the files apart, none is written.
            EXPECT_EQ(intent.change, births == Births::kNone ? now : 0u) << ToUtf8(intent.newName);
        }
    }
}

TEST_F(UndoWithoutBirthTimesTest, AFileRenamedRightBeforeAKillIsLeftAlone) {
    AddFiles(files, {"a1", "a2"});
    {
        JournaledFrontEnd front(files);
        front.AddRows({"a1", "a2"});
        // The first append (pass, directory, intent), then the rename of a1:
        // the process dies before its outcome, so no change time is known.
        files.KillAfterEvents(2);
        EXPECT_THROW(front.Replace("a", "x"), ProcessKilled);
    }
    // Where birth times are recorded, a kill after event 2 is taken back in full. Here nothing
    // proves that x1 is the renamed file, so it is reported as kChanged and keeps its name; the
    // pass counts as kNothingRestored.
    const UndoOutcome undo = Undo(files);
    EXPECT_EQ(undo.result, UndoResult::kNothingRestored);
    EXPECT_EQ(
        StepTexts(undo.plan),
        (std::vector<std::string>{"x1 > a1 (problem " +
                                  std::to_string(static_cast<int>(UndoProblem::kChanged)) + ")"}));
    EXPECT_EQ(files.Names(kDir), (Names{"a2", "x1"}));
}

// --- Relative directories -----------------------------------------------------------

TEST_F(UndoTest, ARelativeDirectoryIsJournaledAbsoluteSoThatUndoWorksFromAnywhere) {
    files.currentDirectory = FromUtf8("/home/user/");
    files.AddFile("/home/user/R/", "rel1");
    {
        JournaledFrontEnd front(files);
        // Put in directly, because AddRows would use kDir. The row holds the relative "R/", which
        // the current directory turns into "/home/user/R/" both for the rename and for the
        // journal.
        front.ui.InsertItem(0, FromUtf8("R/").c_str(), FromUtf8("rel1").c_str());
        ASSERT_TRUE(front.Replace("rel", "new"));
    }
    ASSERT_EQ(files.Names("/home/user/R/"), (Names{"new1"}));
    std::vector<JournalPass> passes = ParseJournal(files.JournalBytes()).passes;
    ASSERT_EQ(passes.size(), 1u);
    EXPECT_EQ(passes[0].directories.size(), 1u);
    EXPECT_EQ(ToUtf8(passes[0].directories.at(0)), "/home/user/R/");
    // Changed before the undo on purpose. A journal that held "R/" would now lead to "/R/", where
    // there is no such file.
    files.currentDirectory = FromUtf8("/");
    EXPECT_EQ(Undo(files).result, UndoResult::kUndone);
    EXPECT_EQ(files.Names("/home/user/R/"), (Names{"rel1"}));
}

// --- An undo that can put nothing back, a skip, progress and a stop ---------------

TEST_F(UndoTest, AnUndoThatCanPutNoFileBackRecordsNothingAndItsPassStays) {
    AddFiles(files, {"a1", "a2", "b1"});
    RunPass({"b1"}, "b", "y");
    RunPass({"a1", "a2"}, "a", "x");
    // These are new files under the old names, so both steps are blocked and no file can go back.
    AddFiles(files, {"a1", "a2"});  // both old names taken
    const std::string journal = files.JournalBytes();
    const std::string taken =
        " (problem " + std::to_string(static_cast<int>(UndoProblem::kOldNameTaken)) + ")";
    CJournal planning(files);
    EXPECT_EQ(PlanUndoOnly(planning).result, UndoResult::kNothingRestored);
    const UndoOutcome undo = Undo(files);
    EXPECT_EQ(undo.result, UndoResult::kNothingRestored);
    EXPECT_EQ(undo.plan.target.id, 2u);
    EXPECT_EQ(StepTexts(undo.plan),
              (std::vector<std::string>{"x2 > a2" + taken, "x1 > a1" + taken}));
    // An undo that restores nothing must not close its pass. If it did, the next undo would go on
    // to y1 and the files x1 and x2 could no longer be taken back.
    EXPECT_EQ(files.JournalBytes(), journal);
    // Once the names are free again the same pass goes back.
    files.RemoveFile(kDir, "a1");
    files.RemoveFile(kDir, "a2");
    const UndoOutcome again = Undo(files);
    EXPECT_EQ(again.result, UndoResult::kUndone);
    EXPECT_EQ(again.plan.target.id, 2u);
    EXPECT_EQ(files.Names(kDir), (Names{"a1", "a2", "y1"}));
}

TEST_F(UndoTest, APartialUndoMarksItsPassUndoneAndNamesWhatItLeft) {
    AddFiles(files, {"a1", "a2"});
    RunPass({"a1", "a2"}, "a", "x");
    AddFiles(files, {"a2"});
    const UndoOutcome undo = Undo(files);
    EXPECT_EQ(undo.result, UndoResult::kPartlyUndone);
    EXPECT_EQ(StepTexts(undo.plan),
              (std::vector<std::string>{
                  "x2 > a2 (problem " +
                      std::to_string(static_cast<int>(UndoProblem::kOldNameTaken)) + ")",
                  "x1 > a1"}));
    EXPECT_EQ(files.Names(kDir), (Names{"a1", "a2", "x2"}));
    // One file went back, so the pass is closed, unlike a pass where none did. x2 is not tried
    // again even if a2 becomes free later, which makes the steps of the first outcome the place to
    // learn what was left.
    EXPECT_EQ(Undo(files).result, UndoResult::kNothingToUndo);
}

TEST_F(UndoTest, SkippingAPassMarksItUndoneWithoutRenamingAndUndoGoesOnBeforeIt) {
    AddFiles(files, {"a1", "a2", "b1"});
    RunPass({"b1"}, "b", "y");
    RunPass({"a1", "a2"}, "a", "x");
    CJournal journal(files);
    // The outcome describes the pass that was given up: its id, kind, time and two files. Its
    // steps are empty, because no file was looked at for a rename.
    const UndoOutcome skipped = SkipUndo(journal);
    EXPECT_EQ(skipped.result, UndoResult::kSkipped);
    EXPECT_EQ(skipped.plan.target.id, 2u);
    EXPECT_EQ(skipped.plan.target.kind, PassKind::kReplace);
    EXPECT_EQ(skipped.plan.target.time, CMemoryJournalFiles::kNow);
    EXPECT_EQ(skipped.plan.target.files, 2u);
    EXPECT_TRUE(skipped.plan.steps.empty());
    EXPECT_EQ(files.Names(kDir), (Names{"x1", "x2", "y1"}));
    const UndoOutcome undo = Undo(files);
    EXPECT_EQ(undo.plan.target.id, 1u);
    EXPECT_EQ(files.Names(kDir), (Names{"b1", "x1", "x2"}));
}

using Progress = std::vector<std::pair<std::size_t, std::size_t>>;

TEST_F(UndoTest, ProgressIsToldAfterEachFileOfThePass) {
    AddFiles(files, {"a1", "a2", "a3"});
    RunPass({"a1", "a2", "a3"}, "a", "x");
    // Back by hand already: it still counts as one of the pass's files.
    ASSERT_TRUE(files.Rename(FromUtf8(kDir), FromUtf8("x2"), FromUtf8("a2")));
    Progress told;
    CJournal journal(files);
    // Returning true lets the undo go on. The total is the number of files in the pass, so x2,
    // which needs no rename any more, is still counted and the last call reads 3 of 3.
    const UndoOutcome undo = RunUndo(journal, [&](std::size_t done, std::size_t total) {
        told.emplace_back(done, total);
        return true;
    });
    EXPECT_EQ(undo.result, UndoResult::kUndone);
    EXPECT_EQ(told, (Progress{{1, 3}, {2, 3}, {3, 3}}));
    EXPECT_EQ(files.Names(kDir), (Names{"a1", "a2", "a3"}));
}

TEST_F(UndoTest, AnUndoStoppedByItsProgressIsCompletedByTheNextUndo) {
    AddFiles(files, {"a1", "a2", "a3"});
    RunPass({"a1", "a2", "a3"}, "a", "x");
    CJournal journal(files);
    // The callback answers false once one file is done, so the undo stops after x3 -> a3. The pass
    // is not marked as undone, and the next undo finds a3 already back and goes on with x2 and x1.
    const UndoOutcome stopped =
        RunUndo(journal, [](std::size_t done, std::size_t) { return done < 1; });
    EXPECT_EQ(stopped.result, UndoResult::kStopped);
    EXPECT_EQ(StepTexts(stopped.plan), (std::vector<std::string>{"x3 > a3"}));
    EXPECT_EQ(files.Names(kDir), (Names{"a3", "x1", "x2"}));
    EXPECT_TRUE(HasPassToUndo(ParseJournal(files.JournalBytes())));
    EXPECT_EQ(Undo(files).result, UndoResult::kUndone);
    EXPECT_EQ(files.Names(kDir), (Names{"a1", "a2", "a3"}));
    EXPECT_EQ(Undo(files).result, UndoResult::kNothingToUndo);
}

// --- A damaged journal -----------------------------------------------------------------

struct DamagedJournalCase {
    const char* what;
    std::function<std::string(const std::string&)> damage;  // of the whole journal
    std::size_t lostRenames;
    bool targetCut;
    Names after;
};

TEST_F(UndoTest, ADamagedJournalIsKeptBesideItAndWhatTheDamageHidIsTold) {
    // Cut in the middle of the intent of b3, the second pass's third rename.
    const auto cutAtB3 = [](const std::string& whole) {
        // The first "b3" between tabs is in the intent of b3. Searching backwards from there finds
        // the line break before that record, and adding 1 gives the record's first character. Five
        // characters of it are kept, enough to show that an intent stood there.
        const std::size_t line = whole.rfind("\nI\t", whole.find("\tb3\t")) + 1;
        return whole.substr(0, line + 5);
    };
    const DamagedJournalCase cases[] = {
        {"cut in the middle of the pass taken back",
         cutAtB3,
         1,
         true,
         {"b1", "b2", "x1", "x2", "y3", "y4"}},
        {"garbage after its end",
         [](const std::string& whole) { return whole + "garbage\n"; },
         0,
         false,
         {"b1", "b2", "b3", "b4", "x1", "x2"}},
    };
    for (const DamagedJournalCase& c : cases) {
        SCOPED_TRACE(c.what);
        files = CMemoryJournalFiles();
        AddFiles(files, {"a1", "a2", "b1", "b2", "b3", "b4"});
        RunPass({"a1", "a2"}, "a", "x");
        RunPass({"b1", "b2", "b3", "b4"}, "b", "y");
        const std::string damaged = c.damage(files.JournalBytes());
        files.JournalBytes() = damaged;
        // The end of the last whole record, worked out from the damaged text before the undo cuts
        // it. In the first case b1 and b2 lie before it and go back; the rest of b3 counts as one
        // lost rename, and b4 left no trace to count.
        const std::size_t whole = ParseJournal(damaged).validBytes;
        const UndoOutcome undo = Undo(files);
        EXPECT_TRUE(undo.damage.found);
        EXPECT_EQ(undo.damage.at, whole);
        EXPECT_EQ(undo.damage.lostPasses, 0u);
        EXPECT_EQ(undo.damage.lostRenames, c.lostRenames);
        EXPECT_EQ(undo.targetCut, c.targetCut);
        EXPECT_EQ(undo.plan.target.id, 2u);
        EXPECT_EQ(undo.keptDamagedCopy, 1);
        EXPECT_EQ(files.DamagedCopies(), (std::map<int, std::string>{{1, damaged}}));
        EXPECT_EQ(files.Names(kDir), c.after);
        EXPECT_FALSE(ParseJournal(files.JournalBytes()).damagedTail);
    }
}

TEST_F(UndoTest, DamagedJournalsAreKeptUnderTheFirstFreeNumberThreeAtMost) {
    AddFiles(files, {"a1"});
    RunPass({"a1"}, "a", "x");
    // Adds a damaged end, opens the journal and returns the number of the copy together with the
    // bytes the copy should hold. A number of 0 means that no copy was made.
    const auto damageAndOpen = [&](int n) {
        files.JournalBytes() += "garbage " + std::to_string(n) + "\n";
        const std::string damaged = files.JournalBytes();
        CJournal journal(files);
        EXPECT_EQ(journal.Open(), JournalOpenResult::kOpened);
        // The damaged end is cut off all the same.
        EXPECT_FALSE(ParseJournal(files.JournalBytes()).damagedTail);
        return std::make_pair(journal.KeptDamagedCopy(), damaged);
    };
    std::map<int, std::string> kept;
    for (int n = 1; n <= kKeptDamagedCopies; ++n) {
        const auto [number, damaged] = damageAndOpen(n);
        EXPECT_EQ(number, n);
        kept[n] = damaged;
    }
    // A fourth is not copied; the three are left as they are.
    EXPECT_EQ(damageAndOpen(4).first, 0);
    EXPECT_EQ(files.DamagedCopies(), kept);
    // Once one is removed its number is free again.
    files.DamagedCopies().erase(2);
    // The copies 1 and 3 are still there, so the free number 2 is taken and not 4. Copies are
    // never overwritten; room for a new one appears when somebody removes an old one.
    EXPECT_EQ(damageAndOpen(5).first, 2);
}

TEST_F(UndoTest, ADamagedJournalThatCannotBeCopiedIsLeftAsItIsAndNothingIsRenamed) {
    AddFiles(files, {"a1", "b1"});
    RunPass({"a1"}, "a", "x");
    files.JournalBytes() += "garbage\n";
    const std::string damaged = files.JournalBytes();
    // The copy has to be made before the damaged end is cut off, so if it fails the journal may
    // not be touched. The pass and the undo both open the journal that way, and both stop before
    // any rename.
    files.failCopy = true;
    JournaledFrontEnd front(files);
    front.AddRows({"b1"});
    EXPECT_FALSE(front.Replace("b", "y"));
    EXPECT_EQ(Undo(files).result, UndoResult::kJournalFailed);
    EXPECT_EQ(files.Names(kDir), (Names{"b1", "x1"}));
    EXPECT_EQ(files.JournalBytes(), damaged);
}

TEST_F(UndoTest, TheNulBytesOfAKilledRunAreCutWithoutACopyOrAWord) {
    AddFiles(files, {"a1"});
    RunPass({"a1"}, "a", "x");
    // A tail of nothing but NUL bytes holds no record that could have been lost, so it is cut
    // without counting as damage. The garbage text in the tests above, in contrast, is copied and
    // reported.
    files.JournalBytes() += std::string(4096, '\0');
    const UndoOutcome undo = Undo(files);
    EXPECT_EQ(undo.result, UndoResult::kUndone);
    EXPECT_FALSE(undo.damage.found);
    EXPECT_EQ(undo.keptDamagedCopy, 0);
    EXPECT_TRUE(files.DamagedCopies().empty());
    EXPECT_EQ(files.Names(kDir), (Names{"a1"}));
}

TEST_F(UndoTest, ARenamingPassTellsTheDamageItFound) {
    AddFiles(files, {"a1", "b1"});
    RunPass({"a1"}, "a", "x");
    files.JournalBytes() += "P\t2\t30";  // a pass record cut short
    JournaledFrontEnd front(files);
    front.AddRows({"b1"});
    ASSERT_TRUE(front.Replace("b", "y"));
    // The pass itself went through, so the damage must be asked for afterwards; Replace returning
    // true does not mean that the journal was whole. The cut record starts as a pass record, which
    // is why one pass counts as lost and not a rename.
    EXPECT_TRUE(front.journal.Damage().found);
    EXPECT_EQ(front.journal.Damage().lostPasses, 1u);
    EXPECT_EQ(front.journal.KeptDamagedCopy(), 1);
}

}  // namespace
