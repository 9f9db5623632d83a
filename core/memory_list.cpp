#include "core/memory_list.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace {

// 64 Ki units (128 KiB) a block: large enough that blocks are few, small
// enough that a nearly empty last one costs nothing worth counting.
constexpr std::size_t kBlockShift = 16;
constexpr std::size_t kBlockUnits = std::size_t{1} << kBlockShift;
constexpr std::size_t kLongestName = std::numeric_limits<uint16_t>::max();
// The text is rebuilt once garbage outweighs live text and is worth a sweep.
constexpr std::size_t kLeastGarbageToRebuild = kBlockUnits;

}  // namespace

CMemoryList::CMemoryList() = default;
CMemoryList::~CMemoryList() = default;

int32_t CMemoryList::Count() const {
    return static_cast<int32_t>(rows_.size() - pendingDeletes_.size());
}

ListRowView CMemoryList::Row(int32_t index) const {
    // Rows in front of the smallest pending deletion have not moved yet, so
    // they can be read without compacting.
    if (!pendingDeletes_.empty() && index >= pendingDeletes_.back()) Compact();
    return ViewOf(rows_[static_cast<std::size_t>(index)]);
}

ListRowView CMemoryList::ViewOf(const StoredRow& row) const {
    return {NameOf(row), directories_[row.directory]};
}

vstring_view CMemoryList::NameOf(const StoredRow& row) const {
    const vchar* block = blocks_[row.nameAt >> kBlockShift].get();
    return {block + (row.nameAt & (kBlockUnits - 1)), row.nameLength};
}

void CMemoryList::Insert(int32_t index, vstring_view directory, vstring_view name) {
    if (index < 0) return;
    if (index >= Count()) {
        // An appended row lies behind every pending index, so those stay valid.
        rows_.push_back(Store(directory, name));
        return;
    }
    Compact();
    rows_.insert(rows_.begin() + index, Store(directory, name));
}

CMemoryList::StoredRow CMemoryList::Store(vstring_view directory, vstring_view name) {
    if (name.size() > kLongestName) name = name.substr(0, kLongestName);
    StoredRow row;
    row.nameAt = StoreText(name);
    row.nameLength = static_cast<uint16_t>(name.size());
    row.directory = DirectoryNumber(directory);
    return row;
}

uint32_t CMemoryList::StoreText(vstring_view name) {
    if (blocks_.empty() || usedInLastBlock_ + name.size() > kBlockUnits) {
        blocks_.push_back(std::make_unique<vchar[]>(kBlockUnits));
        usedInLastBlock_ = 0;
    }
    const std::size_t at = ((blocks_.size() - 1) << kBlockShift) + usedInLastBlock_;
    std::copy(name.begin(), name.end(), blocks_.back().get() + usedInLastBlock_);
    usedInLastBlock_ += name.size();
    liveUnits_ += name.size();
    return static_cast<uint32_t>(at);
}

uint32_t CMemoryList::DirectoryNumber(vstring_view directory) {
    // Rows come in runs of one directory: the last one answers most of them.
    if (!directories_.empty() && directories_[lastDirectory_] == directory) return lastDirectory_;
    const auto found = directoryIndex_.find(directory);
    if (found != directoryIndex_.end()) {
        lastDirectory_ = found->second;
        return lastDirectory_;
    }
    directories_.emplace_back(directory);
    lastDirectory_ = static_cast<uint32_t>(directories_.size() - 1);
    directoryIndex_.emplace(directories_.back(), lastDirectory_);
    return lastDirectory_;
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
    rows_.shrink_to_fit();
    pendingDeletes_.clear();
    blocks_.clear();
    usedInLastBlock_ = 0;
    liveUnits_ = 0;
    garbageUnits_ = 0;
    directories_.clear();
    directoryIndex_.clear();
    lastDirectory_ = 0;
}

void CMemoryList::Reorder(const std::vector<int32_t>& order) {
    Compact();
    std::vector<StoredRow> reordered;
    reordered.reserve(rows_.size());
    for (const int32_t from : order) reordered.push_back(rows_[static_cast<std::size_t>(from)]);
    rows_ = std::move(reordered);
    RebuildTextInRowOrder();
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
            garbageUnits_ += rows_[read].nameLength;
            liveUnits_ -= rows_[read].nameLength;
            continue;
        }
        rows_[write++] = rows_[read];
    }
    rows_.resize(write);
    pendingDeletes_.clear();
    RebuildTextIfMostlyGarbage();
}

void CMemoryList::RebuildTextIfMostlyGarbage() const {
    if (garbageUnits_ < kLeastGarbageToRebuild || garbageUnits_ < liveUnits_) return;
    RebuildTextInRowOrder();
}

void CMemoryList::RebuildTextInRowOrder() const {
    // The live names move into fresh blocks in row order; the old blocks go
    // together at the end (rows do not leave a block in any order).
    std::vector<std::unique_ptr<vchar[]>> fresh;
    std::size_t used = 0;
    for (StoredRow& row : rows_) {
        if (fresh.empty() || used + row.nameLength > kBlockUnits) {
            fresh.push_back(std::make_unique<vchar[]>(kBlockUnits));
            used = 0;
        }
        const vstring_view name = NameOf(row);
        std::copy(name.begin(), name.end(), fresh.back().get() + used);
        row.nameAt = static_cast<uint32_t>(((fresh.size() - 1) << kBlockShift) + used);
        used += row.nameLength;
    }
    blocks_ = std::move(fresh);
    usedInLastBlock_ = used;
    garbageUnits_ = 0;
}
