// The journal of vexal-cli on this system: where it lives, and the
// CJournalFiles that reads and writes it and renames for undo.
// platform/posix/posix_journal_files.cpp and windows_cli_journal_files.cpp implement it.
#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "core/journal_files.h"

// Where the journal lives, in UTF-8; empty (with `error` set) when no folder
// is known. VEXAL_JOURNAL names the file on every system.
std::string JournalPath(std::string& error);

// Where the journal lives, as --help tells it.
extern const char* const kJournalPlaceHelp;

// True when the environment turns journaling off (VEXAL_JOURNAL_OFF=1), for
// the benchmark that measures what the journal costs.
bool JournalingTurnedOff();

class CSystemJournalFiles : public CJournalFiles {
  public:
    // The system's reason for the last failed Rename.
    virtual const std::string& LastRenameError() const = 0;

    // Reads row `row` of the pass about to run: its directory as an
    // absolute path ending with the separator, and its name (the directory
    // may be left unwritten as CIdentityPrefetch::RowReader says).
    using PassRowReader = std::function<bool(std::size_t row, vstring& directory, vstring& name)>;
    // The pass about to run renames from these rows, in their order: where
    // the system can, the identities of its files are taken ahead of the
    // renames (cli/identity_prefetch.h). Nothing on systems that cannot.
    virtual void TakeIdentitiesAhead(std::size_t /*rows*/, PassRowReader /*reader*/) {}
    // The pass has ended: no more identities are taken ahead.
    virtual void StopTakingIdentities() {}
};

// The journal files for the journal at path; each failure is told on
// diagnostics with the path and the system's reason.
std::unique_ptr<CSystemJournalFiles> MakeSystemJournalFiles(const std::string& path,
                                                            std::FILE* diagnostics);
