// Runs one renaming pass of vexal-cli through the journal, so that undo can
// take it back.
#pragma once

#include <cstdio>
#include <functional>

#include "core/engine_interface.h"
#include "core/journal_records.h"

enum class JournaledRunResult {
    kRan,      // the pass ran with every rename journaled
    kRefused,  // the journal could not be used: the pass did not run
    kStopped,  // a journal write failed: the pass renamed nothing more
};

// Runs pass(interface) with the journaling interface around ui, or with ui
// itself when journaling is turned off; says on err why a journal failed.
JournaledRunResult RunJournaled(CEngineInterface& ui, PassKind kind, std::FILE* err,
                                const std::function<void(CEngineInterface&)>& pass);
