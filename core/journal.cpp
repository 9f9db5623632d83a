#include "core/journal.h"

#include <algorithm>
#include <string_view>

namespace {

constexpr int kTemporaryNameAttempts = 100;
// A rename through a temporary name writes up to three intents: to the
// temporary name, on to the new name, and back should that fail.
constexpr std::size_t kIntentsOfARename = 3;

bool IsRenamingPass(const JournalPass& pass) { return pass.kind != PassKind::kUndo; }

// The first pass of the newest ones that stay: at most kKeptPasses renaming
// passes (with the undo passes between them) and at most kKeptBytes, but
// never fewer than the newest pass.
std::size_t FirstKeptPass(const JournalContents& contents, const JournalLimits& limits) {
    const std::size_t count = contents.passes.size();
    if (count == 0) return 0;
    std::size_t first = count - 1;
    std::size_t renaming = IsRenamingPass(contents.passes[first]) ? 1 : 0;
    while (first > 0) {
        const JournalPass& before = contents.passes[first - 1];
        // Counted from the candidate's start to the end of the valid data, so it covers every pass
        // that would stay. With 25 renaming passes, a limit of 20 and few bytes, the walk stops at
        // first = 5 and keeps indexes 5 to 24.
        const std::size_t bytes = contents.validBytes - before.begin;
        const std::size_t renamingWith = renaming + (IsRenamingPass(before) ? 1 : 0);
        if (renamingWith > limits.keptPasses || bytes > limits.keptBytes) break;
        renaming = renamingWith;
        --first;
    }
    return first;
}

// Only a compaction that drops a pass is made: a journal whose one pass is
// over the limit in bytes is left as it is rather than written anew at
// every opening.
bool NeedsCompaction(const JournalContents& contents, const JournalLimits& limits) {
    const bool over = contents.passes.size() >= limits.compactAtPasses ||
                      contents.validBytes >= limits.compactAtBytes;
    return over && FirstKeptPass(contents, limits) > 0;
}

}  // namespace

CJournal::~CJournal() { Close(); }

JournalOpenResult CJournal::Open() {
    Close();
    if (!files_.OpenJournal()) return JournalOpenResult::kUnreadable;
    open_ = true;
    std::string bytes;
    if (!files_.ReadJournal(&bytes)) {
        Close();
        return JournalOpenResult::kUnreadable;
    }
    // Only the passes' summaries stay: the intents are read again by whoever
    // needs those of a pass (undo), and the bytes go with this function.
    contents_ = ParseJournal(bytes, JournalDetail::kPasses);
    damage_ = contents_.damage;
    keptDamagedCopy_ = 0;
    if (contents_.foreign) {
        Close();
        return JournalOpenResult::kForeign;
    }
    if (damage_.found && !KeepDamagedJournal(bytes)) {
        Close();
        return JournalOpenResult::kUnreadable;
    }
    if ((contents_.damagedTail || NeedsCompaction(contents_, limits_)) && !Compact(bytes)) {
        Close();
        return JournalOpenResult::kUnreadable;
    }
    headerWritten_ = contents_.validBytes > 0;
    return JournalOpenResult::kOpened;
}

void CJournal::Close() {
    if (open_) files_.CloseJournal();
    open_ = false;
}

// Keeps the journal as it is under the first free number; every number
// taken is no failure (no copy is kept then), a copy that could not be
// written is: the damaged end is then not cut off either.
bool CJournal::KeepDamagedJournal(std::string_view bytes) {
    for (int number = 1; number <= kKeptDamagedCopies; ++number) {
        switch (files_.KeepDamagedCopy(number, bytes)) {
            case DamagedCopyResult::kKept:
                keptDamagedCopy_ = number;
                return true;
            case DamagedCopyResult::kFailed:
                return false;
            case DamagedCopyResult::kNameTaken:
                break;
        }
    }
    return true;
}

bool CJournal::Compact(std::string& bytes) {
    // The kept passes are cut out of the bytes where they lie, behind the
    // header the journal starts with, so that no second copy of a large
    // journal is made.
    if (contents_.passes.empty()) {
        bytes.clear();
    } else {
        std::string header;
        AppendHeaderRecord(header);
        // The offsets belong to the old bytes, so the tail is cut before the front is replaced.
        // The header line takes 25 bytes: a first kept pass that began at 900 now begins at 25,
        // which is why the result is parsed again.
        const std::size_t from = contents_.passes[FirstKeptPass(contents_, limits_)].begin;
        bytes.resize(contents_.validBytes);
        bytes.replace(0, from, header);
    }
    if (!files_.ReplaceJournal(bytes)) return false;
    contents_ = ParseJournal(bytes, JournalDetail::kPasses);
    return !contents_.damagedTail && !contents_.foreign;
}

bool CJournal::ReadBytes(std::string& bytes) { return open_ && files_.ReadJournal(&bytes); }

bool CJournal::ReadIntents(std::vector<JournalPass>& passes) {
    std::string bytes;
    if (!open_ || !files_.ReadJournal(&bytes)) return false;
    return std::all_of(passes.begin(), passes.end(),
                       [&](JournalPass& pass) { return ParsePassIntents(bytes, pass); });
}

