// The drawing records every part shares: the tool that says how lines and fills look, and the
// font that says how text looks. Plain records, so that configuration, drawing, pictures and
// modules can pass them around without the drawing code.
#pragma once

#include <cstdint>

// The framework's two system colours: they are mapped when a tool or font is sent, so shapes
// drawn with them follow the desktop's colours and print in black on white.
enum : uint32_t {
    WinColorSystemFore = 0xAA000000u, // the system text colour
    WinColorSystemBack = 0xAA000001u  // the system background
};

// Pen types: the outline of shapes and lines. Any value above eWinPenDot draws as eWinPenFore.
enum eWinPen : int32_t {
    eWinPenFore = 0,   // solid, foreground colour, tool width
    eWinPenBack = 1,   // solid, background colour, tool width
    eWinPenHollow = 2, // no outline
    eWinPenRubber = 3, // the toolkit's rubber-band pattern, foreground colour, tool width
    eWinPenDash = 4,   // dashed, foreground colour, one unit wide
    eWinPenDot = 5     // dotted, foreground colour, one unit wide
};

// Brush types: the fill of shapes. Types 3 to 5, and any value above eWinBrushDiagCross, fill
// solid with the foreground colour.
enum eWinBrush : int32_t {
    eWinBrushFore = 0,      // solid, foreground colour
    eWinBrushBack = 1,      // solid, background colour
    eWinBrushHollow = 2,    // no fill
    eWinBrushFore3 = 3,     // solid, foreground colour
    eWinBrushFore4 = 4,     // solid, foreground colour
    eWinBrushFore5 = 5,     // solid, foreground colour
    eWinBrushHorz = 6,      // hatched: horizontal lines, foreground colour
    eWinBrushVert = 7,      // hatched: vertical lines
    eWinBrushFDiag = 8,     // hatched: forward diagonals
    eWinBrushBDiag = 9,     // hatched: backward diagonals
    eWinBrushCross = 10,    // hatched: horizontal and vertical lines
    eWinBrushDiagCross = 11 // hatched: both diagonals
};

// Toolkit draw modes passed unchanged in a tool.
enum eWinDrawMode : int32_t {
    eWinDrawModeCopy = 0,
    eWinDrawModeXor = 2 // exclusive-or: drawing twice with black restores the pixels
};

// A drawing tool. Colours are the toolkit's 32-bit values: a standard-colour index in the top
// byte above red, green and blue (0x07000000 black, 0x0BFFFFFF white), or a system colour.
struct WinTool {
    int32_t penType;    // eWinPen
    short penWidth;     // in 72-per-inch pixels when widthScaled is 1, else in device units
    short widthScaled;  // exactly 1: the width follows the zoom and the printer's resolution
    int32_t brushType;  // eWinBrush
    uint32_t foreColor; // outline colour, and fill colour of the foreground brushes
    uint32_t backColor; // fill colour of eWinBrushBack, colour of eWinPenBack
    int32_t drawMode;   // eWinDrawMode
};

// A font. An empty face is the system font. Colours are those of WinTool.
struct WinFont {
    char face[64];      // face name, zero-terminated
    short size;         // points (1/72 inch at scale 1:1)
    short rotation;     // degrees counter-clockwise: 0, 90, 180 or 270
    short style;        // eWinFontStyle bits
    uint32_t foreColor; // the glyphs
    uint32_t backColor; // behind the glyphs when opaque
    short opaque;       // 1: the text background is filled with backColor
};

enum eWinFontStyle : short { eWinFontStyleBold = 1, eWinFontStyleItalic = 2 };
