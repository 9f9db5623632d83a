// The order of the file list sorted by one column's texts: natural order
// (IMG_2 before IMG_10, letters without regard to case), stable both ways,
// so that rows whose texts compare equal keep their order.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/text.h"

// The rows in sorted order: entry k is the index in `texts` of the row that
// goes to place k.
std::vector<int32_t> SortedOrder(const std::vector<std::basic_string_view<vchar>>& texts,
                                 bool descending);
