#include "core/undo.h"

#include <algorithm>
#include <map>
#include <optional>
#include <tuple>
#include <utility>

#include "core/messages.h"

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

// A name the journal gave a file, with the change time recorded right after
// the rename that gave it (0: none).
struct KnownName {
    vstring name;
    uint64_t change = 0;
};

// One file the target pass renamed, and every name the journal gave it.
struct TrackedFile {
    vstring directory;
    FileId identity;
    vstring original;              // its name before the pass
    vstring lastName;              // the name the pass's last rename gave it
    std::vector<KnownName> names;  // in the order the journal names them
    std::size_t lastIntent = 0;    // the position of its last intent in the pass
};

using FileKey = std::tuple<vstring, uint64_t, uint64_t>;

FileKey KeyOf(const JournalPass& pass, const JournalIntent& intent) {
    return {pass.DirectoryOf(intent), intent.identity.volume, intent.identity.file};
}

// True unless the outcome record says the rename failed: a pass killed
// right after a rename leaves its intent without outcome, and whether it
// happened is seen from where the file is.
bool MayHaveRenamed(const JournalIntent& intent) {
    return intent.outcome != IntentOutcome::kFailed;
}

KnownName NameGiven(const JournalIntent& intent) { return {intent.newName, intent.change}; }

// The target pass first, then every undo of it that was cut short (it may
// have moved files already), each with its intents as the journal holds
// them now; nullopt when the journal could not be read again.
std::optional<std::vector<JournalPass>> ReadTrackedPasses(CJournal& journal,
                                                          const JournalPass& target) {
    std::vector<JournalPass> passes{target};
    for (const JournalPass& pass : journal.Contents().passes) {
        if (pass.kind == PassKind::kUndo && !pass.ended && pass.target == target.id) {
            passes.push_back(pass);
        }
    }
    if (!journal.ReadIntents(passes)) return std::nullopt;
    return passes;
}

// The files the target pass renamed (a rename that failed moved nothing),
// last renamed first.
std::vector<TrackedFile> TrackFiles(const std::vector<JournalPass>& passes) {
    const JournalPass& target = passes.front();
    std::vector<TrackedFile> files;
    std::map<FileKey, std::size_t> index;
    for (std::size_t k = 0; k < target.intents.size(); ++k) {
        const JournalIntent& intent = target.intents[k];
        if (!MayHaveRenamed(intent)) continue;
        const auto [slot, added] = index.try_emplace(KeyOf(target, intent), files.size());
        if (added) {
            files.push_back({target.DirectoryOf(intent),
                             intent.identity,
                             intent.oldName,
                             {},
                             {KnownName{intent.oldName, 0}},
                             0});
        }
        TrackedFile& file = files[slot->second];
        file.names.push_back(NameGiven(intent));
        file.lastName = intent.newName;
        file.lastIntent = k;
    }
    for (auto undo = passes.begin() + 1; undo != passes.end(); ++undo) {
        for (const JournalIntent& intent : undo->intents) {
            const auto found = index.find(KeyOf(*undo, intent));
            if (found == index.end() || !MayHaveRenamed(intent)) continue;
            files[found->second].names.push_back(NameGiven(intent));
        }
    }
    std::sort(files.begin(), files.end(), [](const TrackedFile& a, const TrackedFile& b) {
        return a.lastIntent > b.lastIntent;
    });
    return files;
}

// The file system as undo sees it: as it is, and once steps are applied, as
// it will be when they are done.
class CPlannedFiles {
  public:
    explicit CPlannedFiles(CJournalFiles& files) : files_(files) {}

    bool Identify(const vstring& directory, const vstring& name, FileId* identity) {
        const auto moved = moved_.find({directory, name});
        if (moved == moved_.end()) return files_.Identify(directory, name, identity);
        if (!moved->second) return false;
        *identity = *moved->second;
        return true;
    }
    // A name a planned step gives has no change time yet: it is a file's
    // original name, where no change time is looked at.
    bool ChangeTime(const vstring& directory, const vstring& name, uint64_t* change) {
        if (moved_.count({directory, name}) != 0) return false;
        return files_.ChangeTime(directory, name, change);
    }
    void Apply(const UndoStep& step) {
        moved_[{step.directory, step.currentName}] = std::nullopt;
        moved_[{step.directory, step.originalName}] = step.identity;
    }

