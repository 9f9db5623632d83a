// vexal-cli apply: renames the listed files after the lines of a names file.
//
//   vexal-cli apply [--add] [--back] [--ext] [--sep TEXT] [COMMON] NAMES_FILE PATH...
//
// Line 1 of NAMES_FILE goes with the first row of the list, line 2 with the
// second, and so on (the pass of core/apply_names.h, the same one the
// window's apply dialog runs). The file is read as bytes and decoded by its
// byte-order mark. A file without a mark is UTF-8 when it is well-formed
// UTF-8, and Latin-1 otherwise: Linux has no ANSI code page to fall back on,
// and Latin-1 gives every byte string a meaning (one byte, one character).
//
// Exit status: 0 when every rename tried succeeded, including a pass that
// ended quietly at the end of the lines or at an empty line; 1 when a rename
// failed, a PATH could not be listed, or the pass stopped at a refused or too
// long line (the files before it are renamed); 2 for a usage error, a refused
// separator or a names file that cannot be read (nothing renamed).
#pragma once

#include <cstdio>

#include "cli/arguments.h"
#include "cli/commands.h"

// The part of --help that explains the names file.
extern const char* const kApplyHelp;

// The handler of the apply row of the command table.
int RunApplyCommand(const CommandEntry& command, const CliRequest& request, std::FILE* out,
                    std::FILE* err);
