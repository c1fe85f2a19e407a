// Stacking, showing and the show states of toolkit windows, and the native messages that come
// with them (window position changing, get-min-max info, the application's minimise and
// restore).
#pragma once

#include <QWidget>

#include <vector>

#include "window/toolkit/xvt.h"

struct XvtWindow;

// A new top-level window enters the stacking order on top; a destroyed one leaves it.
void xvtStackAdd(WINDOW win);
void xvtStackRemove(WINDOW win);
// The top-level windows of the layer from the top of the stacking order.
std::vector<WINDOW> xvtStackOrder();

// Shows or hides the window: the event hook hears NM_WINDOWPOSCHANGING first (and, for a
// top-level window about to show, NM_GETMINMAXINFO), and the hook's answer places the window.
void xvtWindowSetVisible(XvtWindow* window, bool visible);

// The window system activated a top-level window (a click, for example): the hook hears the
// position change of a window coming to the top and places it.
void xvtStackActivated(WINDOW win);
// The frame's window state changed (minimised, maximised, restored).
void xvtStackStateChanged(WINDOW win, Qt::WindowStates old);