  private:
    CJournalFiles& files_;
    std::map<std::pair<vstring, vstring>, std::optional<FileId>> moved_;
};

bool HasNumberOf(CPlannedFiles& folder, const TrackedFile& file, const vstring& name) {
    FileId found;
    return folder.Identify(file.directory, name, &found) && found == file.identity;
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
    return known.change != 0 && folder.ChangeTime(file.directory, known.name, &change) &&
           change == known.change;
}

// The step of a file found under none of its names: the name that holds its
// number without the change time recorded, else the name the pass gave.
UndoStep LostStep(CPlannedFiles& folder, const TrackedFile& file, UndoStep step) {
    const auto numbered =
        std::find_if(file.names.rbegin(), file.names.rend(),
                     [&](const KnownName& known) { return HasNumberOf(folder, file, known.name); });
    if (numbered != file.names.rend()) {
        step.currentName = numbered->name;
        step.problem = UndoProblem::kChanged;
        return step;
    }
    step.currentName = file.lastName;
    FileId other;
    step.problem = folder.Identify(file.directory, file.lastName, &other) ? UndoProblem::kReplaced
                                                                          : UndoProblem::kVanished;
    return step;
}

// Where the file is now and whether it can go back; nullopt when it is back
// under its original name already.
std::optional<UndoStep> Locate(CPlannedFiles& folder, const TrackedFile& file) {
    UndoStep step;
    step.directory = file.directory;
    step.originalName = file.original;
    step.identity = file.identity;
    const auto current =
        std::find_if(file.names.rbegin(), file.names.rend(),
                     [&](const KnownName& known) { return HoldsFile(folder, file, known); });
    if (current == file.names.rend()) return LostStep(folder, file, std::move(step));
    step.currentName = current->name;
    if (step.currentName == step.originalName) return std::nullopt;
    FileId atOriginal;
    // The original name may name the file itself where case is folded.
    if (folder.Identify(file.directory, file.original, &atOriginal) &&
        atOriginal != file.identity) {
        step.problem = UndoProblem::kOldNameTaken;
    }
    return step;
}

bool RenameBack(CJournal& journal, const UndoStep& step) {
    CJournalFiles& files = journal.Files();
    const auto rename = [&](const vstring& from, const vstring& to) {
        return files.Rename(step.directory, from, to);
    };
    FileId atOriginal;
    if (files.Identify(step.directory, step.originalName, &atOriginal) &&
        atOriginal == step.identity) {
        return journal.JournaledRenameThroughTemporary(step.directory, step.identity,
                                                       step.currentName, step.originalName, rename);
    }
    return journal.JournaledRename(step.directory, step.identity, step.currentName,
                                   step.originalName, rename);
}

UndoTarget TargetOf(const JournalPass& pass, std::size_t files) {
    return {pass.id, pass.time, pass.kind, files};
}

std::size_t CountRestored(const UndoPlan& plan) {
    return static_cast<std::size_t>(
        std::count_if(plan.steps.begin(), plan.steps.end(),
                      [](const UndoStep& step) { return step.problem == UndoProblem::kNone; }));
}

// What the steps of a found pass amount to.
UndoResult ResultOf(const UndoPlan& plan) {
    const std::size_t restored = CountRestored(plan);
    if (restored == plan.steps.size()) return UndoResult::kUndone;
    return restored == 0 ? UndoResult::kNothingRestored : UndoResult::kPartlyUndone;
}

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
bool ReadTarget(CJournal& journal, UndoOutcome& outcome, std::vector<TrackedFile>& files) {
    const JournalPass* target = TargetPass(journal.Contents());
    if (target == nullptr) {
        journal.Close();
        outcome.result = UndoResult::kNothingToUndo;
        return false;
    }
    const std::optional<std::vector<JournalPass>> passes = ReadTrackedPasses(journal, *target);
    if (!passes) {
        journal.Close();
        outcome = JournalUnusableOnceOpen(std::move(outcome));
        return false;
    }
    files = TrackFiles(*passes);
    outcome.plan.found = true;
    outcome.plan.target = TargetOf(*target, files.size());
    outcome.targetCut = outcome.damage.cutPass == target->id;
    return true;
}

