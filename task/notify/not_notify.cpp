/*
 * Delivers notifications from a performer to the callbacks attached under matching key pairs. Each
 * notifier holds a list of subjects, and each subject a list of observers with a mask of wanted
 * kinds. NotPerform walks both lists and calls out in the middle of the walk, so removal has two
 * steps: a mask is cleared at once, and tidy() frees the leftovers when no perform of that
 * notifier is running. The chain of running performs and the registry of living notifiers are
 * shared by all notifiers.
 */
#include "task/notify/not_notify.h"

#include <algorithm>
#include <new>
#include <vector>

#include "foundation/debug/dbg_trace.h"
#include "task/notify/not_notify_p.h"

namespace {

short notifierCounter;

// Every notifier alive, so that the callbacks of a released library can be taken off all of them.
std::vector<NotNotify*>& notifiers() {
    // Allocated on first use and not destroyed, so notifiers constructed or destroyed outside main
    // can still register and unregister.
    static std::vector<NotNotify*>* all = new std::vector<NotNotify*>;
    return *all;
}

class NotObserver : public DoubleListElement {
public:
    NotObserver(NotCallback callback, intptr_t data) : callback(callback), data(data), mask(0) {}

    NotCallback callback;
    intptr_t data;
    // 0 only while the observer waits to be removed after a perform.
    int32_t mask;
};

class NotSubject : public DoubleListElement {
public:
    NotSubject(intptr_t key1, intptr_t key2) : key1(key1), key2(key2) {}

    intptr_t key1;
    intptr_t key2;
    DoubleList observers;
};

// A notifier that performs keeps every subject and observer alive until its outermost perform
// ends, so that callbacks may attach, detach and perform on it safely; removals meanwhile only
// clear masks. The performs running now, innermost first.
struct PerformScope {
    NotNotify* notifier; // null once the notifier was deleted by one of its callbacks
    PerformScope* outer;
};
// The links are local variables of the running NotPerform calls, so each call must unlink its own
// before it returns.
PerformScope* performing;

// Searches the whole chain, not just its head: if a callback of A performs on B, A still counts as
// performing.
bool isPerforming(const NotNotify* notifier) {
    for (PerformScope* scope = performing; scope; scope = scope->outer)
        if (scope->notifier == notifier)
            return true;
    return false;
}

template <class T> T* firstOf(DoubleList& list) {
    return static_cast<T*>(list.First());
}

template <class T> T* after(DoubleList& list, T* element) {
    // The cursor is placed anew for each step, so nested walks over one list do not disturb each
    // other. The element must still be in the list.
    list.GoTo(element);
    return static_cast<T*>(list.Next());
}

bool wildMatch(intptr_t value, intptr_t stored) {
    return value == stored || value == 0 || stored == 0;
}

bool observerMatches(const NotObserver* observer, NotCallback callback, intptr_t data) {
    return (callback == nullptr || observer->callback == nullptr ||
            observer->callback == callback) &&
           wildMatch(data, observer->data);
}

// Compares exactly: a key of 0 finds only a subject stored with 0, not any subject.
NotSubject* findSubject(DoubleList& subjects, intptr_t key1, intptr_t key2) {
    for (NotSubject* subject = firstOf<NotSubject>(subjects); subject;
         subject = after(subjects, subject))
        if (subject->key1 == key1 && subject->key2 == key2)
            return subject;
    return nullptr;
}

// Removes the observers without mask bits and the subjects without observers.
void tidy(DoubleList& subjects) {
    NotSubject* subject = firstOf<NotSubject>(subjects);
    while (subject) {
        // The successor is fetched first, because it cannot be reached from an element that has
        // been detached and deleted.
        NotSubject* nextSubject = after(subjects, subject);
        DoubleList& observers = subject->observers;
        NotObserver* observer = firstOf<NotObserver>(observers);
        while (observer) {
            NotObserver* nextObserver = after(observers, observer);
            if (observer->mask == 0) {
                observers.Detach(observer);
                delete observer;
            }
            observer = nextObserver;
        }
        if (observers.NumberOfElements() == 0) {
            subjects.Detach(subject);
            delete subject;
        }
        subject = nextSubject;
    }
    subjects.Reset();
}

} // namespace

// Has nothing to set up, as the registry is created when the first notifier needs it.
short NotInit() {
    DbgTrace("Not", "Initializing");
    return 1;
}

void NotExit() {
    DbgTrace("Not", "Exiting");
}

NotNotify::NotNotify() : number(notifierCounter++) {
    DbgTrace("Not", "Constructor(%d)", number);
    notifiers().push_back(this);
}

