#include "cli/rename_check.h"

#include <algorithm>
#include <functional>

#include "cli/directory_listing.h"
#include "cli/exclusive_rename.h"
#include "cli/row_failure_text.h"
#include "cli/text_conversion.h"
#include "core/case_fold.h"
#include "core/row_problems.h"
#include "core/utf8.h"

namespace {

// The names are kept in blocks of this many units that never move, so that
// the planned rows can point into them.
constexpr std::size_t kTextBlockUnits = 64 * 1024;

// Why a row the pass did not hand on counts as failed; kNone for a row it
// merely left alone.
RenameConflict UnhandedReason(const PassRow& row) {
    if (row.nameTooLong) return RenameConflict::kTooLong;
    return RowProblemConflict(row.problem);
}

}  // namespace

void CRenamePlan::UseListNames(const CMemoryList& list) { list_ = &list; }

void CRenamePlan::Reserve(std::size_t renames) {
    planned_.reserve(renames);
    rows_.reserve(renames);
}

void CRenamePlan::Add(vstring_view directory, vstring_view oldName, vstring_view newName,
                      int32_t listRow) {
    const vstring_view listed = ListedName(listRow, oldName);
    const bool keepOld = listed.data() == nullptr;
    const vchar* text = StoreText(newName, keepOld ? oldName : vstring_view());
    planned_.push_back({DirectoryOf(directory),
                        keepOld ? vstring_view(text + newName.size(), oldName.size()) : listed,
                        vstring_view(text, newName.size()), false});
    rows_.push_back({listRow, RenameConflict::kNone, false});
}

void CRenamePlan::AddFailure(vstring_view directory, vstring_view oldName, RenameConflict reason) {
    Add(directory, oldName, vstring_view());
    rows_.back().knownFailure = reason;
    ++knownFailures_;
}

void CRenamePlan::NoteRowDone(const PassRow& row) {
    if (row.outcome != RowOutcome::kNotHandedOn) {
        // The rename asked for last is the row's.
        if (rows_.empty()) return;
        rows_.back().listRow = row.index;
        planned_.back().madeInPart = row.nameTooLong;
        UseListedOldName();
        return;
    }
    const RenameConflict reason = UnhandedReason(row);
    if (reason == RenameConflict::kNone) return;
    // The file keeps its name, and the row counts as failed.
    Add(row.directory, row.name, row.name, row.index);
    rows_.back().knownFailure = reason;
    rows_.back().unmade = true;
    ++knownFailures_;
}

// The list's own text of the row's name, when the row still bears oldName;
// a view without data otherwise.
vstring_view CRenamePlan::ListedName(int32_t listRow, vstring_view oldName) const {
    if (list_ == nullptr || listRow < 0 || listRow >= list_->Count()) return vstring_view();
    const vstring_view listed = list_->Row(listRow).name;
    return listed == oldName && listed.data() != nullptr ? listed : vstring_view();
}

// The last rename's old name was stored behind its new name: where the list
// holds the same text, the plan points there and takes its copy back.
void CRenamePlan::UseListedOldName() {
    PlannedRow& planned = planned_.back();
    const vstring_view listed = ListedName(rows_.back().listRow, planned.oldName);
    if (listed.data() == nullptr) return;
    const vchar* blockStart = blocks_.back().get();
    if (planned.oldName.data() + planned.oldName.size() != blockStart + blockUsed_) return;
    blockUsed_ -= planned.oldName.size();
    planned.oldName = listed;
}

const vchar* CRenamePlan::StoreText(vstring_view first, vstring_view second) {
    const std::size_t units = first.size() + second.size();
    if (blocks_.empty() || blockUsed_ + units > blockSize_) {
        blockSize_ = std::max(kTextBlockUnits, units);
        blocks_.push_back(std::make_unique<vchar[]>(blockSize_));
        blockUsed_ = 0;
    }
    vchar* at = blocks_.back().get() + blockUsed_;
    std::copy(first.begin(), first.end(), at);
    std::copy(second.begin(), second.end(), at + first.size());
    blockUsed_ += units;
    return at;
}

