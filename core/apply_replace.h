// ApplyReplace: the find-and-replace transform of one file name.
#pragma once

#include <cstdint>

#include "core/text.h"

// Finds findText in oldName and replaces every match with replacement.
// replaceWord carries the replace bits (case-sensitive, exclude extension,
// wildcards; the remove-from-list bit is not looked at).
//
// Returns true when at least one match was replaced; newName (kMaxPath units)
// then holds the result. Returns false, leaving newName untouched, when there
// is no match, when the result would reach kMaxPath units, or when any pointer
// is null.
bool ApplyReplace(vchar* newName, const vchar* oldName, const vchar* findText, uint32_t replaceWord,
                  const vchar* replacement);

enum class ReplaceResult : uint8_t {
    kNoMatch,   // nothing found, or a text that does not fit its buffer
    kReplaced,  // newName holds the result
    kTooLong,   // found, but the result would reach kMaxPath units
};

// ApplyReplace, telling a result that would be too long from no match.
ReplaceResult ReplaceName(vchar* newName, const vchar* oldName, const vchar* findText,
                          uint32_t replaceWord, const vchar* replacement);
