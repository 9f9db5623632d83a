// vexal-cli undo on real files: every renaming run is journaled and taken
// back, last run first; files that are no longer the renamed ones are left
// alone; a run or an undo killed half way is taken back completely.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "tests/cli/cli_folder_fixture.h"

namespace vexal_cli_test {
namespace {

// The exit statuses as the tests below meet them: 0 when all went back, 1 when undo left some file
// alone, 2 when nothing was done at all, be it for a bad argument, an unusable journal or no run
// to undo.
constexpr int kSuccess = 0;
constexpr int kSomeLeft = 1;
constexpr int kUsage = 2;
constexpr const char* kNothingToUndo = "vexal-cli: nothing to undo\n";

class CliUndoTest : public CliFolderTest {
  protected:
    // The files and their contents, to tell whether each file came back.
    std::set<std::string> Contents() const {
        std::set<std::string> contents;
        // Name and content are joined, as in "a1=content of a1", so two files that had swapped
        // names would differ from the original, which the names alone would not show.
        for (const std::string& name : Entries()) contents.insert(name + "=" + Read(name));
        return contents;
    }
    // A wrong status is recorded but does not end the test, so the checks that follow still run.
    void ExpectRun(const std::vector<std::string>& arguments, int status = kSuccess) {
        const CliResult result = Run(arguments);
        EXPECT_EQ(result.exitStatus, status) << Joined(arguments) << "\n" << result.err;
    }
};

// x1 is renamed by both runs, a1 to x1 and then x1 to X1, so the order of the undos matters: X1
// has to become x1 again before x1 can become a1. The file c matches neither run and must stay as
// it is throughout.
TEST_F(CliUndoTest, UndoTakesBackTheLastRunThenTheOneBefore) {
    TouchAll({"a1", "a2", "b1", "c"});
    const std::set<std::string> original = Contents();
    ExpectRun({"replace", "a", "x", "a1", "a2", "c"});
    const std::set<std::string> afterFirst = Contents();
    ExpectRun({"ops", "--upper", "b1", "x1"});
    EXPECT_EQ(Entries(), (std::set<std::string>{"B1", "X1", "c", "x2"}));

    const CliResult first = Run({"undo"});
    EXPECT_EQ(first.exitStatus, kSuccess) << first.err;
    EXPECT_EQ(first.out, "");
    EXPECT_EQ(first.err, "");
    // One undo takes back one run: the names of the first run are still in place here.
    EXPECT_EQ(Contents(), afterFirst);

    EXPECT_EQ(Run({"undo"}).exitStatus, kSuccess);
    EXPECT_EQ(Contents(), original);

    const CliResult none = Run({"undo"});
    EXPECT_EQ(none.exitStatus, kUsage);
    EXPECT_EQ(none.err, kNothingToUndo);
    EXPECT_EQ(Contents(), original);
}

// Each line holds the present name, a tab and the name to go back to. The last rename comes first,
// so x2 is shown before x1. The real undo afterwards also proves that the dry run did not use up
// the journaled run.
TEST_F(CliUndoTest, DryRunShowsEachPairAndRenamesNothing) {
    TouchAll({"a1", "a2"});
    ExpectRun({"replace", "a", "x", "a1", "a2"});
    const CliResult plan = Run({"undo", "-n"});
    EXPECT_EQ(plan.exitStatus, kSuccess) << plan.err;
    EXPECT_EQ(plan.out, ShownPathOf("x2") + "\t" + ShownPathOf("a2") + "\n" + ShownPathOf("x1") +
                            "\t" + ShownPathOf("a1") + "\n");
    EXPECT_EQ(Entries(), (std::set<std::string>{"x1", "x2"}));

    const CliResult undo = Run({"undo", "--list"});
    EXPECT_EQ(undo.exitStatus, kSuccess) << undo.err;
    EXPECT_EQ(undo.out, ListLines({"a2", "a1"}));
    EXPECT_EQ(Entries(), (std::set<std::string>{"a1", "a2"}));
}

// Had the dry run been journaled, undo would find a run here instead of reporting that there is
// none.
TEST_F(CliUndoTest, ADryRunOfARenamingCommandIsNotJournaled) {
    TouchAll({"a1"});
    ExpectRun({"replace", "-n", "a", "x", "a1"});
    const CliResult undo = Run({"undo"});
    EXPECT_EQ(undo.exitStatus, kUsage);
    EXPECT_EQ(undo.err, kNothingToUndo);
}

TEST_F(CliUndoTest, ApplyAndCaseOnlyRunsAreTakenBackToo) {
    TouchAll({"a.txt", "b.txt"});
    Touch("names", "first\nsecond\n");
    const std::set<std::string> original = Contents();
    // Each line of the names file replaces the part before the extension, in the order of the
    // paths: a.txt becomes first.txt and b.txt becomes second.txt.
    ExpectRun({"apply", "names", "a.txt", "b.txt"});
    EXPECT_EQ(Entries(), (std::set<std::string>{"first.txt", "names", "second.txt"}));
    ExpectRun({"ops", "--upper", "--upper-ext", "first.txt"});
    EXPECT_TRUE(Entries().count("FIRST.TXT") == 1);
    EXPECT_EQ(Run({"undo"}).exitStatus, kSuccess);
    EXPECT_EQ(Run({"undo"}).exitStatus, kSuccess);
    EXPECT_EQ(Contents(), original);
}

enum class Change { kMadeAgain, kSavedOver, kOldNameTaken, kDeleted };

// `after` is in the form that Contents() gives, and `reason` is the end of the message undo prints
// for x2.
struct LeftAloneCase {
    const char* what;
    Change change;
    std::set<std::string> after;
    const char* reason;
};

class CliUndoLeftAloneTest : public CliUndoTest {
  protected:
    // What happens to the file x2 (renamed from a2) before the undo.
    void Apply(Change change) {
        // A failed ASSERT leaves only this function; the calling test goes on with its case.
        switch (change) {
            case Change::kMadeAgain:
                // The file is deleted first because writing to the existing x2 would only edit it,
                // and undo takes an edited file back.
                ASSERT_EQ(0, unlink(PathOf("x2").c_str()));
                Touch("x2", "another file");
                break;
            case Change::kSavedOver:
                // As editors save: a new file renamed onto the name.
                Touch("saved", "another file");
                ASSERT_EQ(0, rename(PathOf("saved").c_str(), PathOf("x2").c_str()));
                break;
            case Change::kOldNameTaken:
                // Here x2 is still the renamed file; what stands in the way is the new a2, which
                // undo must not overwrite.
                Touch("a2", "another file");
                break;
            case Change::kDeleted:
                ASSERT_EQ(0, unlink(PathOf("x2").c_str()));
                break;
        }
    }
};

// Undo works backwards, so it meets the changed x2 before x1. That a1 is back in each case shows
// that a file left alone does not stop the rest.
TEST_F(CliUndoLeftAloneTest, AFileThatIsNoLongerTheRenamedOneIsLeftAlone) {
    const LeftAloneCase cases[] = {
        {"deleted and made again",
         Change::kMadeAgain,
         {"a1=content of a1", "x2=another file"},
         "another file has that name now"},
        {"saved over",
         Change::kSavedOver,
         {"a1=content of a1", "x2=another file"},
         "another file has that name now"},
        {"its old name taken",
         Change::kOldNameTaken,
         {"a1=content of a1", "a2=another file", "x2=content of a2"},
         "another file has taken the name it had"},
        {"deleted", Change::kDeleted, {"a1=content of a1"}, "the file is gone"},
    };
    for (const LeftAloneCase& c : cases) {
        SCOPED_TRACE(c.what);
        UseNewFolder();
        TouchAll({"a1", "a2"});
        ExpectRun({"replace", "a", "x", "a1", "a2"});
        Apply(c.change);
        const CliResult undo = Run({"undo", "--list"});
        EXPECT_EQ(undo.exitStatus, kSomeLeft);
        EXPECT_EQ(undo.out, ListLines({"a1"}));
        EXPECT_EQ(undo.err, "vexal-cli: cannot undo '" + ShownPathOf("x2") + "' (was '" +
                                ShownPathOf("a2") + "'): " + c.reason + "\n");
        EXPECT_EQ(Contents(), c.after);
    }
}

// What counts is whether it is the same file, not what it holds: new content in place is fine,
// while the cases above put a different file under the name.
TEST_F(CliUndoTest, AnEditedFileIsStillTheSameFileAndGoesBack) {
    SKIP_FOR_WINDOWS_PROGRAM(
        "Wine moves a file's creation time when it is edited in place, so undo leaves it alone");
    TouchAll({"a1"});
    ExpectRun({"replace", "a", "x", "a1"});
    Touch("x1", "edited in place");
    EXPECT_EQ(Run({"undo"}).exitStatus, kSuccess);
    EXPECT_EQ(Contents(), (std::set<std::string>{"a1=edited in place"}));
}

// Gives file0, file1 and so on. Each name holds "file" once, at its start, so replacing it with
// "renamed" gives names that can be counted by their prefix.
std::vector<std::string> ManyNames(int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.push_back("file" + std::to_string(i));
    return names;
}

constexpr int kManyFiles = 20000;
// Set for a single run, this variable has vexal-cli killed after that many renames, which makes
// the point of the break exact and repeatable.
constexpr const char* kKillVariable = "VEXAL_TEST_KILL_AFTER_RENAMES";

// Under Wine a rename in a folder of 20,000 files costs about 6 ms and the
// undo several times that: the case of vexal-cli.exe has a tenth of the files.
constexpr int kManyFilesUnderWine = 2000;

TEST_F(CliUndoTest, ARunKilledHalfWayIsTakenBackCompletely) {
    const int files = TestsWindowsProgram() ? kManyFilesUnderWine : kManyFiles;
    // Both counts fall inside the run, so renamed and untouched files lie side by side: 12345 of
    // 20000, or 1234 of 2000 under Wine.
    const std::size_t killAfter = TestsWindowsProgram() ? 1234 : 12345;
    TouchAll(ManyNames(files));
    const std::set<std::string> original = Contents();
    const CliResult killed = Run({"replace", "file", "renamed", "--dir", "."},
                                 {{kKillVariable, std::to_string(killAfter)}});
    EXPECT_TRUE(WasKilled(killed)) << killed.signal << " " << killed.exitStatus;
    std::size_t renamed = 0;
    for (const std::string& name : Entries()) renamed += name.rfind("renamed", 0) == 0 ? 1 : 0;
    // The exact count shows that the run broke off where it was told to, so the undo below really
    // starts from a half-renamed folder.
    EXPECT_EQ(renamed, killAfter);

    const CliResult undo = Run({"undo"});
    EXPECT_EQ(undo.exitStatus, kSuccess) << undo.err;
    EXPECT_EQ(Contents(), original);
}

// The first undo stops after 777 of 2000 files, leaving 1223 under their new names. The next one
// has to pick up the same run and cope with files that are back already.
TEST_F(CliUndoTest, AnUndoKilledHalfWayIsCompletedByTheNextUndo) {
    TouchAll(ManyNames(2000));
    const std::set<std::string> original = Contents();
    ExpectRun({"replace", "file", "renamed", "--dir", "."});
    const CliResult killed = Run({"undo"}, {{kKillVariable, "777"}});
    EXPECT_TRUE(WasKilled(killed)) << killed.signal << " " << killed.exitStatus;
    EXPECT_NE(Contents(), original);
    const CliResult undo = Run({"undo"});
    EXPECT_EQ(undo.exitStatus, kSuccess) << undo.err;
    EXPECT_EQ(Contents(), original);
    // The completed run no longer counts, though it took two undos to finish it.
    EXPECT_EQ(Run({"undo"}).err, kNothingToUndo);
}

// The journal has to be usable before the first rename, since a rename made without it could not
// be taken back. So a1 keeps its name and the status is 2.
TEST_F(CliUndoTest, AJournalThatCannotBeWrittenRenamesNothing) {
    TouchAll({"a1", "notes"});
    // A journal below a plain file can be neither made nor opened.
    const CliResult result =
        Run({"replace", "a", "x", "a1"}, {{"VEXAL_JOURNAL", PathOf("notes/journal")}});
    EXPECT_EQ(result.exitStatus, kUsage);
    // vexal-cli.exe locks the journal through a lock file beside it, which it
    // opens first.
    const std::string failed = TestsWindowsProgram() ? "cannot lock" : "cannot open";
    EXPECT_NE(result.err.find(failed + " the journal '" + PathOf("notes/journal") + "'"),
              std::string::npos)
        << result.err;
    EXPECT_EQ(Entries(), (std::set<std::string>{"a1", "notes"}));
}

// A renaming run and an undo both refuse the file. Comparing its content as well as its name shows
// that neither wrote to it.
TEST_F(CliUndoTest, AFileThatIsNoJournalIsLeftAsItIs) {
    TouchAll({"a1"});
    Touch("notes", "my notes\n");
    const Environment notes = {{"VEXAL_JOURNAL", PathOf("notes")}};
    EXPECT_EQ(Run({"replace", "a", "x", "a1"}, notes).exitStatus, kUsage);
    const CliResult undo = Run({"undo"}, notes);
    EXPECT_EQ(undo.exitStatus, kUsage);
    EXPECT_NE(undo.err.find("is not a journal"), std::string::npos) << undo.err;
    std::set<std::string> expected = {"a1=content of a1", "notes=my notes\n"};
    // The lock file of vexal-cli.exe's journal, empty, is all it adds.
    if (TestsWindowsProgram()) expected.insert("notes.lock=");
    EXPECT_EQ(Contents(), expected);
}

TEST_F(CliUndoTest, TheJournalLivesInTheStateFolder) {
    SKIP_FOR_WINDOWS_PROGRAM(
        "XDG_STATE_HOME and HOME are Linux's; CliWindowsTest has LOCALAPPDATA");
    TouchAll({"a1"});
    MakeFolder("state");
    MakeFolder("home");
    struct Place {
        Environment environment;
        // The path of the journal expected for this environment, relative to the test's folder.
        std::string journal;
    };
    const Place places[] = {
        {{{"VEXAL_JOURNAL", ""}, {"XDG_STATE_HOME", PathOf("state")}}, "state/vexal/journal"},
        {{{"VEXAL_JOURNAL", ""}, {"XDG_STATE_HOME", ""}, {"HOME", PathOf("home")}},
         "home/.local/state/vexal/journal"},
        // A relative XDG_STATE_HOME does not count.
        {{{"VEXAL_JOURNAL", ""}, {"XDG_STATE_HOME", "state"}, {"HOME", PathOf("home")}},
         "home/.local/state/vexal/journal"},
    };
    for (const Place& place : places) {
        SCOPED_TRACE(place.journal);
        // ASSERT, because reading the journal and undoing make no sense without a run that was
        // journaled.
        ASSERT_EQ(Run({"replace", "a", "x", "a1"}, place.environment).exitStatus, kSuccess);
        EXPECT_NE(Read(place.journal).find("vexal-journal"), std::string::npos);
        ASSERT_EQ(Run({"undo"}, place.environment).exitStatus, kSuccess);
        EXPECT_TRUE(Entries().count("a1") == 1);
        // The last two places share one path, so a journal left from the second would let the
        // third pass without writing its own.
        ASSERT_EQ(0, unlink(PathOf(place.journal).c_str()));
    }
}

TEST_F(CliUndoTest, UndoRefusesWhatItDoesNotKnow) {
    // An unknown long option, a path and an unknown short option: undo takes no paths, since the
    // journal says which files to rename.
    for (const char* argument : {"--bogus", "PATH", "-x"}) {
        const CliResult result = Run({"undo", argument});
        EXPECT_EQ(result.exitStatus, kUsage) << argument;
        EXPECT_EQ(result.out, "") << argument;
    }
}

}  // namespace
}  // namespace vexal_cli_test
