// The PATH operand "-": the paths come from standard input, one a line, or
// each ended by NUL with -z, so that "find ... -print0 | vexal-cli ... -z -"
// takes any name a file system holds. "./-" names a file called "-".
//
// A line ends at LF; a CR right before it is dropped, so that a list written
// with CR LF line ends names the files and not names ending in CR (a name
// that does end in CR is given with -z). An empty line, or an empty field
// between two NULs, names nothing and is passed over; a last path without
// its end is taken all the same.
#pragma once

#include <functional>
#include <string>

#include "core/byte_source.h"

// The operand that stands for standard input.
inline constexpr const char* kStandardInputOperand = "-";

// What ends each path read.
enum class PathEnds {
    kLineFeed,
    kNul,
};

// Hands each path of `source` to `each`, in order, a piece of the source at
// a time; false when a read failed (the paths before it were handed on).
bool ReadPaths(CByteSource& source, PathEnds ends,
               const std::function<void(const std::string& path)>& each);
