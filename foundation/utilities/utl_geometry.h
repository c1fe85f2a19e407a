// Arithmetic on logical rectangles and points: comparison, union, intersection, difference,
// line clipping, tiling, anchor points and quarter-turn rotations.
//
// Every operation writes into its first argument; an output may be the same object as an
// input. A rectangle is empty unless its top is less than its bottom and its left less than
// its right.
#pragma once

#include "foundation/base/zk_types.h"

// The nine anchor points of a rectangle. Only these values are valid.
enum eUtlAnchor : int32_t {
    eUtlAnchorCenter = 0,
    eUtlAnchorLeft = 1,
    eUtlAnchorTop = 2,
    eUtlAnchorRight = 3,
    eUtlAnchorBottom = 4,
    eUtlAnchorTopLeft = 5,
    eUtlAnchorTopRight = 6,
    eUtlAnchorBottomRight = 7,
    eUtlAnchorBottomLeft = 8
};

// 1 when both rectangles are empty (whatever their coordinates) or all four coordinates agree.
short UtlRectIsEqual(const LRCT* a, const LRCT* b);

// The smallest rectangle holding a and b; an empty input is ignored, two empty inputs give the
// all-zero rectangle.
void UtlRectUnion(LRCT* out, const LRCT* a, const LRCT* b);

// The smallest rectangle holding a and b, empty inputs included.
void UtlRectUnionEmpties(LRCT* out, const LRCT* a, const LRCT* b);

// out gets the largest top and left and the smallest bottom and right, always; returns 1 when
// that rectangle is not empty.
short UtlRectIntersect(LRCT* out, const LRCT* a, const LRCT* b);

// The parts of a and b not common to both, written to out (room for 8 rectangles): a and b
// themselves when they do not intersect, else the strips of a outside b followed by the strips
// of b outside a. Returns the number of rectangles written.
short UtlRectIntersectInvert(LRCT* out, const LRCT* a, const LRCT* b);

// Clips the infinite line through p1 and p2 to the rectangle: returns 1 and replaces p1 and p2
// by the crossing points, or 0 and leaves them. When the line touches the rectangle in a single
// point, p1 and p2 both become that point.
short UtlRectIntersectLine(const LRCT* rect, LPNT* p1, LPNT* p2);

// How many cells of the cell's size cover the rectangle across (columns) and down (rows);
// both 0 when the rectangle or the cell is empty.
void UtlRectSubRectCount(const LRCT* rect, const LRCT* cell, short* columns, short* rows);

// Moves the cell to the tile with that index, counting down the rows first, then across the
// columns. Returns 1, or 0 for an index outside the tiles (the cell then becomes tile 0; with
// an empty rectangle or cell it stays as it is).
short UtlRectSubRectGet(const LRCT* rect, LRCT* cell, short index);

// The anchor point of the rectangle; an anchor outside the nine gives the centre.
void UtlRectAnchorToPnt(LPNT* out, const LRCT* rect, eUtlAnchor anchor);

// The rectangle moved so that its `to` anchor point lies where its `from` anchor point was.
LRCT* UtlRectAnchorChange(LRCT* out, const LRCT* rect, eUtlAnchor from, eUtlAnchor to);

// The anchor that takes the given one's place when its rectangle turns by the angle. Only 0,
// 90, 180 and 270 degrees turn (90 a quarter counter-clockwise on the screen); any other angle,
// or an anchor outside the nine, leaves the anchor as it is.
void UtlAnchorRotate(eUtlAnchor* out, eUtlAnchor anchor, short degrees);

// The point turned about the centre by 0, 90, 180 or 270 degrees; other angles leave it.
void UtlPntRotate(LPNT* out, LPNT point, LPNT centre, short degrees);

// The smallest rectangle holding the turned top-left and bottom-right corners.
void UtlRectRotate(LRCT* out, const LRCT* rect, LPNT centre, short degrees);

// The largest whole number whose square is at most n; 0 for n below 1.
short UtlSqrtFloor(short n);
