// Where a name's extension starts, as the replace page's exclude-extension
// box has always seen it: at the last dot, which it includes (a name whose
// only dot comes first is all extension). The regex page keeps to it.
#pragma once

#include <cstddef>

#include "core/text.h"

// The index of the name's last dot; the name's length when it has none.
inline std::size_t ExtensionStart(vstring_view name) {
    const std::size_t dot = name.rfind(VX_T('.'));
    return dot == vstring_view::npos ? name.size() : dot;
}
