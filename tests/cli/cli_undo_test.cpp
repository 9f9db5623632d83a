// vexal-cli undo on real files: every renaming run is journaled and taken
// back, last run first; files that are no longer the renamed ones are left
// alone; a run or an undo killed half way is taken back completely.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/cli/cli_folder_fixture.h"

namespace vexal_cli_test {
namespace {

// The exit statuses the tests expect. 0 means everything asked for was done, 1 that at least one
// file could not be renamed or put back, and 2 that the command was refused or had nothing to work
// on: a bad flag, an unusable journal and "nothing to undo" all give 2.
constexpr int kSuccess = 0;
constexpr int kSomeLeft = 1;
constexpr int kUsage = 2;
// Compared with the whole of stderr. A run whose renames all failed is answered with a longer text
// that goes on after "nothing to undo" with a colon, so it does not match this one.
constexpr const char* kNothingToUndo = "vexal-cli: nothing to undo\n";

// Most tests follow one pattern: save Contents(), let a renaming command run, change something by
// hand if the case needs it, then undo and compare. Nothing but the files and the journal carries
// over from one Run to the next, so the order of the Run calls in a test is the order of the runs
// undo sees.
class CliUndoTest : public CliFolderTest {
  protected:
    // The files and their contents, to tell whether each file came back.
    std::set<std::string> Contents() const {
        // Each element is "name=content", such as "x2=content of a2". A file that came back under
        // the right name but with another file's bytes therefore makes the sets differ, which
        // Entries() alone would not show.
        std::set<std::string> contents;
        for (const std::string& name : Entries()) contents.insert(name + "=" + Read(name));
        return contents;
    }
    // A file given by its full path, such as the journal.
    static std::string ReadFile(const std::string& path) {
        // Read as binary because the damage tests use positions in this string as byte offsets in
        // the journal. A file that cannot be opened gives an empty string, not a failure.
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    // Replaces the whole file. It returns void because ASSERT_TRUE needs that, and a failed
    // assertion leaves only this helper: the calling test goes on.
    static void WriteFile(const std::string& path, const std::string& bytes) {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file << bytes;
        ASSERT_TRUE(file.good()) << path;
    }
    // What undo -v prints for files of the folder put back, each given as
    // its name now and the name it goes back to.
    std::string RestoredLines(
        const std::vector<std::pair<std::string, std::string>>& renames) const {
        // The lines keep the order of `renames`, and the result is compared as one string, so
        // callers must list the pairs as undo handles them: the last rename first.
        std::string lines;
        for (const auto& [now, before] : renames) {
            lines += "restored '" + ShownPathOf(now) + "' -> '" + ShownPathOf(before) + "'\n";
        }
        return lines;
    }
    void ExpectRun(const std::vector<std::string>& arguments, int status = kSuccess) {
        // Runs the program in the test's folder for its effect and checks only the status; stderr
        // is shown when the status is wrong. The check is an EXPECT, so the test goes on after a
        // mismatch.
        const CliResult result = Run(arguments);
        EXPECT_EQ(result.exitStatus, status) << Joined(arguments) << "\n" << result.err;
    }
};

TEST_F(CliUndoTest, UndoTakesBackTheLastRunThenTheOneBefore) {
    TouchAll({"a1", "a2", "b1", "c"});
    const std::set<std::string> original = Contents();
    // "c" holds no "a", so it is passed over without making the run fail: after this run the
    // folder holds x1, x2, b1 and c.
    ExpectRun({"replace", "a", "x", "a1", "a2", "c"});
    const std::set<std::string> afterFirst = Contents();
    // The second run renames x1, which the first run had made out of a1. Only undoing the runs in
    // reverse order can lead X1 back through x1 to a1.
    ExpectRun({"ops", "--upper", "b1", "x1"});
    EXPECT_EQ(Entries(), (std::set<std::string>{"B1", "X1", "c", "x2"}));

    // Without -v a complete undo prints nothing on either stream.
    const CliResult first = Run({"undo"});
    EXPECT_EQ(first.exitStatus, kSuccess) << first.err;
    EXPECT_EQ(first.out, "");
    EXPECT_EQ(first.err, "");
    EXPECT_EQ(Contents(), afterFirst);

    EXPECT_EQ(Run({"undo"}).exitStatus, kSuccess);
    EXPECT_EQ(Contents(), original);

    // Both runs are undone now, and an undone run is not offered again: a third undo must not redo
    // or reverse anything, and it ends with the status for nothing to undo.
    const CliResult none = Run({"undo"});
    EXPECT_EQ(none.exitStatus, kUsage);
    EXPECT_EQ(none.err, kNothingToUndo);
    EXPECT_EQ(Contents(), original);
}

TEST_F(CliUndoTest, DryRunShowsEachPairAndRenamesNothing) {
    TouchAll({"a1", "a2"});
    ExpectRun({"replace", "a", "x", "a1", "a2"});
    const CliResult plan = Run({"undo", "-n"});
    EXPECT_EQ(plan.exitStatus, kSuccess) << plan.err;
    // Each line is the name now, a tab and the name it would go back to. x2 comes before x1
    // because the renames are taken back in reverse order.
    EXPECT_EQ(plan.out, ShownPathOf("x2") + "\t" + ShownPathOf("a2") + "\n" + ShownPathOf("x1") +
                            "\t" + ShownPathOf("a1") + "\n");
    EXPECT_EQ(Entries(), (std::set<std::string>{"x1", "x2"}));

    // The dry run must leave the run open in the journal. If it had marked the run as undone, this
    // call would find nothing to undo.
    const CliResult undo = Run({"undo", "-v"});
    EXPECT_EQ(undo.exitStatus, kSuccess) << undo.err;
    EXPECT_EQ(undo.out, RestoredLines({{"x2", "a2"}, {"x1", "a1"}}));
    EXPECT_EQ(Entries(), (std::set<std::string>{"a1", "a2"}));
}

TEST_F(CliUndoTest, ADryRunOfARenamingCommandIsNotJournaled) {
    TouchAll({"a1"});
    // Nothing was renamed, so there must be no run in the journal. Were the dry run recorded, the
    // undo below would take it for the last run.
    ExpectRun({"replace", "-n", "a", "x", "a1"});
    const CliResult undo = Run({"undo"});
    EXPECT_EQ(undo.exitStatus, kUsage);
    EXPECT_EQ(undo.err, kNothingToUndo);
}

TEST_F(CliUndoTest, ApplyAndCaseOnlyRunsAreTakenBackToo) {
    TouchAll({"a.txt", "b.txt"});
    // The lines of this file are the new names for apply, in the order of its arguments. They have
    // no extension, and the files keep their own: a.txt becomes first.txt.
    Touch("names", "first\nsecond\n");
    const std::set<std::string> original = Contents();
    ExpectRun({"apply", "names", "a.txt", "b.txt"});
    EXPECT_EQ(Entries(), (std::set<std::string>{"first.txt", "names", "second.txt"}));
    // Only the case of the name changes here. On a file system that ignores case, the old and the
    // new name mean the same file, so a plain check for "is the new name taken" would get in the
    // way, both now and when it is undone.
    ExpectRun({"ops", "--upper", "--upper-ext", "first.txt"});
    EXPECT_TRUE(Entries().count("FIRST.TXT") == 1);
    // The first undo turns FIRST.TXT into first.txt again, and the second gives first.txt and
    // second.txt their names a.txt and b.txt back.
    EXPECT_EQ(Run({"undo"}).exitStatus, kSuccess);
    EXPECT_EQ(Run({"undo"}).exitStatus, kSuccess);
    EXPECT_EQ(Contents(), original);
}

// What the user does between the run and the undo; CliUndoLeftAloneTest::Apply carries it out.
enum class Change { kMadeAgain, kSavedOver, kOldNameTaken, kDeleted };

// One row of the table below. `after` is the expected Contents() once undo is through, and
// `reason` is the end of the error line about x2.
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
        // The assertions in here end only Apply, not the test that called it; the checks after the
        // call would then fail as well.
        switch (change) {
            case Change::kMadeAgain:
                // A file system may give the new file the inode number that was just freed, so
                // undo cannot rely on the number alone to recognise the file it renamed.
                ASSERT_EQ(0, unlink(PathOf("x2").c_str()));
                Touch("x2", "another file");
                break;
            case Change::kSavedOver:
                // As editors save: a new file renamed onto the name.
                Touch("saved", "another file");
                // rename() replaces x2 in one step. "saved" was created while the old x2 still
                // existed, so the two never shared an inode number, unlike what can happen in the
                // case above.
                ASSERT_EQ(0, rename(PathOf("saved").c_str(), PathOf("x2").c_str()));
                break;
            case Change::kOldNameTaken:
                // Here x2 is still the renamed file, but putting it back would overwrite the new
                // a2, so undo has to leave both where they are.
                Touch("a2", "another file");
                break;
            case Change::kDeleted:
                ASSERT_EQ(0, unlink(PathOf("x2").c_str()));
                break;
        }
    }
};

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
        // Each case gets its own folder, since the case before may have left files such as x2 or
        // a2 behind that would block this case's renames.
        UseNewFolder();
        TouchAll({"a1", "a2"});
        ExpectRun({"replace", "a", "x", "a1", "a2"});
        Apply(c.change);
        const CliResult undo = Run({"undo", "-v"});
        // x2 is handled first and cannot go back, yet undo must still go on to x1. The status is 1
        // because one of the two files was left.
        EXPECT_EQ(undo.exitStatus, kSomeLeft);
        EXPECT_EQ(undo.out, RestoredLines({{"x1", "a1"}}));
        EXPECT_EQ(undo.err, "vexal-cli: cannot undo '" + ShownPathOf("x2") + "' (was '" +
                                ShownPathOf("a2") + "'): " + c.reason + "\n");
        EXPECT_EQ(Contents(), c.after);
    }
}

