/*
 * Sets both size items on every call, so no earlier check mark lingers.
 */
#include "gui/window/size_menu.h"

#include "res/resource.h"

namespace {

void SetItemChecked(HMENU menu, UINT command, bool checked) {
    MENUITEMINFOW info = {};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_STATE;
    info.fState = checked ? MFS_CHECKED : 0;
    SetMenuItemInfoW(menu, command, FALSE, &info);
}

}  // namespace

void SetSizeMenuChecks(HMENU menu, int32_t mode) {
    // Any mode but 1, even an unexpected one, checks the small item.
    const bool medium = mode == 1;
    SetItemChecked(menu, IDM_SIZE_MEDIUM, medium);
    SetItemChecked(menu, IDM_SIZE_SMALL, !medium);
}
