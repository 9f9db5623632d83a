// CMemoryList: the file list of a front end without a list view.
//
// The passes delete their old rows from the highest index down, after having
// appended the renamed rows behind them. Erasing each row from a vector at once
// would shift every later row each time and make that phase quadratic, so a
// run of descending deletions is only marked and the rows are compacted in
// one sweep before the list is next read or changed otherwise.
#pragma once

#include <cstdint>
#include <vector>

#include "core/text.h"

struct ListRow {
    vstring name;       // column 0: the file name, extension included
    vstring directory;  // column 1: ends with the platform's separator
};

class CMemoryList {
  public:
    int32_t Count() const;
    // The row at index (0 <= index < Count()).
    const ListRow& Row(int32_t index) const;
    // Inserts before index; index >= Count() appends, like a list view. A
    // negative index inserts nothing.
    void Insert(int32_t index, ListRow row);
    // Removes the row at index; every later row moves up by one. An index
    // outside the list removes nothing.
    void Delete(int32_t index);
    // Swaps the rows j and j + 1, where j = index + offset: offset -1 moves the
    // row at index up by one, offset 0 moves it down by one. Nothing happens
    // when either row lies outside the list.
    void Move(int32_t index, int32_t offset);
    void Clear();

  private:
    void Compact() const;

    mutable std::vector<ListRow> rows_;
    // Indices marked for deletion, strictly descending; they still stand in
    // rows_ until Compact.
    mutable std::vector<int32_t> pendingDeletes_;
};
