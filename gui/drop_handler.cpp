#include "gui/drop_handler.h"

#include <cwchar>

#include "core/interface_vexal.h"
#include "core/text.h"

namespace {

constexpr UINT kCountQuery = 0xFFFFFFFF;

// Splits path into the directory (up to and including the last backslash)
// and the name after it.
void AppendPath(const vchar* path, CInterfaceVexal& ui) {
    const vchar* slash = std::wcsrchr(path, L'\\');
    const vchar* name = slash ? slash + 1 : path;
    vchar directory[kMaxPath] = {};
    CopyText(directory, static_cast<std::size_t>(name - path) + 1, path);
    ui.InsertItem(ui.GetItemCount(), directory, name);
}

}  // namespace

void AddDroppedFiles(HDROP drop, CInterfaceVexal& ui) {
    const UINT count = DragQueryFileW(drop, kCountQuery, nullptr, 0);
    ui.SetListRedraw(false);
    for (UINT i = 0; i < count; ++i) {
        // The list holds paths of kMaxPath - 1 characters at most.
        if (DragQueryFileW(drop, i, nullptr, 0) >= static_cast<UINT>(kMaxPath)) continue;
        vchar path[kMaxPath] = {};
        if (DragQueryFileW(drop, i, path, kMaxPath) == 0) continue;
        AppendPath(path, ui);
    }
    ui.SetListRedraw(true);
    DragFinish(drop);
}
