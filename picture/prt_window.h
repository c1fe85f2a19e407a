// A window's print job as the toolkit runs it.
#pragma once

#include <cstdint>

// The body of a window's print job, handed to the toolkit's print thread with the window
// (a WinWindow*): opens the print window, runs the window's PrtThread, closes the print window
// and calls PrtDone. The idle pass is off meanwhile. The job's result.
short PrtXVTThread(intptr_t window);
