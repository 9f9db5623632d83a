#include "gui/win32/com_apartment.h"

#include <windows.h>
// After windows.h, which it needs.
#include <objbase.h>

namespace {

// Whether this thread entered the apartment, and whether it tried.
thread_local bool entered = false;
thread_local bool tried = false;

}  // namespace

bool EnterComApartment() {
    if (!tried) {
        tried = true;
        entered =
            SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE));
    }
    return entered;
}

void LeaveComApartment() {
    if (entered) CoUninitialize();
    entered = false;
    tried = false;
}