TEST_F(CliUndoTest, AnEditedFileIsStillTheSameFileAndGoesBack) {
    SKIP_FOR_WINDOWS_PROGRAM(
        "Wine moves a file's creation time when it is edited in place, so undo leaves it alone");
    TouchAll({"a1"});
    ExpectRun({"replace", "a", "x", "a1"});
    // In the "saved over" case a new file takes the name; here the same file gets new bytes. Undo
    // must not take changed contents for another file, and the edit has to survive the way back to
    // a1.
    Touch("x1", "edited in place");
    EXPECT_EQ(Run({"undo"}).exitStatus, kSuccess);
    EXPECT_EQ(Contents(), (std::set<std::string>{"a1=edited in place"}));
}

// Names without leading zeros: "file0", "file1" and so on up to count - 1. Their sorted order is
// not their numeric order (file10 sorts before file2), which does not matter to tests that compare
// sets.
std::vector<std::string> ManyNames(int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.push_back("file" + std::to_string(i));
    return names;
}

constexpr int kManyFiles = 20000;
// Set in the environment of one Run, it makes the program die after that many renames. It counts
// the renames of an undo as well as those of a renaming command, and both kinds of test use it.
constexpr const char* kKillVariable = "VEXAL_TEST_KILL_AFTER_RENAMES";

