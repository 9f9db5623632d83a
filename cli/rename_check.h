// What a run would do, worked out without running it: --check prints the
// rows whose rename would fail, --dry-run every row with the name the run
// would leave its file with, and both exit as the run would.
//
// The pass is planned, not run: the engine's pass or the apply pass goes over
// the list as it would, but each rename it asks for is written into a
// CRenamePlan instead of being made, and so is each row whose new name could
// not be made. The plan is then replayed over what is on disk
// (core/rename_conflicts.h): every row that would fail is printed by --check
// as PATH<TAB>NEW NAME<TAB>REASON (with -z: PATH<NUL>NEW NAME<NUL>REASON<NUL>),
// and named on the diagnostics by --dry-run.
//
// On Linux paths are compared exactly (a folder with case folding turned on
// is not detected); on Windows without regard to case.
#pragma once

#include <cstdint>
#include <cstdio>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "cli/field_output.h"
#include "cli/file_calls.h"
#include "cli/streamed_output.h"
#include "core/memory_list.h"
#include "core/pass_observer.h"
#include "core/rename_conflicts.h"
#include "core/text.h"

// The renames a pass asked for, in its order, and the rows it could not
// hand on for their names.
class CRenamePlan {
  public:
    static constexpr int32_t kNoListRow = -1;

    // The list whose rows the pass goes over, as it stands through the
    // planned pass and until the plan has been printed (a planned pass
    // renames nothing, so every row keeps its name): an old name that is a
    // row's own is read from the list rather than copied.
    void UseListNames(const CMemoryList& list);
    // Makes room for this many renames, so that the rows are not copied as
    // they grow.
    void Reserve(std::size_t renames);
    void Add(vstring_view directory, vstring_view oldName, vstring_view newName,
             int32_t listRow = kNoListRow);
    // A row that would fail before any rename is asked for (a stop of the
    // apply pass); it is printed with the reason given.
    void AddFailure(vstring_view directory, vstring_view oldName, RenameConflict reason);
    // What the pass tells of the row it has just visited: the rename it
    // asked for is that row's, and a row whose new name could not be made in
    // full is too long, whether handed on (without the step that was too
    // long) or left as it is.
    void NoteRowDone(const PassRow& row);
    std::size_t Size() const { return rows_.size(); }

    // Replays the plan over what the probe says is on disk; the answers
    // below are those of the last prediction.
    void Predict(CRenameProbe& probe, ConflictRules rules);
    // The rows that would fail.
    int32_t Failures() const { return failures_; }
    // --check: writes a row PATH, NEW NAME, REASON for each that would fail.
    void WriteFailures(FieldEnds ends, CStreamedOutput& output) const;
    // --dry-run: writes BEFORE, AFTER for the first `rows` rows of the list,
    // AFTER being the name the run would leave the file with (the old name
    // where the run leaves the file alone or its rename would fail), and
    // names each row that would fail on `diagnostics`.
    void WriteDryRun(const CMemoryList& list, int32_t rows, FieldEnds ends, CStreamedOutput& output,
                     std::FILE* diagnostics) const;

    // The row at `at` as the replay reads it; its texts stay where they are
    // as long as the plan and the list do.
    PlannedRow Planned(std::size_t at) const;

  private:
    // Each rename in 20 bytes: the list row that bears its old name, the
    // directory by number and where its texts are in blocks that never move
    // (the new name, then the old one where no list row holds it), so that a
    // plan of a million rows makes no allocation per row and holds no text
    // twice.
    enum RowFlag : uint8_t {
        kUnmade = 1,      // not handed on: its new name could not be made
        kMadeInPart = 2,  // the new name lacks a step that would be too long
        kOldListed = 4,   // the old name is the list row's own text
    };
    struct Row {
        int32_t listRow;
        uint32_t directory;  // index into directories_
        uint32_t block;      // index into blocks_
        uint16_t offset;     // in the block; a block holds 64 Ki units
        uint16_t newLength;  // the engine's names fit kMaxPath units, the list's 64 Ki
        uint16_t oldLength;
        RenameConflict knownFailure;
        uint8_t flags;
    };
    uint32_t DirectoryOf(vstring_view directory);
    void StoreText(Row& row, vstring_view newName, vstring_view oldName);
    bool ListHolds(int32_t listRow, vstring_view oldName) const;
    void UseListedOldName();
    std::string ShownPath(std::size_t at) const;
    void TellFailure(std::size_t at, RenameConflict reason, std::FILE* diagnostics) const;

