#include "cli/directory_listing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace {

struct DirectoryCloser {
    void operator()(DIR* directory) const { closedir(directory); }
};
using DirectoryHandle = std::unique_ptr<DIR, DirectoryCloser>;

// Entries whose type readdir does not tell, and symbolic links, are looked at
// through stat, which follows a link to what it leads to.
bool IsRegularFile(DIR* directory, const dirent& entry) {
    if (entry.d_type == DT_REG) return true;
    if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN) return false;
    struct stat status {};
    if (fstatat(dirfd(directory), entry.d_name, &status, 0) != 0) return false;
    return S_ISREG(status.st_mode);
}

bool IsDotEntry(const char* name) {
    return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0;
}

// Hands every entry of the directory to take; returns 0 at the end of the
// listing, else the errno of the open or of the read that failed.
template <typename Take>
int ReadEntries(const std::string& directory, Take take) {
    DirectoryHandle handle(opendir(directory.c_str()));
    if (!handle) return errno;
    for (;;) {
        errno = 0;
        const dirent* entry = readdir(handle.get());
        if (entry == nullptr) return errno;
        take(handle.get(), *entry);
    }
}

}  // namespace

int ListRegularFiles(const std::string& directory, std::vector<std::string>& names,
                     std::vector<std::string>* otherNames) {
    return ReadEntries(directory, [&](DIR* handle, const dirent& entry) {
        if (IsRegularFile(handle, entry)) {
            names.emplace_back(entry.d_name);
        } else if (otherNames != nullptr && !IsDotEntry(entry.d_name)) {
            otherNames->emplace_back(entry.d_name);
        }
    });
}

int ListEntryNames(const std::string& directory, const std::function<void(const char*)>& take) {
    return ReadEntries(directory, [&](DIR*, const dirent& entry) {
        if (!IsDotEntry(entry.d_name)) take(entry.d_name);
    });
}
