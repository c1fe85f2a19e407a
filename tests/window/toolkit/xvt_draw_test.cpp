/*
 * Checks drawing calls pixel by pixel, on an offscreen pixmap of 40 x 30, on a pair of larger
 * pixmaps, and on windows. A typical test sets a pen and brush on its target, issues a drawing
 * call, then reads the image back and compares colours or the region touched. Reading matters as
 * well as drawing: a target keeps its painter open between calls, and fetching the image ends it.
 * Several tests therefore read, fill, resize or copy the image between drawings. Tools, clip and
 * draw mode stay on the target until changed, so later steps of a test build on the settings of
 * earlier ones.
 */
#include <QImage>
#include <QRegion>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "window/toolkit/xvt.h"
#include "window/toolkit/xvt_draw.h"
#include "window/toolkit/xvt_draw_p.h"
#include "window/toolkit/xvt_window_p.h"

namespace {

char program[] = "zelkor";
// Laid out like the argv of main, with a closing null that the count of 1 passed to xvt_app_create
// leaves out. Each fixture's SetUp passes it again, so a repeated call in one process must still
// answer 1.
char* arguments[] = {program, nullptr};

// Written as 0xRRGGBB with the top byte zero. That is the form pixels take once their alpha is
// masked off, so the two can be compared directly.
constexpr COLOR black = 0x000000u;
constexpr COLOR white = 0xFFFFFFu;
constexpr COLOR red = 0xFF0000u;
constexpr COLOR blue = 0x0000FFu;

// Each test draws on a fresh white pixmap of 40 x 30 pixels.
class XvtDraw : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(1, xvt_app_create(1, arguments));
        pm = xvt_pmap_create(xvtScreenWindow(), XVT_PIXMAP_DEFAULT, 40, 30, nullptr);
        ASSERT_NE(NULL_WIN, pm);
        // The counters take no target, so they are shared by the whole process. Resetting them
        // last means a test counts its own calls, not those made by an earlier test.
        xvtDrawCountersReset();
    }
    void TearDown() override { xvt_pmap_destroy(pm); }

    // QImage::pixel returns 0xAARRGGBB; the mask drops the alpha so that the result equals a
    // COLOR. The image is fetched anew on each call, so drawing done since the last read is
    // included.
    COLOR at(int x, int y) const { return xvtPixmapImage(pm)->pixel(x, y) & 0xFFFFFFu; }
    // Row y from x0 to x1 inclusive: '#' for black, 'r' red, 'b' blue, '.' white, '?' other.
    std::string row(int y, int x0 = 0, int x1 = 39) const {
        std::string s;
        for (int x = x0; x <= x1; ++x) {
            const COLOR c = at(x, y);
            s += c == black ? '#' : c == white ? '.' : c == red ? 'r' : c == blue ? 'b' : '?';
        }
        return s;
    }
    // Unlike row, this marks each pixel that is not white with '#', whatever its colour. Both ends
    // are inclusive: column(2, 0, 9) gives ten characters.
    std::string column(int x, int y0 = 0, int y1 = 29) const {
        std::string s;
        for (int y = y0; y <= y1; ++y)
            s += at(x, y) == white ? '.' : '#';
        return s;
    }
    // The pixels that are not white.
    QRegion drawn() const {
        // Built from single pixels, but QRegion merges touching ones. A solid block of 7 x 6
        // pixels thus compares equal to a region made from one QRect of that size, and the tests
        // rely on it to check shape and position in one step.
        QRegion region;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x)
                if (at(x, y) != white)
                    region += QRect(x, y, 1, 1);
        return region;
    }
    // A deep copy, so that drawing done afterwards cannot change it. Comparing against the live
    // image would compare it with itself.
    QImage snapshot() const { return xvtPixmapImage(pm)->copy(); }

    // The defaults give a solid pen one pixel wide. A PAT_HOLLOW pen switches the outline off,
    // which lets a test look at the fill alone.
    void pen(COLOR color, int width = 1, PAT_STYLE pat = PAT_SOLID, PEN_STYLE style = P_SOLID) {
        const CPEN p{static_cast<int16_t>(width), pat, style, color};
        xvt_dwin_set_cpen(pm, &p);
    }
    void brush(COLOR color, PAT_STYLE pat = PAT_SOLID) {
        const CBRUSH b{pat, color};
        xvt_dwin_set_cbrush(pm, &b);
    }
    // Takes horizontal before vertical, while PNT stores v first, so the order is swapped here.
    // The line runs from the position set first to the second point, and that point becomes the
    // new position.
    void line(int h0, int v0, int h1, int v1) {
        xvt_dwin_draw_set_pos(pm, PNT{static_cast<int16_t>(v0), static_cast<int16_t>(h0)});
        xvt_dwin_draw_line(pm, PNT{static_cast<int16_t>(v1), static_cast<int16_t>(h1)});
    }

    WINDOW pm = NULL_WIN;
};

// The order is top, left, bottom, right, with bottom and right exclusive. For example, rct(2, 3,
// 8, 10) covers the pixels of QRect(3, 2, 7, 6): 10 - 3 wide and 8 - 2 high.
RCT rct(int top, int left, int bottom, int right) {
    return RCT{static_cast<int16_t>(top), static_cast<int16_t>(left), static_cast<int16_t>(bottom),
               static_cast<int16_t>(right)};
}

