// Files dropped on the layer's windows: every window accepts a drag of local files, and a drop
// reaches the event hook as NM_DROPFILES.
#pragma once

#include <QEvent>

#include "window/toolkit/xvt.h"

// Handles a drag-enter, drag-move or drop event of the window's client widget.
bool xvtDropEvent(WINDOW win, QEvent* event);
