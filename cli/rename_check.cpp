#include "cli/rename_check.h"

#include <functional>

#include "cli/directory_listing.h"
#include "cli/exclusive_rename.h"
#include "cli/row_failure_text.h"
#include "cli/text_conversion.h"
#include "core/case_fold.h"
#include "core/utf8.h"

void CRenamePlan::Add(vstring_view directory, vstring_view oldName, vstring_view newName,
                      int32_t listRow) {
    Row row;
    row.directory = DirectoryNumber(directory);
    row.oldLength = static_cast<uint32_t>(oldName.size());
    row.newLength = static_cast<uint32_t>(newName.size());
    row.listRow = listRow;
    row.knownFailure = RenameConflict::kNone;
    row.madeInPart = false;
    row.unmade = false;
    row.oldAt = StoreText(oldName, newName);
    rows_.push_back(row);
}

void CRenamePlan::AddFailure(vstring_view directory, vstring_view oldName, RenameConflict reason) {
    Add(directory, oldName, vstring_view());
    rows_.back().knownFailure = reason;
}

void CRenamePlan::NoteRowDone(const PassRow& row) {
    if (row.outcome != RowOutcome::kNotHandedOn) {
        // The rename asked for last is the row's.
        if (rows_.empty()) return;
        rows_.back().listRow = row.index;
        rows_.back().madeInPart = row.nameTooLong;
        return;
    }
    if (!row.nameTooLong) return;
    // The file keeps its name, and the row counts as failed.
    Add(row.directory, row.name, row.name, row.index);
    rows_.back().knownFailure = RenameConflict::kTooLong;
    rows_.back().unmade = true;
}

std::size_t CRenamePlan::StoreText(vstring_view oldName, vstring_view newName) {
    const std::size_t at = text_.size();
    text_.append(oldName);
    text_.append(newName);
    return at;
}

vstring_view CRenamePlan::OldName(const Row& row) const {
    return vstring_view(text_).substr(row.oldAt, row.oldLength);
}

vstring_view CRenamePlan::NewName(const Row& row) const {
    return vstring_view(text_).substr(row.oldAt + row.oldLength, row.newLength);
}

std::string CRenamePlan::ShownPath(const Row& row) const {
    return Utf16ToDisplayUtf8(directories_[row.directory]) + Utf16ToDisplayUtf8(OldName(row));
}

uint32_t CRenamePlan::DirectoryNumber(vstring_view directory) {
    // The rows of a pass come in runs of one directory.
    if (directories_.empty() || directories_.back() != directory) {
        directories_.emplace_back(directory);
    }
    return static_cast<uint32_t>(directories_.size() - 1);
}

void CRenamePlan::Predict(CRenameProbe& probe, ConflictRules rules) {
    // A row already known to fail asks nothing of the disk and frees no name;
    // it stays out of the replay.
    std::vector<PlannedRow> plan;
    plan.reserve(rows_.size());
    for (const Row& row : rows_) {
        if (row.knownFailure == RenameConflict::kNone) {
            plan.push_back(
                {directories_[row.directory], OldName(row), NewName(row), row.madeInPart});
        }
    }
    const std::vector<RenameConflict> predicted = PredictRenameConflicts(plan, probe, rules);
    reasons_.clear();
    reasons_.reserve(rows_.size());
    failures_ = 0;
    std::size_t next = 0;
    for (const Row& row : rows_) {
        const RenameConflict reason =
            row.knownFailure != RenameConflict::kNone ? row.knownFailure : predicted[next++];
        if (reason != RenameConflict::kNone) ++failures_;
        reasons_.push_back(reason);
    }
}

void CRenamePlan::AppendFailures(FieldEnds ends, std::string& output) const {
    for (std::size_t at = 0; at < rows_.size(); ++at) {
        const Row& row = rows_[at];
        if (reasons_[at] == RenameConflict::kNone) continue;
        // A name that could not be made at all has no NEW NAME to show.
        const std::string newName = row.unmade ? std::string() : Utf16ToDisplayUtf8(NewName(row));
        AppendRow({ShownPath(row), newName, RenameConflictWord(reasons_[at])}, ends, output);
    }
}

