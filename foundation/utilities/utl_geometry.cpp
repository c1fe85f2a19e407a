/*
 * Integer geometry on rectangles and points: comparing, joining, cutting, tiling, anchoring and
 * rotating. Rectangles are built as top, left, bottom, right, with the bottom and right edges just
 * outside the area and v growing downwards. The functions share no state and hand results back
 * through their pointers. Sums that could leave 32 bits are formed wider and brought back by
 * Narrow. IsEmpty decides for the other functions what has an area, and QuarterTurns limits the
 * rotations to the same four angles.
 */
#include "foundation/utilities/utl_geometry.h"

#include <algorithm>

namespace {

// Results are computed wide and narrowed to the 32-bit coordinates at the end, so sums of
// extreme coordinates wrap instead of overflowing.
int32_t Narrow(int64_t value) {
    // Going through unsigned keeps the low 32 bits: 2147483648 becomes -2147483648.
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}

// Equal edges and reversed edges both count as empty.
bool IsEmpty(const LRCT& r) {
    return !(r.top < r.bottom && r.left < r.right);
}

// Guards the index into the rotation table of UtlAnchorRotate, so the accepted range must match
// its nine rows.
bool IsValidAnchor(int32_t anchor) {
    return anchor >= eUtlAnchorCenter && anchor <= eUtlAnchorBottomLeft;
}

// Index of the angle in the rotation tables: 0, 1, 2, 3 for 0, 90, 180, 270; -1 for others.
int QuarterTurns(short degrees) {
    // Angles are not reduced first: -90 and 360 give -1 as well, and the rotations then leave
    // their input unturned.
    switch (degrees) {
    case 0:
        return 0;
    case 90:
        return 1;
    case 180:
        return 2;
    case 270:
        return 3;
    default:
        return -1;
    }
}

} // namespace

short UtlRectIsEqual(const LRCT* a, const LRCT* b) {
    // Two empty rectangles are equal wherever they lie and whatever their edges are.
    if (IsEmpty(*a) && IsEmpty(*b)) {
        return 1;
    }
    return a->top == b->top && a->left == b->left && a->bottom == b->bottom && a->right == b->right
               ? 1
               : 0;
}

// An empty rectangle adds nothing here, whatever its position; two empty ones give all zeros.
void UtlRectUnion(LRCT* out, const LRCT* a, const LRCT* b) {
    const bool emptyA = IsEmpty(*a);
    const bool emptyB = IsEmpty(*b);
    if (emptyA && emptyB) {
        *out = LRCT{0, 0, 0, 0};
    } else if (emptyA) {
        *out = *b;
    } else if (emptyB) {
        *out = *a;
    } else {
        UtlRectUnionEmpties(out, a, b);
    }
}

// Takes the outermost edges without testing for emptiness, so an empty rectangle at 100, 100 still
// stretches the result to that point.
void UtlRectUnionEmpties(LRCT* out, const LRCT* a, const LRCT* b) {
    // Built completely before out is written, so out may be a or b.
    const LRCT r{std::min(a->top, b->top), std::min(a->left, b->left),
                 std::max(a->bottom, b->bottom), std::max(a->right, b->right)};
    *out = r;
}

// The result is stored even when there is no overlap, and its edges can then be reversed: spans 0
// to 10 and 20 to 30 give left 20 and right 10. Check the return value before using it.
short UtlRectIntersect(LRCT* out, const LRCT* a, const LRCT* b) {
    const LRCT r{std::max(a->top, b->top), std::max(a->left, b->left),
                 std::min(a->bottom, b->bottom), std::min(a->right, b->right)};
    *out = r;
    return IsEmpty(r) ? 0 : 1;
}