std::string CRenamePlan::ShownPath(std::size_t at) const {
    return Utf16ToDisplayUtf8(planned_[at].directory) + Utf16ToDisplayUtf8(planned_[at].oldName);
}

vstring_view CRenamePlan::DirectoryOf(vstring_view directory) {
    // The rows of a pass come in runs of one directory; the deque keeps
    // each where it is as it grows.
    if (directories_.empty() || directories_.back() != directory) {
        directories_.emplace_back(directory);
    }
    return directories_.back();
}

void CRenamePlan::Predict(CRenameProbe& probe, ConflictRules rules) {
    // A row already known to fail asks nothing of the disk and frees no name;
    // it stays out of the replay. Mostly there is none, and the rows go as
    // they are, not copied.
    std::vector<PlannedRow> replayed;
    if (knownFailures_ > 0) {
        replayed.reserve(planned_.size() - knownFailures_);
        for (std::size_t at = 0; at < planned_.size(); ++at) {
            if (rows_[at].knownFailure == RenameConflict::kNone) replayed.push_back(planned_[at]);
        }
    }
    const std::vector<RenameConflict> predicted =
        PredictRenameConflicts(knownFailures_ > 0 ? replayed : planned_, probe, rules);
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
        if (reasons_[at] == RenameConflict::kNone) continue;
        // A name that could not be made at all has no NEW NAME to show.
        const std::string newName =
            rows_[at].unmade ? std::string() : Utf16ToDisplayUtf8(planned_[at].newName);
        AppendRow({ShownPath(at), newName, RenameConflictWord(reasons_[at])}, ends, output);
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
            const RenameConflict reason = reasons_[next];
            if (RenameConflictMoves(reason)) after = planned_[next].newName;
            if (reason != RenameConflict::kNone) TellFailure(next, reason, diagnostics);
        }
        AppendRow({Utf16ToDisplayUtf8(listed.name), Utf16ToDisplayUtf8(after)}, ends, output);
    }
}

