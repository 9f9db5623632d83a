// Tells on stderr what vexal-cli found of a damaged journal when it opened
// it: where the damage starts, how many runs and renames after it could not
// be read, and where the damaged journal was kept before its end was cut
// off.
#pragma once

#include <cstdio>
#include <string>

#include "core/journal_records.h"

// Nothing when the journal had no damage.
void ReportJournalDamage(const JournalDamage& damage, int keptCopy, const std::string& journalPath,
                         std::FILE* err);
