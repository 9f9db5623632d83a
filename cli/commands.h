// The commands of vexal-cli and its entry point.
//
// Each command is one row of the command table: its name, its options, the
// operands that fill text fields, and the engine's run and preview. Adding a
// command means adding an option table and a row.
#pragma once

#include <cstdio>

#include "cli/arguments.h"

CommandTable Commands();

// Runs vexal-cli with the given arguments; returns the exit status.
int RunVexalCli(int argc, const char* const argv[], std::FILE* out, std::FILE* err);
