// Sorting by the Name order with one collation key per string.
#pragma once

#include <string>
#include <vector>

// The positions of Names in Name order (AnsiCompareText), computed from sort keys so that
// a long list costs one collation per string rather than one per comparison.
std::vector<size_t> NameOrderPermutation(const std::vector<const std::string*>& Names);
