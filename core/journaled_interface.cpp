#include "core/journaled_interface.h"

#include "core/messages.h"

bool CJournaledInterface::BeginPass(PassKind kind) {
    stopped_ = false;
    const JournalOpenResult opened = journal_.Open();
    if (opened != JournalOpenResult::kOpened) {
        inPass_ = false;
        inner_.ShowMessage(Message::kErrorCaption, opened == JournalOpenResult::kForeign
                                                       ? Message::kJournalForeign
                                                       : Message::kJournalUnwritable);
        return false;
    }
    journal_.BeginPass(kind);
    inPass_ = true;
    return true;
}

bool CJournaledInterface::EndPass() {
    if (!inPass_) return false;
    inPass_ = false;
    const bool ended = journal_.EndPass();
    journal_.Close();
    if (!ended && !stopped_) {
        inner_.ShowMessage(Message::kErrorCaption, Message::kJournalUnwritable);
    }
    return ended && !stopped_;
}

void CJournaledInterface::Stop() {
    if (stopped_) return;
    stopped_ = true;
    inner_.ShowMessage(Message::kErrorCaption, Message::kJournalUnwritable);
}

bool CJournaledInterface::RenameInner(const vstring& directory, const vstring& from,
                                      const vstring& to) {
    return inner_.RenameFile(from.c_str(), to.c_str(), directory.c_str());
}

bool CJournaledInterface::RenameFile(const vchar* oldName, const vchar* newName,
                                     const vchar* directory) {
    // Outside a pass nothing is renamed: a rename the journal does not
    // announce could not be undone.
    if (!inPass_ || stopped_) return false;
    const vstring folder = directory;
    const vstring from = oldName;
    const vstring to = newName;
    CJournalFiles& files = journal_.Files();
    FileId identity;
    // No file, or the same name: the front end's rename changes nothing on
    // disk and reports what it finds; there is nothing to undo.
    if (from == to || !files.Identify(folder, from, &identity)) {
        return inner_.RenameFile(oldName, newName, directory);
    }
    const auto rename = [&](const vstring& a, const vstring& b) { return RenameInner(folder, a, b); };
    FileId atNewName;
    const bool sameFile = files.Identify(folder, to, &atNewName) && atNewName == identity;
    const bool renamed =
        sameFile ? journal_.JournaledRenameThroughTemporary(folder, identity, from, to, rename)
                 : journal_.JournaledRename(folder, identity, from, to, rename);
    if (journal_.WriteFailed()) Stop();
    return renamed;
}
