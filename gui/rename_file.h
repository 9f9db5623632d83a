// The rules for a new file name, shared by RenameFile and its tests.
#pragma once

#include "core/text.h"

// True when name can be the last component of a Windows path as it is: not
// empty, not "." or "..", not ending in a dot or a blank, and free of
// \ / : * ? " < > | and control characters.
bool IsValidFileName(const vchar* name);
