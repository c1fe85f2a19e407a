// Opening, advancing and closing the one progress or splash box. The progress and splash
// functions share the box: whichever opens it decides its kind, and the other kind's functions
// then change its text and bar.
#pragma once

#include <cstdint>

// When no box is open, opens a progress box (a splash box); then shows the formatted text (at
// most 1023 characters) in its text line. 1 when a box is open afterwards, 0 when none could be
// made. A box already open keeps its kind and only takes the new text.
short UtlProgressOpen(const char* format, ...);
short UtlSplashOpen(const char* format, ...);
// The bar shows done * 100 / total percent (done itself when total is 0). Nothing without a box.
void UtlProgressPercent(int32_t done, int32_t total);
void UtlSplashPercent(int32_t done, int32_t total);
// Closes the open box, if any.
void UtlProgressClose();
void UtlSplashClose();
