#include "core/undo.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "core/messages.h"
#include "core/undo_tracked_files.h"

namespace {

struct ProblemText {
    UndoProblem problem;
    const vchar* text;
};

constexpr ProblemText kProblemTexts[] = {
    {UndoProblem::kReplaced, Message::kUndoReplaced},
    {UndoProblem::kChanged, Message::kUndoChanged},
    {UndoProblem::kOldNameTaken, Message::kUndoOldNameTaken},
    {UndoProblem::kVanished, Message::kUndoVanished},
    {UndoProblem::kRenameFailed, Message::kUndoRenameFailed},
};

// The newest renaming pass that no finished undo took back.
const JournalPass* TargetPass(const JournalContents& contents) {
    for (auto pass = contents.passes.rbegin(); pass != contents.passes.rend(); ++pass) {
        if (pass->kind != PassKind::kUndo && !IsPassUndone(contents, pass->id)) return &*pass;
    }
    return nullptr;
}

// The target pass first, then every undo of it that was cut short (it may
// have moved files already): their summaries, whose records are read from
// the journal as it is now.
std::vector<JournalPass> TrackedPasses(const JournalContents& contents, const JournalPass& target) {
    std::vector<JournalPass> passes{target};
    for (const JournalPass& pass : contents.passes) {
        if (pass.kind == PassKind::kUndo && !pass.ended && pass.target == target.id) {
            passes.push_back(pass);
        }
    }
    return passes;
}

// The file system as undo sees it: as it is, and once steps are applied, as
// it will be when they are done. Only the moves of names the journal gives
// more than one file are followed: no other file of the pass asks for any
// other name, so a plan of a million files that share no name follows none.
class CPlannedFiles {
  public:
    CPlannedFiles(CJournalFiles& files, const CTrackedFiles& tracked)
        : files_(files), tracked_(tracked) {}

    bool Identify(const TrackedFile& file, const vstring& name, FileId* identity) {
        const auto moved = Moved(file, name);
        if (moved == moved_.end()) return files_.Identify(*file.directory, name, identity);
        if (!moved->second) return false;
        *identity = *moved->second;
        return true;
    }
    // A name a planned step gives has no change time yet: it is a file's
    // original name, where no change time is looked at.
    bool ChangeTime(const TrackedFile& file, const vstring& name, uint64_t* change) {
        if (Moved(file, name) != moved_.end()) return false;
        return files_.ChangeTime(*file.directory, name, change);
    }
    void Apply(const TrackedFile& file, const UndoStep& step) {
        Note(file, step.currentName, std::nullopt);
        Note(file, step.originalName, step.identity);
    }

  private:
    using Place = std::pair<uint32_t, vstring>;
    using Moves = std::map<Place, std::optional<FileId>>;

    Moves::const_iterator Moved(const TrackedFile& file, const vstring& name) const {
        if (moved_.empty()) return moved_.end();
        return moved_.find({file.directoryNumber, name});
    }
    void Note(const TrackedFile& file, const vstring& name, std::optional<FileId> identity) {
        if (tracked_.MayBeShared(file.directoryNumber, name)) {
            moved_[{file.directoryNumber, name}] = identity;
        }
    }

