// What a scroll bar's action reports, shared by window scroll bars and scroll-bar controls.
#pragma once

#include "window/toolkit/xvt.h"

// The report of a QAbstractSlider action: arrows and page steps, dragging (thumb track) and
// jumps to either end (thumb).
e_scroll_ctl xvtScrollAction(int action);
