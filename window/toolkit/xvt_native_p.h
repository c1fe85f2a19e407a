// The toolkit layer's native side: the installed hooks, the native handles it assigns and the
// queue of posted native messages.
#pragma once

#include "window/toolkit/xvt.h"

// Starts the posted-message queue and the idle detection (once, with the application).
void xvtNativeStart();

XVT_EVENT_HOOK xvtEventHook();
void xvtEventHookSet(XVT_EVENT_HOOK hook);
XVT_CREATEWINDOW_HOOK xvtCreateWindowHook();
void xvtCreateWindowHookSet(XVT_CREATEWINDOW_HOOK hook);

// The next native handle: 32 bits, never 0, never handed out twice.
HWND xvtNativeAssign();
