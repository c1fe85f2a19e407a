// The key state behind xvt_key_is_down: Qt tells the modifiers at once; other keys are known
// from the presses and releases the layer's windows see.
#pragma once

#include <QKeyEvent>

// A key went down or up in one of the layer's windows (repeats are not counted).
void xvtKeysSeen(const QKeyEvent* event, bool pressed);
// The application lost the keyboard: releases it will not see, so no key counts as down.
void xvtKeysForget();