// Under Wine a rename in a folder of 20,000 files costs about 6 ms and the
// undo several times that: the case of vexal-cli.exe has a tenth of the files.
constexpr int kManyFilesUnderWine = 2000;

TEST_F(CliUndoTest, ARunKilledHalfWayIsTakenBackCompletely) {
    const int files = TestsWindowsProgram() ? kManyFilesUnderWine : kManyFiles;
    // Has to be smaller than `files`, or the program would finish before it is killed. 1234 of
    // 2000 and 12345 of 20000 both stop the run somewhere past its middle.
    const std::size_t killAfter = TestsWindowsProgram() ? 1234 : 12345;
    TouchAll(ManyNames(files));
    const std::set<std::string> original = Contents();
    // --dir takes the names from the folder, so 20,000 of them need not fit on a command line.
    const CliResult killed = Run({"replace", "file", "renamed", "--dir", "."},
                                 {{kKillVariable, std::to_string(killAfter)}});
    EXPECT_TRUE(WasKilled(killed)) << killed.signal << " " << killed.exitStatus;
    std::size_t renamed = 0;
    // rfind(text, 0) can match only at position 0, so this counts the names that begin with
    // "renamed". The count must equal killAfter exactly: it proves that the run really stopped
    // half way and that the undo below has both kinds of file to deal with.
    for (const std::string& name : Entries()) renamed += name.rfind("renamed", 0) == 0 ? 1 : 0;
    EXPECT_EQ(renamed, killAfter);

    // With 20,000 files, 12,345 have to go back and 7,655 were never renamed. Those already have
    // their old names and must not be reported as left, so the status is 0.
    const CliResult undo = Run({"undo"});
    EXPECT_EQ(undo.exitStatus, kSuccess) << undo.err;
    EXPECT_EQ(Contents(), original);
}

TEST_F(CliUndoTest, AnUndoKilledHalfWayIsCompletedByTheNextUndo) {
    TouchAll(ManyNames(2000));
    const std::set<std::string> original = Contents();
    ExpectRun({"replace", "file", "renamed", "--dir", "."});
    // Kills the undo itself after 777 of its 2,000 renames: 777 files have their old names again
    // and 1,223 are still renamed.
    const CliResult killed = Run({"undo"}, {{kKillVariable, "777"}});
    EXPECT_TRUE(WasKilled(killed)) << killed.signal << " " << killed.exitStatus;
    EXPECT_NE(Contents(), original);
    // The run must still be open after the killed undo. This call has to accept the 777 files
    // already back as done and move only the others; taking them for missing files would give
    // status 1.
    const CliResult undo = Run({"undo"});
    EXPECT_EQ(undo.exitStatus, kSuccess) << undo.err;
    EXPECT_EQ(Contents(), original);
    // The completed undo closes the run, so the two attempts together count as one undo and leave
    // no rest behind.
    EXPECT_EQ(Run({"undo"}).err, kNothingToUndo);
}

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
    // a1 still has its name, so the journal has to be usable before the first rename is made. A
    // rename that could not be recorded could not be undone later.
    EXPECT_EQ(Entries(), (std::set<std::string>{"a1", "notes"}));
}

TEST_F(CliUndoTest, AFileThatIsNoJournalIsLeftAsItIs) {
    TouchAll({"a1"});
    Touch("notes", "my notes\n");
    const Environment notes = {{"VEXAL_JOURNAL", PathOf("notes")}};
    // The file is not empty and is no journal either. The renaming command must refuse it instead
    // of appending its records, and a1 keeps its name.
    EXPECT_EQ(Run({"replace", "a", "x", "a1"}, notes).exitStatus, kUsage);
    const CliResult undo = Run({"undo"}, notes);
    EXPECT_EQ(undo.exitStatus, kUsage);
    EXPECT_NE(undo.err.find("is not a journal"), std::string::npos) << undo.err;
    // Both commands have run by now, so this checks that neither of them wrote to the user's
    // notes.
    std::set<std::string> expected = {"a1=content of a1", "notes=my notes\n"};
    // The lock file of vexal-cli.exe's journal, empty, is all it adds.
    if (TestsWindowsProgram()) expected.insert("notes.lock=");
    EXPECT_EQ(Contents(), expected);
}

TEST_F(CliUndoTest, TheJournalLivesInTheStateFolder) {
    SKIP_FOR_WINDOWS_PROGRAM(
        "XDG_STATE_HOME and HOME are Linux's; CliWindowsTest has LOCALAPPDATA");
    TouchAll({"a1"});
    // Only these two folders are made here. The ones below them, such as vexal or
    // .local/state/vexal, have to be made by the program when it first writes its journal.
    MakeFolder("state");
    MakeFolder("home");
    // An environment and the path, below the test's folder, of the journal it must lead to.
    struct Place {
        Environment environment;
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
        ASSERT_EQ(Run({"replace", "a", "x", "a1"}, place.environment).exitStatus, kSuccess);
        EXPECT_NE(Read(place.journal).find("vexal-journal"), std::string::npos);
        ASSERT_EQ(Run({"undo"}, place.environment).exitStatus, kSuccess);
        EXPECT_TRUE(Entries().count("a1") == 1);
        // The last two places share one path. Removing the journal makes sure that the check of
        // its contents can pass only on a journal written in the same round.
        ASSERT_EQ(0, unlink(PathOf(place.journal).c_str()));
    }
}