    CJournalFiles& files_;
    const CTrackedFiles& tracked_;
    Moves moved_;
};

bool HasNumberOf(CPlannedFiles& folder, const TrackedFile& file, const vstring& name) {
    FileId found;
    return folder.Identify(file, name, &found) && found == file.identity;
}

// True when the file under `known` is the tracked one. Where the file system
// keeps no birth time a later file may have been given the freed number:
// then only the change time recorded right after the rename tells them
// apart. Under its original name the file is never renamed, only found, so
// the number is enough there.
bool HoldsFile(CPlannedFiles& folder, const TrackedFile& file, const KnownName& known) {
    if (!HasNumberOf(folder, file, known.name)) return false;
    if (file.identity.birth != 0 || known.name == file.original) return true;
    uint64_t change = 0;
    return known.change != 0 && folder.ChangeTime(file, known.name, &change) &&
           change == known.change;
}

// The names of the file, last named first.
std::reverse_iterator<std::vector<KnownName>::const_iterator> LastNamed(const TrackedFile& file) {
    return std::make_reverse_iterator(file.names.cbegin() +
                                      static_cast<std::ptrdiff_t>(file.nameCount));
}
std::reverse_iterator<std::vector<KnownName>::const_iterator> FirstNamed(const TrackedFile& file) {
    return file.names.crend();
}

// The step of a file found under none of its names: the name that holds its
// number without the change time recorded, else the name the pass gave.
void LostStep(CPlannedFiles& folder, const TrackedFile& file, UndoStep& step) {
    const auto numbered =
        std::find_if(LastNamed(file), FirstNamed(file),
                     [&](const KnownName& known) { return HasNumberOf(folder, file, known.name); });
    if (numbered != FirstNamed(file)) {
        step.currentName = numbered->name;
        step.problem = UndoProblem::kChanged;
        return;
    }
    step.currentName = file.lastName;
    FileId other;
    step.problem = folder.Identify(file, file.lastName, &other) ? UndoProblem::kReplaced
                                                                : UndoProblem::kVanished;
}

// How a file that can go back goes: straight to its original name, or,
// where the original name names the file itself (case is folded), through
// a temporary name.
enum class Return { kDirect, kThroughTemporary };

// Where the file is now and whether it can go back, into step (and how, into
// way); false when it is back under its original name already.
bool Locate(CPlannedFiles& folder, const TrackedFile& file, UndoStep& step, Return& way) {
    step.directory = *file.directory;
    step.originalName = file.original;
    step.identity = file.identity;
    step.problem = UndoProblem::kNone;
    way = Return::kDirect;
    const auto current =
        std::find_if(LastNamed(file), FirstNamed(file),
                     [&](const KnownName& known) { return HoldsFile(folder, file, known); });
    if (current == FirstNamed(file)) {
        LostStep(folder, file, step);
        return true;
    }
    step.currentName = current->name;
    if (step.currentName == step.originalName) return false;
    FileId atOriginal;
    // The original name may name the file itself where case is folded.
    if (folder.Identify(file, file.original, &atOriginal)) {
        if (atOriginal != file.identity) {
            step.problem = UndoProblem::kOldNameTaken;
        } else {
            way = Return::kThroughTemporary;
        }
    }
    return true;
}

bool RenameBack(CJournal& journal, const UndoStep& step, Return way) {
    CJournalFiles& files = journal.Files();
    const auto rename = [&](const vstring& from, const vstring& to) {
        return files.Rename(step.directory, from, to);
    };
    if (way == Return::kThroughTemporary) {
        return journal.JournaledRenameThroughTemporary(step.directory, step.identity,
                                                       step.currentName, step.originalName, rename);
    }
    return journal.JournaledRename(step.directory, step.identity, step.currentName,
                                   step.originalName, rename);
}

UndoTarget TargetOf(const JournalPass& pass, std::size_t files) {
    return {pass.id, pass.time, pass.kind, files};
}

// Where the steps go: to the observer, or into the plan; counted either way.
class CStepReport {
  public:
    CStepReport(const UndoStepObserver& observer, UndoPlan& plan)
        : observer_(observer), plan_(plan) {}

    void Tell(const UndoStep& step) {
        ++steps_;
        if (step.problem == UndoProblem::kNone) ++restored_;
        if (observer_) {
            observer_(step);
        } else {
            plan_.steps.push_back(step);
        }
    }
    // What the steps of a found pass amount to.
    UndoResult Result() const {
        if (restored_ == steps_) return UndoResult::kUndone;
        return restored_ == 0 ? UndoResult::kNothingRestored : UndoResult::kPartlyUndone;
    }

