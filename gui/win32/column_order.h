// A list view's column order kept as text: the columns' indices in their
// display order, separated by commas ("0,2,3,1").
#pragma once

#include <string>
#include <vector>

// The order that text holds for `count` columns: every index from 0 to
// count - 1 exactly once. Empty for any other text (a damaged or hand-edited
// value, or one of another column count).
std::vector<int> ParseColumnOrder(const std::wstring& text, int count);

std::wstring FormatColumnOrder(const std::vector<int>& order);
