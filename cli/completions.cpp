// Writes vexal-cli's completions for bash, zsh and fish from the very tables
// that parse the command line (the commands, their options and the options
// every command takes, --sort's orders, undo's flags), so that a shell offers
// every option there is and none that is gone, as --help and the manual page
// name them.
//
//   vexal_completions bash|zsh|fish > FILE
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/undo_command.h"

namespace {

constexpr const char* kProgram = "vexal-cli";

// What the shell offers for an option's value or an operand.
enum class Completion {
    kNothing,      // a text of the user's own: no candidates
    kFiles,        // file and folder names
    kDirectories,  // folder names only
    kChoices,      // the option's fixed values
};

struct CompletedOption {
    std::vector<std::string> spellings;  // "-c", "--case"
    std::string help;                    // empty where the table has none
    bool takesValue = false;
    std::string valueName;
    Completion value = Completion::kNothing;
    std::vector<std::string> choices;
};

struct CompletedOperand {
    std::string name;
    Completion completion;
};

struct CompletedCommand {
    std::string name;
    std::vector<CompletedOption> options;
    std::vector<CompletedOperand> operands;  // the leading ones, in order
    bool takesPaths = false;                 // PATH... after them
};

struct CompletionModel {
    std::vector<CompletedOption> globalOptions;  // before a command
    std::vector<CompletedCommand> commands;
};

// What a value or an operand of a given name is: a folder, a file, else a
// text of the user's own.
struct NamedCompletion {
    const char* name;
    Completion completion;
};

constexpr NamedCompletion kValueCompletions[] = {
    {"DIR", Completion::kDirectories},
};

constexpr NamedCompletion kOperandCompletions[] = {
    {"NAMES_FILE", Completion::kFiles},
};

template <std::size_t N>
Completion CompletionNamed(const NamedCompletion (&table)[N], const std::string& name) {
    for (const NamedCompletion& entry : table) {
        if (name == entry.name) return entry.completion;
    }
    return Completion::kNothing;
}

CompletedOption OptionOf(const OptionEntry& entry) {
    CompletedOption option;
    if (entry.shortName != 0) option.spellings.push_back(std::string("-") + entry.shortName);
    option.spellings.push_back(std::string("--") + entry.longName);
    option.help = entry.help;
    option.takesValue = entry.valueName != nullptr;
    if (!option.takesValue) return option;
    option.valueName = entry.valueName;
    option.choices = ValueChoicesOf(entry);
    option.value = option.choices.empty() ? CompletionNamed(kValueCompletions, option.valueName)
                                          : Completion::kChoices;
    return option;
}

void AppendOptions(const OptionTable& table, std::vector<CompletedOption>& options) {
    for (std::size_t i = 0; i < table.count; ++i) options.push_back(OptionOf(table.rows[i]));
}

CompletionModel ModelOfTables() {
    CompletionModel model;
    AppendOptions(kGlobalOptions, model.globalOptions);
    const CommandTable commands = Commands();
    for (std::size_t i = 0; i < commands.count; ++i) {
        const CommandSyntax& syntax = commands.rows[i].syntax;
        CompletedCommand command;
        command.name = syntax.name;
        AppendOptions(*syntax.options, command.options);
        AppendOptions(kCommonOptions, command.options);
        for (std::size_t k = 0; k < syntax.leadingOperandCount; ++k) {
            const std::string name = syntax.leadingOperands[k];
            command.operands.push_back({name, CompletionNamed(kOperandCompletions, name)});
        }
        command.takesPaths = true;
        model.commands.push_back(command);
    }
    // undo reads its flags from a table of spellings of its own.
    CompletedCommand undo;
    undo.name = kUndoCommandName;
    for (const std::string& spelling : UndoFlagSpellings()) {
        CompletedOption flag;
        flag.spellings.push_back(spelling);
        undo.options.push_back(flag);
    }
    model.commands.push_back(undo);
    return model;
}

// "FIND REPLACEMENT PATH...": what a command takes after its options.
std::string OperandSummary(const CompletedCommand& command) {
    std::string summary;
    for (const CompletedOperand& operand : command.operands) summary += operand.name + " ";
    if (command.takesPaths) summary += "PATH...";
    while (!summary.empty() && summary.back() == ' ') summary.pop_back();
    return summary;
}

std::string Joined(const std::vector<std::string>& words, const char* separator) {
    std::string joined;
    for (const std::string& word : words) {
        if (!joined.empty()) joined += separator;
        joined += word;
    }
    return joined;
}

// Text inside single quotes of bash or zsh: a quote ends the quoting, is
// written escaped, and starts it again.
std::string SingleQuoted(const std::string& text) {
    std::string out = "'";
    for (const char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Text inside single quotes of fish, where a backslash escapes a quote and
// itself.
std::string FishQuoted(const std::string& text) {
    std::string out = "'";
    for (const char c : text) {
        if (c == '\'' || c == '\\') out += '\\';
        out += c;
    }
    return out + "'";
}

// --- bash ----------------------------------------------------------------------

// The function of each kind of candidates, fed the word being completed.
struct BashCompleter {
    Completion completion;
    const char* function;
};

constexpr BashCompleter kBashCompleters[] = {
    {Completion::kFiles, "_vexal_cli_files"},
    {Completion::kDirectories, "_vexal_cli_directories"},
};

std::vector<std::string> SpellingsOf(const std::vector<CompletedOption>& options) {
    std::vector<std::string> spellings;
    for (const CompletedOption& option : options) {
        spellings.insert(spellings.end(), option.spellings.begin(), option.spellings.end());
    }
    return spellings;
}

constexpr const char* kBashPrologue =
    R"(# bash completion for vexal-cli: its commands, their options and the values
# of those, written at build time from the option tables that parse its
# command line.

# Candidates, one a line, so that names with blanks stay whole.
_vexal_cli_words() {
    mapfile -t COMPREPLY < <(compgen -W "$1" -- "$2")
}

_vexal_cli_files() {
    compopt -o filenames 2>/dev/null
    mapfile -t COMPREPLY < <(compgen -f -- "$1")
}

_vexal_cli_directories() {
    compopt -o filenames 2>/dev/null
    mapfile -t COMPREPLY < <(compgen -d -- "$1")
}

_vexal_cli() {
    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
    # bash splits "--sort=na" at "=": the option is then two words back.
    if [[ $cur == = ]]; then
        cur=
    elif [[ $prev == = ]] && ((COMP_CWORD > 1)); then
        prev=${COMP_WORDS[COMP_CWORD - 2]}
    fi
    COMPREPLY=()
)";

// The spellings of the options that take a value completed as `completion`.
std::vector<std::string> ValueSpellings(const CompletedCommand& command, Completion completion) {
    std::vector<std::string> spellings;
    for (const CompletedOption& option : command.options) {
        if (!option.takesValue || option.value != completion) continue;
        spellings.insert(spellings.end(), option.spellings.begin(), option.spellings.end());
    }
    return spellings;
}

// The branch of `case $prev` for an option's value; nothing for no spelling.
void WriteBashValueBranch(const std::vector<std::string>& spellings, const std::string& action) {
    if (spellings.empty()) return;
    std::printf("            %s)\n", Joined(spellings, " | ").c_str());
    if (!action.empty()) std::printf("                %s\n", action.c_str());
    std::printf("                return\n                ;;\n");
}

void WriteBashCommand(const CompletedCommand& command) {
    std::printf("    %s)\n", command.name.c_str());
    std::printf("        if [[ -z $options_ended ]]; then\n");
    const bool takesValues =
        std::any_of(command.options.begin(), command.options.end(),
                    [](const CompletedOption& option) { return option.takesValue; });
    if (takesValues) {
        std::printf("            case $prev in\n");
        // A text of the user's own: nothing to offer.
        WriteBashValueBranch(ValueSpellings(command, Completion::kNothing), "");
        for (const BashCompleter& completer : kBashCompleters) {
            WriteBashValueBranch(ValueSpellings(command, completer.completion),
                                 std::string(completer.function) + " \"$cur\"");
        }
        for (const CompletedOption& option : command.options) {
            if (!option.takesValue || option.value != Completion::kChoices) continue;
            WriteBashValueBranch(
                option.spellings,
                "_vexal_cli_words " + SingleQuoted(Joined(option.choices, " ")) + " \"$cur\"");
        }
        std::printf("            esac\n");
    }
    std::printf("            if [[ $cur == -* ]]; then\n");
    std::printf("                _vexal_cli_words %s \"$cur\"\n",
                SingleQuoted(Joined(SpellingsOf(command.options), " ")).c_str());
    std::printf("                return\n            fi\n");
    std::printf("        fi\n");
    // Any operand may be a name on disk; the texts (FIND ...) often are.
    if (!command.operands.empty() || command.takesPaths) {
        std::printf("        _vexal_cli_files \"$cur\"\n");
    }
    std::printf("        ;;\n");
}

void WriteBash(const CompletionModel& model) {
    std::fputs(kBashPrologue, stdout);
    std::vector<std::string> names;
    for (const CompletedCommand& command : model.commands) names.push_back(command.name);
    std::printf("    if ((COMP_CWORD == 1)); then\n");
    std::printf("        if [[ $cur == -* ]]; then\n");
    std::printf("            _vexal_cli_words %s \"$cur\"\n",
                SingleQuoted(Joined(SpellingsOf(model.globalOptions), " ")).c_str());
    std::printf("        else\n");
    std::printf("            _vexal_cli_words %s \"$cur\"\n",
                SingleQuoted(Joined(names, " ")).c_str());
    std::printf("        fi\n        return\n    fi\n");
    std::printf("    # After \"--\" every word is an operand.\n");
    std::printf("    local i options_ended=\n");
    std::printf("    for ((i = 2; i < COMP_CWORD; i++)); do\n");
    std::printf("        [[ ${COMP_WORDS[i]} == -- ]] && options_ended=1\n");
    std::printf("    done\n");
    std::printf("    case ${COMP_WORDS[1]} in\n");
    for (const CompletedCommand& command : model.commands) WriteBashCommand(command);
    std::printf("    esac\n}\n\ncomplete -F _vexal_cli %s\n", kProgram);
}

// --- zsh -----------------------------------------------------------------------

// A help text inside the brackets of an _arguments entry.
std::string ZshHelp(const std::string& help) {
    std::string out;
    for (const char c : help) {
        if (c == '[' || c == ']' || c == ':' || c == '\\') out += '\\';
        out += c;
    }
    return out;
}

std::string ZshAction(Completion completion, const std::vector<std::string>& choices) {
    switch (completion) {
        case Completion::kFiles:
            return "_files";
        case Completion::kDirectories:
            return "_files -/";
        case Completion::kChoices:
            return "(" + Joined(choices, " ") + ")";
        case Completion::kNothing:
            break;
    }
    return " ";  // the message alone, no candidates
}

// The spellings of an option exclude each other.
std::string ZshExclusion(const CompletedOption& option) {
    return option.spellings.size() > 1 ? "(" + Joined(option.spellings, " ") + ")" : "";
}

// One entry for each spelling, behind `excluded`. An option with a value may
// be given again (the last --sort counts, every --dir adds a folder); one
// without has said everything the first time.
void AppendZshEntries(const CompletedOption& option, const std::string& excluded,
                      std::vector<std::string>& entries) {
    for (const std::string& spelling : option.spellings) {
        std::string entry = option.takesValue ? "*" : excluded;
        entry += spelling;
        if (option.takesValue) entry += spelling.size() == 2 ? "+" : "=";
        if (!option.help.empty()) entry += "[" + ZshHelp(option.help) + "]";
        if (option.takesValue) {
            entry += ":" + option.valueName + ":" + ZshAction(option.value, option.choices);
        }
        entries.push_back(SingleQuoted(entry));
    }
}

void WriteZshArguments(const char* flags, const std::vector<std::string>& entries,
                       const char* indent) {
    std::printf("%s_arguments %s", indent, flags);
    for (const std::string& entry : entries) std::printf(" \\\n%s    %s", indent, entry.c_str());
    std::printf(" && ret=0\n");
}

void WriteZsh(const CompletionModel& model) {
    std::printf("#compdef %s\n", kProgram);
    std::printf(
        "# zsh completion for vexal-cli: its commands, their options and the values\n"
        "# of those, written at build time from the option tables that parse its\n"
        "# command line.\n\n");
    std::printf("_vexal-cli() {\n");
    std::printf("    local curcontext=$curcontext state state_descr line ret=1\n");
    std::printf("    typeset -A opt_args\n");
    std::printf("    local -a commands\n    commands=(\n");
    for (const CompletedCommand& command : model.commands) {
        const std::string summary = OperandSummary(command);
        std::printf(
            "        %s\n",
            SingleQuoted(summary.empty() ? command.name : command.name + ":" + summary).c_str());
    }
    std::printf("    )\n");
    std::vector<std::string> entries;
    // --help and --version before a command take nothing after them.
    for (const CompletedOption& option : model.globalOptions) {
        AppendZshEntries(option, "(- : *)", entries);
    }
    entries.push_back(SingleQuoted("1:command:->command"));
    entries.push_back(SingleQuoted("*::argument:->argument"));
    WriteZshArguments("-C", entries, "    ");
    std::printf("    case $state in\n");
    std::printf("    command)\n        _describe -t commands command commands && ret=0\n");
    std::printf("        ;;\n    argument)\n");
    std::printf("        curcontext=${curcontext%%:*:*}:vexal-cli-$words[1]:\n");
    std::printf("        case $words[1] in\n");
    for (const CompletedCommand& command : model.commands) {
        std::printf("        %s)\n", command.name.c_str());
        std::vector<std::string> commandSpecs;
        for (const CompletedOption& option : command.options) {
            AppendZshEntries(option, ZshExclusion(option), commandSpecs);
        }
        for (std::size_t k = 0; k < command.operands.size(); ++k) {
            const CompletedOperand& operand = command.operands[k];
            commandSpecs.push_back(SingleQuoted(std::to_string(k + 1) + ":" + operand.name + ":" +
                                                ZshAction(operand.completion, {})));
        }
        if (command.takesPaths) commandSpecs.push_back(SingleQuoted("*:PATH:_files"));
        WriteZshArguments("-s -S", commandSpecs, "            ");
        std::printf("            ;;\n");
    }
    std::printf("        esac\n        ;;\n    esac\n    return ret\n}\n\n_vexal-cli \"$@\"\n");
}

// --- fish ----------------------------------------------------------------------

void WriteFishOption(const std::string& condition, const CompletedOption& option) {
    std::string line = std::string("complete -c ") + kProgram + " -n " + FishQuoted(condition);
    for (const std::string& spelling : option.spellings) {
        line += spelling.size() == 2 ? " -s " + spelling.substr(1) : " -l " + spelling.substr(2);
    }
    if (option.takesValue) {
        // -x: a value must follow, and it is no file name unless said so.
        line += " -x";
        if (option.value == Completion::kChoices) {
            line += " -a " + FishQuoted(Joined(option.choices, " "));
        } else if (option.value == Completion::kDirectories) {
            line += " -a " + FishQuoted("(__fish_complete_directories (commandline -ct))");
        } else if (option.value == Completion::kFiles) {
            line += " -F";
        }
    }
    if (!option.help.empty()) line += " -d " + FishQuoted(option.help);
    std::printf("%s\n", line.c_str());
}

void WriteFish(const CompletionModel& model) {
    std::printf(
        "# fish completion for vexal-cli: its commands, their options and the values\n"
        "# of those, written at build time from the option tables that parse its\n"
        "# command line.\n\n");
    // The command is the first argument, as vexal-cli reads it.
    std::printf(
        "function __vexal_cli_no_command\n"
        "    test (count (commandline -opc)) -eq 1\n"
        "end\n\n"
        "function __vexal_cli_command_is\n"
        "    set -l tokens (commandline -opc)\n"
        "    test (count $tokens) -ge 2; and test \"$tokens[2]\" = \"$argv[1]\"\n"
        "end\n\n");
    for (const CompletedCommand& command : model.commands) {
        std::string line = std::string("complete -c ") + kProgram +
                           " -n __vexal_cli_no_command -f -a " + FishQuoted(command.name);
        const std::string summary = OperandSummary(command);
        if (!summary.empty()) line += " -d " + FishQuoted(summary);
        std::printf("%s\n", line.c_str());
    }
    for (const CompletedOption& option : model.globalOptions) {
        WriteFishOption("__vexal_cli_no_command", option);
    }
    for (const CompletedCommand& command : model.commands) {
        const std::string condition = "__vexal_cli_command_is " + command.name;
        std::printf("\n");
        // A command without operands is offered no file names.
        if (command.operands.empty() && !command.takesPaths) {
            std::printf("complete -c %s -n %s -f\n", kProgram, FishQuoted(condition).c_str());
        }
        for (const CompletedOption& option : command.options) WriteFishOption(condition, option);
    }
}

// --- main ----------------------------------------------------------------------

struct ShellWriter {
    const char* shell;
    void (*write)(const CompletionModel& model);
};

constexpr ShellWriter kShellWriters[] = {
    {"bash", WriteBash},
    {"zsh", WriteZsh},
    {"fish", WriteFish},
};

}  // namespace

int main(int argc, char* argv[]) {
    for (const ShellWriter& writer : kShellWriters) {
        if (argc == 2 && std::strcmp(argv[1], writer.shell) == 0) {
            writer.write(ModelOfTables());
            return std::fflush(stdout) == 0 ? 0 : 1;
        }
    }
    std::fprintf(stderr, "usage: vexal_completions bash|zsh|fish\n");
    return 2;
}
