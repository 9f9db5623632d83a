// The whole list's conflict search, run on a thread of its own so that a
// million rows never hold up the window.
//
// The window's thread takes a copy of what the search reads (the rows'
// directories and names, and the inputs inside a CRowNewNames) and hands it
// to the search thread, which works on that copy alone: it touches neither
// the window's controls nor the list's rows. When it is done it posts a
// message to the window, which takes the result and applies it only if the
// rows and the inputs are still those the copy was taken from.
#pragma once

#include <windows.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "core/forwarding_interface.h"
#include "core/rename_conflicts.h"
#include "core/row_new_name.h"
#include "core/text.h"
#include "gui/model/list_rows.h"
#include "platform/windows/file_dates.h"

// The rows' texts as the search reads them.
class CRowTexts {
  public:
    using View = std::basic_string_view<vchar>;
    virtual int32_t Count() const = 0;
    virtual View Name(int32_t row) const = 0;
    virtual View Directory(int32_t row) const = 0;
    // Rows with the same number share their directory.
    virtual uint32_t DirectoryNumber(int32_t row) const = 0;

  protected:
    ~CRowTexts() = default;
};

// The list's own rows (no deletions pending), read on the window's thread.
class CLiveRowTexts : public CRowTexts {
  public:
    explicit CLiveRowTexts(const CListRows& rows) : rows_(rows) {}
    int32_t Count() const override;
    View Name(int32_t row) const override;
    View Directory(int32_t row) const override;
    uint32_t DirectoryNumber(int32_t row) const override;

  private:
    const CListRows& rows_;
};

// The rows' texts as they stood when it was made (no deletions pending),
// for another thread: the directories copied, the names read where the list
// stored them, in its blocks, which the snapshot holds on to (a stored name
// is never written again). A list holds its rows folder by folder, so the
// rows' directories are kept as runs of rows. A million rows cost 6 bytes
// each, not a copy of their names.
class CRowSnapshot : public CRowTexts {
  public:
    explicit CRowSnapshot(const CListRows& rows);
    int32_t Count() const override { return static_cast<int32_t>(names_.size()); }
    View Name(int32_t row) const override;
    View Directory(int32_t row) const override;
    uint32_t DirectoryNumber(int32_t row) const override;

  private:
    // Rows from firstRow on, up to the next run's, share one directory.
    struct DirectoryRun {
        int32_t firstRow;
        uint32_t directory;
    };

    std::vector<vstring> directories_;
    std::vector<DirectoryRun> runs_;
    std::vector<CListRows::NameBlock> blocks_;
    // Where each row's name starts: its block's number in blocks_ times the
    // block's units, plus its place in the block (65,536 blocks of names,
    // 8 GiB, are more than a list holds).
    std::vector<uint32_t> names_;
    // Each name's length: the list keeps no name longer than a block.
    std::vector<uint16_t> lengths_;
};

// Every listed file, by directory and name without regard to case: the list
// knows these are on disk. Rows of distinct names are distinct files (a
// case-sensitive folder holds readme.txt and README.txt side by side). The
// index holds row numbers only, so it answers for any copy of the same rows.
class CListedFiles {
  public:
    explicit CListedFiles(const CRowTexts& rows);
    bool Holds(const CRowTexts& rows, CRowTexts::View directory, CRowTexts::View name) const;
    // How many listed files of `directory` have a name equal to `name` but
    // for case (a file listed twice counts once).
    uint32_t CountAlike(const CRowTexts& rows, CRowTexts::View directory,
                        CRowTexts::View name) const;

  private:
    // A listed file by the hash of its directory and name (the low 32 bits:
    // equal hashes are told apart by their texts) and its row.
    struct Entry {
        uint32_t hash;
        int32_t row;
        bool operator<(const Entry& other) const {
            return hash != other.hash ? hash < other.hash : row < other.row;
        }
    };
    std::vector<Entry> index_;
};

// What a search found, for the rows and inputs of `key`.
struct ConflictSearchResult {
    uint64_t key = 0;
    // One reason per row.
    std::vector<RenameConflict> conflicts;
    std::unique_ptr<CListedFiles> listed;
};

// Searches the rows for the conflicts of the pass that `names` describes;
// null when *abandon turned true on the way.
std::unique_ptr<ConflictSearchResult> SearchConflicts(CRowNewNames& names, const CRowTexts& rows,
                                                      uint64_t key,
                                                      const std::atomic<bool>* abandon);

// What the new names read of the list and the files on the search thread:
// the rows of the copy and dates of its own, never the window's (the regex
// page's templates read a row's folder, the rows above it and its dates).
// Made on the window's thread, where the CRowNewNames made over it copies
// the inputs from the window; then used only by the search thread.
class CSearchInputs final : public CForwardingInterface {
  public:
    CSearchInputs(CEngineInterface& window, const CRowSnapshot& rows)
        : CForwardingInterface(window), rows_(rows) {}
    int32_t GetItemCount() override { return rows_.Count(); }
    int32_t GetItemText(int32_t index, int32_t column, vchar* buffer, int32_t size) override;
    CFileDates* FileDates() override { return &dates_; }

  private:
    const CRowSnapshot& rows_;
    CWindowsFileDates dates_;
};

// What the search thread is handed: the copy it alone reads from then on.
// The members go in the reverse order: the new names before what they read.
struct ConflictSearchJob {
    uint64_t key = 0;
    std::unique_ptr<CRowSnapshot> rows;
    std::unique_ptr<CSearchInputs> inputs;
    std::unique_ptr<CRowNewNames> names;
};

// The search thread: one search at a time; a new one gives up the one
// running. Made and used on the window's thread.
class CConflictSearcher {
  public:
    CConflictSearcher() = default;
    ~CConflictSearcher();
    CConflictSearcher(const CConflictSearcher&) = delete;
    CConflictSearcher& operator=(const CConflictSearcher&) = delete;

    // Gives up any search and starts this one; its end is posted to window
    // as `message`.
    void Start(HWND window, UINT message, std::unique_ptr<ConflictSearchJob> job);
    // Gives up the search running or waiting, and drops a result not taken.
    void Abandon();
    // The finished search's result, once; null when there is none.
    std::unique_ptr<ConflictSearchResult> TakeResult();
    // Gives up any search and waits for the thread to end.
    void Stop();

  private:
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::thread thread_;
    std::atomic<bool> abandon_{false};
    bool stopping_ = false;
    HWND window_ = nullptr;
    UINT message_ = 0;
    std::unique_ptr<ConflictSearchJob> waiting_;
    std::unique_ptr<ConflictSearchResult> finished_;
};