namespace {

// Appends the strips of r lying outside s; they cover r minus s and overlap at the corners.
void AddOutsideStrips(LRCT* out, short* count, const LRCT& r, const LRCT& s) {
    // With r from 0 to 10 and s from 3 to 7 both ways, the strips in top, left, bottom, right
    // order are 0,0,10,3, then 0,7,10,10, then 0,0,3,10 and 7,0,10,10. The strict comparisons keep
    // a shared edge from producing an empty strip.
    if (r.left < s.left && s.left < r.right) {
        out[(*count)++] = LRCT{r.top, r.left, r.bottom, s.left};
    }
    if (r.left < s.right && s.right < r.right) {
        out[(*count)++] = LRCT{r.top, s.right, r.bottom, r.right};
    }
    if (r.top < s.top && s.top < r.bottom) {
        out[(*count)++] = LRCT{r.top, r.left, s.top, r.right};
    }
    if (r.top < s.bottom && s.bottom < r.bottom) {
        out[(*count)++] = LRCT{s.bottom, r.left, r.bottom, r.right};
    }
}

} // namespace

// Gives the parts covered by just one of the two rectangles. On each side only one of them can
// stick out, so out needs room for four: squares 0 to 10 and 5 to 15 give two strips each. Equal
// rectangles with an area give 0.
short UtlRectIntersectInvert(LRCT* out, const LRCT* a, const LRCT* b) {
    // Copies first: out may be a or b.
    const LRCT ra = *a;
    const LRCT rb = *b;
    LRCT common;
    // Only the return value matters here. Without overlap both inputs are handed back whole, even
    // an empty one.
    if (!UtlRectIntersect(&common, &ra, &rb)) {
        out[0] = ra;
        out[1] = rb;
        return 2;
    }
    short count = 0;
    AddOutsideStrips(out, &count, ra, rb);
    AddOutsideStrips(out, &count, rb, ra);
    return count;
}

// Treats the points as marking an endless line, not a segment: on success they are replaced by
// points on the rectangle's border, which may lie further apart than before. On a result of 0 they
// are untouched.
short UtlRectIntersectLine(const LRCT* rect, LPNT* p1, LPNT* p2) {
    // Every coordinate is taken times 14, the right and bottom edges one logical unit inside.
    // The products of such values reach about 2^109 for the extreme 32-bit coordinates, so the
    // arithmetic is done in 128 bits.
    typedef __int128 Wide;
    // The scale keeps fractions of a unit alive through the integer divisions below; the division
    // by scale at the end drops them.
    const Wide scale = 14;
    const Wide top = rect->top * scale;
    const Wide left = rect->left * scale;
    const Wide bottom = (Wide(rect->bottom) - 1) * scale;
    const Wide right = (Wide(rect->right) - 1) * scale;
    const Wide v1 = p1->v * scale;
    const Wide h1 = p1->h * scale;
    const Wide dh = h1 - p2->h * scale;
    const Wide dv = v1 - p2->v * scale;

    // Handled apart because the slope formulas divide by dh. Two identical points also land here
    // and count as a vertical line; the result runs from top to bottom whatever the order of the
    // input.
    if (dh == 0) {
        if (h1 < left || h1 > right) {
            return 0;
        }
        p1->v = rect->top;
        p2->v = Narrow(int64_t(rect->bottom) - 1);
        return 1;
    }
    // The top and bottom crossings divide by dv, so a horizontal line must not get past this
    // point.
    if (dv == 0) {
        if (v1 < top || v1 > bottom) {
            return 0;
        }
        p1->h = rect->left;
        p2->h = Narrow(int64_t(rect->right) - 1);
        return 1;
    }

    // The line's vertical value at horizontal 0.
    const Wide w = v1 - dv * h1 / dh;
    Wide crossV[2];
    Wide crossH[2];
    int found = 0;
    auto take = [&](Wide v, Wide h) {
        if (found < 2) {
            crossV[found] = v;
            crossH[found] = h;
            ++found;
        }
    };
    // For a rectangle from 0 to 11 both ways the scaled edges are 0 and 140. The line through v 4,
    // h 2 and v 6, h 4 has w 28, so it meets the left edge at 28 and the bottom edge at 112; the
    // results are v 2, h 0 and v 10, h 8.
    const Wide atLeft = w + dv * left / dh;
    if (atLeft >= top && atLeft <= bottom) {
        take(atLeft, left);
    }
    const Wide atRight = w + dv * right / dh;
    if (atRight >= top && atRight <= bottom) {
        take(atRight, right);
    }
    const Wide atTop = (top - w) * dh / dv;
    if (atTop >= left && atTop <= right) {
        take(top, atTop);
    }
    const Wide atBottom = (bottom - w) * dh / dv;
    if (atBottom >= left && atBottom <= right) {
        take(bottom, atBottom);
    }
    if (found == 0) {
        return 0;
    }
    // A single crossing is returned as both points.
    if (found == 1) {
        crossV[1] = crossV[0];
        crossH[1] = crossH[0];
    }
    // Every crossing lies on the rectangle, so the results fit in 32 bits.
    p1->v = Narrow(int64_t(crossV[0] / scale));
    p1->h = Narrow(int64_t(crossH[0] / scale));
    p2->v = Narrow(int64_t(crossV[1] / scale));
    p2->h = Narrow(int64_t(crossH[1] / scale));
    return 1;
}