TEST_F(XvtDraw, LinesLeaveOutTheirEndPixel) {
    // The start pixel is drawn and the end pixel is not, so direction matters. From 10 to 20 the
    // columns are 10 to 19; from 20 to 10 they are 11 to 20. A length of one draws a single pixel.
    struct Case {
        int h0, v0, h1, v1;
        int y;
        const char* expected; // row y, columns 0..24
    } cases[] = {
        {10, 5, 20, 5, 5, "..........##########....."},
        {20, 5, 10, 5, 5, "...........##########...."},
        {3, 5, 4, 5, 5, "...#....................."},
        {7, 5, 7, 5, 5, "........................."}, // no length: nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.h0 << "," << c.v0 << " -> " << c.h1 << "," << c.v1);
        xvtPixmapImage(pm)->fill(Qt::white);
        pen(black);
        line(c.h0, c.v0, c.h1, c.v1);
        EXPECT_EQ(c.expected, row(c.y, 0, 24));
        // A line without length leaves an empty region, whose bounding rectangle has height 0. The
        // others must stay within one row.
        EXPECT_EQ(drawn().boundingRect().height(), c.h0 == c.h1 ? 0 : 1);
    }

    // Vertical and diagonal lines stop before the end point too; the pen moves to it.
    xvtPixmapImage(pm)->fill(Qt::white);
    line(2, 4, 2, 9);
    EXPECT_EQ("....#####.", column(2, 0, 9));
    const PNT pos = xvt_dwin_get_pos(pm);
    EXPECT_EQ(9, pos.v);
    EXPECT_EQ(2, pos.h);
    xvtPixmapImage(pm)->fill(Qt::white);
    line(2, 9, 2, 4);
    EXPECT_EQ(".....#####", column(2, 0, 9));
    // Row 4 was left out by the upward line before it, which covered rows 5 to 9. Drawing down
    // again adds row 4 and, above all, leaves the pen at column 2, row 9 for the call that
    // follows.
    line(2, 4, 2, 9);
    xvt_dwin_draw_line(pm, PNT{12, 5});
    // The second line goes on from (2, 9) towards column 5, row 12 and sets (2, 9), (3, 10) and
    // (4, 11). Together with the vertical line this spans columns 2 to 4 and rows 4 to 11, hence 3
    // x 8.
    EXPECT_EQ(QRect(2, 4, 3, 8), drawn().boundingRect());
    EXPECT_EQ(black, at(4, 11));
    EXPECT_EQ(white, at(5, 12));

    // Backwards along the same diagonal: the other end is left out.
    xvtPixmapImage(pm)->fill(Qt::white);
    // Sets (5, 12), (4, 11) and (3, 10) and stops before (2, 9), so the box starts at (3, 10).
    line(5, 12, 2, 9);
    EXPECT_EQ(QRect(3, 10, 3, 3), drawn().boundingRect());
}

TEST_F(XvtDraw, WideLinesCoverTheirWidthAndStopBeforeTheEnd) {
    pen(red, 3);
    // Width spreads across the line and must not lengthen it: the columns are still 10 to 19, as
    // with a thin pen. A square cap at the ends would show up here as extra columns.
    line(10, 10, 20, 10);
    QRect box = drawn().boundingRect();
    EXPECT_EQ(3, box.height());
    EXPECT_EQ(10, box.left());
    EXPECT_EQ(19, box.right());
    EXPECT_EQ(red, at(15, 10));

    xvtPixmapImage(pm)->fill(Qt::white);
    line(20, 10, 10, 10);
    box = drawn().boundingRect();
    EXPECT_EQ(3, box.height());
    EXPECT_EQ(11, box.left());
    EXPECT_EQ(20, box.right());

    xvtPixmapImage(pm)->fill(Qt::white);
    // An even width has no middle pixel, so the test asks for two columns without saying on which
    // side of column 5 the second one lies. The rows run from 20 up to 5, leaving out the end at
    // 4.
    pen(red, 2);
    line(5, 20, 5, 4);
    box = drawn().boundingRect();
    EXPECT_EQ(2, box.width());
    EXPECT_EQ(5, box.top());
    EXPECT_EQ(20, box.bottom());
}

TEST_F(XvtDraw, RectanglesCoverTopLeftToBottomRightExclusive) {
    pen(red);
    brush(blue);
    const RCT r = rct(2, 3, 8, 10);
    xvt_dwin_draw_rect(pm, &r);
    // The region is the same as for a fill alone, so the outline takes the outermost pixels of the
    // rectangle and adds none around it.
    EXPECT_EQ(QRegion(QRect(3, 2, 7, 6)), drawn());
    EXPECT_EQ("...rrrrrrr..", row(2, 0, 11));
    EXPECT_EQ("...rbbbbbr..", row(3, 0, 11));
    EXPECT_EQ("...rrrrrrr..", row(7, 0, 11));

    // A wider pen keeps its outline inside the rectangle.
    xvtPixmapImage(pm)->fill(Qt::white);
    pen(red, 2);
    xvt_dwin_draw_rect(pm, &r);
    EXPECT_EQ(QRegion(QRect(3, 2, 7, 6)), drawn());
    // Row 4 lies clear of the two outline rows at the top (2 and 3) and at the bottom (6 and 7).
    // Its seven columns split into two red, three blue and two red.
    EXPECT_EQ("...rrbbbrr..", row(4, 0, 11));

    // Hollow pen: the fill reaches the edge; hollow brush: the inside stays.
    xvtPixmapImage(pm)->fill(Qt::white);
    pen(red, 1, PAT_HOLLOW);
    xvt_dwin_draw_rect(pm, &r);
    EXPECT_EQ("...bbbbbbb..", row(2, 0, 11));
    xvtPixmapImage(pm)->fill(Qt::white);
    pen(red);
    brush(blue, PAT_HOLLOW);
    xvt_dwin_draw_rect(pm, &r);
    EXPECT_EQ("...r.....r..", row(4, 0, 11));

    // Empty and inverted rectangles draw nothing.
    xvtPixmapImage(pm)->fill(Qt::white);
    brush(blue);
    // The first has top equal to bottom, the second has left 9 beyond right 4. The pen is still
    // solid red, so this also shows that no outline appears; an inverted rectangle is not turned
    // the right way round.
    for (const RCT& none : {rct(5, 5, 5, 9), rct(5, 9, 8, 4)})
        xvt_dwin_draw_rect(pm, &none);
    EXPECT_TRUE(drawn().isEmpty());
}