  private:
    const UndoStepObserver& observer_;
    UndoPlan& plan_;
    std::size_t steps_ = 0;
    std::size_t restored_ = 0;
};

// The journal was opened but its intents could not be read back, or it has
// no room for the undo's records.
UndoOutcome JournalUnusableOnceOpen(UndoOutcome outcome) {
    outcome.opened = JournalOpenResult::kUnreadable;
    outcome.result = UndoResult::kJournalFailed;
    return outcome;
}

// Opens the journal, noting how in outcome, with what it found of a damaged
// end; a journal that does not open fails the undo.
bool OpenJournal(CJournal& journal, UndoOutcome& outcome) {
    outcome.opened = journal.Open();
    outcome.damage = journal.Damage();
    outcome.keptDamagedCopy = journal.KeptDamagedCopy();
    if (outcome.opened == JournalOpenResult::kOpened) return true;
    outcome.result = UndoResult::kJournalFailed;
    return false;
}

// The pass to take back with its files, read from the open journal; false
// (outcome set, journal closed) when there is none or it cannot be read.
bool ReadTarget(CJournal& journal, UndoOutcome& outcome, CTrackedFiles& files,
                CTrackedFiles::Use use) {
    const JournalPass* target = TargetPass(journal.Contents());
    if (target == nullptr) {
        journal.Close();
        outcome.result = UndoResult::kNothingToUndo;
        return false;
    }
    if (!files.Read(journal, TrackedPasses(journal.Contents(), *target), use)) {
        journal.Close();
        outcome = JournalUnusableOnceOpen(std::move(outcome));
        return false;
    }
    outcome.plan.found = true;
    outcome.plan.target = TargetOf(*target, files.Count());
    outcome.targetCut = outcome.damage.cutPass == target->id;
    return true;
}

// Takes the files back one after the other, each looked at right before it
// goes back, as the steps before it change the folder. False when progress
// stopped it before the last file.
bool RestoreFiles(CJournal& journal, CTrackedFiles& files, const UndoProgress& progress,
                  CStepReport& report) {
    CPlannedFiles folder(journal.Files(), files);
    TrackedFile file;
    UndoStep step;
    const std::size_t total = files.Count();
    for (std::size_t done = 1; files.Next(file); ++done) {
        Return way = Return::kDirect;
        if (Locate(folder, file, step, way)) {
            // Once the journal cannot be written nothing more is renamed.
            if (step.problem == UndoProblem::kNone &&
                (journal.WriteFailed() || !RenameBack(journal, step, way))) {
                step.problem = UndoProblem::kRenameFailed;
            }
            report.Tell(step);
        }
        if (progress && !progress(done, total) && done < total) return false;
    }
    return true;
}

// Plans the steps of the open journal's pass to undo into plan (found, the
// target, and, without an observer, the steps); the result they amount to,
// or nullopt when its records could not be read back.
std::optional<UndoResult> PlanSteps(CJournal& journal, const UndoStepObserver& observer,
                                    UndoPlan& plan) {
    const JournalPass* target = TargetPass(journal.Contents());
    if (target == nullptr) return UndoResult::kNothingToUndo;
    CTrackedFiles files;
    if (!files.Read(journal, TrackedPasses(journal.Contents(), *target),
                    CTrackedFiles::Use::kPlan)) {
        return std::nullopt;
    }
    plan.found = true;
    plan.target = TargetOf(*target, files.Count());
    CStepReport report(observer, plan);
    CPlannedFiles planned(journal.Files(), files);
    TrackedFile file;
    UndoStep step;
    while (files.Next(file)) {
        Return way = Return::kDirect;
        if (!Locate(planned, file, step, way)) continue;
        if (step.problem == UndoProblem::kNone) planned.Apply(file, step);
        report.Tell(step);
    }
    return report.Result();
}

}  // namespace

