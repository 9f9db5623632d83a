#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "cli/identity_prefetch.h"
#include "cli/text_conversion.h"

namespace {

// With VEXAL_TEST_PREFETCH_WAIT=1 each question waits until the prefetch has
// taken every row handed on, so that a test meets identities taken ahead of
// the renames before them, as a fast prefetch would, every time.
constexpr const char* kWaitVariable = "VEXAL_TEST_PREFETCH_WAIT";
// How long the prefetch thread sleeps at most when it waits for rows, should
// a wake-up come between its look and its sleep.
constexpr std::chrono::milliseconds kLongestSleep{1};
// How the prefetch thread waits for the next rows: a few looks in a row,
// then a look every kPollInterval, for kPollingWait in all (longer than a
// fast file system takes to rename half a window), and only then asleep
// until the pass wakes it. A thread woken by another is often put on the
// waking thread's own processor, where it takes turns with the renames; a
// thread that wakes by its own timer stays on its own.
constexpr unsigned kLooksBeforePolling = 64;
constexpr std::chrono::microseconds kPollInterval{30};
constexpr std::chrono::microseconds kPollingWait{5000};

#if defined(O_PATH)
constexpr int kDirectoryOpenFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;
#else
constexpr int kDirectoryOpenFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
#endif

constexpr std::size_t kCacheLine = 64;

uint64_t Sequence(std::size_t row, uint64_t state) { return uint64_t{4} * row + state; }

// A name's hash for the marks of renamed rows: eight bytes at a time, as
// every row and every rename of the pass hashes its names. Any hash will do
// for the marks' safety (a name always has the same one; two names sharing
// one cost a statx), so it need only spread names over the counters.
uint64_t NameHash(vstring_view name) {
    constexpr uint64_t kMultiplier = 0x9E3779B97F4A7C15u;
    constexpr int kFold = 29;
    constexpr std::size_t kUnitsInWord = sizeof(uint64_t) / sizeof(vchar);
    const std::size_t units = name.size();
    uint64_t hash = units;
    std::size_t i = 0;
    for (; i + kUnitsInWord <= units; i += kUnitsInWord) {
        uint64_t word = 0;
        std::memcpy(&word, name.data() + i, sizeof word);
        hash = (hash ^ word) * kMultiplier;
    }
    for (; i < units; ++i) hash = (hash ^ name[i]) * kMultiplier;
    return hash ^ (hash >> kFold);
}

// The pass's thread waits for the prefetch thread only for a moment, when
// both reach one row at once; it lets other threads run meanwhile, since the
// prefetch thread may be waiting for a processor itself.
void Yield() { std::this_thread::yield(); }

// The prefetch thread's moment of waiting awake for rows: a hint to the
// processor, no system call.
void Pause() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#else
    std::this_thread::yield();
#endif
}

}  // namespace

CIdentityPrefetch::CIdentityPrefetch(std::size_t rows, RowReader reader, Identifier identify)
    : rows_(rows), reader_(std::move(reader)), identify_(identify) {
    const char* wait = std::getenv(kWaitVariable);
    waitForPrefetch_ = wait != nullptr && *wait == '1';
    try {
        thread_ = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
        givenUp_ = true;  // no thread: every identity is taken by the pass
    }
}

CIdentityPrefetch::~CIdentityPrefetch() {
    stop_.store(true);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        wake_.notify_one();
    }
    if (thread_.joinable()) thread_.join();
}

bool CIdentityPrefetch::FillRow(std::size_t row, Slot& slot) {
    slot.directory = nullptr;
    // Read straight into the slot: a copy from a string of the pass's own
    // would write the slot's name a second time.
    if (!reader_(row, rowDirectory_, slot.name16)) return false;
    if (directories_.empty() || !SameText(directories_.back().path16, rowDirectory_)) {
        Directory directory{rowDirectory_, std::string()};
        if (!Utf16ToUtf8(directory.path16, directory.path8)) return false;
        directories_.push_back(std::move(directory));
    }
    // The name's UTF-8 is made by the prefetch thread, off the renames' way.
    slot.directory = &directories_.back();
    return true;
}

// Hands on rows until the window is full; the slot of each was left by a
// row the pass has gone past.
void CIdentityPrefetch::Fill() {
    // Rows go on in batches of half a window, so that the prefetch thread,
    // once it has caught up and sleeps, is woken once a batch and not once
    // a rename.
    if (filled_ >= rows_ || filled_ - cursor_ >= kWindow / 2) return;
    const std::size_t before = filled_;
    while (filled_ < rows_ && filled_ + 1 < cursor_ + kWindow) {
        Slot& slot = slots_[filled_ % kWindow];
        // A row without a name leaves the slot's name empty, so that no
        // question finds it and its hash is that of no name of the pass.
        if (!FillRow(filled_, slot)) slot.name16.clear();
        // The slot's name was written just now by this thread, so its lines
        // are this thread's own until the prefetch thread reads them.
        CountName(filled_, NameHash(slot.name16));
        slot.sequence.store(Sequence(filled_, kFilled), std::memory_order_release);
        ++filled_;
    }
    if (filled_ == before) return;
    published_.store(filled_);
    WakePrefetch();
}

