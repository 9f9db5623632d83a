// CJournal: the rename journal of one front end, as a pass writes it.
//
// Every pass that renames a file writes, before its first rename, a pass
// record; before each rename the intent (directory, old name, new name, the
// file's identity); after it the outcome. Each record reaches the operating
// system before the rename it announces: the intent is appended (together
// with the outcome of the rename before it) in one write before the rename
// is tried. The pass ends with an end record and one sync.
//
// Opening the journal reads it, cuts off a damaged end (a record cut in half
// by a crash, garbage) and drops the oldest passes once there are too many
// or they take too much room; both rewrite the journal through a new file
// renamed over it. The newest pass is never dropped. Before a damaged end is
// cut off, the damaged journal is kept beside it (PATH.damaged-1, -2, -3:
// the first number not taken; once all three are there no further copy is
// made and none of them is touched), and what the damage hid is told by
// Damage().
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/journal_files.h"
#include "core/journal_records.h"
#include "core/text.h"

// How many copies of damaged journals are kept beside the journal at most.
inline constexpr int kKeptDamagedCopies = 3;

// How much of its past the journal keeps.
struct JournalLimits {
    // At least this many of the newest renaming passes are kept, unless they
    // take more than keptBytes together; the newest pass is always kept.
    std::size_t keptPasses = 20;
    // The journal is cut down to the kept passes once it holds this many
    // passes or this many bytes, so that it is not rewritten for every pass.
    std::size_t compactAtPasses = 40;
    std::size_t compactAtBytes = std::size_t{64} << 20;
    std::size_t keptBytes = std::size_t{32} << 20;
    // A pass makes room for its rows' records before it starts, but for no
    // more than this many bytes: a larger pass grows the journal as it goes.
    std::size_t reservedAtMostBytes = std::size_t{8} << 20;
};

enum class JournalOpenResult {
    kOpened,
    kForeign,     // the file is not a journal; it is left as it is
    kUnreadable,  // it could not be opened, read or repaired
};

class CJournal {
  public:
    explicit CJournal(CJournalFiles& files, JournalLimits limits = {})
        : files_(files), limits_(limits) {}
    ~CJournal();
    CJournal(const CJournal&) = delete;
    CJournal& operator=(const CJournal&) = delete;

    JournalOpenResult Open();
    void Close();
    // What Open found after the last whole record (and cut off), as it was
    // before the cut.
    const JournalDamage& Damage() const { return damage_; }
    // The number N of the copy PATH.damaged-N that Open kept of the damaged
    // journal; 0 when it kept none (no damage, or every number taken).
    int KeptDamagedCopy() const { return keptDamagedCopy_; }
    // The passes as read by Open (the pass being written is not among them),
    // without their intents.
    const JournalContents& Contents() const { return contents_; }
    // Reads the journal again and fills in the intents of the passes (copies
    // of passes of Contents()); false when it could not be read or no
    // longer holds one of them whole.
    bool ReadIntents(std::vector<JournalPass>& passes);
    // Reads the journal's bytes again, for a reading of its passes' records
    // one after the other (ReadPassRecords) that keeps none of them; false
    // when it is not open or could not be read.
    bool ReadBytes(std::string& bytes);
    CJournalFiles& Files() { return files_; }

    // Makes room at the journal's end for the records of a pass of this many
    // rows (at most limits.reservedAtMostBytes), after Open and before the
    // pass's first write; false when the file system has no such room: the
    // pass must not run.
    bool ReserveForRows(std::size_t rows);
    // Starts a pass; nothing is written until its first intent.
    void BeginPass(PassKind kind, uint64_t target = 0);
    // Writes the intent (after the pass record, the directory and the
    // previous outcome where due); false when the write failed: the rename
    // must not be tried, and every later intent of the pass is refused too.
    bool WriteIntent(const vstring& directory, const FileId& identity, const vstring& oldName,
                     const vstring& newName);
    // The outcome of the intent written last; it goes out with the next
    // write. `change` is the file's status change time after the rename
    // (0: none).
    void NoteOutcome(bool renamed, uint64_t change = 0);
    // Writes what is pending and the end record, then syncs. A pass that
    // wrote no intent writes nothing, unless `always` (an undo records that
    // it was done even when it renamed nothing). False when a write failed.
    bool EndPass(bool always = false);
    // Writes what is pending and syncs, without the end record: the pass
    // stays one that was cut short (an undo stopped half way, which the
    // next undo completes). False when a write failed.
    bool LeavePass();
    // True once a write of the pass failed.
    bool WriteFailed() const { return writeFailed_; }

    // One rename announced in the journal: the intent, then rename(), then
    // its outcome, with the file's status change time where its identity
    // has no birth time. False when the intent could not be written
    // (rename() is then not called) or rename() failed.
    bool JournaledRename(const vstring& directory, const FileId& identity, const vstring& from,
                         const vstring& to,
                         const std::function<bool(const vstring&, const vstring&)>& rename);
    // A rename to a name that the file system takes for the file's own (one
    // that differs only in case where case is folded): through a temporary
    // unused name, each step journaled, so that a crash between the steps
    // leaves the file under a name the journal knows.
    bool JournaledRenameThroughTemporary(
        const vstring& directory, const FileId& identity, const vstring& from, const vstring& to,
        const std::function<bool(const vstring&, const vstring&)>& rename);

  private:
    bool Compact(std::string& bytes);
    bool KeepDamagedJournal(std::string_view bytes);
    bool Flush();
    vstring UnusedTemporaryName(const vstring& directory);

    CJournalFiles& files_;
    const JournalLimits limits_;
    JournalContents contents_;
    JournalDamage damage_;
    int keptDamagedCopy_ = 0;
    bool open_ = false;
    bool headerWritten_ = false;
    // The pass being written.
    bool inPass_ = false;
    bool passRecordWritten_ = false;
    bool writeFailed_ = false;
    PassKind kind_ = PassKind::kReplace;
    uint64_t target_ = 0;
    uint64_t passId_ = 0;
    vstring directory_;
    std::string pending_;
    unsigned temporaryCounter_ = 0;
};
