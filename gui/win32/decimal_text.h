// Decimal numbers as the settings file and the number edits hold them.
#pragma once

#include <cstdint>
#include <cwchar>
#include <string>

// The ordinary decimal conversion: optional blanks and sign, then the leading
// digits; 0 for a text without them. Values beyond 32 bits are held at the
// nearest limit.
inline int32_t ParseDecimal(const wchar_t* text) {
    const long long value = std::wcstoll(text, nullptr, 10);
    if (value > INT32_MAX) return INT32_MAX;
    if (value < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(value);
}

inline std::wstring FormatDecimal(long long value) { return std::to_wstring(value); }
