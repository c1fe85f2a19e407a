// The window's drawing primitives on a hidden window: line ends, rectangle cells, inversion,
// arcs, clipping, rotated text, and the lazy sending of the tool.
#include "tests/graphics/draw/draw_fixture.h"

#include "foundation/utilities/utl_system.h"

namespace {

// Draws lines, rectangles, arcs, polygons and text in the window's logical units, 14 to a device
// pixel at scale 1:1, and compares the pixels of the backing image. Points and cells are given as
// row then column, while pixel() and isWhite() take the column first. The line ends run as a table
// of LineCase values; the other tests set up their own tool, font, clip or scale. The last group
// counts what reaches the toolkit, reading the counters through a reference, so that calls made
// later show in it too.
struct LineCase {
    const char* name;
    PNT from;
    PNT to;
    int fixed; // the row (horizontal lines) or column (vertical lines) drawn on
    bool horizontal;
    const char* expected;
};

// googletest finds this overload by argument lookup and prints the case's name in a failure
// instead of the struct's bytes.
void PrintTo(const LineCase& c, std::ostream* os) {
    *os << c.name;
}

class WinDrawLineTest : public DrawTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(WinDrawLineTest, OnePixelPenCoversBothEnds) {
    const LineCase& c = GetParam();
    WinTool tool = solidTool(black);
    window->WinToolSet(&tool);
    window->WinMoveTo(at(c.from.v, c.from.h));
    window->WinDrawLine(at(c.to.v, c.to.h));
    // The text has one character per pixel, starting at pixel 0: marks at 10 to 20 are eleven
    // pixels, both ends included.
    EXPECT_EQ(c.expected, c.horizontal ? row(c.fixed) : column(c.fixed));
    // The pen position is the end asked for, not the extended one.
    EXPECT_EQ(c.to.v, window->winPenPosition.v);
    EXPECT_EQ(c.to.h, window->winPenPosition.h);
}

// The PNT braces are row, then column. Both directions of a line share one expected text, because
// the extra end pixel must lie on the side the line heads for. The name function's result becomes
// part of the test name, so names must stay unique and free of punctuation.
INSTANTIATE_TEST_SUITE_P(
    Ends, WinDrawLineTest,
    ::testing::Values(
        LineCase{"Rightwards", {5, 10}, {5, 20}, 5, true, "..........###########........."},
        LineCase{"Leftwards", {5, 20}, {5, 10}, 5, true, "..........###########........."},
        LineCase{"Downwards", {3, 7}, {9, 7}, 7, false, "...#######...................."},
        LineCase{"Upwards", {9, 7}, {3, 7}, 7, false, "...#######...................."},
        LineCase{"ZeroLength", {5, 5}, {5, 5}, 5, false, ".....#........................"}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

TEST_F(DrawTest, WidePenLineIsNotExtended) {
    WinTool tool = solidTool(black);
    tool.penWidth = 2;
    window->WinToolSet(&tool);
    EXPECT_EQ(2, window->winPenWidthDevice);
    window->WinMoveTo(at(10, 10));
    // Columns 10 to 19 are inked: the wide pen leaves out column 20, which a one-pixel pen would
    // cover.
    window->WinDrawLine(at(10, 20));
    const QRect box = inked();
    EXPECT_EQ(10, box.left());
    EXPECT_EQ(19, box.right());
}

TEST_F(DrawTest, DiagonalLineIsNotExtended) {
    WinTool tool = solidTool(black);
    window->WinToolSet(&tool);
    window->WinMoveTo(at(0, 0));
    // The end pixel is added to horizontal and vertical lines but not here, so the line stops at
    // (4, 4).
    window->WinDrawLine(at(5, 5));
    EXPECT_FALSE(isWhite(4, 4));
    EXPECT_TRUE(isWhite(5, 5));
}

TEST_F(DrawTest, UnscaledOnePixelPenExtendsAfterAWidePen) {
    WinTool tool = solidTool(black);
    tool.penWidth = 3;
    window->WinToolSet(&tool);
    // The window goes from width 3 to an unscaled width 1. The end rule must follow the present
    // width, not the one before.
    tool.penWidth = 1;
    tool.widthScaled = 0;
    window->WinToolSet(&tool);
    window->WinMoveTo(at(5, 10));
    window->WinDrawLine(at(5, 20));
    EXPECT_EQ("..........###########.........", row(5));
}

TEST_F(DrawTest, RectangleCoversItsCellsAtOneToOne) {
    WinTool tool = solidTool(black);
    window->WinToolSet(&tool);
    // 28 units across and 14 down are two pixels by one, with no outline beyond them.
    LRCT r{0, 0, 14, 28};
    window->WinDrawRect(&r);
    EXPECT_EQ(QRect(0, 0, 2, 1), inked());
}

TEST_F(DrawTest, RectangleAtTwoToOneEndsAfterItsLastCell) {
    WinTool tool = solidTool(black);
    window->WinToolSet(&tool);
    window->WinScaleSet(2, 1);
    // The last 14-unit cell of the rectangle starts at device 2: one device unit.
    LRCT r{14, 14, 28, 28};
    window->WinDrawRect(&r);
    EXPECT_EQ(QRect(2, 2, 1, 1), inked());
    // Ink left from the first rectangle could hide a missing corner of the second.
    image().fill(Qt::white);
    // The last cell starts at 42 - 14 = 28, which is device 4, and takes one device unit, so
    // pixels 2 to 4 are inked. Scaling the edge 42 itself would give 6 and a rectangle one pixel
    // larger each way.
    LRCT wider{14, 14, 42, 42};
    window->WinDrawRect(&wider);
    EXPECT_EQ(QRect(2, 2, 3, 3), inked());
}

TEST_F(DrawTest, InvertingTwiceRestoresEveryPixel) {
    WinTool tool = solidTool(red);
    window->WinToolSet(&tool);
    LRCT shape = cells(5, 5, 40, 60);
    window->WinDrawOval(&shape);
    tool = solidTool(blue);
    window->WinToolSet(&tool);
    LRCT bar = cells(20, 0, 25, 100);
    window->WinDrawRect(&bar);
    // copy() gives the snapshot pixels of its own, which later drawing cannot change.
    const QImage before = image().copy();

    LRCT r = cells(10, 10, 50, 80);
    window->WinRectInvert(&r);
    EXPECT_NE(before, image());
    // Row 30 is inside the oval but below the bar, which covers rows 20 to 24; row 22, read next,
    // is on the bar.
    EXPECT_EQ(0x00FFFFu, pixel(30, 30)) << "red inverts to cyan";
    EXPECT_EQ(0xFFFF00u, pixel(30, 22)) << "blue inverts to yellow";
    EXPECT_EQ(0x000000u, pixel(79, 49)) << "white inverts to black up to the last cell";
    EXPECT_TRUE(isWhite(80, 49));
    window->WinRectInvert(&r);
    EXPECT_EQ(before, image());

    // The window's own tool is back.
    WinTool now;
    window->WinToolGet(&now);
    EXPECT_EQ(blue, now.foreColor);
    EXPECT_EQ(eWinDrawModeCopy, now.drawMode);
}

TEST_F(DrawTest, RectClearFillsWithTheColourAndKeepsTheTool) {
    WinTool tool = solidTool(blue);
    window->WinToolSet(&tool);
    LRCT r = cells(2, 3, 6, 9);
    window->WinRectClear(&r, red);
    // Rows 2 to 5 and columns 3 to 8: six wide, four high. The corner read next is red as well, so
    // the fill has no border in the tool's blue.
    EXPECT_EQ(QRect(3, 2, 6, 4), inked());
    EXPECT_EQ(0xFF0000u, pixel(3, 2));
    EXPECT_EQ(0xFF0000u, pixel(5, 4));
    WinTool now;
    window->WinToolGet(&now);
    EXPECT_EQ(blue, now.foreColor);
}

TEST_F(DrawTest, ArcFillsTheWedgeAndOutlinesOnlyTheCurve) {
    WinTool tool;
    WinToolSystemGet(&tool);
    tool.penType = eWinPenBack; // red outline
    tool.backColor = red;
    tool.brushType = eWinBrushFore; // blue fill
    tool.foreColor = blue;
    window->WinToolSet(&tool);
    // The ellipse of the device square 0..40, from its right end counter-clockwise to its top.
    LRCT r = cells(0, 0, 41, 41);
    // The two points are column then row: from (40, 20), the right end, to (20, 0), the top. The
    // wedge is therefore the upper right quarter.
    window->WinDrawArc(&r, 40 * 14, 20 * 14, 20 * 14, 0);

    EXPECT_EQ(0x0000FFu, pixel(30, 10)) << "inside the wedge";
    EXPECT_TRUE(isWhite(10, 30)) << "outside the wedge";
    int curve = 0;
    // The scan covers that quarter. The curve spans the 21 columns 20 to 40, so an unbroken
    // outline gives at least 21 red pixels.
    for (int v = 0; v <= 20; ++v)
        for (int h = 20; h <= 40; ++h)
            if (pixel(h, v) == 0xFF0000u)
                ++curve;
    EXPECT_GT(curve, 20) << "the curve is outlined";
    // Both radius scans stop short of the curve, which is red at column 40 and at row 0, and leave
    // out the centre.
    for (int h = 21; h < 36; ++h)
        EXPECT_NE(0xFF0000u, pixel(h, 20)) << "horizontal radius at " << h;
    for (int v = 5; v < 20; ++v)
        EXPECT_NE(0xFF0000u, pixel(20, v)) << "vertical radius at " << v;

    WinTool now;
    window->WinToolGet(&now);
    EXPECT_EQ(eWinPenBack, now.penType);
}

TEST_F(DrawTest, PolygonIsFilledAndSkipsBadCounts) {
    WinTool tool = solidTool(black);
    window->WinToolSet(&tool);
    // A null array with a positive count and a valid array with count 0 must both leave the image
    // untouched.
    window->WinDrawPolygon(nullptr, 3);
    LPNT none[1] = {at(1, 1)};
    window->WinDrawPolygon(none, 0);
    EXPECT_TRUE(inked().isNull());
    // Four corners are enough: the first is not repeated, as the last one joins it.
    LPNT square[4] = {at(10, 10), at(10, 30), at(30, 30), at(30, 10)};
    window->WinDrawPolygon(square, 4);
    EXPECT_FALSE(isWhite(20, 20));
    EXPECT_FALSE(isWhite(10, 10));
    EXPECT_TRUE(isWhite(35, 20));
}

TEST_F(DrawTest, ClippingStopsAtTheClipEdge) {
    LRCT clip = cells(0, 0, 10, 12);
    window->WinClipSet(&clip);
    LRCT back;
    window->WinClipGet(&back);
    // The clip edges are multiples of 14, so they turn into device pixels and back without loss
    // and can be compared exactly.
    EXPECT_EQ(clip.top, back.top);
    EXPECT_EQ(clip.left, back.left);
    EXPECT_EQ(clip.bottom, back.bottom);
    EXPECT_EQ(clip.right, back.right);

    WinTool tool = solidTool(black);
    window->WinToolSet(&tool);
    LRCT big = cells(0, 0, 50, 50);
    window->WinDrawRect(&big);
    EXPECT_EQ(QRect(0, 0, 12, 10), inked());

    // Null removes the clip, and the rectangle read back is then the whole window.
    window->WinClipSet(nullptr);
    window->WinClipGet(&back);
    EXPECT_EQ(cells(0, 0, height, width).bottom, back.bottom);
    EXPECT_EQ(cells(0, 0, height, width).right, back.right);
    window->WinDrawRect(&big);
    EXPECT_EQ(QRect(0, 0, 50, 50), inked());
}

TEST_F(DrawTest, TextRotatedByNinetyDegreesRunsUpwards) {
    WinFont font;
    WinFontSystemGet(&font);
    strcpy(font.face, "DejaVu Sans");
    font.size = 16;
    font.foreColor = black;
    window->WinFontSet(&font);
    window->WinDrawText(at(60, 100), "WWWW", -1);
    const QRect flat = inked();
    ASSERT_FALSE(flat.isNull());
    EXPECT_GT(flat.width(), flat.height());
    EXPECT_LE(flat.bottom(), 64) << "unrotated text stands on its baseline";

    image().fill(Qt::white);
    font.rotation = 90;
    window->WinFontSet(&font);
    int32_t ascent = 0;
    // The metrics belong to the font now set and come in logical units; dividing by 14 gives
    // pixels at 1:1.
    window->WinFontMetrics(nullptr, nullptr, &ascent, nullptr);
    const int a = ascent / 14;
    window->WinDrawText(at(90, 100), "WWWW", -1);
    const QRect up = inked();
    ASSERT_FALSE(up.isNull());
    EXPECT_GT(up.height(), up.width());
    EXPECT_EQ(flat.width(), up.height());
    // The baseline starts at the point and runs up from there, the glyphs left of it: the
    // position is moved by the ascent for the toolkit, which turns the text about its cell's
    // corner.
    EXPECT_LE(up.bottom(), 90 + 1);
    EXPECT_GE(up.bottom(), 90 - 3);
    // Four letters run further than one ascent, so turned text reaches above row 90 - a. Text
    // still lying flat would not.
    EXPECT_LT(up.top(), 90 - a);
    EXPECT_LE(up.right(), 100 + 1);
    EXPECT_GE(up.left(), 100 - a - 1);
}

TEST_F(DrawTest, SystemColoursFollowTheLayer) {
    EXPECT_EQ(static_cast<uint32_t>(UtlAttrGet(eUtlAttrWindowBack)),
              window->WinColorMap(WinColorSystemBack));
    EXPECT_EQ(static_cast<uint32_t>(UtlAttrGet(eUtlAttrWindowText)),
              window->WinColorMap(WinColorSystemFore));
    EXPECT_EQ(red, window->WinColorMap(red));
    // A window on the palette layer resolves the same system colour to another attribute, so the
    // mapping belongs to the window asked and not to the process.
    DrawWindow palette(eWinLayerPalette);
    EXPECT_EQ(static_cast<uint32_t>(UtlAttrGet(eUtlAttrButtonFace)),
              palette.WinColorMap(WinColorSystemBack));
}

// ---- Lazy sending ----

TEST_F(DrawTest, TwoRectanglesWithOneToolSendItOnce) {
    WinTool tool = solidTool(red);
    window->WinToolSet(&tool);
    // Once stale, each part is sent by the first rectangle. The second finds them all in place, so
    // the counts are 1 and not 2.
    window->WinToolsStaleSet();
    xvtDrawCountersReset();
    LRCT r = cells(1, 1, 5, 5);
    LRCT s = cells(6, 6, 9, 9);
    window->WinDrawRect(&r);
    window->WinDrawRect(&s);
    const XvtDrawCounters& sent = xvtDrawCounters();
    EXPECT_EQ(1, sent.pen);
    EXPECT_EQ(1, sent.brush);
    EXPECT_EQ(1, sent.fore);
    EXPECT_EQ(1, sent.back);
    EXPECT_EQ(1, sent.mode);
}

TEST_F(DrawTest, ChangingOnlyTheBrushSendsOnlyTheBrush) {
    WinTool tool = solidTool(red);
    window->WinToolSet(&tool);
    xvtDrawCountersReset();
    // No drawing follows: WinToolSet itself sends the part that changed.
    tool.brushType = eWinBrushHollow;
    window->WinToolSet(&tool);
    const XvtDrawCounters& sent = xvtDrawCounters();
    EXPECT_EQ(0, sent.pen);
    EXPECT_EQ(1, sent.brush);
    EXPECT_EQ(0, sent.fore + sent.back + sent.mode);
}

TEST_F(DrawTest, TextThenRectangleResendsColoursAndModeOnly) {
    WinTool tool = solidTool(red);
    tool.backColor = yellow;
    tool.drawMode = eWinDrawModeXor;
    window->WinToolSet(&tool);
    LRCT r = cells(1, 1, 5, 5);
    window->WinDrawRect(&r);
    window->WinDrawText(at(30, 10), "Text", -1);
    // Text and shapes share the target's colours and mode, so the text has replaced the tool's
    // red, yellow and XOR, and the next rectangle must send them again. Text leaves pen and brush
    // alone. Resetting here keeps the text's own sends out of the counts.
    xvtDrawCountersReset();
    window->WinDrawRect(&r);
    const XvtDrawCounters& sent = xvtDrawCounters();
    EXPECT_EQ(0, sent.pen);
    EXPECT_EQ(0, sent.brush);
    EXPECT_EQ(1, sent.fore);
    EXPECT_EQ(1, sent.back);
    EXPECT_EQ(1, sent.mode);
}

TEST_F(DrawTest, TextThenRectangleOfTheFontsColoursSendsNothing) {
    LRCT r = cells(1, 1, 5, 5);
    // The initial tool and font agree in colours and mode. This first pair brings both to the
    // target, so the pair after the reset has nothing left to send.
    window->WinDrawRect(&r);
    window->WinDrawText(at(30, 10), "Text", -1);
    xvtDrawCountersReset();
    window->WinDrawRect(&r);
    window->WinDrawText(at(30, 10), "Text", -1);
    const XvtDrawCounters& sent = xvtDrawCounters();
    EXPECT_EQ(0, sent.pen + sent.brush + sent.fore + sent.back + sent.mode + sent.ctools);
    EXPECT_EQ(0, sent.fontFamily + sent.fontSize + sent.fontStyle + sent.fontDesc);
}

TEST_F(DrawTest, UnchangedScaleResendsNothing) {
    // There is no reset before this, so the test relies on the fixture handing over the counters
    // at zero.
    window->WinScaleSet(1, 1);
    const XvtDrawCounters& sent = xvtDrawCounters();
    EXPECT_EQ(0, sent.pen + sent.brush + sent.fore + sent.back + sent.mode + sent.ctools);
    EXPECT_EQ(0, sent.fontFamily + sent.fontSize + sent.fontStyle + sent.fontDesc);

    // Pen width and font size depend on the scale. The new values go out with this call, before
    // anything is drawn.
    window->WinScaleSet(2, 1);
    EXPECT_EQ(1, sent.pen);
    EXPECT_EQ(1, sent.brush);
    EXPECT_EQ(1, sent.fontSize);
}

TEST_F(DrawTest, ScaledPenWidthFollowsTheZoom) {
    WinTool tool = solidTool(black);
    tool.penWidth = 2;
    window->WinToolSet(&tool);
    window->WinScaleSet(3, 1);
    // 2 x 3 = 6. With widthScaled at 0 the zoom is ignored and the width stays 2.
    EXPECT_EQ(6, window->winPenWidthDevice);
    tool.widthScaled = 0;
    window->WinToolSet(&tool);
    EXPECT_EQ(2, window->winPenWidthDevice);
}

} // namespace
