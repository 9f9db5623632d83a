// --check and --dry-run against the run they stand for: random folders and
// command lines, each planned, then dry-run, then run in a folder of real
// files. The rows --check names must be the rows the run fails, all three
// must exit alike, and every AFTER of the dry run must be the name the run
// left the file with, so that any drift between the prediction and the run
// shows up here.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "tests/cli/cli_folder_fixture.h"
#include "tests/cli/failed_paths.h"

namespace vexal_cli_test {
namespace {

std::string Katakana(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += "\xE3\x82\xA2";  // ア
    return text;
}

// Names equal but for case, names that the commands below make, and one
// that no command touches.
const std::vector<std::string> kPool = {"a.txt", "A.txt",  "b.txt", "ba.txt",
                                        "x",     "1a.txt", "c",     "B.TXT"};
// B.TXT beside b.txt lets ops --upper make a third spelling, B.txt, which
// under Wine reaches either file: the journal's case-only rename through a
// temporary name can then leave b.txt under that temporary name. The pool of
// vexal-cli.exe keeps to twins that each name exactly.
const std::vector<std::string> kWindowsPool = {"a.txt", "A.txt",  "b.txt", "ba.txt",
                                               "x",     "1a.txt", "c"};

// Each clashes, fails or succeeds on some folder of the pool.
const std::vector<std::vector<std::string>> kCommands = {
    {"replace", "a", "b"},
    {"replace", "-c", "a", "A"},
    {"replace", "-w", "?.txt", "x"},
    {"replace", "-e", "b", "a"},
    {"replace", "a.txt", ""},
    // With the folder in front the path reaches 260 characters.
    {"replace", "a", std::string(240, 'x')},
    {"ops", "--add", "b"},
    {"ops", "--upper"},
    {"ops", "--lower", "--lower-ext"},
    {"ops", "--number", "--digits", "1"},
    // 270 bytes of UTF-8: more than a Linux file system takes in a name.
    {"ops", "--add", Katakana(90)},
    // The number is left out; the upper step still applies.
    {"ops", "--number", "--digits", "300", "--upper"},
};

// Equal, or for vexal-cli.exe equal but for case (ASCII names only here).
bool SameName(const std::string& a, const std::string& b) {
    if (!TestsWindowsProgram()) return a == b;
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// The folder's entries once each BEFORE<TAB>AFTER row of the dry run is
// carried out, in order.
std::set<std::string> EntriesAfter(std::set<std::string> entries, const std::string& dryRun) {
    for (std::size_t at = 0; at < dryRun.size();) {
        const std::size_t tab = dryRun.find('\t', at);
        const std::size_t end = dryRun.find('\n', at);
        const std::string before = dryRun.substr(at, tab - at);
        const std::string after = dryRun.substr(tab + 1, end - tab - 1);
        at = end + 1;
        if (before == after) continue;
        // The name reaches its own file first, or else one equal but for case.
        auto file = entries.find(before);
        if (file == entries.end()) {
            file = std::find_if(entries.begin(), entries.end(),
                                [&](const std::string& entry) { return SameName(entry, before); });
        }
        if (file == entries.end()) continue;
        entries.erase(file);
        entries.insert(after);
    }
    return entries;
}

class CliPredictionTest : public CliFolderTest {};

TEST_F(CliPredictionTest, CheckAndDryRunForetellTheRun) {
    // A run of vexal-cli.exe under Wine takes a good part of a second.
    const int rounds = TestsWindowsProgram() ? 16 : 120;
    std::mt19937 random(20240612);
    for (int round = 0; round < rounds; ++round) {
        UseNewFolder();
        const std::vector<std::string>& pool = TestsWindowsProgram() ? kWindowsPool : kPool;
        std::vector<std::string> files;
        for (const std::string& name : pool) {
            // Two names equal but for case cannot both be files on Windows,
            // but in a Linux folder under Wine they can.
            if (random() % 2 == 0) files.push_back(name);
        }
        TouchAll(files);
        std::vector<std::string> arguments = kCommands[random() % kCommands.size()];
        std::vector<std::string> operands = pool;
        std::shuffle(operands.begin(), operands.end(), random);
        operands.resize(1 + random() % 4);
        arguments.insert(arguments.end(), operands.begin(), operands.end());
        SCOPED_TRACE("round " + std::to_string(round) + ": " + Joined(arguments) + " on " +
                     Joined(files));

        std::vector<std::string> checking = arguments;
        checking.push_back("--check");
        std::vector<std::string> dryRunning = arguments;
        dryRunning.push_back("--dry-run");
        const CliResult check = Run(checking);
        const CliResult dryRun = Run(dryRunning);
        const std::set<std::string> before = Entries();
        ASSERT_EQ(std::set<std::string>(files.begin(), files.end()), before);
        const CliResult run = Run(arguments);

        EXPECT_EQ(FailedPaths(run.err), CheckedPaths(check.out)) << run.err;
        EXPECT_EQ(run.exitStatus, check.exitStatus) << check.err;
        EXPECT_EQ(run.exitStatus, dryRun.exitStatus) << dryRun.err;
        EXPECT_EQ(EntriesAfter(before, dryRun.out), Entries()) << dryRun.out;
    }
}

}  // namespace
}  // namespace vexal_cli_test
