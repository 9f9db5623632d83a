// The files of one folder on Windows, through FindFirstFileExW: regular
// files only, and without system files, as the window's folder listing.
#include <windows.h>

#include "cli/directory_listing.h"
#include "cli/text_conversion.h"
#include "cli/windows_errors.h"
#include "core/utf8.h"
#include "platform/windows/folder_files.h"

namespace {

// A name with a lone surrogate has no UTF-8 form. It is passed on with the
// surrogate encoded as three bytes of its own, which no strict UTF-8 decoder
// takes: the row is then refused with a message naming it.
std::string ListedName(const wchar_t* name) {
    std::string utf8;
    if (Utf16ToUtf8(name, utf8)) return utf8;
    std::string marked;
    for (const wchar_t* at = name; *at != 0; ++at) {
        const vchar unit = *at;
        const bool paired = (IsHighSurrogate(unit) && IsLowSurrogate(at[1]));
        if (paired) {
            const vchar pair[] = {unit, at[1]};
            std::string piece;
            Utf16ToUtf8(vstring_view(pair, 2), piece);
            marked += piece;
            ++at;
        } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
            AppendUtf8(marked, unit);
        } else {
            std::string piece;
            Utf16ToUtf8(vstring_view(at, 1), piece);
            marked += piece;
        }
    }
    return marked;
}

int ListWith(const std::string& directory, const std::function<void(const wchar_t*, DWORD)>& take) {
    vstring folder;
    if (!Utf8ToUtf16(directory, folder)) return EINVAL;
    const DWORD error = ListFolderEntries(folder, take);
    return error == ERROR_SUCCESS ? 0 : ErrnoOrIo(error);
}

}  // namespace

int ListRegularFiles(const std::string& directory, std::vector<std::string>& names,
                     std::vector<std::string>* otherNames) {
    return ListWith(directory, [&](const wchar_t* name, DWORD attributes) {
        if (IsListedFile(attributes)) {
            names.push_back(ListedName(name));
        } else if (otherNames != nullptr) {
            otherNames->push_back(ListedName(name));
        }
    });
}

int ListEntryNames(const std::string& directory, const std::function<void(const char*)>& take) {
    return ListWith(directory, [&](const wchar_t* name, DWORD) { take(ListedName(name).c_str()); });
}
