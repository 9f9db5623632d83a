/*
 * Keeps the outcome, texts and conflict of each row problem side by side in one constant table,
 * which the lookups scan from the top, by problem or by outcome, falling back to null or kNone
 * when no row matches.
 */
#include "core/row_problems.h"

#include "core/messages.h"

namespace {

struct ProblemRow {
    RowProblem problem;
    CRowNewNames::Outcome outcome;
    const vchar* reason;
    const vchar* state;
    RenameConflict conflict;
};

// kNone has no row here, so a problem added without one gets the same answers as no problem at
// all.
constexpr ProblemRow kProblemRows[] = {
    {RowProblem::kNoModifiedDate, CRowNewNames::Outcome::kNoModifiedDate,
     Message::kReasonNoModifiedDate, Message::kStateNoInformation, RenameConflict::kNoDate},
    {RowProblem::kNoCreatedDate, CRowNewNames::Outcome::kNoCreatedDate,
     Message::kReasonNoCreatedDate, Message::kStateNoInformation, RenameConflict::kNoDate},
    {RowProblem::kNoExifDate, CRowNewNames::Outcome::kNoExifDate, Message::kReasonNoExifDate,
     Message::kStateNoInformation, RenameConflict::kNoDate},
    {RowProblem::kMatchTooComplex, CRowNewNames::Outcome::kTooComplex,
     Message::kReasonMatchTooComplex, Message::kReasonMatchTooComplex, RenameConflict::kTooComplex},
};

// The pointer leads into the static table, so it stays valid; callers must test it for null before
// reading a field.
const ProblemRow* RowOf(RowProblem problem) {
    for (const ProblemRow& row : kProblemRows) {
        if (row.problem == problem) return &row;
    }
    return nullptr;
}

}  // namespace

const vchar* RowProblemReason(RowProblem problem) {
    const ProblemRow* row = RowOf(problem);
    return row != nullptr ? row->reason : nullptr;
}

const vchar* RowProblemState(RowProblem problem) {
    const ProblemRow* row = RowOf(problem);
    return row != nullptr ? row->state : nullptr;
}

RenameConflict RowProblemConflict(RowProblem problem) {
    const ProblemRow* row = RowOf(problem);
    return row != nullptr ? row->conflict : RenameConflict::kNone;
}

// Searches the outcome column instead, and the first match wins, so an outcome listed twice would
// only ever give its upper row's problem: kNoExifDate passes two rows and returns from the third.
RowProblem RowProblemOf(CRowNewNames::Outcome outcome) {
    for (const ProblemRow& row : kProblemRows) {
        if (row.outcome == outcome) return row.problem;
    }
    return RowProblem::kNone;
}
