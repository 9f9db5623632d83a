// CRenameCalls: the file calls of the never-overwriting rename on POSIX, on
// top of the ones the check shares with Windows (cli/file_calls.h). Windows
// renames through its own moves (platform/windows/folder_rename.h) and has
// none of these.
//
// CSystemRenameCalls makes the real calls; tests stand in a file system
// without an exclusive rename or without hard links.
#pragma once

#include <string>

#include "cli/file_calls.h"

class CRenameCalls : public CFileCalls {
  public:
    // Renames `from` to `to`, failing with EEXIST when `to` exists. EINVAL or
    // ENOSYS mean the file system does not offer this exclusive rename.
    virtual int RenameNoReplace(int dirFd, const char* from, const char* to) = 0;
    // Makes `to` a second name of `from`; EEXIST when `to` exists.
    virtual int Link(int dirFd, const char* from, const char* to) = 0;
    // Removes the name (never a directory).
    virtual int Unlink(int dirFd, const char* name) = 0;
};

class CSystemRenameCalls : public CRenameCalls {
  public:
    int OpenDirectory(const std::string& path, int* fd) override {
        return files_.OpenDirectory(path, fd);
    }
    void CloseDirectory(int fd) override { files_.CloseDirectory(fd); }
    int Identify(int dirFd, const char* name, FileId* identity) override {
        return files_.Identify(dirFd, name, identity);
    }
    NameLimit LimitOfNames(int dirFd) override { return files_.LimitOfNames(dirFd); }
    int RenameNoReplace(int dirFd, const char* from, const char* to) override;
    int Link(int dirFd, const char* from, const char* to) override;
    int Unlink(int dirFd, const char* name) override;

  private:
    CSystemFileCalls files_;
};
