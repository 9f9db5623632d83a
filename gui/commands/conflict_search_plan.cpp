#include "gui/commands/conflict_search_plan.h"

#include <algorithm>

void CSearchPlan::Add(int32_t row, CRowTexts::View newName, bool madeInPart) {
    // A name (at most kMaxPath units) and its header always fit one block.
    const std::size_t units = newName.size() + 1;
    if (lastBlockUsed_ + units > kBlockUnits) {
        blocks_.push_back(std::make_unique<vchar[]>(kBlockUnits));
        lastBlockUsed_ = 0;
    }
    vchar* header = blocks_.back().get() + lastBlockUsed_;
    header[0] = static_cast<vchar>(newName.size() | (madeInPart ? kMadeInPartMark : 0));
    std::copy(newName.begin(), newName.end(), header + 1);
    const std::size_t at = (blocks_.size() - 1) * kBlockUnits + lastBlockUsed_;
    renames_.push_back({row, static_cast<uint32_t>(at)});
    lastBlockUsed_ += units;
}

PlannedRow CSearchPlan::Row(std::size_t index) const {
    const Rename& rename = renames_[index];
    const vchar* header = blocks_[rename.at / kBlockUnits].get() + rename.at % kBlockUnits;
    const std::size_t length = header[0] & ~kMadeInPartMark;
    return {rows_.Directory(rename.row), rows_.Name(rename.row),
            CRowTexts::View(header + 1, length), (header[0] & kMadeInPartMark) != 0};
}