    const CMemoryList* list_ = nullptr;
    std::deque<vstring> directories_;
    std::vector<Row> rows_;
    std::size_t knownFailures_ = 0;
    std::vector<std::unique_ptr<vchar[]>> blocks_;
    std::size_t blockSize_ = 0;
    std::size_t blockUsed_ = 0;
    // One reason per row, from the last prediction.
    std::vector<RenameConflict> reasons_;
    int32_t failures_ = 0;
};

// What the disk holds, which new names vexal-cli's rename refuses and how
// long a name each directory's file system takes. A directory asked about
// more than a few times is read once into a hash set, which costs far less
// than one stat per name; a directory whose entries the caller has just read
// (a --dir) is not read again. Compared without regard to case, a directory
// is read at its first question: only its listing tells how many files have
// names equal but for case.
class CSystemRenameProbe : public CRenameProbe {
  public:
    CSystemRenameProbe(CFileCalls& calls, ConflictRules rules) : calls_(calls), rules_(rules) {}
    ~CSystemRenameProbe();
    CSystemRenameProbe(const CSystemRenameProbe&) = delete;
    CSystemRenameProbe& operator=(const CSystemRenameProbe&) = delete;

    // The names of every entry of `directory` (it ends with the separator),
    // as the caller read them.
    void KnowEntries(const vstring& directory, const std::vector<std::string>& names);

    bool Exists(vstring_view directory, vstring_view name) override;
    uint32_t CountAlike(vstring_view directory, vstring_view name) override;
    void Anticipate(vstring_view directory, vstring_view name) override;
    bool RefusesName(vstring_view newName) override;
    bool NameTooLong(vstring_view directory, vstring_view newName) override;

  private:
    // The entries of one directory: their names one after the other as the
    // listing gave them (UTF-8), each behind a header of its length in
    // bytes, and a hash table of 8-byte slots into that text (open
    // addressing, at most half full: one cache miss a question). The slots
    // hold the hash of the name's UTF-16 form, which the questions come in;
    // a name is converted only where a hash matches. Compared without regard
    // to case, names equal but for case are each a slot of their own, and
    // a question counts them.
    struct Snapshot {
        // Where each name's header is; the text starts with a byte that is
        // no header, so that 0 marks a free slot.
        static constexpr uint32_t kFree = 0;
        static constexpr std::size_t kHeaderBytes = 2;  // the length
        std::string text;
        struct Slot {
            uint32_t at = kFree;
            uint32_t hash = 0;
        };
        std::vector<Slot> slots;
        std::size_t mask = 0;
        bool ignoreCase = false;
        mutable vstring compared;  // a name of the text, converted to be compared
        uint32_t HashOf(vstring_view name) const;
        bool IsName(uint32_t at, vstring_view name) const;
        std::string_view NameAt(uint32_t at) const;
        void Insert(uint32_t at, uint32_t hash);
        uint32_t Count(vstring_view name) const;
        void PrefetchSlot(uint32_t hash) const;
    };

    void UseDirectory(vstring_view directory);
    void ReadEntries();
    // Null when the folder holds too many names for a snapshot.
    Snapshot* AddSnapshot(const vstring& directory, const std::vector<std::string>& names);
    bool AskTheSystem(vstring_view name);
    bool OpenCachedDirectory();

    CFileCalls& calls_;
    ConflictRules rules_;
    std::unordered_map<vstring, std::unique_ptr<Snapshot>> snapshots_;
    // The rows mostly share one directory: it stays open between questions.
    vstring cachedDirectory_;
    std::string cachedPath_;
    const Snapshot* snapshot_ = nullptr;
    int cachedFd_ = -1;
    int cachedError_ = 0;
    bool opened_ = false;
    bool limitKnown_ = false;
    NameLimit limit_;
    int questions_ = 0;
    std::string name_;
    vstring name16_;
};

// Hands what CRowCollector read of each --dir to the probe.
inline auto KnowListing(CSystemRenameProbe& probe) {
    return [&probe](const vstring& directory, const std::vector<std::string>& names) {
        probe.KnowEntries(directory, names);
    };
}
