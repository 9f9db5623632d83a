// FileId: a file's identity, the same type for the journal, undo and the
// command line's file calls on every platform.
#pragma once

#include <cstdint>

// What tells a file apart from every other file on the same machine: on
// Linux st_dev and st_ino, on Windows the volume serial number and the file
// index. A file system may give a deleted file's number to the next file it
// makes (ext4 does at once), so the file's creation stamp goes with them
// where the system has one (0 where not): the time of birth in nanoseconds
// on Linux.
struct FileId {
    uint64_t volume = 0;
    uint64_t file = 0;
    uint64_t birth = 0;
    bool operator==(const FileId& other) const {
        return volume == other.volume && file == other.file && birth == other.birth;
    }
    bool operator!=(const FileId& other) const { return !(*this == other); }
};
