#include "core/memory_list.h"

#include <cstddef>
#include <utility>

int32_t CMemoryList::Count() const {
    return static_cast<int32_t>(rows_.size() - pendingDeletes_.size());
}

const ListRow& CMemoryList::Row(int32_t index) const {
    // Rows in front of the smallest pending deletion have not moved yet, so
    // they can be read without compacting.
    if (!pendingDeletes_.empty() && index >= pendingDeletes_.back()) Compact();
    return rows_[static_cast<std::size_t>(index)];
}

void CMemoryList::Insert(int32_t index, ListRow row) {
    if (index < 0) return;
    if (index >= Count()) {
        // An appended row lies behind every pending index, so those stay valid.
        rows_.push_back(std::move(row));
        return;
    }
    Compact();
    rows_.insert(rows_.begin() + index, std::move(row));
}

void CMemoryList::Delete(int32_t index) {
    if (index < 0 || index >= Count()) return;
    // Below every pending index, the logical index is still the index in
    // rows_; anything else settles the pending deletions first.
    if (!pendingDeletes_.empty() && index >= pendingDeletes_.back()) Compact();
    pendingDeletes_.push_back(index);
}

void CMemoryList::Move(int32_t index, int32_t offset) {
    const int64_t first = static_cast<int64_t>(index) + offset;
    if (first < 0 || first + 1 >= Count()) return;
    Compact();
    std::swap(rows_[static_cast<std::size_t>(first)], rows_[static_cast<std::size_t>(first + 1)]);
}

void CMemoryList::Clear() {
    rows_.clear();
    pendingDeletes_.clear();
}

void CMemoryList::Compact() const {
    if (pendingDeletes_.empty()) return;
    // One sweep from the smallest marked index on: pendingDeletes_ is
    // descending, so walking it from its back visits the marks in row order.
    auto nextMark = pendingDeletes_.rbegin();
    std::size_t write = static_cast<std::size_t>(*nextMark);
    for (std::size_t read = write; read < rows_.size(); ++read) {
        if (nextMark != pendingDeletes_.rend() && static_cast<std::size_t>(*nextMark) == read) {
            ++nextMark;
            continue;
        }
        rows_[write++] = std::move(rows_[read]);
    }
    rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(write), rows_.end());
    pendingDeletes_.clear();
}
