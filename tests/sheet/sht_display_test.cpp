// What the sheet shows, read from its window's pixels on the offscreen platform: headings,
// grid lines and texts where the row heights and column widths put them, at 1:1 and after
// scrolling; and what a point of the window is over.
#include "tests/sheet/sheet_fixture.h"

#include <QColor>

namespace {

using Texts = std::vector<std::string>;

class ShtDisplay : public SheetTest {
protected:
    // A sheet of 400 by 300 pixels holding `rows` rows of three cells "r<row>c<col>".
    TestSheet& filled(short rows = 40) {
        TestSheet& sheet = make(400, 300);
        for (short r = 0; r < rows; ++r)
            for (short c = 0; c < 3; ++c) {
                const std::string text = "r" + std::to_string(r) + "c" + std::to_string(c);
                sheet.ShtCellSet(r, c, 1, text.c_str(), static_cast<short>(text.size()), nullptr,
                                 ShtCellUpdateInval, ShtCellShowLeave, ShtCellShowLeave);
            }
        sheet.WinUpdateDoNow();
        return sheet;
    }
    // Pixel edges of the layout: the heading band, then equal rows and columns.
    struct Grid {
        int headingBottom; // first pixel row below the column headings
        int headingRight;  // first pixel column right of the row headings
        int rowHeight;     // logical units
        int colWidth;
        int heading;      // logical
        int headingWidth; // logical
        // The first pixel row of row r (counted from the first visible), the first pixel
        // column of column c.
        int top(int r) const { return (heading + r * rowHeight) / 14; }
        int left(int c) const { return (headingWidth + c * colWidth) / 14; }
    };
    static Grid grid(TestSheet& sheet) {
        Grid g;
        g.heading = sheet.ShtHeadingHeight();
        g.headingWidth = sheet.ShtHeadingWidth();
        g.headingBottom = g.heading / 14;
        g.headingRight = g.headingWidth / 14;
        g.rowHeight = sheet.ShtRowHeightDefault();
        g.colWidth = sheet.ShtColWidthDefault();
        return g;
    }

    static QRgb at(TestSheet& sheet, int x, int y) { return image(sheet).pixel(x, y) & 0xFFFFFFu; }
    static bool blank(TestSheet& sheet, int x, int y) {
        return at(sheet, x, y) == background(sheet);
    }
    // The system background, as the corner beyond every cell shows it.
    static QRgb background(TestSheet& sheet) { return at(sheet, 399, 299); }
    // The ink of a rectangle of pixels, as its bounding box (null when blank).
    static QRect ink(TestSheet& sheet, const QRect& area) {
        QRect box;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (!blank(sheet, x, y))
                    box |= QRect(x, y, 1, 1);
        return box;
    }
    // The pixels of a row from x0 to x1 as '#' (ink) and '.'.
    static std::string line(TestSheet& sheet, int y, int x0, int x1) {
        std::string out;
        for (int x = x0; x <= x1; ++x)
            out += blank(sheet, x, y) ? '.' : '#';
        return out;
    }
};

TEST_F(ShtDisplay, TheBackgroundIsTheSystemsAndTheGridIsGrey) {
    TestSheet& sheet = filled(2);
    const Grid g = grid(sheet);
    EXPECT_EQ(sheet.WinColorMap(WinColorSystemBack) & 0xFFFFFFu, background(sheet));
    // A cell's bottom edge: the last pixel row of the cell, in the grid colour.
    EXPECT_EQ(0x808080u, at(sheet, g.left(0) + 3, g.top(1) - 1));
    // The headings' edges are drawn with the window's foreground.
    EXPECT_EQ(0x000000u, at(sheet, 3, g.top(1) - 1));
}

TEST_F(ShtDisplay, GridLinesLieOnTheLastPixelOfEveryRowAndColumn) {
    TestSheet& sheet = filled(40);
    const Grid g = grid(sheet);
    // The corner cell's bottom and right edges.
    EXPECT_EQ(std::string(static_cast<size_t>(g.headingRight), '#'),
              line(sheet, g.headingBottom - 1, 0, g.headingRight - 1));
    for (int y = 0; y < g.headingBottom; ++y)
        EXPECT_FALSE(blank(sheet, g.headingRight - 1, y)) << y;
    // Every row's bottom edge runs across the headings and the three columns; the pixel row
    // above it is blank between the texts.
    for (int r = 1; r <= 5; ++r) {
        const int y = g.top(r) - 1;
        EXPECT_EQ(std::string(static_cast<size_t>(g.left(3)), '#'),
                  line(sheet, y, 0, g.left(3) - 1))
            << "row " << r;
        EXPECT_TRUE(blank(sheet, g.left(3) + 5, y)) << "nothing right of the last column";
    }
    // Every column's right edge runs down the headings and the rows.
    for (int c = 1; c <= 3; ++c)
        for (int y = 0; y < g.top(5); ++y)
            ASSERT_FALSE(blank(sheet, g.left(c) - 1, y)) << "column " << c << " at " << y;
}

TEST_F(ShtDisplay, TextsStartAtTheirCellsTopLeftAndHeadingsAreCentred) {
    TestSheet& sheet = filled(3);
    const Grid g = grid(sheet);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            const QRect cell(g.left(c), g.top(r), g.left(c + 1) - g.left(c) - 1,
                             g.top(r + 1) - g.top(r) - 1);
            const QRect text = ink(sheet, cell);
            ASSERT_FALSE(text.isNull()) << r << " " << c;
            EXPECT_LE(text.left() - cell.left(), 2) << "left-aligned";
            EXPECT_LT(text.width(), cell.width() / 2);
        }
    // The row heading shows the row's number in the middle of the heading column.
    const QRect heading(0, g.top(1), g.headingRight - 1, g.top(2) - g.top(1) - 1);
    const QRect number = ink(sheet, heading);
    ASSERT_FALSE(number.isNull());
    EXPECT_LE(std::abs((number.left() + number.right()) / 2 - (g.headingRight - 1) / 2), 2);
    // So does the column heading, for the column.
    const QRect top(g.left(1), 0, g.left(2) - g.left(1) - 1, g.headingBottom - 1);
    const QRect letter = ink(sheet, top);
    ASSERT_FALSE(letter.isNull());
    EXPECT_LE(std::abs((letter.left() + letter.right()) / 2 - (g.left(1) + g.left(2) - 1) / 2), 2);
}

