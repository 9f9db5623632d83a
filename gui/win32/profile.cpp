// Profile functions with a UTF-16 file and round-trip-safe texts.
#include "gui/win32/profile.h"

#include <windows.h>

#include <cwctype>
#include <vector>

#include "gui/win32/decimal_text.h"

namespace Profile {

namespace {

constexpr BYTE kUtf16LeMark[] = {0xFF, 0xFE};
// Room for the key names of a section at the first try, in characters.
constexpr std::size_t kKeyListStartCapacity = 4096;
constexpr DWORD kCutListMargin = 2;

// Characters that reading drops at either end of a value.
bool IsTrimmed(wchar_t c) { return std::iswspace(c) != 0 || c == L'"' || c == L'\''; }

}  // namespace

void CreateUnicodeFileIfMissing(const std::wstring& path) {
    if (path.empty()) return;
    // CREATE_NEW fails when the file exists, so an existing file stays as it is.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    WriteFile(file, kUtf16LeMark, sizeof(kUtf16LeMark), &written, nullptr);
    CloseHandle(file);
}

std::wstring ReadValue(const std::wstring& path, const wchar_t* section, const wchar_t* key,
                       const wchar_t* fallback, int capacity) {
    std::vector<wchar_t> buffer(capacity > 0 ? capacity : 1, 0);
    if (path.empty()) {
        std::wstring value(fallback);
        if (static_cast<int>(value.size()) >= capacity) value.resize(buffer.size() - 1);
        return value;
    }
    const DWORD length = GetPrivateProfileStringW(section, key, fallback, buffer.data(),
                                                  static_cast<DWORD>(buffer.size()), path.c_str());
    return std::wstring(buffer.data(), length);
}

std::vector<std::wstring> KeyNames(const std::wstring& path, const wchar_t* section) {
    std::vector<std::wstring> names;
    if (path.empty()) return names;
    // With no key, the profile function lists the section's key names, each
    // ended by a NUL; a list that does not fit comes back cut, its length
    // then being the buffer's size minus two.
    std::vector<wchar_t> buffer(kKeyListStartCapacity, 0);
    DWORD length = 0;
    for (;;) {
        const auto size = static_cast<DWORD>(buffer.size());
        length = GetPrivateProfileStringW(section, nullptr, L"", buffer.data(), size, path.c_str());
        if (length + kCutListMargin < size) break;
        buffer.assign(buffer.size() * 2, 0);
    }
    for (DWORD start = 0; start < length;) {
        std::wstring name(buffer.data() + start);
        start += static_cast<DWORD>(name.size()) + 1;
        names.push_back(std::move(name));
    }
    return names;
}

int32_t ReadNumber(const std::wstring& path, const wchar_t* section, const wchar_t* key,
                   const wchar_t* fallback, int capacity) {
    return ParseDecimal(ReadValue(path, section, key, fallback, capacity).c_str());
}

std::wstring ReadText(const std::wstring& path, const wchar_t* section, const wchar_t* key,
                      const wchar_t* fallback, int capacity) {
    constexpr int kQuotes = 2;
    std::wstring text = ReadValue(path, section, key, fallback, capacity + kQuotes);
    if (capacity > 0 && static_cast<int>(text.size()) >= capacity) text.resize(capacity - 1);
    return text;
}

void WriteValue(const std::wstring& path, const wchar_t* section, const wchar_t* key,
                const wchar_t* value) {
    if (path.empty()) return;
    WritePrivateProfileStringW(section, key, value, path.c_str());
}

void WriteNumber(const std::wstring& path, const wchar_t* section, const wchar_t* key,
                 long long value) {
    WriteValue(path, section, key, FormatDecimal(value).c_str());
}

void WriteText(const std::wstring& path, const wchar_t* section, const wchar_t* key,
               const wchar_t* text) {
    WriteValue(path, section, key, QuotedForProfile(text).c_str());
}

void DeleteSection(const std::wstring& path, const wchar_t* section) {
    if (path.empty()) return;
    WritePrivateProfileStringW(section, nullptr, nullptr, path.c_str());
}

void Flush(const std::wstring& path) {
    if (path.empty()) return;
    WritePrivateProfileStringW(nullptr, nullptr, nullptr, path.c_str());
}

std::wstring QuotedForProfile(const std::wstring& text) {
    if (text.empty() || (!IsTrimmed(text.front()) && !IsTrimmed(text.back()))) return text;
    return L"\"" + text + L"\"";
}

}  // namespace Profile
