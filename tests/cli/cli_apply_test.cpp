// vexal-cli apply on a folder of real files: each line of the names file
// renames the file of its row, the list afterwards holds the rows that kept
// their names and then the renamed ones, and a pass that stops, a taken name
// or an unreadable names file loses nothing.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "tests/cli/cli_folder_fixture.h"

namespace vexal_cli_test {
namespace {

// The listed files live in this folder; the names file beside it, so that a
// file that escaped its folder would show up among the root's entries.
const std::string kFolder = "files/";
// Prepare writes it in the root, Arguments passes it as it stands, and StoppedAt quotes it, so the
// expected messages hold this relative name and not a full path.
const std::string kNamesFile = "names.txt";

// The engine's messages of a stopped pass, in English (the tests' locale).
const std::string kTextErrorLine = "vexal-cli: the text cannot become part of a file name\n";
// The first of two lines on stderr; TooLongLineAt adds the second, which says where the pass
// stopped.
const std::string kNameTooLongLine =
    "vexal-cli: a new name would make its path reach 260 characters\n";
// Followed on stderr by a line that quotes the names file as it was given and the system's error
// text.
const std::string kOpenFailedLine = "vexal-cli: a file could not be opened or read\n";

// The case tables are built before main, in the order of definition in this file, so the strings
// they use have to stay above them.
const std::string kDiary = "\xE6\x97\xA5\xE8\xA8\x98";  // 日記 in UTF-8
const std::string kMemo = "\xE3\x83\xA1\xE3\x83\xA2";   // メモ in UTF-8

// What vexal-cli adds after the pass's message when it stops at a line.
std::string StoppedAt(int line, const std::string& file, const std::string& reason) {
    return "vexal-cli: stopped at line " + std::to_string(line) + " of '" + kNamesFile +
           "', for '" + kFolder + file + "': " + reason +
           "; that file and the ones after it keep their names\n";
}

std::string RefusedLineAt(int line, const std::string& file) {
    // The result is the whole stderr of such a pass, two lines, and Check compares it byte for
    // byte: a changed word in the program's message has to be changed here too.
    return kTextErrorLine +
           StoppedAt(line, file,
                     "no file name may hold the line: it holds one of \\ / : * ? \" < > | or a "
                     "NUL, or it is \".\" or \"..\"");
}

std::string TooLongLineAt(int line, const std::string& file) {
    // One reason covers two causes: a line that is too long by itself, and a line that becomes too
    // long once the folder and the rest of the name are counted.
    return kNameTooLongLine +
           StoppedAt(line, file,
                     "the line, or the folder and the new name together, reach 260 characters");
}

std::string CannotRename(const std::string& file, const std::string& newName, int error) {
    // The old name is expected with its folder and the new one without. The error text comes from
    // strerror in the test process, so it matches as long as the program prints the same system
    // text in the same locale.
    return "vexal-cli: cannot rename '" + kFolder + file + "' to '" + newName +
           "': " + std::strerror(error) + "\n";
}

// The bytes of a UTF-16 little-endian file with its mark, as the window's
// export writes it.
std::string Utf16LittleEndianFile(const std::u16string& text) {
    // The mark goes first as the bytes FF FE; appending the units byte by byte keeps the zero
    // bytes, which a C string would end at.
    std::string bytes = "\xFF\xFE";
    for (const char16_t unit : text) {
        // Low byte first: U+65E5 becomes E5 65, and a line feed becomes 0A 00.
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

std::string Utf16BigEndianFile(const std::u16string& text) {
    std::string bytes = "\xFE\xFF";
    for (const char16_t unit : text) {
        // High byte first, the other way round from the little-endian helper: U+65E5 becomes 65
        // E5.
        bytes += static_cast<char>(unit >> 8);
        bytes += static_cast<char>(unit & 0xFF);
    }
    return bytes;
}

struct FileAfter {
    std::string name;  // in the folder
    std::string was;   // the file it was: its content names it
};

// The tables fill this struct by position, so a field added or moved here shifts the values in
// each of their rows.
struct ApplyCase {
    const char* what;
    std::vector<std::string> files;      // created in the folder and listed, in this order
    // These give a line a name that is already taken; they must appear in filesAfter but not in
    // listAfter.
    std::vector<std::string> unlisted;   // created in the folder, not listed
    std::string names;                   // the bytes of the names file
    // Without --list, which Check adds itself.
    std::vector<std::string> options;    // before NAMES_FILE
    // The order is free, but the set must be complete: a file left out here fails the case as an
    // unexpected entry.
    std::vector<FileAfter> filesAfter;   // every file of the folder afterwards
    std::vector<std::string> listAfter;  // the --list lines, as names in the folder
    int exitStatus;
    // The complete stderr, not a part of it; an empty string asks for silence.
    std::string err;
};

class CliApplyTest : public CliFolderTest {
  protected:
    // Several cases run inside one test, and ExpectFiles compares whole folders, so a new folder
    // has to come before the files or the entries of the previous case would count as surplus.
    void Prepare(const std::vector<std::string>& files, const std::vector<std::string>& unlisted,
                 const std::string& names) {
        UseNewFolder();
        MakeFolder(kFolder);
        // The content records the name a file began with; after a rename it is what tells
        // ExpectFiles which file this was.
        for (const std::string& name : files) Touch(kFolder + name, "content of " + name);
        for (const std::string& name : unlisted) Touch(kFolder + name, "content of " + name);
        Touch(kNamesFile, names);
    }

    std::vector<std::string> Arguments(const std::vector<std::string>& options,
                                       const std::vector<std::string>& files) const {
        // Builds the command in the order of its operands: options, NAMES_FILE, then the PATHs.
        // Arguments({"--ext"}, {"f0.txt"}) gives apply --ext names.txt files/f0.txt. The files
        // need not exist, which the test with gone.txt uses.
        std::vector<std::string> arguments = {"apply"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        arguments.push_back(kNamesFile);
        for (const std::string& name : files) arguments.push_back(kFolder + name);
        return arguments;
    }

    // The lines --list prints for rows of the folder: the PATHs are relative,
    // and so are the rows' folders.
    static std::string ListOf(const std::vector<std::string>& names) {
        // Keeps the order of names, as the order of the rows is part of what is tested; no names
        // give an empty string.
        std::string lines;
        for (const std::string& name : names) lines += kFolder + name + "\n";
        return lines;
    }

    // Every file of the folder has the expected name and the content of the
    // file it was; nothing left the folder; the names file is untouched.
    void ExpectFiles(const std::vector<FileAfter>& filesAfter, const std::string& names) {
        std::set<std::string> expected;
        for (const FileAfter& file : filesAfter) {
            expected.insert(file.name);
            // Finds a file that is absent or holds the content of another one; the comparison of
            // the sets below finds the surplus ones.
            EXPECT_EQ("content of " + file.was, Read(kFolder + file.name)) << file.name;
        }
        EXPECT_EQ(expected, Entries(kFolder));
        // A name such as "../x" that was followed would leave its file here. Anything else a run
        // puts in the root fails too, so a test that makes a second folder cannot use this
        // function.
        EXPECT_EQ((std::set<std::string>{"files", kNamesFile}), Entries());
        EXPECT_EQ(names, Read(kNamesFile));
    }

    void Check(const ApplyCase& c) {
        // The cases of a table share the expectations below, so the trace is what tells which case
        // a failure belongs to.
        SCOPED_TRACE(c.what);
        Prepare(c.files, c.unlisted, c.names);
        std::vector<std::string> options = c.options;
        // Goes in front of the case's own options, where it cannot come between an option and its
        // value: {"--sep", "_"} becomes {"--list", "--sep", "_"}.
        options.insert(options.begin(), "--list");
        const CliResult result = Run(Arguments(options, c.files));
        // EXPECT rather than ASSERT: after a wrong exit status the messages, the list and the
        // files are still checked, and the remaining cases still run.
        EXPECT_EQ(c.exitStatus, result.exitStatus) << result.err;
        EXPECT_EQ(c.err, result.err);
        EXPECT_EQ(ListOf(c.listAfter), result.out);
        ExpectFiles(c.filesAfter, c.names);
    }
};

// Line n belongs to row n. In overwrite mode the line replaces what stands before the last dot, so
// "b" turns a.tar.gz into b.gz, and with --ext it replaces the whole name. In add mode the old
// name stays: "x" with "_" gives x_a.jpg in front, a_x.jpg behind, and a.jpg_x behind with --ext.
// An empty line ends the pass without an error, which is why "x", "", "y" renames one file of
// three. Each case here exits with 0 and leaves stderr empty.
const ApplyCase kRenameCases[] = {
    {"overwrite keeps the old extension",
     {"a.jpg", "b.png"},
     {},
     "x\ny\n",
     {},
     {{"x.jpg", "a.jpg"}, {"y.png", "b.png"}},
     {"x.jpg", "y.png"},
     0,
     ""},
    {"overwrite with --ext takes the line as the whole name",
     {"a.jpg", "b.png"},
     {},
     "x\ny\n",
     {"--ext"},
     {{"x", "a.jpg"}, {"y", "b.png"}},
     {"x", "y"},
     0,
     ""},
    {"overwrite of a name without a dot",
     {"readme"},
     {},
     "notes\n",
     {},
     {{"notes", "readme"}},
     {"notes"},
     0,
     ""},
    {"overwrite keeps only the last extension",
     {"a.tar.gz"},
     {},
     "b\n",
     {},
     {{"b.gz", "a.tar.gz"}},
     {"b.gz"},
     0,
     ""},
    {"add in front with a separator",
     {"a.jpg"},
     {},
     "x\n",
     {"--add", "--sep", "_"},
     {{"x_a.jpg", "a.jpg"}},
     {"x_a.jpg"},
     0,
     ""},
    {"add in front ignores --ext",
     {"a.jpg"},
     {},
     "x\n",
     {"--add", "--ext", "--sep", "_"},
     {{"x_a.jpg", "a.jpg"}},
     {"x_a.jpg"},
     0,
     ""},
    {"add behind goes before the extension",
     {"a.jpg"},
     {},
     "x\n",
     {"--add", "--back", "--sep", "_"},
     {{"a_x.jpg", "a.jpg"}},
     {"a_x.jpg"},
     0,
     ""},
    {"add behind with --ext goes after the extension",
     {"a.jpg"},
     {},
     "x\n",
     {"--add", "--back", "--ext", "--sep=_"},
     {{"a.jpg_x", "a.jpg"}},
     {"a.jpg_x"},
     0,
     ""},
    {"add behind a name without a dot",
     {"a", "b"},
     {},
     "x\ny\n",
     {"--add", "--back", "--sep", "_"},
     {{"a_x", "a"}, {"b_y", "b"}},
     {"a_x", "b_y"},
     0,
     ""},
    {"add behind a name without a dot with --ext",
     {"a"},
     {},
     "x\n",
     {"--add", "--back", "--ext", "--sep", "_"},
     {{"a_x", "a"}},
     {"a_x"},
     0,
     ""},
    {"add in front with an empty separator",
     {"a.jpg"},
     {},
     "x\n",
     {"--add"},
     {{"xa.jpg", "a.jpg"}},
     {"xa.jpg"},
     0,
     ""},
    {"add behind with an empty separator",
     {"a.jpg"},
     {},
     "x\n",
     {"--add", "--back", "--sep", ""},
     {{"ax.jpg", "a.jpg"}},
     {"ax.jpg"},
     0,
     ""},
    {"a separator the add mode would refuse is not used in overwrite mode",
     {"a.jpg"},
     {},
     "x\n",
     {"--sep", "/"},
     {{"x.jpg", "a.jpg"}},
     {"x.jpg"},
     0,
     ""},
    {"fewer lines than files: the rest is untouched and comes first in the list",
     {"a.txt", "b.txt", "c.txt"},
     {},
     "x\ny\n",
     {},
     {{"x.txt", "a.txt"}, {"y.txt", "b.txt"}, {"c.txt", "c.txt"}},
     {"c.txt", "x.txt", "y.txt"},
     0,
     ""},
    {"more lines than files: the surplus lines are not used",
     {"a.txt", "b.txt", "c.txt"},
     {},
     "x\ny\nz\nv\nw\n",
     {},
     {{"x.txt", "a.txt"}, {"y.txt", "b.txt"}, {"z.txt", "c.txt"}},
     {"x.txt", "y.txt", "z.txt"},
     0,
     ""},
    {"an empty second line ends the pass after the first file",
     {"a.txt", "b.txt", "c.txt"},
     {},
     "x\n\ny\n",
     {},
     {{"x.txt", "a.txt"}, {"b.txt", "b.txt"}, {"c.txt", "c.txt"}},
     {"b.txt", "c.txt", "x.txt"},
     0,
     ""},
    {"an empty first line renames nothing",
     {"a.txt", "b.txt"},
     {},
     "\nx\n",
     {},
     {{"a.txt", "a.txt"}, {"b.txt", "b.txt"}},
     {"a.txt", "b.txt"},
     0,
     ""},
    {"an empty names file renames nothing",
     {"a.txt", "b.txt"},
     {},
     "",
     {},
     {{"a.txt", "a.txt"}, {"b.txt", "b.txt"}},
     {"a.txt", "b.txt"},
     0,
     ""},
    {"a last line without a line feed is used",
     {"a.txt", "b.txt"},
     {},
     "x\ny",
     {},
     {{"x.txt", "a.txt"}, {"y.txt", "b.txt"}},
     {"x.txt", "y.txt"},
     0,
     ""},
    {"UTF-16LE with its mark and CR LF, as the window's export writes",
     {"a.jpg", "b.png"},
     {},
     Utf16LittleEndianFile(u"\u65E5\u8A18\r\n\u30E1\u30E2\r\n"),
     {},
     {{kDiary + ".jpg", "a.jpg"}, {kMemo + ".png", "b.png"}},
     {kDiary + ".jpg", kMemo + ".png"},
     0,
     ""},
    {"UTF-16LE holding only its mark renames nothing",
     {"a.jpg"},
     {},
     "\xFF\xFE",
     {},
     {{"a.jpg", "a.jpg"}},
     {"a.jpg"},
     0,
     ""},
    {"UTF-16BE with its mark",
     {"a.jpg"},
     {},
     Utf16BigEndianFile(u"\u65E5\u8A18\r\n"),
     {},
     {{kDiary + ".jpg", "a.jpg"}},
     {kDiary + ".jpg"},
     0,
     ""},
    {"UTF-8 with its mark",
     {"a.jpg", "b.png"},
     {},
     "\xEF\xBB\xBF" + kDiary + "\n" + kMemo + "\n",
     {},
     {{kDiary + ".jpg", "a.jpg"}, {kMemo + ".png", "b.png"}},
     {kDiary + ".jpg", kMemo + ".png"},
     0,
     ""},
    {"UTF-8 without a mark",
     {"a.jpg", "b.png"},
     {},
     kDiary + "\r\n" + kMemo + "\r\n",
     {},
     {{kDiary + ".jpg", "a.jpg"}, {kMemo + ".png", "b.png"}},
     {kDiary + ".jpg", kMemo + ".png"},
     0,
     ""},
    {"Latin-1 without a mark: 0xE9 is e with an acute accent",
     {"a.txt", "b.txt"},
     {},
     "caf\xE9\nna\xEFve\n",
     {},
     {{"caf\xC3\xA9.txt", "a.txt"}, {"na\xC3\xAFve.txt", "b.txt"}},
     {"caf\xC3\xA9.txt", "na\xC3\xAFve.txt"},
     0,
     ""},
    {"a lone CR ends a line",
     {"a.txt", "b.txt"},
     {},
     "x\ry\r",
     {},
     {{"x.txt", "a.txt"}, {"y.txt", "b.txt"}},
     {"x.txt", "y.txt"},
     0,
     ""},
    {"a line that gives the old name again is no failure",
     {"a.txt", "b.txt"},
     {},
     "a\ny\n",
     {},
     {{"a.txt", "a.txt"}, {"y.txt", "b.txt"}},
     {"a.txt", "y.txt"},
     0,
     ""},
    {"the renamed files follow the order of the lines",
     {"c.txt", "a.txt", "b.txt"},
     {},
     "3\n1\n2\n",
     {},
     {{"3.txt", "c.txt"}, {"1.txt", "a.txt"}, {"2.txt", "b.txt"}},
     {"3.txt", "1.txt", "2.txt"},
     0,
     ""},
};

TEST_F(CliApplyTest, RenamesAfterTheLines) {
    for (const ApplyCase& c : kRenameCases) Check(c);
}

// A rename that fails does not end the pass and does not shift the lines: with "x", "taken", "z"
// the second row keeps its name, and the third still gets z. The row that failed is listed among
// those that kept their names. In the case of two equal lines, the name is taken by the file the
// first line has just renamed.
const ApplyCase kFailedRenameCases[] = {
    {"a line naming an existing file: it is not overwritten, the row keeps its place",
     {"a.txt", "b.txt", "c.txt"},
     {"taken.txt"},
     "x\ntaken\nz\n",
     {},
     {{"x.txt", "a.txt"}, {"b.txt", "b.txt"}, {"taken.txt", "taken.txt"}, {"z.txt", "c.txt"}},
     {"b.txt", "x.txt", "z.txt"},
     1,
     CannotRename("b.txt", "taken.txt", EEXIST)},
    {"two lines giving one name: the second file keeps its name",
     {"a.txt", "b.txt"},
     {},
     "x\nx\n",
     {},
     {{"x.txt", "a.txt"}, {"b.txt", "b.txt"}},
     {"b.txt", "x.txt"},
     1,
     CannotRename("b.txt", "x.txt", EEXIST)},
    {"a line naming an existing file in add mode",
     {"a", "b"},
     {"a_x"},
     "x\ny\n",
     {"--add", "--back", "--sep", "_"},
     {{"a", "a"}, {"a_x", "a_x"}, {"b_y", "b"}},
     {"a", "b_y"},
     1,
     CannotRename("a", "a_x", EEXIST)},
};

TEST_F(CliApplyTest, FailedRenameKeepsTheFileAndTheRowAndExitsWithOne) {
    for (const ApplyCase& c : kFailedRenameCases) Check(c);
}

TEST_F(CliApplyTest, MissingListedFileFailsAndTheOthersAreRenamed) {
    // Check would create each listed file, so this test is set up by hand: gone.txt is listed
    // below but does not exist.
    Prepare({"b.txt"}, {}, "x\ny\n");
    std::vector<std::string> arguments = Arguments({"--list"}, {"gone.txt", "b.txt"});
    const CliResult result = Run(arguments);
    EXPECT_EQ(1, result.exitStatus);
    // The expected new name is x.txt and not x: the extension comes from the old name in the list,
    // even though there is no such file.
    EXPECT_EQ(CannotRename("gone.txt", "x.txt", ENOENT), result.err);
    EXPECT_EQ(ListOf({"gone.txt", "y.txt"}), result.out);
    ExpectFiles({{"y.txt", "b.txt"}}, "x\ny\n");
}

const ApplyCase kStoppedPassCases[] = {
    {"a line \"..\"",
     {"a.txt", "b.txt", "c.txt"},
     {},
     "x\n..\nz\n",
     {},
     {{"x.txt", "a.txt"}, {"b.txt", "b.txt"}, {"c.txt", "c.txt"}},
     {"b.txt", "c.txt", "x.txt"},
     1,
     RefusedLineAt(2, "b.txt")},
    {"a line \"../x\"",
     {"a.txt", "b.txt", "c.txt"},
     {},
     "x\n../x\nz\n",
     {},
     {{"x.txt", "a.txt"}, {"b.txt", "b.txt"}, {"c.txt", "c.txt"}},
     {"b.txt", "c.txt", "x.txt"},
     1,
     RefusedLineAt(2, "b.txt")},
    {"a line \"../x\" with --ext",
     {"a.txt", "b.txt"},
     {},
     "../x\ny\n",
     {"--ext"},
     {{"a.txt", "a.txt"}, {"b.txt", "b.txt"}},
     {"a.txt", "b.txt"},
     1,
     RefusedLineAt(1, "a.txt")},
    {"a line \"a/b\"",
     {"a.txt", "b.txt", "c.txt"},
     {},
     "x\na/b\nz\n",
     {},
     {{"x.txt", "a.txt"}, {"b.txt", "b.txt"}, {"c.txt", "c.txt"}},
     {"b.txt", "c.txt", "x.txt"},
     1,
     RefusedLineAt(2, "b.txt")},
    {"a line \"../\" added in front",
     {"a.txt", "b.txt"},
     {},
     "x\n../\n",
     {"--add"},
     {{"xa.txt", "a.txt"}, {"b.txt", "b.txt"}},
     {"b.txt", "xa.txt"},
     1,
     RefusedLineAt(2, "b.txt")},
    {"a line \".\"",
     {"a", "b"},
     {},
     "x\n.\n",
     {"--ext"},
     {{"x", "a"}, {"b", "b"}},
     {"b", "x"},
     1,
     RefusedLineAt(2, "b")},
    {"a line with a character the window's names cannot hold",
     {"a.txt", "b.txt"},
     {},
     "x\nc:d\n",
     {},
     {{"x.txt", "a.txt"}, {"b.txt", "b.txt"}},
     {"b.txt", "x.txt"},
     1,
     RefusedLineAt(2, "b.txt")},
    {"a line of 260 characters",
     {"a.txt", "b.txt", "c.txt"},
     {},
     "x\n" + std::string(260, 'n') + "\nz\n",
     {},
     {{"x.txt", "a.txt"}, {"b.txt", "b.txt"}, {"c.txt", "c.txt"}},
     {"b.txt", "c.txt", "x.txt"},
     1,
     TooLongLineAt(2, "b.txt")},
    // "files/" (6) + 250 + ".txt" (4) reach 260.
    {"a line whose path reaches 260 characters",
     {"a.txt", "b.txt"},
     {},
     "x\n" + std::string(250, 'n') + "\n",
     {},
     {{"x.txt", "a.txt"}, {"b.txt", "b.txt"}},
     {"b.txt", "x.txt"},
     1,
     TooLongLineAt(2, "b.txt")},
    {"a line whose path stays just below 260 characters",
     {"a.txt"},
     {},
     std::string(249, 'n') + "\n",
     {},
     {{std::string(249, 'n') + ".txt", "a.txt"}},
     {std::string(249, 'n') + ".txt"},
     0,
     ""},
    {"an added line whose path reaches 260 characters",
     {"a.txt"},
     {},
     std::string(248, 'n') + "\n",
     {"--add", "--sep", "_"},
     {{"a.txt", "a.txt"}},
     {"a.txt"},
     1,
     TooLongLineAt(1, "a.txt")},
    {"a stop after a failed rename names the row it stopped at",
     {"a.txt", "b.txt", "c.txt"},
     {"taken.txt"},
     "taken\ny\n*\n",
     {},
     {{"a.txt", "a.txt"}, {"y.txt", "b.txt"}, {"c.txt", "c.txt"}, {"taken.txt", "taken.txt"}},
     {"a.txt", "c.txt", "y.txt"},
     1,
     CannotRename("a.txt", "taken.txt", EEXIST) + RefusedLineAt(3, "c.txt")},
};

TEST_F(CliApplyTest, RefusedOrTooLongLineEndsThePassAndExitsWithOne) {
    for (const ApplyCase& c : kStoppedPassCases) Check(c);
}

// Names no NUL, unlike the text of RefusedLineAt: a command-line argument ends at its first NUL.
// No line number appears either, as the separator is refused before the first row.
const std::string kTextErrorSeparator =
    kTextErrorLine +
    "vexal-cli: no file name may hold the separator (--sep): it holds one of \\ / : * ? \" < > |; "
    "nothing was renamed\n";

// The lines of these cases are usable; the separator alone is at fault, and the exit status is 2
// where a bad line gives 1. The list is still printed, with the rows unchanged. In overwrite mode
// the same "/" does no harm, as a case of kRenameCases shows.
const ApplyCase kNothingRenamedCases[] = {
    {"a refused separator in add mode",
     {"a.txt", "b.txt"},
     {},
     "x\ny\n",
     {"--add", "--sep", "/"},
     {{"a.txt", "a.txt"}, {"b.txt", "b.txt"}},
     {"a.txt", "b.txt"},
     2,
     kTextErrorSeparator},
    {"a separator \"*\" behind the name",
     {"a.txt"},
     {},
     "x\n",
     {"--add", "--back", "--sep", "*"},
     {{"a.txt", "a.txt"}},
     {"a.txt"},
     2,
     kTextErrorSeparator},
};

TEST_F(CliApplyTest, RefusedSeparatorRenamesNothingAndExitsWithTwo) {
    for (const ApplyCase& c : kNothingRenamedCases) Check(c);
}

struct UnreadableCase {
    const char* what;
    std::string namesFile;  // as given on the command line
    // An errno value; the test turns it into text with strerror when it builds the expected
    // message.
    int error;
};

TEST_F(CliApplyTest, UnreadableNamesFileChangesNothingAndExitsWithTwo) {
    // "files" is the folder Prepare makes, so that case meets an existing folder and expects
    // EISDIR, while the other two paths lead nowhere and expect ENOENT.
    const UnreadableCase cases[] = {
        {"a missing names file", "missing.txt", ENOENT},
        {"a folder as names file", "files", EISDIR},
        {"a names file in a missing folder", "nowhere/names.txt", ENOENT},
    };
    for (const UnreadableCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Also writes a readable names.txt that is not passed to the command; its lines would
        // rename both files if the program fell back on it.
        Prepare({"a.txt", "b.txt"}, {}, "x\ny\n");
        const CliResult result =
            Run({"apply", "--list", c.namesFile, kFolder + "a.txt", kFolder + "b.txt"});
        EXPECT_EQ(2, result.exitStatus);
        EXPECT_EQ(kOpenFailedLine + "vexal-cli: cannot read '" + c.namesFile +
                      "': " + std::strerror(c.error) + "\n",
                  result.err);
        // --list prints the unchanged rows even though the command exits with 2.
        EXPECT_EQ(ListOf({"a.txt", "b.txt"}), result.out);
        ExpectFiles({{"a.txt", "a.txt"}, {"b.txt", "b.txt"}}, "x\ny\n");
    }
}

TEST_F(CliApplyTest, NamesFileIsReadByAbsolutePathToo) {
    Prepare({"a.txt"}, {}, "x\n");
    // The paths of the files stay relative, so that the names file is the one operand that differs
    // from the other tests.
    const CliResult result = Run({"apply", PathOf(kNamesFile), kFolder + "a.txt"});
    EXPECT_EQ(0, result.exitStatus) << result.err;
    EXPECT_EQ("", result.out);
    EXPECT_EQ("", result.err);
    ExpectFiles({{"x.txt", "a.txt"}}, "x\n");
}

TEST_F(CliApplyTest, DirRowsFollowThePathRows) {
    // Set up without Prepare, which knows one folder; for the same reason the contents are checked
    // directly at the end.
    UseNewFolder();
    MakeFolder(kFolder);
    MakeFolder("more");
    Touch(kFolder + "a.txt", "content of a.txt");
    Touch("more/b.txt", "content of b.txt");
    // --dir stands before the operands on the command line, yet x must go to files/a.txt and y to
    // more/b.txt. With the rows the other way round, the two content checks below would find no
    // file.
    Touch(kNamesFile, "x\ny\n");
    const CliResult result =
        Run({"apply", "--list", "--dir", "more", kNamesFile, kFolder + "a.txt"});
    EXPECT_EQ(0, result.exitStatus) << result.err;
    // "more" is given without a separator at its end, so the expected path contains the one the
    // program adds; the path row keeps the "/" it was typed with.
    EXPECT_EQ(kFolder + "x.txt\nmore" + AppendedSeparator() + "y.txt\n", result.out);
    EXPECT_EQ("content of a.txt", Read(kFolder + "x.txt"));
    EXPECT_EQ("content of b.txt", Read("more/y.txt"));
}

// Holds no files: the cases share one set, the listed a.jpg, b.png and c and the unlisted b.
struct DryRunCase {
    const char* what;
    std::string names;
    std::vector<std::string> options;  // before NAMES_FILE
    int exitStatus;
    // One record for each row the pass reaches with a usable line: the old name, a tab, the new
    // name and a line feed. With -z both names end with NUL instead.
    std::string out;
    std::string err;
};

TEST_F(CliApplyTest, DryRunPrintsWhatThePassWouldDoAndRenamesNothing) {
    // Rows behind the last usable line print nothing, and a stop keeps the records before it. A
    // rename that would fail prints the old name twice. The NUL case passes its length, because a
    // string made from the literal alone would end at the first NUL: four names of 5 characters
    // with one NUL each make 24.
    const DryRunCase cases[] = {
        {"every file has its line",
         "x\ny\nz\n",
         {"-n"},
         0,
         "a.jpg\tx.jpg\nb.png\ty.png\nc\tz\n",
         ""},
        {"add mode",
         "x\ny\nz\n",
         {"--dry-run", "--add", "--back", "--sep", "-"},
         0,
         "a.jpg\ta-x.jpg\nb.png\tb-y.png\nc\tc-z\n",
         ""},
        {"fewer lines", "x\n", {"-n"}, 0, "a.jpg\tx.jpg\n", ""},
        {"an empty line", "x\n\nz\n", {"-n"}, 0, "a.jpg\tx.jpg\n", ""},
        {"the list is unchanged afterwards",
         "x\n",
         {"-n", "--list"},
         0,
         "a.jpg\tx.jpg\n" + ListOf({"a.jpg", "b.png", "c"}),
         ""},
        // The run would fail: the file keeps its name, and stderr says why.
        {"a taken name",
         "b\n",
         {"-n", "--ext"},
         1,
         "a.jpg\ta.jpg\n",
         "vexal-cli: a run would fail to rename '" + kFolder +
             "a.jpg' to 'b': exists (a file or folder of that name is there, and the run does "
             "not move it away first)\n"},
        {"a refused line", "x\na/b\nz\n", {"-n"}, 1, "a.jpg\tx.jpg\n", RefusedLineAt(2, "b.png")},
        {"a too long line",
         "x\ny\n" + std::string(300, 'z') + "\n",
         {"-n"},
         1,
         "a.jpg\tx.jpg\nb.png\ty.png\n",
         TooLongLineAt(3, "c")},
        {"a refused separator", "x\n", {"-n", "--add", "--sep", ":"}, 2, "", kTextErrorSeparator},
        {"every field ends with NUL",
         "x\ny\n",
         {"-n", "-z"},
         0,
         std::string("a.jpg\0x.jpg\0b.png\0y.png\0", 24),
         ""},
    };
    for (const DryRunCase& c : cases) {
        SCOPED_TRACE(c.what);
        Prepare({"a.jpg", "b.png", "c"}, {}, c.names);
        // Takes the name "b", so that the case with --ext and the line "b" runs into an existing
        // file. It is not listed, so no row of the run could free the name first.
        Touch(kFolder + "b", "content of b");
        const CliResult result = Run(Arguments(c.options, {"a.jpg", "b.png", "c"}));
        EXPECT_EQ(c.exitStatus, result.exitStatus) << result.err;
        EXPECT_EQ(c.out, result.out);
        EXPECT_EQ(c.err, result.err);
        // The same expectation serves each case, whatever its exit status: names and contents as
        // they were before the run.
        ExpectFiles({{"a.jpg", "a.jpg"}, {"b.png", "b.png"}, {"c", "c"}, {"b", "b"}}, c.names);
    }
}

// Two exports joined into one file: the second one's mark starts a line, and
// no name may begin with it.
TEST_F(CliApplyTest, MarkAtTheStartOfALineIsNotPartOfTheName) {
    // The UTF-8 literals are split after the mark because a hex escape takes in each hex digit
    // that follows: "\xBFa0" would be read as one escape. The three files are UTF-16 with two
    // marks, UTF-8 with two marks, and UTF-8 whose first line has none.
    const std::vector<std::string> joined = {
        Utf16LittleEndianFile(u"a0.txt\r\n") + Utf16LittleEndianFile(u"a1.txt\r\n"),
        "\xEF\xBB\xBF"
        "a0.txt\n\xEF\xBB\xBF"
        "a1.txt\n",
        "a0.txt\n\xEF\xBB\xBF"
        "a1.txt\n",
    };
    for (const std::string& names : joined) {
        Prepare({"f0.txt", "f1.txt"}, {}, names);
        const CliResult result = Run(Arguments({"--ext"}, {"f0.txt", "f1.txt"}));
        EXPECT_EQ(0, result.exitStatus) << result.err;
        // A mark left at the front of a1.txt would hardly show when printed, but the comparison of
        // the folder's entries fails on it.
        ExpectFiles({{"a0.txt", "f0.txt"}, {"a1.txt", "f1.txt"}}, names);
    }
}

// A names file that never ends, through a pipe: vexal-cli reads it only up to
// the line of the last listed file and closes it long before the writer's
// bound.
constexpr std::size_t kEndlessBound = std::size_t{256} << 20;

TEST_F(CliApplyTest, EndlessNamesFileIsReadOnlyToTheLastFilesLine) {
    SKIP_FOR_WINDOWS_PROGRAM("/dev/stdin is a Linux file");
    // names.txt is left empty and is not used by the run, which reads /dev/stdin; ExpectFiles
    // still wants it in the root.
    Prepare({"f0.txt", "f1.txt", "f2.txt"}, {}, "");
    // The first three lines are the ones the three rows need; the "zz" lines after them must not
    // turn up in any name.
    const FedCliResult fed = RunCliFed(
        {"apply", "/dev/stdin", kFolder + "f0.txt", kFolder + "f1.txt", kFolder + "f2.txt"}, root_,
        {"n0\nn1\nn2\n", "zz\n", kEndlessBound}, JournalEnvironment());
    EXPECT_EQ(0, fed.result.exitStatus) << fed.result.err;
    EXPECT_EQ("", fed.result.err);
    EXPECT_TRUE(fed.closedEarly);
    // The bound is 256 << 20, or 268435456 bytes. A reader that took in the whole input first
    // would let the writer reach it.
    EXPECT_LT(fed.written, kEndlessBound);
    ExpectFiles({{"n0.txt", "f0.txt"}, {"n1.txt", "f1.txt"}, {"n2.txt", "f2.txt"}}, "");
}

// /dev/zero: one line without end. Its start is already too long for a name,
// so the pass stops at the first file.
TEST_F(CliApplyTest, NamesFileOfEndlessZerosStopsAtTheFirstFile) {
    SKIP_FOR_WINDOWS_PROGRAM("/dev/stdin is a Linux file");
    Prepare({"f0.txt"}, {}, "");
    // The fed byte is built with a count, since a string made from the literal "\0" would be
    // empty.
    const FedCliResult fed =
        RunCliFed({"apply", "/dev/stdin", kFolder + "f0.txt"}, root_,
                  {"", std::string(1, '\0'), kEndlessBound}, JournalEnvironment());
    EXPECT_EQ(1, fed.result.exitStatus) << fed.result.err;
    // Written out because StoppedAt quotes names.txt. A line of zeros could also be refused for
    // its NULs, but the length is the reason expected here.
    EXPECT_EQ(kNameTooLongLine + "vexal-cli: stopped at line 1 of '/dev/stdin', for '" + kFolder +
                  "f0.txt': the line, or the folder and the new name together, reach 260 "
                  "characters; that file and the ones after it keep their names\n",
              fed.result.err);
    EXPECT_TRUE(fed.closedEarly);
    ExpectFiles({{"f0.txt", "f0.txt"}}, "");
}

TEST_F(CliApplyTest, DryRunOfAnUnreadableNamesFileExitsWithTwo) {
    Prepare({"a.txt"}, {}, "x\n");
    // Arguments would pass names.txt, so the command is spelled out with a name that Prepare did
    // not create.
    const CliResult result = Run({"apply", "-n", "missing.txt", kFolder + "a.txt"});
    EXPECT_EQ(2, result.exitStatus);
    // The run fails before any record of old and new names is printed.
    EXPECT_EQ("", result.out);
    EXPECT_EQ(
        kOpenFailedLine + "vexal-cli: cannot read 'missing.txt': " + std::strerror(ENOENT) + "\n",
        result.err);
    ExpectFiles({{"a.txt", "a.txt"}}, "x\n");
}

TEST_F(CliApplyTest, SuccessfulRunPrintsNothing) {
    Prepare({"a.txt", "b.txt"}, {}, "x\ny\n");
    // No --list here, so even a pass that renames both files has to leave stdout empty.
    const CliResult result = Run(Arguments({}, {"a.txt", "b.txt"}));
    EXPECT_EQ(0, result.exitStatus);
    EXPECT_EQ("", result.out);
    EXPECT_EQ("", result.err);
    ExpectFiles({{"x.txt", "a.txt"}, {"y.txt", "b.txt"}}, "x\ny\n");
}

struct UsageCase {
    std::vector<std::string> arguments;
    // A part of stderr and not the whole, unlike the err of ApplyCase, so the text around it may
    // change freely.
    std::string errContains;
};

class CliApplyUsageTest : public CliApplyTest {
  protected:
    // The files are set up anew for each case although none should change, so that the arguments
    // are all that can cause the error, and a rename made in spite of it would show.
    void ExpectUsageCases(const std::vector<UsageCase>& cases) {
        for (const UsageCase& c : cases) {
            // UsageCase has no description of its own, so the arguments name the case in a
            // failure.
            SCOPED_TRACE(Joined(c.arguments));
            Prepare({"a.txt"}, {}, "x\n");
            const CliResult result = Run(c.arguments);
            EXPECT_EQ(2, result.exitStatus);
            EXPECT_EQ("", result.out);
            EXPECT_NE(std::string::npos, result.err.find(c.errContains)) << result.err;
            ExpectFiles({{"a.txt", "a.txt"}}, "x\n");
        }
    }
};

TEST_F(CliApplyUsageTest, SeparatorThatIsNoUtf8IsAUsageError) {
    SKIP_FOR_WINDOWS_PROGRAM("Windows hands a program its arguments as UTF-16");
    // The byte FF occurs nowhere in UTF-8, so this separator is invalid whatever stands around it.
    ExpectUsageCases({{{"apply", "--add", "--sep", "\xFF", kNamesFile, kFolder + "a.txt"},
                       "the separator (--sep) is not valid UTF-8"}});
}

TEST_F(CliApplyUsageTest, UsageErrorsRenameNothingAndExitWithTwo) {
    // A single operand counts as NAMES_FILE, so what it lacks is a PATH. The separator of 260
    // hyphens must be taken as the value of --sep although it looks like an option, and is then
    // refused for its length.
    const std::vector<UsageCase> cases = {
        {{"apply"}, "missing operand NAMES_FILE"},
        {{"apply", kNamesFile}, "missing operand PATH"},
        {{"apply", "--add", "--sep", std::string(260, '-'), kNamesFile, kFolder + "a.txt"},
         "the separator (--sep) is longer than"},
        {{"apply", "--add-back", kNamesFile, kFolder + "a.txt"},
         "unknown option '--add-back' for 'apply'"},
        {{"apply", "--add=x", kNamesFile, kFolder + "a.txt"}, "option '--add' takes no value"},
    };
    ExpectUsageCases(cases);
}

TEST_F(CliApplyTest, HelpListsTheApplyCommand) {
    const CliResult result = Run({"--help"});
    EXPECT_EQ(0, result.exitStatus);
    // The searched text ends with a line feed, so the usage line has to stop after "PATH..." and
    // an option added to it must be added here as well.
    EXPECT_NE(std::string::npos,
              result.out.find("vexal-cli apply [--add] [--back] [--ext] [--sep TEXT] [COMMON] "
                              "NAMES_FILE PATH...\n"))
        << result.out;
    EXPECT_NE(std::string::npos, result.out.find("Options of apply:\n")) << result.out;
    EXPECT_NE(std::string::npos, result.out.find("Latin-1")) << result.out;
}

}  // namespace
}  // namespace vexal_cli_test
