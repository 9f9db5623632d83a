/*
 * Turns the argument vector into a ParsedCommandLine whose request the command handlers then read.
 * ParseCommandLine finds the command first, because its table decides how the rest is read.
 * CArgumentReader then walks the arguments once, storing operands and looking each option up in a
 * table, and the action of the matching row writes the option into the request. --help and
 * --version are acted on once the whole line has been read without an error, and the operand
 * checks come last, so a request for help needs no operands.
 */
#include "cli/arguments.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "cli/messages_table.h"
#include "cli/path_input.h"

namespace {

// --- What the options do -------------------------------------------------

bool SetReplaceBit(CliRequest& request, uint32_t bit, const char*, std::string&) {
    // The word starts from its default and options only add bits to it, so giving an option twice
    // or in another order makes no difference.
    request.replaceWord |= bit;
    return true;
}

bool SetRegexBit(CliRequest& request, uint32_t bit, const char*, std::string&) {
    request.regexWord |= bit;
    return true;
}

bool ClearRegexBit(CliRequest& request, uint32_t bit, const char*, std::string&) {
    // Clearing leaves the other bits as they are. No row of the regex table sets kReplaceAll
    // again, so --first holds wherever it stands on the line.
    request.regexWord &= ~bit;
    return true;
}

bool SetOperationBit(CliRequest& request, uint32_t bit, const char*, std::string&) {
    request.operationWord |= bit;
    return true;
}

// "後方" is the state in which the matching "前方" bit is clear.
bool ClearOperationBit(CliRequest& request, uint32_t bit, const char*, std::string&) {
    // This has an effect because the word starts with both front bits set. --add-back alone
    // changes the place but does not set kAdd, so no text is added by it.
    request.operationWord &= ~bit;
    return true;
}

bool SetApplyBit(CliRequest& request, uint32_t bit, const char*, std::string&) {
    request.applyWord |= bit;
    return true;
}

// One option both switches the step on and carries its text. "--add=" still sets the bit with an
// empty text, and of several --add the last text is kept.
bool SetAddText(CliRequest& request, uint32_t bit, const char* value, std::string&) {
    request.operationWord |= bit;
    request.addText = value;
    return true;
}

// Storing the separator switches nothing on: numbering needs --number, and apply's add mode needs
// its own --add.
bool SetSeparator(CliRequest& request, uint32_t, const char* value, std::string&) {
    request.separator = value;
    return true;
}

// Keeps the typed text and the number in step: "007" gives the text "007" and the number 7, and
// FillControls in cli/commands.cpp hands over both. When the value is refused neither is changed.
// `option` comes without its dashes, which are put in front for the message.
bool ReadNumber(const char* option, const char* value, std::string& text, int32_t& number,
                std::string& error) {
    if (!ParseDigitsOnly(value, number)) {
        error = Text(Say::kDigitsOnly, {std::string("--") + option, value});
        return false;
    }
    text = value;
    return true;
}

bool SetStartNumber(CliRequest& request, uint32_t, const char* value, std::string& error) {
    return ReadNumber("start", value, request.startText, request.startNumber, error);
}

bool SetDigitCount(CliRequest& request, uint32_t, const char* value, std::string& error) {
    return ReadNumber("digits", value, request.digitText, request.digitCount, error);
}

// Unlike the options that overwrite their value, --dir adds up: each use appends one more folder.
bool AddDirectory(CliRequest& request, uint32_t, const char* value, std::string&) {
    request.directories.emplace_back(value);
    return true;
}

bool SetDryRun(CliRequest& request, uint32_t, const char*, std::string&) {
    request.dryRun = true;
    return true;
}

bool SetCheck(CliRequest& request, uint32_t, const char*, std::string&) {
    request.check = true;
    return true;
}

// One spelling of --sort. The parser and ValueChoicesOf read the same table, so a new order added
// to it is accepted and offered for completion at once.
struct OrderName {
    const char* name;
    RowOrder order;
};

constexpr OrderName kOrderNames[] = {
    {"none", RowOrder::kNone},
    {"natural", RowOrder::kNatural},
    {"name", RowOrder::kName},
};

// The whole word must match, capitals included: "Natural" and "nat" are both refused, and the
// order set before stays.
bool SetOrder(CliRequest& request, uint32_t, const char* value, std::string& error) {
    for (const OrderName& entry : kOrderNames) {
        if (std::strcmp(value, entry.name) == 0) {
            request.order = entry.order;
            return true;
        }
    }
    error = Text(Say::kSortOrders, {value});
    return false;
}

bool SetList(CliRequest& request, uint32_t, const char*, std::string&) {
    request.list = true;
    return true;
}

bool SetVerbose(CliRequest& request, uint32_t, const char*, std::string&) {
    request.verbose = true;
    return true;
}

bool SetNulEnds(CliRequest& request, uint32_t, const char*, std::string&) {
    request.fieldEnds = FieldEnds::kNul;
    return true;
}

// Only notes the wish. Reading goes on, so a wrong option after --help is still a usage error.
bool SetHelp(CliRequest& request, uint32_t, const char*, std::string&) {
    request.help = true;
    return true;
}

bool SetVersion(CliRequest& request, uint32_t, const char*, std::string&) {
    request.version = true;
    return true;
}

// --- The tables -----------------------------------------------------------

// In the order of the usage synopsis: what is printed, then what is listed.
constexpr OptionEntry kCommonOptionRows[] = {
    {"dry-run", 'n', nullptr, SetDryRun, 0,
     "rename nothing; print BEFORE<TAB>AFTER, the name each file would be left with"},
    {"list", 0, nullptr, SetList, 0, "print the final list, one full path per line"},
    {"verbose", 'v', nullptr, SetVerbose, 0, "print renamed 'OLD' -> 'NEW' for each rename done"},
    {"null", 'z', nullptr, SetNulEnds, 0,
     "end every printed field, and every path read from '-', with NUL instead of tab or "
     "line feed"},
    {"dir", 0, "DIR", AddDirectory, 0, "add the regular files of DIR after the PATHs"},
    {"check", 0, nullptr, SetCheck, 0,
     "rename nothing; print PATH<TAB>NEW NAME<TAB>REASON for each rename that would fail"},
    {"sort", 0, "ORDER", SetOrder, 0,
     "order the rows first: natural (IMG_2 before IMG_10), name, none (given order)"},
    {"help", 'h', nullptr, SetHelp, 0, "print this help"},
    {"version", 0, nullptr, SetVersion, 0, "print the version"},
};

// The bit of a row is handed unchanged to its action. Both ReplaceBit and RegexBit values are
// plain uint32_t, so the compiler does not notice a bit paired with the action of another word;
// keep each kind with its own setter.
constexpr OptionEntry kReplaceOptionRows[] = {
    {"case", 'c', nullptr, SetReplaceBit, ReplaceBit::kCaseSensitive, "match case"},
    {"exclude-ext", 'e', nullptr, SetReplaceBit, ReplaceBit::kExcludeExtension,
     "leave the extension out of the search"},
    {"wildcard", 'w', nullptr, SetReplaceBit, ReplaceBit::kWildcards,
     "'*' and '?' in FIND are wildcards"},
    {"remove", 'd', nullptr, SetReplaceBit, ReplaceBit::kRemoveFromList,
     "remove renamed files from the list"},
};

// The options share names and letters with those of replace, but their bits belong to regexWord.
// --first is the one row that clears its bit instead of setting it.
constexpr OptionEntry kRegexOptionRows[] = {
    {"case", 'c', nullptr, SetRegexBit, RegexBit::kCaseSensitive, "match case"},
    {"exclude-ext", 'e', nullptr, SetRegexBit, RegexBit::kExcludeExtension,
     "match the name without its extension, and keep the extension"},
    {"first", 0, nullptr, ClearRegexBit, RegexBit::kReplaceAll,
     "replace the first match only (else every match)"},
    {"remove", 'd', nullptr, SetRegexBit, RegexBit::kRemoveFromList,
     "remove renamed files from the list"},
};

// The -back rows clear a front bit, the others set theirs. --sep, --start and --digits ignore the
// bit and give values only: "ops --start 5" leaves kNumber clear, so no file is numbered.
constexpr OptionEntry kOperationOptionRows[] = {
    {"add", 0, "TEXT", SetAddText, OperationBit::kAdd, "add TEXT (in front by default)"},
    {"add-back", 0, nullptr, ClearOperationBit, OperationBit::kAddFront, "add at the back"},
    {"add-ext", 0, nullptr, SetOperationBit, OperationBit::kAddExt,
     "add at the back behind the extension"},
    {"number", 0, nullptr, SetOperationBit, OperationBit::kNumber,
     "number the files by list position"},
    {"number-back", 0, nullptr, ClearOperationBit, OperationBit::kNumberFront,
     "put the number at the back"},
    {"sep", 0, "TEXT", SetSeparator, 0, "separator between number and name (empty)"},
    {"start", 0, "N", SetStartNumber, 0, "number of the first row (1)"},
    {"digits", 0, "N", SetDigitCount, 0, "least number of digits (3)"},
    {"lower", 0, nullptr, SetOperationBit, OperationBit::kBtoS, "capitals to small letters"},
    {"lower-ext", 0, nullptr, SetOperationBit, OperationBit::kBtoSExt, "... the extension too"},
    {"upper", 0, nullptr, SetOperationBit, OperationBit::kStoB, "small letters to capitals"},
    {"upper-ext", 0, nullptr, SetOperationBit, OperationBit::kStoBExt, "... the extension too"},
    {"to-half", 0, nullptr, SetOperationBit, OperationBit::kFtoH,
     "full-width digits and letters to half-width"},
    {"half-ext", 0, nullptr, SetOperationBit, OperationBit::kFtoHExt, "... the extension too"},
    {"to-full", 0, nullptr, SetOperationBit, OperationBit::kHtoF,
     "half-width digits and letters to full-width"},
    {"full-ext", 0, nullptr, SetOperationBit, OperationBit::kHtoFExt, "... the extension too"},
};

// --add takes no value here, while in ops it takes TEXT. In "apply --add names.txt a.jpg"
// names.txt is therefore the first operand, not the value of the option.
constexpr OptionEntry kApplyOptionRows[] = {
    {"add", 0, nullptr, SetApplyBit, ApplyBit::kAdd,
     "add each line to the name (else the line is the new name)"},
    {"back", 0, nullptr, SetApplyBit, ApplyBit::kBack, "with --add: the line goes behind the name"},
    {"ext", 0, nullptr, SetApplyBit, ApplyBit::kIncludeExtension,
     "the line replaces the extension too; with --add --back: goes behind it"},
    {"sep", 0, "TEXT", SetSeparator, 0, "with --add: put between line and name (empty)"},
};

// Before a command only these make sense.
constexpr OptionEntry kGlobalOptionRows[] = {
    {"help", 'h', nullptr, SetHelp, 0, "print this help"},
    {"version", 0, nullptr, SetVersion, 0, "print the version"},
};

// --- Parsing ---------------------------------------------------------------

constexpr int kFirstArgument = 1;

// Names must match in full, so "--dry" does not find dry-run. Null means the table has no such
// option, which lets the caller try the next table.
const OptionEntry* FindLong(OptionTable table, const std::string& name) {
    for (std::size_t i = 0; i < table.count; ++i) {
        if (name == table.rows[i].longName) return &table.rows[i];
    }
    return nullptr;
}

const OptionEntry* FindShort(OptionTable table, char name) {
    for (std::size_t i = 0; i < table.count; ++i) {
        // Rows without a short form hold 0, and the first test keeps such a row from ever being a
        // match.
        if (table.rows[i].shortName != 0 && table.rows[i].shortName == name) {
            return &table.rows[i];
        }
    }
    return nullptr;
}

// One pass over the arguments for one command, or for none when `command` is null. It writes into
// the caller's result through a reference, so that object must outlive the reader. ReadFrom and
// ApplyWithNextArgument share the cursor next_, which is how an option can use up the argument
// behind it.
class CArgumentReader {
  public:
    CArgumentReader(int argc, const char* const argv[], const CommandSyntax* command,
                    ParsedCommandLine& result)
        : argc_(argc), argv_(argv), command_(command), result_(result) {}

