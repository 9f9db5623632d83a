// What vexal-cli writes on the diagnostics of a row whose rename fails, or
// would fail: one text for a run and for its dry run, so that both say the
// same of a row.
#pragma once

#include <string>

#include "core/rename_conflicts.h"

// What becomes of the file of a row whose new name could not be made in
// full (a step whose result would be too long is left out).
enum class UnmadeNameFate {
    kKeepsName,         // not handed on, or the other steps change nothing
    kOtherStepsRename,  // renamed with the other steps
    kOtherStepsFail,    // its rename with the other steps fails
};

// "vexal-cli: cannot make the new name of 'PATH': ...; FATE" and a line feed.
// Both texts are as shown (display UTF-8); newName is the name the other
// steps make.
std::string UnmadeNameLine(const std::string& path, UnmadeNameFate fate,
                           const std::string& newName);

// The dry run's line for a row the regex run would leave alone (a missing
// date, a runaway match): "vexal-cli: cannot rename 'PATH': REASON (why)".
std::string LeftAloneLine(const std::string& path, RenameConflict reason);

// The dry run's line for a row whose rename would fail:
// "vexal-cli: a run would fail to rename 'PATH' to 'NEW NAME': REASON (why)".
std::string PredictedFailureLine(const std::string& path, const std::string& newName,
                                 RenameConflict reason);
