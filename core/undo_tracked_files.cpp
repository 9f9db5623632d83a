/*
 * Reads the files a pass renamed out of the journal's bytes, last rename first. Read must succeed
 * before anything else is asked: it resets the object, runs a counting sink over the records of
 * the passes it is given, and turns the collected hashes into sorted lists of what occurs more
 * than once. If a file does, a second sink notes where its records lie. Next then walks backwards
 * from the end of the target pass, filling a file from its one intent or from all its noted
 * records. Hashes only choose the slower path; which file a record belongs to is decided by
 * comparing whole keys.
 */
#include "core/undo_tracked_files.h"

#include <algorithm>
#include <iterator>
#include <tuple>
#include <utility>

namespace {

// True unless the outcome record says the rename failed: a pass killed
// right after a rename leaves its intent without outcome, and whether it
// happened is seen from where the file is.
bool MayHaveRenamed(const JournalIntent& intent) {
    return intent.outcome != IntentOutcome::kFailed;
}

// The finalizer of SplitMix64: every bit of the value moves every bit of
// the hash, so that numbers that differ a little hash far apart.
uint64_t Mixed(uint64_t value) {
    // Without this addition a value of 0 would hash to 0, because the shifts and multiplications
    // below keep zero.
    value += 0x9E3779B97F4A7C15u;
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9u;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBu;
    return value ^ (value >> 31);
}

// The hashes that occur more than once, sorted; the hashes are given up.
std::vector<uint64_t> Repeated(std::vector<uint64_t>& hashes) {
    std::sort(hashes.begin(), hashes.end());
    std::vector<uint64_t> repeated;
    for (std::size_t i = 1; i < hashes.size(); ++i) {
        // Sorting puts equal hashes side by side; the look at the last one kept stores a hash once
        // however often it occurs, so 5, 5, 5 gives a single 5.
        if (hashes[i] == hashes[i - 1] && (repeated.empty() || repeated.back() != hashes[i])) {
            repeated.push_back(hashes[i]);
        }
    }
    // Swapping with an empty temporary gives the memory back, where clear() would keep the
    // capacity.
    std::vector<uint64_t>().swap(hashes);
    return repeated;
}

bool Contains(const std::vector<uint64_t>& sorted, uint64_t hash) {
    return std::binary_search(sorted.begin(), sorted.end(), hash);
}

}  // namespace

// The order that repeatedRecords_ is sorted by and that equal_range in FillRepeated searches by;
// the two must agree.
bool CTrackedFiles::FileKey::operator<(const FileKey& other) const {
    return std::tie(directory, volume, file) < std::tie(other.directory, other.volume, other.file);
}

bool CTrackedFiles::FileKey::operator==(const FileKey& other) const {
    return directory == other.directory && volume == other.volume && file == other.file;
}

uint64_t CTrackedFiles::HashOf(const FileKey& key) {
    // Mixing after each field makes its place count: a plain xor would give the same hash when
    // volume and file trade values.
    return Mixed(key.directory ^ Mixed(key.volume ^ Mixed(key.file)));
}

uint64_t CTrackedFiles::HashOf(uint32_t directory, const vstring& name) {
    // FNV-1a over the units, then the directory's number.
    constexpr uint64_t kOffsetBasis = 14695981039346656037u;
    constexpr uint64_t kPrime = 1099511628211u;
    uint64_t hash = kOffsetBasis;
    // The units are hashed as they are, so names that differ only in case get different hashes as
    // a rule.
    for (const vchar unit : name) hash = (hash ^ static_cast<uint64_t>(unit)) * kPrime;
    return Mixed(hash ^ Mixed(directory));
}

// The first reading: counts the pass's files and hashes every file and name
// the records name, to find those named more than once.
class CTrackedFiles::CCountingSink : public CPassRecordSink {
  public:
    CCountingSink(CTrackedFiles& files, bool inTarget, std::vector<uint64_t>& keys,
                  std::vector<uint64_t>* names, std::size_t& targetIntents)
        : files_(files),
          inTarget_(inTarget),
          keys_(keys),
          names_(names),
          targetIntents_(targetIntents) {}

