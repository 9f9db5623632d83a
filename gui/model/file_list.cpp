/*
 * Keeps the file list's rows together with what was derived from them, and decides when that is
 * out of date. Changes to the inputs or rows alter one combined key. RefreshStamp compares it with
 * the last key seen and moves the stamp on, after which OutcomeOf empties each cached outcome as
 * it is next asked for. Conflicts carry their own key and are withheld once it differs from the
 * present one. Sorting reorders the rows and records column and direction, which the Note methods
 * drop when a change may have broken that order.
 */
#include "gui/model/file_list.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "core/identifiers.h"
#include "core/natural_order.h"
#include "gui/model/sorted_order.h"

namespace {

// The inputs' count sits above the rows' version: count 2 and version 5 give 0x0000000200000005.
constexpr int kInputsShift = 32;

// The sorted columns whose order a change of the rows can break: rows added
// or moved may stand anywhere, while a rename in place changes the name and
// the new name but leaves the directory and its order alone.
struct BrokenOrder {
    CFileList::RowChange change;
    bool name;
    bool directory;
    bool newName;
};
constexpr BrokenOrder kBrokenOrders[] = {
    {CFileList::RowChange::kAdded, true, true, true},
    {CFileList::RowChange::kMoved, true, true, true},
    {CFileList::RowChange::kRenamed, true, false, true},
};

bool BreaksOrderOf(const BrokenOrder& broken, int column) {
    if (column == ListColumn::kName) return broken.name;
    if (column == ListColumn::kDirectory) return broken.directory;
    if (column == ListColumn::kNewName) return broken.newName;
    return false;
}

}  // namespace

bool CFileList::StoredText(int32_t row, int column, View* text) const {
    if (column == ListColumn::kName) {
        *text = rows_.Name(row);
        return true;
    }
    if (column == ListColumn::kDirectory) {
        *text = rows_.Directory(row);
        return true;
    }
    return false;
}

uint64_t CFileList::OutcomeKey() const {
    return (static_cast<uint64_t>(inputsVersion_) << kInputsShift) | rows_.Version();
}

bool CFileList::RefreshStamp() {
    const uint64_t key = OutcomeKey();
    if (key == seenKey_) return false;
    seenKey_ = key;
    ++stamp_;
    return true;
}

// The stamp is written before the caller has filled anything in, so staleness is reported once per
// stamp: a second call finds the emptied outcome current.
CListRows::Outcome& CFileList::OutcomeOf(int32_t row, bool* stale) {
    CListRows::Outcome& outcome = rows_.OutcomeOf(row);
    *stale = outcome.stamp != stamp_;
    if (!*stale) return outcome;
    outcome.stamp = stamp_;
    outcome.state = static_cast<uint8_t>(RenameConflict::kNone);
    outcome.newName.clear();
    return outcome;
}

// The key comes from the caller and need not be the present one: conflicts found for older rows
// are stored, but CurrentConflict does not hand them out.
void CFileList::SetConflicts(std::vector<RenameConflict> conflicts, uint64_t key) {
    conflicts_ = std::move(conflicts);
    conflictsKey_ = key;
}

const RenameConflict* CFileList::CurrentConflict(int32_t row) const {
    if (!ConflictsAreCurrent() || row < 0 || static_cast<std::size_t>(row) >= conflicts_.size())
        return nullptr;
    return &conflicts_[static_cast<std::size_t>(row)];
}

bool CFileList::IsSortable(int column) {
    return column == ListColumn::kName || column == ListColumn::kDirectory ||
           column == ListColumn::kNewName;
}

bool CFileList::ClickSortsDescending(int column) const {
    return column == sortColumn_ && !sortDescending_;
}

std::vector<int32_t> CFileList::SortRows(int column, const std::vector<View>& texts,
                                         bool descending) {
    return ApplySortedOrder(column, SortedOrder(texts, descending), descending);
}

// The order must name each row once. With order {2, 0, 1}, old row 2 goes to place 0, so the
// result is {1, 2, 0}.
std::vector<int32_t> CFileList::ApplySortedOrder(int column, const std::vector<int32_t>& order,
                                                 bool descending) {
    std::vector<int32_t> placeOf(order.size());
    for (std::size_t place = 0; place < order.size(); ++place) {
        placeOf[static_cast<std::size_t>(order[place])] = static_cast<int32_t>(place);
    }
    rows_.Reorder(order);
    sortColumn_ = column;
    sortDescending_ = descending;
    return placeOf;
}

bool CFileList::NoteInputsChanged() {
    ++inputsVersion_;
    if (sortColumn_ != ListColumn::kNewName) return false;
    Unsort();
    return true;
}

bool CFileList::NoteRowsAppended(int32_t first) {
    if (sortColumn_ == kNoColumn) return false;
    if (sortColumn_ == ListColumn::kName || sortColumn_ == ListColumn::kDirectory) {
        // The stable sort keeps rows of equal texts in their order, so ties
        // stand as a sort would leave them.
        View before;
        View after;
        bool inOrder = true;
        // Only the new rows are checked, the first against the row before it; at index 0 there is
        // none, hence the start at 1. If nothing was appended, the sort stands.
        for (int32_t row = std::max(first, 1); inOrder && row < rows_.StoredCount(); ++row) {
            StoredText(row - 1, sortColumn_, &before);
            StoredText(row, sortColumn_, &after);
            const int order = CompareNatural(before, after);
            inOrder = sortDescending_ ? order >= 0 : order <= 0;
        }
        if (inOrder) return false;
    }
    Unsort();
    return true;
}

void CFileList::Unsort() {
    sortColumn_ = kNoColumn;
    sortDescending_ = false;
}

bool CFileList::NoteRowChange(RowChange change) {
    if (sortColumn_ == kNoColumn) return false;
    for (const BrokenOrder& broken : kBrokenOrders) {
        if (broken.change != change || !BreaksOrderOf(broken, sortColumn_)) continue;
        Unsort();
        return true;
    }
    return false;
}

// The stamp is not reset, since rows that stay could hold an outcome with the same low number.
// Clearing the seen key makes the next RefreshStamp advance it instead.
void CFileList::Forget() {
    ++inputsVersion_;
    seenKey_ = kNoKey;
    conflicts_.clear();
    conflictsKey_ = kNoKey;
    sortColumn_ = kNoColumn;
    sortDescending_ = false;
}
