// The identity of a file on Windows: the volume's serial number and the
// file's index on it (GetFileInformationByHandle), with its creation time as
// the birth stamp, so that a later file given a freed index differs.
#pragma once

#include <cstdint>
#include <string>

#include "core/file_id.h"

// False when there is no entry at path. A folder has an identity too; a
// symbolic link or junction is identified itself, not what it leads to.
bool IdentifyWindowsFile(const std::wstring& path, FileId* identity);

// The entry's ChangeTime (FILE_BASIC_INFO, 100-nanosecond units), which a
// rename sets: what tells a file from a later one given its freed index on
// a file system that reports no creation time. False when there is no entry
// or the time cannot be read.
bool ReadWindowsChangeTime(const std::wstring& path, uint64_t* change);