TEST_F(XvtDraw, OvalsAndRoundedRectanglesStayInsideTheirRectangle) {
    pen(red);
    brush(blue);
    const RCT r = rct(2, 4, 22, 34); // 30 x 20
    xvt_dwin_draw_oval(pm, &r);
    // Taken once and then queried, because drawn() reads the whole image and would be repeated for
    // each of the 600 pixels below.
    const QRegion oval = drawn();
    EXPECT_EQ(QRect(4, 2, 30, 20), oval.boundingRect());
    // Symmetric about both axes of the rectangle.
    for (int y = 2; y < 22; ++y)
        for (int x = 4; x < 34; ++x) {
            const bool in = oval.contains(QPoint(x, y));
            // With even sizes the axes fall between two pixels. Column x mirrors to 37 - x, so 4
            // pairs with 33, and row y mirrors to 23 - y, so 2 pairs with 21. An oval that is one
            // pixel off to a side fails here.
            EXPECT_EQ(in, oval.contains(QPoint(4 + 33 - x, y))) << x << "," << y;
            EXPECT_EQ(in, oval.contains(QPoint(x, 2 + 21 - y))) << x << "," << y;
        }
    EXPECT_EQ(white, at(4, 2));  // corner
    EXPECT_EQ(red, at(4, 12));   // left extreme, on the outline
    EXPECT_EQ(red, at(19, 2));   // top extreme
    EXPECT_EQ(blue, at(19, 12)); // inside
    EXPECT_EQ(white, at(3, 12));

    xvtPixmapImage(pm)->fill(Qt::white);
    xvt_dwin_draw_roundrect(pm, &r, 10, 8);
    EXPECT_EQ(QRect(4, 2, 30, 20), drawn().boundingRect());
    EXPECT_EQ(white, at(4, 2)); // the corner is rounded off
    EXPECT_EQ(red, at(19, 2));  // the edges are straight between the corners
    EXPECT_EQ(red, at(4, 12));
    EXPECT_EQ(red, at(33, 12));
    EXPECT_EQ(red, at(19, 21));
    EXPECT_EQ(blue, at(19, 12));
}

TEST_F(XvtDraw, PiesAndArcsRunCounterClockwiseFromStartToStop) {
    // Without an outline, the pixels near the radii belong to the fill alone, so the sample points
    // show which quarters are covered.
    pen(red, 1, PAT_HOLLOW);
    brush(blue);
    const RCT r = rct(0, 0, 20, 20); // centre 10, 10
    // From three o'clock to twelve o'clock: the upper right quarter.
    xvt_dwin_draw_pie(pm, &r, 20, 10, 10, 0);
    // One sample for each quarter around the centre (10, 10): (14, 5) upper right, (5, 5) upper
    // left, (14, 14) lower right and (5, 14) lower left. Swapping start and stop has to swap which
    // of them are blue.
    EXPECT_EQ(blue, at(14, 5));
    EXPECT_EQ(white, at(5, 5));
    EXPECT_EQ(white, at(14, 14));
    EXPECT_EQ(white, at(5, 14));
    // The other way round: three quarters.
    xvtPixmapImage(pm)->fill(Qt::white);
    xvt_dwin_draw_pie(pm, &r, 10, 0, 20, 10);
    EXPECT_EQ(white, at(14, 5));
    EXPECT_EQ(blue, at(5, 5));
    EXPECT_EQ(blue, at(14, 14));
    EXPECT_EQ(blue, at(5, 14));
    // Equal points: the whole ellipse.
    xvtPixmapImage(pm)->fill(Qt::white);
    xvt_dwin_draw_pie(pm, &r, 20, 10, 20, 10);
    EXPECT_EQ(QRect(0, 0, 20, 20), drawn().boundingRect());

    // On a wide ellipse the edge follows the ray through the stop point (45 degrees here).
    xvtPixmapImage(pm)->fill(Qt::white);
    const RCT wide = rct(0, 0, 20, 40); // centre 20, 10
    xvt_dwin_draw_pie(pm, &wide, 40, 10, 30, 0);
    // From the centre (20, 10) the stop point (30, 0) lies 10 right and 10 up. An angle of 45
    // degrees measured on a circle and then stretched to 40 x 20 would rise only 1 in 2 and leave
    // (27, 5), which is 7 right and 5 up, outside the pie. The angle has to allow for the
    // ellipse's proportions.
    EXPECT_EQ(blue, at(27, 5));  // below the ray
    EXPECT_EQ(white, at(23, 3)); // above it
    EXPECT_EQ(white, at(30, 12));

    // The arc is the curve alone, in the pen.
    xvtPixmapImage(pm)->fill(Qt::white);
    pen(red);
    xvt_dwin_draw_arc(pm, &r, 20, 10, 10, 0);
    // The curve starts at three o'clock and ends at twelve, its ends cut square.
    EXPECT_EQ(red, at(19, 9));
    EXPECT_EQ(red, at(10, 0));
    EXPECT_EQ(white, at(19, 10));
    EXPECT_EQ(white, at(14, 5));  // no fill
    EXPECT_EQ(white, at(15, 10)); // no radius
    EXPECT_EQ(white, at(0, 10));  // not the other side
    EXPECT_EQ(QRect(10, 0, 10, 10), drawn().boundingRect());

    // A pie with a pen is outlined along its radii too.
    xvtPixmapImage(pm)->fill(Qt::white);
    xvt_dwin_draw_pie(pm, &r, 20, 10, 10, 0);
    // The outlined radii lie within the quarter: row 9 is the last one above the centre line y =
    // 10, and column 10 is the first one to the right of x = 10.
    EXPECT_EQ(red, at(15, 9));
    EXPECT_EQ(red, at(10, 4));
    EXPECT_EQ(blue, at(14, 5));
}

TEST_F(XvtDraw, PolygonsAreFilledAndOutlinedThroughTheirVertices) {
    pen(red);
    brush(blue);
    const PNT triangle[] = {{2, 2}, {2, 22}, {22, 2}}; // v, h
    xvt_dwin_draw_polygon(pm, triangle, 3);
    EXPECT_EQ(red, at(2, 2));
    EXPECT_EQ(red, at(22, 2));
    EXPECT_EQ(red, at(2, 22));
    EXPECT_EQ(red, at(12, 2));
    // The slanted edge joins column 22, row 2 to column 2, row 22, so on it column and row add up
    // to 24, as at (12, 12). The sum is 12 at (6, 6), inside, and 32 at (16, 16), outside.
    EXPECT_EQ(red, at(12, 12));
    EXPECT_EQ(blue, at(6, 6));
    EXPECT_EQ(white, at(16, 16));
    // Vertices at 2 and 22 are both drawn, which makes 21 pixels each way. This differs from
    // rectangles, whose right and bottom edges are exclusive.
    EXPECT_EQ(QRect(2, 2, 21, 21), drawn().boundingRect());

    xvtPixmapImage(pm)->fill(Qt::white);
    // A single point encloses nothing, and a null array with a count of 3 must be turned down
    // before its points are read.
    xvt_dwin_draw_polygon(pm, triangle, 1);
    xvt_dwin_draw_polygon(pm, nullptr, 3);
    EXPECT_TRUE(drawn().isEmpty());
}

