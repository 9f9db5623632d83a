// The command line of vexal-cli: every flag reaches its bit, values reach
// their fields, and every malformed command line is a usage error.
#include "cli/arguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/commands.h"
#include "tests/cli/command_line.h"

namespace {

// The operation word the replace rows expect: both front bits are on by default, and none of the
// replace flags in the table touches them.
constexpr uint32_t kBothFront = OperationBit::kAddFront | OperationBit::kNumberFront;

// One accepted command line with both resulting words, so a flag that sets its own bit but also
// disturbs the other word fails its row.
struct BitCase {
    std::vector<std::string> arguments;
    uint32_t replaceWord;
    // The complete word, defaults included, not just the bit under test.
    uint32_t operationWord;
};

// The rows with -cewd show that letters may share one dash: 0x1 + 0x2 + 0x4 + 0x8 = 0xF. For ops
// the word starts at 0xC0. Most flags add a bit, so --add gives 0xC0 + 0x1 = 0xC1, but --add-back
// clears 0x40 and --number-back clears 0x80. The last row clears both and sets 0x1 and 0x2, which
// leaves 0x3. Its --add has an empty value and still sets the bit: the presence of the option
// counts, not its text.
const BitCase kBitCases[] = {
    {{"replace", "f", "r", "p"}, 0, kBothFront},
    {{"replace", "-c", "f", "r", "p"}, 0x1, kBothFront},
    {{"replace", "--case", "f", "r", "p"}, 0x1, kBothFront},
    {{"replace", "-e", "f", "r", "p"}, 0x2, kBothFront},
    {{"replace", "--exclude-ext", "f", "r", "p"}, 0x2, kBothFront},
    {{"replace", "-w", "f", "r", "p"}, 0x4, kBothFront},
    {{"replace", "--wildcard", "f", "r", "p"}, 0x4, kBothFront},
    {{"replace", "-d", "f", "r", "p"}, 0x8, kBothFront},
    {{"replace", "--remove", "f", "r", "p"}, 0x8, kBothFront},
    {{"replace", "-cewd", "f", "r", "p"}, 0xF, kBothFront},
    {{"ops", "p"}, 0, 0x00C0},
    {{"ops", "--add", "X", "p"}, 0, 0x00C1},
    {{"ops", "--add-back", "p"}, 0, 0x0080},
    {{"ops", "--add-ext", "p"}, 0, 0x01C0},
    {{"ops", "--number", "p"}, 0, 0x00C2},
    {{"ops", "--number-back", "p"}, 0, 0x0040},
    {{"ops", "--lower", "p"}, 0, 0x00C4},
    {{"ops", "--lower-ext", "p"}, 0, 0x02C0},
    {{"ops", "--upper", "p"}, 0, 0x00C8},
    {{"ops", "--upper-ext", "p"}, 0, 0x04C0},
    {{"ops", "--to-half", "p"}, 0, 0x00D0},
    {{"ops", "--half-ext", "p"}, 0, 0x08C0},
    {{"ops", "--to-full", "p"}, 0, 0x00E0},
    {{"ops", "--full-ext", "p"}, 0, 0x10C0},
    {{"ops", "--add-back", "--number-back", "--add", "", "--number", "p"}, 0, 0x0003},
};

TEST(ParseCommandLine, EachFlagSetsItsBit) {
    for (const BitCase& c : kBitCases) {
        SCOPED_TRACE(Joined(c.arguments));
        const ParsedCommandLine parsed = Parse(c.arguments);
        // ASSERT leaves the whole test at the first row that does not parse, so the words of a
        // failed parse are not compared.
        ASSERT_EQ(ParsedCommandLine::Outcome::kRun, parsed.outcome) << parsed.error;
        EXPECT_EQ(c.replaceWord, parsed.request.replaceWord);
        EXPECT_EQ(c.operationWord, parsed.request.operationWord);
    }
}

TEST(ParseCommandLine, DefaultsAreTheWindowsDefaults) {
    const ParsedCommandLine parsed = Parse({"ops", "p"});
    ASSERT_EQ(ParsedCommandLine::Outcome::kRun, parsed.outcome) << parsed.error;
    EXPECT_EQ("", parsed.request.addText);
    EXPECT_EQ("", parsed.request.separator);
    EXPECT_EQ(1, parsed.request.startNumber);
    // The number and its text are kept side by side, and the default fills both.
    EXPECT_EQ("1", parsed.request.startText);
    EXPECT_EQ(3, parsed.request.digitCount);
    EXPECT_EQ("3", parsed.request.digitText);
    EXPECT_FALSE(parsed.request.dryRun);
    EXPECT_FALSE(parsed.request.list);
}

TEST(ParseCommandLine, ValuesReachTheirFields) {
    // Mixes the two ways to give a value, "--digits=0" and "--start 007". The lone "-" after --sep
    // is taken as its value, not as an operand.
    const ParsedCommandLine parsed =
        Parse({"ops", "--add=_v2", "--sep", "-", "--start", "007", "--digits=0", "--dir", "a", "-n",
               "--list", "--dir", "b/", "p"});
    ASSERT_EQ(ParsedCommandLine::Outcome::kRun, parsed.outcome) << parsed.error;
    EXPECT_EQ("_v2", parsed.request.addText);
    EXPECT_EQ("-", parsed.request.separator);
    EXPECT_EQ(7, parsed.request.startNumber);
    // The text keeps the leading zeros that the number loses: "007" is stored as 7 and as "007".
    EXPECT_EQ("007", parsed.request.startText);
    // Zero is a valid count, and it differs from the default of 3, so a dropped value would show.
    EXPECT_EQ(0, parsed.request.digitCount);
    // Each --dir appends, in command-line order, and "b/" keeps its slash. The extra parentheses
    // stop the macro from splitting its argument at the comma inside the braces.
    EXPECT_EQ((std::vector<std::string>{"a", "b/"}), parsed.request.directories);
    EXPECT_TRUE(parsed.request.dryRun);
    EXPECT_TRUE(parsed.request.list);
}

struct OperandCase {
    std::vector<std::string> arguments;
    std::vector<std::string> operands;
};

const OperandCase kOperandCases[] = {
    // Options may follow the operands.
    {{"replace", "a", "b", "x.txt", "-c", "y.txt"}, {"a", "b", "x.txt", "y.txt"}},
    // "--" ends the options, so operands may start with a dash.
    {{"replace", "--", "-a", "-b", "-x.txt"}, {"-a", "-b", "-x.txt"}},
    // A lone dash is an operand.
    {{"replace", "-", "_", "p"}, {"-", "_", "p"}},
    // Empty FIND and REPLACEMENT are operands like any other.
    {{"replace", "", "", "p"}, {"", "", "p"}},
    // A value that looks like an option belongs to its option.
    {{"ops", "--add", "-x", "p"}, {"p"}},
};

TEST(ParseCommandLine, KeepsOperandsInOrder) {
    for (const OperandCase& c : kOperandCases) {
        SCOPED_TRACE(Joined(c.arguments));
        const ParsedCommandLine parsed = Parse(c.arguments);
        ASSERT_EQ(ParsedCommandLine::Outcome::kRun, parsed.outcome) << parsed.error;
        // Comparing whole vectors checks number and order, so an option left among the operands or
        // an operand swallowed as a value fails.
        EXPECT_EQ(c.operands, parsed.request.operands);
    }
}

TEST(ParseCommandLine, DirectoryStandsInForPaths) {
    // The same two operands without --dir are the error "missing operand PATH" in
    // kUsageErrorCases.
    const ParsedCommandLine parsed = Parse({"replace", "a", "b", "--dir", "d"});
    EXPECT_EQ(ParsedCommandLine::Outcome::kRun, parsed.outcome) << parsed.error;
}

struct UsageErrorCase {
    std::vector<std::string> arguments;
    std::string error;
};

// An option is judged against its command: --lower is known to ops but refused for replace. In the
// cluster "-cx" the error names the letter "-x", not the whole argument. "--start -5" takes "-5"
// as its value, so the complaint is about digits and not about an unknown option. 2147483648 is
// one more than a signed 32-bit number holds and gets the same message as letters do.
const UsageErrorCase kUsageErrorCases[] = {
    {{}, "missing command"},
    {{"frob", "p"}, "unknown command 'frob'"},
    {{"--frob"}, "unknown option '--frob'"},
    {{"--dir", "d"}, "unknown option '--dir'"},
    {{"--list"}, "unknown option '--list'"},
    {{"replace", "--lower", "f", "r", "p"}, "unknown option '--lower' for 'replace'"},
    {{"replace", "-x", "f", "r", "p"}, "unknown option '-x' for 'replace'"},
    {{"replace", "-cx", "f", "r", "p"}, "unknown option '-x' for 'replace'"},
    {{"ops", "-c", "p"}, "unknown option '-c' for 'ops'"},
    {{"ops", "--case", "p"}, "unknown option '--case' for 'ops'"},
    {{"replace"}, "missing operand FIND"},
    {{"replace", "f"}, "missing operand REPLACEMENT"},
    {{"replace", "f", "r"}, "missing operand PATH"},
    {{"ops"}, "missing operand PATH"},
    {{"ops", "--lower"}, "missing operand PATH"},
    {{"ops", "--add"}, "option '--add' needs a value"},
    {{"replace", "f", "r", "--dir"}, "option '--dir' needs a value"},
    {{"replace", "--case=yes", "f", "r", "p"}, "option '--case' takes no value"},
    {{"ops", "--start", "abc", "p"}, "--start takes decimal digits only"},
    {{"ops", "--start", "-5", "p"}, "--start takes decimal digits only"},
    {{"ops", "--start", "+5", "p"}, "--start takes decimal digits only"},
    {{"ops", "--start", " 5", "p"}, "--start takes decimal digits only"},
    {{"ops", "--start", "5x", "p"}, "--start takes decimal digits only"},
    {{"ops", "--start", "2147483648", "p"}, "--start takes decimal digits only"},
    {{"ops", "--digits", "", "p"}, "--digits takes decimal digits only"},
    {{"ops", "--digits=-1", "p"}, "--digits takes decimal digits only"},
    {{"--", "replace", "f", "r", "p"}, "the command must come first"},
};

TEST(ParseCommandLine, ReportsUsageErrors) {
    for (const UsageErrorCase& c : kUsageErrorCases) {
        SCOPED_TRACE(Joined(c.arguments));
        const ParsedCommandLine parsed = Parse(c.arguments);
        EXPECT_EQ(ParsedCommandLine::Outcome::kUsageError, parsed.outcome);
        // A substring is enough, so text around the message may change without breaking a row.
        EXPECT_NE(std::string::npos, parsed.error.find(c.error)) << parsed.error;
    }
}

struct InformationCase {
    std::vector<std::string> arguments;
    ParsedCommandLine::Outcome outcome;
};

// The row with "-ch" finds the help letter inside a cluster, and one operand where replace
// otherwise needs three does not turn it into a usage error.
const InformationCase kInformationCases[] = {
    {{"--help"}, ParsedCommandLine::Outcome::kHelp},
    {{"-h"}, ParsedCommandLine::Outcome::kHelp},
    {{"--version"}, ParsedCommandLine::Outcome::kVersion},
    // Asked for with a command, even without its operands.
    {{"replace", "--help"}, ParsedCommandLine::Outcome::kHelp},
    {{"ops", "-h"}, ParsedCommandLine::Outcome::kHelp},
    {{"ops", "--version"}, ParsedCommandLine::Outcome::kVersion},
    {{"replace", "-ch", "f"}, ParsedCommandLine::Outcome::kHelp},
};

TEST(ParseCommandLine, HelpAndVersionNeedNoOperands) {
    for (const InformationCase& c : kInformationCases) {
        SCOPED_TRACE(Joined(c.arguments));
        const ParsedCommandLine parsed = Parse(c.arguments);
        EXPECT_EQ(c.outcome, parsed.outcome) << parsed.error;
    }
}

struct DigitsCase {
    const char* text;
    bool accepted;
    // Compared only when accepted is true; the refused rows hold 0 as a filler.
    int32_t value;
};

// 2147483647 is the largest signed 32-bit value and the next number is refused. The row of twenty
// nines exceeds 64 bits as well, so a parser that wraps around would be caught.
const DigitsCase kDigitsCases[] = {
    {"0", true, 0},           {"7", true, 7},
    {"007", true, 7},         {"2147483647", true, 2147483647},
    {"2147483648", false, 0}, {"99999999999999999999", false, 0},
    {"", false, 0},           {"-1", false, 0},
    {"+1", false, 0},         {"1a", false, 0},
    {" 1", false, 0},         {"\xEF\xBC\x91", false, 0},  // a full-width digit one
};

TEST(ParseDigitsOnly, TakesDecimalDigitsInTheSignedRange) {
    for (const DigitsCase& c : kDigitsCases) {
        SCOPED_TRACE(c.text);
        // A start value that no row expects. It shows that a refused text leaves the output alone:
        // "1a" must return false with -42 still in place, not with the 1 read so far.
        int32_t value = -42;
        EXPECT_EQ(c.accepted, ParseDigitsOnly(c.text, value));
        EXPECT_EQ(c.accepted ? c.value : -42, value);
    }
}

}  // namespace
