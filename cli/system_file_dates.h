// The file dates that vexal-cli's name templates read on the running
// system: CPosixFileDates (platform/posix/) or CWindowsFileDates
// (platform/windows/), both a CCachedFileDates.
#pragma once

#if defined(_WIN32)
#include "platform/windows/file_dates.h"
using CSystemFileDates = CWindowsFileDates;
#else
#include "platform/posix/file_dates.h"
using CSystemFileDates = CPosixFileDates;
#endif