    // Reads every argument from `first` on; false at the first usage error.
    bool ReadFrom(int first) {
        bool optionsEnded = false;
        // The loop has no step of its own: the cursor moves on as soon as an argument is fetched,
        // so it already points at a possible value when the option is read, and a value taken
        // there is not read again as an operand.
        for (next_ = first; next_ < argc_;) {
            const char* argument = argv_[next_++];
            // After "--" even "-n" is an operand, which is the way to name a file that starts with
            // a dash. The test for "--" itself has to come before the one for long options, or it
            // would be looked up as an option with an empty name.
            if (optionsEnded || !LooksLikeOption(argument)) {
                result_.request.operands.emplace_back(argument);
            } else if (std::strcmp(argument, "--") == 0) {
                optionsEnded = true;
            } else if (argument[1] == '-') {
                if (!ReadLongOption(argument + 2)) return false;
            } else if (!ReadShortOptions(argument + 1)) {
                return false;
            }
        }
        return true;
    }

  private:
    // "-" alone is an operand, as it is for most tools.
    static bool LooksLikeOption(const char* argument) {
        return argument[0] == '-' && argument[1] != '\0';
    }

    // The command's own table is searched first, so a row there would hide a common option of the
    // same name. Without a command only the global table counts, and "--list" before a command is
    // unknown.
    const OptionEntry* Long(const std::string& name) const {
        if (command_ == nullptr) return FindLong(kGlobalOptions, name);
        const OptionEntry* own = FindLong(*command_->options, name);
        return own != nullptr ? own : FindLong(kCommonOptions, name);
    }

