// The command line of vexal-cli apply: each switch reaches its bit, the
// separator its field, NAMES_FILE comes before the PATHs, and a malformed
// command line is a usage error.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/commands.h"
#include "tests/cli/command_line.h"

namespace {

// One accepted command line and what the request must hold after it. applyWord is compared whole,
// so a case also fails on a bit its switches did not ask for, and operands are compared in order.
struct ApplyParseCase {
    std::vector<std::string> arguments;
    uint32_t applyWord;
    std::string separator;
    std::vector<std::string> operands;
};

// Each switch stands alone before all three are combined, so a switch that sets the wrong bit
// shows up in its own row. The two separator rows cover both spellings: "--sep _" takes the next
// argument as its value, "--sep=-" takes the text after the equals sign, even a dash.
const ApplyParseCase kApplyParseCases[] = {
    {{"apply", "n.txt", "p"}, 0, "", {"n.txt", "p"}},
    {{"apply", "--add", "n.txt", "p"}, ApplyBit::kAdd, "", {"n.txt", "p"}},
    {{"apply", "--back", "n.txt", "p"}, ApplyBit::kBack, "", {"n.txt", "p"}},
    {{"apply", "--ext", "n.txt", "p"}, ApplyBit::kIncludeExtension, "", {"n.txt", "p"}},
    {{"apply", "--add", "--back", "--ext", "n.txt", "p"},
     ApplyBit::kAdd | ApplyBit::kBack | ApplyBit::kIncludeExtension,
     "",
     {"n.txt", "p"}},
    {{"apply", "--sep", "_", "n.txt", "p"}, 0, "_", {"n.txt", "p"}},
    {{"apply", "--sep=-", "n.txt", "p"}, 0, "-", {"n.txt", "p"}},
    // --add takes no value: what follows is an operand.
    {{"apply", "--add", "x", "p"}, ApplyBit::kAdd, "", {"x", "p"}},
    // Options may follow the operands; "--" lets NAMES_FILE start with a dash.
    {{"apply", "n.txt", "p", "--add", "q"}, ApplyBit::kAdd, "", {"n.txt", "p", "q"}},
    {{"apply", "--", "-n.txt", "p"}, 0, "", {"-n.txt", "p"}},
};

TEST(ParseApplyCommandLine, SwitchesAndOperandsReachTheRequest) {
    for (const ApplyParseCase& c : kApplyParseCases) {
        SCOPED_TRACE(Joined(c.arguments));
        const ParsedCommandLine parsed = Parse(c.arguments);
        // A failed ASSERT ends the whole test, so the later rows do not run; the trace above tells
        // which command line it was.
        ASSERT_EQ(ParsedCommandLine::Outcome::kRun, parsed.outcome) << parsed.error;
        // Has to be an ASSERT: the next line reads command->name, which a null command would turn
        // into a crash.
        ASSERT_NE(nullptr, parsed.command);
        EXPECT_STREQ("apply", parsed.command->name);
        EXPECT_EQ(c.applyWord, parsed.request.applyWord);
        EXPECT_EQ(c.separator, parsed.request.separator);
        EXPECT_EQ(c.operands, parsed.request.operands);
        // The other commands' switches stay as they were.
        EXPECT_EQ(0u, parsed.request.replaceWord);
    }
}

// --dir consumes "d", which leaves n.txt as the only operand. That is enough here because a
// directory stands in for the PATHs; the same line without --dir is a usage error in the table
// below.
TEST(ParseApplyCommandLine, CommonOptionsApply) {
    const ParsedCommandLine parsed = Parse({"apply", "-n", "--list", "--dir", "d", "n.txt"});
    ASSERT_EQ(ParsedCommandLine::Outcome::kRun, parsed.outcome) << parsed.error;
    EXPECT_TRUE(parsed.request.dryRun);
    EXPECT_TRUE(parsed.request.list);
    EXPECT_EQ((std::vector<std::string>{"d"}), parsed.request.directories);
    EXPECT_EQ((std::vector<std::string>{"n.txt"}), parsed.request.operands);
}

struct ApplyUsageErrorCase {
    std::vector<std::string> arguments;
    // A part of the message, looked up with find, so the parser may put other text around it.
    std::string error;
};

// With both operands missing, NAMES_FILE is the one reported, as in the first two rows.
// "--add-back" is one unknown option, not two switches joined. The last row turns the check round:
// --back, which apply accepts, is refused for ops, and the message names the command that was
// given.
const ApplyUsageErrorCase kApplyUsageErrorCases[] = {
    {{"apply"}, "missing operand NAMES_FILE"},
    {{"apply", "--add"}, "missing operand NAMES_FILE"},
    {{"apply", "n.txt"}, "missing operand PATH (or --dir DIR)"},
    {{"apply", "--sep"}, "option '--sep' needs a value (TEXT)"},
    {{"apply", "--back=yes", "n.txt", "p"}, "option '--back' takes no value"},
    {{"apply", "--add-back", "n.txt", "p"}, "unknown option '--add-back' for 'apply'"},
    {{"apply", "-c", "n.txt", "p"}, "unknown option '-c' for 'apply'"},
    {{"apply", "--number", "n.txt", "p"}, "unknown option '--number' for 'apply'"},
    {{"ops", "--back", "p"}, "unknown option '--back' for 'ops'"},
};

// Uses EXPECT throughout, since nothing here is dereferenced: a wrong row is reported and the
// remaining rows still run.
TEST(ParseApplyCommandLine, ReportsUsageErrors) {
    for (const ApplyUsageErrorCase& c : kApplyUsageErrorCases) {
        SCOPED_TRACE(Joined(c.arguments));
        const ParsedCommandLine parsed = Parse(c.arguments);
        EXPECT_EQ(ParsedCommandLine::Outcome::kUsageError, parsed.outcome);
        EXPECT_NE(std::string::npos, parsed.error.find(c.error)) << parsed.error;
    }
}

}  // namespace
