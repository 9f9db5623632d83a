// CJournalFiles: what the rename journal and undo need from the file system.
// Each front end implements it with its platform's calls (vexal-cli with
// POSIX, the window with Win32); the tests with a file system in memory.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/journal_records.h"
#include "core/text.h"

// How keeping a copy of a damaged journal went.
enum class DamagedCopyResult {
    kKept,
    kNameTaken,  // a file of that name is there; it is left as it is
    kFailed,     // it could not be written; the failure has been told
};

class CJournalFiles {
  public:
    virtual ~CJournalFiles() = default;

    // --- The files being renamed. ---
    // The identity of the entry directory+name; false when there is none.
    virtual bool Identify(const vstring& directory, const vstring& name, FileId* identity) = 0;
    // The time of the entry's last status change, in the system's own unit
    // (Linux: st_ctime in nanoseconds), which a rename sets. It tells a file
    // apart from a later one given its freed number where the file system
    // keeps no birth time. False when it cannot be read.
    virtual bool ChangeTime(const vstring& directory, const vstring& name, uint64_t* change) = 0;
    // The directory (ending with its separator) as an absolute path: one
    // that is relative is taken from the current directory, as it is
    // written, no symbolic link in it resolved. The journal holds such
    // paths, so that undo finds the files from any current directory. False
    // when the current directory cannot be told.
    virtual bool AbsoluteDirectory(const vstring& directory, vstring* absolute) = 0;
    // Renames directory+from to directory+to, never overwriting anything;
    // true only when the file system reported success. Undo renames with it.
    virtual bool Rename(const vstring& directory, const vstring& from, const vstring& to) = 0;
    // The pass renamed a file, from one name to another in its folder: an
    // identity read ahead of the pass (taken ahead, or from a listing) is no
    // longer trusted for either name. Nothing where none is read ahead.
    virtual void NoteRenamed(vstring_view /*from*/, vstring_view /*to*/) {}
    // The start of the intent record of this identity and old name when it
    // was made ahead together with the identity Identify gave last; nullptr
    // where none was (the journal then writes the whole record itself).
    virtual const IntentStart* IntentStartOf(const FileId& /*identity*/,
                                             const vstring& /*oldName*/) {
        return nullptr;
    }

    // --- The journal itself. ---
    // Opens the journal for reading and appending, creating it (and its
    // folder) when missing, and keeps other processes from writing it until
    // CloseJournal.
    virtual bool OpenJournal() = 0;
    // The journal's bytes from the start.
    virtual bool ReadJournal(std::string* bytes) = 0;
    // Makes room for this many more bytes of records at the journal's end
    // before a pass writes any, so that a file system without that room
    // stops the pass before its first rename rather than during it. Appends
    // go on to use the room; what they leave of it is given back when the
    // journal is synced or closed. False when the room cannot be had.
    virtual bool ReserveJournal(uint64_t bytes) = 0;
    // Appends bytes; once this returns true they have reached the operating
    // system, so that a killed process leaves them in the file.
    virtual bool AppendJournal(std::string_view bytes) = 0;
    // Makes what was appended durable (fsync).
    virtual bool SyncJournal() = 0;
    // Replaces the whole journal by bytes without ever leaving a half-written
    // one: a new file written and synced, then renamed over the journal. The
    // journal stays open for appending.
    virtual bool ReplaceJournal(std::string_view bytes) = 0;
    // Writes bytes (a damaged journal, before its damaged end is cut off) to
    // a new file beside the journal, its path with ".damaged-N" appended for
    // the number N, and makes it durable. Never writes over a file that is
    // there.
    virtual DamagedCopyResult KeepDamagedCopy(int number, std::string_view bytes) = 0;
    virtual void CloseJournal() = 0;

    // Seconds since 1970-01-01 UTC.
    virtual int64_t Now() = 0;
};
