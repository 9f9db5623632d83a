#include "cli/journaled_run.h"

#include <string>

#include "cli/journal_damage_report.h"
#include "cli/messages_table.h"
#include "cli/system_journal_files.h"
#include "core/journal.h"
#include "core/journaled_interface.h"
#include "core/messages.h"

JournaledRunResult RunJournaled(CEngineInterface& ui, PassKind kind, std::FILE* err,
                                const std::function<void(CEngineInterface&)>& pass) {
    if (JournalingTurnedOff()) {
        pass(ui);
        return JournaledRunResult::kRan;
    }
    std::string error;
    const std::string path = JournalPath(error);
    if (path.empty()) {
        std::fprintf(err, "%s\n", Text(Say::kNothingRenamedBecause, {SaidReason(error)}).c_str());
        return JournaledRunResult::kRefused;
    }
    const std::unique_ptr<CSystemJournalFiles> files = MakeSystemJournalFiles(path, err);
    CJournal journal(*files);
    CJournaledInterface journaled(ui, journal);
    // The pass renames at most the rows of the list.
    const std::size_t rows = static_cast<std::size_t>(ui.GetItemCount());
    if (!journaled.BeginPass(kind, rows)) return JournaledRunResult::kRefused;
    ReportJournalDamage(journal.Damage(), journal.KeptDamagedCopy(), path, err);
    pass(journaled);
    return journaled.EndPass() ? JournaledRunResult::kRan : JournaledRunResult::kStopped;
}
