// Why RenameFile failed, as a text for the user.
#pragma once

#include <windows.h>

#include "core/text.h"

// The reason text (core/messages.h) for a RenameFile of newName in directory
// that returned false, with `error` the thread's last error right after it.
// The checks RenameFile makes before it moves anything come first, since
// they leave the last error as it was.
const vchar* RenameFailureReason(const vchar* newName, const vchar* directory, DWORD error);