    const OptionEntry* Short(char name) const {
        if (command_ == nullptr) return FindShort(kGlobalOptions, name);
        const OptionEntry* own = FindShort(*command_->options, name);
        return own != nullptr ? own : FindShort(kCommonOptions, name);
    }

    // Returns false so that a caller can store the error and stop in one statement.
    bool Fail(const std::string& error) {
        result_.error = error;
        return false;
    }

    bool FailUnknown(const std::string& spelled) {
        if (command_ == nullptr) return Fail(Text(Say::kUnknownOption, {spelled}));
        return Fail(Text(Say::kUnknownOptionForCommand, {spelled, command_->name}));
    }

    // The name ends at the first "=", and the rest is the value: "--sep=a=b" gives the name "sep"
    // and the value "a=b". "--sep=" gives an empty value and does not reach for the next argument.
    bool ReadLongOption(const char* text) {
        const char* equals = std::strchr(text, '=');
        const std::string name = equals ? std::string(text, equals) : std::string(text);
        const OptionEntry* option = Long(name);
        if (option == nullptr) return FailUnknown("--" + name);
        if (option->valueName == nullptr) {
            // A bare "=" is enough for the error: "--list=" is refused as "--list=yes" is.
            if (equals != nullptr) return Fail(Text(Say::kTakesNoValue, {"--" + name}));
            return Apply(*option, nullptr);
        }
        if (equals != nullptr) return Apply(*option, equals + 1);
        return ApplyWithNextArgument(*option, "--" + name);
    }

