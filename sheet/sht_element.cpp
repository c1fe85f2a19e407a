/*
 * Keeps elements in lists where each one stores its own position, and finds them by position
 * without always walking from the head. Find tries two remembered elements first, then walk takes
 * the shorter way through the list, or extend appends what is lacking. Insert, Remove and Move
 * look elements up, relink them and then renumber the stretch that shifted; this has to follow
 * every relinking, because walk steps until a stored index matches and a gap would carry it off
 * the end. The lookup counters are shared by all lines.
 */
#include "sheet/sht_element.h"

#include <cstdlib>
#include <cstring>

#include "foundation/debug/dbg_trace.h"
#include "foundation/strings/str.h"

namespace {

ShtLookupStats stats{0, 0, 0, 0};

// The counters are written out and restarted once either of them passes 1999.
void statsCheck() {
    if (stats.hits <= 1999 && stats.misses <= 1999)
        return;
    // Both divisors are tested because a run of hits alone leaves them at 0. With 50 misses, 500
    // steps and a length sum of 4000, the average is 10 steps and the share is 50000 / 4000 = 12
    // percent.
    const uint32_t averageMiss = stats.misses ? stats.steps / stats.misses : 0;
    const uint32_t percentMiss = stats.lengthSum ? stats.steps * 100u / stats.lengthSum : 0;
    DbgTrace("ShtStats", "Cache: Hits: %lu  Misses: %lu  Avg Miss: %lu  Pct Miss: %lu", stats.hits,
             stats.misses, averageMiss, percentMiss);
    ShtLookupStatsReset();
}

} // namespace

ShtLookupStats ShtLookupStatsGet() {
    return stats;
}

void ShtLookupStatsReset() {
    stats = ShtLookupStats{0, 0, 0, 0};
}

ShtElement::ShtElement()
    : index(0), size(0), text(nullptr), textLength(0), textOwned(1), mark(0), markColor(0),
      userData(nullptr), align(ShtCellAlignLeft), flags(0), state(0) {}

ShtElement::~ShtElement() {
    if (textOwned)
        free(text);
}

short ShtElement::TextSet(short copy, const char* newText, short length) {
    const short owned = (newText && length > 0 && copy) ? 1 : 0;
    if (owned) {
        length = StrLength(newText, length);
        if (textOwned && length == textLength && text && memcmp(text, newText, length) == 0)
            return 0;
    } else if (!textOwned && newText == text && length == textLength) {
        return 0;
    }

    char* stored = const_cast<char*>(newText);
    // The copy is made before the old text is freed, so newText may point into the old text, and a
    // failed malloc leaves the element unchanged.
    if (owned) {
        stored = static_cast<char*>(malloc(static_cast<size_t>(length)));
        if (!stored)
            return 0;
        memcpy(stored, newText, static_cast<size_t>(length));
    }
    if (textOwned)
        free(text);
    text = stored;
    textLength = stored ? length : 0;
    textOwned = owned;
    return 1;
}

ShtElement* ShtElementMake() {
    return new ShtElement;
}

// A row is itself a line whose factory makes plain elements, so a line built with this factory
// holds lines of cells.
ShtElement* ShtRowMake() {
    return new ShtLine(ShtElementMake);
}

ShtLine::ShtLine(Factory make) : lastFound(nullptr), current(nullptr), factory(make) {}

ShtLine::~ShtLine() {
    DestroyAll();
}

ShtElement* ShtLine::Find(short index, short create, short defaultSize) {
    statsCheck();
    if (index < 0)
        return nullptr;
    // The test reads the element's stored index, so after a renumbering the remembered pointer
    // simply answers to its new index.
    if (lastFound && lastFound->index == index) {
        ++stats.hits;
        return lastFound;
    }
    if (current && current->index == index) {
        ++stats.hits;
        return current;
    }
    if (index < Count()) {
        ++stats.misses;
        stats.lengthSum += static_cast<uint32_t>(Count());
        lastFound = walk(index);
        return lastFound;
    }
    if (!create)
        return nullptr;
    ShtElement* made = extend(index, defaultSize);
    if (made)
        lastFound = made;
    return made;
}

