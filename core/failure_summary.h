// The text of the one box a window shows after a pass in which renames
// failed: how many files kept their names, a line for each of the first few
// with its new name and the reason, and a count of the others.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/text.h"

// The files named one by one; the others are only counted.
inline constexpr std::size_t kNamedFailures = 10;

struct FailedRename {
    vstring name;
    vstring newName;
    const vchar* reason = nullptr;  // one of the reason texts of core/messages.h
};

// Collects the failures of one pass: keeps the first kNamedFailures, counts all.
class CFailureList {
  public:
    void Add(const vchar* name, const vchar* newName, const vchar* reason);
    int32_t Count() const { return count_; }
    const std::vector<FailedRename>& Named() const { return named_; }
    // The box's text; meaningful only when Count() is not 0.
    vstring SummaryText() const;

  private:
    std::vector<FailedRename> named_;
    int32_t count_ = 0;
};
