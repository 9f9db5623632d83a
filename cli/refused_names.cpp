/*
 * Refuses names that cannot be a file's own, by exact match against a small table, and words why a
 * rename failed.
 */
#include <algorithm>
#include <cstring>
#include <iterator>

#include "cli/exclusive_rename.h"
#include "cli/messages_table.h"

namespace {

struct NameRefusal {
    const char* name;
    const char* reason;
};

constexpr NameRefusal kRefusedNames[] = {
    {"", "the new name is empty"},
    {".", "the new name \".\" is the directory itself"},
    {"..", "the new name \"..\" is the parent directory"},
};

}  // namespace

// The first cause present wins: a refusal, then ready text, and the error code only when neither
// is set.
std::string RenameOutcome::Reason() const {
    if (refusal != nullptr) return SaidReason(refusal);
    if (!systemText.empty()) return systemText;
    return SystemReason(error);
}

bool NamesNoFile(const std::string& name) { return RefusalOfSpecialName(name) != nullptr; }

const char* RefusalOfSpecialName(const std::string& name) {
    // Must grow with the table: a longer entry would never be matched.
    constexpr std::size_t kLongestRefusedName = 2;  // ".."
    if (name.size() > kLongestRefusedName) return nullptr;
    for (const NameRefusal& refused : kRefusedNames) {
        if (name == refused.name) return refused.reason;
    }
    return nullptr;
}
