// The debug log's start-up and shutdown, the event handler of its window, and what the tests
// read of its state.
#pragma once

#include <cstdint>

#include "window/toolkit/xvt.h"

// Reads section "Dbg" of the settings file, creates the "Debug" window and starts a new log
// file. 1 when the window exists afterwards; 0 when it cannot be made, and the log then stays
// silent.
short DbgInit();
// Waits, when the settings ask for it and the window shows, until the developer closes the
// window or presses the space bar in it; saves the window's place in the state file and
// destroys the window. The log accepts nothing afterwards.
void DbgExit();
// The toolkit event handler of the debug window; always 1.
int32_t DbgWindowHandler(intptr_t window, EVENT* event);

// The debug window, NULL_WIN when there is none.
WINDOW DbgWindowGet();
// The history in ring order: age 0 is the oldest slot, 79 the line written last. Empty slots
// are empty texts; null for an age outside 0 to 79.
const char* DbgHistoryGet(short age);
