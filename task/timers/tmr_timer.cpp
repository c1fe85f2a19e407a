#include "task/timers/tmr_timer.h"

#include <chrono>
#include <new>

#include "foundation/debug/dbg_trace.h"
#include "task/timers/tmr_timer_p.h"
#include "task/tsk_main_p.h"
#include "window/toolkit/xvt.h"

namespace {

// The longest the toolkit timer is ever armed for, so that a pass comes at least this often.
const uint32_t longestWait = 600000;

short timerCounter;
DoubleList* timedQueue;
DoubleList* idleQueue;
WINDOW timerWindow = NULL_WIN;
int32_t toolkitTimer = -1;
bool timedPassRunning;
TmrClock elapseSource;

// Tick counts wrap around: a time is before another when it lies less than half the clock's
// range behind it.
bool isBefore(uint32_t time, uint32_t other) {
    return static_cast<int32_t>(time - other) < 0;
}

DoubleList* queueOf(eTmrType type) {
    return type == eTmrIdle ? idleQueue : timedQueue;
}

bool isTimed(eTmrType type) {
    return type != eTmrIdle;
}

// The element after `timer` in its queue, without touching the queue's cursor.
TmrTimer* successor(DoubleList* queue, TmrTimer* timer) {
    if (timer == queue->Last())
        return nullptr;
    return static_cast<TmrTimer*>(timer->LinkNext());
}

TmrTimer* firstOf(DoubleList* queue) {
    return static_cast<TmrTimer*>(queue->First());
}

// A walk over a queue that calls into timers. An expiry may delete other timers, or its own
// timer; the destructor moves every walk on past the timer that goes away. Walks nest when an
// expiry runs a modal loop, so they are kept as a chain, innermost first.
struct QueueWalk {
    DoubleList* queue;
    TmrTimer* current; // null once the current timer was deleted during its expiry
    TmrTimer* next;
    QueueWalk* outer;
};
QueueWalk* walks;

class WalkScope {
public:
    explicit WalkScope(DoubleList* queue) : walk{queue, nullptr, firstOf(queue), walks} {
        walks = &walk;
    }
    ~WalkScope() { walks = walk.outer; }

    // The next timer of the walk, or null at the end.
    TmrTimer* step() {
        walk.current = walk.next;
        if (walk.current)
            walk.next = successor(walk.queue, walk.current);
        return walk.current;
    }
    // Whether the timer of the last step is still alive.
    bool currentAlive() const { return walk.current != nullptr; }

    WalkScope(const WalkScope&) = delete;
    WalkScope& operator=(const WalkScope&) = delete;

private:
    QueueWalk walk;
};

// Calls the timer's expiry and deletes it when it asks to be deleted. An expiry that fails is
// reported and stops its timer, so that a broken timer does not fail again every period.
void expire(DoubleList* queue, TmrTimer* timer, const WalkScope& scope) {
    const short failed = -1;
    const void* code = TskCodeOf(timer);
    const short remove = TskModuleCall<short>(
        nullptr, "TmrExpiry", failed, [&] { return timer->TmrExpiry(); }, code);
    if (!scope.currentAlive())
        return;
    if (remove == failed) {
        TskModuleCallVoid(
            nullptr, "TmrStop", [&] { timer->TmrStop(); }, code);
    } else if (remove) {
        queue->Detach(timer);
        delete timer;
    }
}

void destroyQueue(DoubleList* queue) {
    // The timers are taken off the queue before they are deleted, so that their destructors
    // find no queue to leave.
    queue->Reset();
    while (DoubleListElement* element = queue->DetachNext())
        delete element;
    delete queue;
}

} // namespace

TmrClock TmrElapseSourceSet(TmrClock source) {
    const TmrClock previous = elapseSource;
    elapseSource = source;
    return previous;
}

uint32_t TmrElapse() {
    if (elapseSource)
        return elapseSource();
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
    return static_cast<uint32_t>(ms);
}

TmrTimer::TmrTimer(eTmrType type)
    : number(timerCounter++), type(type), interval(1), due(0), state(eTmrStopped) {
    DbgTrace("Tmr", "Constructor(%d)", number);
    if (DoubleList* queue = queueOf(type))
        queue->AttachAtHead(this);
}

TmrTimer::~TmrTimer() {
    DbgTrace("Tmr", "Destructor(%d)", number);
    DoubleList* queue = queueOf(type);
    // A timer made before the queues existed, or outlived them, is in no queue.
    if (!queue || LinkNext() == nullptr)
        return;
    for (QueueWalk* walk = walks; walk; walk = walk->outer) {
        if (walk->queue != queue)
            continue;
        if (walk->current == this)
            walk->current = nullptr;
        if (walk->next == this)
            walk->next = successor(queue, this);
    }
    queue->Detach(this);
    if (isTimed(type))
        TmrDoTimedTimers();
}

void TmrTimer::TmrStart() {
    DbgTrace("Tmr", "Start(%d)", number);
    state = eTmrRunning;
    if (isTimed(type)) {
        due = TmrElapse() + interval;
        TmrDoTimedTimers();
    }
}

void TmrTimer::TmrStop() {
    DbgTrace("Tmr", "Stop(%d)", number);
    state = eTmrStopped;
    if (isTimed(type))
        TmrDoTimedTimers();
}

