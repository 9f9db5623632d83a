/*
 * Looks up files by name relative to an open directory descriptor, so the directory's path is
 * resolved once. OpenDirectory and Identify return 0 or the errno value, and write their result
 * only on success.
 */
#include "cli/file_calls.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

#if defined(O_PATH)
// O_PATH needs no read permission on the directory, yet the descriptor still serves fstatat.
constexpr int kDirectoryOpenFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;
#else
constexpr int kDirectoryOpenFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
#endif

}  // namespace

int CSystemFileCalls::OpenDirectory(const std::string& path, int* fd) {
    const int opened = open(path.c_str(), kDirectoryOpenFlags);
    if (opened < 0) return errno;
    *fd = opened;
    return 0;
}

void CSystemFileCalls::CloseDirectory(int fd) { close(fd); }

int CSystemFileCalls::Identify(int dirFd, const char* name, FileId* identity) {
    struct stat status {};
    // A symbolic link is identified as itself, not as its target.
    if (fstatat(dirFd, name, &status, AT_SYMLINK_NOFOLLOW) != 0) return errno;
    identity->volume = static_cast<uint64_t>(status.st_dev);
    identity->file = static_cast<uint64_t>(status.st_ino);
    return 0;
}

NameLimit CSystemFileCalls::LimitOfNames(int dirFd) {
    NameLimit limit;
    // -1 without errno: the file system sets no limit.
    const long longest = fpathconf(dirFd, _PC_NAME_MAX);
    if (longest > 0) limit.utf8Bytes = static_cast<std::size_t>(longest);
    return limit;
}
