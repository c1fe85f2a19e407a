// Scroll bars of the toolkit: a window's own horizontal and vertical scroll bars, which the
// window's flags ask for, and scroll-bar controls. Positions and ranges are scroll-bar units.
//
// A window's own bars lie along the right and the bottom edge of its client area. A click on
// an arrow or beside the thumb sends E_VSCROLL or E_HSCROLL (SC_LINE_UP, SC_LINE_DOWN,
// SC_PAGE_UP, SC_PAGE_DOWN) with the bar's position and leaves the position to the handler;
// dragging the thumb sends SC_THUMBTRACK with the position dragged to, and its release SC_THUMB.
#pragma once

#include "window/toolkit/xvt.h"

// Window flags of xvt_win_create (and of window definitions) for the window's own bars.
enum : uint32_t {
    WSF_HSCROLL = 0x04u, // a horizontal scroll bar along the bottom edge
    WSF_VSCROLL = 0x08u  // a vertical scroll bar along the right edge
};

// `type` HSCROLL and VSCROLL name the window's own bars; HVSCROLL names the window itself when
// it is a scroll-bar control. A bar the window does not have reads as position 0 and range
// 0 to 0, and setting it does nothing.
//
// The range is min to max, both reachable by the position; a maximum below the minimum becomes
// the minimum. A bar whose range is a single value is shown disabled.
void xvt_sbar_set_range(WINDOW win, e_scroll_type type, int min, int max);
void xvt_sbar_get_range(WINDOW win, e_scroll_type type, int* min, int* max);
// Positions outside the range are limited to it.
void xvt_sbar_set_pos(WINDOW win, e_scroll_type type, int pos);
int xvt_sbar_get_pos(WINDOW win, e_scroll_type type);

// Gives the window the bars its flags ask for, once. Window creation may call it as soon as
// the window's widget exists; the scroll-bar operations call it, so a window's bars exist at
// the latest when they are first used.
void xvt_sbar_attach(WINDOW win);
