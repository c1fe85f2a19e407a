// The caret of toolkit windows: a blinking bar drawn over the client widget after the backing
// image, so that it never becomes part of what the window drew.
#pragma once

#include <QPainter>

struct XvtWindow;

// Paints the window's caret over the widget when it is on and in its visible blink phase.
void xvtCaretPaint(const XvtWindow* window, QPainter& painter);