void TmrTimer::TmrIntervalSet(uint32_t milliseconds) {
    DbgTrace("Tmr", "Interval Set(%d)", number);
    interval = milliseconds;
}

uint32_t TmrTimer::TmrIntervalGet() {
    DbgTrace("Tmr", "Interval Get(%d)", number);
    return interval;
}

short TmrTimer::TmrExpiry() {
    return 0;
}

TmrTimer* TmrTimerFind(const std::function<bool(TmrTimer*)>& match) {
    for (DoubleList* queue : {timedQueue, idleQueue}) {
        if (!queue)
            continue;
        for (TmrTimer* timer = firstOf(queue); timer; timer = successor(queue, timer))
            if (match(timer))
                return timer;
    }
    return nullptr;
}

void TmrDoTimedTimers() {
    // A pass started from inside an expiry returns at once; the outer pass arms the toolkit
    // timer for everything.
    if (timedPassRunning || !timedQueue)
        return;
    timedPassRunning = true;
    if (toolkitTimer != -1) {
        xvt_timer_destroy(toolkitTimer);
        toolkitTimer = -1;
    }
    const uint32_t now = TmrElapse();
    {
        WalkScope scope(timedQueue);
        while (TmrTimer* timer = scope.step()) {
            // Strictly before: a timer due at tick t fires at t + 1 or later.
            if (timer->TmrState() != eTmrRunning || !isBefore(timer->TmrDue(), now))
                continue;
            timer->state = eTmrFired;
            expire(timedQueue, timer, scope);
        }
    }
    uint32_t earliest = now + longestWait;
    for (TmrTimer* timer = firstOf(timedQueue); timer; timer = successor(timedQueue, timer)) {
        if (timer->TmrType() == eTmrPeriodic && timer->TmrState() == eTmrFired) {
            // The next period counts from the previous due time, not from now, so periods do
            // not drift; a late timer catches up one period per pass.
            timer->state = eTmrRunning;
            timer->due += timer->interval;
        }
        if (timer->TmrState() == eTmrRunning && isBefore(timer->TmrDue(), earliest))
            earliest = timer->TmrDue();
    }
    if (timerWindow != NULL_WIN) {
        const int32_t wait = static_cast<int32_t>(earliest - now);
        const uint32_t duration = wait > 0 ? static_cast<uint32_t>(wait) : 1;
        DbgTrace("Tmr", "duration is %ld", static_cast<int32_t>(duration));
        toolkitTimer = xvt_timer_create(timerWindow, duration);
        if (toolkitTimer == -1)
            DbgTrace("Tmr", "Unable to Restart XVT Timer");
    }
    timedPassRunning = false;
}

void TmrDoIdleTimers() {
    if (!idleQueue)
        return;
    WalkScope scope(idleQueue);
    while (TmrTimer* timer = scope.step())
        if (timer->TmrState() == eTmrRunning)
            expire(idleQueue, timer, scope);
}

int32_t TmrWindowHandler(intptr_t, s_event* event) {
    if (!event)
        return 1;
    if (event->type == E_TIMER)
        TmrDoTimedTimers();
    else if (event->type == E_QUIT)
        xvt_app_allow_quit();
    return 1;
}

short TmrInit() {
    DbgTrace("Tmr", "Initializing");
    timedQueue = new (std::nothrow) DoubleList;
    if (!timedQueue) {
        DbgTrace("Tmr", "... unable to allocate timed timer queue");
        return 0;
    }
    idleQueue = new (std::nothrow) DoubleList;
    if (!idleQueue) {
        DbgTrace("Tmr", "... unable to allocate idle timer queue");
        delete timedQueue;
        timedQueue = nullptr;
        return 0;
    }
    const RCT rect = {10, 10, 20, 20};
    const WINDOW taskWindow = static_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW));
    timerWindow = xvt_win_create(W_DOC, &rect, "Tmr: Capture", 0, taskWindow, WSF_INVISIBLE,
                                 EVENT_MASK(1) << E_TIMER, TmrWindowHandler, 0);
    if (timerWindow == NULL_WIN) {
        DbgTrace("Tmr", "... unable to create timer event window");
        return 0;
    }
    toolkitTimer = xvt_timer_create(timerWindow, longestWait);
    if (toolkitTimer == -1) {
        DbgTrace("Tmr", "... unable to create XVT timer");
        xvt_vobj_destroy(timerWindow);
        timerWindow = NULL_WIN;
        return 0;
    }
    DbgTrace("Tmr", "Initialized");
    return 1;
}

void TmrExit() {
    DbgTrace("Tmr", "Exiting");
    if (toolkitTimer != -1) {
        xvt_timer_destroy(toolkitTimer);
        toolkitTimer = -1;
    }
    if (timerWindow != NULL_WIN) {
        xvt_vobj_destroy(timerWindow);
        timerWindow = NULL_WIN;
    }
    DoubleList* timed = timedQueue;
    DoubleList* idle = idleQueue;
    timedQueue = nullptr;
    idleQueue = nullptr;
    if (timed)
        destroyQueue(timed);
    if (idle)
        destroyQueue(idle);
    DbgTrace("Tmr", "Exited");
}