bool CJournal::ReserveForRows(std::size_t rows) {
    if (!open_) return false;
    const uint64_t cap = limits_.reservedAtMostBytes;
    const uint64_t perRow = DirectoryRecordBound() + kIntentsOfARename * IntentRecordsBound();
    // Compared by division first, so that no row count can overflow it.
    const uint64_t bytes =
        rows >= cap / perRow ? cap : std::min<uint64_t>(cap, PassFrameBound() + rows * perRow);
    return files_.ReserveJournal(bytes);
}

void CJournal::BeginPass(PassKind kind, uint64_t target) {
    inPass_ = true;
    passRecordWritten_ = false;
    writeFailed_ = false;
    kind_ = kind;
    target_ = target;
    // The id follows the last pass that Open read. Passes written since are not in contents_, so a
    // further pass needs a new Open first; the parser refuses an id that does not grow.
    passId_ = contents_.passes.empty() ? 1 : contents_.passes.back().id + 1;
    directory_.clear();
    pending_.clear();
}

bool CJournal::Flush() {
    if (pending_.empty()) return true;
    const bool written = open_ && files_.AppendJournal(pending_);
    // Emptied on failure too: the batch is not tried again, and writeFailed_ makes WriteIntent
    // refuse what follows.
    pending_.clear();
    if (!written) writeFailed_ = true;
    return written;
}

bool CJournal::WriteIntent(const vstring& directory, const FileId& identity, const vstring& oldName,
                           const vstring& newName) {
    if (!inPass_ || writeFailed_ || !open_) return false;
    if (!headerWritten_) {
        AppendHeaderRecord(pending_);
        headerWritten_ = true;
    }
    if (!passRecordWritten_) {
        AppendPassRecord(pending_, passId_, files_.Now(), kind_, target_);
        passRecordWritten_ = true;
    }
    if (!SameText(directory, directory_) || directory_.empty()) {
        AppendDirectoryRecord(pending_, directory);
        directory_ = directory;
    }
    if (const IntentStart* start = files_.IntentStartOf(identity, oldName)) {
        AppendIntentRecordFrom(pending_, *start, newName);
    } else {
        AppendIntentRecord(pending_, identity, oldName, newName);
    }
    return Flush();
}

void CJournal::NoteOutcome(bool renamed, uint64_t change) {
    if (inPass_ && passRecordWritten_ && !writeFailed_) {
        AppendOutcomeRecord(pending_, renamed, change);
    }
}

bool CJournal::EndPass(bool always) {
    if (!inPass_) return true;
    inPass_ = false;
    if (writeFailed_) return false;
    if (!passRecordWritten_) {
        if (!always) return true;
        if (!headerWritten_) {
            AppendHeaderRecord(pending_);
            headerWritten_ = true;
        }
        AppendPassRecord(pending_, passId_, files_.Now(), kind_, target_);
        passRecordWritten_ = true;
    }
    // The last outcome is still pending here and goes out ahead of the end record, in the same
    // write.
    AppendEndRecord(pending_, passId_);
    return Flush() && files_.SyncJournal();
}

bool CJournal::LeavePass() {
    if (!inPass_) return true;
    inPass_ = false;
    if (writeFailed_) return false;
    if (!passRecordWritten_) return true;
    return Flush() && files_.SyncJournal();
}

bool CJournal::JournaledRename(const vstring& directory, const FileId& identity,
                               const vstring& from, const vstring& to,
                               const std::function<bool(const vstring&, const vstring&)>& rename) {
    if (!WriteIntent(directory, identity, from, to)) return false;
    const bool renamed = rename(from, to);
    uint64_t change = 0;
    // Without a birth time only the change time, which the rename has just
    // set, tells this file from a later one under the same number.
    if (renamed && identity.birth == 0) files_.ChangeTime(directory, to, &change);
    NoteOutcome(renamed, change);
    return renamed;
}

bool CJournal::JournaledRenameThroughTemporary(
    const vstring& directory, const FileId& identity, const vstring& from, const vstring& to,
    const std::function<bool(const vstring&, const vstring&)>& rename) {
    // In pass 7, a.txt to A.txt can go by way of .vexal-undo-7-0.tmp. Without a free name nothing
    // has been renamed yet.
    const vstring temporary = UnusedTemporaryName(directory);
    if (temporary.empty()) return false;
    if (!JournaledRename(directory, identity, from, temporary, rename)) return false;
    if (JournaledRename(directory, identity, temporary, to, rename)) return true;
    // The file goes back to its own name; should even that fail, the
    // journal knows where it is.
    JournaledRename(directory, identity, temporary, from, rename);
    return false;
}

vstring CJournal::UnusedTemporaryName(const vstring& directory) {
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        // The counter runs on across calls and passes, so a later call does not start again at
        // names already tried.
        const std::string number =
            std::to_string(passId_) + "-" + std::to_string(temporaryCounter_++);
        vstring name = VX_T(".vexal-undo-");
        for (const char c : number) name += static_cast<vchar>(c);
        name += VX_T(".tmp");
        FileId unused;
        if (!files_.Identify(directory, name, &unused)) return name;
    }
    return {};
}
