// The native event hook: sees the native messages of every toolkit window before the toolkit
// acts on them. It keeps windows inside their layer's band of the z-order, follows the
// application into the background and back, hands dropped files and the command line to the
// modules, and drives the idle pass.
#pragma once

#include <cstdint>

#include "foundation/base/zk_types.h"

class WinWindow;

// The copy-data identifier of a command line handed to the program.
enum : unsigned { TskCopyDataCommandLine = 2194 };

// Installed as the toolkit's application attribute 703. Stores 0 in *result and returns 1, so the
// toolkit goes on processing the message; a message the hook stops (a twelfth non-client hit
// in a row, a move of a maximised window) leaves 0 in *result as well.
//
// A copy-data message carrying a command line splits its text into file names and hands each
// file to the modules: a text whose first character is '"' is split at every '"', and every
// second piece (the first, third, ... after the leading quote) is a name; any other text is
// split at every blank, and every piece is a name, empty ones included. An empty text hands
// nothing.
short TskEventHook(HWND window, unsigned message, unsigned wParam, unsigned long lParam,
                   long* result);

// Installed as application attribute 10019: sees the twelve parameters of every native window
// before it is created. A window that is not a child becomes a pop-up. Returns 0, so the
// toolkit creates the window itself with the changed parameters.
HWND TskCreateWindowHook(uint32_t* exStyle, const char** className, const char** windowName,
                         uint32_t* style, int32_t* x, int32_t* y, int32_t* width, int32_t* height,
                         HWND* parent, uintptr_t* menu, HINSTANCE* instance, void** param);

// Installation at start-up (attribute 703, then 10019) and removal at shutdown (the reverse).
void TskHooksInstall();
void TskHooksRemove();

// The window whose native handle comes with the next native creation; the hook records the
// handle in it (WinHandleSet) and forgets it.
void TskAwaitedWindowSet(WinWindow* window);

// The idle pass is allowed (1, the start) or not (0): modal waits, common dialogs and printing
// switch it off while they run.
void TskIdleSet(short allowed);
short TskIdleGet();

// 1 while the user moves or sizes a window (between the enter- and exit-size-move messages).
short TskSizingGet();

// 1 when the key is down now, else 0. Keys 0 to 4 are Shift, Control, Tab, Pause and Escape;
// any other value is a native virtual-key code.
short TskGetKeyDown(short key);
