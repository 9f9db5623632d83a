// Undo: takes back the newest renaming pass of the journal that is not
// undone yet, last rename first.
//
// A file is found by its identity under the names the journal gave it (the
// pass's intents, and those of an undo of the pass that was cut short), so a
// crash at any point of the pass or of an earlier undo is no obstacle. It is
// renamed back only when its original name is free; nothing is overwritten,
// and a file that is not the one the pass renamed is never touched. The undo
// is a pass of the journal itself, written like every other, and once it has
// ended its pass counts as undone: undo again goes one pass further back.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/journal.h"
#include "core/journal_files.h"
#include "core/text.h"

enum class UndoProblem {
    kNone,
    kReplaced,      // another file has the name the pass gave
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

struct UndoPlan {
    bool found = false;  // false: nothing to undo
    uint64_t target = 0;
    // The files to put back, last rename first; a step with a problem is
    // left alone. Files already back under their original names are not
    // among them.
    std::vector<UndoStep> steps;
};

// True when the journal holds a renaming pass that is not undone yet.
bool HasPassToUndo(const JournalContents& contents);

// What undo would do, looking at the files but changing nothing. The journal
// must be open; nullopt when its intents could not be read back.
std::optional<UndoPlan> PlanUndo(CJournal& journal);

enum class UndoResult {
    kUndone,         // the pass is taken back (steps may hold problems)
    kNothingToUndo,  // no pass is left to take back
    kJournalFailed,  // the journal could not be read or written; see the step problems
};

struct UndoOutcome {
    UndoResult result = UndoResult::kNothingToUndo;
    // How opening the journal went (kJournalFailed: which failure).
    JournalOpenResult opened = JournalOpenResult::kOpened;
    UndoPlan plan;  // with the problems the renames met
};

// Opens the journal, takes back the newest pass not yet undone, closes it.
UndoOutcome RunUndo(CJournal& journal);
// The same without renaming anything.
UndoOutcome PlanUndoOnly(CJournal& journal);
