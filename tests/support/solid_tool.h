// A drawing tool that tests use to fill and frame in one colour.
#pragma once

#include <cstdint>

#include "graphics/draw/win_tool.h"

// A solid tool of one colour with a one-pixel pen.
inline WinTool solidTool(uint32_t colour) {
    WinTool tool;
    WinToolSystemGet(&tool);
    tool.brushType = eWinBrushFore;
    tool.foreColor = colour;
    tool.backColor = colour;
    return tool;
}
