// Rules that hold for every file name, whatever the platform.
#pragma once

#include "core/text.h"

// "." and ".." name a directory itself and its parent, never a file inside
// it: a rename to either would move the file or fail in a way the list
// cannot show.
inline bool IsDotName(const vchar* name) {
    return TextEquals(name, VX_T(".")) || TextEquals(name, VX_T(".."));
}
