// The renaming passes of the journal as undo sees them, oldest first: each
// with its number, time, kind, how many files it renamed and whether an undo
// took it back. Undo passes themselves are not among them: they are no pass
// to undo.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/journal.h"

struct PassSummary {
    uint64_t id = 0;
    int64_t time = 0;  // seconds since 1970, UTC
    PassKind kind = PassKind::kReplace;
    // The files it renamed, counted as undo counts them: one for each file
    // whose rename may have happened (not those whose outcome is failed).
    std::size_t files = 0;
    bool undone = false;  // a finished undo took it back (or passed over it)
};

struct PassListing {
    // How opening the journal went, and what it found of a damaged end
    // (cut off, as any opening does).
    JournalOpenResult opened = JournalOpenResult::kOpened;
    JournalDamage damage;
    int keptDamagedCopy = 0;
    // False when the journal opened but its intents could not be read back.
    bool read = false;
    std::vector<PassSummary> passes;
};

// Opens the journal, reads its passes and closes it; renames nothing.
PassListing ListPasses(CJournal& journal);