// The same line the run writes of a name that could not be made, and for
// every other failure the reason --check gives.
void CRenamePlan::TellFailure(std::size_t at, RenameConflict reason, std::FILE* diagnostics) const {
    const PlannedRow& planned = planned_[at];
    const std::string path = ShownPath(at);
    const std::string newName = Utf16ToDisplayUtf8(planned.newName);
    std::string line;
    if (rows_[at].unmade && reason != RenameConflict::kTooLong) {
        line = LeftAloneLine(path, reason);
    } else if (rows_[at].unmade) {
        line = UnmadeNameLine(path, UnmadeNameFate::kKeepsName, newName);
    } else if (planned.madeInPart) {
        UnmadeNameFate fate = UnmadeNameFate::kOtherStepsFail;
        if (reason == RenameConflict::kMadeInPart) {
            fate = planned.oldName == planned.newName ? UnmadeNameFate::kKeepsName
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
// A header holds a name's length in one unit.
constexpr std::size_t kLongestSnapshotName = 0xFFFF;

}  // namespace

uint32_t CSystemRenameProbe::Snapshot::HashOf(vstring_view name) const {
    return static_cast<uint32_t>(ignoreCase ? HashIgnoringCase(name)
                                            : std::hash<vstring_view>()(name));
}

bool CSystemRenameProbe::Snapshot::Equal(vstring_view a, vstring_view b) const {
    return ignoreCase ? EqualIgnoringCase(a, b) : a == b;
}

vstring_view CSystemRenameProbe::Snapshot::NameAt(uint32_t at) const {
    return vstring_view(text).substr(at + kHeaderUnits, text[at]);
}

uint32_t CSystemRenameProbe::Snapshot::EntriesAt(uint32_t at) const {
    return static_cast<uint32_t>(text[at + 1]) << 16 | text[at + 2];
}

void CSystemRenameProbe::Snapshot::AddEntryAt(uint32_t at) {
    const uint32_t entries = EntriesAt(at) + 1;
    text[at + 1] = static_cast<vchar>(entries >> 16);
    text[at + 2] = static_cast<vchar>(entries & 0xFFFF);
}

void CSystemRenameProbe::Snapshot::Insert(uint32_t at, uint32_t hash) {
    const vstring_view name = NameAt(at);
    for (std::size_t place = hash & mask;; place = (place + 1) & mask) {
        Slot& slot = slots[place];
        if (slot.at == kFree) {
            slot = {at, hash};
            return;
        }
        // Entries equal but for case share a slot (a listing holds no name
        // twice): the first one's header counts them, the others' are unused.
        if (slot.hash == hash && Equal(NameAt(slot.at), name)) {
            AddEntryAt(slot.at);
            return;
        }
    }
}

uint32_t CSystemRenameProbe::Snapshot::Count(vstring_view name) const {
    const uint32_t hash = HashOf(name);
    for (std::size_t place = hash & mask;; place = (place + 1) & mask) {
        const Slot& slot = slots[place];
        if (slot.at == kFree) return 0;
        if (slot.hash == hash && Equal(NameAt(slot.at), name)) return EntriesAt(slot.at);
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

CSystemRenameProbe::Snapshot* CSystemRenameProbe::AddSnapshot(
    const vstring& directory, const std::vector<std::string>& names) {
    auto snapshot = std::make_unique<Snapshot>();
    snapshot->ignoreCase = rules_.ignoreCase;
    // A name has no more UTF-16 units than UTF-8 bytes: the text is reserved
    // once, at its size for ASCII names, rather than doubled as it grows.
    std::size_t units = 1;
    for (const std::string& name : names) units += Snapshot::kHeaderUnits + name.size();
    // The slots hold 32-bit places: a folder of more names than that (some
    // 16 million of the longest) is asked about name by name instead.
    if (units > UINT32_MAX) return nullptr;
    snapshot->text.reserve(units);
    snapshot->text.push_back(0);  // the unit before the first header
    // A name that is not UTF-8 is no name the list can hold or ask about;
    // nor is one whose length no header can hold, which no file system takes.
    std::vector<uint32_t> headers;
    headers.reserve(names.size());
    for (const std::string& name : names) {
        if (!Utf8ToUtf16(name, name16_) || name16_.size() > kLongestSnapshotName) continue;
        headers.push_back(static_cast<uint32_t>(snapshot->text.size()));
        snapshot->text.push_back(static_cast<vchar>(name16_.size()));
        snapshot->text.push_back(0);
        snapshot->text.push_back(1);  // the one entry of that name so far
        snapshot->text += name16_;
    }
    std::size_t slots = kLeastSlots;
    while (slots < 2 * headers.size()) slots *= 2;
    snapshot->slots.resize(slots);
    snapshot->mask = slots - 1;
    // Each name's slot is fetched a few names ahead of its insertion: the
    // slots are touched at random, and a large folder's outgrow the caches.
    std::vector<uint32_t> hashes;
    hashes.reserve(headers.size());
    for (const uint32_t at : headers) hashes.push_back(snapshot->HashOf(snapshot->NameAt(at)));
    for (std::size_t index = 0; index < headers.size(); ++index) {
        if (index + kNamesAhead < headers.size()) {
            snapshot->PrefetchSlot(hashes[index + kNamesAhead]);
        }
        snapshot->Insert(headers[index], hashes[index]);
    }
    std::unique_ptr<Snapshot>& slot = snapshots_[directory];
    slot = std::move(snapshot);
    return slot.get();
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
    if (error == 0) snapshot_ = AddSnapshot(cachedDirectory_, names);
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