void UtlRectSubRectCount(const LRCT* rect, const LRCT* cell, short* columns, short* rows) {
    // Also keeps the divisions below from a cell width or height of zero.
    if (IsEmpty(*rect) || IsEmpty(*cell)) {
        *columns = 0;
        *rows = 0;
        return;
    }
    // Only the cell's size counts, not its position. The division rounds up: a width of 10 with
    // cells of 4 gives 9 / 4 + 1 = 3 columns, a width of 8 gives 7 / 4 + 1 = 2.
    const int64_t width = int64_t(rect->right) - rect->left;
    const int64_t height = int64_t(rect->bottom) - rect->top;
    const int64_t cellWidth = int64_t(cell->right) - cell->left;
    const int64_t cellHeight = int64_t(cell->bottom) - cell->top;
    // The counts are 16-bit results: a tiling beyond 32767 cells a side wraps.
    *columns = static_cast<short>((width - 1) / cellWidth + 1);
    *rows = static_cast<short>((height - 1) / cellHeight + 1);
}

// The cell supplies the tile size and receives the tile. Its size is kept, so the same cell can be
// passed again with the next index until 0 comes back.
short UtlRectSubRectGet(const LRCT* rect, LRCT* cell, short index) {
    short columns;
    short rows;
    UtlRectSubRectCount(rect, cell, &columns, &rows);
    // The cell is left as it was in this case, unlike for an index out of range, which stores the
    // first tile and also returns 0.
    if (columns <= 0 || rows <= 0) {
        return 0;
    }
    short result = 1;
    if (index < 0 || int32_t(index) >= int32_t(columns) * rows) {
        index = 0;
        result = 0;
    }
    const int64_t cellWidth = int64_t(cell->right) - cell->left;
    const int64_t cellHeight = int64_t(cell->bottom) - cell->top;
    // Tiles are numbered down each column first: with 2 rows, index 3 is column 1, row 1. Tiles
    // are not clipped, so the last ones can reach past the rectangle.
    const int64_t column = index / rows;
    const int64_t row = index % rows;
    const int64_t top = rect->top + row * cellHeight;
    const int64_t left = rect->left + column * cellWidth;
    *cell = LRCT{Narrow(top), Narrow(left), Narrow(top + cellHeight), Narrow(left + cellWidth)};
    return result;
}

void UtlRectAnchorToPnt(LPNT* out, const LRCT* rect, eUtlAnchor anchor) {
    // Division truncates towards zero, as the anchor's centre is defined.
    const int32_t cv = Narrow((int64_t(rect->top) + rect->bottom) / 2);
    const int32_t ch = Narrow((int64_t(rect->left) + rect->right) / 2);
    LPNT p{cv, ch};
    switch (anchor) {
    case eUtlAnchorLeft:
        p = LPNT{cv, rect->left};
        break;
    case eUtlAnchorTop:
        p = LPNT{rect->top, ch};
        break;
    case eUtlAnchorRight:
        p = LPNT{cv, rect->right};
        break;
    case eUtlAnchorBottom:
        p = LPNT{rect->bottom, ch};
        break;
    case eUtlAnchorTopLeft:
        p = LPNT{rect->top, rect->left};
        break;
    case eUtlAnchorTopRight:
        p = LPNT{rect->top, rect->right};
        break;
    case eUtlAnchorBottomRight:
        p = LPNT{rect->bottom, rect->right};
        break;
    case eUtlAnchorBottomLeft:
        p = LPNT{rect->bottom, rect->left};
        break;
    // The centre anchor and unknown values keep the centre set above.
    default:
        break;
    }
    *out = p;
}

