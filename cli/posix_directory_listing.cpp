/*
 * Walks a directory through one readdir stream, either sorting its entries into regular files and
 * others or passing each name to a callback. Both walks leave out "." and "..", keep readdir's
 * order, and return 0 at the end or the errno value of a failure; names given before a failure
 * stay given.
 */
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "cli/directory_listing.h"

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
    // A dangling link or an entry that has vanished fails here and so counts as no regular file,
    // not as an error of the listing.
    if (fstatat(dirfd(directory), entry.d_name, &status, 0) != 0) return false;
    return S_ISREG(status.st_mode);
}

}  // namespace

int ListRegularFiles(const std::string& directory, std::vector<std::string>& names,
                     std::vector<std::string>* otherNames) {
    DirectoryHandle handle(opendir(directory.c_str()));
    if (!handle) return errno;
    for (;;) {
        // readdir returns null both at the end and on failure; only an errno cleared beforehand
        // tells them apart, and IsRegularFile may have set it.
        errno = 0;
        const dirent* entry = readdir(handle.get());
        if (entry == nullptr) return errno;
        if (IsRegularFile(handle.get(), *entry)) {
            names.emplace_back(entry->d_name);
        } else if (otherNames != nullptr && std::strcmp(entry->d_name, ".") != 0 &&
                   std::strcmp(entry->d_name, "..") != 0) {
            otherNames->emplace_back(entry->d_name);
        }
    }
}

int ListEntryNames(const std::string& directory, const std::function<void(const char*)>& take) {
    DirectoryHandle handle(opendir(directory.c_str()));
    if (!handle) return errno;
    for (;;) {
        errno = 0;
        const dirent* entry = readdir(handle.get());
        if (entry == nullptr) return errno;
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
            // The name lies in the stream's own entry, which the next readdir may overwrite, so
            // take must copy what it keeps.
            take(entry->d_name);
        }
    }
}