    void Directory(const vstring& directory, std::size_t at) override {
        directory_ = files_.DirectoryNumber(directory);
        // TargetDirectoryAt does a binary search in this list, so it relies on the records
        // arriving in ascending place.
        if (inTarget_) files_.targetDirectories_.emplace_back(at, directory_);
    }
    void Intent(const JournalIntent& intent, std::size_t) override {
        // CRepeatedSink and Next leave out failed renames by the same test; if one of the three
        // differed, Count would not match the files told.
        if (!MayHaveRenamed(intent)) return;
        keys_.push_back(HashOf(FileKey{directory_, intent.identity.volume, intent.identity.file}));
        // Counts renames, not files; CountRepeatedFiles later takes off the surplus.
        if (inTarget_) ++targetIntents_;
        if (names_ != nullptr) {
            // Both names count: if one file goes from a to b and another from b to c, b is noted
            // twice and so becomes a shared name.
            names_->push_back(HashOf(directory_, intent.oldName));
            names_->push_back(HashOf(directory_, intent.newName));
        }
    }

  private:
    CTrackedFiles& files_;
    const bool inTarget_;
    std::vector<uint64_t>& keys_;
    std::vector<uint64_t>* names_;
    std::size_t& targetIntents_;
    uint32_t directory_ = 0;
};

// The second reading, only when some file is named more than once: notes
// where the records of those files lie.
class CTrackedFiles::CRepeatedSink : public CPassRecordSink {
  public:
    CRepeatedSink(CTrackedFiles& files, bool inTarget) : files_(files), inTarget_(inTarget) {}

    void Directory(const vstring& directory, std::size_t) override {
        directory_ = files_.DirectoryNumber(directory);
    }
    void Intent(const JournalIntent& intent, std::size_t at) override {
        const FileKey key{directory_, intent.identity.volume, intent.identity.file};
        // A hash shared by chance lets records of a file named once in here too; they do no harm,
        // as they are grouped by their full key.
        if (MayHaveRenamed(intent) && Contains(files_.repeatedFiles_, HashOf(key))) {
            files_.repeatedRecords_.push_back({key, at, inTarget_});
        }
    }

  private:
    CTrackedFiles& files_;
    const bool inTarget_;
    uint32_t directory_ = 0;
};

uint32_t CTrackedFiles::DirectoryNumber(const vstring& directory) {
    const auto [found, added] =
        directoryNumbers_.try_emplace(directory, static_cast<uint32_t>(directories_.size()));
    if (added) directories_.push_back(&found->first);
    return found->second;
}

bool CTrackedFiles::Read(CJournal& journal, const std::vector<JournalPass>& passes, Use use) {
    *this = CTrackedFiles();
    notesNames_ = use == Use::kPlan;
    if (passes.empty() || !journal.ReadBytes(bytes_)) return false;
    target_ = passes.front();
    std::vector<uint64_t> keys;
    std::vector<uint64_t> names;
    std::size_t targetIntents = 0;
    // All passes add to the same hash lists, so a file renamed once by the target and once by an
    // undo cut short is found as repeated.
    for (std::size_t p = 0; p < passes.size(); ++p) {
        CCountingSink sink(*this, p == 0, keys, notesNames_ ? &names : nullptr, targetIntents);
        if (!ReadPassRecords(bytes_, passes[p], sink)) return false;
    }
    repeatedFiles_ = Repeated(keys);
    sharedNames_ = Repeated(names);
    count_ = targetIntents;
    if (!repeatedFiles_.empty()) {
        if (!FindRepeatedRecords(passes)) return false;
        CountRepeatedFiles();
    }
    cursor_ = target_.end;
    return true;
}

bool CTrackedFiles::FindRepeatedRecords(const std::vector<JournalPass>& passes) {
    for (std::size_t p = 0; p < passes.size(); ++p) {
        CRepeatedSink sink(*this, p == 0);
        if (!ReadPassRecords(bytes_, passes[p], sink)) return false;
    }
    // Brings the records of one file together in journal order; CountRepeatedFiles needs the
    // groups and FillRepeated the order inside them.
    std::sort(repeatedRecords_.begin(), repeatedRecords_.end(),
              [](const RepeatedRecord& a, const RepeatedRecord& b) {
                  return a.key < b.key || (a.key == b.key && a.at < b.at);
              });
    return true;
}

// A file renamed more than once by the pass counts once.
void CTrackedFiles::CountRepeatedFiles() {
    std::size_t first = 0;
    while (first < repeatedRecords_.size()) {
        std::size_t end = first;
        std::size_t inTarget = 0;
        while (end < repeatedRecords_.size() &&
               repeatedRecords_[end].key == repeatedRecords_[first].key) {
            inTarget += repeatedRecords_[end].inTarget ? 1 : 0;
            ++end;
        }
        // A file that went from a to t and then from t to b has two intents in the target, so one
        // is taken off. The test also keeps a group without target records from wrapping the
        // unsigned subtraction.
        if (inTarget > 1) count_ -= inTarget - 1;
        first = end;
    }
}

