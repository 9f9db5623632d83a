// The names file of apply (or standard input, for the PATH "-"), read as
// bytes a piece at a time: no text mode, no locale, every byte as it is on
// disk, and never more than the pass asks for.
#pragma once

#include <string>

#include "core/byte_source.h"

class CFileByteSource : public CByteSource {
  public:
    // Opens the file at `path` for reading.
    explicit CFileByteSource(const std::string& path);
    // Reads standard input, in binary mode; it is left open at the end.
    struct StandardInput {};
    explicit CFileByteSource(StandardInput);
    ~CFileByteSource() override;
    CFileByteSource(const CFileByteSource&) = delete;
    CFileByteSource& operator=(const CFileByteSource&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    // The errno value of the failed open or read; 0 while none failed. A
    // folder opens, and then fails to read.
    int Error() const { return error_; }

    bool Read(char* buffer, std::size_t capacity, std::size_t& count) override;

  private:
    int fd_;
    int error_ = 0;
    bool owned_ = true;  // closed at the end
};
