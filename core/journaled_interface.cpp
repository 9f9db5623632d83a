#include "core/journaled_interface.h"

#include "core/messages.h"

namespace {

constexpr vchar kLastAscii = 0x7F;

vchar FoldAscii(vchar c) { return c >= 'A' && c <= 'Z' ? static_cast<vchar>(c - 'A' + 'a') : c; }

// True when a file system that folds case could take both names for one:
// they are the same but for the case of ASCII letters, or but for characters
// outside ASCII, whose folding differs from one file system to the next.
// Only for such a pair is the new name looked up before the rename.
bool MayNameTheSameFile(const vstring& a, const vstring& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] == b[i] || FoldAscii(a[i]) == FoldAscii(b[i])) continue;
        if (a[i] <= kLastAscii || b[i] <= kLastAscii) return false;
    }
    return true;
}

}  // namespace

bool CJournaledInterface::BeginPass(PassKind kind, std::size_t rows) {
    inPass_ = false;
    const JournalOpenResult opened = journal_.Open();
    if (opened != JournalOpenResult::kOpened) {
        inner_.ShowMessage(Message::kErrorCaption, opened == JournalOpenResult::kForeign
                                                       ? Message::kJournalForeign
                                                       : Message::kJournalUnwritable);
        return false;
    }
    if (!journal_.ReserveForRows(rows)) {
        journal_.Close();
        inner_.ShowMessage(Message::kErrorCaption, Message::kJournalUnwritable);
        return false;
    }
    journal_.BeginPass(kind);
    inPass_ = true;
    haveFolder_ = false;
    return true;
}

bool CJournaledInterface::EndPass() {
    if (!inPass_) return false;
    inPass_ = false;
    // A write that failed during the pass fails the end too.
    const bool ended = journal_.EndPass();
    journal_.Close();
    if (!ended) inner_.ShowMessage(Message::kErrorCaption, Message::kJournalUnwritable);
    return ended;
}

bool CJournaledInterface::RenameInner(const vstring& directory, const vstring& from,
                                      const vstring& to) {
    return inner_.RenameFile(from.c_str(), to.c_str(), directory.c_str());
}

// The rows of a pass mostly share their directory: it is made absolute
// once for each run of rows in it. False when it cannot be.
bool CJournaledInterface::UseFolder(const vchar* directory) {
    if (haveFolder_ && SameText(folder_, directory)) return true;
    folder_ = directory;
    haveFolder_ = journal_.Files().AbsoluteDirectory(folder_, &journalFolder_);
    return haveFolder_;
}

bool CJournaledInterface::RenameFile(const vchar* oldName, const vchar* newName,
                                     const vchar* directory) {
    // Outside a pass nothing is renamed: a rename the journal does not
    // announce could not be undone, nor one whose directory the journal
    // cannot name for good. Once a journal write failed, no rename of the
    // pass is tried, not even one that the journal would not record.
    if (!inPass_ || journal_.WriteFailed() || !UseFolder(directory)) return false;
    // Members, so that a pass does not allocate for every rename.
    from_ = oldName;
    to_ = newName;
    const vstring& folder = journalFolder_;
    const vstring& from = from_;
    const vstring& to = to_;
    CJournalFiles& files = journal_.Files();
    FileId identity;
    // No file, or the same name: the front end's rename changes nothing on
    // disk and reports what it finds; there is nothing to undo.
    if (from == to || !files.Identify(folder, from, &identity)) {
        return inner_.RenameFile(oldName, newName, directory);
    }
    // The front end renames in the row's own directory.
    const auto rename = [&](const vstring& a, const vstring& b) {
        return RenameInner(folder_, a, b);
    };
    FileId atNewName;
    const bool sameFile = MayNameTheSameFile(from, to) && files.Identify(folder, to, &atNewName) &&
                          atNewName == identity;
    const bool renamed =
        sameFile ? journal_.JournaledRenameThroughTemporary(folder, identity, from, to, rename)
                 : journal_.JournaledRename(folder, identity, from, to, rename);
    return renamed;
}
