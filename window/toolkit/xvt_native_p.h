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

// Hands a message the layer produces to the event hook before the layer acts on it: stores the
// hook's result and answers whether the layer goes on (always without a hook).
bool xvtNativeDeliver(HWND window, unsigned message, unsigned wParam, unsigned long lParam,
                      long* result = nullptr);
// The same with a record the hook may change: lParam points at it.
template <class Record> bool xvtNativeDeliverRecord(HWND window, unsigned message, Record* record) {
    return xvtNativeDeliver(window, message, 0,
                            static_cast<unsigned long>(reinterpret_cast<uintptr_t>(record)));
}

// The next native handle: 32 bits, never 0, never handed out twice.
HWND xvtNativeAssign();
