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

// Appends one row of fields to `output`.
void AppendRow(std::initializer_list<std::string_view> fields, FieldEnds ends, std::string& output);
