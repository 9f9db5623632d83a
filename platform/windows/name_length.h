// The longest name one component of a path may have on Windows, and under
// Wine on the Linux folders it shows as drives.
//
// Windows takes 255 UTF-16 units in a component. Wine keeps a name in its
// Linux folder as UTF-8, where the file system's limit is 255 bytes: a longer
// name is cut to fit while the move reports success (90 katakana, 270 bytes,
// come out as 85), so that the file lands under a name nobody asked for.
// Under Wine a name of more than 255 UTF-8 bytes is therefore too long too.
#pragma once

#include <cstddef>
#include <string_view>

#include "core/text.h"

inline constexpr std::size_t kLongestNameUnits = 255;
inline constexpr std::size_t kLongestWineNameBytes = 255;

// True when the program runs under Wine (ntdll.dll exports wine_get_version).
bool RunsUnderWine();

// The limits of one name that hold where the program runs; 0 stands for
// none.
struct NameLengthLimit {
    std::size_t utf16Units = kLongestNameUnits;
    std::size_t utf8Bytes = 0;
};
NameLengthLimit WindowsNameLengthLimit();

// True when `name` is longer than one component may be where the program runs.
bool IsNameTooLong(std::basic_string_view<vchar> name);
