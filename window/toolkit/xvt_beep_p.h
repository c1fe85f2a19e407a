// The warning sound's count: nobody hears it on a platform without a screen, and the count
// tells what would have sounded.
#pragma once

#include "window/toolkit/xvt.h"

// The beeps since the program started.
int xvtBeepCount();
