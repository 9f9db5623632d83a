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

void CRenamePlan::Reserve(std::size_t renames) { rows_.reserve(renames); }

void CRenamePlan::Add(vstring_view directory, vstring_view oldName, vstring_view newName,
                      int32_t listRow) {
    Row row{listRow, DirectoryOf(directory), 0, 0, 0, 0, RenameConflict::kNone, 0};
    const bool listed = ListHolds(listRow, oldName);
    if (listed) row.flags |= kOldListed;
    StoreText(row, newName, listed ? vstring_view() : oldName);
    rows_.push_back(row);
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
        Row& planned = rows_.back();
        planned.listRow = row.index;
        planned.flags = static_cast<uint8_t>(planned.flags & ~kMadeInPart);
        if (row.nameTooLong) planned.flags |= kMadeInPart;
        UseListedOldName();
        return;
    }
    const RenameConflict reason = UnhandedReason(row);
    if (reason == RenameConflict::kNone) return;
    // The file keeps its name, and the row counts as failed.
    Add(row.directory, row.name, row.name, row.index);
    rows_.back().knownFailure = reason;
    rows_.back().flags |= kUnmade;
    ++knownFailures_;
}

// True when the list row still bears oldName, so that the plan can read it
// from there.
bool CRenamePlan::ListHolds(int32_t listRow, vstring_view oldName) const {
    if (list_ == nullptr || listRow < 0 || listRow >= list_->Count()) return false;
    const vstring_view listed = list_->Row(listRow).name;
    return listed == oldName && listed.data() != nullptr;
}

// The last rename's old name was stored behind its new name: where the list
// holds the same text, the plan reads it there and takes its copy back.
void CRenamePlan::UseListedOldName() {
    Row& row = rows_.back();
    if ((row.flags & kOldListed) != 0 ||
        !ListHolds(row.listRow, Planned(rows_.size() - 1).oldName)) {
        return;
    }
    row.flags |= kOldListed;
    if (row.block + 1 == blocks_.size() &&
        std::size_t{row.offset} + row.newLength + row.oldLength == blockUsed_) {
        blockUsed_ -= row.oldLength;
    }
    row.oldLength = 0;
}

void CRenamePlan::StoreText(Row& row, vstring_view newName, vstring_view oldName) {
    const std::size_t units = newName.size() + oldName.size();
    row.newLength = static_cast<uint16_t>(newName.size());
    row.oldLength = static_cast<uint16_t>(oldName.size());
    if (units == 0) return;
    if (blocks_.empty() || blockUsed_ + units > blockSize_) {
        blockSize_ = std::max(kTextBlockUnits, units);
        blocks_.push_back(std::make_unique<vchar[]>(blockSize_));
        blockUsed_ = 0;
    }
    vchar* at = blocks_.back().get() + blockUsed_;
    std::copy(newName.begin(), newName.end(), at);
    std::copy(oldName.begin(), oldName.end(), at + newName.size());
    row.block = static_cast<uint32_t>(blocks_.size() - 1);
    row.offset = static_cast<uint16_t>(blockUsed_);
    blockUsed_ += units;
}

PlannedRow CRenamePlan::Planned(std::size_t at) const {
    const Row& row = rows_[at];
    const vchar* text =
        row.newLength + row.oldLength > 0 ? blocks_[row.block].get() + row.offset : nullptr;
    const vstring_view oldName = (row.flags & kOldListed) != 0
                                     ? list_->Row(row.listRow).name
                                     : vstring_view(text + row.newLength, row.oldLength);
    return {directories_[row.directory], oldName,
            row.newLength > 0 ? vstring_view(text, row.newLength) : vstring_view(),
            (row.flags & kMadeInPart) != 0};
}

std::string CRenamePlan::ShownPath(std::size_t at) const {
    const PlannedRow planned = Planned(at);
    return Utf16ToDisplayUtf8(planned.directory) + Utf16ToDisplayUtf8(planned.oldName);
}

uint32_t CRenamePlan::DirectoryOf(vstring_view directory) {
    // The rows of a pass come in runs of one directory; the deque keeps
    // each where it is as it grows.
    if (directories_.empty() || directories_.back() != directory) {
        directories_.emplace_back(directory);
    }
    return static_cast<uint32_t>(directories_.size() - 1);
}

namespace {

// The rows of a plan that the replay takes: every row, or those picked.
class CReplayedRows : public CPlannedRows {
  public:
    CReplayedRows(const CRenamePlan& plan, const std::vector<uint32_t>* picked)
        : plan_(plan), picked_(picked) {}
    std::size_t Count() const override {
        return picked_ != nullptr ? picked_->size() : plan_.Size();
    }
    PlannedRow Row(std::size_t index) const override {
        return plan_.Planned(picked_ != nullptr ? (*picked_)[index] : index);
    }

  private:
    const CRenamePlan& plan_;
    const std::vector<uint32_t>* picked_;
};

}  // namespace

