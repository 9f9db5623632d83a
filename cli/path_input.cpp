/*
 * Cuts a byte source into paths, reading it through one fixed buffer. The path string carries an
 * unfinished path from one read to the next, and HandOn passes each finished one to the callback
 * and empties the string for reuse.
 */
#include "cli/path_input.h"

#include <array>
#include <cstring>

namespace {

// One read of the source; paths longer than this simply span reads.
constexpr std::size_t kReadSize = 64 * 1024;

constexpr char kLineFeed = '\n';
constexpr char kCarriageReturn = '\r';
constexpr char kNul = '\0';

char EndByteOf(PathEnds ends) { return ends == PathEnds::kNul ? kNul : kLineFeed; }

// Hands on the path gathered so far, if any, and starts the next one.
void HandOn(std::string& path, PathEnds ends, const std::function<void(const std::string&)>& each) {
    // Tested on the gathered path, not the buffer, so a CR that ends one read is still dropped
    // when its LF starts the next.
    if (ends == PathEnds::kLineFeed && !path.empty() && path.back() == kCarriageReturn) {
        path.pop_back();
    }
    if (!path.empty()) each(path);
    path.clear();
}

}  // namespace

bool ReadPaths(CByteSource& source, PathEnds ends,
               const std::function<void(const std::string& path)>& each) {
    const char end = EndByteOf(ends);
    std::array<char, kReadSize> buffer;
    std::string path;
    for (;;) {
        std::size_t count = 0;
        if (!source.Read(buffer.data(), buffer.size(), count)) return false;
        if (count == 0) break;
        const char* at = buffer.data();
        const char* const stop = at + count;
        while (const void* found = std::memchr(at, end, static_cast<std::size_t>(stop - at))) {
            const char* endOfPath = static_cast<const char*>(found);
            path.append(at, endOfPath);
            HandOn(path, ends, each);
            at = endOfPath + 1;
        }
        path.append(at, stop);
    }
    // With "a\nb", b is still held here; after "a\n" the path is empty and nothing is handed on.
    HandOn(path, ends, each);
    return true;
}