    // Goes through the letters from left to right: "-cw" applies c, then w. A bad letter fails the
    // whole line, though the letters before it have already changed the request; the caller then
    // reports the error and does not use the request.
    bool ReadShortOptions(const char* group) {
        for (const char* at = group; *at != '\0'; ++at) {
            const OptionEntry* option = Short(*at);
            if (option == nullptr) {
                return FailUnknown(std::string("-") + *at);
            }
            if (option->valueName == nullptr) {
                if (!Apply(*option, nullptr)) return false;
                continue;
            }
            // The rest of the group is the value, or else the next argument.
            if (at[1] != '\0') return Apply(*option, at + 1);
            return ApplyWithNextArgument(*option, std::string("-") + *at);
        }
        return true;
    }

    // The next argument is taken whatever it looks like, so that a text may begin with a dash:
    // "--add --list" adds the text "--list". It is an error only when no argument is left.
    bool ApplyWithNextArgument(const OptionEntry& option, const std::string& spelled) {
        if (next_ >= argc_) {
            return Fail(Text(Say::kNeedsValue, {spelled, option.valueName}));
        }
        return Apply(option, argv_[next_++]);
    }

    // A refused value is reported by the action itself, straight into result_.error, so callers
    // only pass the false on.
    bool Apply(const OptionEntry& option, const char* value) {
        return option.action(result_.request, option.bit, value, result_.error);
    }

    int argc_;
    const char* const* argv_;
    const CommandSyntax* command_;
    ParsedCommandLine& result_;
    // Index of the next argument not yet read; ReadFrom sets it before its first use.
    int next_ = 0;
};

// Returns the pointer from the list, not a copy. EntryOf in cli/commands.cpp finds the table row
// by this address.
const CommandSyntax* FindCommand(const CommandSyntaxes& commands, const char* name) {
    for (const CommandSyntax* command : commands) {
        if (std::strcmp(command->name, name) == 0) return command;
    }
    return nullptr;
}

// The operands before the PATHs must all be there; then at least one PATH,
// or a --dir, so that the list has a source.
bool CheckOperands(const CommandSyntax& command, ParsedCommandLine& result) {
    const std::vector<std::string>& operands = result.request.operands;
    // The number of operands given is also the index of the first one missing: "replace a" has one
    // of two, so the message names leadingOperands[1], REPLACEMENT.
    if (operands.size() < command.leadingOperandCount) {
        result.error = Text(Say::kMissingOperand, {command.leadingOperands[operands.size()]});
        return false;
    }
    if (operands.size() == command.leadingOperandCount && result.request.directories.empty()) {
        result.error = Text(Say::kMissingPathOperand);
        return false;
    }
    // Standard input is read to its end once; a second "-" would add nothing.
    const auto firstPath =
        operands.begin() + static_cast<std::ptrdiff_t>(command.leadingOperandCount);
    // Only the PATHs are counted. In "replace - _ -" the first "-" is the text to find, so the
    // count is 1 and the line is accepted.
    if (std::count(firstPath, operands.end(), kStandardInputOperand) > 1) {
        result.error = Text(Say::kStandardInputTwice);
        return false;
    }
    return true;
}

// With both --help and --version given, help wins.
ParsedCommandLine::Outcome RequestedInformation(const CliRequest& request) {
    if (request.help) return ParsedCommandLine::Outcome::kHelp;
    if (request.version) return ParsedCommandLine::Outcome::kVersion;
    return ParsedCommandLine::Outcome::kRun;
}

}  // namespace

