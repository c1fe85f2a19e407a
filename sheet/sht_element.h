// The records of a sheet: one element per cell, row heading or column heading, and the lines
// that hold them in index order with a lookup cache in front.
#pragma once

#include <cstdint>

#include "foundation/containers/double_list.h"

enum eShtCellAlign : int32_t {
    ShtCellAlignLeft = 0,
    ShtCellAlignCenter = 1,
    ShtCellAlignRight = 2,
};

// Bits of an element's state.
enum : short {
    ShtStateDirty = 0x0001,
    ShtStateProtected = 0x0002,
    ShtStateMultiLine = 0x0004,
};

// One cell, row heading or column heading. A new element is all zero except that it owns its
// (absent) text.
class ShtElement : public DoubleListElement {
public:
    ShtElement();
    // Frees the text when the element owns it.
    ~ShtElement() override;

    // Stores a text. With a null text, a zero length or a zero copy flag the caller's pointer
    // is kept as it is (the caller's memory, not freed here); otherwise the characters up to
    // the length or a zero, whichever comes first, are copied. Setting the same owned text, or
    // the same borrowed pointer, again changes nothing. 1 when anything changed; 0 also when
    // the copy could not be allocated (the old text then stays).
    short TextSet(short copy, const char* text, short length);
    // No text at all (an owned empty text).
    void TextClear() { TextSet(1, nullptr, 0); }
    short TextIsEmpty() const { return text == nullptr || textLength <= 0; }

    short StateGet(short bit) const { return (state & bit) ? 1 : 0; }

    short index;      // row number (rows), column number (column headings and cells)
    short size;       // row height, column width, or a line's heading size; logical units
    char* text;       // not zero-terminated; null for none
    short textLength; // characters of text
    short textOwned;  // 1: text is a copy this element frees
    char mark;        // drawn in the cell's corner; 0 for none
    uint32_t markColor;
    void* userData; // the module's own, never interpreted
    eShtCellAlign align;
    short flags; // the module's own, never interpreted
    short state; // ShtStateDirty, ShtStateProtected, ShtStateMultiLine
};

// A line holds at most this many elements (indices 0 to 32766).
enum : short { ShtLineCapacity = 0x7FFF };

// Counters of the lookup cache, kept over all lines of all sheets.
struct ShtLookupStats {
    uint32_t hits;
    uint32_t misses;
    uint32_t steps;     // links walked by the misses
    uint32_t lengthSum; // the list lengths at the misses
};
ShtLookupStats ShtLookupStatsGet();
void ShtLookupStatsReset();

// An element that holds a list of elements with dense indices (the element at position n has
// index n): the row line of a sheet holds rows, each row holds its cells, the column line holds
// the column headings. The line makes the elements it holds with its factory.
class ShtLine : public ShtElement {
public:
    typedef ShtElement* (*Factory)();
    explicit ShtLine(Factory factory);
    // Deletes the elements it holds.
    ~ShtLine() override;

    short Count() { return static_cast<short>(elements.NumberOfElements()); }
    ShtElement* First() { return static_cast<ShtElement*>(elements.First()); }
    ShtElement* Last() { return static_cast<ShtElement*>(elements.Last()); }
    // The neighbours of a held element, null past the ends.
    ShtElement* After(ShtElement* element) {
        return element == elements.Last() ? nullptr : static_cast<ShtElement*>(element->LinkNext());
    }
    ShtElement* Before(ShtElement* element) {
        return element == elements.First() ? nullptr
                                           : static_cast<ShtElement*>(element->LinkPrev());
    }

    // The element with the index, through the cache of the last element found and the
    // current one. An index past the end gives null, or with `create` the elements up to it,
    // each of the default size. A negative index gives null.
    ShtElement* Find(short index, short create, short defaultSize);

    // The current element (the first visible one of a sheet's line); its index, 0 for none.
    ShtElement* Current() { return current; }
    short CurrentIndex() { return current ? current->index : 0; }
    void CurrentSet(ShtElement* element) { current = element; }

    // A new element of the default size at the index: before the element there, renumbering
    // the following ones, or, at or past the end, the elements up to the index. Null when
    // nothing could be made.
    ShtElement* Insert(short index, short defaultSize);
    // Takes the element with the index out, moves the cache off it and renumbers the
    // following ones; the caller destroys it. Null for an index past the end.
    ShtElement* Remove(short index);
    // Moves the element at `from` so that it gets the index `to`; a target past the end first
    // makes the elements up to it, a source past the end inserts a new element at the target.
    // 0 when the indices are equal or nothing could be made.
    short Move(short from, short to, short defaultSize);
    // Takes every element out, in order, into the list (the cache is cleared).
    void RemoveAll(DoubleList* into);
    // Appends the list's elements and renumbers the whole line from 0.
    void AppendAll(DoubleList* from);
    // Deletes every element.
    void DestroyAll();

    // Gives `count` elements, starting at the element, the indices from `index` on.
    void Renumber(ShtElement* from, short index, short count);

private:
    ShtElement* walk(short index);
    // Appends elements until the last has the index; null when one could not be made.
    ShtElement* extend(short index, short defaultSize);

    DoubleList elements;
    ShtElement* lastFound;
    ShtElement* current;
    Factory factory;
};

// The factories of the three kinds of lines.
ShtElement* ShtElementMake();
ShtElement* ShtRowMake();
