// CExclusiveRenamer: renames a file inside its own directory and never
// overwrites anything.
//
// The rename is the kernel's exclusive one (renameat2 with RENAME_NOREPLACE).
// Where the file system refuses that flag, the file gets its new name as a
// hard link first, which fails when the name is taken, and then loses the old
// one. Where the new name differs from the old one only in a way the file
// system does not tell apart (case on a case-folding file system), the new
// name "exists" as the file itself; the file then travels through a temporary
// unused name. A new name that would not leave a plain entry of the same
// directory ("", ".", "..", or one holding "/" or a NUL) is refused untried.
//
// On Windows (windows_exclusive_rename.cpp) the rename is the window's:
// MoveFileExW without MOVEFILE_REPLACE_EXISTING, a case-only rename through a
// temporary name, and the window's refusals of a new name
// (platform/windows/folder_rename.h); no file calls are made.
#pragma once

#include <string>

class CRenameCalls;  // POSIX only: platform/posix/rename_calls.h

struct RenameOutcome {
    int error = 0;                  // an errno value; 0 when none
    const char* refusal = nullptr;  // the reason when the rename was not tried
    std::string strandedAs;         // a temporary name the file was left under
    // The system's own text for an error that has no errno value (Windows).
    std::string systemText;

    bool Succeeded() const { return error == 0 && refusal == nullptr; }
    // The reason for the user: the refusal, or the system's text (strerror).
    std::string Reason() const;
};

class CExclusiveRenamer {
  public:
    // Renames with the system's own calls.
    CExclusiveRenamer();
    // Renames through `calls` (POSIX, where tests stand in a file system).
    explicit CExclusiveRenamer(CRenameCalls& calls) : calls_(&calls) {}
    ~CExclusiveRenamer();
    CExclusiveRenamer(const CExclusiveRenamer&) = delete;
    CExclusiveRenamer& operator=(const CExclusiveRenamer&) = delete;

    // Renames directory/oldName to directory/newName. A new name equal to the
    // old one succeeds without changing anything when the file exists.
    RenameOutcome Rename(const std::string& directory, const std::string& oldName,
                         const std::string& newName);

  private:
    int DirectoryFd(const std::string& directory, int* fd);
    int MoveExclusive(int fd, const char* from, const char* to);
    int MoveByLink(int fd, const char* from, const char* to);
    bool NamesSameEntry(int fd, const char* first, const char* second);
    RenameOutcome MoveThroughTemporaryName(int fd, const std::string& oldName,
                                           const std::string& newName);
    std::string NextTemporaryName();

    CRenameCalls* calls_ = nullptr;  // POSIX only
    // The rows of a pass mostly share one directory: it stays open between calls.
    std::string cachedDirectory_;
    int cachedFd_ = -1;
    unsigned temporaryCounter_ = 0;
};

// True for "", "." and "..": names that no file of a directory can have.
bool NamesNoFile(const std::string& name);

// The reason a new name cannot be given to a file of the same directory, or
// nullptr when it can.
const char* RefusalOfNewName(const std::string& newName);

// The reason for "", "." and "..", or nullptr for any other name.
const char* RefusalOfSpecialName(const std::string& name);
