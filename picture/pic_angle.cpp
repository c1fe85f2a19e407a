/*
 * Converts between points and angles on a rectangle through two tables, one for each direction.
 * PicPointToAngle finds where the line through the centre and the point meets the edge, then looks
 * up the position along that edge in alongEdge. PicAngleToPoint goes the other way through
 * towardsCorner, walking the edges clockwise from the top left corner. The two take different
 * rectangles, one with exclusive edges and one with a 14-unit last cell, so one is not the exact
 * inverse of the other.
 */
#include "picture/pic_angle.h"

#include "foundation/utilities/utl_geometry.h"

namespace {

// Angles from 45 to 135 degrees along an edge, indexed by the position on the edge in 106ths.
constexpr int16_t alongEdge[107] = {
    45,  46,  46,  47,  48,  48,  49,  49,  50,  51,  51,  52,  53,  53,  54,  55,  55,  56,
    57,  58,  58,  59,  60,  61,  62,  63,  63,  64,  65,  66,  67,  68,  69,  70,  71,  72,
    73,  74,  75,  76,  77,  78,  79,  80,  81,  82,  83,  84,  85,  86,  87,  88,  89,  90,
    91,  92,  93,  94,  95,  96,  97,  98,  99,  100, 101, 102, 103, 104, 105, 106, 107, 108,
    109, 110, 111, 112, 113, 114, 115, 116, 117, 117, 118, 119, 120, 121, 122, 122, 123, 124,
    125, 125, 126, 127, 127, 128, 129, 129, 130, 131, 131, 132, 132, 133, 134, 134, 135};

// Positions along an edge in ten-thousandths, indexed by the degrees past its start corner.
constexpr int16_t towardsCorner[90] = {
    0,    124,  290,  451,  607,  759,  905,  1048, 1187, 1322, 1454, 1583, 1708, 1831, 1952,
    2069, 2184, 2297, 2408, 2517, 2625, 2730, 2834, 2936, 3037, 3137, 3235, 3332, 3428, 3523,
    3617, 3710, 3802, 3894, 3985, 4075, 4165, 4255, 4343, 4432, 4520, 4607, 4695, 4783, 4870,
    5001, 5132, 5219, 5306, 5394, 5482, 5570, 5658, 5747, 5836, 5926, 6016, 6107, 6199, 6291,
    6384, 6478, 6573, 6669, 6766, 6865, 6964, 7065, 7168, 7271, 7377, 7484, 7593, 7704, 7817,
    7932, 8050, 8170, 8293, 8419, 8547, 8679, 8815, 8954, 9096, 9243, 9394, 9550, 9711, 9878};

int64_t distance(int64_t a, int64_t b) {
    return a < b ? b - a : a - b;
}

// The table angle of the position d along an edge of w + 1 points; a one-point edge is its
// start.
int32_t edgeAngle(int64_t d, int64_t w) {
    if (w <= 0)
        return alongEdge[0];
    // The half has the sign of d because the division truncates towards zero, so this rounds to
    // the nearest entry. With w = 200 and d = 100 it gives (10600 + 100) / 200 = 53, and entry 53
    // is 90 degrees.
    const int64_t half = d < 0 ? -(w / 2) : w / 2;
    int64_t i = (106 * d + half) / w;
    if (i < 0)
        i = 0;
    if (i > 106)
        i = 106;
    return alongEdge[i];
}

int32_t scaled(int32_t tenThousandths, int32_t length) {
    return static_cast<int32_t>((int64_t(tenThousandths) * length + 5000) / 10000);
}

} // namespace

int32_t PicPointToAngle(const LRCT& rect, LPNT point) {
    const LPNT centre{static_cast<int32_t>((int64_t(rect.top) + rect.bottom - 1) / 2),
                      static_cast<int32_t>((int64_t(rect.left) + rect.right - 1) / 2)};
    LPNT first = centre;
    LPNT second = point;
    UtlRectIntersectLine(&rect, &first, &second);
    // Of the two ends, the one nearer the point is kept. Horizontal distance decides unless both
    // ends share a column, where only the vertical one can tell them apart.
    LPNT on = first;
    if (first.h != second.h) {
        if (distance(second.h, point.h) < distance(first.h, point.h))
            on = second;
    } else if (distance(second.v, point.v) < distance(first.v, point.v)) {
        on = second;
    }

    const int64_t across = int64_t(rect.right) - rect.left - 1;
    const int64_t down = int64_t(rect.bottom) - rect.top - 1;
    int32_t angle = 0; // a point on no edge (an empty rectangle) is at twelve o'clock
    // Top and bottom are tested first, so they own the corners. The top left corner gives 45 - 90
    // = -45, which becomes 315 below.
    if (on.v == rect.top)
        angle = edgeAngle(int64_t(on.h) - rect.left, across) - 90;
    else if (on.v == int64_t(rect.bottom) - 1)
        angle = 270 - edgeAngle(int64_t(on.h) - rect.left, across);
    else if (on.h == rect.left)
        angle = 360 - edgeAngle(int64_t(on.v) - rect.top, down);
    else if (on.h == int64_t(rect.right) - 1)
        angle = edgeAngle(int64_t(on.v) - rect.top, down);
    if (angle < 0)
        angle += 360;
    return angle;
}

LPNT PicAngleToPoint(const LRCT& rect, int32_t angle) {
    const int32_t width = rect.right - rect.left - 14;
    const int32_t height = rect.bottom - rect.top - 14;
    // Adding 45 puts the top left corner at f = 0, so each 90 of f is one edge. Angle 0 gives f =
    // 45 and entry 5001, which for a width of 1000 lies 500 units from the left.
    int32_t f = (angle + 45) % 360;
    if (f < 0)
        f += 360;
    const int32_t lastV = rect.bottom - 14 > rect.top ? rect.bottom - 14 : rect.top;
    const int32_t lastH = rect.right - 14 > rect.left ? rect.right - 14 : rect.left;
    if (f < 90)
        return LPNT{rect.top, rect.left + scaled(towardsCorner[f], width)};
    if (f < 180)
        return LPNT{rect.top + scaled(towardsCorner[f - 90], height), lastH};
    if (f < 270)
        return LPNT{lastV, rect.right - 14 - scaled(towardsCorner[f - 180], width)};
    return LPNT{rect.bottom - 14 - scaled(towardsCorner[f - 270], height), rect.left};
}