// Takes the files back one after the other, each looked at right before it
// goes back, as the steps before it change the folder. False when progress
// stopped it before the last file.
bool RestoreFiles(CJournal& journal, const std::vector<TrackedFile>& files,
                  const UndoProgress& progress, UndoPlan& plan) {
    CPlannedFiles folder(journal.Files());
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (std::optional<UndoStep> step = Locate(folder, files[i])) {
            // Once the journal cannot be written nothing more is renamed.
            if (step->problem == UndoProblem::kNone &&
                (journal.WriteFailed() || !RenameBack(journal, *step))) {
                step->problem = UndoProblem::kRenameFailed;
            }
            plan.steps.push_back(std::move(*step));
        }
        const std::size_t done = i + 1;
        if (progress && !progress(done, files.size()) && done < files.size()) return false;
    }
    return true;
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
    const JournalPass* target = TargetPass(journal.Contents());
    if (target == nullptr) return plan;
    const std::optional<std::vector<JournalPass>> passes = ReadTrackedPasses(journal, *target);
    if (!passes) return std::nullopt;
    const std::vector<TrackedFile> files = TrackFiles(*passes);
    plan.found = true;
    plan.target = TargetOf(*target, files.size());
    CPlannedFiles planned(journal.Files());
    for (const TrackedFile& file : files) {
        if (std::optional<UndoStep> step = Locate(planned, file)) {
            if (step->problem == UndoProblem::kNone) planned.Apply(*step);
            plan.steps.push_back(std::move(*step));
        }
    }
    return plan;
}

UndoOutcome PlanUndoOnly(CJournal& journal) {
    UndoOutcome outcome;
    if (!OpenJournal(journal, outcome)) return outcome;
    std::optional<UndoPlan> plan = PlanUndo(journal);
    journal.Close();
    if (!plan) return JournalUnusableOnceOpen(std::move(outcome));
    outcome.plan = std::move(*plan);
    outcome.targetCut = outcome.plan.found && outcome.damage.cutPass == outcome.plan.target.id;
    outcome.result = outcome.plan.found ? ResultOf(outcome.plan) : UndoResult::kNothingToUndo;
    return outcome;
}

UndoOutcome RunUndo(CJournal& journal, const UndoProgress& progress) {
    UndoOutcome outcome;
    if (!OpenJournal(journal, outcome)) return outcome;
    std::vector<TrackedFile> files;
    if (!ReadTarget(journal, outcome, files)) return outcome;
    // Without room for its records the undo renames nothing.
    if (!journal.ReserveForRows(files.size())) {
        journal.Close();
        return JournalUnusableOnceOpen(std::move(outcome));
    }
    journal.BeginPass(PassKind::kUndo, outcome.plan.target.id);
    const bool finished = RestoreFiles(journal, files, progress, outcome.plan);
    UndoResult result = finished ? ResultOf(outcome.plan) : UndoResult::kStopped;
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

UndoOutcome RunUndo(CJournal& journal) { return RunUndo(journal, UndoProgress()); }

UndoOutcome SkipUndo(CJournal& journal) {
    UndoOutcome outcome;
    if (!OpenJournal(journal, outcome)) return outcome;
    std::vector<TrackedFile> files;
    if (!ReadTarget(journal, outcome, files)) return outcome;
    // An undo without a rename: the pass counts as undone.
    journal.BeginPass(PassKind::kUndo, outcome.plan.target.id);
    const bool written = journal.EndPass(true);
    journal.Close();
    outcome.result = written ? UndoResult::kSkipped : UndoResult::kJournalFailed;
    return outcome;
}