NotNotify::~NotNotify() {
    DbgTrace("Not", "Destructor(%d)", number);
    // A perform of this notifier that is still running stops after the current callback.
    for (PerformScope* scope = performing; scope; scope = scope->outer)
        if (scope->notifier == this)
            scope->notifier = nullptr;
    // The scopes are cleared before this, so a running NotPerform sees the null when its callback
    // returns and does not touch the lists again.
    subjects.DestroyAll();
    std::vector<NotNotify*>& all = notifiers();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

// Offers each non-null callback to doomed, passing context through unchanged. For a notifier in
// the middle of a perform, the cleared masks already prevent further calls, and the tidying is
// left to the end of its outermost perform.
void NotCallbacksRemove(bool (*doomed)(NotCallback callback, const void* context),
                        const void* context) {
    for (NotNotify* notifier : notifiers()) {
        DoubleList& subjects = notifier->subjects;
        for (NotSubject* subject = firstOf<NotSubject>(subjects); subject;
             subject = after(subjects, subject))
            for (NotObserver* observer = firstOf<NotObserver>(subject->observers); observer;
                 observer = after(subject->observers, observer))
                if (observer->callback && doomed(observer->callback, context))
                    observer->mask = 0;
        if (!isPerforming(notifier))
            tidy(subjects);
    }
}

short NotNotify::NotAttach(intptr_t key1, intptr_t key2, NotCallback callback, intptr_t data,
                           int32_t mask) {
    if (mask == 0)
        return 0;
    NotSubject* subject = findSubject(subjects, key1, key2);
    if (!subject) {
        subject = new (std::nothrow) NotSubject(key1, key2);
        if (!subject)
            return 0;
        subjects.AttachAtTail(subject);
    }
    NotObserver* observer = firstOf<NotObserver>(subject->observers);
    // Both values must be equal, without wildcards: the same callback with data 0 and with data 5
    // makes two observers.
    while (observer && !(observer->callback == callback && observer->data == data))
        observer = after(subject->observers, observer);
    if (!observer) {
        observer = new (std::nothrow) NotObserver(callback, data);
        if (!observer) {
            // Only a subject made by this call can be empty here, so it is taken back rather than
            // left without observers.
            if (subject->observers.NumberOfElements() == 0) {
                subjects.Detach(subject);
                delete subject;
            }
            return 0;
        }
        subject->observers.AttachAtTail(observer);
    }
    // Adds to the bits already there: mask 1 attached again with 4 becomes 5. An observer waiting
    // for removal with mask 0 is revived in its old place.
    observer->mask |= mask;
    return 1;
}

short NotNotify::NotExists(intptr_t key1, intptr_t key2, NotCallback callback, intptr_t data,
                           int32_t mask) {
    for (NotSubject* subject = firstOf<NotSubject>(subjects); subject;
         subject = after(subjects, subject)) {
        if (!wildMatch(key1, subject->key1) || !wildMatch(key2, subject->key2))
            continue;
        // Observers waiting for removal have no mask bits, so they do not count as existing.
        for (NotObserver* observer = firstOf<NotObserver>(subject->observers); observer;
             observer = after(subject->observers, observer))
            if ((observer->mask & mask) != 0 && observerMatches(observer, callback, data))
                return 1;
    }
    return 0;
}

void NotNotify::NotDetach(intptr_t key1, intptr_t key2, NotCallback callback, intptr_t data,
                          int32_t mask) {
    NotSubject* subject = findSubject(subjects, key1, key2);
    if (!subject)
        return;
    for (NotObserver* observer = firstOf<NotObserver>(subject->observers); observer;
         observer = after(subject->observers, observer))
        if (observerMatches(observer, callback, data))
            observer->mask &= ~mask;
    if (!isPerforming(this))
        tidy(subjects);
}

void NotNotify::NotPerform(intptr_t key1, intptr_t key2, int32_t mask, intptr_t data) {
    PerformScope scope = {this, performing};
    performing = &scope;
    NotSubject* subject = firstOf<NotSubject>(subjects);
    while (subject) {
        // Taken before any callback runs. It stays valid because nothing is freed during the
        // perform, but a subject attached while the last one is being handled is not reached by
        // this perform.
        NotSubject* nextSubject = after(subjects, subject);
        if (wildMatch(key1, subject->key1) && wildMatch(key2, subject->key2)) {
            // A wildcard key of the subject is filled in from the performer: performing (7, 0) on
            // subject (0, 3) calls back with (7, 3).
            const intptr_t subjectKey1 = subject->key1 ? subject->key1 : key1;
            const intptr_t subjectKey2 = subject->key2 ? subject->key2 : key2;
            NotObserver* observer = firstOf<NotObserver>(subject->observers);
            while (observer) {
                NotObserver* nextObserver = after(subject->observers, observer);
                // Read when the observer's turn comes, so a detach by an earlier callback already
                // counts. Mask 6 against an observer's 3 passes on 2.
                const int32_t shared = mask & observer->mask;
                if (shared != 0 && observer->callback) {
                    const short stay =
                        observer->callback(subjectKey1, subjectKey2, observer->data, shared, data);
                    // The notifier is gone, and its subjects with it, so only the local scope may
                    // be used from here. Outer performs of the same notifier had their scopes
                    // cleared too and return the same way.
                    if (!scope.notifier) {
                        performing = scope.outer;
                        return;
                    }
                    if (!stay)
                        observer->mask = 0;
                }
                // The next observer is the one that followed when this one was called.
                observer = nextObserver;
            }
        }
        subject = nextSubject;
    }
    // Must come before the check below, which would otherwise find this very perform and put off
    // the tidying.
    performing = scope.outer;
    if (!isPerforming(this))
        tidy(subjects);
}