// Moves the rectangle, size unchanged, so that its `to` anchor lands where its `from` anchor was.
// For 0,0,10,20 from top left to centre the shift is -5 and -10, giving -5,-10,5,10, whose centre
// is the old corner.
LRCT* UtlRectAnchorChange(LRCT* out, const LRCT* rect, eUtlAnchor from, eUtlAnchor to) {
    LPNT f;
    LPNT t;
    UtlRectAnchorToPnt(&f, rect, from);
    UtlRectAnchorToPnt(&t, rect, to);
    const int64_t dv = int64_t(f.v) - t.v;
    const int64_t dh = int64_t(f.h) - t.h;
    *out = LRCT{Narrow(rect->top + dv), Narrow(rect->left + dh), Narrow(rect->bottom + dv),
                Narrow(rect->right + dh)};
    return out;
}

void UtlAnchorRotate(eUtlAnchor* out, eUtlAnchor anchor, short degrees) {
    // Row: the anchor; column: 0, 90, 180, 270 degrees.
    static const int32_t table[9][4] = {
        {0, 0, 0, 0}, {1, 4, 3, 2}, {2, 1, 4, 3}, {3, 2, 1, 4}, {4, 3, 2, 1},
        {5, 8, 7, 6}, {6, 5, 8, 7}, {7, 6, 5, 8}, {8, 7, 6, 5},
    };
    // A quarter turn steps the value down by one within 1 to 4 or within 5 to 8, wrapping at the
    // low end; 0 stays. Three turns take 1 to 2.
    const int turns = QuarterTurns(degrees);
    if (turns < 0 || !IsValidAnchor(anchor)) {
        *out = anchor;
        return;
    }
    *out = static_cast<eUtlAnchor>(table[anchor][turns]);
}

// Positive angles turn counterclockwise as seen with v pointing down: around 0, 0 by 90 degrees, v
// 0, h 5 becomes v -5, h 0. This direction must agree with the table in UtlAnchorRotate.
void UtlPntRotate(LPNT* out, LPNT point, LPNT centre, short degrees) {
    const int64_t v = point.v;
    const int64_t h = point.h;
    const int64_t cv = centre.v;
    const int64_t ch = centre.h;
    switch (QuarterTurns(degrees)) {
    case 1:
        *out = LPNT{Narrow(cv + (ch - h)), Narrow(ch + (v - cv))};
        break;
    case 2:
        *out = LPNT{Narrow(2 * cv - v), Narrow(2 * ch - h)};
        break;
    case 3:
        *out = LPNT{Narrow(cv + (h - ch)), Narrow(ch - (v - cv))};
        break;
    // Covers 0 degrees as well as the angles QuarterTurns refuses.
    default:
        *out = point;
        break;
    }
}

// Turns two opposite corners and sorts the edges again, since a turn can swap them. For 0,0,10,20
// around 0, 0 by 90 degrees the corners become 0, 0 and -20, 10, so the result is -20,0,0,10.
void UtlRectRotate(LRCT* out, const LRCT* rect, LPNT centre, short degrees) {
    LPNT a;
    LPNT b;
    UtlPntRotate(&a, LPNT{rect->top, rect->left}, centre, degrees);
    UtlPntRotate(&b, LPNT{rect->bottom, rect->right}, centre, degrees);
    *out = LRCT{std::min(a.v, b.v), std::min(a.h, b.h), std::max(a.v, b.v), std::max(a.h, b.h)};
}

short UtlSqrtFloor(short n) {
    if (n < 1) {
        return 0;
    }
    short root = 0;
    // Squares are compared as 32-bit values, because 182 * 182 = 33124 no longer fits a short. The
    // largest root is 181, so the loop stays short.
    while (int32_t(root + 1) * (root + 1) <= n) {
        ++root;
    }
    return root;
}
