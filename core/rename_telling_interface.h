// CRenameTellingInterface: the engine's interface with every rename of the
// pass told to the journal's files, so that an identity read ahead of the
// pass (on a second thread, or from a folder's listing) is not trusted once
// the pass itself may have changed what the name holds.
#pragma once

#include "core/forwarding_interface.h"
#include "core/journal_files.h"

class CRenameTellingInterface : public CForwardingInterface {
  public:
    CRenameTellingInterface(CEngineInterface& inner, CJournalFiles& files)
        : CForwardingInterface(inner), files_(files) {}

    bool RenameFile(const vchar* oldName, const vchar* newName, const vchar* directory) override {
        const bool renamed = CForwardingInterface::RenameFile(oldName, newName, directory);
        files_.NoteRenamed(oldName, newName);
        return renamed;
    }

  private:
    CJournalFiles& files_;
};
