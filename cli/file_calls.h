// CFileCalls: the few file-system calls that both systems make before and
// around a rename, each relative to an open directory and each answering 0
// or an errno value. The POSIX rename's own calls add to these
// (platform/posix/rename_calls.h).
//
// CSystemFileCalls makes the real calls (file_calls.cpp for POSIX,
// windows_file_calls.cpp for Windows, where a "directory descriptor" is a
// number that stands for the directory's path). The check and the rename
// logic are written against the interface so that tests can stand in a file
// system that behaves like one vexal-cli may meet but the test machine does
// not have (one that folds case, one without an exclusive rename, one without
// hard links).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/file_id.h"

// The longest name an entry of a directory may have, in each measure the
// file system counts; 0 where it sets none.
struct NameLimit {
    std::size_t utf8Bytes = 0;   // POSIX: the directory's NAME_MAX; under Wine 255
    std::size_t utf16Units = 0;  // Windows: 255
};

class CFileCalls {
  public:
    virtual ~CFileCalls() = default;
    // Opens a directory for the calls below; *fd receives its descriptor.
    virtual int OpenDirectory(const std::string& path, int* fd) = 0;
    virtual void CloseDirectory(int fd) = 0;
    // The identity of the entry itself (a symbolic link is not followed): on
    // POSIX its device and inode, birth left 0; on Windows all of FileId.
    virtual int Identify(int dirFd, const char* name, FileId* identity) = 0;
    // The longest name the directory's file system takes.
    virtual NameLimit LimitOfNames(int dirFd) = 0;
};

class CSystemFileCalls : public CFileCalls {
  public:
    int OpenDirectory(const std::string& path, int* fd) override;
    void CloseDirectory(int fd) override;
    int Identify(int dirFd, const char* name, FileId* identity) override;
    NameLimit LimitOfNames(int dirFd) override;
};
