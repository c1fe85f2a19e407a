// A circular doubly linked list with one built-in cursor. The links live inside the elements:
// an element is in at most one container at a time, and the list owns the elements it holds.
#pragma once

#include <cstdint>

class Dictionary;
class DoubleList;
class SortTree;

// Base of everything held in a list. Both links are null while the element is in no container.
// The destructor does not unlink: an element is detached before it is deleted on its own.
class DoubleListElement {
public:
    DoubleListElement();
    virtual ~DoubleListElement();

    DoubleListElement(const DoubleListElement&) = delete;
    DoubleListElement& operator=(const DoubleListElement&) = delete;

    // The raw links, for inspection; a list's cursor operations are the way to move.
    DoubleListElement* LinkNext() const { return next; }
    DoubleListElement* LinkPrev() const { return prev; }

private:
    friend class DoubleList;
    friend class SortTree;

    DoubleListElement* next;
    DoubleListElement* prev;
};

// The tail's next is the first element and the first element's prev is the tail. A null cursor
// stands both before the first and after the last element.
//
// The virtual slot order is frozen: module libraries are built against it.
class DoubleList {
public:
    DoubleList();
    // The element becomes the only element.
    explicit DoubleList(DoubleListElement* element);
    // Deletes every element through its virtual destructor.
    virtual ~DoubleList();

    DoubleList(const DoubleList&) = delete;
    DoubleList& operator=(const DoubleList&) = delete;

    virtual int32_t NumberOfElements();
    virtual void Reset();
    // Sets the cursor to the element, trusting that it is in this list.
    virtual DoubleListElement* GoTo(DoubleListElement* element);
    // The element at the index (0 the first), which becomes the cursor; null past the end.
    virtual DoubleListElement* GoToIndex(short index);
    virtual DoubleListElement* Current();
    virtual DoubleListElement* First();
    virtual DoubleListElement* Last();
    // Steps the cursor forward: from null to the first, from the tail to null (returned).
    virtual DoubleListElement* Next();
    // Steps the cursor backward: from null to the tail, from the first to null (returned).
    virtual DoubleListElement* Prev();
    // What Next or Prev would return; the cursor stays where it is.
    virtual DoubleListElement* PeekNext();
    virtual DoubleListElement* PeekPrev();
    virtual short IsFirst(DoubleListElement* element);
    virtual short IsLast(DoubleListElement* element);
    virtual short AtFirst();
    virtual short AtLast();
    // Detaches and returns what Next (or Prev) would return, leaving the cursor where it is;
    // at the end of the list the cursor is cleared and null returned.
    virtual DoubleListElement* DetachNext();
    virtual DoubleListElement* DetachPrev();
    // Returns 1 when nothing was detached (empty list), 0 after detaching the element. The
    // element's membership in this list is not checked.
    virtual short Detach(DoubleListElement* element);
    virtual void DestroyAll();
    // None of the attaching operations moves the cursor.
    virtual void AttachAtHead(DoubleListElement* element);
    virtual void AttachAtTail(DoubleListElement* element);
    virtual void AttachBeforeCurrent(DoubleListElement* element);
    virtual void AttachAfterCurrent(DoubleListElement* element);
    // Moves all elements of the other list, in order, to this list's tail.
    virtual void AttachListAtTail(DoubleList* other);

private:
    // The dictionary's lookups read the cursor and its neighbours directly: they are its
    // hottest path, and its own lists are never subclassed.
    friend class Dictionary;

    // Links the element between two neighbours of a non-empty list.
    void splice(DoubleListElement* element, DoubleListElement* before, DoubleListElement* after);

    DoubleListElement* tail;
    DoubleListElement* cursor;
    int32_t count;
};
