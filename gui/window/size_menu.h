// The check marks of the two items of "画面ｻｲｽﾞ(&S)", which mirror the size mode.
#pragma once

#include <windows.h>

#include <cstdint>

// Puts the check mark on the item of mode (0 small, 1 medium) and takes it
// off the other one.
void SetSizeMenuChecks(HMENU menu, int32_t mode);
