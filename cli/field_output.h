// The rows vexal-cli prints on standard output (--dry-run, --list, and every
// other listing of names): the fields of a row parted by a tab and the row
// ended by a line feed, or with -z/--null every field ended by a NUL, as
// find -print0 writes, so that a script can split names holding a tab or a
// line feed.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

enum class FieldEnds {
    kTabsAndLineFeed,  // FIELD TAB FIELD LF
    kNul,              // FIELD NUL FIELD NUL
};

// The words -v/--verbose tells a rename with.
inline constexpr std::string_view kRenamedVerb = "renamed";
inline constexpr std::string_view kRestoredVerb = "restored";

// Appends one row of fields to `output`.
void AppendRow(std::initializer_list<std::string_view> fields, FieldEnds ends, std::string& output);

// Appends one rename as -v/--verbose tells it, as mv -v does:
// "renamed 'FROM' -> 'TO'" and a line feed, the paths escaped as in a
// message; with kNul the word and the two paths as they are, each ended by
// NUL ("renamed<NUL>FROM<NUL>TO<NUL>").
void AppendRenameRow(std::string_view verb, std::string_view from, std::string_view to,
                     FieldEnds ends, std::string& output);
