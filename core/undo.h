// Undo: takes back the newest renaming pass of the journal that is not
// undone yet, last rename first.
//
// Only renames that happened are taken back: those whose outcome record says
// so, and the one a killed pass left without outcome where the file is found
// under its new name. A file is found by its identity under the names the
// journal gave it (the pass's intents, and those of an undo of the pass that
// was cut short), so a crash at any point of the pass or of an earlier undo
// is no obstacle. Where the file system keeps no birth time the file must
// also have the change time recorded right after the rename that gave it
// that name. It is renamed back only when its original name is free;
// nothing is overwritten, and a file that is not the one the pass renamed is
// never touched. The undo is a pass of the journal itself, written like
// every other, and once it has ended its pass counts as undone: undo again
// goes one pass further back. An undo that could put no file back ends no
// pass, so that its pass stays the one to undo; SkipUndo passes over it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "core/journal.h"
#include "core/journal_files.h"
#include "core/text.h"

enum class UndoProblem {
    kNone,
    kReplaced,      // another file has the name the pass gave
    kChanged,       // the file there has the number but not the change time recorded
    kOldNameTaken,  // another file has taken the original name
    kVanished,      // the file is under none of the names the journal knows
    kRenameFailed,  // the file system refused the rename
};

// The message of a problem (core/messages.h), or nullptr for kNone.
const vchar* UndoProblemMessage(UndoProblem problem);

struct UndoStep {
    vstring directory;
    vstring currentName;   // where the file is now (or last was)
    vstring originalName;  // what the pass renamed it from
    FileId identity;
    UndoProblem problem = UndoProblem::kNone;
};

// The pass an undo takes back, as its records tell it.
struct UndoTarget {
    uint64_t id = 0;
    int64_t time = 0;  // seconds since 1970, UTC
    PassKind kind = PassKind::kReplace;
    std::size_t files = 0;  // the files it renamed
};

struct UndoPlan {
    bool found = false;  // false: nothing to undo
    UndoTarget target;
    // The files to put back, last rename first; a step with a problem is
    // left alone. Files already back under their original names are not
    // among them.
    std::vector<UndoStep> steps;
};

// True when a finished undo took the pass `id` back (or passed over it).
bool IsPassUndone(const JournalContents& contents, uint64_t id);

// True when the journal holds a renaming pass that is not undone yet.
bool HasPassToUndo(const JournalContents& contents);

// What undo would do, looking at the files but changing nothing. The journal
// must be open; nullopt when its intents could not be read back.
std::optional<UndoPlan> PlanUndo(CJournal& journal);

enum class UndoResult {
    kUndone,           // every file of the pass is back (or would go back)
    kPartlyUndone,     // some are; the steps with a problem were left alone.
                       // The pass counts as undone.
    kNothingRestored,  // every file was left alone: no undo is recorded and
                       // the pass stays the one to undo
    kStopped,          // the progress callback stopped it: the next undo
                       // takes back the rest
    kSkipped,          // SkipUndo: the pass counts as undone, nothing renamed
    kNothingToUndo,    // no pass is left to take back
    kJournalFailed,    // the journal could not be read or written; see the step problems
};

struct UndoOutcome {
    UndoResult result = UndoResult::kNothingToUndo;
    // How opening the journal went (kJournalFailed: which failure).
    JournalOpenResult opened = JournalOpenResult::kOpened;
    // What opening found after the journal's last whole record, which it
    // cut off, and the number of the copy it kept (CJournal::Damage).
    JournalDamage damage;
    int keptDamagedCopy = 0;
    // True when the damage cut the pass taken back short: its renames after
    // the damage are not known, so not taken back.
    bool targetCut = false;
    UndoPlan plan;  // with the problems the renames met
};

// Called after each file of the pass with how many are done of how many;
// returning false stops the undo there.
using UndoProgress = std::function<bool(std::size_t done, std::size_t total)>;

// Told each step as the undo makes it (a plan: as it would), last rename
// first, the files already back left out as in plan.steps. An undo that
// tells its steps keeps none: the outcome's plan.steps stays empty, so that
// a pass of a million files costs no memory for them.
using UndoStepObserver = std::function<void(const UndoStep& step)>;

// Opens the journal, takes back the newest pass not yet undone, closes it;
// with progress, told after each file and stopped where it says.
UndoOutcome RunUndo(CJournal& journal);
UndoOutcome RunUndo(CJournal& journal, const UndoProgress& progress);
UndoOutcome RunUndo(CJournal& journal, const UndoProgress& progress, const UndoStepObserver& steps);
// The same without renaming anything; the result is the one a run would
// have if the files stay as they are.
UndoOutcome PlanUndoOnly(CJournal& journal);
UndoOutcome PlanUndoOnly(CJournal& journal, const UndoStepObserver& steps);
// Marks the newest pass not yet undone as undone without renaming anything,
// so that undo goes on with the one before it (kSkipped; plan.target names
// the pass, plan.steps is empty).
UndoOutcome SkipUndo(CJournal& journal);