TEST_F(CliUndoTest, UndoRefusesWhatItDoesNotKnow) {
    // An unknown long flag, an operand and an unknown short flag. Undo takes no paths: it works on
    // a whole run, so a stray name must be refused and not ignored.
    for (const char* argument : {"--bogus", "PATH", "-x"}) {
        const CliResult result = Run({"undo", argument});
        EXPECT_EQ(result.exitStatus, kUsage) << argument;
        EXPECT_EQ(result.out, "") << argument;
    }
}

TEST_F(CliUndoTest, ARenameThatFailedIsNotTakenBack) {
    TouchAll({"a1", "a2", "x1"});
    ExpectRun({"replace", "a", "x", "a1", "a2"}, kSomeLeft);  // x1 is there
    // The user then puts a1 under that name by hand.
    ASSERT_EQ(0, unlink(PathOf("x1").c_str()));
    // The file at x1 is now the very file the failed rename was about, at the very name it was
    // meant to get. Its identity looks just like a successful rename, so undo can leave it alone
    // only by knowing from the journal that the rename failed.
    ASSERT_EQ(0, rename(PathOf("a1").c_str(), PathOf("x1").c_str()));
    const CliResult undo = Run({"undo"});
    // The failed rename is no part of what there is to undo, so leaving x1 alone is not an error:
    // the status is 0 and only a2 goes back.
    EXPECT_EQ(undo.exitStatus, kSuccess) << undo.err;
    EXPECT_EQ(undo.err, "");
    EXPECT_EQ(Contents(), (std::set<std::string>{"a2=content of a2", "x1=content of a1"}));
}

// A run whose renames all failed left nothing to undo: undo and undo -n say
// so with the status of "nothing to undo", rename nothing and record
// nothing, so the run stays the one to undo until --skip passes over it.
TEST_F(CliUndoTest, ARunWhoseRenamesAllFailedHasNothingToUndoUntilSkipped) {
    TouchAll({"a1", "b1", "x1"});
    ExpectRun({"replace", "b", "y", "b1"});
    ExpectRun({"replace", "a", "x", "a1"}, kSomeLeft);  // x1 is there
    // The folder as the failed run left it: a1 and x1 untouched, and y1 from the first run.
    const std::set<std::string> failed = Contents();
    // The bytes of the journal are compared after each undo below; equal bytes show that the
    // refused undo added no record.
    const std::string journal = ReadFile(journal_);
    // The plain undo comes again after the dry run to show that neither form changed which run is
    // next.
    const std::vector<std::vector<std::string>> undos = {{"undo"}, {"undo", "-n"}, {"undo"}};
    for (const std::vector<std::string>& arguments : undos) {
        SCOPED_TRACE(Joined(arguments));
        const CliResult undo = Run(arguments);
        EXPECT_EQ(undo.exitStatus, kUsage);
        EXPECT_EQ(undo.out, "");
        EXPECT_EQ(undo.err.rfind("vexal-cli: nothing to undo: run 2 (replace, ", 0), 0u)
            << undo.err;
        EXPECT_NE(undo.err.find(" UTC, 0 files) renamed no file, so it stays the one to undo "
                                "('vexal-cli undo --skip' passes over it)\n"),
                  std::string::npos)
            << undo.err;
        EXPECT_EQ(Contents(), failed);
        EXPECT_EQ(ReadFile(journal_), journal);
    }
    // The skip passes over run 2, which makes run 1 the next one, and the undo after it turns y1
    // back into b1.
    ExpectRun({"undo", "--skip"});
    ExpectRun({"undo"});
    EXPECT_EQ(Entries(), (std::set<std::string>{"a1", "b1", "x1"}));
}

TEST_F(CliUndoTest, ARelativeDirectoryIsUndoneFromAnyCurrentDirectory) {
    MakeFolder("w");
    MakeFolder("w/R");
    Touch("w/R/rel1", "one");
    const CliResult run =
        RunCli({"replace", "rel", "new", "R/rel1"}, PathOf("w"), JournalEnvironment());
    ASSERT_EQ(run.exitStatus, kSuccess) << run.err;
    ASSERT_EQ(Entries("w/R"), (std::set<std::string>{"new1"}));
    // Started from "/", where "R/rel1" means nothing. This works only if the journal holds the
    // directory as it was seen from w at the time of the run.
    const CliResult undo = RunCli({"undo"}, "/", JournalEnvironment());
    EXPECT_EQ(undo.exitStatus, kSuccess) << undo.err;
    EXPECT_EQ(Entries("w/R"), (std::set<std::string>{"rel1"}));
    EXPECT_EQ(RunCli({"undo"}, PathOf("w"), JournalEnvironment()).err, kNothingToUndo);
}

TEST_F(CliUndoTest, TheJournalNamesADirectoryAbsoluteWithoutResolvingALinkInIt) {
    SKIP_FOR_WINDOWS_PROGRAM("symbolic links and the journal's '/' paths are Linux's");
    MakeFolder("w");
    MakeFolder("w/R");
    // The target "R" is relative to the folder that holds the link, so w/L leads to w/R.
    ASSERT_EQ(0, symlink("R", PathOf("w/L").c_str()));
    Touch("w/R/rel1", "one");
    ASSERT_EQ(
        RunCli({"replace", "rel", "new", "L/rel1"}, PathOf("w"), JournalEnvironment()).exitStatus,
        kSuccess);
    // The D record must name w/L/, the way the user wrote it, and not w/R/, where the link leads.
    // The line feed in front and the tab behind make sure that the whole field is matched from the
    // start of a line.
    EXPECT_NE(ReadFile(journal_).find("\nD\t" + root_ + "w/L/\t"), std::string::npos)
        << ReadFile(journal_);
}

