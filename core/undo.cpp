#include "core/undo.h"

#include <algorithm>
#include <functional>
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
    {UndoProblem::kOldNameTaken, Message::kUndoOldNameTaken},
    {UndoProblem::kVanished, Message::kUndoVanished},
    {UndoProblem::kRenameFailed, Message::kUndoRenameFailed},
};

bool IsUndone(const JournalContents& contents, uint64_t id) {
    return std::any_of(contents.passes.begin(), contents.passes.end(), [&](const JournalPass& p) {
        return p.kind == PassKind::kUndo && p.ended && p.target == id;
    });
}

// The newest renaming pass that no finished undo took back.
const JournalPass* TargetPass(const JournalContents& contents) {
    for (auto pass = contents.passes.rbegin(); pass != contents.passes.rend(); ++pass) {
        if (pass->kind != PassKind::kUndo && !IsUndone(contents, pass->id)) return &*pass;
    }
    return nullptr;
}

// One file the target pass renamed, and every name the journal gave it.
struct TrackedFile {
    vstring directory;
    FileId identity;
    vstring original;            // its name before the pass
    vstring lastName;            // the name the pass's last intent gave it
    std::vector<vstring> names;  // in the order the journal names them
    std::size_t lastIntent = 0;  // the position of its last intent in the pass
};

using FileKey = std::tuple<vstring, uint64_t, uint64_t>;

FileKey KeyOf(const JournalPass& pass, const JournalIntent& intent) {
    return {pass.DirectoryOf(intent), intent.identity.volume, intent.identity.file};
}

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

std::vector<TrackedFile> TrackFiles(const std::vector<JournalPass>& passes) {
    const JournalPass& target = passes.front();
    std::vector<TrackedFile> files;
    std::map<FileKey, std::size_t> index;
    for (std::size_t k = 0; k < target.intents.size(); ++k) {
        const JournalIntent& intent = target.intents[k];
        const auto [slot, added] = index.try_emplace(KeyOf(target, intent), files.size());
        if (added) {
            files.push_back(
                {target.DirectoryOf(intent), intent.identity, intent.oldName, {}, {}, 0});
        }
        TrackedFile& file = files[slot->second];
        file.names.push_back(intent.oldName);
        file.names.push_back(intent.newName);
        file.lastName = intent.newName;
        file.lastIntent = k;
    }
    for (auto undo = passes.begin() + 1; undo != passes.end(); ++undo) {
        for (const JournalIntent& intent : undo->intents) {
            const auto found = index.find(KeyOf(*undo, intent));
            if (found == index.end()) continue;
            files[found->second].names.push_back(intent.oldName);
            files[found->second].names.push_back(intent.newName);
        }
    }
    std::sort(files.begin(), files.end(), [](const TrackedFile& a, const TrackedFile& b) {
        return a.lastIntent > b.lastIntent;
    });
    return files;
}

using Lookup = std::function<bool(const vstring& directory, const vstring& name, FileId* identity)>;

bool HoldsFile(const Lookup& lookup, const vstring& directory, const vstring& name,
               const FileId& identity) {
    FileId found;
    return lookup(directory, name, &found) && found == identity;
}

// Where the file is now and whether it can go back; nullopt when it is back
// under its original name already.
std::optional<UndoStep> Locate(const Lookup& lookup, const TrackedFile& file) {
    UndoStep step;
    step.directory = file.directory;
    step.originalName = file.original;
    step.identity = file.identity;
    const auto current =
        std::find_if(file.names.rbegin(), file.names.rend(), [&](const vstring& name) {
            return HoldsFile(lookup, file.directory, name, file.identity);
        });
    if (current == file.names.rend()) {
        step.currentName = file.lastName;
        FileId other;
        step.problem = lookup(file.directory, file.lastName, &other) ? UndoProblem::kReplaced
                                                                     : UndoProblem::kVanished;
        return step;
    }
    step.currentName = *current;
    if (step.currentName == step.originalName) return std::nullopt;
    FileId atOriginal;
    // The original name may name the file itself where case is folded.
    if (lookup(file.directory, file.original, &atOriginal) && atOriginal != file.identity) {
        step.problem = UndoProblem::kOldNameTaken;
    }
    return step;
}

// The file system as it will be once the steps planned so far are done.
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
    void Apply(const UndoStep& step) {
        moved_[{step.directory, step.currentName}] = std::nullopt;
        moved_[{step.directory, step.originalName}] = step.identity;
    }

  private:
    CJournalFiles& files_;
    std::map<std::pair<vstring, vstring>, std::optional<FileId>> moved_;
};

