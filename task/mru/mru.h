// A most-recently-used list: entries of a text (normally a file's display path) and two
// numbers, newest first, at most `depth` of them. A named list loads itself from the state
// file when it is made and saves itself there when it is destroyed, in the section of its
// name:
//   MruDepth        the depth
//   MruString000    the newest entry's text, MruString001 the next, ...
//   MruShort000     its 16-bit number
//   MruLong000      its 32-bit number
#pragma once

#include <cstdint>

#include "foundation/containers/double_list.h"

// The virtual slot order is frozen: module libraries are built against it.
class Mru {
public:
    // The name (cut to 63 characters) is the section; a non-empty name loads the list, and a
    // depth stored there replaces the one given.
    Mru(const char* name, short depth);
    // A non-empty name saves the list.
    virtual ~Mru();

    Mru(const Mru&) = delete;
    Mru& operator=(const Mru&) = delete;

    virtual short MruDepthGet();
    virtual short MruItemCountGet();
    // Puts the entry first: an entry with the same text (case counts) and numbers moves to the
    // front, otherwise a new one is made and the entries beyond the depth are dropped. 0 for a
    // null text or a depth of 0 or less.
    virtual short MruAdd(const char* text, uint16_t number, uint32_t value);
    // The entry at the index (0 the newest): its text (the list's own copy, not to be freed)
    // and, for pointers that are not null, its numbers. 0 when there is no such entry.
    virtual short MruGet(short index, const char** text, uint16_t* number, uint32_t* value);

private:
    void load();
    void save();

    char name[64];
    short depth;
    DoubleList entries;
};