TEST_F(ShtDisplay, AHeadingWithoutTextShowsItsIndex) {
    TestSheet& bare = filled(3);
    TestSheet& named = filled(3);
    named.ShtRowHeadingSet(0, "0", 1, nullptr);
    named.ShtRowHeadingSet(2, "2", 1, nullptr);
    named.ShtColHeadingSet(1, "1", 1, nullptr);
    named.WinUpdateDoNow();
    EXPECT_EQ(image(bare), image(named));
    named.ShtRowHeadingSet(0, "x", 1, nullptr);
    named.WinUpdateDoNow();
    EXPECT_NE(image(bare), image(named));
}

TEST_F(ShtDisplay, RightAndCentredCellsHangOnTheirEdgeAndMiddle) {
    TestSheet& sheet = filled(2);
    const Grid g = grid(sheet);
    sheet.ShtCellAlignSet(0, 1, ShtCellAlignRight, ShtCellUpdateNow, ShtCellShowLeave,
                          ShtCellShowLeave);
    sheet.ShtCellAlignSet(1, 1, ShtCellAlignCenter, ShtCellUpdateNow, ShtCellShowLeave,
                          ShtCellShowLeave);
    const QRect right =
        ink(sheet, QRect(g.left(1), g.top(0), g.left(2) - g.left(1) - 1, g.top(1) - g.top(0) - 1));
    // The text's box is one pixel wider than the text and ends at the column's edge.
    EXPECT_GE(right.right(), g.left(2) - 4);
    EXPECT_LE(right.right(), g.left(2) - 2);
    const QRect centred =
        ink(sheet, QRect(g.left(1), g.top(1), g.left(2) - g.left(1) - 1, g.top(2) - g.top(1) - 1));
    EXPECT_LE(std::abs((centred.left() + centred.right()) / 2 - (g.left(1) + g.left(2)) / 2), 2);
}

TEST_F(ShtDisplay, WithoutGridLinesNoEdgeIsDrawn) {
    TestSheet& sheet = make(400, 300);
    sheet.ShtCellSet(3, 2, 1, "", 0, nullptr, ShtCellUpdateInval, ShtCellShowLeave,
                     ShtCellShowLeave);
    sheet.ShtSheetGridLinesSet(0);
    sheet.WinUpdateDoNow();
    const Grid g = grid(sheet);
    // Only the headings' numbers are left.
    const QRect cells = ink(
        sheet, QRect(g.headingRight, g.headingBottom, 400 - g.headingRight, 300 - g.headingBottom));
    EXPECT_TRUE(cells.isNull());
    EXPECT_TRUE(blank(sheet, g.headingRight - 1, 1)) << "no corner edge";
    EXPECT_TRUE(blank(sheet, 1, g.headingBottom - 1));
}

