/*
 * Both Compare methods downcast their list elements and leave the decision to ShtNaturalCompare,
 * which walks two texts with an index each. Digit runs are consumed whole by numberAt, other
 * characters singly, until something differs or a text ends.
 */
#include "sheet/sht_sort.h"

#include <cstdint>

#include "sheet/sht_element.h"

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads the run of digits at text[at], advancing at past it.
uint16_t numberAt(const char* text, short length, short& at) {
    uint16_t value = 0;
    while (at < length && isDigit(text[at]))
        value = static_cast<uint16_t>(value * 10u + static_cast<uint16_t>(text[at++] - '0'));
    return value;
}

} // namespace

short ShtNaturalCompare(const char* a, short lengthA, const char* b, short lengthB) {
    if (!a)
        lengthA = 0;
    if (!b)
        lengthB = 0;
    // Must precede the loop, which puts the shorter text first: "ab" comes before "abc", yet an
    // empty text follows both.
    if (lengthA <= 0 || lengthB <= 0)
        return static_cast<short>((lengthA <= 0 ? 1 : 0) - (lengthB <= 0 ? 1 : 0));
    short i = 0;
    short j = 0;
    for (;;) {
        if (i >= lengthA)
            return j >= lengthB ? 0 : -1;
        if (j >= lengthB)
            return 1;
        if (isDigit(a[i]) && isDigit(b[j])) {
            const uint16_t x = numberAt(a, lengthA, i);
            const uint16_t y = numberAt(b, lengthB, j);
            if (x != y)
                return x < y ? -1 : 1;
            // Equal values can differ in length: "007" against "7" leaves i at 3 and j at 1.
            continue;
        }
        // Bytes from 0x80 up become negative and sort before ASCII.
        const signed char x = static_cast<signed char>(a[i]);
        const signed char y = static_cast<signed char>(b[j]);
        if (x != y)
            return x < y ? -1 : 1;
        ++i;
        ++j;
    }
}

short RowSortTree::Compare(DoubleListElement* first, DoubleListElement* second) {
    ShtLine* a = static_cast<ShtLine*>(static_cast<ShtElement*>(first));
    ShtLine* b = static_cast<ShtLine*>(static_cast<ShtElement*>(second));
    // The casts keep null as null, so testing afterwards suffices.
    if (!a || !b)
        return 0;
    ShtElement* x = a->First();
    ShtElement* y = b->First();
    while (x && y) {
        // Two empty cells give 0, so the next pair decides.
        const short order = ShtNaturalCompare(x->text, x->textLength, y->text, y->textLength);
        if (order != 0)
            return order;
        x = a->After(x);
        y = b->After(y);
    }
    return 0;
}

short RowHeaderSortTree::Compare(DoubleListElement* first, DoubleListElement* second) {
    ShtElement* a = static_cast<ShtElement*>(first);
    ShtElement* b = static_cast<ShtElement*>(second);
    if (!a || !b)
        return 0;
    return ShtNaturalCompare(a->text, a->textLength, b->text, b->textLength);
}
