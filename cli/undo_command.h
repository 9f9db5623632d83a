// vexal-cli undo [-n] [-v] [-z] | --list [-z] | --skip: takes back the newest
// run that is not undone yet (core/undo.h).
//
// Prints nothing on success; each file it cannot put back goes to stderr
// with the reason (the first ten, then how many more). -v prints
// "restored 'NEW' -> 'OLD'" (full paths) for each file that went back; -n
// prints NEW<TAB>OLD for each file it would put back and renames nothing;
// with -z each field ends with NUL instead. --list renames nothing and
// prints a row for each run of the journal, oldest first:
// ID<TAB>TIME<TAB>KIND<TAB>FILES<TAB>undone|not-undone. When no file at all can go
// back nothing is recorded: the run stays the one to undo, and --skip
// passes over it (marks it undone, renaming nothing, and prints which run
// it was). A damaged journal is told on stderr. Exit status 0 when every
// file went back, 1 when some could not or the damage cut the run short, 2
// for a usage error or when there is nothing to undo.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

inline constexpr const char* kUndoCommandName = "undo";
inline constexpr const char* kUndoSynopsis =
    "undo [-n|--dry-run] [-v|--verbose] [-z|--null] | --list [-z|--null] | --skip";

// Every spelling of every flag undo takes, from the table it parses them
// with, in its order (the shell completions offer them).
std::vector<std::string> UndoFlagSpellings();

// `usage` is what -h or --help prints.
int RunUndoCommand(int argc, const char* const argv[], std::FILE* out, std::FILE* err,
                   const std::string& usage);
