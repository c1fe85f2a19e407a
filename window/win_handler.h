// Event dispatch: the one toolkit event handler of every framework window. It finds the window
// object in the toolkit window's application data, converts device coordinates to the window's
// logical ones and calls the window's virtual handler between WinBefore and WinAfter.
#pragma once

#include <cstdint>

#include "window/toolkit/xvt.h"

class WinWindow;

// The ids of the user events (kind 19) the framework sends itself.
enum : int32_t {
    WinUserMenuBefore = 1,  // prepare the menu (WinMenuBefore)
    WinUserColorChange = 2, // the system colours changed (WinColorChange)
    WinUserIdleExpiry = 3,  // the window's idle timer fired (WinIdleExpiry)
};

// The toolkit event handler. 0 for a dispatched or masked event, 1 when the toolkit window
// has no window object. After every dispatched event an approved quit runs (TskExit).
int32_t WinHandler(intptr_t window, s_event* event);

// The process-wide event mask: events whose kind's bit is clear are dropped by WinHandler.
// All bits are set at start; only the modal wait changes it.
uint32_t WinEventMaskGet();
void WinEventMaskSet(uint32_t mask);

// Sends the window the user event with that id, synchronously through the toolkit; nothing
// when the window has no toolkit window.
void WinUserEventSend(WinWindow* window, int32_t id);
