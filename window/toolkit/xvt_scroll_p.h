// The one connection from a Qt scroll bar to the toolkit's scroll reports, shared by a window's
// own bars (E_VSCROLL, E_HSCROLL) and scroll-bar controls (E_CONTROL).
#pragma once

#include <QScrollBar>

#include <functional>

#include "window/toolkit/xvt.h"

// Receives one action of the user on a scroll bar: what it was and the position it reports.
using XvtScrollReport = std::function<void(e_scroll_ctl what, int16_t pos)>;

// A scroll bar (range 0 to 0, never taking the focus) whose user actions go to `report`.
// Arrows, pages and jumps to either end leave the position to the handler: the bar keeps its
// old position unless the handler sets a new one while it runs. Arrows and pages report the
// bar's position; dragging the thumb reports SC_THUMBTRACK with the position dragged to, its
// release and the jumps SC_THUMB with the new position. Positions beyond 16 bits are limited.
QScrollBar* xvtScrollBarMake(Qt::Orientation orientation, XvtScrollReport report);
