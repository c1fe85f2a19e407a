// The profiler's clock, replaceable for tests.
#pragma once

#include <cstdint>

// A monotonic tick count in milliseconds; differences are taken in 32-bit arithmetic.
typedef uint32_t (*PrfClock)();

// Installs the clock (null: the system's monotonic clock) and returns the one it replaces.
PrfClock PrfClockSet(PrfClock clock);
