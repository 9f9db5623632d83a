// CFileList: the window's file list apart from the window. It holds the rows
// (CListRows), the key of the rows and inputs that the columns 変換後 and 状態
// are computed from, the stamp that makes every row's cached outcome stale at
// once, the conflicts found for the whole list under a key, and the column
// the rows were last sorted by.
//
// It includes no Windows header: the list view shows what it holds
// (gui/window/list_view_cells.h), and its tests run natively (tests/gui/model).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/rename_conflicts.h"
#include "core/text.h"
#include "gui/model/list_rows.h"

class CFileList {
  public:
    using View = std::basic_string_view<vchar>;
    // No key: what nothing was computed from.
    static constexpr uint64_t kNoKey = UINT64_MAX;
    static constexpr int kNoColumn = -1;

    CListRows& Rows() { return rows_; }
    const CListRows& Rows() const { return rows_; }

    // The text of a stored row's name or directory column, ending with a
    // zero; false for the columns the list computes (0 <= row <
    // Rows().StoredCount()).
    bool StoredText(int32_t row, int column, View* text) const;

    // --- What the computed columns were computed from ---
    // Changes with every change of the rows (their order included) and of
    // the inputs.
    uint64_t OutcomeKey() const;
    // The inputs changed: every new name is stale, and a list sorted by the
    // new names may no longer be in their order: it is then unsorted. True
    // when it was sorted before and is no longer.
    bool NoteInputsChanged();
    // Once for each new key: the stamp moves on, so that every cached
    // outcome is stale. True when it did (what was made for the old key,
    // such as the page's new names, is to be made again).
    bool RefreshStamp();
    // Every cached outcome is stale now, the key unchanged (new conflicts).
    void RenewStamp() { ++stamp_; }
    // The row's cached outcome. When it was made for an older stamp it is
    // emptied and given the current one, and *stale says so: the caller
    // fills it in.
    CListRows::Outcome& OutcomeOf(int32_t row, bool* stale);

    // --- The whole list's conflicts ---
    void SetConflicts(std::vector<RenameConflict> conflicts, uint64_t key);
    // True when the conflicts held are those of the current rows and inputs.
    bool ConflictsAreCurrent() const { return conflictsKey_ == OutcomeKey(); }
    uint64_t ConflictsKey() const { return conflictsKey_; }
    // The row's conflict when the conflicts are current and name the row;
    // nullptr otherwise.
    const RenameConflict* CurrentConflict(int32_t row) const;

    // --- Sorting by a column ---
    // The name, directory and new-name columns sort.
    static bool IsSortable(int column);
    // A click on a header sorts ascending; a second click on the column the
    // list is sorted by reverses.
    bool ClickSortsDescending(int column) const;
    // Puts the rows (no marks pending) in the order of texts[row], one text
    // a row, which may point into the rows: they are not read afterwards.
    // Returns for each old index the row's new place.
    std::vector<int32_t> SortRows(int column, const std::vector<View>& texts, bool descending);
    // The same with the order found beforehand (SortedOrder of the column's
    // texts, perhaps on another thread): row k becomes the row at order[k].
    std::vector<int32_t> ApplySortedOrder(int column, const std::vector<int32_t>& order,
                                          bool descending);
    // What changed the rows after a sort, as far as their order goes.
    enum class RowChange {
        kAdded,    // rows added (files added, a drop, the renamed rows of a pass)
        kMoved,    // rows moved by hand (▲/▼)
        kRenamed,  // a row's name changed in its place
    };
    // The shown order may no longer be the sorted one after `change`: the
    // list is then unsorted (a later click sorts ascending again). True when
    // it was sorted before and is no longer.
    bool NoteRowChange(RowChange change);
    // Rows were appended from the stored index `first` on: a list sorted by
    // names or folders stays sorted when they follow the last row in the
    // sorted order (the new names, which the window computes, are not
    // looked at: the list is unsorted). True when it was sorted before and
    // is no longer.
    bool NoteRowsAppended(int32_t first);
    // The column the list was last sorted by, or kNoColumn.
    int SortColumn() const { return sortColumn_; }
    bool SortDescending() const { return sortDescending_; }

    // A new window: unsorted, with nothing computed; the rows stay.
    void Forget();

  private:
    void Unsort();

    CListRows rows_;
    // Counts the changes of the inputs; with the rows' version it forms the key.
    uint32_t inputsVersion_ = 0;
    // The rows' cached outcomes hold this stamp while they are current.
    uint32_t stamp_ = 1;
    uint64_t seenKey_ = kNoKey;
    std::vector<RenameConflict> conflicts_;
    uint64_t conflictsKey_ = kNoKey;
    int sortColumn_ = kNoColumn;
    bool sortDescending_ = false;
};
