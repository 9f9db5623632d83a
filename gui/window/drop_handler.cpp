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

// The wide path list of a drop block as it stands: each path ended by a NUL,
// the list by an empty path, `end` bounding it, so that a block without its
// final NUL is never read past. One copy of the whole block: the add's
// thread splits it and stops at the empty path.
vstring WidePaths(const wchar_t* paths, const wchar_t* end) {
    return vstring(paths, static_cast<std::size_t>(end - paths));
}

// The same for a block of ANSI paths, each converted with the system's code
// page; a path that does not convert into kMaxPath - 1 characters is too
// long for the list and left out.
vstring AnsiPaths(const char* paths, const char* end) {
    vstring list;
    for (const char* p = paths; p < end && *p != 0;) {
        const std::size_t length = strnlen(p, static_cast<std::size_t>(end - p));
        wchar_t wide[kMaxPath] = {};
        const int converted =
            MultiByteToWideChar(CP_ACP, 0, p, static_cast<int>(length), wide, kMaxPath - 1);
        if (converted > 0) {
            list.append(wide, static_cast<std::size_t>(converted));
            list += L'\0';
        }
        p += length + 1;
    }
    return list;
}

// The dropped paths, in drop order, as one list for the add's thread.
Sources DroppedPaths(HDROP drop) {
    const auto* block = static_cast<const BYTE*>(GlobalLock(drop));
    if (block == nullptr) return {};
    const SIZE_T size = GlobalSize(drop);
    const auto* header = reinterpret_cast<const DROPFILES*>(block);
    vstring list;
    if (size >= sizeof(DROPFILES) && header->pFiles >= sizeof(DROPFILES) && header->pFiles < size) {
        if (header->fWide) {
            list = WidePaths(reinterpret_cast<const wchar_t*>(block + header->pFiles),
                             reinterpret_cast<const wchar_t*>(block + size));
        } else {
            list = AnsiPaths(reinterpret_cast<const char*>(block + header->pFiles),
                             reinterpret_cast<const char*>(block + size));
        }
    }
    GlobalUnlock(drop);
    if (list.empty()) return {};
    return {{std::move(list), CFolderGatherer::SourceKind::kDropList}};
}

}  // namespace

// DragQueryFileW walks the block from its first path for every index it is
// asked for, so querying path by path costs n² steps: a drop of 100,000 files
// took minutes. The drop handle is a global memory block holding a DROPFILES
// header followed by the path list, so the list is read once, front to back.
// The paths are split and looked at on the add's thread: a drop of a
// million files would otherwise hold up the window.
void AddDroppedFiles(HDROP drop, CInterfaceGUI& ui) {
    Sources sources = DroppedPaths(drop);
    DragFinish(drop);
    ui.AddGathered(std::move(sources));
}
