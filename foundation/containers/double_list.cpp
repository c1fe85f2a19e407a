#include "foundation/containers/double_list.h"

DoubleListElement::DoubleListElement() : next(nullptr), prev(nullptr) {}

DoubleListElement::~DoubleListElement() = default;

DoubleList::DoubleList() : tail(nullptr), cursor(nullptr), count(0) {}

DoubleList::DoubleList(DoubleListElement* element)
    : tail(element), cursor(nullptr), count(element ? 1 : 0) {
    if (element) {
        element->next = element;
        element->prev = element;
    }
}

DoubleList::~DoubleList() {
    DestroyAll();
}

int32_t DoubleList::NumberOfElements() {
    return count;
}

void DoubleList::Reset() {
    cursor = nullptr;
}

DoubleListElement* DoubleList::GoTo(DoubleListElement* element) {
    cursor = element;
    return cursor;
}

DoubleListElement* DoubleList::GoToIndex(short index) {
    Reset();
    DoubleListElement* element = Next();
    // Stepping stops at the end: one more Next would start over at the first element.
    for (short i = 0; i < index && element; ++i)
        element = Next();
    return element;
}

DoubleListElement* DoubleList::Current() {
    return cursor;
}

DoubleListElement* DoubleList::First() {
    return tail ? tail->next : nullptr;
}

DoubleListElement* DoubleList::Last() {
    return tail;
}

DoubleListElement* DoubleList::Next() {
    if (!tail)
        return nullptr;
    if (cursor == tail) {
        cursor = nullptr;
        return nullptr;
    }
    cursor = cursor ? cursor->next : tail->next;
    return cursor;
}

DoubleListElement* DoubleList::Prev() {
    if (!tail)
        return nullptr;
    if (cursor == tail->next) {
        cursor = nullptr;
        return nullptr;
    }
    cursor = cursor ? cursor->prev : tail;
    return cursor;
}

DoubleListElement* DoubleList::PeekNext() {
    DoubleListElement* element = Next();
    Prev();
    return element;
}

DoubleListElement* DoubleList::PeekPrev() {
    DoubleListElement* element = Prev();
    Next();
    return element;
}

short DoubleList::IsFirst(DoubleListElement* element) {
    return tail && tail->next == element ? 1 : 0;
}

short DoubleList::IsLast(DoubleListElement* element) {
    return tail && tail == element ? 1 : 0;
}

short DoubleList::AtFirst() {
    return tail && cursor == tail->next ? 1 : 0;
}

short DoubleList::AtLast() {
    return tail && cursor == tail ? 1 : 0;
}

DoubleListElement* DoubleList::DetachNext() {
    DoubleListElement* element = Next();
    if (!element)
        return nullptr;
    // Back to where the cursor stood, so that detaching does not clear it.
    Prev();
    Detach(element);
    return element;
}

DoubleListElement* DoubleList::DetachPrev() {
    DoubleListElement* element = Prev();
    if (!element)
        return nullptr;
    Next();
    Detach(element);
    return element;
}

short DoubleList::Detach(DoubleListElement* element) {
    // An element that is in no list has nothing to unlink.
    if (!tail || !element || !element->next)
        return 1;
    if (cursor == element)
        cursor = nullptr;
    if (element == tail)
        tail = element->prev == element ? nullptr : element->prev;
    element->prev->next = element->next;
    element->next->prev = element->prev;
    element->next = nullptr;
    element->prev = nullptr;
    --count;
    return 0;
}

void DoubleList::DestroyAll() {
    // Each element leaves the list before it is deleted, so a destructor sees a sound list.
    while (DoubleListElement* element = First()) {
        Detach(element);
        delete element;
    }
    cursor = nullptr;
    count = 0;
}

void DoubleList::splice(DoubleListElement* element, DoubleListElement* before,
                        DoubleListElement* after) {
    element->prev = before;
    element->next = after;
    before->next = element;
    after->prev = element;
    ++count;
}

void DoubleList::AttachAtHead(DoubleListElement* element) {
    if (!element)
        return;
    if (!tail) {
        element->next = element;
        element->prev = element;
        tail = element;
        ++count;
        return;
    }
    splice(element, tail, tail->next);
}

void DoubleList::AttachAtTail(DoubleListElement* element) {
    if (!element)
        return;
    AttachAtHead(element);
    // In a circle the new head becomes the tail by moving the tail onto it.
    tail = element;
}

void DoubleList::AttachBeforeCurrent(DoubleListElement* element) {
    if (!element)
        return;
    if (!cursor) {
        AttachAtHead(element);
        return;
    }
    // Before the first element this links it after the tail, which makes it the new first.
    splice(element, cursor->prev, cursor);
}

void DoubleList::AttachAfterCurrent(DoubleListElement* element) {
    if (!element)
        return;
    if (!cursor || cursor == tail) {
        AttachAtTail(element);
        return;
    }
    splice(element, cursor, cursor->next);
}

void DoubleList::AttachListAtTail(DoubleList* other) {
    if (!other || other == this)
        return;
    other->Reset();
    // Detaching the element at the other list's cursor clears that cursor, so each Next
    // yields the other list's new first element.
    while (DoubleListElement* element = other->Next()) {
        other->Detach(element);
        AttachAtTail(element);
    }
    Reset();
}
