// Sorting a long list by its names, in natural order or by code points
// (core/natural_order.h), stably.
//
// A comparison of two names walks both texts character by character, and a
// million names sorted that way cost about twenty million such walks, over
// names spread through memory. Here each name's sort key is worked out once:
// its first bytes, in an order-preserving form, are held beside the row's
// number in the array that is sorted, so that nearly every comparison is two
// integer comparisons on memory read in order. Only names whose first bytes
// are equal are compared as texts, and equal names by their place in the
// list, which makes the sort stable.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "core/text.h"

enum class NameOrder {
    kNatural,     // CompareNatural
    kCodePoints,  // CompareCodePoints
};

// The name of the row at an index; it must stay valid while the sort runs.
using NameOfRow = std::function<vstring_view(int32_t index)>;

// The rows 0 .. count-1 in sorted order: place k of the result holds the
// index of the row that comes k-th. Rows whose names compare equal keep
// their order.
std::vector<int32_t> SortedNameOrder(int32_t count, const NameOfRow& nameOf, NameOrder order);
