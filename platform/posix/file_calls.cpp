#include "cli/file_calls.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>

#if defined(__linux__)
#include <linux/fs.h>
#endif

#ifndef RENAME_NOREPLACE
#define RENAME_NOREPLACE (1 << 0)
#endif

namespace {

int ResultOf(int callResult) { return callResult == 0 ? 0 : errno; }

#if defined(O_PATH)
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

int CSystemFileCalls::RenameNoReplace(int dirFd, const char* from, const char* to) {
#if defined(SYS_renameat2)
    // Called through syscall() so that a C library without the wrapper
    // still gets the exclusive rename where the kernel has it.
    return ResultOf(static_cast<int>(
        syscall(SYS_renameat2, dirFd, from, dirFd, to, static_cast<unsigned>(RENAME_NOREPLACE))));
#else
    (void)dirFd;
    (void)from;
    (void)to;
    return ENOSYS;
#endif
}

int CSystemFileCalls::Link(int dirFd, const char* from, const char* to) {
    return ResultOf(linkat(dirFd, from, dirFd, to, 0));
}

int CSystemFileCalls::Unlink(int dirFd, const char* name) {
    return ResultOf(unlinkat(dirFd, name, 0));
}

int CSystemFileCalls::Identify(int dirFd, const char* name, FileId* identity) {
    struct stat status {};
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
