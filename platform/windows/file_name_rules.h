// The rules for a new file name inside a folder on Windows.
#pragma once

#include "core/text.h"

// True when name can be the last component of a Windows path as it is: not
// empty, not "." or "..", not ending in a dot or a blank, and free of
// \ / : * ? " < > | and control characters.
bool IsValidFileName(const vchar* name);

// True for a name that is one plain component: not empty and without a
// separator, so that a path built from it stays in its folder.
bool IsPlainComponent(const vchar* name);
