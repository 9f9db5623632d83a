/*
 * Hands out an in-memory text piecewise: each Read copies from the front, then drops it.
 */
#include "core/byte_source.h"

#include <algorithm>
#include <cstring>

bool CMemoryByteSource::Read(char* buffer, std::size_t capacity, std::size_t& count) {
    count = std::min(capacity, bytes_.size());
    if (count > 0) std::memcpy(buffer, bytes_.data(), count);
    bytes_.remove_prefix(count);
    return true;
}
