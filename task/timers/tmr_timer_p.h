// The timers' clock source, for tests that need TmrElapse at chosen ticks (near its
// wrap-around, exactly at a due time), and the search the module host makes over the queues.
#pragma once

#include <cstdint>
#include <functional>

class TmrTimer;

typedef uint32_t (*TmrClock)();

// Makes TmrElapse answer from `source`; null restores the system's monotonic clock. Returns the
// previous source (null for the system's). Change it before starting timers: moving the clock
// under running timers moves their due times relative to it.
TmrClock TmrElapseSourceSet(TmrClock source);

// The first timer of the timed queue, then of the idle queue, that `match` accepts; null when
// none does (or outside the manager's life). Windows are idle timers and are found too.
TmrTimer* TmrTimerFind(const std::function<bool(TmrTimer*)>& match);
