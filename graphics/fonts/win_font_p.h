// The window fonts manager's process-wide state, for the framework's own parts and tests: the
// catalogue, the face map and its counters, and the bold font of native controls.
#pragma once

#include <cstdint>

#include "graphics/fonts/win_font.h"
#include "window/toolkit/xvt_draw.h"

// The catalogue built at start-up; null before WinFontInit, after WinFontExit, or when it
// could not be made.
WinFontProperties* WinFontCatalogue();

// The bold font native controls are given; null outside the manager's life.
XVT_FNTID WinFontControlGet();

// The installed face drawn for a requested face name (64 characters with the terminator):
// the face map's answer, else the translation of section "System Font Translations" when it
// is installed, else the default font's face. An empty name stays empty (the system font).
void WinFontFaceMap(const char* requested, char* face, short capacity);

// How often the face map answered from its store (hits) and how often it added a name.
void WinFontMapCounters(int32_t* hits, int32_t* additions);