// The prefetch thread says it sleeps before it looks for rows one last
// time, and the rows are published before this looks whether it sleeps
// (both in sequential order): it either sees the rows or is woken.
void CIdentityPrefetch::WakePrefetch() {
    if (!sleeping_.load()) return;
    std::lock_guard<std::mutex> lock(mutex_);
    wake_.notify_one();
}

uint64_t CIdentityPrefetch::WaitWhileClaimed(Slot& slot, std::size_t item) {
    uint64_t sequence = slot.sequence.load(std::memory_order_acquire);
    while (sequence == Sequence(item, kClaimed)) {
        Yield();
        sequence = slot.sequence.load(std::memory_order_acquire);
    }
    return sequence;
}

// The pass has gone past the row: the prefetch thread may no longer take it,
// and is done with it if it has.
void CIdentityPrefetch::Retire(std::size_t item) {
    ForgetName(item);
    Slot& slot = slots_[item % kWindow];
    if (slot.sequence.load(std::memory_order_acquire) == Sequence(item, kDone)) return;
    uint64_t expected = Sequence(item, kFilled);
    if (!slot.sequence.compare_exchange_strong(expected, Sequence(item, kSkipped),
                                               std::memory_order_acq_rel)) {
        WaitWhileClaimed(slot, item);
    }
}

// Looks for the row beyond the window, reading rows the window skips: the
// rows a pass leaves alone ask for no identity.
bool CIdentityPrefetch::FindFrom(const vstring& directory, const vstring& name,
                                 std::size_t& found) {
    for (std::size_t row = filled_; row < rows_; ++row) {
        if (!reader_(row, rowDirectory_, rowName_)) continue;
        if (rowName_ == name && rowDirectory_ == directory) {
            found = row;
            return true;
        }
    }
    return false;
}

bool CIdentityPrefetch::Take(const vstring& directory, const vstring& name, FileId* identity) {
    handed_ = nullptr;
    if (givenUp_) return false;
    Fill();
    if (waitForPrefetch_) {
        for (std::size_t item = cursor_; item < filled_; ++item) {
            Slot& slot = slots_[item % kWindow];
            while (slot.sequence.load(std::memory_order_acquire) != Sequence(item, kDone)) Yield();
        }
    }
    std::size_t item = cursor_;
    for (; item < filled_; ++item) {
        const Slot& slot = slots_[item % kWindow];
        if (slot.directory != nullptr && SameText(slot.name16, name) &&
            SameText(slot.directory->path16, directory)) {
            break;
        }
    }
    if (item == filled_) {
        std::size_t row = 0;
        const bool found = FindFrom(directory, name, row);
        for (std::size_t passed = cursor_; passed < filled_; ++passed) Retire(passed);
        if (!found) {
            // Not a row of the list: the prefetch cannot follow the pass.
            givenUp_ = true;
            skipTo_.store(rows_);
            WakePrefetch();
            return false;
        }
        cursor_ = filled_ = row;
        skipTo_.store(row, std::memory_order_release);
        Fill();
        item = row;
    }
    for (std::size_t passed = cursor_; passed < item; ++passed) Retire(passed);
    Slot& slot = slots_[item % kWindow];
    uint64_t expected = Sequence(item, kFilled);
    bool used = false;
    // Mostly the identity was taken long before: a look at the slot tells,
    // with no write to the line the prefetch thread wrote.
    const bool done = slot.sequence.load(std::memory_order_acquire) == Sequence(item, kDone);
    if (done || !slot.sequence.compare_exchange_strong(expected, Sequence(item, kSkipped),
                                                       std::memory_order_acq_rel)) {
        // Taken, or being taken: its answer is here in a moment.
        WaitWhileClaimed(slot, item);
        used = slot.found && !renamedSinceFilled_[item % kWindow];
        if (used) {
            *identity = slot.identity;
            handed_ = &slot;
        }
    }
    ForgetName(item);
    cursor_ = item + 1;
    // A prefetch ahead of the pass needs no word of it: every row it has
    // not reached yet is handed on. One behind is told where the pass is,
    // so that it skips the rows gone past; a store to the line it reads at
    // every row would cost the pass a cache miss a rename.
    if (!done) skipTo_.store(cursor_, std::memory_order_release);
    Fill();
    FetchAhead();
    return used;
}

