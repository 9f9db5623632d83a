#include "gui/commands/conflict_search.h"

#include <algorithm>

#include "core/case_fold.h"
#include "core/identifiers.h"
#include "gui/model/list_rows.h"
#include "platform/windows/file_name_rules.h"
#include "platform/windows/name_length.h"

namespace {

using View = CRowTexts::View;

constexpr ConflictRules kWindowsRules{true};
constexpr std::size_t kHashMix = 0x9E3779B97F4A7C15ull;
// How many rows the new names take between two looks at the abandon flag.
constexpr int32_t kRowsPerLook = 4096;

std::size_t EntryHash(std::size_t directoryHash, View name) {
    return (directoryHash * kHashMix) ^ HashIgnoringCase(name);
}

bool Abandoned(const std::atomic<bool>* abandon) {
    return abandon != nullptr && abandon->load(std::memory_order_relaxed);
}

// What the disk holds, as far as the list knows it: every listed row's file
// is there; any other name is free. Other files on disk are asked about only
// for the rows on screen, on the window's thread.
class CListedProbe : public CRenameProbe {
  public:
    CListedProbe(const CListedFiles& listed, const CRowTexts& rows)
        : listed_(listed), rows_(rows) {}
    bool Exists(View directory, View name) override {
        return listed_.Holds(rows_, directory, name);
    }
    uint32_t CountAlike(View directory, View name) override {
        return listed_.CountAlike(rows_, directory, name);
    }
    bool RefusesName(View newName) override { return !IsValidFileName(vstring(newName).c_str()); }
    bool NameTooLong(View, View newName) override { return IsNameTooLong(newName); }

  private:
    const CListedFiles& listed_;
    const CRowTexts& rows_;
};

}  // namespace

int32_t CLiveRowTexts::Count() const { return rows_.Count(); }
View CLiveRowTexts::Name(int32_t row) const { return rows_.Name(row); }
View CLiveRowTexts::Directory(int32_t row) const { return rows_.Directory(row); }
uint32_t CLiveRowTexts::DirectoryNumber(int32_t row) const { return rows_.DirectoryNumber(row); }

CRowSnapshot::CRowSnapshot(const CListRows& rows) : directories_(rows.Directories()) {
    const int32_t count = rows.Count();
    std::size_t units = 0;
    for (int32_t row = 0; row < count; ++row) units += rows.Name(row).size() + 1;
    names_.reserve(units);
    directoryOf_.reserve(static_cast<std::size_t>(count));
    starts_.reserve(static_cast<std::size_t>(count) + 1);
    for (int32_t row = 0; row < count; ++row) {
        const vstring_view name = rows.Name(row);
        starts_.push_back(names_.size());
        // Each name keeps its terminating zero: the transforms read C texts.
        names_.insert(names_.end(), name.data(), name.data() + name.size() + 1);
        directoryOf_.push_back(rows.DirectoryNumber(row));
    }
    starts_.push_back(names_.size());
}

View CRowSnapshot::Name(int32_t row) const {
    const auto at = static_cast<std::size_t>(row);
    return View(names_.data() + starts_[at], starts_[at + 1] - starts_[at] - 1);
}

View CRowSnapshot::Directory(int32_t row) const {
    return directories_[directoryOf_[static_cast<std::size_t>(row)]];
}

CListedFiles::CListedFiles(const CRowTexts& rows) {
    const int32_t count = rows.Count();
    index_.reserve(static_cast<std::size_t>(count));
    uint32_t lastDirectory = UINT32_MAX;
    std::size_t directoryHash = 0;
    for (int32_t row = 0; row < count; ++row) {
        if (rows.DirectoryNumber(row) != lastDirectory) {
            lastDirectory = rows.DirectoryNumber(row);
            directoryHash = HashIgnoringCase(rows.Directory(row));
        }
        index_.emplace_back(EntryHash(directoryHash, rows.Name(row)), row);
    }
    std::sort(index_.begin(), index_.end());
}

bool CListedFiles::Holds(const CRowTexts& rows, View directory, View name) const {
    return CountAlike(rows, directory, name) > 0;
}

uint32_t CListedFiles::CountAlike(const CRowTexts& rows, View directory, View name) const {
    const std::size_t hash = EntryHash(HashIgnoringCase(directory), name);
    auto range = std::equal_range(index_.begin(), index_.end(), std::make_pair(hash, INT32_MIN),
                                  [](const auto& a, const auto& b) { return a.first < b.first; });
    auto alike = [&](int32_t row) {
        return EqualIgnoringCase(rows.Name(row), name) &&
               EqualIgnoringCase(rows.Directory(row), directory);
    };
    // A range holds a handful of rows at most: each name counts at its first row.
    uint32_t files = 0;
    for (auto it = range.first; it != range.second; ++it) {
        if (!alike(it->second)) continue;
        const bool seen = std::any_of(range.first, it, [&](const auto& earlier) {
            return rows.Name(earlier.second) == rows.Name(it->second) && alike(earlier.second);
        });
        if (!seen) ++files;
    }
    return files;
}