TEST_F(ShtDisplay, ASelectedCellIsInvertedAndItsMarkSitsInTheCorner) {
    TestSheet& sheet = filled(3);
    const Grid g = grid(sheet);
    const QRect cell(g.left(2), g.top(2), g.left(3) - g.left(2) - 1, g.top(3) - g.top(2) - 1);
    const QImage before = image(sheet).copy(cell);
    sheet.ShtSheetSelectSet(ShtSelCells, 2, 2, 2, 2);
    sheet.WinUpdateDoNow();
    const QImage after = image(sheet).copy(cell);
    for (int y = 0; y < cell.height(); ++y)
        for (int x = 0; x < cell.width(); ++x)
            ASSERT_EQ(~before.pixel(x, y) & 0xFFFFFFu, after.pixel(x, y) & 0xFFFFFFu)
                << x << "," << y;
    sheet.ShtSheetSelectSet(ShtSelNone, 0, 0, 0, 0);
    sheet.WinUpdateDoNow();
    EXPECT_EQ(before, image(sheet).copy(cell));

    sheet.ShtCellMarkSet(0, 0, '*', 0x01FF0000u, ShtCellUpdateNow, ShtCellShowLeave,
                         ShtCellShowLeave);
    const QRect red = [&] {
        QRect box;
        for (int y = g.top(0); y < g.top(1); ++y)
            for (int x = g.left(0); x < g.left(1); ++x) {
                const QColor colour(at(sheet, x, y));
                if (colour.red() > 200 && colour.green() < 100)
                    box |= QRect(x, y, 1, 1);
            }
        return box;
    }();
    ASSERT_FALSE(red.isNull());
    EXPECT_GT(red.left(), (g.left(0) + g.left(1)) / 2) << "in the right half";
    EXPECT_LT(red.bottom(), (g.top(0) + g.top(1)) / 2 + 2) << "near the top";
}

TEST_F(ShtDisplay, ScrollingDownOneRowMovesThePixelsAndDrawsOnlyTheUncoveredStrip) {
    TestSheet& sheet = filled(40);
    const Grid g = grid(sheet);
    const QImage before = image(sheet).copy();
    TraceRecorder trace;
    sheet.WinVScroll(SC_LINE_DOWN, 0);
    sheet.WinUpdateDoNow();
    EXPECT_EQ(1, sheet.ShtRowFirstGet());
    // Below the headings everything moved up by one row.
    const int step = g.rowHeight / 14;
    const int kept = 300 - g.headingBottom - step - 2 * step;
    EXPECT_EQ(before.copy(0, g.headingBottom + step, 400, kept),
              image(sheet).copy(0, g.headingBottom, 400, kept));
    // Only the rows that reach into the strip at the bottom were drawn.
    std::vector<int> rows;
    for (const std::string& text : trace.texts("ShtInvalUpdate"))
        if (text.rfind("WinUpdate: Cell  R:", 0) == 0)
            rows.push_back(std::stoi(text.substr(19)));
    ASSERT_FALSE(rows.empty());
    const int visible = (300 * 14 - g.heading) / g.rowHeight; // rows fully in view
    for (int row : rows)
        EXPECT_GE(row, visible - 1) << "row " << row << " was drawn again";

    // The result is what a full drawing of the scrolled sheet gives.
    const QImage scrolled = image(sheet).copy();
    sheet.WinRectInvalidate(nullptr);
    sheet.WinUpdateDoNow();
    EXPECT_EQ(scrolled, image(sheet));
}

