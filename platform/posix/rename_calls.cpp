#include "platform/posix/rename_calls.h"

#include <fcntl.h>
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

}  // namespace

int CSystemRenameCalls::RenameNoReplace(int dirFd, const char* from, const char* to) {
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

int CSystemRenameCalls::Link(int dirFd, const char* from, const char* to) {
    return ResultOf(linkat(dirFd, from, dirFd, to, 0));
}

int CSystemRenameCalls::Unlink(int dirFd, const char* name) {
    return ResultOf(unlinkat(dirFd, name, 0));
}
