// How vexal-cli.exe tells the result of the window's rename.
#pragma once

#include "cli/exclusive_rename.h"
#include "platform/windows/folder_rename.h"

// The outcome in the shared terms: a refusal's reason, an errno value with
// the system's text where errno has no value for the error, and the
// temporary name a stranded file was left under.
RenameOutcome OutcomeOfFolderRename(const FolderRenameResult& result);
