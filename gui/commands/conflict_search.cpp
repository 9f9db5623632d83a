#include "gui/commands/conflict_search.h"

#include <algorithm>
#include <functional>
#include <iterator>

#include "core/case_fold.h"
#include "core/identifiers.h"
#include "gui/commands/conflict_search_plan.h"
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

CRowSnapshot::CRowSnapshot(const CListRows& rows)
    : directories_(rows.Directories()), blocks_(rows.NameBlocks()) {
    constexpr std::size_t kBlockUnits = CListRows::kNameBlockUnits;
    // The blocks by address, to find the one holding a name.
    std::vector<std::pair<const vchar*, uint32_t>> byAddress;
    byAddress.reserve(blocks_.size());
    for (std::size_t at = 0; at < blocks_.size(); ++at) {
        byAddress.emplace_back(blocks_[at].get(), static_cast<uint32_t>(at));
    }
    const std::less<const vchar*> before;
    std::sort(byAddress.begin(), byAddress.end(),
              [&before](const auto& a, const auto& b) { return before(a.first, b.first); });
    auto inBlock = [&before](const vchar* name, const vchar* block) {
        return !before(name, block) && before(name, block + kBlockUnits);
    };
    const int32_t count = rows.Count();
    names_.reserve(static_cast<std::size_t>(count));
    lengths_.reserve(static_cast<std::size_t>(count));
    // Rows added one after the other mostly share a block.
    std::pair<const vchar*, uint32_t> block{nullptr, 0};
    for (int32_t row = 0; row < count; ++row) {
        const vstring_view name = rows.Name(row);
        if (block.first == nullptr || !inBlock(name.data(), block.first)) {
            auto after = std::upper_bound(
                byAddress.begin(), byAddress.end(), name.data(),
                [&before](const vchar* wanted, const auto& b) { return before(wanted, b.first); });
            block = *std::prev(after);
        }
        const auto place = static_cast<std::size_t>(name.data() - block.first);
        names_.push_back(static_cast<uint32_t>(block.second * kBlockUnits + place));
        lengths_.push_back(static_cast<uint16_t>(name.size()));
        if (runs_.empty() || runs_.back().directory != rows.DirectoryNumber(row)) {
            runs_.push_back({row, rows.DirectoryNumber(row)});
        }
    }
}

View CRowSnapshot::Name(int32_t row) const {
    constexpr std::size_t kBlockUnits = CListRows::kNameBlockUnits;
    const uint32_t at = names_[static_cast<std::size_t>(row)];
    return View(blocks_[at / kBlockUnits].get() + at % kBlockUnits,
                lengths_[static_cast<std::size_t>(row)]);
}

View CRowSnapshot::Directory(int32_t row) const { return directories_[DirectoryNumber(row)]; }

uint32_t CRowSnapshot::DirectoryNumber(int32_t row) const {
    // The last run that starts at or before the row.
    const auto after = std::upper_bound(
        runs_.begin(), runs_.end(), row,
        [](int32_t wanted, const DirectoryRun& run) { return wanted < run.firstRow; });
    return std::prev(after)->directory;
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
        index_.push_back({static_cast<uint32_t>(EntryHash(directoryHash, rows.Name(row))), row});
    }
    std::sort(index_.begin(), index_.end());
}

bool CListedFiles::Holds(const CRowTexts& rows, View directory, View name) const {
    return CountAlike(rows, directory, name) > 0;
}

uint32_t CListedFiles::CountAlike(const CRowTexts& rows, View directory, View name) const {
    const auto hash = static_cast<uint32_t>(EntryHash(HashIgnoringCase(directory), name));
    auto range = std::equal_range(index_.begin(), index_.end(), Entry{hash, INT32_MIN},
                                  [](const Entry& a, const Entry& b) { return a.hash < b.hash; });
    auto alike = [&](int32_t row) {
        return EqualIgnoringCase(rows.Name(row), name) &&
               EqualIgnoringCase(rows.Directory(row), directory);
    };
    // A range holds a handful of rows at most: each name counts at its first row.
    uint32_t files = 0;
    for (auto it = range.first; it != range.second; ++it) {
        if (!alike(it->row)) continue;
        const bool seen = std::any_of(range.first, it, [&](const Entry& earlier) {
            return rows.Name(earlier.row) == rows.Name(it->row) && alike(earlier.row);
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
    // The pass's renames in its order: the rows it hands to RenameFile and
    // their new names, read by the replay through the rows themselves.
    CSearchPlan plan(rows);
    plan.Reserve(static_cast<std::size_t>(count));
    for (int32_t row = 0; row < count; ++row) {
        if (row % kRowsPerLook == 0 && Abandoned(abandon)) return nullptr;
        vchar newName[kMaxPath] = {};
        const CRowNewNames::Outcome made = names.NewName(row, rows.Name(row).data(), newName);
        if (made != CRowNewNames::Outcome::kHandedOn &&
            made != CRowNewNames::Outcome::kMadeInPart) {
            continue;
        }
        plan.Add(row, View(newName, TextLength(newName)),
                 made == CRowNewNames::Outcome::kMadeInPart);
    }
    if (Abandoned(abandon)) return nullptr;
    auto listed = std::make_unique<CListedFiles>(rows);
    if (Abandoned(abandon)) return nullptr;
    CListedProbe probe(*listed, rows);
    const std::vector<RenameConflict> found =
        PredictRenameConflicts(plan, probe, kWindowsRules, abandon);
    if (Abandoned(abandon)) return nullptr;
    result->conflicts.assign(static_cast<std::size_t>(count), RenameConflict::kNone);
    for (std::size_t i = 0; i < plan.Count(); ++i) {
        result->conflicts[static_cast<std::size_t>(plan.RowOf(i))] = found[i];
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