// The stderr lines that start with `start`.
std::vector<std::string> LinesStartingWith(const std::string& text, const std::string& start) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        // A last line without a line feed counts as a line too. `at` then becomes size + 1, which
        // ends the loop.
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(at, end - at);
        if (line.rfind(start, 0) == 0) lines.push_back(line);
        at = end + 1;
    }
    return lines;
}

TEST_F(CliUndoTest, AnUndoThatCanPutNoFileBackLeavesTheRunToUndoUntilItIsSkipped) {
    TouchAll({"a1", "a2", "b1"});
    ExpectRun({"replace", "b", "y", "b1"});
    ExpectRun({"replace", "a", "x", "a1", "a2"});
    // With both old names taken, neither x1 nor x2 can go back, so this undo cannot make a single
    // rename.
    Touch("a1", "another file");
    Touch("a2", "another file");
    const std::set<std::string> blocked = Contents();
    // The second attempt has to meet the same run 2 with the same result. Had the first one closed
    // the run, the second would undo run 1 instead.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const CliResult undo = Run({"undo"});
        EXPECT_EQ(undo.exitStatus, kSomeLeft);
        EXPECT_EQ(LinesStartingWith(undo.err, "vexal-cli: cannot undo").size(), 2u) << undo.err;
        EXPECT_NE(undo.err.find("vexal-cli: no file of run 2 (replace, "), std::string::npos)
            << undo.err;
        EXPECT_NE(undo.err.find(", 2 files) can go back, so it stays the one to undo ('vexal-cli "
                                "undo --skip' passes over it)\n"),
                  std::string::npos)
            << undo.err;
        EXPECT_EQ(Contents(), blocked);
    }
    // Skipping closes run 2 without touching a file and reports on stdout which run it passed
    // over.
    const CliResult skip = Run({"undo", "--skip"});
    EXPECT_EQ(skip.exitStatus, kSuccess) << skip.err;
    EXPECT_EQ(skip.out.rfind("skipped run 2 (replace, ", 0), 0u) << skip.out;
    EXPECT_NE(skip.out.find(" UTC, 2 files)\n"), std::string::npos) << skip.out;
    EXPECT_EQ(Contents(), blocked);
    // The run before it is the one to undo now.
    ExpectRun({"undo"});
    EXPECT_TRUE(Entries().count("b1") == 1);
    // Run 2 is skipped and run 1 undone, so there is no open run left; --skip gives the same
    // message as a plain undo would.
    EXPECT_EQ(Run({"undo", "--skip"}).err, kNothingToUndo);
}

TEST_F(CliUndoTest, SkipAndListTakeNoFlagThatUndoes) {
    // The flags put after "undo" and a part of the error they must give. For --skip together with
    // --list the error of --skip is expected.
    struct Excluded {
        std::vector<std::string> flags;
        const char* error;
    };
    const Excluded cases[] = {
        {{"--skip", "-n"}, "--skip renames nothing"},
        {{"--skip", "--list"}, "--skip renames nothing"},
        {{"--skip", "-v"}, "--skip renames nothing"},
        {{"--list", "-n"}, "--list shows the runs and undoes nothing"},
        {{"--list", "--verbose"}, "--list shows the runs and undoes nothing"},
    };
    TouchAll({"a1"});
    ExpectRun({"replace", "a", "x", "a1"});
    for (const Excluded& c : cases) {
        std::vector<std::string> arguments{"undo"};
        arguments.insert(arguments.end(), c.flags.begin(), c.flags.end());
        const CliResult result = Run(arguments);
        EXPECT_EQ(result.exitStatus, kUsage) << Joined(arguments);
        EXPECT_NE(result.err.find(c.error), std::string::npos) << result.err;
        // The refusal has to come before any work: a1's rename is still in place after each case.
        EXPECT_EQ(Entries(), (std::set<std::string>{"x1"})) << Joined(arguments);
    }
}

// Built by count because a string made from the literal "\0" would be empty: it ends at the first
// NUL.
const std::string kNul(1, '\0');

TEST_F(CliUndoTest, NullEndsEachFieldOfTheDryRunAndOfVerboseWithNul) {
    TouchAll({"a1"});
    ExpectRun({"replace", "a", "x", "a1"});
    const CliResult plan = Run({"undo", "-n", "-z"});
    EXPECT_EQ(plan.exitStatus, kSuccess) << plan.err;
    // With -z the NUL replaces both the tab and the line feed, so every field has its own end, the
    // last one included.
    EXPECT_EQ(plan.out, ShownPathOf("x1") + kNul + ShownPathOf("a1") + kNul);
    const CliResult undo = Run({"undo", "--verbose", "--null"});
    EXPECT_EQ(undo.exitStatus, kSuccess) << undo.err;
    // The verbose form loses its quotes and its arrow too: each restored file becomes three
    // fields, the word "restored", the name it had and the name it has again.
    EXPECT_EQ(undo.out, "restored" + kNul + ShownPathOf("x1") + kNul + ShownPathOf("a1") + kNul);
    EXPECT_EQ(Entries(), (std::set<std::string>{"a1"}));
}

