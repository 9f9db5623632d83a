// CTrackedFiles: the files a pass renamed, read from the journal one at a
// time, last renamed first, for undo.
//
// A file is told by its directory and its number (volume and file); what
// the journal knows of it is its original name (before the pass's first
// rename of it), every name the pass gave it, and the names an undo of the
// pass that was cut short gave it. A pass of a million files is read without
// holding its intents: a first reading of its records checks them and notes
// where its directory records lie and which files and names the journal
// names more than once (a hash of each, sorted, dropped once counted); the
// files are then read back from the journal's bytes from the pass's last
// intent to its first. Only the records of a file named more than once (a
// case-only rename through a temporary name, an undo cut short) are looked
// up beyond the intent at hand, from a sorted list of where they lie.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/journal.h"
#include "core/journal_records.h"
#include "core/text.h"

// A name the journal gave a file, with the change time recorded right after
// the rename that gave it (0: none).
struct KnownName {
    vstring name;
    uint64_t change = 0;
};

// One file the pass renamed, and every name the journal gave it.
struct TrackedFile {
    uint32_t directoryNumber = 0;        // the same number for the same directory
    const vstring* directory = nullptr;  // owned by the CTrackedFiles
    FileId identity;
    vstring original;  // its name before the pass
    vstring lastName;  // the name the pass's last rename gave it
    // In the order the journal names them, the original first; only the
    // first nameCount are the file's (the others are kept for their room).
    std::vector<KnownName> names;
    std::size_t nameCount = 0;
};

class CTrackedFiles {
  public:
    // What the reading is for: a plan also notes the names the journal
    // gives more than one file, the only ones whose planned moves it follows.
    enum class Use { kRun, kPlan };

    // Reads the journal's bytes again and the records of the passes: the
    // pass to take back first, then each undo of it that was cut short.
    // False when the journal could not be read or no longer holds them whole.
    bool Read(CJournal& journal, const std::vector<JournalPass>& passes, Use use);
    // How many files the pass renamed (a rename that failed moved nothing).
    std::size_t Count() const { return count_; }
    // The next file, last renamed first, into file (whose strings are used
    // again); false once every file was told.
    bool Next(TrackedFile& file);
    // True when the name in that directory may be the name of more than one
    // file of the journal (always for a reading kRun does not note them).
    bool MayBeShared(uint32_t directoryNumber, const vstring& name) const;

  private:
    // A file's identity in the journal: its directory's number and its number.
    struct FileKey {
        uint32_t directory = 0;
        uint64_t volume = 0;
        uint64_t file = 0;
        bool operator<(const FileKey& other) const;
        bool operator==(const FileKey& other) const;
    };
    // A record of a file the journal names more than once.
    struct RepeatedRecord {
        FileKey key;
        std::size_t at = 0;  // where its I record starts
        bool inTarget = false;
    };
    class CCountingSink;
    class CRepeatedSink;

    uint32_t DirectoryNumber(const vstring& directory);
    uint32_t TargetDirectoryAt(std::size_t at) const;
    bool FindRepeatedRecords(const std::vector<JournalPass>& passes);
    void CountRepeatedFiles();
    void FillOnce(TrackedFile& file, const FileKey& key);
    bool FillRepeated(TrackedFile& file, const FileKey& key, std::size_t at);
    void AddName(TrackedFile& file, const vstring& name, uint64_t change);
    static uint64_t HashOf(const FileKey& key);
    static uint64_t HashOf(uint32_t directory, const vstring& name);

    std::string bytes_;
    JournalPass target_;
    std::size_t cursor_ = 0;  // the backward reading is before this byte
    std::size_t count_ = 0;
    bool notesNames_ = false;
    // Each directory text once, numbered in the order first read.
    std::map<vstring, uint32_t> directoryNumbers_;
    std::vector<const vstring*> directories_;
    // The target pass's D records: where each starts, and its number.
    std::vector<std::pair<std::size_t, uint32_t>> targetDirectories_;
    std::vector<uint64_t> repeatedFiles_;          // sorted hashes
    std::vector<uint64_t> sharedNames_;            // sorted hashes
    std::vector<RepeatedRecord> repeatedRecords_;  // sorted by key, then place
    JournalIntent intent_;
    JournalIntent other_;
};
