// The names file read as bytes on Windows: the path is taken as UTF-8 and
// opened in binary mode, so that no CR LF is changed.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <cstdio>

#include "cli/file_byte_source.h"
#include "cli/text_conversion.h"

namespace {

int OpenForReading(const std::string& path, int& error) {
    vstring path16;
    if (!Utf8ToUtf16(path, path16)) {
        error = EINVAL;
        return -1;
    }
    const int fd = _wopen(path16.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
    if (fd < 0) error = errno;
    // The C library refuses a folder with EACCES; say what it is.
    const DWORD attributes = GetFileAttributesW(path16.c_str());
    if (fd < 0 && error == EACCES && attributes != INVALID_FILE_ATTRIBUTES &&
        (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        error = EISDIR;
    }
    return fd;
}

}  // namespace

// error_ is set in the body: its own initializer runs after fd_'s.
CFileByteSource::CFileByteSource(const std::string& path) : fd_(-1) {
    fd_ = OpenForReading(path, error_);
}

// Binary mode, so that a CR LF reaches the reader as it was written.
CFileByteSource::CFileByteSource(StandardInput) : fd_(_fileno(stdin)), owned_(false) {
    if (fd_ < 0) {
        error_ = EBADF;
    } else if (_setmode(fd_, _O_BINARY) == -1) {
        error_ = errno;
    }
}

CFileByteSource::~CFileByteSource() {
    if (fd_ >= 0 && owned_) _close(fd_);
}

bool CFileByteSource::Read(char* buffer, std::size_t capacity, std::size_t& count) {
    count = 0;
    if (fd_ < 0 || error_ != 0) return false;
    constexpr std::size_t kLargestRead = 1u << 30;
    const int got = _read(fd_, buffer,
                          static_cast<unsigned>(capacity < kLargestRead ? capacity : kLargestRead));
    if (got >= 0) {
        count = static_cast<std::size_t>(got);
        return true;
    }
    error_ = errno;
    return false;
}
