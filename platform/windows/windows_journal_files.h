// CWindowsJournalFiles: the rename journal and undo's file-system calls on
// Windows, for the window and for vexal-cli.exe.
//
// A file's identity is IdentifyWindowsFile's (file_identity.h); renames are
// RenameInFolder's (folder_rename.h), the window's own.
//
// While the journal is open its lock file (the journal's path with ".lock"
// appended) is locked with LockFileEx, so that two programs at once write
// their passes one after the other. The lock lives in a file of its own
// because the journal itself is replaced when it is compacted: a lock on the
// replaced file would let a waiting program write into a file that no
// longer is the journal. Before its first record a pass makes room for its
// records by writing zeros behind them (ReserveJournal), mapped into memory
// (a file mapping of the journal); the appends are stores into the mapping,
// which puts them in the system's cache of the file at once, so a killed
// process leaves every record it appended in the file and a record costs no
// system call. A pass that outgrows its room gets more, 8 MiB at a time;
// an append outside a pass's room is one WriteFile. The sync at the end of
// a pass flushes the mapping and the file (FlushViewOfFile,
// FlushFileBuffers) and cuts off the room the records did not use, as
// vexal-cli does on Linux. A damaged journal is kept as the journal's path
// with ".damaged-N" appended.
// A failure is handed to the failure callback with what was being done
// ("open", "lock", "read", "make room for the pass in", "write", "sync",
// "rewrite", "copy") and the system's error code.
//
// The journal and its lock file are opened without following a reparse
// point (a symbolic link or a junction), and one found at their path is
// refused with ERROR_CANT_ACCESS_FILE. They take the permissions of their
// folder, as vexal.ini does.
//
// During a pass (IdentifyFromListings) a file's identity comes from a
// listing of its folder where that can answer (folder_identities.h), the
// pass telling each of its renames (NoteRenamed); otherwise, and outside a
// pass (undo looks at each file right before it goes back), from the file
// itself (file_identity.h).
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/journal_files.h"
#include "platform/windows/file_identity.h"
#include "platform/windows/folder_identities.h"
#include "platform/windows/folder_rename.h"

class CWindowsJournalFiles : public CJournalFiles {
  public:
    using FailureCallback = std::function<void(const char* what, DWORD error)>;

    CWindowsJournalFiles(std::wstring path, FailureCallback onFailure);
    ~CWindowsJournalFiles() override;
    CWindowsJournalFiles(const CWindowsJournalFiles&) = delete;
    CWindowsJournalFiles& operator=(const CWindowsJournalFiles&) = delete;

    const std::wstring& Path() const { return path_; }
    // GetLastError of the last failed Rename (for a refused one, the error a
    // move of that name would give), and how it ended.
    DWORD LastRenameError() const { return lastRenameError_; }
    const FolderRenameResult& LastRename() const { return lastRename_; }
    // The records written by WriteFile rather than stored into the mapped
    // room: what a pass's appends cost in system calls.
    uint64_t RecordWrites() const { return recordWrites_; }

    // From now on identities come from the folders' listings where those
    // can answer; NoteRenamed tells of every rename the pass makes.
    void IdentifyFromListings();
    // Identities come from the files themselves again.
    void StopIdentifyingFromListings() { listings_.reset(); }
    void NoteRenamed(vstring_view from, vstring_view to) override;

    bool Identify(const vstring& directory, const vstring& name, FileId* identity) override;
    bool ChangeTime(const vstring& directory, const vstring& name, uint64_t* change) override;
    // GetFullPathNameW for a relative directory.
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
    bool Fail(const char* what, DWORD error);
    bool LockJournal();
    bool GiveBackRoom();
    // Writes zeros from roomEnd_ up to `bytes` beyond the records and maps
    // the room from the records' end.
    bool ExtendRoom(uint64_t bytes);
    bool MapRoom();
    void UnmapRoom();
    void StoreInRoom(std::string_view bytes);

    std::wstring path_;
    FailureCallback onFailure_;
    HANDLE file_ = INVALID_HANDLE_VALUE;
    HANDLE lock_ = INVALID_HANDLE_VALUE;
    // Where the records end, and whether zeros of a reservation follow them.
    uint64_t end_ = 0;
    bool reservedBeyondEnd_ = false;
    // The room: zeros up to roomEnd_, mapped from viewOffset_ at view_.
    uint64_t roomEnd_ = 0;
    HANDLE section_ = nullptr;
    char* view_ = nullptr;
    uint64_t viewOffset_ = 0;
    uint64_t recordWrites_ = 0;
    std::unique_ptr<CFolderIdentities> listings_;
    DWORD lastRenameError_ = ERROR_SUCCESS;
    FolderRenameResult lastRename_;
};
