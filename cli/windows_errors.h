// Win32 error codes in the terms the shared code of vexal-cli reports: an
// errno value where one means the same, so that the messages read as on
// Linux ("File exists", "No such file or directory"), else the system's text.
#pragma once

#include <windows.h>

#include <string>

// The errno value that means the same as error, or 0 when none does.
int ErrnoOfWin32(DWORD error);

// The errno value of error, EIO for one without.
int ErrnoOrIo(DWORD error);

// FormatMessageW's text for error in UTF-8, without its closing line end.
std::string Win32ErrorText(DWORD error);
