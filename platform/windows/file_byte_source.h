// A file read through the platform as a stream of bytes, a piece at a time.
#pragma once

#include <windows.h>

#include "core/byte_source.h"

class CFileByteSource : public CByteSource {
  public:
    // Opens the file at path for reading; an empty path opens nothing.
    explicit CFileByteSource(const wchar_t* path);
    ~CFileByteSource() override;
    CFileByteSource(const CFileByteSource&) = delete;
    CFileByteSource& operator=(const CFileByteSource&) = delete;

    // False for a missing file, a folder or an empty path.
    bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE; }

    bool Read(char* buffer, std::size_t capacity, std::size_t& count) override;

  private:
    HANDLE handle_;
};