bool RenameBack(CJournal& journal, const UndoStep& step) {
    CJournalFiles& files = journal.Files();
    const auto rename = [&](const vstring& from, const vstring& to) {
        return files.Rename(step.directory, from, to);
    };
    const Lookup lookup = [&](const vstring& d, const vstring& n, FileId* i) {
        return files.Identify(d, n, i);
    };
    if (HoldsFile(lookup, step.directory, step.originalName, step.identity)) {
        return journal.JournaledRenameThroughTemporary(step.directory, step.identity,
                                                       step.currentName, step.originalName, rename);
    }
    return journal.JournaledRename(step.directory, step.identity, step.currentName,
                                   step.originalName, rename);
}

// The journal was opened but its intents could not be read back, or it has
// no room for the undo's records.
UndoOutcome JournalUnusableOnceOpen(UndoOutcome outcome) {
    outcome.opened = JournalOpenResult::kUnreadable;
    outcome.result = UndoResult::kJournalFailed;
    return outcome;
}

// Opens the journal, noting how in outcome; a journal that does not open
// fails the undo.
bool OpenJournal(CJournal& journal, UndoOutcome& outcome) {
    outcome.opened = journal.Open();
    if (outcome.opened == JournalOpenResult::kOpened) return true;
    outcome.result = UndoResult::kJournalFailed;
    return false;
}

}  // namespace

const vchar* UndoProblemMessage(UndoProblem problem) {
    for (const ProblemText& entry : kProblemTexts) {
        if (entry.problem == problem) return entry.text;
    }
    return nullptr;
}

bool HasPassToUndo(const JournalContents& contents) { return TargetPass(contents) != nullptr; }

std::optional<UndoPlan> PlanUndo(CJournal& journal) {
    UndoPlan plan;
    const JournalPass* target = TargetPass(journal.Contents());
    if (target == nullptr) return plan;
    const std::optional<std::vector<JournalPass>> passes = ReadTrackedPasses(journal, *target);
    if (!passes) return std::nullopt;
    plan.found = true;
    plan.target = target->id;
    CPlannedFiles planned(journal.Files());
    const Lookup lookup = [&](const vstring& d, const vstring& n, FileId* i) {
        return planned.Identify(d, n, i);
    };
    for (const TrackedFile& file : TrackFiles(*passes)) {
        if (std::optional<UndoStep> step = Locate(lookup, file)) {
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
    if (!plan) return JournalUnusableOnceOpen(outcome);
    outcome.plan = std::move(*plan);
    outcome.result = outcome.plan.found ? UndoResult::kUndone : UndoResult::kNothingToUndo;
    return outcome;
}

UndoOutcome RunUndo(CJournal& journal) {
    UndoOutcome outcome;
    if (!OpenJournal(journal, outcome)) return outcome;
    const JournalPass* target = TargetPass(journal.Contents());
    if (target == nullptr) {
        journal.Close();
        outcome.result = UndoResult::kNothingToUndo;
        return outcome;
    }
    const std::optional<std::vector<JournalPass>> passes = ReadTrackedPasses(journal, *target);
    if (!passes) {
        journal.Close();
        return JournalUnusableOnceOpen(outcome);
    }
    outcome.plan.found = true;
    outcome.plan.target = target->id;
    // Each file is looked at right before it goes back, as the steps before
    // it change the folder.
    const Lookup lookup = [&](const vstring& d, const vstring& n, FileId* i) {
        return journal.Files().Identify(d, n, i);
    };
    const std::vector<TrackedFile> files = TrackFiles(*passes);
    // Without room for its records the undo renames nothing.
    if (!journal.ReserveForRows(files.size())) {
        journal.Close();
        return JournalUnusableOnceOpen(outcome);
    }
    journal.BeginPass(PassKind::kUndo, outcome.plan.target);
    for (const TrackedFile& file : files) {
        std::optional<UndoStep> step = Locate(lookup, file);
        if (!step) continue;
        // Once the journal cannot be written nothing more is renamed.
        if (step->problem == UndoProblem::kNone &&
            (journal.WriteFailed() || !RenameBack(journal, *step))) {
            step->problem = UndoProblem::kRenameFailed;
        }
        outcome.plan.steps.push_back(std::move(*step));
    }
    const bool ended = journal.EndPass(true);
    journal.Close();
    outcome.result = ended ? UndoResult::kUndone : UndoResult::kJournalFailed;
    return outcome;
}
