// A picture of the screen: what a person would see of the toolkit's windows, also where no
// person can look (the offscreen platform).
#pragma once

#include "window/toolkit/xvt.h"

// Writes a PNG file of the primary screen at its physical resolution (the screen's size times
// its device pixel ratio): every visible top-level toolkit window at its place,
// its menu bar, client area and controls as the window shows them, the lower windows first,
// over an even desktop colour. Window-manager frames are not part of the picture. 1 when the
// file was written; 0 without an application or a screen, for a null path, or when the file
// cannot be written.
short xvt_app_screenshot(const char* png_path);

// Writes a PNG file of what was drawn on a window or pixmap: its backing image, at its physical
// resolution. 1 when the file was written; 0 for a handle that is neither, a null path, or when
// the file cannot be written.
short xvt_dwin_save_png(WINDOW win, const char* png_path);