const vchar* UndoProblemMessage(UndoProblem problem) {
    for (const ProblemText& entry : kProblemTexts) {
        if (entry.problem == problem) return entry.text;
    }
    return nullptr;
}

bool IsPassUndone(const JournalContents& contents, uint64_t id) {
    return std::any_of(contents.passes.begin(), contents.passes.end(), [&](const JournalPass& p) {
        return p.kind == PassKind::kUndo && p.ended && p.target == id;
    });
}

bool HasPassToUndo(const JournalContents& contents) { return TargetPass(contents) != nullptr; }

std::optional<UndoPlan> PlanUndo(CJournal& journal) {
    UndoPlan plan;
    if (!PlanSteps(journal, UndoStepObserver(), plan)) return std::nullopt;
    return plan;
}

UndoOutcome PlanUndoOnly(CJournal& journal, const UndoStepObserver& steps) {
    UndoOutcome outcome;
    if (!OpenJournal(journal, outcome)) return outcome;
    const std::optional<UndoResult> result = PlanSteps(journal, steps, outcome.plan);
    journal.Close();
    if (!result) return JournalUnusableOnceOpen(std::move(outcome));
    outcome.targetCut = outcome.plan.found && outcome.damage.cutPass == outcome.plan.target.id;
    outcome.result = *result;
    return outcome;
}

UndoOutcome PlanUndoOnly(CJournal& journal) { return PlanUndoOnly(journal, UndoStepObserver()); }

UndoOutcome RunUndo(CJournal& journal, const UndoProgress& progress,
                    const UndoStepObserver& steps) {
    UndoOutcome outcome;
    if (!OpenJournal(journal, outcome)) return outcome;
    CTrackedFiles files;
    if (!ReadTarget(journal, outcome, files, CTrackedFiles::Use::kRun)) return outcome;
    // A pass whose renames all failed gave no file a name: there is nothing
    // to put back, and no undo is recorded, so that it stays the one to undo
    // as a pass none of whose files can go back does.
    if (files.Count() == 0) {
        journal.Close();
        outcome.result = UndoResult::kNothingRestored;
        return outcome;
    }
    // Without room for its records the undo renames nothing.
    if (!journal.ReserveForRows(files.Count())) {
        journal.Close();
        return JournalUnusableOnceOpen(std::move(outcome));
    }
    journal.BeginPass(PassKind::kUndo, outcome.plan.target.id);
    CStepReport report(steps, outcome.plan);
    const bool finished = RestoreFiles(journal, files, progress, report);
    UndoResult result = finished ? report.Result() : UndoResult::kStopped;
    // Only an undo that put files back and went through counts: one that
    // stopped or could put none back leaves its pass open (when it wrote
    // anything at all), so that its pass stays the one to undo.
    const bool ends = result == UndoResult::kUndone || result == UndoResult::kPartlyUndone;
    const bool written = ends ? journal.EndPass(true) : journal.LeavePass();
    journal.Close();
    if (!written) result = UndoResult::kJournalFailed;
    outcome.result = result;
    return outcome;
}

UndoOutcome RunUndo(CJournal& journal, const UndoProgress& progress) {
    return RunUndo(journal, progress, UndoStepObserver());
}

UndoOutcome RunUndo(CJournal& journal) { return RunUndo(journal, UndoProgress()); }

UndoOutcome SkipUndo(CJournal& journal) {
    UndoOutcome outcome;
    if (!OpenJournal(journal, outcome)) return outcome;
    CTrackedFiles files;
    if (!ReadTarget(journal, outcome, files, CTrackedFiles::Use::kRun)) return outcome;
    // An undo without a rename: the pass counts as undone.
    journal.BeginPass(PassKind::kUndo, outcome.plan.target.id);
    const bool written = journal.EndPass(true);
    journal.Close();
    outcome.result = written ? UndoResult::kSkipped : UndoResult::kJournalFailed;
    return outcome;
}
