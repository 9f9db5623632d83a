#include "gui/window/drop_handler.h"

#include <shlobj.h>

#include <cwchar>
#include <string>

#include "core/text.h"
#include "gui/interface_vexal.h"

namespace {

// Splits path into the directory (up to and including the last backslash)
// and the name after it, and appends the row.
void AppendPath(const vchar* path, CInterfaceVexal& ui) {
    const vchar* slash = std::wcsrchr(path, L'\\');
    const vchar* name = slash ? slash + 1 : path;
    vchar directory[kMaxPath] = {};
    CopyText(directory, static_cast<std::size_t>(name - path) + 1, path);
    ui.InsertItem(ui.GetItemCount(), directory, name);
}

// The list holds paths of kMaxPath - 1 characters at most; longer ones are
// skipped rather than cut.
void AppendIfItFits(const wchar_t* path, std::size_t length, CInterfaceVexal& ui) {
    if (length == 0 || length >= static_cast<std::size_t>(kMaxPath)) return;
    vchar buffer[kMaxPath] = {};
    std::wmemcpy(buffer, path, length);
    AppendPath(buffer, ui);
}

// Walks the wide path list of a drop block: each path ended by a NUL, the list
// by an empty path. `end` bounds the walk, so a block without its final NUL is
// never read past.
void AppendWidePaths(const wchar_t* paths, const wchar_t* end, CInterfaceVexal& ui) {
    for (const wchar_t* p = paths; p < end && *p != 0;) {
        const std::size_t length = wcsnlen(p, static_cast<std::size_t>(end - p));
        AppendIfItFits(p, length, ui);
        p += length + 1;
    }
}

// The same for a block of ANSI paths, each converted with the system's code page.
void AppendAnsiPaths(const char* paths, const char* end, CInterfaceVexal& ui) {
    for (const char* p = paths; p < end && *p != 0;) {
        const std::size_t length = strnlen(p, static_cast<std::size_t>(end - p));
        wchar_t wide[kMaxPath] = {};
        const int converted =
            MultiByteToWideChar(CP_ACP, 0, p, static_cast<int>(length), wide, kMaxPath - 1);
        // A path that does not convert into the buffer is too long for the list.
        if (converted > 0) AppendIfItFits(wide, static_cast<std::size_t>(converted), ui);
        p += length + 1;
    }
}

}  // namespace

// DragQueryFileW walks the block from its first path for every index it is
// asked for, so querying path by path costs n² steps: a drop of 100,000 files
// took minutes. The drop handle is a global memory block holding a DROPFILES
// header followed by the path list, so the list is read once, front to back.
void AddDroppedFiles(HDROP drop, CInterfaceVexal& ui) {
    const auto* block = static_cast<const BYTE*>(GlobalLock(drop));
    if (block != nullptr) {
        const SIZE_T size = GlobalSize(drop);
        const auto* header = reinterpret_cast<const DROPFILES*>(block);
        if (size >= sizeof(DROPFILES) && header->pFiles >= sizeof(DROPFILES) &&
            header->pFiles < size) {
            ui.SetListRedraw(false);
            if (header->fWide) {
                AppendWidePaths(reinterpret_cast<const wchar_t*>(block + header->pFiles),
                                reinterpret_cast<const wchar_t*>(block + size), ui);
            } else {
                AppendAnsiPaths(reinterpret_cast<const char*>(block + header->pFiles),
                                reinterpret_cast<const char*>(block + size), ui);
            }
            ui.SetListRedraw(true);
        }
        GlobalUnlock(drop);
    }
    DragFinish(drop);
}
