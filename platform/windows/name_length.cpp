/*
 * Picks the limits for a name by asking once whether ntdll.dll exports wine_get_version, then
 * measures the name against them.
 */
#include "platform/windows/name_length.h"

#include <windows.h>

#include "core/utf8.h"

bool RunsUnderWine() {
    // Asked once: the answer cannot change while the program runs.
    static const bool underWine = [] {
        const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
        return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
    }();
    return underWine;
}

NameLengthLimit WindowsNameLengthLimit() {
    NameLengthLimit limit;
    if (RunsUnderWine()) limit.utf8Bytes = kLongestWineNameBytes;
    return limit;
}

bool IsNameTooLong(std::basic_string_view<vchar> name) {
    const NameLengthLimit limit = WindowsNameLengthLimit();
    if (name.size() > limit.utf16Units) return true;
    // A byte limit of 0 skips the count; under Wine 90 katakana pass as 90 units but fail as 270
    // bytes.
    return limit.utf8Bytes != 0 && Utf8Length(name) > limit.utf8Bytes;
}