int32_t CSearchInputs::GetItemText(int32_t index, int32_t column, vchar* buffer, int32_t size) {
    if (!buffer || size <= 0) return 0;
    buffer[0] = 0;
    if (index < 0 || index >= rows_.Count()) return 0;
    CRowTexts::View text;
    if (column == ListColumn::kName) text = rows_.Name(index);
    if (column == ListColumn::kDirectory) text = rows_.Directory(index);
    const std::size_t length = std::min(text.size(), static_cast<std::size_t>(size - 1));
    std::copy(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(length), buffer);
    buffer[length] = 0;
    return static_cast<int32_t>(length);
}

std::unique_ptr<ConflictSearchResult> SearchConflicts(CRowNewNames& names, const CRowTexts& rows,
                                                      uint64_t key,
                                                      const std::atomic<bool>* abandon) {
    auto result = std::make_unique<ConflictSearchResult>();
    result->key = key;
    // No row has a new name: nothing to find.
    if (!names.PassRuns()) return result;
    const int32_t count = rows.Count();
    // The pass's renames in its order: the rows it hands to RenameFile, their
    // new names one after the other in one text (a string each would cost a
    // million rows 80 MB), each ending with a zero.
    std::vector<vchar> newNames;
    std::vector<std::size_t> newNameStarts;
    std::vector<int32_t> planned;
    std::vector<bool> madeInPart;
    std::size_t oldUnits = 0;
    for (int32_t row = 0; row < count; ++row) oldUnits += rows.Name(row).size() + 1;
    newNames.reserve(oldUnits);
    newNameStarts.reserve(static_cast<std::size_t>(count) + 1);
    planned.reserve(static_cast<std::size_t>(count));
    for (int32_t row = 0; row < count; ++row) {
        if (row % kRowsPerLook == 0 && Abandoned(abandon)) return nullptr;
        vchar newName[kMaxPath] = {};
        const CRowNewNames::Outcome made = names.NewName(row, rows.Name(row).data(), newName);
        if (made != CRowNewNames::Outcome::kHandedOn &&
            made != CRowNewNames::Outcome::kMadeInPart) {
            continue;
        }
        newNameStarts.push_back(newNames.size());
        newNames.insert(newNames.end(), newName, newName + TextLength(newName) + 1);
        planned.push_back(row);
        madeInPart.push_back(made == CRowNewNames::Outcome::kMadeInPart);
    }
    if (Abandoned(abandon)) return nullptr;
    auto listed = std::make_unique<CListedFiles>(rows);
    std::vector<PlannedRow> plan;
    plan.reserve(planned.size());
    newNameStarts.push_back(newNames.size());
    for (std::size_t i = 0; i < planned.size(); ++i) {
        const View newName(newNames.data() + newNameStarts[i],
                           newNameStarts[i + 1] - newNameStarts[i] - 1);
        plan.push_back({rows.Directory(planned[i]), rows.Name(planned[i]), newName, madeInPart[i]});
    }
    if (Abandoned(abandon)) return nullptr;
    CListedProbe probe(*listed, rows);
    const std::vector<RenameConflict> found =
        PredictRenameConflicts(plan, probe, kWindowsRules, abandon);
    if (Abandoned(abandon)) return nullptr;
    result->conflicts.assign(static_cast<std::size_t>(count), RenameConflict::kNone);
    for (std::size_t i = 0; i < planned.size(); ++i) {
        result->conflicts[static_cast<std::size_t>(planned[i])] = found[i];
    }
    result->listed = std::move(listed);
    return result;
}

CConflictSearcher::~CConflictSearcher() { Stop(); }

void CConflictSearcher::Start(HWND window, UINT message, std::unique_ptr<ConflictSearchJob> job) {
    std::lock_guard<std::mutex> lock(mutex_);
    abandon_ = true;
    finished_.reset();
    window_ = window;
    message_ = message;
    waiting_ = std::move(job);
    if (!thread_.joinable()) {
        stopping_ = false;
        thread_ = std::thread(&CConflictSearcher::Run, this);
    }
    wake_.notify_one();
}

void CConflictSearcher::Abandon() {
    std::lock_guard<std::mutex> lock(mutex_);
    abandon_ = true;
    waiting_.reset();
    finished_.reset();
}

std::unique_ptr<ConflictSearchResult> CConflictSearcher::TakeResult() {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::move(finished_);
}

void CConflictSearcher::Stop() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        abandon_ = true;
        stopping_ = true;
        waiting_.reset();
        finished_.reset();
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
}

void CConflictSearcher::Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || waiting_ != nullptr; });
        if (stopping_) return;
        std::unique_ptr<ConflictSearchJob> job = std::move(waiting_);
        abandon_ = false;
        lock.unlock();
        std::unique_ptr<ConflictSearchResult> result =
            SearchConflicts(*job->names, *job->rows, job->key, &abandon_);
        // The copy goes before the lock is taken again: freeing a million
        // names takes a while.
        job.reset();
        lock.lock();
        // A newer search waiting, or the window gone: this one is stale.
        if (result == nullptr || waiting_ != nullptr || stopping_ || abandon_) continue;
        finished_ = std::move(result);
        PostMessageW(window_, message_, 0, 0);
    }
}
