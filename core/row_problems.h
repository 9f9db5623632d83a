// What the rows that the regex page leaves alone and counts as failed (a
// missing date, a runaway match) are called, in one table: the reason of the
// window's failure summary, the text of its 状態 column, the reason
// --check gives, and the problem of a row that CRowNewNames predicts.
#pragma once

#include "core/pass_observer.h"
#include "core/rename_conflicts.h"
#include "core/row_new_name.h"
#include "core/text.h"

// The failure summary's reason ("撮影日時がありません", ...); nullptr for kNone.
const vchar* RowProblemReason(RowProblem problem);
// The 状態 column's text: "情報なし" for a missing date; nullptr for kNone.
const vchar* RowProblemState(RowProblem problem);
// --check's reason: kNoDate or kTooComplex; kNone for kNone.
RenameConflict RowProblemConflict(RowProblem problem);
// The problem of a row whose new name CRowNewNames predicts; kNone for an
// outcome that is no such problem.
RowProblem RowProblemOf(CRowNewNames::Outcome outcome);
