// The commands of vexal-cli and its entry point.
//
// Each command is one row of the command table: its name, its options, the
// operands that fill text fields, and the engine's run. Adding a
// command means adding an option table and a row.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "cli/arguments.h"

class CRenameEngine;
class CConsoleInterface;
struct CommandEntry;

// Runs a command once its command line has been read; returns the exit status.
using CommandHandler = int (*)(const CommandEntry& command, const CliRequest& request,
                               std::FILE* out, std::FILE* err);

// One command: how its command line reads, and what it runs. The engine's
// commands fill one text field with each leading operand and name the
// engine's run; a command with a handler of its own may leave those empty.
struct CommandEntry {
    CommandSyntax syntax;
    const int32_t* leadingOperandFields;  // their text identifiers, if they fill fields
    void (CRenameEngine::*run)();
    // Returns true when the texts are refused and nothing may be renamed;
    // may write warnings on `diagnostics` for texts the engine skips.
    bool (*textsRefused)(CConsoleInterface& ui, const CliRequest& request, std::FILE* diagnostics);
    CommandHandler handler;
};

struct CommandTable {
    const CommandEntry* rows;
    std::size_t count;
};

CommandTable Commands();

// The syntax of each command of the table, in its order, for the parser.
CommandSyntaxes CommandSyntaxesOf(CommandTable commands);

// The synopsis that --help starts with, without its indent: a line (or
// lines) for each command and the options every command takes.
std::string UsageSynopsis();

// Runs vexal-cli with the given arguments; returns the exit status.
int RunVexalCli(int argc, const char* const argv[], std::FILE* out, std::FILE* err);
