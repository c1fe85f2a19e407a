// The values a Macintosh picture carries for colours, patterns and transfer modes, and how the
// framework's colours, tool styles and draw modes map onto them and back. The maps lose
// information, which is why capture follows every colour record with the exact value in a
// private comment.
#pragma once

#include <cstdint>

// Framework colour value to classic QuickDraw colour constant (33 black, 30 white, ...).
int32_t PicColorToMac(uint32_t color);
uint32_t PicColorFromMac(int32_t color);

// A pen or brush style code to the eight bytes of a pattern (one per row, most significant bit
// leftmost), and the code of the first known pattern that matches eight bytes (0 for none).
void PicPatternToMac(int32_t code, uint8_t pattern[8]);
int32_t PicPatternFromMac(const uint8_t pattern[8]);

// Draw modes 1 to 7 are the QuickDraw transfer modes 9 to 15; everything else is 8 (patCopy).
int16_t PicModeToMac(int32_t mode);
int32_t PicModeFromMac(int16_t mode);
