/*
 * Sizes one global block for the header and the whole list, fills it while locked, and returns its
 * handle, or null when allocation fails.
 */
#include "tests/gui/support/drop_handle.h"

#include <shlobj.h>

#include <algorithm>

namespace vexal_test {

HDROP MakeDrop(const std::vector<std::wstring>& paths, POINT point) {
    size_t units = 1;  // the NUL that ends the list
    // Paths of 3 and 5 units give 1 + 4 + 6 = 11.
    for (const std::wstring& p : paths) units += p.size() + 1;
    const size_t bytes = sizeof(DROPFILES) + units * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GHND, bytes);
    if (!memory) return nullptr;
    auto* header = static_cast<DROPFILES*>(GlobalLock(memory));
    // Readers find the list by this byte offset, so it must match where names starts below.
    header->pFiles = sizeof(DROPFILES);
    header->pt = point;
    header->fNC = FALSE;
    header->fWide = TRUE;
    auto* names = reinterpret_cast<wchar_t*>(reinterpret_cast<char*>(header) + sizeof(DROPFILES));
    for (const std::wstring& p : paths) {
        std::copy(p.begin(), p.end(), names);
        names += p.size();
        *names++ = L'\0';
    }
    *names = L'\0';
    GlobalUnlock(memory);
    return static_cast<HDROP>(memory);
}

}  // namespace vexal_test
