#include "cli/path_system.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <vector>

const char kPathSeparator = '/';

const char* const kSystemTextsHelp = "Names and arguments are taken as UTF-8. ";

bool IsPathSeparator(char c) { return c == kPathSeparator; }

int ReadCurrentDirectory(std::string& directory) {
    std::vector<char> buffer(PATH_MAX);
    while (getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE) return errno;
        buffer.resize(buffer.size() * 2);
    }
    directory = buffer.data();
    if (directory.empty() || directory.back() != kPathSeparator) directory += kPathSeparator;
    return 0;
}

// A Linux path has no drives: "C:a.txt" is a name like any other.
std::size_t DrivePrefixLength(const std::string&) { return 0; }

int ReadDriveDirectory(const std::string&, std::string&) { return ENOENT; }

bool NamesNoFolderThoughSlashed(const std::string& path) {
    if (path.empty() || !IsPathSeparator(path.back())) return false;
    struct stat status;
    return stat(path.c_str(), &status) != 0 && errno == ENOTDIR;
}

namespace {

struct SpecialFileKind {
    mode_t type;
    const char* reason;
};

constexpr SpecialFileKind kSpecialFileKinds[] = {
    {S_IFCHR, "it is a device, not a file"},
    {S_IFBLK, "it is a device, not a file"},
    {S_IFIFO, "it is a FIFO (a named pipe), not a file"},
    {S_IFSOCK, "it is a socket, not a file"},
};

}  // namespace

// stat, not lstat: a link is renamed as itself, which changes no device,
// but a link to a device names one as surely, and --dir takes a link only
// for the kind of entry it points to.
const char* ReasonNotAFile(const std::string& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) return nullptr;
    for (const SpecialFileKind& kind : kSpecialFileKinds) {
        if ((status.st_mode & S_IFMT) == kind.type) return kind.reason;
    }
    return nullptr;
}

// Linux file systems tell case apart (a folder with case folding turned on
// is not detected).
bool FileNamesIgnoreCase() { return false; }
