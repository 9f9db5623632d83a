// The whole content of a file, read through the platform.
#pragma once

#include <optional>
#include <string>

// The bytes of the file at path, or nullopt when it cannot be opened (a
// missing file, a folder, an empty path) or read to its end.
std::optional<std::string> ReadFileBytes(const wchar_t* path);
