#include "core/rename_conflicts.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>

#include "core/case_fold.h"
#include "core/file_names.h"

namespace {

using View = std::basic_string_view<vchar>;

struct ConflictWord {
    RenameConflict conflict;
    const char* word;
};

constexpr ConflictWord kConflictWords[] = {
    {RenameConflict::kNone, ""},
    {RenameConflict::kDuplicate, "duplicate"},
    {RenameConflict::kExists, "exists"},
    {RenameConflict::kInvalid, "invalid"},
    {RenameConflict::kTooLong, "too-long"},
    {RenameConflict::kMissing, "missing"},
    {RenameConflict::kMadeInPart, "too-long"},
    {RenameConflict::kNoDate, "no-date"},
    {RenameConflict::kTooComplex, "too-complex"},
};

// Texts compared exactly or without regard to case, as the rules say.
struct TextHash {
    bool ignoreCase;
    std::size_t operator()(View text) const {
        return ignoreCase ? HashIgnoringCase(text) : std::hash<View>()(text);
    }
};

struct TextEqual {
    bool ignoreCase;
    bool operator()(View a, View b) const { return ignoreCase ? EqualIgnoringCase(a, b) : a == b; }
};

// A name of the plan by its place: twice the place of its row, plus which
// of the row's names it is (a plan has fewer rows than an int32_t counts,
// so no name is kFreeSlot). The table holds these rather than the texts,
// which the plan keeps once.
using NameRef = uint32_t;
constexpr NameRef kOldName = 0;
constexpr NameRef kNewName = 1;

inline NameRef RefOf(std::size_t row, NameRef which) {
    return static_cast<NameRef>(2 * row) | which;
}

// What is under a name at a row's turn: how many files (the disk's, less
// those an earlier row moved away, or the one an earlier row put there), and
// whether the pass put it there. A name the replay has not asked about yet is
// as the disk has it. Four bytes, one for each name of the plan.
struct EntryState {
    static constexpr uint32_t kNotAsked = (uint32_t{1} << 31) - 1;
    uint32_t files : 31;
    uint32_t placed : 1;  // an earlier row's file has this name
};

// Asks the processor to fetch the cache line of `address` ahead of its use.
inline void PrefetchLine(const void* address) {
#if defined(__GNUC__)
    __builtin_prefetch(address, 1);
#else
    static_cast<void>(address);
#endif
}

// The entries a replay has looked at: a table with open addressing whose
// slots hold an entry's hash and the first name of the plan that named it,
// and beside it the state of each name that entered the table. Both are
// sized once for every name a plan can hold (two per row), so that a million
// rows cost no allocation per row and no rehash. An entry's texts are read
// back from the plan only when a hash matches. The table is touched at
// random, so its size is its cost: 8 bytes a slot, 4 a name.
class CEntryTable {
  public:
    CEntryTable(const CPlannedRows& plan, TextEqual equal) : plan_(plan), equal_(equal) {
        constexpr std::size_t kLeastSlots = 16;
        const std::size_t names = 2 * plan.Count();
        // At most two thirds full: a power of two would make a million rows
        // cost up to twice these slots.
        slots_.resize(std::max(kLeastSlots, names + names / 2 + 1));
        states_.resize(names);
    }

    // Fetches the first slot a key of this hash looks at.
    void Prefetch(uint32_t hash) const { PrefetchLine(&slots_[FirstSlot(hash)]); }

    // The state of the entry `directory` + `name`, whose hash is `hash`,
    // named by the plan's name `ref`; an entry not in the table yet is added
    // as not asked about. The reference stays valid for the table's life.
    EntryState& StateOf(NameRef ref, View directory, View name, uint32_t hash) {
        for (std::size_t at = FirstSlot(hash);; at = at + 1 == slots_.size() ? 0 : at + 1) {
            Slot& slot = slots_[at];
            if (slot.ref == kFreeSlot) {
                slot = {hash, ref};
                states_[ref] = {EntryState::kNotAsked, 0};
                return states_[ref];
            }
            if (slot.hash == hash && IsEntry(slot.ref, directory, name)) return states_[slot.ref];
        }
    }

