// The window that bitmaps and their conversions draw through: hidden, of no module and no
// parent, in the document layer without navigation, made from the framework's window resource
// of the layer sentinels.
#pragma once

#include <memory>

#include "window/win_window.h"

// The window, or null when its creation does not report "created". Deleting it destroys it.
std::unique_ptr<WinWindow> BitWindowTemporary();
