// Standard output written as it is made, in blocks, for output that grows
// with the number of files (undo's pairs and list): a run of a million files
// never holds all of it.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

class CStreamedOutput {
  public:
    CStreamedOutput(std::FILE* out, std::FILE* err) : out_(out), err_(err) {}

    void Append(std::string_view text);
    // Writes what is left and flushes; false when any write failed, which
    // is then told on err once.
    bool Finish();

  private:
    // The output is written once this much of it is waiting.
    static constexpr std::size_t kBlockBytes = std::size_t{1} << 16;

    void WriteBlock();

    std::FILE* out_;
    std::FILE* err_;
    std::string block_;
    int error_ = 0;  // of the first write that failed
};
