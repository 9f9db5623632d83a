// CListRows: the rows of the file list, held for the owner-data list view.
//
// The list view only keeps the selection and the focus; the texts it shows
// are read from here. A million rows must fit in a few hundred megabytes, and
// nearly all rows of a list share a handful of folders, so each directory is
// stored once and a row holds its number. The names are stored one after
// the other in shared blocks of text, each ending with a zero, so that a row
// costs no allocation of its own; the text of names that left (deleted rows,
// old names) is given back once it outweighs the names in use (the live
// names are then copied into new blocks, row by row).
//
// The passes delete their old rows from the highest index down after having
// appended the renamed rows behind them. Erasing each one at once would shift
// every later row each time, so a run of descending deletions is only marked
// and removed in one sweep (Compact); until then the marked rows still stand
// at their places, and every index in front of the smallest mark is still the
// index of the same row.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

#include "core/text.h"

class CListRows {
  public:
    // What the list may later show about a row's rename, computed when the
    // row is drawn: the new name and why the rename would fail. `stamp` is the
    // number of the inputs it was computed from, so that changing the inputs
    // makes every row's copy stale at once; 0 means never computed.
    struct Outcome {
        vstring newName;
        uint32_t stamp = 0;
        uint8_t state = 0;
    };
    struct Row {
        const vchar* name = nullptr;  // in a block of names, ending with a zero
        uint32_t length = 0;
        uint32_t directory = 0;  // index into the interned directories
        // The row's slot among the outcomes plus one; 0 while none was made.
        uint32_t outcome = 0;
    };

    // Rows without the marked ones.
    int32_t Count() const;
    // Rows as they stand, the marked ones included: what the list view shows
    // until Compact.
    int32_t StoredCount() const { return static_cast<int32_t>(rows_.size()); }
    bool HasPendingDeletions() const { return !pendingDeletes_.empty(); }
    // Marked rows, strictly descending.
    const std::vector<int32_t>& PendingDeletions() const { return pendingDeletes_; }

    // Texts of a stored row (0 <= index < StoredCount()). The name's text
    // ends with a zero (data() is a C text); it stays where it is until the
    // row is renamed or a deletion or Clear gives back the text of names
    // that left.
    vstring_view Name(int32_t index) const;
    const vstring& Directory(int32_t index) const;

    // The cached outcome of a stored row, for the list to fill in. Only the
    // rows the list asks about get one (those drawn, mostly): the others
    // hold no room for it. The reference stays valid until the row leaves.
    Outcome& OutcomeOf(int32_t index);
    // How many rows hold an outcome now.
    std::size_t OutcomesHeld() const { return outcomes_.size() - freeOutcomes_.size(); }
    // The units the blocks of names hold, those of names that left included.
    std::size_t NameUnitsHeld() const { return liveUnits_ + deadUnits_; }
    // The interned number of a stored row's directory: rows with the same
    // number share the directory's text.
    uint32_t DirectoryNumber(int32_t index) const {
        return rows_[static_cast<std::size_t>(index)].directory;
    }
    // The interned directories, by number.
    const std::vector<vstring>& Directories() const { return directories_; }
    // The blocks the names are stored in, kNameBlockUnits units each. A
    // stored name's text is never written again, so another thread may read
    // it while it holds a block (the conflict search): the list lets go of a
    // block when it repacks or clears its names, and the block goes with the
    // last holder.
    using NameBlock = std::shared_ptr<vchar[]>;
    const std::vector<NameBlock>& NameBlocks() const { return nameBlocks_; }
    // A block holds this many units of names (128 KiB).
    static constexpr std::size_t kNameBlockUnits = std::size_t{1} << 16;
    // Changes with every change of the rows, their order included.
    uint32_t Version() const { return version_; }

    // Appends a row; the indexes of the marked rows stay valid.
    void Append(const vchar* directory, const vchar* name);
    // Inserts before index (0 <= index <= StoredCount(), no marks pending).
    void Insert(int32_t index, const vchar* directory, const vchar* name);
    // True when deleting index now can wait for Compact: it lies below every
    // mark. Otherwise the caller compacts first.
    bool CanDefer(int32_t index) const;
    void MarkDeleted(int32_t index);
    // Removes the marked rows in one sweep.
    void Compact();
    // Removes the rows at the given indexes (ascending, no marks pending) in
    // one sweep.
    void Erase(const std::vector<int32_t>& ascending);
    // Gives the stored row at index a new name; what was computed from the
    // old one is stale.
    void SetName(int32_t index, const vchar* name);
    // Swaps the stored rows at j and j + 1.
    void SwapWithNext(int32_t j);
    // Puts the rows in a new order: row k becomes the row that stood at
    // order[k] (a permutation of every index, no marks pending).
    void Reorder(const std::vector<int32_t>& order);
    void Clear();

  private:
    uint32_t InternDirectory(const vchar* directory);
    void RemoveMarked(const std::vector<char>& marked, int32_t first);
    // The row's outcome slot goes back for another row to use.
    void FreeOutcome(Row& row);
    // Copies name into the blocks and points the row at it.
    void StoreName(Row& row, const vchar* name);
    void DropName(const Row& row);
    // Copies the names in use into new blocks once those that left take
    // more room than they do.
    void RepackNames();

    // A deque: appending a pass's renamed rows to a million others never
    // copies them all into a larger array while the old one is still held.
    std::deque<Row> rows_;
    // The outcomes of the rows that have one; a deque, so that a new slot
    // moves none of the others. Freed slots are used again first.
    std::deque<Outcome> outcomes_;
    std::vector<uint32_t> freeOutcomes_;
    std::vector<NameBlock> nameBlocks_;
    // Units used in the last block; a full one makes the next name start a
    // new block.
    std::size_t lastBlockUsed_ = kNameBlockUnits;
    std::size_t liveUnits_ = 0;
    std::size_t deadUnits_ = 0;
    std::vector<int32_t> pendingDeletes_;
    std::vector<vstring> directories_;
    std::unordered_map<vstring, uint32_t> directoryIndex_;
    // Most rows arrive folder by folder: the last directory is looked up
    // without hashing.
    uint32_t lastDirectory_ = 0;
    uint32_t version_ = 0;
};