// These are declared extern in the header, which gives them external linkage although they are
// const. The command table keeps pointers to them, and the parser reads the rows through those.
const OptionTable kGlobalOptions = TableOf(kGlobalOptionRows);
const OptionTable kCommonOptions = TableOf(kCommonOptionRows);
const OptionTable kReplaceOptions = TableOf(kReplaceOptionRows);
const OptionTable kOperationOptions = TableOf(kOperationOptionRows);
const OptionTable kApplyOptions = TableOf(kApplyOptionRows);
const OptionTable kRegexOptions = TableOf(kRegexOptionRows);

std::vector<std::string> ValueChoicesOf(const OptionEntry& option) {
    std::vector<std::string> choices;
    // The option is known by its action, not by its name, so any row that uses SetOrder gets the
    // same choices.
    if (option.action != SetOrder) return choices;
    for (const OrderName& entry : kOrderNames) choices.emplace_back(entry.name);
    return choices;
}

// Signs, spaces and an empty text are refused, and leading zeros are accepted. `value` is written
// at the very end, so a refused text leaves it as it was.
bool ParseDigitsOnly(const char* text, int32_t& value) {
    constexpr int64_t kLargest = std::numeric_limits<int32_t>::max();
    if (*text == '\0') return false;
    int64_t number = 0;
    for (const char* at = text; *at != '\0'; ++at) {
        if (*at < '0' || *at > '9') return false;
        number = number * 10 + (*at - '0');
        // Checked after every digit, so the number is at most 2147483647 before the next step, and
        // ten times that plus 9 fits easily in 64 bits. "2147483648" is refused at its last digit,
        // and a text of any length cannot overflow.
        if (number > kLargest) return false;
    }
    value = static_cast<int32_t>(number);
    return true;
}

// The outcome of a new result is kUsageError, so each early return below is a usage error with its
// reason already set.
ParsedCommandLine ParseCommandLine(int argc, const char* const argv[],
                                   const CommandSyntaxes& commands) {
    ParsedCommandLine result;
    if (argc <= kFirstArgument) {
        result.error = Text(Say::kMissingCommand);
        return result;
    }
    const char* first = argv[kFirstArgument];
    // An empty first argument has no dash, so it counts as a command and is reported as unknown. A
    // lone "-" does not count as one; it is read as an operand and refused further down.
    const bool commandGiven = first[0] != '-';
    if (commandGiven) {
        result.command = FindCommand(commands, first);
        if (result.command == nullptr) {
            result.error = Text(Say::kUnknownCommand, {first});
            return result;
        }
    }
    // The command must already be in `result` here, since it selects the tables, and the reader
    // keeps filling the same object.
    CArgumentReader reader(argc, argv, result.command, result);
    if (!reader.ReadFrom(commandGiven ? kFirstArgument + 1 : kFirstArgument)) return result;

    result.outcome = RequestedInformation(result.request);
    if (result.outcome != ParsedCommandLine::Outcome::kRun) return result;
    // Reached without a command for a line such as "-- a.txt", which has an operand but names no
    // command, or for "--" alone, which has neither; each gets its own message.
    if (result.command == nullptr) {
        result.error =
            Text(result.request.operands.empty() ? Say::kMissingCommand : Say::kCommandFirst);
    } else if (CheckOperands(*result.command, result)) {
        return result;
    }
    // The outcome was set to kRun above, so it has to be put back for both failing branches.
    result.outcome = ParsedCommandLine::Outcome::kUsageError;
    return result;
}