TEST_F(XvtDraw, PatternsLeaveGapsInTheirColour) {
    brush(black, PAT_HORZ);
    pen(black, 1, PAT_HOLLOW);
    const RCT r = rct(0, 0, 16, 16);
    xvt_dwin_draw_rect(pm, &r);
    const QRegion hatched = drawn();
    EXPECT_FALSE(hatched.isEmpty());
    EXPECT_LT(hatched.rectCount(), 16 * 16);
    // The distance between the hatch lines is left open. The test takes the first row that has any
    // colour and asks for it to be filled over all 16 columns, which tells horizontal lines from
    // other hatchings.
    EXPECT_EQ(std::string(16, '#'), row(hatched.boundingRect().top(), 0, 15));

    // The pattern pen sets every other pixel; dashes leave gaps.
    xvtPixmapImage(pm)->fill(Qt::white);
    pen(black, 1, PAT_RUBBER);
    line(0, 3, 10, 3);
    const std::string rubber = row(3, 0, 9);
    // Either phase is accepted, since what counts is that set and unset pixels alternate.
    EXPECT_TRUE(rubber == "#.#.#.#.#." || rubber == ".#.#.#.#.#") << rubber;
    pen(black, 1, PAT_SOLID, P_DASH);
    line(0, 5, 12, 5);
    // A dash sets four pixels and skips two, so the pattern repeats every six columns: 0 to 3,
    // then 6 to 9. A dot below sets one and skips two, giving columns 0, 3, 6 and 9.
    EXPECT_EQ("####..####..", row(5, 0, 11));
    pen(black, 1, PAT_SOLID, P_DOT);
    line(0, 7, 12, 7);
    EXPECT_EQ("#..#..#..#..", row(7, 0, 11));
}

TEST_F(XvtDraw, ExclusiveOrInvertsAndTwiceRestores) {
    // A background with colour, so that inversion is visible everywhere.
    pen(red, 1, PAT_HOLLOW);
    // The coloured band covers rows 0 to 14 and the rest stays white, so the rectangle drawn next
    // lies over both.
    brush(0x123456u);
    const RCT back = rct(0, 0, 15, 40);
    xvt_dwin_draw_rect(pm, &back);

    xvt_dwin_set_draw_mode(pm, M_XOR);
    pen(black);
    brush(black);
    const RCT r = rct(5, 5, 25, 35);
    xvt_dwin_draw_rect(pm, &r);
    // Black in M_XOR flips each bit of what is there: 0x123456 becomes 0xEDCBA9, and the white at
    // row 20 becomes 0x000000. Row 2 lies above the rectangle and keeps its colour.
    EXPECT_EQ(0xEDCBA9u, at(10, 10));
    EXPECT_EQ(0x000000u, at(10, 20));
    EXPECT_EQ(0x123456u, at(2, 2));

    const PNT poly[] = {{6, 6}, {6, 30}, {24, 18}};
    // The unary plus turns each lambda into a plain function pointer. Without it each would have
    // its own type, and the list could not be deduced as holding one.
    const auto shapes = {
        +[](WINDOW w, const RCT* r) { xvt_dwin_draw_rect(w, r); },
        +[](WINDOW w, const RCT* r) { xvt_dwin_draw_oval(w, r); },
        +[](WINDOW w, const RCT* r) { xvt_dwin_draw_roundrect(w, r, 8, 8); },
        +[](WINDOW w, const RCT* r) { xvt_dwin_draw_pie(w, r, 35, 15, 20, 5); },
        +[](WINDOW w, const RCT* r) { xvt_dwin_draw_arc(w, r, 35, 15, 20, 5); },
    };
    xvtPixmapImage(pm)->fill(Qt::white);
    // The band has to be laid down by copying, so the mode is switched back for this one
    // rectangle. It now takes the black brush, which gives a start image of black above white.
    xvt_dwin_set_draw_mode(pm, M_COPY);
    xvt_dwin_draw_rect(pm, &back);
    xvt_dwin_set_draw_mode(pm, M_XOR);
    const QImage start = snapshot();
    for (const PAT_STYLE fill : {PAT_SOLID, PAT_DIAGCROSS}) {
        brush(black, fill);
        int i = 0;
        for (auto shape : shapes) {
            SCOPED_TRACE(testing::Message() << "shape " << i++ << " fill " << fill);
            shape(pm, &r);
            // Without this check a shape that draws nothing would pass the restoring check below.
            // The second drawing has to touch exactly the pixels of the first.
            EXPECT_NE(start, snapshot());
            shape(pm, &r);
            EXPECT_EQ(start, snapshot());
        }
        xvt_dwin_draw_polygon(pm, poly, 3);
        EXPECT_NE(start, snapshot());
        xvt_dwin_draw_polygon(pm, poly, 3);
        EXPECT_EQ(start, snapshot());
    }
    // The patterned pen skips pixels, so restoring works only if the second line sets the same
    // ones as the first. The phase of the pattern must therefore depend on the line and not on
    // what was drawn before it.
    for (const PAT_STYLE pat : {PAT_SOLID, PAT_RUBBER}) {
        pen(black, 1, pat);
        line(2, 20, 38, 28);
        EXPECT_NE(start, snapshot());
        line(2, 20, 38, 28);
        EXPECT_EQ(start, snapshot());
    }
    xvt_dwin_draw_text(pm, 5, 20, "XOR", -1);
    EXPECT_NE(start, snapshot());
    xvt_dwin_draw_text(pm, 5, 20, "XOR", -1);
    EXPECT_EQ(start, snapshot());
}

