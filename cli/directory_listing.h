// The files of one directory, as the system lists them.
#pragma once

#include <functional>
#include <string>
#include <vector>

// Appends to `names` the names of the regular files in `directory` (dotfiles
// included, and symbolic links that lead to a regular file), in the order
// readdir gives them. Subdirectories and every other kind of entry are left
// out (their names go to `otherNames` when it is given). Returns 0, or the
// errno value when the directory cannot be read.
int ListRegularFiles(const std::string& directory, std::vector<std::string>& names,
                     std::vector<std::string>* otherNames = nullptr);

// Calls `take` with the name of every entry of `directory` of whatever kind
// ("." and ".." left out). Returns 0, or the errno value when the directory
// cannot be read.
int ListEntryNames(const std::string& directory, const std::function<void(const char*)>& take);
