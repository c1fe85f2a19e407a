// The timers' clock source, for tests that need TmrElapse at chosen ticks (near its
// wrap-around, exactly at a due time).
#pragma once

#include <cstdint>

typedef uint32_t (*TmrClock)();

// Makes TmrElapse answer from `source`; null restores the system's monotonic clock. Returns the
// previous source (null for the system's). Change it before starting timers: moving the clock
// under running timers moves their due times relative to it.
TmrClock TmrElapseSourceSet(TmrClock source);
