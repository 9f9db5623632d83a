#include "gui/commands/folder_gatherer.h"

#include <algorithm>
#include <utility>

#include "platform/windows/folder_files.h"

namespace {

constexpr vchar kBackslash = L'\\';

// The list holds full paths of kMaxPath - 1 characters at most.
bool FitsTheList(const vstring& directory, std::size_t nameLength) {
    return nameLength > 0 && directory.size() + nameLength < static_cast<std::size_t>(kMaxPath);
}

// `path` with a backslash at its end.
vstring AsDirectory(vstring path) {
    if (path.empty() || path.back() != kBackslash) path += kBackslash;
    return path;
}

}  // namespace

CFolderGatherer::CFolderGatherer(std::vector<Source> sources)
    : ready_(CreateEventW(nullptr, FALSE, FALSE, nullptr)) {
    thread_ = std::thread([this, sources = std::move(sources)] { Run(sources); });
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

void CFolderGatherer::Run(const std::vector<Source>& sources) {
    for (const Source& source : sources) {
        if (Stopping()) break;
        GatherSource(source);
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
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        GatherFolder(AsDirectory(path), nullptr);
        return;
    }
    // A file, or a path that names nothing (yet): listed as dropped.
    const std::size_t slash = path.rfind(kBackslash);
    const std::size_t nameStart = slash == vstring::npos ? 0 : slash + 1;
    AddFile(path.substr(0, nameStart), path.c_str() + nameStart);
}

void CFolderGatherer::AddFile(const vstring& directory, const vchar* name) {
    if (!FitsTheList(directory, TextLength(name))) return;
    if (filling_.directory != directory || filling_.names.size() >= kBatchFiles) {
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