void CRenamePlan::AppendDryRun(const CMemoryList& list, int32_t rows, FieldEnds ends,
                               std::string& output, std::FILE* diagnostics) const {
    // The plan's rows come in the order of the list, and only some rows of
    // the list have one.
    std::size_t next = 0;
    for (int32_t index = 0; index < rows; ++index) {
        const ListRowView listed = list.Row(index);
        while (next < rows_.size() && rows_[next].listRow < index) ++next;
        vstring_view after = listed.name;
        if (next < rows_.size() && rows_[next].listRow == index) {
            const Row& row = rows_[next];
            const RenameConflict reason = reasons_[next];
            if (RenameConflictMoves(reason)) after = NewName(row);
            if (reason != RenameConflict::kNone) TellFailure(row, reason, diagnostics);
        }
        AppendRow({Utf16ToDisplayUtf8(listed.name), Utf16ToDisplayUtf8(after)}, ends, output);
    }
}

// The same line the run writes of a name that could not be made, and for
// every other failure the reason --check gives.
void CRenamePlan::TellFailure(const Row& row, RenameConflict reason, std::FILE* diagnostics) const {
    const std::string path = ShownPath(row);
    const std::string newName = Utf16ToDisplayUtf8(NewName(row));
    std::string line;
    if (row.unmade) {
        line = UnmadeNameLine(path, UnmadeNameFate::kKeepsName, newName);
    } else if (row.madeInPart) {
        UnmadeNameFate fate = UnmadeNameFate::kOtherStepsFail;
        if (reason == RenameConflict::kMadeInPart) {
            fate = OldName(row) == NewName(row) ? UnmadeNameFate::kKeepsName
                                                : UnmadeNameFate::kOtherStepsRename;
        }
        line = UnmadeNameLine(path, fate, newName);
    } else {
        line = PredictedFailureLine(path, newName, reason);
    }
    std::fputs(line.c_str(), diagnostics);
}

CSystemRenameProbe::~CSystemRenameProbe() {
    if (cachedFd_ >= 0) calls_.CloseDirectory(cachedFd_);
}

namespace {

// Questions about one directory answered by stat before it is read whole.
constexpr int kQuestionsBeforeReading = 64;
constexpr std::size_t kLeastSlots = 16;
// How far ahead of their use slots are fetched.
constexpr std::size_t kNamesAhead = 8;
constexpr vchar kNoText[] = {0};

}  // namespace

uint32_t CSystemRenameProbe::Snapshot::HashOf(vstring_view name) const {
    return static_cast<uint32_t>(ignoreCase ? HashIgnoringCase(name)
                                            : std::hash<vstring_view>()(name));
}

bool CSystemRenameProbe::Snapshot::Equal(vstring_view a, vstring_view b) const {
    return ignoreCase ? EqualIgnoringCase(a, b) : a == b;
}

void CSystemRenameProbe::Snapshot::Insert(vstring_view name, uint32_t hash) {
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        Slot& slot = slots[at];
        if (slot.name == nullptr) {
            slot = {name.data() != nullptr ? name.data() : kNoText,
                    static_cast<uint32_t>(name.size()), hash, 1};
            return;
        }
        // Entries equal but for case share a slot (a listing holds no name twice).
        if (slot.hash == hash && Equal(vstring_view(slot.name, slot.length), name)) {
            ++slot.entries;
            return;
        }
    }
}

uint32_t CSystemRenameProbe::Snapshot::Count(vstring_view name) const {
    const uint32_t hash = HashOf(name);
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        const Slot& slot = slots[at];
        if (slot.name == nullptr) return 0;
        if (slot.hash == hash && Equal(vstring_view(slot.name, slot.length), name)) {
            return slot.entries;
        }
    }
}

void CSystemRenameProbe::Snapshot::PrefetchSlot(uint32_t hash) const {
#if defined(__GNUC__)
    __builtin_prefetch(&slots[hash & mask]);
#else
    static_cast<void>(hash);
#endif
}

void CSystemRenameProbe::KnowEntries(const vstring& directory,
                                     const std::vector<std::string>& names) {
    AddSnapshot(directory, names);
    // The directory in use may be this one.
    cachedDirectory_.clear();
}

