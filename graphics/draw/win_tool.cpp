// The default drawing tool.
#include "graphics/draw/win_tool.h"

// Fills the caller's tool with symbolic system colours, which WinColorMap resolves only on
// sending; null is handed back.
WinTool* WinToolSystemGet(WinTool* tool) {
    if (!tool)
        return tool;
    tool->penType = eWinPenFore;
    tool->penWidth = 1;
    tool->widthScaled = 1;
    tool->brushType = eWinBrushBack;
    tool->foreColor = WinColorSystemFore;
    tool->backColor = WinColorSystemBack;
    tool->drawMode = eWinDrawModeCopy;
    return tool;
}