TEST_F(XvtDraw, DrawModesCombineSourceAndDestinationBits) {
    // With S for the colour drawn and D for what lies below, the values follow bit by bit: M_OR is
    // S | D, M_CLEAR is D & ~S, and M_XOR is D ^ ~S, so 0x123456 ^ 0xFF00FF gives 0xED34A9. The
    // M_NOT_ modes do the same with S inverted; M_NOT_XOR is then D ^ S, or 0x12CB56.
    const struct {
        DRAW_MODE mode;
        COLOR expected; // 0x00FF00 drawn over 0x123456
    } cases[] = {
        {M_COPY, 0x00FF00u},    {M_OR, 0x12FF56u},        {M_XOR, 0xED34A9u},
        {M_CLEAR, 0x120056u},   {M_NOT_COPY, 0xFF00FFu},  {M_NOT_OR, 0xFF34FFu},
        {M_NOT_XOR, 0x12CB56u}, {M_NOT_CLEAR, 0x003400u},
    };
    pen(black, 1, PAT_HOLLOW);
    const RCT r = rct(0, 0, 4, 4);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode);
        // Filled through a QColor, because QImage::fill with a bare number takes it as a raw pixel
        // value in the image's own format. Each mode needs the same background again, as the one
        // before has changed it.
        xvtPixmapImage(pm)->fill(QColor::fromRgb(0x123456u));
        xvt_dwin_set_draw_mode(pm, c.mode);
        brush(0x00FF00u);
        xvt_dwin_draw_rect(pm, &r);
        EXPECT_EQ(c.expected, at(1, 1));
        EXPECT_EQ(0x123456u, at(5, 5));
    }
}

TEST_F(XvtDraw, ClippingStopsAtTheClipEdge) {
    RCT clip{};
    // The return value tells whether a clip is set. Without one it is 0, yet the rectangle is
    // still filled in, with the whole target of 40 x 30.
    EXPECT_EQ(0, xvt_dwin_get_clip(pm, &clip));
    EXPECT_EQ(30, clip.bottom);
    EXPECT_EQ(40, clip.right);

    const RCT c = rct(5, 10, 15, 20);
    xvt_dwin_set_clip(pm, &c);
    EXPECT_EQ(1, xvt_dwin_get_clip(pm, &clip));
    EXPECT_EQ(5, clip.top);
    EXPECT_EQ(10, clip.left);
    EXPECT_EQ(15, clip.bottom);
    EXPECT_EQ(20, clip.right);

    brush(black);
    const RCT all = rct(0, 0, 30, 40);
    xvt_dwin_draw_rect(pm, &all);
    pen(black);
    line(0, 3, 40, 25);
    xvt_dwin_draw_text(pm, 0, 20, "Clipped text", -1);
    // The rectangle alone would fill the clip of 10 x 10. The line and the text, which start at
    // column 0 to its left, must add nothing outside it.
    EXPECT_EQ(QRegion(QRect(10, 5, 10, 10)), drawn());

    // No rectangle: drawing reaches everywhere again. An empty clip lets nothing through.
    xvt_dwin_set_clip(pm, nullptr);
    EXPECT_EQ(0, xvt_dwin_get_clip(pm, &clip));
    xvt_dwin_draw_rect(pm, &all);
    EXPECT_EQ(QRect(0, 0, 40, 30), drawn().boundingRect());
    xvtPixmapImage(pm)->fill(Qt::white);
    // Top equals bottom, so no pixel lies inside. This must not be mistaken for having no clip,
    // which would let the rectangle cover the whole pixmap.
    const RCT empty = rct(5, 10, 5, 20);
    xvt_dwin_set_clip(pm, &empty);
    xvt_dwin_draw_rect(pm, &all);
    EXPECT_TRUE(drawn().isEmpty());
}

TEST_F(XvtDraw, ToolsAreKeptPerTargetAndCounted) {
    DRAW_CTOOLS tools{};
    xvt_dwin_get_draw_ctools(pm, &tools);
    EXPECT_EQ(PAT_SOLID, tools.pen.pat);
    EXPECT_EQ(black, tools.pen.color);
    EXPECT_EQ(M_COPY, tools.mode);

    tools.opaque_text = 1;
    tools.back_color = red;
    xvt_dwin_set_draw_ctools(pm, &tools);
    // Each helper below makes one set call. Every one changes its own part of the tools, so the
    // opaque_text set through the whole structure must still be 1 when read back.
    pen(blue, 2);
    brush(red, PAT_CROSS);
    xvt_dwin_set_draw_mode(pm, M_XOR);
    xvt_dwin_set_fore_color(pm, blue);
    xvt_dwin_set_back_color(pm, white);

    DRAW_CTOOLS now{};
    xvt_dwin_get_draw_ctools(pm, &now);
    EXPECT_EQ(1, now.opaque_text);
    EXPECT_EQ(2, now.pen.width);
    EXPECT_EQ(PAT_CROSS, now.brush.pat);
    EXPECT_EQ(M_XOR, now.mode);
    EXPECT_EQ(blue, now.fore_color);
    EXPECT_EQ(white, now.back_color);

    // Another target is untouched.
    const WINDOW other = xvt_pmap_create(pm, XVT_PIXMAP_DEFAULT, 2, 2, nullptr);
    // The other pixmap was created with pm as its parent while pm was in M_XOR. It must start from
    // the default mode, not from its parent's.
    xvt_dwin_get_draw_ctools(other, &now);
    EXPECT_EQ(M_COPY, now.mode);
    xvt_pmap_destroy(other);

    const XvtDrawCounters& sent = xvtDrawCounters();
    // The count of 1 covers the single xvt_dwin_set_draw_ctools call. The tools were also read
    // three times by now, and the part setters ran as well, and neither may add to it.
    EXPECT_EQ(1, sent.ctools);
    EXPECT_EQ(1, sent.pen);
    EXPECT_EQ(1, sent.brush);
    EXPECT_EQ(1, sent.mode);
    EXPECT_EQ(1, sent.fore);
    EXPECT_EQ(1, sent.back);
    xvtDrawCountersReset();
    EXPECT_EQ(0, xvtDrawCounters().pen);
}

TEST_F(XvtDraw, StaleHandlesAndMissingArgumentsDrawNothing) {
    const WINDOW gone = xvt_pmap_create(pm, XVT_PIXMAP_DEFAULT, 4, 4, nullptr);
    xvt_pmap_destroy(gone);
    const RCT r = rct(0, 0, 4, 4);
    // Calls on the destroyed handle have to return without drawing, even when, as with the pen
    // below, the argument is null too. Calls on pm with null arguments are judged by its pixels,
    // which must all stay white.
    xvt_dwin_draw_rect(gone, &r);
    xvt_dwin_set_cpen(gone, nullptr);
    xvt_dwin_draw_line(gone, PNT{1, 1});
    xvt_dwin_draw_text(gone, 1, 1, "x", 1);
    xvt_dwin_draw_rect(pm, nullptr);
    xvt_dwin_draw_oval(pm, nullptr);
    xvt_dwin_draw_text(pm, 1, 10, nullptr, 3);
    EXPECT_EQ(nullptr, xvt_dwin_get_draw_ctools(pm, nullptr));
    RCT clip{};
    EXPECT_EQ(0, xvt_dwin_get_clip(gone, &clip));
    EXPECT_TRUE(drawn().isEmpty());
}