TEST_F(CliUndoTest, NullSplitsNamesHoldingATabOrALineFeed) {
    SKIP_FOR_WINDOWS_PROGRAM("no Windows file name holds a tab or a line feed");
    TouchAll({"a\tb", "c\nd"});
    ExpectRun({"ops", "--upper", "a\tb", "c\nd"});
    const CliResult plan = Run({"undo", "-n", "-z"});
    EXPECT_EQ(plan.exitStatus, kSuccess) << plan.err;
    // The second file was renamed last and so comes first. With tabs and line feeds as separators,
    // "C\nD" would look like the end of one row and the start of another.
    EXPECT_EQ(plan.out, root_ + "C\nD" + kNul + root_ + "c\nd" + kNul + root_ + "A\tB" + kNul +
                            root_ + "a\tb" + kNul);
}

// The fields of each row undo --list prints, without the time.
struct ListedRun {
    std::string id;
    std::string kind;
    std::string files;
    std::string state;
    bool operator==(const ListedRun& other) const {
        return id == other.id && kind == other.kind && files == other.files && state == other.state;
    }
};

// Lets GoogleTest print the runs readably when two lists differ.
std::ostream& operator<<(std::ostream& os, const ListedRun& run) {
    return os << run.id << " " << run.kind << " " << run.files << " " << run.state;
}

// Splits undo --list's rows (fields ended by `end` each, or tabs and line
// feeds); the time must look like "YYYY-MM-DD HH:MM:SS UTC".
std::vector<ListedRun> ListedRuns(const std::string& out, bool nulEnds) {
    std::vector<std::string> fields;
    std::string field;
    for (const char c : out) {
        // With NUL as the end, tabs and line feeds are ordinary characters of a field. Otherwise
        // both end a field, so the row ends are not kept and rows are found again by counting five
        // fields.
        if (c == (nulEnds ? '\0' : '\t') || (!nulEnds && c == '\n')) {
            fields.push_back(field);
            field.clear();
        } else {
            field += c;
        }
    }
    // Anything left over here means that the last field was not ended by its separator.
    EXPECT_EQ(field, "");
    constexpr std::size_t kFields = 5;
    EXPECT_EQ(fields.size() % kFields, 0u) << out;
    std::vector<ListedRun> runs;
    // The condition stops before a row with fewer than five fields, so a wrong count fails the
    // check above without reading past the end of the vector.
    for (std::size_t i = 0; i + kFields <= fields.size(); i += kFields) {
        // The second of the five fields. The time of a run is different in each test run, so only
        // its length and its ending are checked, and it is left out of the result.
        const std::string& time = fields[i + 1];
        EXPECT_EQ(time.size(), std::string("2025-12-25 00:00:00 UTC").size()) << time;
        EXPECT_EQ(time.substr(time.size() - 4), " UTC") << time;
        runs.push_back({fields[i], fields[i + 2], fields[i + 3], fields[i + 4]});
    }
    return runs;
}

TEST_F(CliUndoTest, ListShowsEachRunOldestFirstAndRenamesNothing) {
    TouchAll({"a1", "a2", "b1", "x2"});
    // x2 is taken: the second rename fails and is not counted.
    ExpectRun({"replace", "a", "x", "a1", "a2"}, 1);
    ExpectRun({"ops", "--upper", "b1", "a2"});
    ExpectRun({"undo"});
    const std::set<std::string> before = Entries();
    for (const bool nulEnds : {false, true}) {
        SCOPED_TRACE(nulEnds ? "-z" : "tabs");
        const CliResult list = Run(nulEnds ? std::vector<std::string>{"undo", "--list", "-z"}
                                           : std::vector<std::string>{"undo", "--list"});
        EXPECT_EQ(list.exitStatus, kSuccess) << list.err;
        EXPECT_EQ(list.err, "");
        // Run 1 was given two files but counts only the one it renamed. Run 2 keeps its count of 2
        // and its row after the undo; only its state changes.
        EXPECT_EQ(ListedRuns(list.out, nulEnds),
                  (std::vector<ListedRun>{{"1", "replace", "1", "not-undone"},
                                          {"2", "ops", "2", "undone"}}));
        EXPECT_EQ(Entries(), before);
    }
}

TEST_F(CliUndoTest, ListOfAnEmptyJournalIsEmpty) {
    const CliResult list = Run({"undo", "--list"});
    // An empty list is a success, whereas undo with nothing to undo gives status 2.
    EXPECT_EQ(list.exitStatus, kSuccess) << list.err;
    EXPECT_EQ(list.out, "");
}

TEST_F(CliUndoTest, ListTellsASkippedRunAsUndone) {
    TouchAll({"a1"});
    ExpectRun({"replace", "a", "x", "a1"});
    ExpectRun({"undo", "--skip"});
    // The list does not tell a skipped run from an undone one, although the file here is still
    // named x1.
    EXPECT_EQ(ListedRuns(Run({"undo", "--list"}).out, false),
              (std::vector<ListedRun>{{"1", "replace", "1", "undone"}}));
}

TEST_F(CliUndoTest, TheFirstTenFilesLeftAloneAreNamedAndTheOthersCounted) {
    const std::vector<std::string> names = ManyNames(12);
    TouchAll(names);
    ExpectRun({"replace", "file", "renamed", "--dir", "."});
    // Takes all twelve old names, so that no file can go back and each of them would have its own
    // error line.
    for (const std::string& name : names) Touch(name, "another file");
    const CliResult undo = Run({"undo"});
    EXPECT_EQ(undo.exitStatus, kSomeLeft);
    // Twelve files are left: ten get a line each, and the remaining two are summed up in the line
    // checked below.
    EXPECT_EQ(LinesStartingWith(undo.err, "vexal-cli: cannot undo").size(), 10u) << undo.err;
    EXPECT_NE(undo.err.find("\nvexal-cli: 2 more files cannot be undone either\n"),
              std::string::npos)
        << undo.err;
}

