#include "gui/file_bytes.h"

#include <windows.h>

namespace {

// Read in pieces, so that a file of any size needs no 64-bit read count.
constexpr DWORD kChunkBytes = 1 << 16;

class FileHandle {
  public:
    explicit FileHandle(HANDLE handle) : handle_(handle) {}
    ~FileHandle() {
        if (IsOpen()) CloseHandle(handle_);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return handle_; }

  private:
    HANDLE handle_;
};

}  // namespace

std::optional<std::string> ReadFileBytes(const wchar_t* path) {
    if (path == nullptr || *path == 0) return std::nullopt;
    // Others may go on reading and writing the file meanwhile; it is only read.
    FileHandle file(CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsOpen()) return std::nullopt;
    std::string bytes;
    for (;;) {
        const std::size_t held = bytes.size();
        bytes.resize(held + kChunkBytes);
        DWORD read = 0;
        if (!ReadFile(file.Get(), &bytes[held], kChunkBytes, &read, nullptr)) return std::nullopt;
        bytes.resize(held + read);
        if (read == 0) return bytes;
    }
}
