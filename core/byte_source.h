// A stream of bytes handed over a piece at a time, so that the core can read
// a file through the platform without the file being read whole first.
#pragma once

#include <cstddef>
#include <string_view>

class CByteSource {
  public:
    virtual ~CByteSource() = default;

    // Reads at most `capacity` bytes into `buffer` and sets `count` to the
    // number read: 0 only at the end of the bytes. Returns false when the
    // read failed; the source then gives nothing more.
    virtual bool Read(char* buffer, std::size_t capacity, std::size_t& count) = 0;
};

// The bytes of a buffer the caller keeps alive.
class CMemoryByteSource : public CByteSource {
  public:
    explicit CMemoryByteSource(std::string_view bytes) : bytes_(bytes) {}

    bool Read(char* buffer, std::size_t capacity, std::size_t& count) override;

    // The bytes not handed out yet.
    std::size_t Left() const { return bytes_.size(); }

  private:
    std::string_view bytes_;
};
