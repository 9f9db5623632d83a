// The synopsis lines of vexal-cli's usage text, built from the option tables
// that parse the command line, so that they name every option there is and
// none that is gone.
#pragma once

#include <cstddef>
#include <string>

#include "cli/arguments.h"

// No synopsis line is longer than this (unless one item is); --help indents
// them by two more.
inline constexpr std::size_t kSynopsisWidth = 90;

// "PROGRAM NAME [-c|--case] [--add TEXT] ... [COMMON] FIND ... PATH...", one
// bracketed item for each option of the command's table in its order,
// wrapped at kSynopsisWidth under the first option; the operands stay
// together on one line. Ends with a line feed.
std::string CommandSynopsis(const char* program, const CommandSyntax& command);

// "COMMON: -n|--dry-run   --list   ..." for the options every command takes,
// wrapped at kSynopsisWidth under the first option. Ends with a line feed.
std::string CommonOptionsSynopsis(const OptionTable& common);
