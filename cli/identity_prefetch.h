// CIdentityPrefetch: the identities the journal's intents need, taken on a
// thread of their own a few rows ahead of the pass, so that the pass's own
// thread pays one rename a file and not a statx and a rename.
//
// The pass's thread hands the rows on (their absolute directory and name,
// read from the list a window at a time, never by the other thread) and asks
// for the identity of the file it is about to rename. An identity taken
// ahead is handed out only when all of this holds; otherwise the caller
// takes it itself, as it would without the prefetch:
//   - it is the identity of exactly that directory and name, the next row of
//     the window that bears them;
//   - the file was there when it was taken (a name found free may be taken
//     by an earlier rename of the pass: it is looked up again);
//   - no rename of the pass has moved a file to or from that name since the
//     row entered the window (the pass's renames are told, NoteRename; a
//     name that shares their hash bucket counts as one they moved).
// What another program does between the identity and the rename is what it
// could do between a statx and the rename made right after it: a file put
// in the renamed one's place is renamed under the identity of the one it
// replaced, and undo, which moves a file only when the file under the new
// name has the journal's identity (and change time, where there is no birth
// time), leaves it alone. An identity that matches is that of the file the
// run renamed, or of a file given its number and renamed in its place by the
// run, whose way back is that same rename.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/journal_records.h"
#include "core/text.h"

class CIdentityPrefetch {
  public:
    // Reads row `row` of the pass: its directory as an absolute path ending
    // with the separator, and its name. False when the row has none. The
    // prefetch reads every row's directory into the same string and leaves
    // it as the reader wrote it, so a reader may leave the directory
    // unwritten when it wrote that very directory into that string last.
    // Each name goes straight into its row's slot.
    using RowReader = std::function<bool(std::size_t row, vstring& directory, vstring& name)>;
    // How one identity is taken: statx of directory fd + name, as the
    // journal's own Identify does. False when there is no such entry.
    using Identifier = bool (*)(int directoryFd, const char* name, FileId* identity);

    CIdentityPrefetch(std::size_t rows, RowReader reader, Identifier identify);
    ~CIdentityPrefetch();
    CIdentityPrefetch(const CIdentityPrefetch&) = delete;
    CIdentityPrefetch& operator=(const CIdentityPrefetch&) = delete;

    // The identity taken ahead for directory + name (absolute), when one may
    // be used (above); false when the caller is to take it itself.
    bool Take(const vstring& directory, const vstring& name, FileId* identity);
    // A rename of the pass moved a file from one name to another: identities
    // of either name taken before now are not used.
    void NoteRename(vstring_view from, vstring_view to);
    // The start of the intent record that the prefetch thread made with the
    // identity the last Take gave, when it is that of this identity and old
    // name; nullptr otherwise.
    const IntentStart* HandedStart(const FileId& identity, const vstring& oldName) const;

  private:
    // The prefetch runs at most one row fewer than this ahead (the slot of
    // the row handed out last stays as it is until the next Take); the rows
    // are handed on half a window at a time.
    static constexpr std::size_t kWindow = 256;
    // The rows in the window, counted by the low bits of their names' hashes,
    // so that a rename finds at once that no row in the window bears either
    // of its names; only otherwise are the window's hashes compared. Far more
    // counters than rows, so that few renames meet a counter by chance.
    static constexpr std::size_t kNameCounters = std::size_t{1} << 12;
    static constexpr std::size_t kNameCounterMask = kNameCounters - 1;
    // A slot's state, in the low bits of its sequence number (4 * row + state).
    enum State : uint64_t { kFilled = 0, kClaimed = 1, kDone = 2, kSkipped = 3 };
    static constexpr uint64_t kEmpty = UINT64_MAX;

    struct Directory {
        vstring path16;
        std::string path8;
    };
    // What the prefetch thread writes comes first, so that the pass's thread
    // reads it from one cache line; a slot has lines of its own.
    struct alignas(64) Slot {
        std::atomic<uint64_t> sequence{kEmpty};
        // Written by the prefetch thread before kDone.
        bool found = false;
        FileId identity;
        IntentStart start;
        // Written by the pass's thread before kFilled, read by both.
        const Directory* directory = nullptr;
        vstring name16;
        std::string name8;
    };

    void Fill();
    void FetchAhead() const;
    void WakePrefetch();
    bool FillRow(std::size_t row, Slot& slot);
    bool FindFrom(const vstring& directory, const vstring& name, std::size_t& found);
    void Retire(std::size_t item);
    uint64_t WaitWhileClaimed(Slot& slot, std::size_t item);
    bool RowsOrStopAfter(std::size_t item) const;
    void WaitForRows(std::size_t item);
    void Run();
    bool Claim(Slot& slot, std::size_t item);
    void CountName(std::size_t item, uint64_t hash);
    void ForgetName(std::size_t item);
    void MarkRowsNamed(vstring_view name);

    std::size_t rows_;
    RowReader reader_;
    Identifier identify_;
    Slot slots_[kWindow];
    // The pass's thread alone: the rows handed on, and the next one to use.
    std::size_t filled_ = 0;
    std::size_t cursor_ = 0;
    // Each row's name hash, and whether a rename of the pass has moved a
    // file to or from its name since the row was handed on.
    uint64_t nameHashes_[kWindow] = {};
    bool renamedSinceFilled_[kWindow] = {};
    uint16_t rowsWithName_[kNameCounters] = {};
    std::deque<Directory> directories_;
    vstring rowDirectory_;
    vstring rowName_;
    // The slot of the identity the last Take gave, whose intent start is
    // used from there: the window leaves that slot alone until the next
    // Take (it holds one row fewer than its slots).
    const Slot* handed_ = nullptr;
    bool givenUp_ = false;
    bool waitForPrefetch_ = false;  // a test's hook, see the .cpp
    // Shared with the prefetch thread, on a line of their own: the pass's
    // thread writes its own members above at every rename, which would
    // otherwise take the line from the prefetch thread reading these.
    alignas(64) std::atomic<std::size_t> published_{0};
    std::atomic<std::size_t> skipTo_{0};
    std::atomic<bool> stop_{false};
    std::atomic<bool> sleeping_{false};
    std::mutex mutex_;
    std::condition_variable wake_;
    std::thread thread_;
};
