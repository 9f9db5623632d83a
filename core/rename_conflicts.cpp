#include "core/rename_conflicts.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <unordered_map>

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

// An entry of a directory: the directory by number, and the name.
struct EntryKey {
    uint32_t directory;
    View name;
};

struct EntryHash {
    TextHash text;
    std::size_t operator()(const EntryKey& key) const {
        constexpr std::size_t kMix = 0x9E3779B97F4A7C15ull;
        return text(key.name) ^ (static_cast<std::size_t>(key.directory) * kMix);
    }
};

struct EntryEqual {
    TextEqual text;
    bool operator()(const EntryKey& a, const EntryKey& b) const {
        return a.directory == b.directory && text(a.name, b.name);
    }
};

// What is under a name at a row's turn: how many files (the disk's, less
// those an earlier row moved away, or the one an earlier row put there), and
// whether the pass put it there. A name the replay has not asked about yet is
// as the disk has it.
struct EntryState {
    static constexpr uint32_t kNotAsked = UINT32_MAX;
    uint32_t files = kNotAsked;
    bool placed = false;  // an earlier row's file has this name
};

// Asks the processor to fetch the cache line of `address` ahead of its use.
inline void PrefetchLine(const void* address) {
#if defined(__GNUC__)
    __builtin_prefetch(address, 1);
#else
    static_cast<void>(address);
#endif
}

// The entries a replay has looked at: a table with open addressing over a
// list of the entries in the order they were first asked about. Both are
// sized once for every name a plan can hold (two per row), so that a million
// rows cost no allocation per row and no rehash. The table is touched at
// random, so its size is its cost: 8 bytes a slot, the entry's text and
// state kept apart in the list, which grows at its end only.
class CEntryTable {
  public:
    CEntryTable(std::size_t keys, EntryHash hash, EntryEqual equal) : hash_(hash), equal_(equal) {
        constexpr std::size_t kLeastSlots = 16;
        std::size_t slots = kLeastSlots;
        // At most half full.
        while (slots < 2 * keys) slots *= 2;
        slots_.resize(slots);
        mask_ = slots - 1;
        entries_.reserve(keys);
    }

    uint32_t HashOf(const EntryKey& key) const { return static_cast<uint32_t>(hash_(key)); }

    // Fetches the first slot a key of this hash looks at.
    void Prefetch(uint32_t hash) const { PrefetchLine(&slots_[hash & mask_]); }

    // The state of the entry whose hash is `hash`; an entry not in the table
    // yet is added as not asked about. The reference stays valid for the table's
    // life (the list never grows beyond what it reserved).
    EntryState& StateOf(const EntryKey& key, uint32_t hash) {
        for (std::size_t at = hash & mask_;; at = (at + 1) & mask_) {
            Slot& slot = slots_[at];
            if (slot.entry == kFreeSlot) {
                static constexpr vchar kNoText[] = {0};
                const vchar* name = key.name.data() != nullptr ? key.name.data() : kNoText;
                slot = {hash, static_cast<uint32_t>(entries_.size())};
                entries_.push_back(
                    {name, static_cast<uint32_t>(key.name.size()), key.directory, EntryState()});
                return entries_.back().state;
            }
            if (slot.hash == hash) {
                Entry& entry = entries_[slot.entry];
                if (equal_(EntryKey{entry.directory, View(entry.name, entry.length)}, key)) {
                    return entry.state;
                }
            }
        }
    }

  private:
    static constexpr uint32_t kFreeSlot = UINT32_MAX;
    struct Slot {
        uint32_t hash = 0;
        uint32_t entry = kFreeSlot;  // index into entries_
    };
    struct Entry {
        const vchar* name;
        uint32_t length;
        uint32_t directory;
        EntryState state;
    };

    EntryHash hash_;
    EntryEqual equal_;
    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
    std::vector<Entry> entries_;
};

// What the replay works out of a row before its turn: the directory's
// number and the hashes of both names, whose slots are fetched meanwhile.
struct PreparedRow {
    uint32_t directory = 0;
    uint32_t oldHash = 0;
    uint32_t newHash = 0;
};

class CPassReplay {
  public:
    // Rows are prepared this many rows ahead of their turn: enough to hide
    // the table's cache misses behind the rows in between.
    static constexpr std::size_t kRowsAhead = 8;

    CPassReplay(CRenameProbe& probe, ConflictRules rules, std::size_t rows)
        : probe_(probe),
          rules_(rules),
          directories_(0, TextHash{rules.ignoreCase}, TextEqual{rules.ignoreCase}),
          entries_(2 * rows, EntryHash{TextHash{rules.ignoreCase}},
                   EntryEqual{TextEqual{rules.ignoreCase}}) {}