TEST_F(XvtDraw, TextStartingBeforeTheTargetOrItsClipIsDrawnWhereItReaches) {
    xvt_dwin_set_font_family(pm, "DejaVu Sans");
    xvt_dwin_set_font_size(pm, 10);
    const char text[] = "Wide enough text";
    // The text is started 40 pixels left of the pixmap, so it must be wider than that to show at
    // all. More than 60 leaves over 20 columns visible, whatever the exact width of the font.
    ASSERT_GT(xvt_dwin_get_text_width(pm, text, -1), 60);
    xvt_dwin_draw_text(pm, -40, 12, text, -1);
    EXPECT_FALSE(drawn().isEmpty());
    EXPECT_LE(drawn().boundingRect().bottom(), 14);

    xvtPixmapImage(pm)->fill(Qt::white);
    // Columns 30 to 39 stay open. The text starts at 0 and is over 60 wide, so its start is cut
    // away but it still crosses the clip. Skipping text just because its origin lies outside would
    // fail here.
    const RCT c = rct(0, 30, 30, 40);
    xvt_dwin_set_clip(pm, &c);
    xvt_dwin_draw_text(pm, 0, 24, text, -1);
    EXPECT_FALSE(drawn().isEmpty());
    EXPECT_GE(drawn().boundingRect().left(), 30);
    // Text starting after the clip's edge draws nothing.
    xvtPixmapImage(pm)->fill(Qt::white);
    const RCT left = rct(0, 0, 30, 10);
    xvt_dwin_set_clip(pm, &left);
    xvt_dwin_draw_text(pm, 20, 24, text, -1);
    EXPECT_TRUE(drawn().isEmpty());
}

// The same drawing twice: once reading the pixels after every call, so that each call starts
// on a new painter, and once without reading until the end, so that every call finds the
// painter as the calls before left it (tools, modes, clips and fonts changing in between).
TEST(XvtDrawKept, DrawingWithoutReadingInBetweenDrawsWhatReadingAfterEachCallDraws) {
    ASSERT_EQ(1, xvt_app_create(1, arguments));
    const auto pixmap = [] {
        return xvt_pmap_create(xvtScreenWindow(), XVT_PIXMAP_DEFAULT, 120, 70, nullptr);
    };
    const WINDOW source = pixmap();
    const CBRUSH sourceBrush{PAT_SOLID, blue};
    xvt_dwin_set_cbrush(source, &sourceBrush);
    const RCT sourceRect = rct(10, 10, 30, 40);
    xvt_dwin_draw_rect(source, &sourceRect);

    const auto pnt = [](int h, int v) {
        return PNT{static_cast<int16_t>(v), static_cast<int16_t>(h)};
    };
    const auto draw = [&](WINDOW t, bool readEach) {
        // Reading one pixel is enough to end the open painter. The value itself is of no interest,
        // and in the run without reading this does nothing.
        const auto drawn = [&] {
            if (readEach)
                (void)xvtPixmapImage(t)->pixel(0, 0);
        };
        const auto setPen = [t](COLOR color, int width, PAT_STYLE pat, PEN_STYLE style) {
            const CPEN p{static_cast<int16_t>(width), pat, style, color};
            xvt_dwin_set_cpen(t, &p);
        };
        const auto setBrush = [t](COLOR color, PAT_STYLE pat) {
            const CBRUSH b{pat, color};
            xvt_dwin_set_cbrush(t, &b);
        };
        const auto setClip = [t](int top, int left, int bottom, int right) {
            const RCT c = rct(top, left, bottom, right);
            xvt_dwin_set_clip(t, &c);
        };
        const RCT all = rct(0, 0, 70, 90);
        const RCT box = rct(5, 5, 40, 50);
        const RCT other = rct(20, 30, 65, 85);
        setClip(10, 10, 50, 60);
        setBrush(red, PAT_SOLID);
        xvt_dwin_draw_rect(t, &all);
        drawn();
        xvt_dwin_set_clip(t, nullptr);
        setPen(black, 1, PAT_SOLID, P_SOLID);
        xvt_dwin_draw_set_pos(t, pnt(0, 0));
        xvt_dwin_draw_line(t, pnt(89, 40));
        drawn();
        // Beside the line, where the clip that left out its end pixel did not reach.
        const RCT beside = rct(10, 95, 30, 115);
        xvt_dwin_draw_rect(t, &beside);
        drawn();
        // Starts without a new position, so it goes on from (89, 40), where the first line ended.
        // The rectangle drawn in between must not have moved the pen.
        xvt_dwin_draw_line(t, pnt(3, 69));
        drawn();
        setClip(30, 0, 60, 45);
        xvt_dwin_draw_line(t, pnt(80, 5));
        drawn();
        setPen(blue, 3, PAT_SOLID, P_DASH);
        xvt_dwin_draw_line(t, pnt(10, 60));
        drawn();
        xvt_dwin_set_clip(t, nullptr);
        setPen(red, 2, PAT_SOLID, P_SOLID);
        setBrush(blue, PAT_CROSS);
        // The points are in an order that makes two edges cross, giving a bow tie, so the fill of
        // a self-crossing outline is compared as well.
        const PNT star[] = {pnt(10, 10), pnt(80, 60), pnt(80, 10), pnt(10, 60)};
        xvt_dwin_draw_polygon(t, star, 4);
        drawn();
        xvt_dwin_set_font_family(t, "DejaVu Sans");
        xvt_dwin_set_font_size(t, 8);
        xvt_dwin_draw_text(t, 5, 15, "Small", -1);
        drawn();
        xvt_dwin_set_font_size(t, 16);
        xvt_dwin_set_font_style(t, XVT_FS_BOLD | XVT_FS_UNDERLINE);
        xvt_dwin_draw_text(t, 5, 40, "Large", -1);
        drawn();
        setClip(0, 0, 70, 30);
        xvt_dwin_draw_text(t, 5, 60, "Clipped", -1);
        drawn();
        xvt_dwin_set_clip(t, nullptr);
        // From here on the result depends on the pixels below. A difference left by an earlier
        // call is carried along instead of being covered up.
        xvt_dwin_set_draw_mode(t, M_XOR);
        setPen(black, 1, PAT_RUBBER, P_SOLID);
        setBrush(black, PAT_SOLID);
        xvt_dwin_draw_rect(t, &box);
        drawn();
        xvt_dwin_draw_oval(t, &other);
        drawn();
        xvt_dwin_draw_text(t, 20, 50, "Inverted", -1);
        drawn();
        xvt_dwin_draw_set_pos(t, pnt(0, 69));
        xvt_dwin_draw_line(t, pnt(89, 0));
        drawn();
        xvt_dwin_set_draw_mode(t, M_COPY);
        // The third number, 900, turns the text by 90 degrees. The turn must not leak into the
        // drawings that follow on the same painter.
        xvt_dwin_set_font_native_desc(t, "QT01/9/400/900/1/0/0/DejaVu Serif");
        DRAW_CTOOLS tools{};
        xvt_dwin_get_draw_ctools(t, &tools);
        tools.opaque_text = 1;
        tools.back_color = 0x00FF00u;
        xvt_dwin_set_draw_ctools(t, &tools);
        xvt_dwin_draw_text(t, 70, 65, "Up", -1);
        drawn();
        const RCT from = rct(10, 10, 30, 40);
        const RCT to = rct(40, 50, 70, 90);
        // The source rectangle is 30 x 20 and the destination 40 x 30, so the pixmap is stretched.
        // The source has not been read since it was drawn on, so its own pending drawing must
        // arrive here too.
        xvt_dwin_draw_pmap(t, source, &to, &from);
        drawn();
        xvt_dwin_draw_pie(t, &box, 0, 0, 50, 40);
        drawn();
        setPen(red, 1, PAT_SOLID, P_DOT);
        xvt_dwin_draw_arc(t, &other, 85, 20, 30, 65);
        drawn();
        const RCT round = rct(2, 60, 30, 88);
        xvt_dwin_draw_roundrect(t, &round, 10, 8);
        drawn();
    };
    const WINDOW reading = pixmap();
    const WINDOW kept = pixmap();
    draw(reading, true);
    draw(kept, false);
    // Copied before the other pixmap is looked at. The blank image below guards against both runs
    // drawing nothing and so agreeing.
    const QImage expected = xvtPixmapImage(reading)->copy();
    QImage blank(expected.size(), expected.format());
    blank.fill(Qt::white);
    EXPECT_NE(blank, expected);
    EXPECT_EQ(expected, *xvtPixmapImage(kept));
    xvt_pmap_destroy(reading);
    xvt_pmap_destroy(kept);
    xvt_pmap_destroy(source);
}