TEST_F(ShtDisplay, PagingAndScrollingSidewaysDrawTheSameAsAFreshDrawing) {
    TestSheet& sheet = make(400, 300);
    for (short r = 0; r < 60; ++r)
        for (short c = 0; c < 8; ++c) {
            const std::string text = std::to_string(r * 8 + c);
            sheet.ShtCellSet(r, c, 1, text.c_str(), static_cast<short>(text.size()), nullptr,
                             ShtCellUpdateInval, ShtCellShowLeave, ShtCellShowLeave);
        }
    sheet.ShtSheetSelectSet(ShtSelCells, 14, 2, 16, 4);
    sheet.WinUpdateDoNow();
    const auto same = [&](const char* what) {
        sheet.WinUpdateDoNow();
        const QImage shown = image(sheet).copy();
        sheet.WinRectInvalidate(nullptr);
        sheet.WinUpdateDoNow();
        EXPECT_EQ(shown, image(sheet)) << what;
    };
    sheet.WinVScroll(SC_PAGE_DOWN, 0);
    same("page down");
    const short paged = sheet.ShtRowFirstGet();
    EXPECT_GT(paged, 10);
    sheet.WinVScroll(SC_LINE_UP, 0);
    same("line up");
    sheet.WinHScroll(SC_LINE_DOWN, 0);
    same("one column right");
    EXPECT_EQ(1, sheet.ShtColFirstGet());
    sheet.WinHScroll(SC_PAGE_DOWN, 0);
    same("a page right");
    sheet.WinVScroll(SC_THUMB, 3);
    same("to row 3");
    EXPECT_EQ(3, sheet.ShtRowFirstGet());
    sheet.WinVScroll(SC_PAGE_UP, 0);
    same("page up");
    EXPECT_EQ(0, sheet.ShtRowFirstGet());
}

TEST_F(ShtDisplay, ScrollLimitsLeaveTheLastRowInView) {
    TestSheet& sheet = filled(40);
    const Grid g = grid(sheet);
    sheet.WinVScroll(SC_THUMB, 1000);
    const short first = sheet.ShtRowFirstGet();
    EXPECT_EQ(first, sheet.shtVScrollMax);
    // From the first row on, rows 0 ... 39 just overflow 80 % of the area.
    int32_t sum = g.heading + (40 - first) * g.rowHeight;
    EXPECT_GT(sum, 300 * 14 * 80 / 100);
    EXPECT_LE(sum - g.rowHeight, 300 * 14 * 80 / 100);
    sheet.WinVScroll(SC_LINE_DOWN, 0);
    EXPECT_EQ(first, sheet.ShtRowFirstGet()) << "no further";
}

TEST_F(ShtDisplay, ShowingACellScrollsItIntoView) {
    struct Case {
        eShtCellShow how;
        short row;
    };
    // From row 10 the view holds rows 10 to 29.
    for (const Case& c :
         {Case{ShtCellShowFirst, 45}, Case{ShtCellShowMiddle, 45}, Case{ShtCellShowLast, 45},
          Case{ShtCellShowMiddle, 2}, Case{ShtCellShowLast, 5}}) {
        TestSheet& sheet = filled(100);
        const Grid g = grid(sheet);
        sheet.WinVScroll(SC_THUMB, 10);
        sheet.ShtCellShow(c.row, 0, c.how, ShtCellShowLeave);
        const short first = sheet.ShtRowFirstGet();
        const int rows = (300 * 14 - g.heading) / g.rowHeight; // rows fully in view
        EXPECT_GE(c.row, first) << c.how;
        EXPECT_LT(c.row, first + rows) << c.how;
        if (c.how == ShtCellShowFirst)
            EXPECT_EQ(c.row, first);
        if (c.how == ShtCellShowLast && c.row > 10)
            EXPECT_EQ(c.row, first + rows - 1);
        if (c.how == ShtCellShowMiddle && c.row > 10)
            EXPECT_LE(std::abs(c.row - (first + rows / 2)), 1);
    }
    // A row already in view stays where it is.
    TestSheet& sheet = filled(40);
    sheet.ShtCellShow(3, 1, ShtCellShowFirst, ShtCellShowFirst);
    EXPECT_EQ(0, sheet.ShtRowFirstGet());
    EXPECT_EQ(0, sheet.ShtColFirstGet());
}

TEST_F(ShtDisplay, AVirtualSheetGrowsAheadOfTheScrolling) {
    TestSheet& sheet = make(400, 300);
    sheet.ShtSheetVirtSet(1);
    short rows = 0;
    sheet.ShtSheetSizeGet(&rows, nullptr);
    for (int page = 0; page < 10; ++page) {
        sheet.WinVScroll(SC_PAGE_DOWN, 0);
        short now = 0;
        sheet.ShtSheetSizeGet(&now, nullptr);
        // Always a view's worth of rows beyond the view.
        EXPECT_GE(now - sheet.ShtRowFirstGet(), 2 * rows / 3) << page;
    }
    EXPECT_GT(sheet.ShtRowFirstGet(), 150);
    sheet.WinUpdateDoNow();
    const QImage shown = image(sheet).copy();
    sheet.WinRectInvalidate(nullptr);
    sheet.WinUpdateDoNow();
    EXPECT_EQ(shown, image(sheet));
}

