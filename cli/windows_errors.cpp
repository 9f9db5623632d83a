/*
 * Translates Win32 error codes by searching one constant table, in which several codes may share
 * an errno value. A miss is reported as 0, which the EIO fallback builds on. The system's own
 * wording is fetched separately, from the Win32 code itself, so it still tells apart codes that
 * end up as the same errno value.
 */
#include "cli/windows_errors.h"

#include <cerrno>

#include "cli/text_conversion.h"

namespace {

struct ErrorMeaning {
    DWORD win32;
    int errnoValue;
};

constexpr ErrorMeaning kMeanings[] = {
    {ERROR_FILE_NOT_FOUND, ENOENT},   {ERROR_PATH_NOT_FOUND, ENOENT},
    {ERROR_INVALID_DRIVE, ENOENT},    {ERROR_BAD_NETPATH, ENOENT},
    {ERROR_ALREADY_EXISTS, EEXIST},   {ERROR_FILE_EXISTS, EEXIST},
    {ERROR_ACCESS_DENIED, EACCES},    {ERROR_SHARING_VIOLATION, EACCES},
    {ERROR_LOCK_VIOLATION, EACCES},   {ERROR_WRITE_PROTECT, EROFS},
    {ERROR_DIRECTORY, ENOTDIR},       {ERROR_INVALID_NAME, EINVAL},
    {ERROR_BAD_PATHNAME, EINVAL},     {ERROR_FILENAME_EXCED_RANGE, ENAMETOOLONG},
    {ERROR_NOT_SAME_DEVICE, EXDEV},   {ERROR_DISK_FULL, ENOSPC},
    {ERROR_HANDLE_DISK_FULL, ENOSPC}, {ERROR_NOT_ENOUGH_MEMORY, ENOMEM},
    {ERROR_DIR_NOT_EMPTY, ENOTEMPTY},
};

}  // namespace

int ErrnoOfWin32(DWORD error) {
    for (const ErrorMeaning& meaning : kMeanings) {
        if (meaning.win32 == error) return meaning.errnoValue;
    }
    return 0;
}

int ErrnoOrIo(DWORD error) {
    const int value = ErrnoOfWin32(error);
    return value != 0 ? value : EIO;
}

std::string Win32ErrorText(DWORD error) {
    wchar_t* text = nullptr;
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the system allocates the text and stores its address in
    // the pointer, hence the cast; LocalFree releases it once copied. IGNORE_INSERTS leaves
    // placeholders such as %1 alone, as no arguments are passed.
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring wide = length != 0 ? std::wstring(text, length) : std::wstring();
    if (text != nullptr) LocalFree(text);
    while (!wide.empty() && (wide.back() == L'\r' || wide.back() == L'\n' || wide.back() == L' ')) {
        wide.pop_back();
    }
    // Also reached when the text was nothing but blanks and line ends.
    if (wide.empty()) return "Windows error " + std::to_string(error);
    return Utf16ToDisplayUtf8(wide);
}
