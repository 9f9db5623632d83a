// Rules that hold for every file name, whatever the platform.
#pragma once

#include <string_view>

#include "core/text.h"

// "." and ".." name a directory itself and its parent, never a file inside
// it: a rename to either would move the file or fail in a way the list
// cannot show.
inline bool IsDotName(const vchar* name) {
    return TextEquals(name, VX_T(".")) || TextEquals(name, VX_T(".."));
}

// No file can have an empty name, "." or "..".
inline bool IsNoFileName(std::basic_string_view<vchar> name) {
    return name.empty() || name == VX_T(".") || name == VX_T("..");
}
