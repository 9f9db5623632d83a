/*
 * Collects the failed renames of a pass and builds the message about them. Add counts each failure
 * but stores only the first few; SummaryText lists those and derives the rest from the count.
 */
#include "core/failure_summary.h"

#include "core/messages.h"

namespace {

constexpr vchar kLineFeed = VX_T('\n');

}  // namespace

void CFailureList::Add(const vchar* name, const vchar* newName, const vchar* reason) {
    ++count_;
    if (named_.size() >= kNamedFailures) return;
    // The reason is kept as a bare pointer, so its text must outlive the list.
    named_.push_back({name != nullptr ? name : VX_T(""), newName != nullptr ? newName : VX_T(""),
                      reason != nullptr ? reason : Message::kReasonOther});
}

vstring CFailureList::SummaryText() const {
    vstring text = Message::CountText(count_) + Message::kKeptNamesHead + kLineFeed;
    for (const FailedRename& failure : named_) {
        text += kLineFeed;
        text += failure.name + Message::kRenameArrow + failure.newName + Message::kReasonSeparator +
                failure.reason;
    }
    // With 13 failures, 10 are named and 3 are left for the closing line.
    const int32_t others = count_ - static_cast<int32_t>(named_.size());
    if (others > 0) {
        text += kLineFeed;
        text += Message::kOthersOpen + Message::CountText(others) + Message::kOthersClose;
    }
    return text;
}
