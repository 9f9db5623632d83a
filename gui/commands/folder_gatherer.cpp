#include "gui/commands/folder_gatherer.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

#include "platform/windows/folder_files.h"

namespace {

constexpr vchar kBackslash = L'\\';

// The list holds full paths of kMaxPath - 1 characters at most.
bool FitsTheList(const vstring& directory, std::size_t nameLength) {
    return nameLength > 0 && directory.size() + nameLength < static_cast<std::size_t>(kMaxPath);
}

// Where the name of `path` starts: after its last backslash.
std::size_t NameStart(const vstring& path) {
    const std::size_t slash = path.rfind(kBackslash);
    return slash == vstring::npos ? 0 : slash + 1;
}

// `path` with a backslash at its end.
vstring AsDirectory(vstring path) {
    if (path.empty() || path.back() != kBackslash) path += kBackslash;
    return path;
}

}  // namespace

CFolderGatherer::CFolderGatherer(std::vector<Source> sources)
    : ready_(CreateEventW(nullptr, FALSE, FALSE, nullptr)) {
    thread_ =
        std::thread([this, sources = std::move(sources)]() mutable { Run(std::move(sources)); });
}

CFolderGatherer::~CFolderGatherer() {
    Stop();
    if (thread_.joinable()) thread_.join();
    if (ready_) CloseHandle(ready_);
}

std::vector<CFolderGatherer::Batch> CFolderGatherer::TakeBatches() {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::exchange(waiting_, {});
}

std::vector<CFolderGatherer::Source> CFolderGatherer::SplitDropLists(std::vector<Source> sources) {
    std::vector<Source> split;
    for (Source& source : sources) {
        if (source.kind != SourceKind::kDropList) {
            split.push_back(std::move(source));
            continue;
        }
        const vstring& list = source.path;
        for (std::size_t start = 0; start < list.size();) {
            std::size_t end = list.find(L'\0', start);
            if (end == vstring::npos) end = list.size();
            if (end == start) break;
            // The list holds paths of kMaxPath - 1 characters at most; longer
            // ones are skipped rather than cut.
            if (end - start < static_cast<std::size_t>(kMaxPath))
                split.push_back({list.substr(start, end - start), SourceKind::kDropped});
            start = end + 1;
        }
    }
    return split;
}

void CFolderGatherer::Run(std::vector<Source> given) {
    const std::vector<Source> sources = SplitDropLists(std::move(given));
    for (std::size_t next = 0; next < sources.size() && !Stopping();) {
        const std::size_t end = DroppedRunEnd(sources, next);
        if (end - next >= kListedRunPaths) {
            GatherDroppedRun(sources, next, end);
            next = end;
        } else {
            GatherSource(sources[next++]);
        }
    }
    Flush();
    finished_.store(true);
    SetEvent(ready_);
}

void CFolderGatherer::GatherSource(const Source& source) {
    switch (source.kind) {
        case SourceKind::kFolder:
            GatherFolder(AsDirectory(source.path), nullptr);
            break;
        case SourceKind::kFolderTree:
            GatherTree(AsDirectory(source.path));
            break;
        case SourceKind::kDropped:
            GatherDropped(source.path);
            break;
        case SourceKind::kDropList:
            // Split into kDropped sources before the gathering.
            break;
    }
}

void CFolderGatherer::GatherFolder(const vstring& directory, std::vector<vstring>* subfolders) {
    // A directory that leaves no room for a name holds no file the list takes.
    if (!FitsTheList(directory, 1)) return;
    const DWORD pause = entryPause_.load();
    ListFolderEntries(directory, [&](const wchar_t* name, DWORD attributes) {
        if (Stopping()) return;
        if (pause > 0) Sleep(pause);
        if (IsListedFile(attributes)) {
            AddFile(directory, name);
        } else if (subfolders && IsDescendedFolder(attributes)) {
            subfolders->push_back(directory + name + kBackslash);
        }
    });
}

// Depth first: a folder's files, then each subfolder's tree in the order
// the listing gave them.
void CFolderGatherer::GatherTree(const vstring& root) {
    std::vector<vstring> pending = {root};
    while (!pending.empty() && !Stopping()) {
        const vstring directory = std::move(pending.back());
        pending.pop_back();
        std::vector<vstring> subfolders;
        GatherFolder(directory, &subfolders);
        // Taken from the back: the first subfolder comes next.
        pending.insert(pending.end(), std::make_move_iterator(subfolders.rbegin()),
                       std::make_move_iterator(subfolders.rend()));
    }
}

void CFolderGatherer::GatherDropped(const vstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    AddDropped(path, attributes != INVALID_FILE_ATTRIBUTES &&
                         (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0);
}

void CFolderGatherer::AddDropped(const vstring& path, bool isFolder) {
    if (isFolder) {
        GatherFolder(AsDirectory(path), nullptr);
        return;
    }
    // A file, or a path that names nothing (yet): listed as dropped.
    const std::size_t nameStart = NameStart(path);
    AddFile(path.substr(0, nameStart), path.c_str() + nameStart);
}

std::size_t CFolderGatherer::DroppedRunEnd(const std::vector<Source>& sources, std::size_t first) {
    if (sources[first].kind != SourceKind::kDropped) return first;
    const vstring& path = sources[first].path;
    const std::size_t nameStart = NameStart(path);
    std::size_t end = first + 1;
    while (end < sources.size() && sources[end].kind == SourceKind::kDropped &&
           NameStart(sources[end].path) == nameStart &&
           sources[end].path.compare(0, nameStart, path, 0, nameStart) == 0) {
        ++end;
    }
    return end;
}

// Asking each path whether it is a folder costs Wine a lookup of its own
// (about 15 µs: 15 s for a drop of a million files); one listing of their
// folder tells it for every entry at once, at a third of that.
void CFolderGatherer::GatherDroppedRun(const std::vector<Source>& sources, std::size_t first,
                                       std::size_t end) {
    const vstring& path = sources[first].path;
    const vstring directory = path.substr(0, NameStart(path));
    std::unordered_set<vstring> folders;
    const DWORD listed = ListFolderEntries(directory, [&](const wchar_t* name, DWORD attributes) {
        if (attributes & FILE_ATTRIBUTE_DIRECTORY) folders.emplace(name);
    });
    // Without its folder no dropped path names a folder: each is listed as dropped.
    const bool noFolder = listed == ERROR_PATH_NOT_FOUND;
    for (std::size_t next = first; next < end && !Stopping(); ++next) {
        const vstring& dropped = sources[next].path;
        if (listed != ERROR_SUCCESS && !noFolder) {
            GatherDropped(dropped);
            continue;
        }
        // The shell names dropped files as the folder lists them.
        AddDropped(dropped, folders.count(dropped.substr(directory.size())) != 0);
    }
}

void CFolderGatherer::AddFile(const vstring& directory, const vchar* name) {
    if (!FitsTheList(directory, TextLength(name))) return;
    if (filling_.directory != directory || filling_.names.size() >= batchFiles_.load()) {
        Flush();
        filling_.directory = directory;
    }
    filling_.names.emplace_back(name);
    found_.fetch_add(1);
}

void CFolderGatherer::Flush() {
    if (filling_.names.empty()) return;
    bool wasEmpty = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        wasEmpty = waiting_.empty();
        waiting_.push_back(std::move(filling_));
    }
    filling_ = Batch{};
    // The window's thread takes every waiting batch at once: one signal is
    // enough for all that came since it last took them.
    if (wasEmpty) SetEvent(ready_);
}
