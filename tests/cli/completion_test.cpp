// The shell completions written from the option tables: bash's, loaded as
// bash-completion loads it and run for partial words as bash runs it on a
// TAB (COMP_WORDS, COMP_CWORD, the function `complete -p` names); fish's, run
// through fish's own `complete -C`, and zsh's read by zsh -n, where those
// shells are installed.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/undo_command.h"

namespace {

using Words = std::vector<std::string>;

// A word for sh, whatever it holds.
std::string Quoted(const std::string& word) {
    // Inside single quotes sh takes every character literally except the quote itself, which is
    // written by closing, adding an escaped quote and opening again: it's becomes 'it'\''s'. An
    // empty word becomes '', so it still counts as an argument.
    std::string out = "'";
    for (const char c : word) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Runs a shell command line; its standard output, one entry a line. `status`
// gets the exit status.
Words LinesOf(const std::string& commandLine, int& status) {
    // Empty lines are kept as empty entries; a caller that does not want them removes them, as
    // BashCandidates does.
    Words lines;
    std::FILE* pipe = popen(commandLine.c_str(), "r");
    if (pipe == nullptr) {
        status = -1;
        return lines;
    }
    std::string line;
    // The byte is held in an int, so that EOF stays distinct from a byte of value 0xFF.
    for (int c = std::fgetc(pipe); c != EOF; c = std::fgetc(pipe)) {
        if (c != '\n') {
            line += static_cast<char>(c);
            continue;
        }
        lines.push_back(line);
        line.clear();
    }
    // A last line without a line feed is kept too.
    if (!line.empty()) lines.push_back(line);
    const int result = pclose(pipe);
    // pclose gives a wait status, which must be unpacked before it compares with an exit code. A
    // shell ended by a signal has no exit code and is reported as -1, like a failed popen.
    status = WIFEXITED(result) ? WEXITSTATUS(result) : -1;
    return lines;
}

// Asks sh itself through its built-in command -v, which exits with 0 when the name is found. The
// name goes in unquoted, so it must be a plain word.
bool ShellInstalled(const char* shell) {
    int status = 0;
    LinesOf(std::string("command -v ") + shell + " >/dev/null 2>&1", status);
    return status == 0;
}

// A folder to complete names in: two files (one with a blank), one whose
// name starts with a dash, and a subfolder.
class CompletionFolder {
  public:
    CompletionFolder() {
        char pattern[] = "/tmp/vexal-completion-XXXXXX";
        // mkdtemp writes the unique name over the X's in place, so pattern must be a writable
        // array and holds the folder's path afterwards.
        path_ = mkdtemp(pattern) != nullptr ? pattern : "";
        for (const char* name : {"one.txt", "two words.txt", "-x.txt"}) {
            // The temporary stream is closed at the end of the statement, so the file with its one
            // byte is on disk before a shell looks for it.
            std::ofstream(path_ + "/" + name).put('x');
        }
        mkdir((path_ + "/sub").c_str(), 0700);
    }
    ~CompletionFolder() {
        // The overload with an error code reports a failed removal without throwing, which a
        // destructor must not do.
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    // The object owns the folder on disk; a copy would remove it while the other still uses it.
    CompletionFolder(const CompletionFolder&) = delete;
    CompletionFolder& operator=(const CompletionFolder&) = delete;

    const std::string& Path() const { return path_; }

  private:
    std::string path_;
};

// What bash's completion offers for the words, the last being completed:
// the file is sourced, the function that `complete -p vexal-cli` names is
// called with COMP_WORDS and COMP_CWORD set, and COMPREPLY printed, sorted
// when the candidates are names on disk (which come in the folder's order).
Words BashCandidates(const Words& words, const std::string& folder) {
    // The first argument is the completion file; after the shift the arguments are the words
    // alone, so COMP_CWORD is their count less one. Status 3 means the file could not be sourced
    // and 4 that no function is registered for vexal-cli, which tells the two apart in a failed
    // check. The function gets the command, the current word and the word before it, as bash
    // passes them.
    const std::string script =
        "source \"$1\" || exit 3; shift\n"
        "function=$(complete -p vexal-cli | sed -n 's/.*-F \\([^ ]*\\) .*/\\1/p')\n"
        "[ -n \"$function\" ] || exit 4\n"
        "COMP_WORDS=(\"$@\"); COMP_CWORD=$(($# - 1))\n"
        "COMP_LINE=\"$*\"; COMP_POINT=${#COMP_LINE}\n"
        "\"$function\" vexal-cli \"${COMP_WORDS[COMP_CWORD]}\" \"${COMP_WORDS[COMP_CWORD - 1]}\"\n"
        "printf '%s\\n' \"${COMPREPLY[@]}\"\n";
    // The cd makes the folder's names the ones on offer, and the two options keep the user's own
    // bash setup out. The word vexal-bash fills $0, so that the completion file becomes $1.
    std::string command = "cd " + Quoted(folder) + " && bash --norc --noprofile -c " +
                          Quoted(script) + " vexal-bash " + Quoted(VEXAL_BASH_COMPLETION_PATH);
    for (const std::string& word : words) command += " " + Quoted(word);
    int status = 0;
    Words candidates = LinesOf(command, status);
    EXPECT_EQ(0, status) << "bash could not run the completion";
    // For an empty COMPREPLY printf still prints one blank line; without this step "offers
    // nothing" would come back as one empty candidate.
    candidates.erase(std::remove(candidates.begin(), candidates.end(), std::string()),
                     candidates.end());
    return candidates;
}

Words Sorted(Words words) {
    std::sort(words.begin(), words.end());
    return words;
}

struct BashCase {
    const char* title;
    Words words;  // from "vexal-cli" on; the last is the word being completed
    Words expected;
};

void PrintTo(const BashCase& c, std::ostream* os) { *os << c.title; }

// Bash breaks words at an equals sign, so --sort=na is written here as the three words --sort, =
// and na. The expected words stand in sorted order, because the test sorts the candidates before
// it compares them.
const BashCase kBashCases[] = {
    {"a partial option of a command", {"vexal-cli", "replace", "--dr"}, {"--dry-run"}},
    {"a partial command", {"vexal-cli", "re"}, {"regex", "replace"}},
    {"an option before the command", {"vexal-cli", "--v"}, {"--version"}},
    {"a short option", {"vexal-cli", "ops", "-z"}, {"-z"}},
    {"the orders of sort", {"vexal-cli", "ops", "--sort", ""}, {"name", "natural", "none"}},
    {"a partial order after an equals sign",
     {"vexal-cli", "apply", "--sort", "=", "na"},
     {"name", "natural"}},
    {"right after the equals sign",
     {"vexal-cli", "ops", "--sort", "="},
     {"name", "natural", "none"}},
    {"a text of the user's own offers nothing", {"vexal-cli", "ops", "--add", ""}, {}},
    {"apply's add takes no value: a file follows",
     {"vexal-cli", "apply", "--add", "o"},
     {"one.txt"}},
    {"dir offers folders only", {"vexal-cli", "replace", "--dir", ""}, {"sub"}},
    {"operands are names on disk, kept whole with their blanks",
     {"vexal-cli", "replace", "a", "b", "t"},
     {"two words.txt"}},
    {"after a double dash a name may start with a dash",
     {"vexal-cli", "ops", "--", "-"},
     {"-x.txt"}},
    {"undo takes no operand", {"vexal-cli", "undo", ""}, {}},
    {"an unknown command offers nothing", {"vexal-cli", "rename", "--"}, {}},
};

class BashCompletionTest : public ::testing::TestWithParam<BashCase> {};

// There is no skip as for fish and zsh: without bash the command exits with a status other than 0
// and the test fails.
TEST_P(BashCompletionTest, OffersTheCandidates) {
    const CompletionFolder folder;
    EXPECT_EQ(GetParam().expected, Sorted(BashCandidates(GetParam().words, folder.Path())));
}

INSTANTIATE_TEST_SUITE_P(Cases, BashCompletionTest, ::testing::ValuesIn(kBashCases),
                         [](const ::testing::TestParamInfo<BashCase>& info) {
                             std::string name;
                             for (const char* p = info.param.title; *p != 0; ++p) {
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             }
                             return name;
                         });

Words LongOptionsOf(const OptionTable& table) {
    Words spellings;
    for (std::size_t i = 0; i < table.count; ++i) {
        spellings.push_back(std::string("--") + table.rows[i].longName);
    }
    return spellings;
}

// The candidates are compared unsorted, so their order counts: the commands as the table has them,
// then undo, which is added by its own constant.
TEST(BashCompletionTableTest, OffersEveryCommandOfTheTables) {
    Words expected;
    const CommandTable commands = Commands();
    for (std::size_t i = 0; i < commands.count; ++i)
        expected.push_back(commands.rows[i].syntax.name);
    expected.push_back(kUndoCommandName);
    const CompletionFolder folder;
    EXPECT_EQ(expected, BashCandidates({"vexal-cli", ""}, folder.Path()));
}

// In table order: the command's own options, then those every command takes.
TEST(BashCompletionTableTest, OffersEveryLongOptionOfEachCommand) {
    const CompletionFolder folder;
    const CommandTable commands = Commands();
    for (std::size_t i = 0; i < commands.count; ++i) {
        const CommandSyntax& syntax = commands.rows[i].syntax;
        Words expected = LongOptionsOf(*syntax.options);
        const Words common = LongOptionsOf(kCommonOptions);
        expected.insert(expected.end(), common.begin(), common.end());
        // The word "--" is a prefix of every long option, so a row added to an option table must
        // show up here, at its place in the table.
        EXPECT_EQ(expected, BashCandidates({"vexal-cli", syntax.name, "--"}, folder.Path()))
            << syntax.name;
    }
}

// A single dash is a prefix of every flag, so the whole list of spellings must come back, in the
// same order.
TEST(BashCompletionTableTest, OffersEveryFlagOfUndo) {
    const CompletionFolder folder;
    EXPECT_EQ(UndoFlagSpellings(), BashCandidates({"vexal-cli", "undo", "-"}, folder.Path()));
}

// fish completes a whole command line; each candidate comes with its
// description after a tab.
Words FishCandidates(const std::string& line, const std::string& folder) {
    // Home, configuration and data all point into the temporary folder, so the user's fish setup
    // is not used and what fish writes there goes away with the folder.
    const std::string home = folder + "/fish-home";
    // The inner command is quoted for sh, which leaves $argv to fish. Through "and" the completion
    // runs only if the file was sourced; otherwise the failed status reaches the check below.
    const std::string command = "cd " + Quoted(folder) + " && HOME=" + Quoted(home) +
                                " XDG_CONFIG_HOME=" + Quoted(home) +
                                " XDG_DATA_HOME=" + Quoted(home) + " fish --no-config -c " +
                                Quoted("source $argv[1]; and complete -C $argv[2]") + " " +
                                Quoted(VEXAL_FISH_COMPLETION_PATH) + " " + Quoted(line);
    int status = 0;
    Words candidates;
    for (const std::string& entry : LinesOf(command, status)) {
        // Without a tab find returns npos, and substr then keeps the whole entry.
        candidates.push_back(entry.substr(0, entry.find('\t')));
    }
    EXPECT_EQ(0, status) << "fish could not run the completion";
    return Sorted(candidates);
}

struct FishCase {
    const char* title;
    const char* line;
    Words expected;
};

void PrintTo(const FishCase& c, std::ostream* os) { *os << c.title; }

// The line's trailing blank matters: "vexal-cli undo " completes a new empty word, while without
// it the word undo itself would be completed. Folders come with a slash from fish, hence sub/
// where the bash case has sub.
const FishCase kFishCases[] = {
    {"a partial option of a command", "vexal-cli replace --dr", {"--dry-run"}},
    {"a partial command", "vexal-cli ap", {"apply"}},
    {"the orders of sort", "vexal-cli ops --sort ", {"name", "natural", "none"}},
    {"dir offers folders only", "vexal-cli apply --dir s", {"sub/"}},
    {"undo's flags",
     "vexal-cli undo --",
     {"--dry-run", "--help", "--list", "--null", "--skip", "--verbose"}},
    {"undo takes no operand", "vexal-cli undo ", {}},
};

class FishCompletionTest : public ::testing::TestWithParam<FishCase> {};

TEST_P(FishCompletionTest, OffersTheCandidates) {
    if (!ShellInstalled("fish")) GTEST_SKIP() << "fish is not installed";
    const CompletionFolder folder;
    EXPECT_EQ(GetParam().expected, FishCandidates(GetParam().line, folder.Path()));
}

INSTANTIATE_TEST_SUITE_P(Cases, FishCompletionTest, ::testing::ValuesIn(kFishCases),
                         [](const ::testing::TestParamInfo<FishCase>& info) {
                             std::string name;
                             for (const char* p = info.param.title; *p != 0; ++p) {
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             }
                             return name;
                         });

TEST(ZshCompletionTest, ReadsWithoutErrors) {
    if (!ShellInstalled("zsh")) GTEST_SKIP() << "zsh is not installed";
    int status = 0;
    // zsh -n parses the file without running it. Its messages go to standard error, which popen
    // does not capture, so 2>&1 brings them into the lines that must be empty.
    const Words errors = LinesOf("zsh -n " + Quoted(VEXAL_ZSH_COMPLETION_PATH) + " 2>&1", status);
    EXPECT_EQ(0, status);
    EXPECT_EQ(Words{}, errors);
}

}  // namespace
