#include "gui/window/drop_handler.h"

#include <shlobj.h>

#include <cwchar>
#include <string>
#include <utility>
#include <vector>

#include "core/text.h"
#include "gui/interface_gui.h"

namespace {

using Sources = std::vector<CFolderGatherer::Source>;

// The list holds paths of kMaxPath - 1 characters at most; longer ones are
// skipped rather than cut.
void AddIfItFits(const wchar_t* path, std::size_t length, Sources& sources) {
    if (length == 0 || length >= static_cast<std::size_t>(kMaxPath)) return;
    sources.push_back({vstring(path, length), CFolderGatherer::SourceKind::kDropped});
}

// Walks the wide path list of a drop block: each path ended by a NUL, the list
// by an empty path. `end` bounds the walk, so a block without its final NUL is
// never read past.
void TakeWidePaths(const wchar_t* paths, const wchar_t* end, Sources& sources) {
    for (const wchar_t* p = paths; p < end && *p != 0;) {
        const std::size_t length = wcsnlen(p, static_cast<std::size_t>(end - p));
        AddIfItFits(p, length, sources);
        p += length + 1;
    }
}

// The same for a block of ANSI paths, each converted with the system's code page.
void TakeAnsiPaths(const char* paths, const char* end, Sources& sources) {
    for (const char* p = paths; p < end && *p != 0;) {
        const std::size_t length = strnlen(p, static_cast<std::size_t>(end - p));
        wchar_t wide[kMaxPath] = {};
        const int converted =
            MultiByteToWideChar(CP_ACP, 0, p, static_cast<int>(length), wide, kMaxPath - 1);
        // A path that does not convert into the buffer is too long for the list.
        if (converted > 0) AddIfItFits(wide, static_cast<std::size_t>(converted), sources);
        p += length + 1;
    }
}

// The dropped paths, in drop order.
Sources DroppedPaths(HDROP drop) {
    Sources sources;
    const auto* block = static_cast<const BYTE*>(GlobalLock(drop));
    if (block == nullptr) return sources;
    const SIZE_T size = GlobalSize(drop);
    const auto* header = reinterpret_cast<const DROPFILES*>(block);
    if (size >= sizeof(DROPFILES) && header->pFiles >= sizeof(DROPFILES) && header->pFiles < size) {
        if (header->fWide) {
            TakeWidePaths(reinterpret_cast<const wchar_t*>(block + header->pFiles),
                          reinterpret_cast<const wchar_t*>(block + size), sources);
        } else {
            TakeAnsiPaths(reinterpret_cast<const char*>(block + header->pFiles),
                          reinterpret_cast<const char*>(block + size), sources);
        }
    }
    GlobalUnlock(drop);
    return sources;
}

}  // namespace

// DragQueryFileW walks the block from its first path for every index it is
// asked for, so querying path by path costs n² steps: a drop of 100,000 files
// took minutes. The drop handle is a global memory block holding a DROPFILES
// header followed by the path list, so the list is read once, front to back.
// Whether a path is a folder is asked on the add's thread: a drop of a
// million files would otherwise hold up the window for each of them.
void AddDroppedFiles(HDROP drop, CInterfaceGUI& ui) {
    Sources sources = DroppedPaths(drop);
    DragFinish(drop);
    ui.AddGathered(std::move(sources));
}
