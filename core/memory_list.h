// CMemoryList: the file list of a front end without a list view.
//
// A million rows must fit in little memory and a pass over them must cost the
// same per row whatever their number, so the list makes no heap allocation
// per row:
// - the names live one after the other in a few large blocks of text, and a
//   row holds only where its name starts, its length and its directory;
// - the rows of a list mostly share a few directories, so each directory is
//   held once and a row names it by number.
// A deleted or renamed row's old name stays in its block as garbage until
// there is more garbage than live text; the blocks are then rebuilt.
//
// The passes delete their old rows from the highest index down, after having
// appended the renamed rows behind them. Erasing each row from a vector at once
// would shift every later row each time and make that phase quadratic, so a
// run of descending deletions is only marked and the rows are compacted in
// one sweep before the list is next read or changed otherwise.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/text.h"

using vstring_view = std::basic_string_view<vchar>;

// A row to insert.
struct ListRow {
    vstring name;       // column 0: the file name, extension included
    vstring directory;  // column 1: ends with the platform's separator
};

// A row as the list holds it; valid until the list is next changed.
struct ListRowView {
    vstring_view name;
    const vstring& directory;
};

class CMemoryList {
  public:
    CMemoryList();
    ~CMemoryList();
    CMemoryList(const CMemoryList&) = delete;
    CMemoryList& operator=(const CMemoryList&) = delete;

    int32_t Count() const;
    // The row at index (0 <= index < Count()).
    ListRowView Row(int32_t index) const;
    // Inserts before index; index >= Count() appends, like a list view. A
    // negative index inserts nothing. A name is cut at 65,535 units (no
    // file system allows one that long).
    void Insert(int32_t index, vstring_view directory, vstring_view name);
    void Insert(int32_t index, const ListRow& row) { Insert(index, row.directory, row.name); }
    // Removes the row at index; every later row moves up by one. An index
    // outside the list removes nothing.
    void Delete(int32_t index);
    // Swaps the rows j and j + 1, where j = index + offset: offset -1 moves the
    // row at index up by one, offset 0 moves it down by one. Nothing happens
    // when either row lies outside the list.
    void Move(int32_t index, int32_t offset);
    void Clear();
    // Puts the rows in a new order: row k becomes the row that stood at
    // order[k] (a permutation of every index, e.g. core/name_sort.h's). The
    // names are then copied into new blocks in the new order, so that a pass
    // over the rows reads its names one after the other again rather than
    // all over the blocks (at a million rows that is most of a pass's time).
    void Reorder(const std::vector<int32_t>& order);

  private:
    struct StoredRow {
        uint32_t nameAt;      // block * kBlockUnits + offset in the block
        uint16_t nameLength;  // in units
        uint32_t directory;   // index into directories_
    };

    ListRowView ViewOf(const StoredRow& row) const;
    vstring_view NameOf(const StoredRow& row) const;
    StoredRow Store(vstring_view directory, vstring_view name);
    uint32_t StoreText(vstring_view name);
    uint32_t DirectoryNumber(vstring_view directory);
    void Compact() const;
    void RebuildTextIfMostlyGarbage() const;
    void RebuildTextInRowOrder() const;

    mutable std::vector<StoredRow> rows_;
    // Indices marked for deletion, strictly descending; they still stand in
    // rows_ until Compact.
    mutable std::vector<int32_t> pendingDeletes_;

    // The names' text: blocks of kBlockUnits units each; a name never spans
    // two blocks.
    mutable std::vector<std::unique_ptr<vchar[]>> blocks_;
    mutable std::size_t usedInLastBlock_ = 0;
    mutable std::size_t liveUnits_ = 0;
    mutable std::size_t garbageUnits_ = 0;

    // Every directory once, in a deque so that the views held by the index
    // stay valid as it grows.
    std::deque<vstring> directories_;
    std::unordered_map<vstring_view, uint32_t> directoryIndex_;
    uint32_t lastDirectory_ = 0;  // the directory of the last stored row
};
