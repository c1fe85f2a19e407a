// Maps keys to untyped values in two separate maps, one keyed by 32-bit numbers and one keyed
// by texts. Each map is a list searched from its cursor outward, which makes repeated and
// neighbouring lookups cheap; beside each list an index finds the first match from the head
// without walking it, so that any other lookup costs the same however large the map grows.
// Keys need not be unique: the newest entry of a key is found first. The dictionary owns its
// entries and key copies, never the values.
#pragma once

#include <cstdint>

#include "foundation/containers/double_list.h"

// The virtual slot order is frozen: module libraries are built against it.
class Dictionary {
public:
    Dictionary();
    // Frees all entries and key copies; the values are the callers'.
    virtual ~Dictionary();

    Dictionary(const Dictionary&) = delete;
    Dictionary& operator=(const Dictionary&) = delete;

    // Adds an entry at the head of its map; a text key is copied, a null key stored as null.
    // Returns 1, or 0 when memory runs out (nothing is added).
    virtual short Insert(const char* key, void* value);
    virtual short Insert(int32_t key, void* value);
    // The value of a matching entry, or null (so a stored null value looks like a missing key).
    // Texts match exactly; a null key matches only an entry whose key is null.
    virtual void* Find(const char* key);
    virtual void* Find(int32_t key);
    // Removes the entry that Find finds and returns its value; null, changing nothing, when
    // Find returns null.
    virtual void* Detach(const char* key);
    virtual void* Detach(int32_t key);

private:
    // Declared here so that lookups near the cursor can be inlined.
    struct NumberEntry : DoubleListElement {
        NumberEntry(int32_t key, void* value) : key(key), value(value) {}
        int32_t key;
        void* value;
    };
    static NumberEntry* numberEntry(DoubleListElement* element) {
        return static_cast<NumberEntry*>(element);
    }
    // The number map's search from its head, after the entries near the cursor: the index's
    // newest entry of the key.
    void* findNumberFromHead(int32_t key);

    // The newest entry of every key of both maps; made with the first entry.
    struct Index;
    Index* indexGet();

    DoubleList texts;
    DoubleList numbers;
    Index* index = nullptr;
};

// Lookups near the cursor cost less than a call, so they are inlined where the dictionary's
// type is known. Tested in order: the entry found last, the one after it and the one before it
// (what PeekNext and PeekPrev would return), then the whole list from the head.
inline void* Dictionary::Find(int32_t key) {
    DoubleListElement* const cursor = numbers.cursor;
    DoubleListElement* const tail = numbers.tail;
    DoubleListElement* after;
    DoubleListElement* before;
    if (cursor) {
        if (numberEntry(cursor)->key == key)
            return numberEntry(cursor)->value;
        after = cursor == tail ? nullptr : cursor->LinkNext();
        // The cursor is the first element exactly when its prev is the tail.
        before = cursor->LinkPrev() == tail ? nullptr : cursor->LinkPrev();
    } else {
        if (!tail)
            return nullptr;
        after = tail->LinkNext();
        before = tail;
    }
    DoubleListElement* const found = after && numberEntry(after)->key == key     ? after
                                     : before && numberEntry(before)->key == key ? before
                                                                                 : nullptr;
    if (!found)
        return findNumberFromHead(key);
    numbers.cursor = found;
    return numberEntry(found)->value;
}
