#include "cli/journaled_run.h"

#include <string>

#include "cli/journal_damage_report.h"
#include "cli/messages_table.h"
#include "cli/system_journal_files.h"
#include "core/forwarding_interface.h"
#include "core/identifiers.h"
#include "core/journal.h"
#include "core/journaled_interface.h"
#include "core/messages.h"
#include "core/rename_telling_interface.h"

namespace {

// Reads the list's rows for the identities taken ahead, their directories
// made absolute as the journal writes them (once for each run of rows that
// share one).
class CPassRows {
  public:
    CPassRows(CEngineInterface& ui, CJournalFiles& files) : ui_(ui), files_(files) {}

    bool Read(std::size_t row, vstring& directory, vstring& name) {
        const int32_t index = static_cast<int32_t>(row);
        vchar buffer[kMaxPath];
        // The texts are taken by the lengths GetItemText gives, so that each
        // is compared and copied at once rather than measured a unit at a
        // time first.
        const int32_t directoryUnits =
            ui_.GetItemText(index, ListColumn::kDirectory, buffer, kMaxPath);
        if (directoryUnits <= 0) return false;
        const vstring_view listed(buffer, static_cast<std::size_t>(directoryUnits));
        if (!SameText(listed_, listed)) {
            listed_.assign(listed);
            known_ = files_.AbsoluteDirectory(listed_, &absolute_);
            written_ = nullptr;
        }
        if (!known_) return false;
        const int32_t nameUnits = ui_.GetItemText(index, ListColumn::kName, buffer, kMaxPath);
        if (nameUnits <= 0) return false;
        // The caller's string already holds this directory when this wrote
        // it there last (CIdentityPrefetch::RowReader).
        if (written_ != &directory) {
            directory = absolute_;
            written_ = &directory;
        }
        name.assign(buffer, static_cast<std::size_t>(nameUnits));
        return true;
    }

  private:
    CEngineInterface& ui_;
    CJournalFiles& files_;
    vstring listed_;
    vstring absolute_;
    bool known_ = false;
    const vstring* written_ = nullptr;  // the string absolute_ was last written to
};

}  // namespace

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
    CRenameTellingInterface telling(ui, *files);
    CJournaledInterface journaled(telling, journal);
    // The pass renames at most the rows of the list.
    const std::size_t rows = static_cast<std::size_t>(ui.GetItemCount());
    if (!journaled.BeginPass(kind, rows)) return JournaledRunResult::kRefused;
    ReportJournalDamage(journal.Damage(), journal.KeptDamagedCopy(), path, err);
    CPassRows passRows(ui, *files);
    files->TakeIdentitiesAhead(rows,
                               [&passRows](std::size_t row, vstring& directory, vstring& name) {
                                   return passRows.Read(row, directory, name);
                               });
    pass(journaled);
    files->StopTakingIdentities();
    return journaled.EndPass() ? JournaledRunResult::kRan : JournaledRunResult::kStopped;
}
