/*
 * Reads a file through raw descriptor calls into the caller's string. A guard object owns the
 * descriptor as soon as it is open and closes it on return, while a loop appends chunks until read
 * reports the end or an error.
 */
#include "cli/file_contents.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

constexpr std::size_t kChunkSize = 65536;

// Closes the descriptor on every way out of ReadFileContents.
class CFileDescriptor {
  public:
    explicit CFileDescriptor(int fd) : fd_(fd) {}
    ~CFileDescriptor() {
        if (fd_ >= 0) close(fd_);
    }
    CFileDescriptor(const CFileDescriptor&) = delete;
    CFileDescriptor& operator=(const CFileDescriptor&) = delete;
    int Get() const { return fd_; }

  private:
    int fd_;
};

// Reads until the end of the file; 0 or the errno value of the failed read.
int ReadToEnd(int fd, std::string& bytes) {
    char chunk[kChunkSize];
    for (;;) {
        const ssize_t got = read(fd, chunk, sizeof chunk);
        if (got == 0) return 0;
        if (got < 0) {
            // A signal came before any byte did, so the same read is tried again.
            if (errno == EINTR) continue;
            return errno;
        }
        bytes.append(chunk, static_cast<std::size_t>(got));
    }
}

}  // namespace

int ReadFileContents(const std::string& path, std::string& bytes) {
    bytes.clear();
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    const CFileDescriptor file(fd);
    struct stat status {};
    // The size only reserves memory: the loop still reads to the actual end, even if the file has
    // grown.
    if (fstat(file.Get(), &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0) {
        bytes.reserve(static_cast<std::size_t>(status.st_size));
    }
    const int error = ReadToEnd(file.Get(), bytes);
    // Drops the chunks that arrived before the failure.
    if (error != 0) bytes.clear();
    return error;
}
