/*
 * Checks integer rectangle, point and anchor helpers, and a floored square root, against tables of
 * worked cases. A typical test loops over a local table, passes an output and its inputs to a
 * helper, and compares the output through the == operators below, with the << operators naming the
 * case that failed. The expected numbers rest on two rules: bottom and right lie just outside a
 * rectangle, and a rectangle without positive height and width is empty. Further calls use one
 * variable as both input and output, which pins down that callers may work in place. The tests
 * share no state, so their order does not matter.
 */
#include "foundation/utilities/utl_geometry.h"

#include <climits>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

// Rectangles are written (top, left, bottom, right) and points (v, h).
static bool operator==(const LRCT& a, const LRCT& b) {
    // Compares raw coordinates and knows nothing of emptiness: (0,0,0,0) and (5,5,1,1) differ
    // here, although UtlRectIsEqual calls them equal. The tests need this strictness to tell an
    // all-zero result from an inverted one.
    return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}
static bool operator==(const LPNT& a, const LPNT& b) {
    return a.v == b.v && a.h == b.h;
}
// Kept outside the unnamed namespace, like the operators above, so that gtest's templates can find
// it by argument-dependent lookup when they compare and print values.
static std::ostream& operator<<(std::ostream& os, const LRCT& r) {
    return os << "(" << r.top << "," << r.left << "," << r.bottom << "," << r.right << ")";
}
static std::ostream& operator<<(std::ostream& os, const LPNT& p) {
    return os << "(v " << p.v << ", h " << p.h << ")";
}

