// What paths look like on this system, for the rows of the command line:
// the separators, the current directory and whether names differ by case.
// platform/posix/path_system.cpp and windows_path_system.cpp implement it.
#pragma once

#include <cstddef>
#include <string>

// The separator a directory gets when one is appended.
extern const char kPathSeparator;

// True for a character that ends a directory in a path ("/"; on Windows
// also "\").
bool IsPathSeparator(char c);

// The current directory with a separator at its end; 0, or the errno value
// when the system cannot tell it.
int ReadCurrentDirectory(std::string& directory);

// The length of the drive that starts path ("C:" on Windows, so 2), or 0
// when it starts with none (always, on Linux).
std::size_t DrivePrefixLength(const std::string& path);

// The current directory of a drive ("C:"), with a separator at its end, as
// Windows resolves "C:a.txt"; 0, or the errno value when it cannot be told.
int ReadDriveDirectory(const std::string& drive, std::string& directory);

// True when path ends with a separator but names an entry that is no folder
// ("file.txt/").
bool NamesNoFolderThoughSlashed(const std::string& path);

// Why the entry at path is no file that vexal-cli renames (a device, a FIFO
// or a socket, or a symbolic link to one), or nullptr when it is a file, a
// folder, a link to either, or nothing at all.
const char* ReasonNotAFile(const std::string& path);

// What --help says of the texts the program takes from the system, ending
// with a blank.
extern const char* const kSystemTextsHelp;

// True when the file system takes names that differ only in case for the
// same name (Windows), so that --check compares them so.
bool FileNamesIgnoreCase();
