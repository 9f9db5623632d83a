/*
 * Answers the path questions for POSIX systems, with "/" as the one separator and names told apart
 * by case.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <vector>

#include "cli/path_system.h"

const char kPathSeparator = '/';

const char* const kSystemTextsHelp = "Names and arguments are taken as UTF-8. ";

bool IsPathSeparator(char c) { return c == kPathSeparator; }

int ReadCurrentDirectory(std::string& directory) {
    std::vector<char> buffer(PATH_MAX);
    while (getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE) return errno;
        // ERANGE means the path did not fit, so the buffer doubles until it does.
        buffer.resize(buffer.size() * 2);
    }
    directory = buffer.data();
    // The root directory already ends with its separator.
    if (directory.empty() || directory.back() != kPathSeparator) directory += kPathSeparator;
    return 0;
}

bool NamesNoFolderThoughSlashed(const std::string& path) {
    if (path.empty() || !IsPathSeparator(path.back())) return false;
    struct stat status;
    // A missing path gives ENOENT and so false; only a non-folder used as one gives ENOTDIR.
    return stat(path.c_str(), &status) != 0 && errno == ENOTDIR;
}

// Linux file systems tell case apart (a folder with case folding turned on
// is not detected).
bool FileNamesIgnoreCase() { return false; }
