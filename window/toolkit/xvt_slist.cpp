// Toolkit string lists: doubly linked elements, each owning a copy of its text and a data value.
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <new>

#include "window/toolkit/xvt.h"

// The text comes from malloc and the element from new, so they are released with free and delete
// respectively.
struct s_slist_elt {
    char* text;
    intptr_t data;
    s_slist_elt* prev;
    s_slist_elt* next;
};

// An empty list has both ends null; count changes with every link and unlink.
struct s_slist {
    s_slist_elt* first;
    s_slist_elt* last;
    int32_t count;
};

namespace {

// Compares addresses only and never reads through `elt`; the cost grows with the list's length.
bool contains(SLIST list, SLIST_ELT elt) {
    for (SLIST_ELT at = list->first; at; at = at->next)
        if (at == elt)
            return true;
    return false;
}

// Links a new element holding a copy of the text before `before` (at the end when null).
short insertBefore(SLIST list, SLIST_ELT before, const char* text, intptr_t data) {
    const size_t length = std::strlen(text);
    char* copy = static_cast<char*>(std::malloc(length + 1));
    SLIST_ELT elt = new (std::nothrow) s_slist_elt;
    // Both allocations are tested before any link changes, so a failure leaves the list as it was.
    // Whichever one succeeded is released; the other is null, which free and delete accept.
    if (!copy || !elt) {
        std::free(copy);
        delete elt;
        return 0;
    }
    std::memcpy(copy, text, length + 1);
    elt->text = copy;
    elt->data = data;
    elt->next = before;
    // A null neighbour means an end of the list, so the two links below then move `first` or
    // `last` instead. In an empty list both move to the new element.
    elt->prev = before ? before->prev : list->last;
    (elt->prev ? elt->prev->next : list->first) = elt;
    (before ? before->prev : list->last) = elt;
    ++list->count;
    return 1;
}

// Orders by unsigned byte and folds case only where both bytes are ASCII. Ignoring case, "Ab"
// against "aC" gives 98 - 99 = -1; a prefix sorts before the longer text.
int compare(const char* a, const char* b, bool caseSensitive) {
    for (;; ++a, ++b) {
        int ca = static_cast<unsigned char>(*a);
        int cb = static_cast<unsigned char>(*b);
        if (!caseSensitive && ca < 128 && cb < 128) {
            ca = std::tolower(ca);
            cb = std::tolower(cb);
        }
        if (ca != cb || ca == 0)
            return ca - cb;
    }
}

} // namespace

SLIST xvt_slist_create(void) {
    return new (std::nothrow) s_slist{nullptr, nullptr, 0};
}

void xvt_slist_destroy(SLIST list) {
    if (!list)
        return;
    for (SLIST_ELT at = list->first; at;) {
        SLIST_ELT next = at->next;
        std::free(at->text);
        delete at;
        at = next;
    }
    delete list;
}

int32_t xvt_slist_count(SLIST list) {
    return list ? list->count : 0;
}

SLIST_ELT xvt_slist_get_first(SLIST list) {
    return list ? list->first : nullptr;
}

SLIST_ELT xvt_slist_get_next(SLIST list, SLIST_ELT elt) {
    return list && elt ? elt->next : nullptr;
}

// The text returned is the list's own copy, valid until its element is removed or the list
// destroyed.
char* xvt_slist_get(SLIST list, SLIST_ELT elt, intptr_t* data) {
    if (!list || !elt)
        return nullptr;
    if (data)
        *data = elt->data;
    return elt->text;
}

intptr_t* xvt_slist_get_data(SLIST_ELT elt) {
    return elt ? &elt->data : nullptr;
}

short xvt_slist_add_at_elt(SLIST list, SLIST_ELT elt, const char* text, intptr_t data) {
    if (!list || !text || (elt && !contains(list, elt)))
        return 0;
    return insertBefore(list, elt, text, data);
}

// A negative position, or one at or past the count, appends: with three elements, 1 inserts before
// the second and 3 walks to null.
short xvt_slist_add_at_pos(SLIST list, int32_t pos, const char* text, intptr_t data) {
    if (!list || !text)
        return 0;
    SLIST_ELT before = pos >= 0 ? list->first : nullptr;
    for (int32_t i = 0; before && i < pos; ++i)
        before = before->next;
    return insertBefore(list, before, text, data);
}

// Expects a list already sorted under the same case rule, since the search stops at the first
// greater text. Equal texts go after those present, unless `unique` refuses them.
short xvt_slist_add_sorted(SLIST list, const char* text, intptr_t data, short unique,
                           short case_sensitive) {
    if (!list || !text)
        return 0;
    SLIST_ELT before = list->first;
    for (; before; before = before->next) {
        const int order = compare(before->text, text, case_sensitive != 0);
        if (order == 0 && unique)
            return 0;
        if (order > 0)
            break;
    }
    return insertBefore(list, before, text, data);
}

short xvt_slist_rem(SLIST list, SLIST_ELT elt) {
    if (!list || !elt || !contains(list, elt))
        return 0;
    (elt->prev ? elt->prev->next : list->first) = elt->next;
    (elt->next ? elt->next->prev : list->last) = elt->prev;
    --list->count;
    std::free(elt->text);
    delete elt;
    return 1;
}