  private:
    static constexpr NameRef kFreeSlot = UINT32_MAX;
    struct Slot {
        uint32_t hash = 0;
        NameRef ref = kFreeSlot;
    };

    // The hash scaled to the table: its high bits pick the slot.
    std::size_t FirstSlot(uint32_t hash) const {
        return static_cast<std::size_t>((uint64_t{hash} * slots_.size()) >> 32);
    }

    // True when the plan's name `ref` is the entry directory + name.
    bool IsEntry(NameRef ref, View directory, View name) const {
        const PlannedRow row = plan_.Row(ref / 2);
        const View named = (ref & kNewName) != 0 ? row.newName : row.oldName;
        if (!equal_(named, name)) return false;
        // The rows of a plan mostly share one directory's very text.
        const bool sameText =
            row.directory.data() == directory.data() && row.directory.size() == directory.size();
        return sameText || equal_(row.directory, directory);
    }

    const CPlannedRows& plan_;
    TextEqual equal_;
    std::vector<Slot> slots_;
    std::vector<EntryState> states_;
};

// What the replay works out of a row before its turn: the row's texts and
// the hashes of both names, whose slots are fetched meanwhile.
struct PreparedRow {
    PlannedRow row;
    uint32_t oldHash = 0;
    uint32_t newHash = 0;
};

class CPassReplay {
  public:
    // Rows are prepared this many rows ahead of their turn: enough to hide
    // the table's cache misses behind the rows in between.
    static constexpr std::size_t kRowsAhead = 8;

    CPassReplay(const CPlannedRows& plan, CRenameProbe& probe, ConflictRules rules)
        : plan_(plan),
          probe_(probe),
          rules_(rules),
          hash_{rules.ignoreCase},
          entries_(plan, TextEqual{rules.ignoreCase}) {}

    // Prepares the row at `index` of the plan; rows are prepared in order.
    void Prepare(std::size_t index) {
        PreparedRow& prepared = prepared_[index % kRowsAhead];
        prepared.row = plan_.Row(index);
        const PlannedRow& row = prepared.row;
        const std::size_t directoryHash = DirectoryHash(row.directory);
        prepared.oldHash = EntryHash(directoryHash, row.oldName);
        prepared.newHash = EntryHash(directoryHash, row.newName);
        entries_.Prefetch(prepared.oldHash);
        entries_.Prefetch(prepared.newHash);
        probe_.Anticipate(row.directory, row.oldName);
        probe_.Anticipate(row.directory, row.newName);
    }

    // The reason of the row at `index`, prepared before.
    RenameConflict Replay(std::size_t index) {
        const PreparedRow& prepared = prepared_[index % kRowsAhead];
        const RenameConflict moved = ReplayMove(index, prepared);
        if (!prepared.row.madeInPart) return moved;
        // The row fails for its name whatever its rename does.
        return moved == RenameConflict::kNone ? RenameConflict::kMadeInPart
                                              : RenameConflict::kTooLong;
    }

  private:
    // What the rename of the row does, and to the names it touches.
    RenameConflict ReplayMove(std::size_t index, const PreparedRow& prepared) {
        const PlannedRow& row = prepared.row;
        if (IsNoFileName(row.newName) || probe_.RefusesName(row.newName)) {
            return RenameConflict::kInvalid;
        }
        if (ReachesMaxPath(row.directory.size() + row.newName.size()) ||
            probe_.NameTooLong(row.directory, row.newName)) {
            return RenameConflict::kTooLong;
        }
        // Each entry is looked up once.
        EntryState& from =
            State(RefOf(index, kOldName), row.directory, row.oldName, prepared.oldHash);
        if (from.files == 0) return RenameConflict::kMissing;
        if (row.oldName == row.newName) return RenameConflict::kNone;
        if (rules_.ignoreCase && EqualIgnoringCase(row.oldName, row.newName)) {
            // The file itself under another case, unless another file has
            // the name: then the name is taken and the file stays.
            return from.files > 1 ? RenameConflict::kExists : RenameConflict::kNone;
        }
        EntryState& to =
            State(RefOf(index, kNewName), row.directory, row.newName, prepared.newHash);
        if (to.files > 0) return to.placed ? RenameConflict::kDuplicate : RenameConflict::kExists;
        --from.files;
        if (from.files == 0) from.placed = 0;
        to.files = 1;
        to.placed = 1;
        return RenameConflict::kNone;
    }

