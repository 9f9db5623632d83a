// The identity of a file on Windows: the volume's serial number and the
// file's index on it (GetFileInformationByHandle), with its creation time as
// the birth stamp, so that a later file given a freed index differs.
#pragma once

#include <string>

#include "core/journal_records.h"

// False when there is no entry at path. A folder has an identity too; a
// symbolic link or junction is identified itself, not what it leads to.
bool IdentifyWindowsFile(const std::wstring& path, FileId* identity);
