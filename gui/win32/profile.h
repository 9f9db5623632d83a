// Key-by-key access to an INI file through the platform's profile functions,
// made safe for any text: the file is created as UTF-16 so that every
// character survives, and texts that the profile functions would trim come
// back unchanged.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Profile {

// Creates the file holding only the UTF-16LE byte-order mark when it does not
// exist yet; an existing file is never touched. Without the mark the profile
// functions would create an ANSI file and lose every character outside it.
void CreateUnicodeFileIfMissing(const std::wstring& path);

// The value of section/key, or fallback when it is missing; at most
// capacity - 1 characters. A missing path yields fallback as well.
std::wstring ReadValue(const std::wstring& path, const wchar_t* section, const wchar_t* key,
                       const wchar_t* fallback, int capacity);

// The names of the keys of section, in file order; none for a missing
// section or path.
std::vector<std::wstring> KeyNames(const std::wstring& path, const wchar_t* section);

// The value of section/key read as a decimal number (0 for text without
// digits), from at most capacity - 1 characters.
int32_t ReadNumber(const std::wstring& path, const wchar_t* section, const wchar_t* key,
                   const wchar_t* fallback, int capacity);

// A text that WriteText wrote, at most capacity - 1 characters. It is read
// with room for the two quotes, so that a text of full length keeps its end.
std::wstring ReadText(const std::wstring& path, const wchar_t* section, const wchar_t* key,
                      const wchar_t* fallback, int capacity);

// Writes value as it is (numbers, flags, a value read a moment ago).
void WriteValue(const std::wstring& path, const wchar_t* section, const wchar_t* key,
                const wchar_t* value);
void WriteNumber(const std::wstring& path, const wchar_t* section, const wchar_t* key,
                 long long value);
// Writes a user's text so that reading it gives the same text again.
void WriteText(const std::wstring& path, const wchar_t* section, const wchar_t* key,
               const wchar_t* text);
void DeleteSection(const std::wstring& path, const wchar_t* section);
// Writes the cached file to disk, so that other programs see it at once.
void Flush(const std::wstring& path);

// The form in which WriteText stores text: wrapped in double quotes when
// reading would otherwise drop its leading or trailing blanks or a pair of
// enclosing quotes, else unchanged.
std::wstring QuotedForProfile(const std::wstring& text);

}  // namespace Profile
