// Keys of the toolkit: the one translation of Qt's key presses into character events, and the
// key state behind xvt_key_is_down (Qt tells the modifiers at once; other keys are known from
// the presses and releases the layer's windows see).
#pragma once

#include <QKeyEvent>

#include "window/toolkit/xvt.h"

// The character code E_CHAR reports for a key press, -1 for keys the toolkit does not report
// (modifiers alone, function keys, characters outside Latin-1).
int xvtKeyCode(const QKeyEvent* event);
// Sends the key press to the window's handler as E_CHAR, typed into the window itself or
// handed to it by one of its controls; false, and nothing sent, for a key it does not report.
bool xvtKeySendChar(WINDOW win, const QKeyEvent* event);

// A key went down or up in one of the layer's windows (repeats are not counted).
void xvtKeysSeen(const QKeyEvent* event, bool pressed);
// The application lost the keyboard: releases it will not see, so no key counts as down.
void xvtKeysForget();
