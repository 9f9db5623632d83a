// CPosixJournalFiles: the journal and undo's file-system calls for vexal-cli.
//
// The journal is ${XDG_STATE_HOME:-$HOME/.local/state}/vexal/journal, or the
// file VEXAL_JOURNAL names. While it is open it is locked (flock), so that
// two runs at once write their passes one after the other. Records are
// appended through a shared mapping of the file, in room that each pass
// allocates before its first record (ReserveJournal). Each failure is told
// on the diagnostics stream with the path and the system's reason.
//
// The journal is its owner's alone: it is made with mode 0600, and an
// existing journal (a file that starts as one) is set to 0600; the folders
// made for it get 0700. A symbolic link at its path is refused, never
// followed.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "cli/exclusive_rename.h"
#include "cli/identity_prefetch.h"
#include "cli/system_journal_files.h"

class CPosixJournalFiles : public CSystemJournalFiles {
  public:
    CPosixJournalFiles(std::string path, std::FILE* diagnostics);
    ~CPosixJournalFiles() override;
    CPosixJournalFiles(const CPosixJournalFiles&) = delete;
    CPosixJournalFiles& operator=(const CPosixJournalFiles&) = delete;

    const std::string& Path() const { return path_; }
    // The system's reason for the last failed Rename.
    const std::string& LastRenameError() const override { return lastRenameError_; }

    void TakeIdentitiesAhead(std::size_t rows, PassRowReader reader) override;
    void NoteRenamed(vstring_view from, vstring_view to) override;
    void StopTakingIdentities() override;
    const IntentStart* IntentStartOf(const FileId& identity, const vstring& oldName) override;
    bool Identify(const vstring& directory, const vstring& name, FileId* identity) override;
    bool ChangeTime(const vstring& directory, const vstring& name, uint64_t* change) override;
    bool AbsoluteDirectory(const vstring& directory, vstring* absolute) override;
    bool Rename(const vstring& directory, const vstring& from, const vstring& to) override;
    bool OpenJournal() override;
    bool ReadJournal(std::string* bytes) override;
    bool ReserveJournal(uint64_t bytes) override;
    bool AppendJournal(std::string_view bytes) override;
    bool SyncJournal() override;
    bool ReplaceJournal(std::string_view bytes) override;
    DamagedCopyResult KeepDamagedCopy(int number, std::string_view bytes) override;
    void CloseJournal() override;
    int64_t Now() override;

  private:
    bool Fail(const char* what, int error);
    bool FailBecause(const char* what, const char* reason);
    bool FailToOpen(int error);
    bool KeepToOwner(const struct stat& held);
    // Maps [offset, offset + size) of the file, allocating it; `what` names
    // what failed when it cannot.
    bool MapFrom(uint64_t offset, uint64_t size, const char* what);
    void Unmap();
    void PopulateAhead(uint64_t needed);
    void FetchForWriting() const;
    bool FinishMapping();
    bool OpenLocked();
    int DirectoryFd(const vstring& directory);
    bool RenameDirectory8(const vstring& directory);
    bool Status(const vstring& directory, const vstring& name, unsigned mask, struct statx& status);

    std::string path_;
    std::FILE* diagnostics_;
    int fd_ = -1;
    // Where the records end, and the part of the file mapped for appending.
    uint64_t end_ = 0;
    char* map_ = nullptr;
    uint64_t mapOffset_ = 0;
    std::size_t mapLength_ = 0;
    bool allocatedBeyondEnd_ = false;
    // The mapping's pages before this offset of the file are writable
    // without a fault; false once the system refused to make them so.
    uint64_t populatedTo_ = 0;
    bool populateWorks_ = true;
    CExclusiveRenamer renamer_;
    // The rows of a pass mostly share a directory: it stays open.
    vstring cachedDirectory_;
    std::string cachedDirectory8_;
    int cachedFd_ = -1;
    std::string name8_;
    std::string other8_;
    // The directory Rename renamed in last, and its UTF-8.
    vstring renameDirectory_;
    std::string renameDirectory8_;
    bool haveRenameDirectory_ = false;
    std::string lastRenameError_;
    // While a pass runs: its identities taken ahead, and whether the next
    // question is the one for the file the pass renames next (the first
    // after a rename; a second one asks about the new name).
    std::unique_ptr<CIdentityPrefetch> prefetch_;
    bool nextIsRenamedFile_ = false;
};
