/*
 * Tells of a damaged journal in one line on err, in the user's language, by placing smaller
 * messages (the two counts and where the copy is) inside a larger one.
 */
#include "cli/journal_damage_report.h"

#include "cli/command_steps.h"
#include "cli/messages_table.h"
#include "cli/text_conversion.h"
#include "core/journal.h"

namespace {

// How the copies of a damaged journal are named beside it.
constexpr const char* kDamagedCopySuffix = ".damaged-";

std::string CopyPath(const std::string& journalPath, int number) {
    return EscapeForMessage(journalPath + kDamagedCopySuffix + std::to_string(number));
}

// A keptCopy above 0 is the number of the copy: 2 for a journal "j" names "j.damaged-2". Any other
// value means none was kept, and the message then names the first and last of the copies' names.
std::string WhereKept(int keptCopy, const std::string& journalPath) {
    if (keptCopy > 0) return Text(Say::kDamagedKeptAs, {CopyPath(journalPath, keptCopy)});
    return Text(Say::kDamagedNotKept,
                {CopyPath(journalPath, 1), CopyPath(journalPath, kKeptDamagedCopies)});
}

}  // namespace

void ReportJournalDamage(const JournalDamage& damage, int keptCopy, const std::string& journalPath,
                         std::FILE* err) {
    if (!damage.found) return;
    const std::string line =
        Text(Say::kJournalDamaged, {EscapeForMessage(journalPath), std::to_string(damage.at),
                                    CountOf(Say::kOneRun, Say::kRuns, damage.lostPasses),
                                    CountOf(Say::kOneRename, Say::kRenames, damage.lostRenames),
                                    WhereKept(keptCopy, journalPath)}) +
        "\n";
    std::fputs(line.c_str(), err);
}
