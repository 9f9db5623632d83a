// Brings an existing settings file into the one encoding in which the
// profile functions keep every character: UTF-16LE with its mark FF FE.
#pragma once

#include <string>

namespace Profile {

// The text of a settings file without the UTF-16LE mark, as the program
// should read it: UTF-8 (mark dropped) when it carries the UTF-8 mark or is
// valid UTF-8, UTF-16BE (mark dropped) when it carries that mark, else the
// ANSI code page, which is what the profile functions read such a file as.
std::wstring DecodeUnmarkedSettings(const std::string& bytes);

// When the file at path exists, can be read and does not start with FF FE,
// rewrites it once as FF FE + UTF-16LE with the same sections and keys.
// The new content goes to a temporary file in the same folder, which then
// takes the file's place in one step, so the old file is never half
// written. A missing or unreadable file, or one that already has the mark,
// is left alone. True when the file was rewritten.
bool RewriteAsUtf16IfUnmarked(const std::wstring& path);

}  // namespace Profile
