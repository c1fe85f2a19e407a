// Error recording and reporting. A failing operation records one error, attributed to the
// module in whose service it failed, and returns its own failure result; nothing is shown at
// the failure site. The recorded error is shown later, at the next idle pass, through the
// module's TskErrHandler or, when the module does not deal with it, an alert.
#pragma once

#include <cstdint>

#include "foundation/base/zk_types.h"

// Error numbers with a meaning of their own; every other number is the module's own.
enum : int32_t {
    ErrNumberOutOfMemory = -2, // the system memory is exhausted
    ErrNumberLowMemory = -1    // memory is getting low
};

// One error: the owning module (null means the framework itself), the number, a location the
// caller chose, and an untyped reference the caller adds (an object, a size, an index).
struct ErrRecord {
    TskVezoModule* module;
    int32_t number;
    int32_t location;
    intptr_t reference;
};

// Records the error as pending only when no error is pending: the first error wins. Returns
// the pending flag as it was before the call (0 recorded, 1 dropped).
short ErrSet(TskVezoModule* module, int32_t number, int32_t location, intptr_t reference);
// Records the error as pending in every case, replacing a pending one. Returns the pending
// flag as it was before the call.
short ErrOverride(TskVezoModule* module, int32_t number, int32_t location, intptr_t reference);
// Reports the error at once, without touching the pending error. Returns 1.
short ErrImmediate(TskVezoModule* module, int32_t number, int32_t location, intptr_t reference);
// The test right after an allocation: with a null pointer records an out-of-memory error
// (ErrSet with number -2) and returns 1; otherwise records nothing and returns 0.
short ErrIfNull(TskVezoModule* module, const void* pointer, int32_t location, intptr_t reference);
// The error being reported: while an immediate report runs, the immediate error and 1;
// otherwise the pending error (or the last one, when none is pending) and the pending flag.
short ErrGet(TskVezoModule*& module, int32_t& number, int32_t& location, intptr_t& reference);
// Reports the pending error, unless a report is already running. Returns 1 when an error was
// pending at the call, else 0. The idle pass calls it after the idle timers have run.
short ErrReport();
