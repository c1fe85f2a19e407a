// The drawing tool: how a window's lines and fills look (the record is a shared type). A window
// holds one current tool and sends it to the toolkit lazily, only what changed since it was
// last sent.
#pragma once

#include <cstdint>

#include "foundation/base/zk_drawing.h"

// Fills the default tool: a one-pixel solid pen in the system text colour, a solid brush of
// the system background, copy mode. Returns tool.
WinTool* WinToolSystemGet(WinTool* tool);
