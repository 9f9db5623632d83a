// CPassObserver: what a rename pass tells about each row it visits, and how
// its caller can stop it.
//
// The passes (the replace and operations runs of CRenameEngine, the
// apply-names pass) call it on the thread that runs them. Every operation has
// an empty body, so an observer overrides only what it needs; a pass without
// an observer behaves as with this empty one.
#pragma once

#include <cstdint>

#include "core/text.h"

// What became of one row's file.
enum class RowOutcome : uint8_t {
    kNotHandedOn,   // no new name was handed to RenameFile: the row is untouched
    kRenamed,       // RenameFile reported success
    kRenameFailed,  // RenameFile refused or failed: the file kept its name
};

// Why a row got no new name although the pass would have renamed it (the
// regex page): a date its template asks for is missing, or the match took
// more steps than the limit allows.
enum class RowProblem : uint8_t {
    kNone,
    kNoModifiedDate,
    kNoCreatedDate,
    kNoExifDate,
    kMatchTooComplex,
};

// One visited row. The texts live only for the call.
struct PassRow {
    int32_t index = 0;               // the row's place when the pass started
    const vchar* name = nullptr;     // its name
    const vchar* newName = nullptr;  // the name handed to RenameFile, or the old name
    const vchar* directory = nullptr;
    RowOutcome outcome = RowOutcome::kNotHandedOn;
    // The new name could not be made in full because it would reach kMaxPath
    // units: a replace row is then not handed on; an operations row is handed
    // on with the other steps applied.
    bool nameTooLong = false;
    // Not kNone for a row left alone that counts as failed.
    RowProblem problem = RowProblem::kNone;
};

class CPassObserver {
  public:
    // Before the first row: the number of rows the pass will visit.
    virtual void PassStarted(int32_t /*rowCount*/) {}
    // After each visited row.
    virtual void RowDone(const PassRow& /*row*/) {}
    // Asked after each row: true ends the pass there, as if the list ended.
    // The rows not reached keep their names and places.
    virtual bool StopRequested() { return false; }
    // Once the list is complete and drawn again, before the pass shows any
    // message of its own.
    virtual void PassEnded() {}

  protected:
    ~CPassObserver() = default;
};
