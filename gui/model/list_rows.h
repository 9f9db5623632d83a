// CListRows: the rows of the file list, held for the owner-data list view.
//
// The list view only keeps the selection and the focus; the texts it shows
// are read from here. A million rows must fit in a few hundred megabytes, and
// nearly all rows of a list share a handful of folders, so each directory is
// stored once and a row holds its number.
//
// The passes delete their old rows from the highest index down after having
// appended the renamed rows behind them. Erasing each one at once would shift
// every later row each time, so a run of descending deletions is only marked
// and removed in one sweep (Compact); until then the marked rows still stand
// at their places, and every index in front of the smallest mark is still the
// index of the same row.
#pragma once

#include <cstdint>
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
        vstring name;
        uint32_t directory = 0;  // index into the interned directories
        Outcome outcome;
    };

    // Rows without the marked ones.
    int32_t Count() const;
    // Rows as they stand, the marked ones included: what the list view shows
    // until Compact.
    int32_t StoredCount() const { return static_cast<int32_t>(rows_.size()); }
    bool HasPendingDeletions() const { return !pendingDeletes_.empty(); }
    // Marked rows, strictly descending.
    const std::vector<int32_t>& PendingDeletions() const { return pendingDeletes_; }

    // Texts of a stored row (0 <= index < StoredCount()).
    const vstring& Name(int32_t index) const;
    const vstring& Directory(int32_t index) const;

    // The cached outcome of a stored row, for the list to fill in.
    Outcome& OutcomeOf(int32_t index) { return rows_[static_cast<std::size_t>(index)].outcome; }
    // The interned number of a stored row's directory: rows with the same
    // number share the directory's text.
    uint32_t DirectoryNumber(int32_t index) const {
        return rows_[static_cast<std::size_t>(index)].directory;
    }
    // The interned directories, by number.
    const std::vector<vstring>& Directories() const { return directories_; }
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

    std::vector<Row> rows_;
    std::vector<int32_t> pendingDeletes_;
    std::vector<vstring> directories_;
    std::unordered_map<vstring, uint32_t> directoryIndex_;
    // Most rows arrive folder by folder: the last directory is looked up
    // without hashing.
    uint32_t lastDirectory_ = 0;
    uint32_t version_ = 0;
};
