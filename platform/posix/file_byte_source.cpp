/*
 * Reads bytes from a file descriptor, either opened from a path or borrowed from standard input.
 * The first error stays in error_ and makes each later Read fail at once.
 */
#include "cli/file_byte_source.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

CFileByteSource::CFileByteSource(const std::string& path)
    : fd_(open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
    if (fd_ < 0) error_ = errno;
}

CFileByteSource::CFileByteSource(StandardInput) : fd_(STDIN_FILENO), owned_(false) {}

CFileByteSource::~CFileByteSource() {
    if (fd_ >= 0 && owned_) close(fd_);
}

bool CFileByteSource::Read(char* buffer, std::size_t capacity, std::size_t& count) {
    count = 0;
    if (fd_ < 0 || error_ != 0) return false;
    for (;;) {
        const ssize_t got = read(fd_, buffer, capacity);
        if (got >= 0) {
            count = static_cast<std::size_t>(got);
            // True with a count of 0 is how the end of input shows.
            return true;
        }
        if (errno != EINTR) break;
    }
    error_ = errno;
    return false;
}