    // The rows of a plan mostly share one directory's very text: its hash
    // is worked out once for the run of them.
    std::size_t DirectoryHash(View directory) {
        if (directory.data() != lastDirectory_.data() ||
            directory.size() != lastDirectory_.size() || !directoryHashed_) {
            lastDirectory_ = directory;
            lastDirectoryHash_ = hash_(directory);
            directoryHashed_ = true;
        }
        return lastDirectoryHash_;
    }

    uint32_t EntryHash(std::size_t directoryHash, View name) const {
        constexpr std::size_t kMix = 0x9E3779B97F4A7C15ull;
        return static_cast<uint32_t>(hash_(name) ^ (directoryHash * kMix));
    }

    EntryState& State(NameRef ref, View directory, View name, uint32_t hash) {
        EntryState& state = entries_.StateOf(ref, directory, name, hash);
        if (state.files == EntryState::kNotAsked) state.files = FilesOnDisk(directory, name);
        return state;
    }

    uint32_t FilesOnDisk(View directory, View name) {
        if (!rules_.ignoreCase) return probe_.Exists(directory, name) ? 1 : 0;
        // No folder holds as many files as the state can count.
        return std::min(probe_.CountAlike(directory, name), EntryState::kNotAsked - 1);
    }

    const CPlannedRows& plan_;
    CRenameProbe& probe_;
    ConflictRules rules_;
    TextHash hash_;
    CEntryTable entries_;
    View lastDirectory_;
    std::size_t lastDirectoryHash_ = 0;
    bool directoryHashed_ = false;
    PreparedRow prepared_[kRowsAhead];
};

// A plan held as PlannedRow structs.
class CPlannedRowVector : public CPlannedRows {
  public:
    explicit CPlannedRowVector(const std::vector<PlannedRow>& rows) : rows_(rows) {}
    std::size_t Count() const override { return rows_.size(); }
    PlannedRow Row(std::size_t index) const override { return rows_[index]; }

  private:
    const std::vector<PlannedRow>& rows_;
};

}  // namespace

const char* RenameConflictWord(RenameConflict conflict) {
    for (const ConflictWord& entry : kConflictWords) {
        if (entry.conflict == conflict) return entry.word;
    }
    return "";
}

std::vector<RenameConflict> PredictRenameConflicts(const CPlannedRows& plan, CRenameProbe& probe,
                                                   ConflictRules rules,
                                                   const std::atomic<bool>* abandon) {
    // How many rows go between two looks at the abandon flag.
    constexpr std::size_t kRowsPerLook = 4096;
    const std::size_t rows = plan.Count();
    std::vector<RenameConflict> conflicts;
    conflicts.reserve(rows);
    CPassReplay replay(plan, probe, rules);
    constexpr std::size_t kAhead = CPassReplay::kRowsAhead;
    for (std::size_t index = 0; index < rows && index < kAhead; ++index) replay.Prepare(index);
    for (std::size_t index = 0; index < rows; ++index) {
        if (abandon != nullptr && index % kRowsPerLook == 0 &&
            abandon->load(std::memory_order_relaxed)) {
            return {};
        }
        const RenameConflict conflict = replay.Replay(index);
        // The row's slot in the ring is free now for the row kAhead further on.
        if (index + kAhead < rows) replay.Prepare(index + kAhead);
        conflicts.push_back(conflict);
    }
    return conflicts;
}

std::vector<RenameConflict> PredictRenameConflicts(const std::vector<PlannedRow>& plan,
                                                   CRenameProbe& probe, ConflictRules rules,
                                                   const std::atomic<bool>* abandon) {
    return PredictRenameConflicts(CPlannedRowVector(plan), probe, rules, abandon);
}