class XvtDrawWindow : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(1, xvt_app_create(1, arguments));
        // Screen position 100, 100 with exclusive edges gives a client area 60 wide and 40 high,
        // the size the tests below count on.
        const RCT r = rct(100, 100, 140, 160);
        win = xvt_win_create(W_DOC, &r, "Drawing", 0, NULL_WIN, WSF_INVISIBLE, EM_ALL, handler, 0);
        ASSERT_NE(NULL_WIN, win);
    }
    void TearDown() override { xvt_vobj_destroy(win); }
    static int32_t handler(intptr_t, EVENT*) { return 0; }
    // Looks the window up by its handle on each call and goes through backing(), which ends an
    // open painter. Code that wants to see the painter still open has to avoid this call.
    QImage& image() { return xvtWindowFind(win)->backing(); }

    WINDOW win = NULL_WIN;
};

TEST_F(XvtDrawWindow, DrawingGoesIntoTheBackingImage) {
    ASSERT_EQ(QSize(60, 40), image().size());
    const CBRUSH b{PAT_SOLID, red};
    xvt_dwin_set_cbrush(win, &b);
    const RCT r = rct(10, 10, 20, 30);
    xvt_dwin_draw_rect(win, &r);
    EXPECT_EQ(red, image().pixel(15, 15) & 0xFFFFFFu);
    // No pen was set, so the default solid black one outlines the rectangle and takes its corner
    // pixel, while the red fill shows further in.
    EXPECT_EQ(black, image().pixel(10, 10) & 0xFFFFFFu);
}

TEST_F(XvtDrawWindow, ScrollingMovesPixelsAndInvalidatesTheUncoveredStrip) {
    image().fill(Qt::white);
    // Cleared before the mark is drawn. The comparison at the end thus also shows that plain
    // drawing adds nothing to the invalid region.
    xvtWindowFind(win)->invalid = QRegion();
    const CPEN hollow{1, PAT_HOLLOW, P_SOLID, black};
    xvt_dwin_set_cpen(win, &hollow);
    const CBRUSH b{PAT_SOLID, red};
    xvt_dwin_set_cbrush(win, &b);
    const RCT mark = rct(10, 10, 12, 12);
    xvt_dwin_draw_rect(win, &mark);

    const RCT area = rct(0, 0, 30, 40);
    xvt_dwin_scroll_rect(win, &area, 5, -3);
    // Moving by 5 right and 3 up takes the mark's pixel (11, 11) to (16, 8). Its old place
    // receives what was at (6, 14), which is white.
    EXPECT_EQ(red, image().pixel(16, 8) & 0xFFFFFFu);
    EXPECT_EQ(white, image().pixel(11, 11) & 0xFFFFFFu);
    // Of the 40 x 30 area, the moved pixels still cover columns 5 to 39 and rows 0 to 26, or 35 x
    // 27. What remains is a strip of five columns on the left and three rows at the bottom.
    const QRegion expected = QRegion(QRect(0, 0, 40, 30)) - QRegion(QRect(5, 0, 35, 27));
    EXPECT_EQ(expected, xvtWindowFind(win)->invalid);

    // Pixels outside the rectangle stay where they are.
    const RCT outside = rct(32, 50, 36, 54);
    xvt_dwin_draw_rect(win, &outside);
    xvt_dwin_scroll_rect(win, &area, -10, 0);
    EXPECT_EQ(red, image().pixel(52, 34) & 0xFFFFFFu);
}

