// The profiler: where the time of a program run goes. Code brackets a region of interest with
// PrfInInternal(name) on entry and PrfOutInternal() on exit; the profiler keeps a stack of open
// regions, charges wall-clock milliseconds to them and folds every finished region into a store
// of per-name totals. At shutdown it writes a plain-text report of the hits and the share of
// time of every name.
//
// Section "prf" of the settings file switches it on and sizes it:
//   "file"  (default empty)  the report's path; empty disables profiling
//   "start" (default true)   when false the profiler is set up but records nothing
//   "stack" (default 25)     frames of the stack of open regions
//   "store" (default 200)    requested store size n: 32 buckets of n / 32 + 1 slots
// When it is off, an entry or an exit costs one flag test.
#pragma once

#include <cstdint>

// Opens a region called `name` (cut to 31 characters).
void PrfInInternal(const char* name);
// Closes the innermost open region.
void PrfOutInternal();

// For the framework's start-up and shutdown and the task window.
//
// 1 while the settings have the profiler record ("start"), for the task window's title.
short PrfIsActive();
// Reads the settings and sets up the stack and the store. Returns 1.
short PrfInit();
// Writes the report (when a path is set) and frees the stack and the store; afterwards
// entries and exits are ignored.
void PrfExit();
