// The steps every command of vexal-cli shares: taking a text argument into
// the core's text, filling the list, printing the list and writing the output.
#pragma once

#include <cstdio>
#include <string>

#include "cli/arguments.h"
#include "cli/commands.h"
#include "core/text.h"

class CConsoleInterface;
class CRowCollector;
class CSystemRenameProbe;

inline constexpr const char* kProgramName = "vexal-cli";

// Prints a usage error with the pointer to --help; returns the usage status.
int UsageError(const std::string& error, std::FILE* err);

// Converts a text argument for a text field of the core. False with `error`
// set, naming the argument as `what`, when it is not valid UTF-8 or longer
// than the 259 characters a field holds.
bool ConvertTextArgument(const std::string& text, const std::string& what, vstring& converted,
                         std::string& error);

// Adds the rows: the PATH operands (the operands after the command's leading
// ones; "-" adds the paths read from standard input, cli/path_input.h),
// then the files of each --dir. False, said on `err`, when standard input
// could not be read: the list is then not the one asked for.
bool FillList(const CommandEntry& command, const CliRequest& request, CRowCollector& rows,
              std::FILE* err);

// Puts the rows in the order --sort asks for; rows of equal names keep
// their order.
void SortRows(CConsoleInterface& ui, RowOrder order);

// The list a renaming command works on: FillList, then SortRows. A planned
// run (--check, --dry-run) first has each listed folder's snapshot taken,
// which its prediction reads. False as FillList.
bool ListRows(const CommandEntry& command, const CliRequest& request, CConsoleInterface& ui,
              CRowCollector& rows, CSystemRenameProbe& probe, std::FILE* err);

// Appends the list, one full path a row.
void AppendList(const CConsoleInterface& ui, FieldEnds ends, std::string& output);

// Says on `err` that the output could not be written, with the system's
// reason for the error number.
void TellOutputFailure(int error, std::FILE* err);

// Writes the output and flushes it; on failure says so on `err`.
bool WriteAll(const std::string& output, std::FILE* out, std::FILE* err);