    // Prepares the row at `index` of the plan; rows are prepared in order.
    void Prepare(std::size_t index, const PlannedRow& row) {
        PreparedRow& prepared = prepared_[index % kRowsAhead];
        prepared.directory = DirectoryNumber(row.directory);
        prepared.oldHash = entries_.HashOf({prepared.directory, row.oldName});
        prepared.newHash = entries_.HashOf({prepared.directory, row.newName});
        entries_.Prefetch(prepared.oldHash);
        entries_.Prefetch(prepared.newHash);
        probe_.Anticipate(row.directory, row.oldName);
        probe_.Anticipate(row.directory, row.newName);
    }

    // The reason of the row at `index`, prepared before.
    RenameConflict Replay(std::size_t index, const PlannedRow& row) {
        const RenameConflict moved = ReplayMove(prepared_[index % kRowsAhead], row);
        if (!row.madeInPart) return moved;
        // The row fails for its name whatever its rename does.
        return moved == RenameConflict::kNone ? RenameConflict::kMadeInPart
                                              : RenameConflict::kTooLong;
    }

  private:
    // What the rename of the row does, and to the names it touches.
    RenameConflict ReplayMove(const PreparedRow& prepared, const PlannedRow& row) {
        if (IsNoFileName(row.newName) || probe_.RefusesName(row.newName)) {
            return RenameConflict::kInvalid;
        }
        if (ReachesMaxPath(row.directory.size() + row.newName.size()) ||
            probe_.NameTooLong(row.directory, row.newName)) {
            return RenameConflict::kTooLong;
        }
        const uint32_t directory = prepared.directory;
        // Each entry is looked up once.
        EntryState& from = State({directory, row.oldName}, prepared.oldHash, row.directory);
        if (from.files == 0) return RenameConflict::kMissing;
        if (row.oldName == row.newName) return RenameConflict::kNone;
        if (rules_.ignoreCase && EqualIgnoringCase(row.oldName, row.newName)) {
            // The file itself under another case, unless another file has
            // the name: then the name is taken and the file stays.
            return from.files > 1 ? RenameConflict::kExists : RenameConflict::kNone;
        }
        EntryState& to = State({directory, row.newName}, prepared.newHash, row.directory);
        if (to.files > 0) return to.placed ? RenameConflict::kDuplicate : RenameConflict::kExists;
        --from.files;
        if (from.files == 0) from.placed = false;
        to.files = 1;
        to.placed = true;
        return RenameConflict::kNone;
    }

    uint32_t DirectoryNumber(View directory) {
        // The rows of a plan mostly share one directory's very text.
        if (directory.data() == lastDirectory_.data() &&
            directory.size() == lastDirectory_.size()) {
            return lastNumber_;
        }
        lastDirectory_ = directory;
        lastNumber_ = Number(directory);
        return lastNumber_;
    }

    uint32_t Number(View directory) {
        const auto found = directories_.find(directory);
        if (found != directories_.end()) return found->second;
        const auto number = static_cast<uint32_t>(directories_.size());
        directories_.emplace(directory, number);
        return number;
    }

    EntryState& State(const EntryKey& entry, uint32_t hash, View directory) {
        EntryState& state = entries_.StateOf(entry, hash);
        if (state.files == EntryState::kNotAsked) state.files = FilesOnDisk(directory, entry.name);
        return state;
    }

    uint32_t FilesOnDisk(View directory, View name) {
        if (rules_.ignoreCase) return probe_.CountAlike(directory, name);
        return probe_.Exists(directory, name) ? 1 : 0;
    }

    CRenameProbe& probe_;
    ConflictRules rules_;
    std::unordered_map<View, uint32_t, TextHash, TextEqual> directories_;
    CEntryTable entries_;
    View lastDirectory_;
    uint32_t lastNumber_ = 0;
    PreparedRow prepared_[kRowsAhead];
};

}  // namespace

const char* RenameConflictWord(RenameConflict conflict) {
    for (const ConflictWord& entry : kConflictWords) {
        if (entry.conflict == conflict) return entry.word;
    }
    return "";
}

std::vector<RenameConflict> PredictRenameConflicts(const std::vector<PlannedRow>& plan,
                                                   CRenameProbe& probe, ConflictRules rules,
                                                   const std::atomic<bool>* abandon) {
    // How many rows go between two looks at the abandon flag.
    constexpr std::size_t kRowsPerLook = 4096;
    std::vector<RenameConflict> conflicts;
    conflicts.reserve(plan.size());
    CPassReplay replay(probe, rules, plan.size());
    constexpr std::size_t kAhead = CPassReplay::kRowsAhead;
    for (std::size_t index = 0; index < plan.size() && index < kAhead; ++index) {
        replay.Prepare(index, plan[index]);
    }
    for (std::size_t index = 0; index < plan.size(); ++index) {
        if (abandon != nullptr && index % kRowsPerLook == 0 &&
            abandon->load(std::memory_order_relaxed)) {
            return {};
        }
        const RenameConflict conflict = replay.Replay(index, plan[index]);
        // The row's slot in the ring is free now for the row kAhead further on.
        if (index + kAhead < plan.size()) replay.Prepare(index + kAhead, plan[index + kAhead]);
        conflicts.push_back(conflict);
    }
    return conflicts;
}