CSystemRenameProbe::Snapshot& CSystemRenameProbe::AddSnapshot(
    const vstring& directory, const std::vector<std::string>& names) {
    auto snapshot = std::make_unique<Snapshot>();
    snapshot->ignoreCase = rules_.ignoreCase;
    // A name that is not UTF-8 is no name the list can hold or ask about.
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    spans.reserve(names.size());
    for (const std::string& name : names) {
        if (!Utf8ToUtf16(name, name16_)) continue;
        spans.emplace_back(snapshot->text.size(), name16_.size());
        snapshot->text += name16_;
    }
    // The views are taken once the text has stopped growing.
    std::size_t slots = kLeastSlots;
    while (slots < 2 * spans.size()) slots *= 2;
    snapshot->slots.resize(slots);
    snapshot->mask = slots - 1;
    // Each name's slot is fetched a few names ahead of its insertion: the
    // slots are touched at random, and a large folder's outgrow the caches.
    const vstring_view text(snapshot->text);
    std::vector<uint32_t> hashes;
    hashes.reserve(spans.size());
    for (const auto& [at, length] : spans)
        hashes.push_back(snapshot->HashOf(text.substr(at, length)));
    for (std::size_t index = 0; index < spans.size(); ++index) {
        if (index + kNamesAhead < spans.size()) {
            snapshot->PrefetchSlot(hashes[index + kNamesAhead]);
        }
        const auto& [at, length] = spans[index];
        snapshot->Insert(text.substr(at, length), hashes[index]);
    }
    std::unique_ptr<Snapshot>& slot = snapshots_[directory];
    slot = std::move(snapshot);
    return *slot;
}

void CSystemRenameProbe::UseDirectory(vstring_view directory) {
    if (directory == cachedDirectory_ && !cachedDirectory_.empty()) return;
    if (cachedFd_ >= 0) calls_.CloseDirectory(cachedFd_);
    cachedFd_ = -1;
    opened_ = false;
    limitKnown_ = false;
    cachedDirectory_ = vstring(directory);
    Utf16ToUtf8(cachedDirectory_, cachedPath_);
    const auto found = snapshots_.find(cachedDirectory_);
    snapshot_ = found != snapshots_.end() ? found->second.get() : nullptr;
    questions_ = 0;
}

void CSystemRenameProbe::ReadEntries() {
    std::vector<std::string> names;
    const int error =
        ListEntryNames(cachedPath_, [&](const char* name) { names.emplace_back(name); });
    if (error == 0) snapshot_ = &AddSnapshot(cachedDirectory_, names);
}

bool CSystemRenameProbe::OpenCachedDirectory() {
    if (!opened_) {
        opened_ = true;
        cachedError_ = calls_.OpenDirectory(cachedPath_, &cachedFd_);
    }
    return cachedError_ == 0;
}

bool CSystemRenameProbe::AskTheSystem(vstring_view name) {
    // A directory that cannot be opened holds nothing a rename could reach.
    if (!OpenCachedDirectory()) return false;
    if (!Utf16ToUtf8(name, name_)) return false;
    FileId identity;
    return calls_.Identify(cachedFd_, name_.c_str(), &identity) == 0;
}

bool CSystemRenameProbe::Exists(vstring_view directory, vstring_view name) {
    UseDirectory(directory);
    if (snapshot_ == nullptr && ++questions_ > kQuestionsBeforeReading) ReadEntries();
    if (snapshot_ != nullptr) return snapshot_->Count(name) > 0;
    return AskTheSystem(name);
}

uint32_t CSystemRenameProbe::CountAlike(vstring_view directory, vstring_view name) {
    UseDirectory(directory);
    if (snapshot_ == nullptr) ReadEntries();
    if (snapshot_ != nullptr) return snapshot_->Count(name);
    // Unreadable: the system's own lookup tells whether one is there.
    return AskTheSystem(name) ? 1 : 0;
}

void CSystemRenameProbe::Anticipate(vstring_view directory, vstring_view name) {
    // Only the snapshot in use is fetched from: switching the directory here
    // would close and open it around the questions still to come.
    if (snapshot_ != nullptr && directory == cachedDirectory_) {
        snapshot_->PrefetchSlot(snapshot_->HashOf(name));
    }
}

bool CSystemRenameProbe::RefusesName(vstring_view newName) {
    // A lone surrogate has no UTF-8 form, so no file can be given the name.
    if (!Utf16ToUtf8(newName, name_)) return true;
    return RefusalOfNewName(name_) != nullptr;
}

bool CSystemRenameProbe::NameTooLong(vstring_view directory, vstring_view newName) {
    UseDirectory(directory);
    if (!limitKnown_) {
        limitKnown_ = true;
        // A directory that cannot be opened sets no limit: its rows are missing.
        limit_ = OpenCachedDirectory() ? calls_.LimitOfNames(cachedFd_) : NameLimit();
    }
    if (limit_.utf16Units != 0 && newName.size() > limit_.utf16Units) return true;
    return limit_.utf8Bytes != 0 && Utf8Length(newName) > limit_.utf8Bytes;
}
