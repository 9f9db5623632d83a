#include "platform/windows/file_byte_source.h"

#include <algorithm>

namespace {

// ReadFile takes a 32-bit count: larger requests are served in parts.
constexpr std::size_t kLargestRead = 1u << 30;

HANDLE OpenForReading(const wchar_t* path) {
    if (path == nullptr || *path == 0) return INVALID_HANDLE_VALUE;
    // Others may go on reading and writing the file meanwhile; it is only read.
    return CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

CFileByteSource::CFileByteSource(const wchar_t* path) : handle_(OpenForReading(path)) {}

CFileByteSource::~CFileByteSource() {
    if (IsOpen()) CloseHandle(handle_);
}

bool CFileByteSource::Read(char* buffer, std::size_t capacity, std::size_t& count) {
    count = 0;
    if (!IsOpen()) return false;
    DWORD read = 0;
    const DWORD asked = static_cast<DWORD>(std::min(capacity, kLargestRead));
    if (!ReadFile(handle_, buffer, asked, &read, nullptr)) return false;
    count = read;
    return true;
}