TEST_F(CliUndoTest, ALargeUndoWritesEveryPairAndEveryRestoredFileLastRenameFirst) {
    // Far more output than one block of it: it is written as it comes. The
    // command line of the names stays within what Windows takes.
    constexpr int kFiles = 1000;
    std::vector<std::string> names;
    std::vector<std::string> arguments = {"replace", "file", "renamed"};
    for (int i = 0; i < kFiles; ++i) {
        // Starting at 10000 gives all numbers five digits, so every name has the same length.
        names.push_back("file" + std::to_string(10000 + i) + "_of_many");
        arguments.push_back(names.back());
    }
    TouchAll(names);
    ExpectRun(arguments);
    std::string pairs;
    std::vector<std::pair<std::string, std::string>> back;
    // Walks the names backwards to build the expected output, since the last rename is taken back
    // first. substr(4) drops "file": file10999_of_many was renamed to renamed10999_of_many and
    // opens both lists.
    for (auto name = names.rbegin(); name != names.rend(); ++name) {
        const std::string renamed = "renamed" + name->substr(4);
        pairs += ShownPathOf(renamed) + "\t" + ShownPathOf(*name) + "\n";
        back.emplace_back(renamed, *name);
    }
    const CliResult plan = Run({"undo", "-n"});
    EXPECT_EQ(plan.exitStatus, kSuccess) << plan.err;
    EXPECT_EQ(plan.out, pairs);
    const CliResult undo = Run({"undo", "-v"});
    EXPECT_EQ(undo.exitStatus, kSuccess) << undo.err;
    EXPECT_EQ(undo.out, RestoredLines(back));
    EXPECT_EQ(Entries(), std::set<std::string>(names.begin(), names.end()));
}

// The journal's records of a run of `count` files, as offsets: where the
// run's P record starts and where its intent lines start.
struct RunRecords {
    std::size_t pass = 0;
    std::vector<std::size_t> intents;
};

RunRecords RecordsOfRun(const std::string& journal, int run) {
    RunRecords records;
    // The search includes the line feed before the record, and the + 1 steps over it, so `pass` is
    // the offset of the letter P itself.
    records.pass = journal.find("\nP\t" + std::to_string(run) + "\t") + 1;
    // The search runs on to the end of the journal, not to the end of the run. The intents
    // therefore belong to `run` alone only when it is the last run in the journal, as run 2 is in
    // the test below.
    for (std::size_t at = journal.find("\nI\t", records.pass); at != std::string::npos;
         at = journal.find("\nI\t", at + 1)) {
        records.intents.push_back(at + 1);
    }
    return records;
}

TEST_F(CliUndoTest, ADamagedJournalIsToldKeptBesideItAndTheRunItCutEndsWithOne) {
    std::vector<std::string> first;
    std::vector<std::string> second;
    for (int i = 0; i < 20; ++i) {
        first.push_back("a" + std::to_string(i));
        second.push_back("b" + std::to_string(i));
    }
    TouchAll(first);
    TouchAll(second);
    std::vector<std::string> arguments = {"replace", "a", "x"};
    arguments.insert(arguments.end(), first.begin(), first.end());
    ExpectRun(arguments);
    arguments = {"replace", "b", "y"};
    arguments.insert(arguments.end(), second.begin(), second.end());
    ExpectRun(arguments);
    // Cut in the middle of the second run's eleventh intent: ten renames are
    // whole, the rest is lost.
    const std::string whole = ReadFile(journal_);
    // Index 10 is the eleventh intent, and `cut` is the offset of its first byte: everything
    // before it is whole. at() throws if the journal holds fewer intents than expected.
    const std::size_t cut = RecordsOfRun(whole, 2).intents.at(10);
    // Keeps five bytes of the eleventh intent, enough to leave the beginning of a record that
    // cannot be read as a whole one.
    const std::string damaged = whole.substr(0, cut + 5);
    WriteFile(journal_, damaged);

    const CliResult undo = Run({"undo"});
    EXPECT_EQ(undo.exitStatus, kSomeLeft);
    // The offset named is where the last whole record ends, not where the file ends. The torn
    // intent is the one rename counted as lost; no later run was cut off, hence 0 runs.
    EXPECT_NE(undo.err.find("vexal-cli: the journal '" + journal_ + "' is damaged after byte " +
                            std::to_string(cut) +
                            " and is cut back there: 0 runs and 1 rename after the damage could "
                            "not be read and cannot be undone; the damaged journal is kept as '" +
                            journal_ + ".damaged-1'\n"),
              std::string::npos)
        << undo.err;
    EXPECT_NE(undo.err.find("vexal-cli: run 2 (replace, "), std::string::npos) << undo.err;
    EXPECT_NE(undo.err.find(", 10 files) is cut short by the damage"), std::string::npos)
        << undo.err;
    // The copy must be the journal as it was found, the five torn bytes included, because the
    // journal itself is cut back.
    EXPECT_EQ(ReadFile(journal_ + ".damaged-1"), damaged);
    // After the second run all its files began with "y". The ten renames still on record bring ten
    // "b" names back, and the other ten files keep their new names.
    std::size_t back = 0;
    for (const std::string& name : Entries()) back += name[0] == 'b' ? 1 : 0;
    EXPECT_EQ(back, 10u);
    // Cut back, the journal is whole again: undo goes on without a word.
    const CliResult next = Run({"undo"});
    EXPECT_EQ(next.exitStatus, kSuccess) << next.err;
    EXPECT_EQ(next.err, "");
}