uint32_t CTrackedFiles::TargetDirectoryAt(std::size_t at) const {
    // A reading found a D record before every intent of the pass.
    const auto after =
        std::upper_bound(targetDirectories_.begin(), targetDirectories_.end(), at,
                         [](std::size_t place, const std::pair<std::size_t, uint32_t>& d) {
                             return place < d.first;
                         });
    return after == targetDirectories_.begin() ? 0 : std::prev(after)->second;
}

void CTrackedFiles::AddName(TrackedFile& file, const vstring& name, uint64_t change) {
    // The list only grows and its entries are overwritten, so a TrackedFile passed in again reuses
    // the room of its strings. Readers must stop at nameCount.
    if (file.nameCount == file.names.size()) file.names.emplace_back();
    KnownName& known = file.names[file.nameCount++];
    known.name = name;
    known.change = change;
}

void CTrackedFiles::FillOnce(TrackedFile& file, const FileKey& key) {
    file.directoryNumber = key.directory;
    file.directory = directories_[key.directory];
    file.identity = intent_.identity;
    file.original = intent_.oldName;
    file.lastName = intent_.newName;
    file.nameCount = 0;
    // The original name gets change 0, since the intent's change time belongs to the new name.
    AddName(file, intent_.oldName, 0);
    AddName(file, intent_.newName, intent_.change);
}

// The file of the intent at `at` from all its records; false when a later
// intent of the pass renamed it again (it was told there).
bool CTrackedFiles::FillRepeated(TrackedFile& file, const FileKey& key, std::size_t at) {
    const auto [first, last] = std::equal_range(
        repeatedRecords_.begin(), repeatedRecords_.end(), RepeatedRecord{key, 0, false},
        [](const RepeatedRecord& a, const RepeatedRecord& b) { return a.key < b.key; });
    // Searches from the back, past the records of undos, for the target's last rename of the file.
    // Next walks backwards and meets that one first, so telling the file only there tells it once.
    const auto lastInTarget =
        std::find_if(std::make_reverse_iterator(last), std::make_reverse_iterator(first),
                     [](const RepeatedRecord& r) { return r.inTarget; });
    if (lastInTarget == std::make_reverse_iterator(first) || lastInTarget->at != at) return false;
    file.directoryNumber = key.directory;
    file.directory = directories_[key.directory];
    file.identity = intent_.identity;
    file.nameCount = 0;
    bool originalKnown = false;
    // With target intents a to t and t to b and an undo's intent b to a, the names become a, t, b,
    // a; original is a, and lastName stays b because the undo's record is not in the target.
    for (auto record = first; record != last; ++record) {
        if (!ReadIntentAt(bytes_, record->at, other_)) continue;
        if (!originalKnown && record->inTarget) {
            file.original = other_.oldName;
            AddName(file, other_.oldName, 0);
            originalKnown = true;
        }
        AddName(file, other_.newName, other_.change);
        if (record->inTarget) file.lastName = other_.newName;
    }
    return true;
}

bool CTrackedFiles::Next(TrackedFile& file) {
    while (true) {
        const std::size_t at = PreviousIntentAt(bytes_, target_.begin, cursor_);
        if (at == std::string::npos) return false;
        // Moved before anything can skip this intent; otherwise the loop would find the same one
        // again without end.
        cursor_ = at;
        if (!ReadIntentAt(bytes_, at, intent_) || !MayHaveRenamed(intent_)) continue;
        const FileKey key{TargetDirectoryAt(at), intent_.identity.volume, intent_.identity.file};
        // A hash that is not in the list proves the file has no second record, so the intent at
        // hand is all there is to know.
        if (!Contains(repeatedFiles_, HashOf(key))) {
            FillOnce(file, key);
            return true;
        }
        if (FillRepeated(file, key, at)) return true;
    }
}

bool CTrackedFiles::MayBeShared(uint32_t directoryNumber, const vstring& name) const {
    // Equal names have equal hashes, so false is certain, while true may come from a chance match
    // or from one file named twice.
    return !notesNames_ || Contains(sharedNames_, HashOf(directoryNumber, name));
}