void CRenamePlan::Predict(CRenameProbe& probe, ConflictRules rules) {
    // A row already known to fail asks nothing of the disk and frees no name;
    // it stays out of the replay. Mostly there is none, and every row goes.
    std::vector<uint32_t> picked;
    if (knownFailures_ > 0) {
        picked.reserve(rows_.size() - knownFailures_);
        for (std::size_t at = 0; at < rows_.size(); ++at) {
            if (rows_[at].knownFailure == RenameConflict::kNone) {
                picked.push_back(static_cast<uint32_t>(at));
            }
        }
    }
    const std::vector<RenameConflict> predicted = PredictRenameConflicts(
        CReplayedRows(*this, knownFailures_ > 0 ? &picked : nullptr), probe, rules);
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

void CRenamePlan::WriteFailures(FieldEnds ends, CStreamedOutput& output) const {
    std::string line;
    for (std::size_t at = 0; at < rows_.size(); ++at) {
        if (reasons_[at] == RenameConflict::kNone) continue;
        // A name that could not be made at all has no NEW NAME to show.
        const std::string newName = (rows_[at].flags & kUnmade) != 0
                                        ? std::string()
                                        : Utf16ToDisplayUtf8(Planned(at).newName);
        line.clear();
        AppendRow({ShownPath(at), newName, RenameConflictWord(reasons_[at])}, ends, line);
        output.Append(line);
    }
}

void CRenamePlan::WriteDryRun(const CMemoryList& list, int32_t rows, FieldEnds ends,
                              CStreamedOutput& output, std::FILE* diagnostics) const {
    // The plan's rows come in the order of the list, and only some rows of
    // the list have one.
    std::size_t next = 0;
    std::string line;
    for (int32_t index = 0; index < rows; ++index) {
        const ListRowView listed = list.Row(index);
        while (next < rows_.size() && rows_[next].listRow < index) ++next;
        vstring_view after = listed.name;
        if (next < rows_.size() && rows_[next].listRow == index) {
            const RenameConflict reason = reasons_[next];
            if (RenameConflictMoves(reason)) after = Planned(next).newName;
            if (reason != RenameConflict::kNone) TellFailure(next, reason, diagnostics);
        }
        line.clear();
        AppendRow({Utf16ToDisplayUtf8(listed.name), Utf16ToDisplayUtf8(after)}, ends, line);
        output.Append(line);
    }
}

// The same line the run writes of a name that could not be made, and for
// every other failure the reason --check gives.
void CRenamePlan::TellFailure(std::size_t at, RenameConflict reason, std::FILE* diagnostics) const {
    const PlannedRow planned = Planned(at);
    const std::string path = ShownPath(at);
    const std::string newName = Utf16ToDisplayUtf8(planned.newName);
    std::string line;
    const bool unmade = (rows_[at].flags & kUnmade) != 0;
    if (unmade && reason != RenameConflict::kTooLong) {
        line = LeftAloneLine(path, reason);
    } else if (unmade) {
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
// A header holds a name's length in two bytes.
constexpr std::size_t kLongestSnapshotName = 0xFFFF;

}  // namespace

uint32_t CSystemRenameProbe::Snapshot::HashOf(vstring_view name) const {
    return static_cast<uint32_t>(ignoreCase ? HashIgnoringCase(name)
                                            : std::hash<vstring_view>()(name));
}

std::string_view CSystemRenameProbe::Snapshot::NameAt(uint32_t at) const {
    const std::size_t length =
        static_cast<unsigned char>(text[at]) << 8 | static_cast<unsigned char>(text[at + 1]);
    return std::string_view(text).substr(at + kHeaderBytes, length);
}

// The text holds only names that convert.
bool CSystemRenameProbe::Snapshot::IsName(uint32_t at, vstring_view name) const {
    Utf8ToUtf16(NameAt(at), compared);
    return ignoreCase ? EqualIgnoringCase(compared, name) : vstring_view(compared) == name;
}

void CSystemRenameProbe::Snapshot::Insert(uint32_t at, uint32_t hash) {
    for (std::size_t place = hash & mask;; place = (place + 1) & mask) {
        Slot& slot = slots[place];
        if (slot.at == kFree) {
            slot = {at, hash};
            return;
        }
    }
}

uint32_t CSystemRenameProbe::Snapshot::Count(vstring_view name) const {
    const uint32_t hash = HashOf(name);
    uint32_t found = 0;
    for (std::size_t place = hash & mask;; place = (place + 1) & mask) {
        const Slot& slot = slots[place];
        if (slot.at == kFree) return found;
        if (slot.hash != hash || !IsName(slot.at, name)) continue;
        // A listing holds no name twice: compared exactly, the first is the one.
        if (!ignoreCase) return 1;
        ++found;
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
    std::size_t bytes = 1;
    for (const std::string& name : names) bytes += Snapshot::kHeaderBytes + name.size();
    // The slots hold 32-bit places: a folder of more names than that (some
    // 16 million of the longest) is asked about name by name instead.
    if (bytes > UINT32_MAX) return nullptr;
    snapshot->text.reserve(bytes);
    snapshot->text.push_back(0);  // the byte before the first header
    // A name that is not UTF-8 is no name the list can hold or ask about;
    // nor is one whose length no header can hold, which no file system takes.
    std::vector<uint32_t> headers;
    std::vector<uint32_t> hashes;
    headers.reserve(names.size());
    hashes.reserve(names.size());
    for (const std::string& name : names) {
        if (name.size() > kLongestSnapshotName || !Utf8ToUtf16(name, name16_)) continue;
        headers.push_back(static_cast<uint32_t>(snapshot->text.size()));
        hashes.push_back(snapshot->HashOf(name16_));
        snapshot->text.push_back(static_cast<char>(name.size() >> 8));
        snapshot->text.push_back(static_cast<char>(name.size() & 0xFF));
        snapshot->text += name;
    }
    std::size_t slots = kLeastSlots;
    while (slots < 2 * headers.size()) slots *= 2;
    snapshot->slots.resize(slots);
    snapshot->mask = slots - 1;
    // Each name's slot is fetched a few names ahead of its insertion: the
    // slots are touched at random, and a large folder's outgrow the caches.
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
