#include "gui/model/list_rows.h"

#include <cstddef>
#include <utility>

int32_t CListRows::Count() const {
    return static_cast<int32_t>(rows_.size() - pendingDeletes_.size());
}

const vstring& CListRows::Name(int32_t index) const {
    return rows_[static_cast<std::size_t>(index)].name;
}

const vstring& CListRows::Directory(int32_t index) const {
    return directories_[rows_[static_cast<std::size_t>(index)].directory];
}

uint32_t CListRows::InternDirectory(const vchar* directory) {
    if (!directories_.empty() && directories_[lastDirectory_] == directory) return lastDirectory_;
    vstring text(directory);
    auto found = directoryIndex_.find(text);
    if (found == directoryIndex_.end()) {
        const auto index = static_cast<uint32_t>(directories_.size());
        directories_.push_back(text);
        found = directoryIndex_.emplace(std::move(text), index).first;
    }
    lastDirectory_ = found->second;
    return lastDirectory_;
}

void CListRows::Append(const vchar* directory, const vchar* name) {
    ++version_;
    Row row;
    row.name = name;
    row.directory = InternDirectory(directory);
    rows_.push_back(std::move(row));
}

void CListRows::Insert(int32_t index, const vchar* directory, const vchar* name) {
    ++version_;
    Row row;
    row.name = name;
    row.directory = InternDirectory(directory);
    rows_.insert(rows_.begin() + index, std::move(row));
}

bool CListRows::CanDefer(int32_t index) const {
    return pendingDeletes_.empty() || index < pendingDeletes_.back();
}

void CListRows::MarkDeleted(int32_t index) {
    ++version_;
    pendingDeletes_.push_back(index);
}

void CListRows::Compact() {
    if (pendingDeletes_.empty()) return;
    std::vector<char> marked(rows_.size(), 0);
    for (int32_t index : pendingDeletes_) marked[static_cast<std::size_t>(index)] = 1;
    RemoveMarked(marked, pendingDeletes_.back());
    pendingDeletes_.clear();
}

void CListRows::Erase(const std::vector<int32_t>& ascending) {
    if (ascending.empty()) return;
    std::vector<char> marked(rows_.size(), 0);
    for (int32_t index : ascending) marked[static_cast<std::size_t>(index)] = 1;
    RemoveMarked(marked, ascending.front());
}

void CListRows::RemoveMarked(const std::vector<char>& marked, int32_t first) {
    ++version_;
    // Rows in front of the first mark stay where they are.
    auto write = static_cast<std::size_t>(first);
    for (std::size_t read = write; read < rows_.size(); ++read) {
        if (!marked[read]) rows_[write++] = std::move(rows_[read]);
    }
    rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(write), rows_.end());
    if (rows_.empty()) Clear();
}

void CListRows::SetName(int32_t index, const vchar* name) {
    Row& row = rows_[static_cast<std::size_t>(index)];
    row.name = name;
    row.outcome = Outcome{};
}

void CListRows::SwapWithNext(int32_t j) {
    ++version_;
    std::swap(rows_[static_cast<std::size_t>(j)], rows_[static_cast<std::size_t>(j) + 1]);
}

void CListRows::Clear() {
    ++version_;
    // An empty list lets go of its folders too.
    rows_.clear();
    rows_.shrink_to_fit();
    pendingDeletes_.clear();
    directories_.clear();
    directoryIndex_.clear();
    lastDirectory_ = 0;
}

void CListRows::Reorder(const std::vector<int32_t>& order) {
    ++version_;
    std::vector<Row> reordered;
    reordered.reserve(rows_.size());
    for (int32_t from : order)
        reordered.push_back(std::move(rows_[static_cast<std::size_t>(from)]));
    rows_ = std::move(reordered);
}
