// The native event hook: sees the native messages of every toolkit window before the toolkit
// acts on them.
#pragma once

#include "foundation/base/zk_types.h"

// The copy-data identifier of a command line handed to the program.
enum : unsigned { TskCopyDataCommandLine = 2194 };

// Installed as the toolkit's application attribute 703. Stores 0 in *result and returns 1, so the
// toolkit goes on processing the message. A copy-data message carrying a command line splits
// its text into file names and hands each file to the modules: a text whose first character is
// '"' is split at every '"', and every second piece (the first, third, ... after the leading
// quote) is a name; any other text is split at every blank, and every piece is a name, empty
// ones included. An empty text hands nothing.
short TskEventHook(HWND window, unsigned message, unsigned wParam, unsigned long lParam,
                   long* result);

// Installation at start-up and removal at shutdown.
void TskHooksInstall();
void TskHooksRemove();
