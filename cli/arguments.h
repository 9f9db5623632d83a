// The command line of vexal-cli: what the user asked for, and the parser that
// reads it from a list of commands, each with a table of options.
//
//   vexal-cli COMMAND [OPTION]... OPERAND...
//
// Options and operands may come in any order; "--" ends the options. A long
// option's value follows as the next argument or after "="; short options may
// be grouped ("-cw").
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/field_output.h"
#include "core/identifiers.h"
#include "core/option_defaults.h"

// The switches of the apply command, one bit each in CliRequest::applyWord.
namespace ApplyBit {
// Each line is added to the name; without it the line is the new name.
inline constexpr uint32_t kAdd = 0x1;
// Add mode: the line goes behind the name; without it, in front.
inline constexpr uint32_t kBack = 0x2;
// The include-extension box of the mode in use.
inline constexpr uint32_t kIncludeExtension = 0x4;
}  // namespace ApplyBit

// The order --sort gives the rows before the run.
enum class RowOrder {
    kNone,     // as given: the PATHs, then each --dir's files
    kNatural,  // by name, natural order (core/natural_order.h)
    kName,     // by name, code point by code point
};

// What the command line sets: the controls of the two pages, and what to do.
struct CliRequest {
    // The window's defaults: both "前方" radios ticked, nothing else.
    uint32_t replaceWord = OptionDefault::kReplaceWord;
    uint32_t operationWord = OptionDefault::kOperationWord;
    // The regex page's: every match is replaced unless --first.
    uint32_t regexWord = OptionDefault::kRegexWord;
    std::string addText;
    std::string separator;   // ops' numbering and apply's add mode
    uint32_t applyWord = 0;  // ApplyBit
    // The numbers as typed and as read; the window starts at 1 with 3 digits.
    std::string startText = std::to_string(OptionDefault::kStartNumber);
    int32_t startNumber = OptionDefault::kStartNumber;
    std::string digitText = std::to_string(OptionDefault::kDigitCount);
    int32_t digitCount = OptionDefault::kDigitCount;
    bool dryRun = false;
    bool check = false;
    RowOrder order = RowOrder::kNone;
    bool list = false;
    bool verbose = false;  // -v: each rename told on standard output
    // How the fields printed on standard output end (-z/--null).
    FieldEnds fieldEnds = FieldEnds::kTabsAndLineFeed;
    bool help = false;
    bool version = false;
    std::vector<std::string> directories;  // --dir, in order
    std::vector<std::string> operands;     // every operand, in order
};

// An option sets its part of the request. `bit` is the option's own number
// from its table row; `value` is null for an option without a value. Returns
// false with `error` set when the value is not acceptable.
using OptionAction = bool (*)(CliRequest& request, uint32_t bit, const char* value,
                              std::string& error);

struct OptionEntry {
    const char* longName;   // without the leading "--"
    char shortName;         // 0 when the option has none
    const char* valueName;  // null for an option without a value
    OptionAction action;
    uint32_t bit;
    const char* help;
};

struct OptionTable {
    const OptionEntry* rows;
    std::size_t count;
};

template <std::size_t N>
constexpr OptionTable TableOf(const OptionEntry (&rows)[N]) {
    return {rows, N};
}

// The options that may come before a command (--help, --version).
extern const OptionTable kGlobalOptions;
// The options every command takes, and those of each command.
extern const OptionTable kCommonOptions;
extern const OptionTable kReplaceOptions;
extern const OptionTable kOperationOptions;
extern const OptionTable kApplyOptions;
extern const OptionTable kRegexOptions;

// One command as its command line is read: its name, its options and the
// operands that come before the PATHs. What the command runs is the command
// table's (cli/commands.h).
struct CommandSyntax {
    const char* name;
    const OptionTable* options;
    const char* const* leadingOperands;  // e.g. "FIND", "REPLACEMENT"
    std::size_t leadingOperandCount;
};

// The commands the parser knows, in the order of the command table.
using CommandSyntaxes = std::vector<const CommandSyntax*>;

struct ParsedCommandLine {
    enum class Outcome { kRun, kHelp, kVersion, kUsageError };
    Outcome outcome = Outcome::kUsageError;
    const CommandSyntax* command = nullptr;
    CliRequest request;
    std::string error;  // the reason of a usage error
};

ParsedCommandLine ParseCommandLine(int argc, const char* const argv[],
                                   const CommandSyntaxes& commands);

// The values an option takes when they are a fixed few (--sort's orders),
// in the order of their table; empty for an option that takes any value or
// none. The shell completions offer them.
std::vector<std::string> ValueChoicesOf(const OptionEntry& option);

// Reads a number the way the window's digits-only edit gives one: decimal
// digits, at least one, no sign, at most 2147483647.
bool ParseDigitsOnly(const char* text, int32_t& value);