// The next rows' slots and the intent start's bytes were written by the
// prefetch thread: they are fetched now, while the rename runs, rather than
// waited for at the next questions. The slot after next is fetched first, so
// that the next one's lines, fetched by the Take before, tell where its
// bytes lie.
void CIdentityPrefetch::FetchAhead() const {
    const char* afterNext = reinterpret_cast<const char*>(&slots_[(cursor_ + 1) % kWindow]);
    for (std::size_t line = 0; line < sizeof(Slot); line += kCacheLine) {
        __builtin_prefetch(afterNext + line);
    }
    // Its name, which the pass wrote, and its bytes, once the prefetch
    // thread is done with the slot.
    const Slot& next = slots_[cursor_ % kWindow];
    __builtin_prefetch(next.name16.data());
    if (next.sequence.load(std::memory_order_acquire) == Sequence(cursor_, kDone)) {
        __builtin_prefetch(next.start.bytes.data());
    }
}

const IntentStart* CIdentityPrefetch::HandedStart(const FileId& identity,
                                                  const vstring& oldName) const {
    // The start was made of the slot's identity and name, and of nothing else.
    const bool same =
        handed_ != nullptr && handed_->identity == identity && SameText(handed_->name16, oldName);
    return same ? &handed_->start : nullptr;
}

// A row's name is counted while the row is in the window (handed on, not
// yet used or gone past), so that a rename marks exactly the rows in the
// window whose names have its hashes.
void CIdentityPrefetch::CountName(std::size_t item, uint64_t hash) {
    const std::size_t at = item % kWindow;
    nameHashes_[at] = hash;
    renamedSinceFilled_[at] = false;
    ++rowsWithName_[hash & kNameCounterMask];
}

void CIdentityPrefetch::ForgetName(std::size_t item) {
    --rowsWithName_[nameHashes_[item % kWindow] & kNameCounterMask];
}

// Names are compared by hash alone, in any directory: a row wrongly marked
// costs one statx, a row wrongly trusted would cost a wrong intent.
void CIdentityPrefetch::MarkRowsNamed(vstring_view name) {
    const uint64_t hash = NameHash(name);
    if (rowsWithName_[hash & kNameCounterMask] == 0) return;
    for (std::size_t item = cursor_; item < filled_; ++item) {
        if (nameHashes_[item % kWindow] == hash) renamedSinceFilled_[item % kWindow] = true;
    }
}

void CIdentityPrefetch::NoteRename(vstring_view from, vstring_view to) {
    MarkRowsNamed(from);
    MarkRowsNamed(to);
}

bool CIdentityPrefetch::Claim(Slot& slot, std::size_t item) {
    uint64_t expected = Sequence(item, kFilled);
    return slot.sequence.compare_exchange_strong(expected, Sequence(item, kClaimed),
                                                 std::memory_order_acq_rel);
}

bool CIdentityPrefetch::RowsOrStopAfter(std::size_t item) const {
    return stop_.load() || published_.load() > item || skipTo_.load() > item;
}

// Waits for the pass to hand on the row or go past it, or to stop: looking,
// then polling, then asleep.
void CIdentityPrefetch::WaitForRows(std::size_t item) {
    for (unsigned look = 0; look < kLooksBeforePolling; ++look) {
        if (RowsOrStopAfter(item)) return;
        Pause();
    }
    const auto giveUp = std::chrono::steady_clock::now() + kPollingWait;
    while (std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(kPollInterval);
        if (RowsOrStopAfter(item)) return;
    }
    std::unique_lock<std::mutex> lock(mutex_);
    sleeping_.store(true);
    wake_.wait_for(lock, kLongestSleep, [&] { return RowsOrStopAfter(item); });
    sleeping_.store(false);
}

void CIdentityPrefetch::Run() {
    // The rows mostly share a directory: the last one stays open.
    const Directory* openDirectory = nullptr;
    int directoryFd = -1;
    std::size_t item = 0;
    while (!stop_.load(std::memory_order_acquire)) {
        item = std::max(item, skipTo_.load(std::memory_order_acquire));
        if (item >= rows_) break;
        Slot& slot = slots_[item % kWindow];
        const uint64_t sequence = slot.sequence.load(std::memory_order_acquire);
        if (sequence == kEmpty || sequence < Sequence(item, kFilled)) {
            WaitForRows(item);
            continue;
        }
        // A row the pass has gone past, or skipped before it was taken.
        if (sequence >= Sequence(item + 1, kFilled) || !Claim(slot, item)) {
            ++item;
            continue;
        }
        slot.found = false;
        if (slot.directory != nullptr && slot.directory != openDirectory) {
            if (directoryFd >= 0) close(directoryFd);
            openDirectory = slot.directory;
            directoryFd = open(openDirectory->path8.c_str(), kDirectoryOpenFlags);
        }
        if (slot.directory != nullptr && directoryFd >= 0 && Utf16ToUtf8(slot.name16, slot.name8)) {
            slot.found = identify_(directoryFd, slot.name8.c_str(), &slot.identity);
        }
        // The intent's start, but for the new name, which the pass makes.
        if (slot.found) MakeIntentStart(slot.start, slot.identity, slot.name16);
        slot.sequence.store(Sequence(item, kDone), std::memory_order_release);
        ++item;
    }
    if (directoryFd >= 0) close(directoryFd);
}
