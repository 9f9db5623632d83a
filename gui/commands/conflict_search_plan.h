// The conflict search's plan: the pass's renames in its order, as the core's
// replay reads them (core/rename_conflicts.h), in little room. A rename is
// the row it renames and the place of its new name; its directory and old
// name are read from the rows the search works on, so that a million rows
// cost 8 bytes each beside their new names' text, not a PlannedRow of 56.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/rename_conflicts.h"
#include "gui/commands/conflict_search.h"

class CSearchPlan final : public CPlannedRows {
  public:
    explicit CSearchPlan(const CRowTexts& rows) : rows_(rows) {}
    // Room for this many renames, so that the list of them grows in place.
    void Reserve(std::size_t renames) { renames_.reserve(renames); }
    // The next rename of the pass: the row at `row` to newName.
    void Add(int32_t row, CRowTexts::View newName, bool madeInPart);
    std::size_t Count() const override { return renames_.size(); }
    PlannedRow Row(std::size_t index) const override;
    // The row of the rename at `index`.
    int32_t RowOf(std::size_t index) const { return renames_[index].row; }

  private:
    struct Rename {
        int32_t row;
        // Where the new name's header unit stands: the block's number times
        // kBlockUnits plus its place in the block.
        uint32_t at;
    };

    // The new names are kept in blocks of this many units that never move,
    // each name behind a unit holding its length and the made-in-part mark:
    // a million names cost their text and no allocation each, and no array
    // of them is ever copied into a larger one.
    static constexpr std::size_t kBlockUnits = std::size_t{1} << 16;
    static constexpr vchar kMadeInPartMark = 0x8000;

    const CRowTexts& rows_;
    std::vector<Rename> renames_;
    std::vector<std::unique_ptr<vchar[]>> blocks_;
    std::size_t lastBlockUsed_ = kBlockUnits;
};
