// Reads a whole file as bytes, the way the names file of apply is read: no
// text mode, no locale, every byte as it is on disk.
#pragma once

#include <string>

// Replaces `bytes` with the content of the file at `path`. Returns 0, or the
// errno value when the file cannot be opened or read (a folder cannot be
// read); `bytes` is then empty.
int ReadFileContents(const std::string& path, std::string& bytes);