TEST_F(ShtDisplay, HitTestingNamesWhatAPointIsOver) {
    TestSheet& sheet = filled(5);
    const Grid g = grid(sheet);
    const int32_t H = g.heading;
    const int32_t W = g.headingWidth;
    const int32_t h = g.rowHeight;
    const int32_t w = g.colWidth;
    struct Case {
        const char* what;
        int32_t v;
        int32_t h;
        eShtHit code;
        short row;
        short col;
    };
    const Case cases[] = {
        {"corner", H / 2, W / 2, ShtHitAllSelect, -1, -1},
        {"a cell", H + h + h / 2, W + w + w / 4, ShtHitCellSelect, 1, 1},
        {"a cell's lower right half", H + h + h * 3 / 4, W + w * 3 / 4, ShtHitCellSelect, 1, 0},
        {"30 below a row's bottom in the headings", H + 2 * h + 30, W / 2, ShtHitRowSize, 1, -1},
        {"50 below it", H + 2 * h + 50, W / 2, ShtHitRowSelect, 2, -1},
        {"just above a row's bottom", H + 2 * h - 30, W / 2, ShtHitRowSize, 1, -1},
        {"a row heading", H + 3 * h + h / 2, W / 2, ShtHitRowSelect, 3, -1},
        {"a column heading", H / 2, W + 2 * w + w / 2, ShtHitColSelect, -1, 2},
        {"30 right of a column's edge", H / 2, W + w + 30, ShtHitColSize, -1, 0},
        {"just left of it", H / 2, W + w - 30, ShtHitColSize, -1, 0},
        {"the row headings' edge", H + h / 2, W - 20, ShtHitRowSelect, 0, -1},
        {"just right of it", H + h / 2, W + 20, ShtHitRowSelect, 0, -1},
        {"beyond the last column", H + h / 2, W + 3 * w + 100, ShtHitNone, 0, 3},
        {"below the last row", H + 5 * h + 100, W + w / 2, ShtHitNone, 5, 0},
        {"just below the headings", H + 20, W + w / 2, ShtHitColSelect, -1, 0},
    };
    for (const Case& c : cases) {
        ShtHit hit;
        EXPECT_EQ(c.code, sheet.ShtHitTest(c.v, c.h, &hit)) << c.what;
        if (c.code != ShtHitNone) {
            EXPECT_EQ(c.row, hit.row) << c.what;
            EXPECT_EQ(c.col, hit.col) << c.what;
        }
    }
    TraceRecorder trace;
    sheet.ShtHitTest(H / 4, W + w / 4, nullptr);
    EXPECT_EQ(
        (Texts{"CellHit: Row -1  Loc: 1   Col 0  Loc: 1", "CellOp: Row -1  Col 0  Op: ColSelect"}),
        trace.texts("ShtHitTest"));
}

TEST_F(ShtDisplay, InvalidatingCellsCoversTheirRectangles) {
    TestSheet& sheet = filled(10);
    const Grid g = grid(sheet);
    TraceRecorder trace;
    sheet.ShtCellInvalidate(1, 1, 2, 1);
    sheet.ShtCellInvalidate(-1, 0, 0, 0);
    sheet.ShtCellInvalidate(4, -1, 0x7FFF, 0x7FFF);
    const Texts texts = trace.texts("ShtInvalUpdate");
    ASSERT_EQ(6u, texts.size());
    const auto rect = [](int left, int top, int right, int bottom) {
        return "CellInvalidate: Left " + std::to_string(left) + "  Top " + std::to_string(top) +
               "  Right " + std::to_string(right) + "  Bottom " + std::to_string(bottom);
    };
    EXPECT_EQ("CellInvalidate: sRow 1  sCol 1  eRow 2  eCol 1", texts[0]);
    EXPECT_EQ(rect(g.headingWidth + g.colWidth, g.heading + g.rowHeight,
                   g.headingWidth + 2 * g.colWidth, g.heading + 3 * g.rowHeight),
              texts[1]);
    EXPECT_EQ(rect(g.headingWidth, 0, g.headingWidth + g.colWidth, g.heading + g.rowHeight),
              texts[3]);
    EXPECT_EQ(rect(0, g.heading + 4 * g.rowHeight, 400 * 14, 300 * 14), texts[5]);
}

} // namespace