namespace {

struct EqualCase {
    LRCT a, b;
    short expected;
};

TEST(UtlRectIsEqual, Table) {
    const EqualCase cases[] = {
        {{0, 0, 0, 0}, {5, 5, 1, 1}, 1},     // two empties, whatever their coordinates
        {{0, 0, 10, 10}, {0, 0, 10, 11}, 0}, // right differs
        {{0, 0, 10, 10}, {0, 0, 10, 10}, 1}, // same coordinates
        {{0, 0, 10, 10}, {0, 0, 0, 0}, 0},   // one empty, one not
        {{3, 3, 3, 9}, {7, 1, 2, 8}, 1},     // zero height and inverted: both empty
        {{-5, -5, 5, 5}, {-5, -5, 5, 6}, 0},
    };
    for (const auto& c : cases) {
        // Both argument orders are tried because the answer must be symmetric, above all where
        // just one of the two rectangles is empty.
        EXPECT_EQ(c.expected, UtlRectIsEqual(&c.a, &c.b)) << c.a << " " << c.b;
        EXPECT_EQ(c.expected, UtlRectIsEqual(&c.b, &c.a)) << c.b << " " << c.a;
    }
}

struct PairCase {
    LRCT a, b, expected;
};

TEST(UtlRectUnion, Table) {
    const PairCase cases[] = {
        {{0, 0, 0, 0}, {1, 2, 3, 4}, {1, 2, 3, 4}},               // empty input ignored
        {{1, 2, 3, 4}, {9, 9, 2, 2}, {1, 2, 3, 4}},               // empty second ignored
        {{5, 5, 1, 1}, {9, 9, 2, 2}, {0, 0, 0, 0}},               // two empties: all zero
        {{0, 0, 10, 10}, {5, 5, 15, 20}, {0, 0, 15, 20}},         // overlapping
        {{-10, 0, -5, 5}, {20, -30, 25, -20}, {-10, -30, 25, 5}}, // disjoint
    };
    for (const auto& c : cases) {
        // The filler 99 makes a missing write visible: two empty inputs must have (0,0,0,0)
        // stored, not leave the output as it was.
        LRCT out{99, 99, 99, 99};
        UtlRectUnion(&out, &c.a, &c.b);
        EXPECT_EQ(c.expected, out) << c.a << " " << c.b;
    }
}

// This variant takes the smaller top and left and the larger bottom and right without asking
// whether an input is empty. For (5,5,1,1) and (9,9,2,2) that gives (5,5,2,2), itself an inverted
// rectangle, where UtlRectUnion gives zeros.
TEST(UtlRectUnionEmpties, Table) {
    const PairCase cases[] = {
        {{0, 0, 0, 0}, {1, 2, 3, 4}, {0, 0, 3, 4}}, // the empty one counts
        {{5, 5, 1, 1}, {9, 9, 2, 2}, {5, 5, 2, 2}}, // two empties give their hull
        {{0, 0, 10, 10}, {5, 5, 15, 20}, {0, 0, 15, 20}},
    };
    for (const auto& c : cases) {
        LRCT out;
        UtlRectUnionEmpties(&out, &c.a, &c.b);
        EXPECT_EQ(c.expected, out) << c.a << " " << c.b;
    }
}

struct IntersectCase {
    LRCT a, b, expected;
    short result;
};

// The result takes the larger top and left and the smaller bottom and right. It is written even
// when the return value is 0, so callers must test that value before using the bounds: (0,0,10,10)
// with (20,30,40,50) yields (20,30,10,10). Touching edges share no unit, hence 0 for a strip of
// zero height.
TEST(UtlRectIntersect, Table) {
    const IntersectCase cases[] = {
        {{0, 0, 10, 10}, {5, 5, 15, 15}, {5, 5, 10, 10}, 1},
        {{0, 0, 10, 10}, {2, 3, 4, 5}, {2, 3, 4, 5}, 1},         // contained
        {{0, 0, 10, 10}, {20, 30, 40, 50}, {20, 30, 10, 10}, 0}, // disjoint: inverted bounds
        {{0, 0, 10, 10}, {10, 0, 20, 10}, {10, 0, 10, 10}, 0},   // edges only touch
    };
    for (const auto& c : cases) {
        LRCT out;
        EXPECT_EQ(c.result, UtlRectIntersect(&out, &c.a, &c.b)) << c.a << " " << c.b;
        EXPECT_EQ(c.expected, out) << c.a << " " << c.b;
    }
}

// The output is the first input in the union call and the second input in the intersection call,
// so neither helper may store a bound before it has finished reading the old ones.
TEST(UtlRectUnion, OutputMayBeAnInput) {
    LRCT r{0, 0, 10, 10};
    const LRCT other{5, 5, 20, 20};
    UtlRectUnion(&r, &r, &other);
    EXPECT_EQ((LRCT{0, 0, 20, 20}), r);
    LRCT s{0, 0, 10, 10};
    EXPECT_EQ(1, UtlRectIntersect(&s, &other, &s));
    EXPECT_EQ((LRCT{5, 5, 10, 10}), s);
}

// The order of the expected pieces matters, since they are compared by index.
struct InvertCase {
    const char* what;
    LRCT a, b;
    std::vector<LRCT> expected;
};

// The pieces are the parts of a outside b, then the parts of b outside a, cut as strips to the
// left, right, top and bottom, with empty strips left out. Strips keep the full extent of their
// rectangle and so may overlap: in the first case (0,0,10,5) and (0,0,5,10) share the corner
// (0,0,5,5). Code that adds up their areas would count such corners twice.
TEST(UtlRectIntersectInvert, Table) {
    const InvertCase cases[] = {
        {"overlapping corners",
         {0, 0, 10, 10},
         {5, 5, 15, 15},
         {{0, 0, 10, 5}, {0, 0, 5, 10}, {5, 10, 15, 15}, {10, 5, 15, 15}}},
        {"disjoint: both whole",
         {0, 0, 10, 10},
         {20, 20, 30, 30},
         {{0, 0, 10, 10}, {20, 20, 30, 30}}},
        {"equal: nothing", {0, 0, 10, 10}, {0, 0, 10, 10}, {}},
        {"b inside a: four strips of a, none of b",
         {0, 0, 30, 30},
         {10, 10, 20, 20},
         {{0, 0, 30, 10}, {0, 20, 30, 30}, {0, 0, 10, 30}, {20, 0, 30, 30}}},
        {"a inside b: four strips of b",
         {10, 10, 20, 20},
         {0, 0, 30, 30},
         {{0, 0, 30, 10}, {0, 20, 30, 30}, {0, 0, 10, 30}, {20, 0, 30, 30}}},
        {"cross: two strips each",
         {10, 0, 20, 30},
         {0, 10, 30, 20},
         {{10, 0, 20, 10}, {10, 20, 20, 30}, {0, 10, 10, 20}, {20, 10, 30, 20}}},
    };
    for (const auto& c : cases) {
        // Room for four sides of each of the two rectangles. The cases here produce at most four
        // pieces.
        LRCT out[8];
        const short count = UtlRectIntersectInvert(out, &c.a, &c.b);
        // A wrong count has to end the test here, because the loop below indexes the expected
        // pieces by the returned count and could run past their end.
        ASSERT_EQ(short(c.expected.size()), count) << c.what;
        for (short i = 0; i < count; ++i) {
            EXPECT_EQ(c.expected[i], out[i]) << c.what << " #" << i;
        }
    }
}

TEST(UtlRectIntersectInvert, OutputMayHoldTheInputs) {
    // The first piece lands on rectangle a while later ones still depend on it: the last piece,
    // (10,5,15,15), starts at a's old bottom, 10. The helper must therefore have read both inputs
    // before it writes.
    LRCT out[8] = {{0, 0, 10, 10}, {5, 5, 15, 15}};
    EXPECT_EQ(4, UtlRectIntersectInvert(out, &out[0], &out[1]));
    EXPECT_EQ((LRCT{0, 0, 10, 5}), out[0]);
    EXPECT_EQ((LRCT{10, 5, 15, 15}), out[3]);
}

// p1 and p2 go in, q1 and q2 are what they must hold afterwards. With result 0 they equal the
// inputs, as a miss leaves the points alone.
struct LineCase {
    const char* what;
    LRCT rect;
    LPNT p1, p2;
    short result;
    LPNT q1, q2;
};

// The two points define an endless line, not a segment, so (200,200)-(210,210) still crosses the
// box. The ends come back on the last units inside, 99 for a box of 100, ordered left to right, or
// top to bottom for a vertical line. Fractions are cut: the line from (40,0) to (50,100) reaches v
// 49.9 at h 99 and gives 49.
TEST(UtlRectIntersectLine, Table) {
    const LRCT box{0, 0, 100, 100};
    const LineCase cases[] = {
        {"horizontal", box, {50, 10}, {50, 20}, 1, {50, 0}, {50, 99}},
        {"vertical", box, {10, 30}, {20, 30}, 1, {0, 30}, {99, 30}},
        {"horizontal above", box, {-1, 10}, {-1, 20}, 0, {-1, 10}, {-1, 20}},
        {"horizontal on the last unit inside", box, {99, 10}, {99, 20}, 1, {99, 0}, {99, 99}},
        {"horizontal on the bottom edge is outside",
         box,
         {100, 10},
         {100, 20},
         0,
         {100, 10},
         {100, 20}},
        {"vertical right of it", box, {10, 100}, {20, 100}, 0, {10, 100}, {20, 100}},
        {"diagonal", box, {0, 0}, {10, 10}, 1, {0, 0}, {99, 99}},
        {"diagonal given backwards", box, {10, 10}, {0, 0}, 1, {0, 0}, {99, 99}},
        {"segment short of the box", box, {200, 200}, {210, 210}, 1, {0, 0}, {99, 99}},
        {"anti-diagonal", box, {0, 99}, {99, 0}, 1, {99, 0}, {0, 99}},
        {"shallow line: left and right edges", box, {40, 0}, {50, 100}, 1, {40, 0}, {49, 99}},
        {"steep line: top and bottom edges", box, {0, 40}, {100, 50}, 1, {0, 40}, {99, 49}},
        {"missing the box", box, {0, 150}, {10, 160}, 0, {0, 150}, {10, 160}},
        {"touching one corner", box, {0, 0}, {-10, 10}, 1, {0, 0}, {0, 0}},
        // Products of these scaled coordinates pass 32 bits.
        {"far coordinates",
         {0, 0, 1000000, 1000000},
         {500000, 0},
         {1500000, 1000000},
         1,
         {500000, 0},
         {999999, 499999}},
    };
    for (const auto& c : cases) {
        // Working copies, because the helper replaces the points with the clipped ends.
        LPNT p1 = c.p1;
        LPNT p2 = c.p2;
        EXPECT_EQ(c.result, UtlRectIntersectLine(&c.rect, &p1, &p2)) << c.what;
        EXPECT_EQ(c.q1, p1) << c.what;
        EXPECT_EQ(c.q2, p2) << c.what;
    }
}

TEST(UtlRectIntersectLine, ExtremeCoordinatesDoNotOverflow) {
    // The sides are 4294967295 long, which no 32-bit integer difference can hold as a signed
    // value, and the product of two such lengths, about 1.8e19, passes the signed 64-bit range
    // too.
    const LRCT rect{INT_MIN, INT_MIN, INT_MAX, INT_MAX};
    LPNT p1{INT_MIN, INT_MIN};
    LPNT p2{INT_MAX, INT_MAX - 1};
    EXPECT_EQ(1, UtlRectIntersectLine(&rect, &p1, &p2));
    EXPECT_EQ(INT_MIN, p1.v);
    EXPECT_EQ(INT_MIN, p1.h);
}

struct CountCase {
    LRCT rect, cell;
    short columns, rows;
};

// Counts round up so that the cells cover the whole rectangle: width 100 over 30 gives 4 columns,
// height 100 over 40 gives 3 rows. Only the cell's size matters, not its position, as
// (5,5,105,105) shows.
TEST(UtlRectSubRectCount, Table) {
    const CountCase cases[] = {
        {{0, 0, 100, 100}, {0, 0, 40, 30}, 4, 3}, // width 30 across, height 40 down
        {{0, 0, 90, 90}, {0, 0, 30, 30}, 3, 3},   // exact fit
        {{0, 0, 91, 91}, {0, 0, 30, 30}, 4, 4},   // one unit over
        {{0, 0, 10, 10}, {5, 5, 105, 105}, 1, 1}, // cell larger than the rectangle
        {{0, 0, 0, 100}, {0, 0, 10, 10}, 0, 0},   // empty rectangle
        {{0, 0, 100, 100}, {0, 0, 10, 0}, 0, 0},  // empty cell
    };
    for (const auto& c : cases) {
        // Starting from -7 proves that both counts are stored as 0 when either rectangle is empty.
        short columns = -7;
        short rows = -7;
        UtlRectSubRectCount(&c.rect, &c.cell, &columns, &rows);
        EXPECT_EQ(c.columns, columns) << c.rect << " " << c.cell;
        EXPECT_EQ(c.rows, rows) << c.rect << " " << c.cell;
    }
}

struct TileCase {
    short index;
    short result;
    LRCT cell;
};

// With 3 rows, index 4 means column 4 / 3 = 1 and row 4 % 3 = 1, so the cell starts at top 40,
// left 30. The last cells may stick out of the rectangle: index 11 ends at 120. An index outside 0
// to 11 returns 0 but still moves the cell to the first position.
TEST(UtlRectSubRectGet, Table) {
    const LRCT rect{0, 0, 100, 100};
    // 4 columns of width 30, 3 rows of height 40; the index runs down the rows first.
    const TileCase cases[] = {
        {0, 1, {0, 0, 40, 30}},  {1, 1, {40, 0, 80, 30}},  {2, 1, {80, 0, 120, 30}},
        {3, 1, {0, 30, 40, 60}}, {4, 1, {40, 30, 80, 60}}, {11, 1, {80, 90, 120, 120}},
        {12, 0, {0, 0, 40, 30}}, {-1, 0, {0, 0, 40, 30}},
    };
    for (const auto& c : cases) {
        // The cell is input and output at once: its size, 40 by 30, is read, its old position is
        // ignored, and the call overwrites it. It is set anew for each index.
        LRCT cell{500, 500, 540, 530};
        EXPECT_EQ(c.result, UtlRectSubRectGet(&rect, &cell, c.index)) << c.index;
        EXPECT_EQ(c.cell, cell) << c.index;
    }
}

// Unlike an index out of range, an empty cell or an empty rectangle leaves the cell exactly as it
// came in, because there is no grid to place it on.
TEST(UtlRectSubRectGet, EmptyCellStaysUnchanged) {
    const LRCT rect{0, 0, 100, 100};
    LRCT cell{5, 5, 5, 50};
    EXPECT_EQ(0, UtlRectSubRectGet(&rect, &cell, 0));
    EXPECT_EQ((LRCT{5, 5, 5, 50}), cell);
    const LRCT empty{0, 0, 0, 0};
    LRCT other{1, 2, 11, 12};
    EXPECT_EQ(0, UtlRectSubRectGet(&empty, &other, 0));
    EXPECT_EQ((LRCT{1, 2, 11, 12}), other);
}

struct AnchorPointCase {
    int anchor;
    LPNT expected;
};

// Anchor 0 is the centre, 1 to 4 are the middles of the left, top, right and bottom edges, and 5
// to 8 are the corners clockwise from the top left. The value 9 is no anchor and falls back to the
// centre. Edge points use bottom and right themselves, 31 and 61, not the last unit inside.
TEST(UtlRectAnchorToPnt, Table) {
    const LRCT rect{10, 20, 31, 61}; // centre (20, 40) with truncation
    const AnchorPointCase cases[] = {
        {0, {20, 40}}, {1, {20, 20}}, {2, {10, 40}}, {3, {20, 61}}, {4, {31, 40}},
        {5, {10, 20}}, {6, {10, 61}}, {7, {31, 61}}, {8, {31, 20}}, {9, {20, 40}},
    };
    for (const auto& c : cases) {
        LPNT out;
        UtlRectAnchorToPnt(&out, &rect, static_cast<eUtlAnchor>(c.anchor));
        EXPECT_EQ(c.expected, out) << c.anchor;
    }
    // The centre truncates towards zero also for negative sums.
    const LRCT negative{-11, -11, 0, 0};
    LPNT out;
    // Each sum is -11 and must halve to -5; an arithmetic shift would round down to -6.
    UtlRectAnchorToPnt(&out, &negative, eUtlAnchorCenter);
    EXPECT_EQ((LPNT{-5, -5}), out);
}

struct AnchorChangeCase {
    LRCT rect;
    int from, to;
    LRCT expected;
};

// The rectangle moves, keeping its size, until its "to" anchor lies where its "from" anchor was.
// For 7 to 5 the old bottom right (10,20) minus the top left (0,0) is a shift of (10,20), giving
// (10,20,20,40).
TEST(UtlRectAnchorChange, Table) {
    const AnchorChangeCase cases[] = {
        {{0, 0, 10, 20}, 5, 0, {-5, -10, 5, 10}}, // centre onto the old top-left
        {{0, 0, 10, 20}, 0, 5, {5, 10, 15, 30}},  // top-left onto the old centre
        {{0, 0, 10, 20}, 7, 5, {10, 20, 20, 40}}, // top-left onto the old bottom-right
        {{0, 0, 10, 20}, 3, 3, {0, 0, 10, 20}},   // same anchor: no move
    };
    for (const auto& c : cases) {
        LRCT out;
        // The returned pointer must be the output itself, which lets a caller use the call as an
        // argument.
        EXPECT_EQ(&out, UtlRectAnchorChange(&out, &c.rect, static_cast<eUtlAnchor>(c.from),
                                            static_cast<eUtlAnchor>(c.to)));
        EXPECT_EQ(c.expected, out) << c.from << "->" << c.to;
    }
    LRCT r{0, 0, 10, 20};
    UtlRectAnchorChange(&r, &r, eUtlAnchorTopLeft, eUtlAnchorCenter);
    EXPECT_EQ((LRCT{-5, -10, 5, 10}), r);
}

// A quarter turn runs anticlockwise: left becomes bottom, bottom right, right top and top left.
// The numbers therefore step down by one within 1 to 4 and within 5 to 8, wrapping at the low end,
// while the centre stays.
TEST(UtlAnchorRotate, Table) {
    // Row: anchor; columns: 0, 90, 180, 270 degrees.
    const int expected[9][4] = {
        {0, 0, 0, 0}, {1, 4, 3, 2}, {2, 1, 4, 3}, {3, 2, 1, 4}, {4, 3, 2, 1},
        {5, 8, 7, 6}, {6, 5, 8, 7}, {7, 6, 5, 8}, {8, 7, 6, 5},
    };
    const short angles[4] = {0, 90, 180, 270};
    for (int anchor = 0; anchor < 9; ++anchor) {
        for (int a = 0; a < 4; ++a) {
            eUtlAnchor out = eUtlAnchorCenter;
            UtlAnchorRotate(&out, static_cast<eUtlAnchor>(anchor), angles[a]);
            EXPECT_EQ(expected[anchor][a], out) << anchor << " by " << angles[a];
        }
        eUtlAnchor out = eUtlAnchorCenter;
        // Angles other than the four in the table pass the anchor through unchanged. Even -90 is
        // not taken as 270.
        UtlAnchorRotate(&out, static_cast<eUtlAnchor>(anchor), 45);
        EXPECT_EQ(anchor, out) << anchor << " by 45";
        UtlAnchorRotate(&out, static_cast<eUtlAnchor>(anchor), -90);
        EXPECT_EQ(anchor, out) << anchor << " by -90";
    }
    eUtlAnchor out = eUtlAnchorCenter;
    // A value that is no anchor is copied as it is, even for a valid angle.
    UtlAnchorRotate(&out, static_cast<eUtlAnchor>(12), 90);
    EXPECT_EQ(12, out);
}

// The anchor rotation agrees with the point rotation of the anchor's point.
TEST(UtlAnchorRotate, AgreesWithPointRotation) {
    // The rectangle is centred on the pivot and has even sides, so halving is exact and rounding
    // cannot blur the comparison. At 90 degrees the left middle (0,-20) moves to (20,0), which is
    // the bottom middle, anchor 4, of the turned rectangle (-20,-10,20,10).
    const LRCT rect{-10, -20, 10, 20};
    const LPNT centre{0, 0};
    for (short degrees : {0, 90, 180, 270}) {
        LRCT turned;
        UtlRectRotate(&turned, &rect, centre, degrees);
        for (int anchor = 0; anchor < 9; ++anchor) {
            LPNT p;
            UtlRectAnchorToPnt(&p, &rect, static_cast<eUtlAnchor>(anchor));
            LPNT moved;
            UtlPntRotate(&moved, p, centre, degrees);
            eUtlAnchor newAnchor;
            UtlAnchorRotate(&newAnchor, static_cast<eUtlAnchor>(anchor), degrees);
            LPNT q;
            UtlRectAnchorToPnt(&q, &turned, newAnchor);
            EXPECT_EQ(moved, q) << anchor << " by " << degrees;
        }
    }
}

struct PointRotateCase {
    LPNT point, centre;
    short degrees;
    LPNT expected;
};

// An offset (v, h) from the centre becomes (-h, v) at 90 degrees and (h, -v) at 270. Point (5,7)
// about (2,3) has offset (3,4), which turns into (-4,3) and lands on (-2,6). Angles such as 45 and
// 360 return the point unchanged.
TEST(UtlPntRotate, Table) {
    const PointRotateCase cases[] = {
        {{0, 10}, {0, 0}, 90, {-10, 0}}, // right of the centre moves above it
        {{0, 10}, {0, 0}, 270, {10, 0}}, {{0, 10}, {0, 0}, 180, {0, -10}},
        {{0, 10}, {0, 0}, 0, {0, 10}},   {{0, 10}, {0, 0}, 45, {0, 10}},
        {{0, 10}, {0, 0}, 360, {0, 10}}, {{5, 7}, {2, 3}, 90, {-2, 6}},
        {{5, 7}, {2, 3}, 180, {-1, -1}}, {{5, 7}, {2, 3}, 270, {6, 0}},
    };
    for (const auto& c : cases) {
        LPNT out;
        UtlPntRotate(&out, c.point, c.centre, c.degrees);
        EXPECT_EQ(c.expected, out) << c.point << " by " << c.degrees;
    }
}

struct RectRotateCase {
    LRCT rect;
    LPNT centre;
    short degrees;
    LRCT expected;
};

// Turning swaps which corner is the top left, so the bounds must be put in order again: at 90
// degrees (10,20) goes to (-20,10), and with (0,0) this gives (-20,0,0,10). An unsupported angle
// such as 30 copies the rectangle.
TEST(UtlRectRotate, Table) {
    const RectRotateCase cases[] = {
        {{0, 0, 10, 20}, {0, 0}, 90, {-20, 0, 0, 10}},
        {{0, 0, 10, 20}, {0, 0}, 180, {-10, -20, 0, 0}},
        {{0, 0, 10, 20}, {0, 0}, 270, {0, -10, 20, 0}},
        {{0, 0, 10, 20}, {5, 10}, 180, {0, 0, 10, 20}},
        {{0, 0, 10, 20}, {0, 0}, 30, {0, 0, 10, 20}},
    };
    for (const auto& c : cases) {
        LRCT out;
        UtlRectRotate(&out, &c.rect, c.centre, c.degrees);
        EXPECT_EQ(c.expected, out) << c.rect << " by " << c.degrees;
    }
    LRCT r{0, 0, 10, 20};
    UtlRectRotate(&r, &r, LPNT{0, 0}, 90);
    EXPECT_EQ((LRCT{-20, 0, 0, 10}), r);
}

// The values around 181 * 181 = 32761 check the step from 180 to 181, the largest root a short
// argument can have. Negative input gives 0.
TEST(UtlSqrtFloor, Table) {
    const short cases[][2] = {{0, 0},       {1, 1},       {3, 1},       {4, 2},  {8, 2},     {9, 3},
                              {32767, 181}, {32761, 181}, {32760, 180}, {-1, 0}, {-32768, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(c[1], UtlSqrtFloor(c[0])) << c[0];
    }
}

} // namespace
