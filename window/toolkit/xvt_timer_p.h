// The toolkit layer's timers.
#pragma once

#include "window/toolkit/xvt.h"

// Destroys every timer of the window (the window is going away).
void xvtTimersDrop(WINDOW win);