TEST_F(XvtDrawWindow, ReadingBetweenDrawingsSeesEveryDrawingAndCopiesStayAsTheyWere) {
    XvtWindow* window = xvtWindowFind(win);
    image().fill(Qt::white);
    const CPEN hollow{1, PAT_HOLLOW, P_SOLID, black};
    xvt_dwin_set_cpen(win, &hollow);
    const CBRUSH redBrush{PAT_SOLID, red};
    xvt_dwin_set_cbrush(win, &redBrush);
    const RCT first = rct(5, 5, 15, 15);
    xvt_dwin_draw_rect(win, &first);
    // The painter stays open between drawings and ends when the pixels are read.
    EXPECT_NE(nullptr, window->painter);
    EXPECT_EQ(red, image().pixel(10, 10) & 0xFFFFFFu);
    EXPECT_EQ(nullptr, window->painter);

    // A QImage copy shares its pixels until one side is changed. The next drawing must therefore
    // separate the two, or the copy would show the blue rectangle and the line as well.
    const QImage copy = image();
    const CBRUSH blueBrush{PAT_SOLID, blue};
    xvt_dwin_set_cbrush(win, &blueBrush);
    const RCT second = rct(20, 30, 30, 40);
    xvt_dwin_draw_rect(win, &second);
    const CPEN line{1, PAT_SOLID, P_SOLID, black};
    xvt_dwin_set_cpen(win, &line);
    xvt_dwin_draw_set_pos(win, PNT{0, 0});
    xvt_dwin_draw_line(win, PNT{30, 30});
    EXPECT_EQ(blue, image().pixel(35, 25) & 0xFFFFFFu);
    // The diagonal line crosses the red square, so (10, 10) is black by now. The point (12, 8)
    // lies off the diagonal and still shows the first drawing.
    EXPECT_EQ(red, image().pixel(12, 8) & 0xFFFFFFu);
    EXPECT_EQ(black, image().pixel(1, 1) & 0xFFFFFFu);
    EXPECT_EQ(white, copy.pixel(35, 25) & 0xFFFFFFu) << "a copy taken before does not change";
    EXPECT_EQ(white, copy.pixel(1, 1) & 0xFFFFFFu);

    // Once more after reading: the third drawing joins the others.
    xvt_dwin_draw_set_pos(win, PNT{39, 0});
    xvt_dwin_draw_line(win, PNT{39, 60});
    EXPECT_EQ(black, image().pixel(30, 39) & 0xFFFFFFu);
    EXPECT_EQ(blue, image().pixel(35, 25) & 0xFFFFFFu);
}

TEST_F(XvtDrawWindow, ResizingBetweenDrawingsKeepsTheDrawingAndDrawsOnTheNewImage) {
    image().fill(Qt::white);
    const CPEN hollow{1, PAT_HOLLOW, P_SOLID, black};
    xvt_dwin_set_cpen(win, &hollow);
    const CBRUSH redBrush{PAT_SOLID, red};
    xvt_dwin_set_cbrush(win, &redBrush);
    const RCT first = rct(5, 5, 15, 15);
    xvt_dwin_draw_rect(win, &first);

    const RCT larger = rct(100, 100, 180, 220);
    // The move comes while the painter from the first rectangle may still be open on the old
    // image. That drawing has to be carried over before the image is replaced.
    xvt_vobj_move(win, &larger);
    // Reads the member directly and not through backing(), so this check does not itself end a
    // painter and hide what the resize did.
    ASSERT_EQ(QSize(120, 80), xvtWindowFind(win)->image.size());
    const CBRUSH blueBrush{PAT_SOLID, blue};
    xvt_dwin_set_cbrush(win, &blueBrush);
    const RCT second = rct(60, 90, 70, 110);
    xvt_dwin_draw_rect(win, &second);
    // This point lies outside the former 60 x 40, so it can be blue only if drawing now goes to
    // the new image.
    EXPECT_EQ(blue, image().pixel(100, 65) & 0xFFFFFFu);
    EXPECT_EQ(red, image().pixel(10, 10) & 0xFFFFFFu);

    const RCT smaller = rct(100, 100, 120, 130);
    // Drawn in blue over the red square and not read before the window shrinks, so the change of
    // (10, 10) to blue shows that pending drawing survives shrinking too.
    xvt_dwin_draw_rect(win, &first);
    xvt_vobj_move(win, &smaller);
    xvt_dwin_set_cbrush(win, &redBrush);
    const RCT third = rct(0, 20, 20, 30);
    xvt_dwin_draw_rect(win, &third);
    ASSERT_EQ(QSize(30, 20), image().size());
    EXPECT_EQ(blue, image().pixel(10, 10) & 0xFFFFFFu);
    EXPECT_EQ(red, image().pixel(25, 19) & 0xFFFFFFu);
}

TEST_F(XvtDrawWindow, AShownWindowShowsEachDrawing) {
    const RCT r = rct(100, 100, 140, 160);
    const WINDOW shown = xvt_win_create(W_DOC, &r, "Shown", 0, NULL_WIN, 0, EM_ALL, handler, 0);
    ASSERT_NE(NULL_WIN, shown);
    QWidget* widget = xvtWindowFind(shown)->widget();
    ASSERT_NE(nullptr, widget);
    // grab() has the widget paint itself into a pixmap, so this sees what the widget shows and not
    // just the backing image. Grabbing between the two rectangles checks that drawing goes on
    // after a paint.
    const auto seen = [widget](int x, int y) {
        return widget->grab().toImage().pixel(x, y) & 0xFFFFFFu;
    };
    const CBRUSH redBrush{PAT_SOLID, red};
    xvt_dwin_set_cbrush(shown, &redBrush);
    const RCT first = rct(5, 5, 15, 15);
    xvt_dwin_draw_rect(shown, &first);
    EXPECT_EQ(red, seen(10, 10));
    const CBRUSH blueBrush{PAT_SOLID, blue};
    xvt_dwin_set_cbrush(shown, &blueBrush);
    const RCT second = rct(20, 30, 30, 40);
    xvt_dwin_draw_rect(shown, &second);
    EXPECT_EQ(blue, seen(35, 25));
    EXPECT_EQ(red, seen(10, 10));
    xvt_vobj_destroy(shown);
}

} // namespace
