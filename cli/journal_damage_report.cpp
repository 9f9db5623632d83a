#include "cli/journal_damage_report.h"

#include "cli/command_steps.h"
#include "cli/text_conversion.h"
#include "core/journal.h"

namespace {

// How the copies of a damaged journal are named beside it.
constexpr const char* kDamagedCopySuffix = ".damaged-";

std::string CopyPath(const std::string& journalPath, int number) {
    return EscapeForMessage(journalPath + kDamagedCopySuffix + std::to_string(number));
}

std::string WhereKept(int keptCopy, const std::string& journalPath) {
    if (keptCopy > 0)
        return "the damaged journal is kept as '" + CopyPath(journalPath, keptCopy) + "'";
    return "no copy of it was kept, as '" + CopyPath(journalPath, 1) + "' to '" +
           CopyPath(journalPath, kKeptDamagedCopies) + "' are there already";
}

}  // namespace

std::string Counted(std::size_t count, const char* noun) {
    return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

void ReportJournalDamage(const JournalDamage& damage, int keptCopy, const std::string& journalPath,
                         std::FILE* err) {
    if (!damage.found) return;
    std::fprintf(err,
                 "%s: the journal '%s' is damaged after byte %zu and is cut back there: %s and %s "
                 "after the damage could not be read and cannot be undone; %s\n",
                 kProgramName, EscapeForMessage(journalPath).c_str(), damage.at,
                 Counted(damage.lostPasses, "run").c_str(),
                 Counted(damage.lostRenames, "rename").c_str(),
                 WhereKept(keptCopy, journalPath).c_str());
}
