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
// longer is the journal. Each append is one WriteFile, so a killed process
// leaves every record it appended in the file; the end of a pass flushes
// the file (FlushFileBuffers). Before its first record a pass makes room
// for its records by writing zeros behind them (ReserveJournal), which the
// appends write over and the sync cuts off, as vexal-cli does on Linux. A
// damaged journal is kept as the journal's path with ".damaged-N" appended.
// A failure is handed to the failure callback with what was being done
// ("open", "lock", "read", "make room for the pass in", "write", "sync",
// "rewrite", "copy") and the system's error code.
//
// The journal and its lock file are opened without following a reparse
// point (a symbolic link or a junction), and one found at their path is
// refused with ERROR_CANT_ACCESS_FILE. They take the permissions of their
// folder, as vexal.ini does.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/journal_files.h"
#include "platform/windows/file_identity.h"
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

    std::wstring path_;
    FailureCallback onFailure_;
    HANDLE file_ = INVALID_HANDLE_VALUE;
    HANDLE lock_ = INVALID_HANDLE_VALUE;
    // Where the records end, and whether zeros of a reservation follow them.
    uint64_t end_ = 0;
    bool reservedBeyondEnd_ = false;
    DWORD lastRenameError_ = ERROR_SUCCESS;
    FolderRenameResult lastRename_;
};
