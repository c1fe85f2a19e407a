// The order of a sheet's rows: the natural comparison of cell texts, in which runs of digits
// compare as numbers, and the two sort trees that order rows by their cells or their headings.
#pragma once

#include "foundation/containers/sort_tree.h"

// -1, 0 or 1. Empty texts sort after all others; runs of decimal digits in both texts compare
// as unsigned 16-bit numbers (wrapping); other characters compare as signed bytes.
short ShtNaturalCompare(const char* a, short lengthA, const char* b, short lengthB);

// Rows by their cells, walked in parallel: the first cells that differ decide; rows compare
// equal once either runs out of cells.
class RowSortTree : public SortTree {
public:
    short Compare(DoubleListElement* first, DoubleListElement* second) override;
};

// Rows by their heading texts; a missing row compares equal.
class RowHeaderSortTree : public SortTree {
public:
    short Compare(DoubleListElement* first, DoubleListElement* second) override;
};
