// Notifications: a publish-and-subscribe object through which modules tell each other about
// changes without knowing each other. Observers attach a callback to a subject named by two
// keys, with a mask of the kinds of change they want; a publisher performs a notification for
// a subject and a kind, and every matching callback is called.
#pragma once

#include <cstdint>

#include "foundation/containers/double_list.h"

// Called with the subject's keys (a wildcard subject gets the performer's keys), the
// observer's data, the matched mask bits and the performer's data. Returns nonzero to stay
// attached, 0 to be removed.
typedef short (*NotCallback)(intptr_t key1, intptr_t key2, intptr_t data, int32_t mask,
                             intptr_t performData);

// The notification manager's start and end; the framework itself creates no notifier.
short NotInit();
void NotExit();

// A key, a callback or a data value of 0 is a wildcard where matching is by wildcard: it
// matches anything, on either side. The virtual operations keep this slot order: modules are
// built against it.
class NotNotify {
public:
    NotNotify();
    virtual ~NotNotify();

    // Adds the mask to the observer with exactly this callback and data on the subject with
    // exactly these keys, creating both as needed. 0 for a mask of 0 or when memory runs out.
    virtual short NotAttach(intptr_t key1, intptr_t key2, NotCallback callback, intptr_t data,
                            int32_t mask);
    // 1 when a subject matching the keys has an observer matching callback and data whose
    // mask shares a bit with the given mask (all matching by wildcard).
    virtual short NotExists(intptr_t key1, intptr_t key2, NotCallback callback, intptr_t data,
                            int32_t mask);
    // Clears the mask bits from the observers matching callback and data (by wildcard) of the
    // subject with exactly these keys; an observer left without bits goes, and so does a
    // subject left without observers.
    virtual void NotDetach(intptr_t key1, intptr_t key2, NotCallback callback, intptr_t data,
                           int32_t mask);
    // Calls every observer whose mask shares a bit with `mask`, of every subject matching the
    // keys by wildcard, in the order they were attached. An observer whose callback answers 0
    // is removed. Callbacks may attach, detach and perform on this notifier while it performs.
    virtual void NotPerform(intptr_t key1, intptr_t key2, int32_t mask, intptr_t data);

    short NotNumber() const { return number; }

    NotNotify(const NotNotify&) = delete;
    NotNotify& operator=(const NotNotify&) = delete;

protected:
    // The module host takes a released library's callbacks off every notifier.
    friend void NotCallbacksRemove(bool (*doomed)(NotCallback callback, const void* context),
                                   const void* context);

    short number;
    DoubleList subjects;
};