TEST_F(CliUndoTest, ARunThatFindsTheJournalDamagedSaysSo) {
    TouchAll({"a1", "b1"});
    ExpectRun({"replace", "a", "x", "a1"});
    // The line is added after the last whole record, so the run before it stays readable and only
    // the added bytes are damage.
    WriteFile(journal_, ReadFile(journal_) + "garbage\n");
    const CliResult run = Run({"replace", "b", "y", "b1"});
    // Damage found by a renaming command is a warning and no failure: the command cuts the journal
    // back, makes its renames and ends with 0.
    EXPECT_EQ(run.exitStatus, kSuccess) << run.err;
    EXPECT_NE(run.err.find("vexal-cli: the journal '" + journal_ + "' is damaged after byte "),
              std::string::npos)
        << run.err;
    // The added line is neither a run nor a rename, so both counts are 0 even though bytes were
    // dropped.
    EXPECT_NE(run.err.find("0 runs and 0 renames after the damage"), std::string::npos) << run.err;
    EXPECT_TRUE(Entries().count("y1") == 1);
}

// --- A file system that keeps no birth time -------------------------------------------

// ext4 with 128-byte inodes keeps no birth time (and whole seconds only), in
// an image mounted through a loop device: the test needs root.
class CliUndoWithoutBirthTimeTest : public CliUndoTest {
  protected:
    // Builds the file system step by step and skips the test at the first step the machine does
    // not allow. GTEST_SKIP returns from SetUp and keeps the test body from running, but TearDown
    // still runs.
    void SetUp() override {
        CliUndoTest::SetUp();
        if (TestsWindowsProgram()) {
            GTEST_SKIP() << "vexal-cli.exe: Wine gives every file a creation time";
        }
        if (geteuid() != 0) GTEST_SKIP() << "mounting the image needs root";
        const std::string image = PathOf("ext4.img");
        mountPoint_ = PathOf("mnt");
        MakeFolder("mnt");
        const std::string make =
            "truncate -s 8M '" + image + "' && mkfs.ext4 -q -I 128 '" + image + "' >/dev/null 2>&1";
        if (std::system(make.c_str()) != 0) GTEST_SKIP() << "mkfs.ext4 -I 128 failed: " << make;
        const std::string mount =
            "mount -o loop '" + image + "' '" + mountPoint_ + "' >/dev/null 2>&1";
        if (std::system(mount.c_str()) != 0) GTEST_SKIP() << "mounting was refused: " << mount;
        // Set as soon as the mount has succeeded, so that TearDown unmounts exactly what was
        // mounted, even if a later step fails.
        mounted_ = true;
        // From here on the fixture's helpers work inside the mounted file system. The tests get a
        // folder of their own there because a new ext4 has a lost+found in its top folder, which
        // Entries() would list among the files.
        root_ = mountPoint_ + "/";
        MakeFolder("d");
        root_ += "d/";
    }
    void TearDown() override {
        // The unmount comes before the base class's TearDown, so that the mounted file system is
        // out of the test's folder by then.
        if (mounted_) {
            const std::string unmount = "umount '" + mountPoint_ + "'";
            EXPECT_EQ(std::system(unmount.c_str()), 0) << unmount;
        }
        CliUndoTest::TearDown();
    }
    bool HasBirthTime(const std::string& name) const {
        struct statx status {};
        // statx can succeed without giving a birth time. Only the bit in stx_mask tells whether
        // the file system supplied it, so both are checked.
        return statx(AT_FDCWD, PathOf(name).c_str(), 0, STATX_BTIME, &status) == 0 &&
               (status.stx_mask & STATX_BTIME) != 0;
    }
    ino_t InodeOf(const std::string& name) const {
        struct stat status {};
        // 0 stands for a file that could not be looked up.
        return stat(PathOf(name).c_str(), &status) == 0 ? status.st_ino : 0;
    }

    std::string mountPoint_;
    bool mounted_ = false;
};

TEST_F(CliUndoWithoutBirthTimeTest, ANewFileGivenTheNumberOfARenamedOneIsLeftAlone) {
    TouchAll({"a1", "a2"});
    // The test means something only without a birth time: with one, undo could tell the two files
    // apart by it.
    ASSERT_FALSE(HasBirthTime("a1"));
    ExpectRun({"replace", "a", "x", "a1", "a2"});
    const ino_t renamed = InodeOf("x2");
    // The file system keeps whole seconds: the new file comes a second later.
    sleep(1);
    ASSERT_EQ(0, unlink(PathOf("x2").c_str()));
    Touch("x2", "another file");
    // Makes sure that the hard case was really reached. With a different inode number undo would
    // recognise the new file at once, and the test would pass without checking anything new.
    ASSERT_EQ(InodeOf("x2"), renamed) << "the file system did not give the number again";
    const CliResult undo = Run({"undo"});
    EXPECT_EQ(undo.exitStatus, kSomeLeft);
    // The wording is more careful than "another file has that name now": number and name both
    // match, so undo knows only that the file changed. When it cannot be sure, it leaves the file
    // alone.
    EXPECT_EQ(undo.err, "vexal-cli: cannot undo '" + ShownPathOf("x2") + "' (was '" +
                            ShownPathOf("a2") +
                            "'): the file there has changed since the run and may be another "
                            "file\n");
    EXPECT_EQ(Contents(), (std::set<std::string>{"a1=content of a1", "x2=another file"}));
}

}  // namespace
}  // namespace vexal_cli_test
