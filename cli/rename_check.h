// --check: the rows of a planned pass whose rename would fail, and why.
//
// The pass is planned, not run: the engine's pass or the apply pass goes over
// the list as it would, but each rename it asks for is written into a
// CRenamePlan instead of being made. The plan is then replayed over what is
// on disk (core/rename_conflicts.h) and every row that would fail is printed
// as PATH<TAB>NEW NAME<TAB>REASON (with -z: PATH<NUL>NEW NAME<NUL>REASON<NUL>).
//
// Paths are compared exactly: Linux file systems tell case apart (a folder
// with case folding turned on is not detected).
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "cli/field_output.h"
#include "cli/file_calls.h"
#include "core/memory_list.h"
#include "core/rename_conflicts.h"
#include "core/text.h"

// The renames a pass asked for, in its order.
class CRenamePlan {
  public:
    void Add(vstring_view directory, vstring_view oldName, vstring_view newName);
    // A row that would fail before any rename is asked for (a stop of the
    // apply pass); it is printed with the reason given.
    void AddFailure(vstring_view directory, vstring_view oldName, RenameConflict reason);
    std::size_t Size() const { return rows_.size(); }

    // Predicts each row and appends the failing ones; returns their number.
    // Each is a row PATH, NEW NAME, REASON (tab-parted, or NUL-ended with -z).
    int32_t AppendFailures(CRenameProbe& probe, ConflictRules rules, FieldEnds ends,
                           std::string& output) const;

  private:
    // The names of every row follow one another in text_, so that a plan of
    // a million rows makes no allocation per row.
    struct Row {
        uint32_t directory;
        uint32_t oldLength;
        uint32_t newLength;
        RenameConflict knownFailure;
        std::size_t oldAt;  // newAt follows at oldAt + oldLength
    };
    uint32_t DirectoryNumber(vstring_view directory);
    std::size_t StoreText(vstring_view oldName, vstring_view newName);
    vstring_view OldName(const Row& row) const;
    vstring_view NewName(const Row& row) const;

    std::deque<vstring> directories_;
    std::vector<Row> rows_;
    vstring text_;
};

// What the disk holds and which new names vexal-cli's rename refuses. A
// directory asked about more than a few times is read once into a hash set,
// which costs far less than one stat per name; a directory whose entries the
// caller has just read (a --dir) is not read again.
class CSystemRenameProbe : public CRenameProbe {
  public:
    explicit CSystemRenameProbe(CFileCalls& calls) : calls_(calls) {}
    ~CSystemRenameProbe();
    CSystemRenameProbe(const CSystemRenameProbe&) = delete;
    CSystemRenameProbe& operator=(const CSystemRenameProbe&) = delete;

    // The names of every entry of `directory` (it ends with the separator),
    // as the caller read them.
    void KnowEntries(const vstring& directory, const std::vector<std::string>& names);

    bool Exists(vstring_view directory, vstring_view name) override;
    void Anticipate(vstring_view directory, vstring_view name) override;
    bool RefusesName(vstring_view newName) override;

  private:
    // The entries of one directory: their names one after the other, and a
    // hash table of views into that text (open addressing, at most half
    // full, 16 bytes a slot: one cache miss a question).
    struct Snapshot {
        vstring text;
        struct Slot {
            const vchar* name = nullptr;
            uint32_t length = 0;
            uint32_t hash = 0;
        };
        std::vector<Slot> slots;
        std::size_t mask = 0;
        void Insert(vstring_view name, uint32_t hash);
        bool Contains(vstring_view name) const;
        void PrefetchSlot(uint32_t hash) const;
    };

    void UseDirectory(vstring_view directory);
    void ReadEntries();
    Snapshot& AddSnapshot(const vstring& directory, const std::vector<std::string>& names);
    bool AskTheSystem(vstring_view name);

    CFileCalls& calls_;
    std::unordered_map<vstring, std::unique_ptr<Snapshot>> snapshots_;
    // The rows mostly share one directory: it stays open between questions.
    vstring cachedDirectory_;
    std::string cachedPath_;
    const Snapshot* snapshot_ = nullptr;
    int cachedFd_ = -1;
    int cachedError_ = 0;
    bool opened_ = false;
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
