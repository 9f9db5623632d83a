// Conversion between the bytes the system uses for names and arguments
// (taken as UTF-8, whatever the locale says) and the UTF-16 text of the core.
//
// The decoding is strict: overlong forms, encoded surrogates, values above
// U+10FFFF and truncated sequences are refused, so every accepted name turns
// back into exactly the bytes it came from.
#pragma once

#include <string>
#include <string_view>

#include "core/text.h"

// Replaces `out` with the UTF-16 form of `utf8`. Returns false, leaving `out`
// empty, when `utf8` is not valid UTF-8.
bool Utf8ToUtf16(std::string_view utf8, vstring& out);

// Replaces `out` with the UTF-8 form of `text`. Returns false, leaving `out`
// empty, when `text` holds an unpaired surrogate.
bool Utf16ToUtf8(vstring_view text, std::string& out);

// The UTF-8 form of `text` for display: an unpaired surrogate becomes U+FFFD.
std::string Utf16ToDisplayUtf8(vstring_view text);

// Makes any byte string safe to print in a one-line message: valid UTF-8 is
// kept, every byte of an invalid sequence and every control character is
// written as \xHH, and a backslash as two backslashes (except on Windows,
// where it separates a path's parts and no file name holds one).
std::string EscapeForMessage(std::string_view bytes);