// Needs a non-empty line and an index below Count(). It picks one of four walks by halving the
// stretch on either side of the last element found. With 100 elements and the last find at 40,
// index 10 is reached from the head, 30 backwards from 40, 60 forwards from 40 (below 70), and 90
// backwards from the tail.
ShtElement* ShtLine::walk(short index) {
    const short count = Count();
    ShtElement* from = lastFound ? lastFound : First();
    const short known = from->index;
    ShtElement* element;
    if (index < known / 2) {
        element = First();
        while (element->index != index) {
            element = static_cast<ShtElement*>(element->LinkNext());
            ++stats.steps;
        }
    } else if (index < known) {
        element = from;
        while (element->index != index) {
            element = static_cast<ShtElement*>(element->LinkPrev());
            ++stats.steps;
        }
    } else if (index < (known + count) / 2) {
        element = from;
        while (element->index != index) {
            element = static_cast<ShtElement*>(element->LinkNext());
            ++stats.steps;
        }
    } else {
        element = Last();
        while (element->index != index) {
            element = static_cast<ShtElement*>(element->LinkPrev());
            ++stats.steps;
        }
    }
    return element;
}

ShtElement* ShtLine::extend(short index, short defaultSize) {
    if (index >= ShtLineCapacity)
        return nullptr;
    ShtElement* made = nullptr;
    // When the factory fails midway, the elements already appended stay; their indices are dense,
    // so the line is just shorter than asked for.
    for (short next = Count(); next <= index; ++next) {
        made = factory();
        if (!made)
            return nullptr;
        made->index = next;
        made->size = defaultSize;
        elements.AttachAtTail(made);
    }
    return made;
}

ShtElement* ShtLine::Insert(short index, short defaultSize) {
    if (index < 0)
        return nullptr;
    if (index >= Count())
        return Find(index, 1, defaultSize);
    if (Count() >= ShtLineCapacity)
        return nullptr;
    ShtElement* at = Find(index, 0, defaultSize);
    ShtElement* made = factory();
    if (!made)
        return nullptr;
    made->size = defaultSize;
    elements.GoTo(at);
    elements.AttachBeforeCurrent(made);
    elements.Reset();
    Renumber(made, index, ShtLineCapacity);
    return made;
}

ShtElement* ShtLine::Remove(short index) {
    ShtElement* element = Find(index, 0, 0);
    if (!element)
        return nullptr;
    // The neighbours are read before Detach, while the links still hold.
    ShtElement* following = After(element);
    ShtElement* replacement = following ? following : Before(element);
    if (lastFound == element)
        lastFound = replacement;
    if (current == element)
        current = replacement;
    elements.Detach(element);
    if (following)
        Renumber(following, index, ShtLineCapacity);
    return element;
}

short ShtLine::Move(short from, short to, short defaultSize) {
    if (from == to || from < 0 || to < 0)
        return 0;
    if (from >= Count())
        return Insert(to, defaultSize) ? 1 : 0;
    if (to >= Count() && !Find(to, 1, defaultSize))
        return 0;
    // Both lookups come before Detach, since the indices have a gap from then until Renumber.
    ShtElement* moving = Find(from, 0, defaultSize);
    ShtElement* target = Find(to, 0, defaultSize);
    elements.Detach(moving);
    elements.GoTo(target);
    const short span = static_cast<short>(to < from ? from - to : to - from);
    if (to < from) {
        elements.AttachBeforeCurrent(moving);
        elements.Reset();
        Renumber(moving, to, static_cast<short>(span + 1));
    } else {
        elements.AttachAfterCurrent(moving);
        elements.Reset();
        // Everything between the old place and the target moved up by one.
        ShtElement* first = moving;
        // Move from 2 to 5 has span 3: three steps back from the moved element reach the one that
        // was at 3, and four elements are numbered 2 to 5.
        for (short i = 0; i < span; ++i)
            first = Before(first);
        Renumber(first, from, static_cast<short>(span + 1));
    }
    return 1;
}

void ShtLine::RemoveAll(DoubleList* into) {
    while (ShtElement* element = First()) {
        elements.Detach(element);
        into->AttachAtTail(element);
    }
    lastFound = nullptr;
    current = nullptr;
}

void ShtLine::AppendAll(DoubleList* from) {
    elements.AttachListAtTail(from);
    Renumber(First(), 0, ShtLineCapacity);
}

void ShtLine::DestroyAll() {
    lastFound = nullptr;
    current = nullptr;
    elements.DestroyAll();
}

// Stops at the end of the line as well, so callers pass ShtLineCapacity to mean all that follow.
void ShtLine::Renumber(ShtElement* from, short index, short count) {
    for (ShtElement* element = from; element && count > 0; element = After(element), --count)
        element->index = index++;
}
