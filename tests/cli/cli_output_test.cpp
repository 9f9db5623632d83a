// What vexal-cli prints and the status it exits with: usage errors, refused
// texts, the dry run's preview lines, --list, and the engine's messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "tests/cli/cli_folder_fixture.h"
#include "vexal_version.h"

namespace vexal_cli_test {
namespace {

using CliOutputTest = CliFolderTest;

// Defined before kStatusCases, whose rows copy it while the table is built.
const std::string kTryHelp = "Try 'vexal-cli --help' for more information.\n";

// The two texts are looked for inside the output, not compared with all of it. An empty one is
// found in any output and so demands nothing by itself.
struct StatusCase {
    std::vector<std::string> arguments;
    int exitStatus;
    std::string outContains;
    std::string errContains;
};

const StatusCase kStatusCases[] = {
    {{}, 2, "", "vexal-cli: missing command\n" + kTryHelp},
    {{"rename", "a", "b", "c"}, 2, "", "unknown command 'rename'"},
    {{"--help"}, 0, "vexal-cli replace [-c|--case]", ""},
    {{"-h"}, 0, "vexal-cli ops [--add TEXT]", ""},
    {{"replace", "--help"}, 0, "COMMON: -n|--dry-run   --list   -v|--verbose   -z|--null", ""},
    {{"--help"},
     0,
     "vexal-cli undo [-n|--dry-run] [-v|--verbose] [-z|--null] | --list [-z|--null] | --skip\n",
     ""},
    {{"undo", "--help"}, 0, "undo takes the last run back", ""},
    {{"undo", "--frob"}, 2, "", "unknown option '--frob'\n" + kTryHelp},
    {{"replace", "--frob", "a", "b", "a.txt"}, 2, "", "unknown option '--frob'"},
    {{"replace", "--lower", "a", "b", "a.txt"}, 2, "", "unknown option '--lower'"},
    {{"ops", "-c", "a.txt"}, 2, "", "unknown option '-c'"},
    {{"replace", "a", "b"}, 2, "", "missing operand PATH"},
    {{"replace", "a"}, 2, "", "missing operand REPLACEMENT"},
    {{"ops"}, 2, "", "missing operand PATH"},
    {{"ops", "--number", "--start", "abc", "a.txt"}, 2, "", "--start takes decimal digits only"},
    {{"ops", "--number", "--start", "-5", "a.txt"}, 2, "", "--start takes decimal digits only"},
    {{"ops", "--number", "--digits", "x3", "a.txt"}, 2, "", "--digits takes decimal digits only"},
    {{"ops", "--number", "--digits", "9999999999", "a.txt"}, 2, "", "--digits takes decimal"},
    {{"replace", std::string(260, 'a'), "b", "a.txt"}, 2, "", "FIND is longer than"},
    {{"ops", "--sep", std::string(300, '-'), "a.txt"}, 2, "", "the separator (--sep) is longer"},
};

// Arguments that are no UTF-8: a Windows program gets its arguments as
// UTF-16, which Wine makes of these bytes with U+FFFD in place of each
// broken sequence, so they cannot reach vexal-cli.exe.
const StatusCase kNotUtf8Cases[] = {
    {{"replace", "a\xFF", "b", "a.txt"}, 2, "", "FIND is not valid UTF-8"},
    {{"replace", "a", "b\xC0\xAF", "a.txt"}, 2, "", "REPLACEMENT is not valid UTF-8"},
    {{"ops", "--add", "\xFF", "a.txt"}, 2, "", "the add text (--add) is not valid UTF-8"},
};

class CliStatusTest : public CliOutputTest {
  protected:
    // Takes a pointer and a count so that tables of different lengths can share the loop.
    void ExpectStatusCases(const StatusCase* cases, std::size_t count) {
        for (const StatusCase& c : std::vector<StatusCase>(cases, cases + count)) {
            SCOPED_TRACE(Joined(c.arguments));
            // A new folder for each row, so that a rename made by mistake in one row cannot
            // disturb the next.
            UseNewFolder();
            Touch("a.txt", "A");
            const CliResult result = Run(c.arguments);
            EXPECT_EQ(c.exitStatus, result.exitStatus);
            EXPECT_NE(std::string::npos, result.out.find(c.outContains)) << result.out;
            EXPECT_NE(std::string::npos, result.err.find(c.errContains)) << result.err;
            // A usage error must keep standard output empty, which a search for an empty text
            // would not notice.
            if (c.exitStatus == 2) {
                EXPECT_EQ("", result.out);
            }
            // Likewise, a run that succeeds must leave the error output empty.
            if (c.exitStatus == 0) {
                EXPECT_EQ("", result.err);
            }
            // Checked for every row: neither help nor a usage error may touch the file, even where
            // the arguments name it.
            EXPECT_EQ((std::set<std::string>{"a.txt"}), Entries());
        }
    }
};

TEST_F(CliStatusTest, ExitStatusAndMessages) {
    ExpectStatusCases(kStatusCases, std::size(kStatusCases));
}

// These rows have a table of their own so that the skip leaves the rows of kStatusCases running
// for the Windows program.
TEST_F(CliStatusTest, ArgumentsThatAreNoUtf8AreUsageErrors) {
    SKIP_FOR_WINDOWS_PROGRAM("Windows hands a program its arguments as UTF-16");
    ExpectStatusCases(kNotUtf8Cases, std::size(kNotUtf8Cases));
}

TEST_F(CliOutputTest, VersionIsOneLine) {
    const CliResult result = Run({"--version"});
    EXPECT_EQ(0, result.exitStatus);
    // The literals are joined by the compiler, so VEXAL_VERSION has to be a string literal.
    EXPECT_EQ("vexal-cli " VEXAL_VERSION "\n", result.out);
    EXPECT_EQ("", result.err);
}

struct RefusedTextCase {
    std::vector<std::string> arguments;
    std::string reason;
};

// Texts the engine refuses with "文字列エラー": nothing is renamed.
// Each with the reason: which text, and its first character no name holds.
const RefusedTextCase kRefusedTextCases[] = {
    {{"replace", "*", "x", "a.txt", "b.txt"}, "FIND '*' holds '*' as its character 1"},
    {{"replace", "-w", "*", "x", "a.txt", "b.txt"}, "FIND '*' is \"*\" or \"*.*\""},
    {{"replace", "a", "*", "a.txt", "b.txt"}, "REPLACEMENT '*' holds '*' as its character 1"},
    {{"replace", "-w", "*.*", "x", "a.txt", "b.txt"}, "FIND '*.*' is \"*\" or \"*.*\""},
    {{"replace", "a:b", "x", "a.txt", "b.txt"}, "FIND 'a:b' holds ':' as its character 2"},
    {{"replace", "a", "x|y", "a.txt", "b.txt"}, "REPLACEMENT 'x|y' holds '|' as its character 2"},
    {{"replace", "a", "x/y", "a.txt", "b.txt"}, "REPLACEMENT 'x/y' holds '/' as its character 2"},
    // a wildcard with wildcards off
    {{"replace", "a*", "x", "a.txt", "b.txt"}, "FIND 'a*' holds '*' as its character 2"},
    {{"replace", "a", "x?", "a.txt", "b.txt"}, "REPLACEMENT 'x?' holds '?' as its character 2"},
    {{"replace", "ab", "x\xE6\x97\xA5<", "a.txt", "b.txt"},
     "REPLACEMENT 'x\xE6\x97\xA5<' holds '<' as its character 3"},
};

TEST_F(CliOutputTest, RefusedTextRenamesNothingAndExitsWithTwo) {
    for (const RefusedTextCase& c : kRefusedTextCases) {
        SCOPED_TRACE(Joined(c.arguments));
        UseNewFolder();
        TouchAll({"a.txt", "b.txt"});
        const CliResult result = Run(c.arguments);
        EXPECT_EQ(2, result.exitStatus);
        EXPECT_EQ(0u, result.err.find("vexal-cli: the text cannot become part of a file name: " +
                                      c.reason))
            << result.err;
        EXPECT_EQ(1, std::count(result.err.begin(), result.err.end(), '\n')) << result.err;
        EXPECT_EQ("", result.out);
        EXPECT_EQ((std::set<std::string>{"a.txt", "b.txt"}), Entries());
    }
}

struct DryRunCase {
    std::vector<std::string> arguments;
    int exitStatus;
    // The whole of standard output: for each row the name as given, a tab, the new name and a line
    // feed.
    std::string out;
};

// AFTER is the name the run would leave the file with.
const DryRunCase kDryRunCases[] = {
    {{"replace", "-n", "b", "x", "a.txt", "b.txt"}, 0, "a.txt\ta.txt\nb.txt\tx.txt\n"},
    {{"replace", "--dry-run", "", "x", "a.txt", "b.txt"}, 0, "a.txt\ta.txt\nb.txt\tb.txt\n"},
    // The second rename would fail: b.txt keeps its name.
    {{"replace", "-n", "-w", "-c", "?.txt", "_", "a.txt", "b.txt"}, 1, "a.txt\t_\nb.txt\tb.txt\n"},
    // A refused text: the run renames nothing, and there is no row to show.
    {{"replace", "-n", "*", "x", "a.txt", "b.txt"}, 2, ""},
    {{"replace", "-n", "?", "x", "a.txt", "b.txt"}, 2, ""},
    {{"ops", "-n", "--number", "--sep", "-", "a.txt", "b.txt"},
     0,
     "a.txt\t001-a.txt\nb.txt\t002-b.txt\n"},
    {{"ops", "-n", "--upper", "--start", "4", "a.txt", "b.txt"}, 0, "a.txt\tA.txt\nb.txt\tB.txt\n"},
    {{"ops", "-n", "a.txt", "b.txt"}, 0, "a.txt\ta.txt\nb.txt\tb.txt\n"},
    // A missing file cannot be renamed.
    {{"ops", "-n", "--add", "x", "gone.txt"}, 1, "gone.txt\tgone.txt\n"},
    // A number of 300 digits cannot be made: the file keeps its name.
    {{"ops", "-n", "--number", "--digits", "300", "a.txt"}, 1, "a.txt\ta.txt\n"},
    {{"ops", "-n", "-z", "--number", "--digits", "300", "a.txt"},
     1,
     std::string("a.txt\0a.txt\0", 12)},
    // ... and with a step that still applies it gets that step's name.
    {{"ops", "-n", "--number", "--digits", "300", "--upper", "a.txt"}, 1, "a.txt\tA.txt\n"},
};

TEST_F(CliOutputTest, DryRunPrintsEachRowsPreviewAndRenamesNothing) {
    for (const DryRunCase& c : kDryRunCases) {
        SCOPED_TRACE(Joined(c.arguments));
        UseNewFolder();
        TouchAll({"a.txt", "b.txt"});
        const CliResult result = Run(c.arguments);
        EXPECT_EQ(c.exitStatus, result.exitStatus) << result.err;
        EXPECT_EQ(c.out, result.out);
        // Holds for gone.txt too: previewing a file that does not exist must not create it.
        EXPECT_EQ((std::set<std::string>{"a.txt", "b.txt"}), Entries());
    }
}

TEST_F(CliOutputTest, DryRunWithListPrintsTheUnchangedList) {
    TouchAll({"a.txt", "b.txt"});
    const CliResult result = Run({"replace", "-n", "--list", "a", "x", "a.txt", "b.txt"});
    EXPECT_EQ(0, result.exitStatus) << result.err;
    // The preview comes first and shows the names as typed; the list follows with full paths and
    // still has the old names, as nothing was renamed.
    EXPECT_EQ("a.txt\tx.txt\nb.txt\tb.txt\n" + ListLines({"a.txt", "b.txt"}), result.out);
}

// With -z every field ends with a NUL, so that names holding a tab or a line
// feed come out whole. No Windows name holds either: vexal-cli.exe would
// refuse each such new name, so every file keeps its name there.
struct NulEndsCase {
    std::vector<std::string> arguments;
    int exitStatus;
    std::string out;
    std::string windowsOut;  // with exit status 1
};

const NulEndsCase kNulEndsCases[] = {
    {{"replace", "-n", "-z", "b", "x", "a\tb.txt", "c\nd.txt"},
     0,
     std::string("a\tb.txt\0a\tx.txt\0c\nd.txt\0c\nd.txt\0", 32),
     std::string("a\tb.txt\0a\tb.txt\0c\nd.txt\0c\nd.txt\0", 32)},
    {{"ops", "--null", "--dry-run", "--upper", "c\nd.txt"},
     0,
     std::string("c\nd.txt\0C\nD.txt\0", 16),
     std::string("c\nd.txt\0c\nd.txt\0", 16)},
};

TEST_F(CliOutputTest, NullEndsEveryFieldWithNul) {
    for (const NulEndsCase& c : kNulEndsCases) {
        SCOPED_TRACE(Joined(c.arguments));
        UseNewFolder();
        TouchAll({"a\tb.txt", "c\nd.txt"});
        const CliResult result = Run(c.arguments);
        EXPECT_EQ(TestsWindowsProgram() ? 1 : c.exitStatus, result.exitStatus) << result.err;
        EXPECT_EQ(TestsWindowsProgram() ? c.windowsOut : c.out, result.out);
        EXPECT_EQ((std::set<std::string>{"a\tb.txt", "c\nd.txt"}), Entries());
    }
}

TEST_F(CliOutputTest, NullListsEachPathWithNul) {
    SKIP_FOR_WINDOWS_PROGRAM("no Windows file name holds a tab or a line feed");
    TouchAll({"a\tb.txt", "c\nd.txt"});
    const CliResult result = Run({"ops", "-z", "--list", "--upper", "a\tb.txt", "c\nd.txt"});
    EXPECT_EQ(0, result.exitStatus) << result.err;
    // After a real run the list holds the new names. root_ can stand in front directly, since the
    // Windows form of the path is ruled out by the skip above.
    EXPECT_EQ(root_ + "A\tB.txt" + std::string(1, '\0') + root_ + "C\nD.txt" + std::string(1, '\0'),
              result.out);
}

TEST_F(CliOutputTest, SuccessfulRunPrintsNothing) {
    TouchAll({"a.txt", "b.txt"});
    // b.txt contains no "a" and keeps its name; a row without a change is no failure and causes no
    // message.
    const CliResult result = Run({"replace", "a", "x", "a.txt", "b.txt"});
    EXPECT_EQ(0, result.exitStatus);
    EXPECT_EQ("", result.out);
    EXPECT_EQ("", result.err);
}

// The line that names a file whose new name could not be made in full, for
// a run and for a dry run alike.
std::string UnmadeNameLine(const std::string& path, const std::string& what) {
    return "vexal-cli: cannot make the new name of '" + path +
           "': the new name would reach 260 characters; " + what + "\n";
}

// The engine's one message for the whole pass.
std::string TooLongForFilesLine(int files) {
    return "vexal-cli: the new names of " +
           (files == 1 ? std::string("1 file") : std::to_string(files) + " files") +
           " would make their paths reach 260 characters\n";
}

// 204 characters, a valid name by itself. Doubling each "a" would make it 2 * 200 + 4 = 404.
const std::string kLongName = std::string(200, 'a') + ".txt";

// A new name that could not be made, for every way a pass meets one: each
// such file is a failed rename, named on stderr with the reason.
struct UnmadeNameCase {
    std::vector<std::string> arguments;  // the files kLongName, abcdef.txt, ghijkl.txt follow
    std::vector<std::string> files;
    // One text for each entry of files, at the same index.
    std::vector<std::string> whatPerFile;
    std::set<std::string> entriesAfter;
};

const UnmadeNameCase kUnmadeNameCases[] = {
    // 10 + 250 characters reach the 260 of a name buffer: the add step is
    // left out, numbering still applies.
    {{"ops", "--add", std::string(250, 'x'), "--number", "--sep", "_"},
     {"abcdef.txt", "ghijkl.txt"},
     {"the other steps rename it to '001_abcdef.txt'",
      "the other steps rename it to '002_ghijkl.txt'"},
     {"001_abcdef.txt", "002_ghijkl.txt"}},
    // 200 + 60 characters; the folder and the name alone still fit a path.
    {{"ops", "--add", std::string(60, 'x')},
     {std::string(196, 'n') + ".txt"},
     {"it keeps its name"},
     {std::string(196, 'n') + ".txt"}},
    {{"ops", "--number", "--digits", "2000000000"},
     {"abcdef.txt"},
     {"it keeps its name"},
     {"abcdef.txt"}},
    // Every "a" doubled passes 259; the engine's replace itself leaves the row.
    {{"replace", "a", "aa"}, {kLongName}, {"it keeps its name"}, {kLongName}},
};

TEST_F(CliOutputTest, NewNameTooLongIsAFailedRenameNamedOnStderr) {
    for (const UnmadeNameCase& c : kUnmadeNameCases) {
        SCOPED_TRACE(Joined(c.arguments));
        UseNewFolder();
        TouchAll(c.files);
        std::vector<std::string> arguments = c.arguments;
        arguments.insert(arguments.end(), c.files.begin(), c.files.end());
        const CliResult result = Run(arguments);
        // Status 1 even in the first row, where both files do get a new name: a step that was left
        // out counts as a failure.
        EXPECT_EQ(1, result.exitStatus);
        std::string expected;
        for (std::size_t i = 0; i < c.files.size(); ++i) {
            // The lines for the files come first, in the order given, and the engine's single line
            // with their number closes the output.
            expected += UnmadeNameLine(ShownPathOf(c.files[i]), c.whatPerFile[i]);
        }
        expected += TooLongForFilesLine(static_cast<int>(c.files.size()));
        EXPECT_EQ(expected, result.err);
        EXPECT_EQ(c.entriesAfter, Entries());
    }
}

// The dry run says of each such file what the run says, and exits as it does.
TEST_F(CliOutputTest, DryRunTellsOfANewNameTooLongAsTheRunDoes) {
    for (const UnmadeNameCase& c : kUnmadeNameCases) {
        SCOPED_TRACE(Joined(c.arguments));
        UseNewFolder();
        TouchAll(c.files);
        std::vector<std::string> arguments = c.arguments;
        arguments.insert(arguments.end(), c.files.begin(), c.files.end());
        std::vector<std::string> dryRun = arguments;
        dryRun.push_back("--dry-run");
        const CliResult planned = Run(dryRun);
        const std::set<std::string> before = Entries();
        const CliResult run = Run(arguments);
        EXPECT_EQ(run.err, planned.err);
        EXPECT_EQ(run.exitStatus, planned.exitStatus);
        // Each AFTER is the name the run gave.
        std::set<std::string> predicted;
        for (std::size_t at = 0; at < planned.out.size();) {
            const std::size_t tab = planned.out.find('\t', at);
            const std::size_t end = planned.out.find('\n', at);
            predicted.insert(planned.out.substr(tab + 1, end - tab - 1));
            at = end + 1;
        }
        EXPECT_EQ(c.entriesAfter, predicted);
        EXPECT_EQ(std::set<std::string>(c.files.begin(), c.files.end()), before);
    }
}

struct SkippedTextCase {
    std::vector<std::string> arguments;
    // Names the option whose text was skipped; the test looks for it beside the word "warning".
    std::string warning;
    std::set<std::string> filesAfter;
};

// These characters in FIND or REPLACEMENT stop the run, but here just the step concerned is
// dropped: with a:b as the add text, --upper still makes A.txt. A bad separator drops the
// numbering altogether, so a.txt does not become 001a.txt.
const SkippedTextCase kSkippedTextCases[] = {
    {{"ops", "--add", "a:b", "--upper", "a.txt"}, "the add text (--add)", {"A.txt"}},
    {{"ops", "--add", "*", "a.txt"}, "the add text (--add)", {"a.txt"}},
    {{"ops", "--number", "--sep", "/", "a.txt"}, "the separator (--sep)", {"a.txt"}},
};

TEST_F(CliOutputTest, WarnsOfAnAddTextOrSeparatorTheEngineSkips) {
    for (const SkippedTextCase& c : kSkippedTextCases) {
        SCOPED_TRACE(Joined(c.arguments));
        UseNewFolder();
        Touch("a.txt");
        const CliResult result = Run(c.arguments);
        // Skipping a step in this way is no failure, so the warning on the error output is the one
        // sign of it.
        EXPECT_EQ(0, result.exitStatus);
        EXPECT_NE(std::string::npos, result.err.find("warning")) << result.err;
        EXPECT_NE(std::string::npos, result.err.find(c.warning)) << result.err;
        EXPECT_EQ(c.filesAfter, Entries());
    }
}

}  // namespace
}  // namespace vexal_cli_test
