// CFolderGatherer: finds the files that an add puts in the list (a folder's
// files, a folder tree's, a drop's paths) on a thread of its own, so that a
// folder of a million files never holds up the window.
//
// The thread touches neither the window nor the list's rows: it gathers
// into batches of its own, and the window's thread takes them (TakeBatches)
// whenever the ready event is signalled and appends their rows itself.
// Stop ends the search after the entry at hand; what was taken stays taken.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "core/text.h"

class CFolderGatherer {
  public:
    // What to gather from.
    enum class SourceKind : uint8_t {
        kFolder,      // the files of a folder, as the folder listing gives them
        kFolderTree,  // the same, then the files of each subfolder in turn
        kDropped,     // a dropped path: a folder's files, or the path itself
        kDropList,    // dropped paths, each ended by a NUL: each as kDropped
    };
    struct Source {
        vstring path;
        SourceKind kind;
    };
    // Files of one directory, in the order found.
    struct Batch {
        vstring directory;  // ends with a backslash
        std::vector<vstring> names;
    };

    // Starts gathering from the sources, in their order.
    explicit CFolderGatherer(std::vector<Source> sources);
    // Stops the thread and waits for it.
    ~CFolderGatherer();
    CFolderGatherer(const CFolderGatherer&) = delete;
    CFolderGatherer& operator=(const CFolderGatherer&) = delete;

    // Signalled when batches wait or the gathering ended.
    HANDLE ReadyEvent() const { return ready_; }
    // The batches gathered since the last call, in order.
    std::vector<Batch> TakeBatches();
    // True once the thread is done; batches may still wait.
    bool Finished() const { return finished_.load(); }
    // Asks the thread to stop after the entry at hand.
    void Stop() { stop_.store(true); }
    // Files gathered so far, taken or not.
    int32_t FilesFound() const { return found_.load(); }

    // The files a batch holds at most: the window appends one batch at a
    // time. Tests make batches smaller, to see several with few files.
    static constexpr std::size_t kBatchFiles = 4096;
    static void SetBatchFiles(std::size_t files) { batchFiles_.store(files); }
    // From this many dropped paths of one folder on, the folder is listed
    // once rather than each path looked up.
    static constexpr std::size_t kListedRunPaths = 256;
    // A pause after each entry, for the tests that stop a gathering half way.
    static void SetEntryPause(DWORD ms) { entryPause_.store(ms); }

  private:
    void Run(std::vector<Source> sources);
    // Each path of the kDropList sources as a kDropped source of its own;
    // paths of kMaxPath characters or more are left out.
    static std::vector<Source> SplitDropLists(std::vector<Source> sources);
    void GatherSource(const Source& source);
    // Lists `directory` (ending with a backslash): its files go to the
    // batches; its subfolders are added to `subfolders` when asked for.
    void GatherFolder(const vstring& directory, std::vector<vstring>* subfolders);
    void GatherTree(const vstring& directory);
    void GatherDropped(const vstring& path);
    void AddDropped(const vstring& path, bool isFolder);
    // One past the last of the dropped paths from `first` on that share its
    // folder (`first` itself when it is no dropped path).
    static std::size_t DroppedRunEnd(const std::vector<Source>& sources, std::size_t first);
    // The dropped paths [first, end) of one folder, told apart by one
    // listing of the folder.
    void GatherDroppedRun(const std::vector<Source>& sources, std::size_t first, std::size_t end);
    void AddFile(const vstring& directory, const vchar* name);
    // Hands the batch being filled over to the window's thread.
    void Flush();
    bool Stopping() const { return stop_.load(); }

    static inline std::atomic<DWORD> entryPause_{0};
    static inline std::atomic<std::size_t> batchFiles_{kBatchFiles};

    HANDLE ready_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> finished_{false};
    std::atomic<int32_t> found_{0};
    // Filled by the thread alone.
    Batch filling_;
    std::mutex mutex_;
    std::vector<Batch> waiting_;
    std::thread thread_;
};
