/*
 * Adds, renames, removes and reorders the rows of the file list while their texts lie elsewhere:
 * name characters in shared blocks, directories in an interned table, computed outcomes in
 * reusable slots. Moving a row copies its pointer and numbers and leaves those texts in place. A
 * row that leaves has to pass through DropName and FreeOutcome, or the unit counts and the free
 * slots go wrong. Compact and Erase both end in RemoveMarked, which clears the list when no row is
 * left and otherwise may repack the names.
 */
#include "gui/model/list_rows.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>

// Right only while each mark stands for a different row; CanDefer refuses an index that is marked
// already.
int32_t CListRows::Count() const {
    return static_cast<int32_t>(rows_.size() - pendingDeletes_.size());
}

vstring_view CListRows::Name(int32_t index) const {
    const Row& row = rows_[static_cast<std::size_t>(index)];
    return vstring_view(row.name, row.length);
}

void CListRows::StoreName(Row& row, const vchar* name) {
    const std::size_t length = std::char_traits<vchar>::length(name);
    // A name of a path's length always fits a block.
    const std::size_t units = std::min(length, kNameBlockUnits - 1) + 1;
    // With 65530 units used, a name of 9 characters needs 10; 65540 exceeds 65536, so it starts a
    // new block. The 6 units left over stay empty and enter neither count.
    if (lastBlockUsed_ + units > kNameBlockUnits) {
        nameBlocks_.push_back(NameBlock(new vchar[kNameBlockUnits]));
        lastBlockUsed_ = 0;
    }
    vchar* text = nameBlocks_.back().get() + lastBlockUsed_;
    std::char_traits<vchar>::copy(text, name, units - 1);
    text[units - 1] = 0;
    lastBlockUsed_ += units;
    liveUnits_ += units;
    row.name = text;
    row.length = static_cast<uint32_t>(units - 1);
}

void CListRows::DropName(const Row& row) {
    // The ending zero counts too, as in StoreName. Only the counts change here; the characters
    // stay readable in their block.
    const std::size_t units = std::size_t{row.length} + 1;
    liveUnits_ -= units;
    deadUnits_ += units;
}

void CListRows::RepackNames() {
    // Both limits must be passed: 70000 dead units against 60000 live ones repack, but against
    // 80000 they wait, and so does anything under one full block.
    if (deadUnits_ <= liveUnits_ || deadUnits_ < kNameBlockUnits) return;
    // The old blocks must live until the loop ends, because each row's name still points into them
    // while it is copied.
    std::vector<NameBlock> old;
    old.swap(nameBlocks_);
    lastBlockUsed_ = kNameBlockUnits;
    liveUnits_ = 0;
    deadUnits_ = 0;
    for (Row& row : rows_) StoreName(row, row.name);
}

const vstring& CListRows::Directory(int32_t index) const {
    return directories_[rows_[static_cast<std::size_t>(index)].directory];
}

CListRows::Outcome& CListRows::OutcomeOf(int32_t index) {
    Row& row = rows_[static_cast<std::size_t>(index)];
    if (row.outcome == 0) {
        if (freeOutcomes_.empty()) {
            outcomes_.emplace_back();
            // The size after the append is the new slot's index plus one, so the first slot gets 1
            // and 0 keeps meaning none.
            row.outcome = static_cast<uint32_t>(outcomes_.size());
        } else {
            row.outcome = freeOutcomes_.back();
            freeOutcomes_.pop_back();
        }
    }
    return outcomes_[row.outcome - 1];
}

void CListRows::FreeOutcome(Row& row) {
    if (row.outcome == 0) return;
    // What was computed for the row goes with it, the room of its text too.
    Outcome& slot = outcomes_[row.outcome - 1];
    vstring().swap(slot.newName);
    slot.stamp = 0;
    slot.state = 0;
    freeOutcomes_.push_back(row.outcome);
    row.outcome = 0;
}

uint32_t CListRows::InternDirectory(const vchar* directory) {
    // The emptiness test comes first because lastDirectory_ is 0 even when there is no directory 0
    // yet.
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
    StoreName(row, name);
    row.directory = InternDirectory(directory);
    rows_.push_back(std::move(row));
}

void CListRows::Insert(int32_t index, const vchar* directory, const vchar* name) {
    ++version_;
    Row row;
    StoreName(row, name);
    row.directory = InternDirectory(directory);
    rows_.insert(rows_.begin() + index, std::move(row));
}

bool CListRows::CanDefer(int32_t index) const {
    // With marks 9 and 7, index 5 can wait, while 7 and 8 cannot. This keeps the marks strictly
    // descending.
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
    // The last mark is the smallest, so the sweep can start there.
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
    // With five rows and marks at 1 and 3, row 2 moves to place 1 and row 4 to place 2; write ends
    // at 3 and the last two places are cut off.
    for (std::size_t read = write; read < rows_.size(); ++read) {
        if (marked[read]) {
            FreeOutcome(rows_[read]);
            DropName(rows_[read]);
        } else {
            rows_[write++] = std::move(rows_[read]);
        }
    }
    // Unmarked rows in this tail are leftovers of moved ones, whose names and outcomes are still
    // in use, so nothing is freed for them.
    rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(write), rows_.end());
    if (rows_.empty()) {
        Clear();
        return;
    }
    RepackNames();
}

void CListRows::SetName(int32_t index, const vchar* name) {
    Row& row = rows_[static_cast<std::size_t>(index)];
    // The new name may be read from the old one's place: it is copied first.
    DropName(row);
    StoreName(row, name);
    FreeOutcome(row);
    // Must come last, since it may give back the block that name points into.
    RepackNames();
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
    outcomes_.clear();
    outcomes_.shrink_to_fit();
    freeOutcomes_.clear();
    freeOutcomes_.shrink_to_fit();
    nameBlocks_.clear();
    nameBlocks_.shrink_to_fit();
    // Marks the missing block as full, so that the next StoreName makes one before it asks for the
    // last block.
    lastBlockUsed_ = kNameBlockUnits;
    liveUnits_ = 0;
    deadUnits_ = 0;
    pendingDeletes_.clear();
    directories_.clear();
    directoryIndex_.clear();
    lastDirectory_ = 0;
}

// In place, cycle by cycle: no second copy of the rows is held.
void CListRows::Reorder(const std::vector<int32_t>& order) {
    ++version_;
    std::vector<bool> placed(rows_.size(), false);
    for (std::size_t start = 0; start < rows_.size(); ++start) {
        if (placed[start]) continue;
        // Order {2, 0, 1} turns A B C into C A B: A is set aside, C goes to place 0, B to place 2,
        // and A fills place 1, where the cycle closes. An order that repeats an index might never
        // lead back to start.
        Row first = std::move(rows_[start]);
        std::size_t at = start;
        for (;;) {
            placed[at] = true;
            const auto from = static_cast<std::size_t>(order[at]);
            if (from == start) {
                rows_[at] = std::move(first);
                break;
            }
            rows_[at] = std::move(rows_[from]);
            at = from;
        }
    }
}
