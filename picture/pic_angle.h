// Arcs between the window's form (a start and a stop point, drawn counter-clockwise) and the
// picture's (QuickDraw angles: degrees clockwise from twelve o'clock, measured relative to the
// rectangle, so that its corners lie at 45, 135, 225 and 315).
#pragma once

#include <cstdint>

#include "foundation/base/zk_types.h"

// The angle of the ray from the centre of the device rectangle (bottom and right exclusive)
// through the point, 0 to 359.
int32_t PicPointToAngle(const LRCT& rect, LPNT point);

// The point on the edge of the logical rectangle (bottom and right inclusive of their last
// 14-unit cell) at the angle.
LPNT PicAngleToPoint(const LRCT& rect, int32_t angle);
