// Texts hung on a point by an anchor of their bounding rectangle: measured, drawn and given a
// caret place, in a window at 1:1 (14 logical units to the pixel).
#include <cstring>
#include <string>

#include "foundation/utilities/utl_geometry.h"
#include "tests/graphics/draw/draw_fixture.h"

namespace {

// Checks texts hung on a point in three ways: the rectangle WinSizeTextInRect measures, the pixels
// WinDrawTextInRect leaves in the image, and the place WinCaretTextInRect gives the caret. The
// drawing tests measure and draw with the same point, anchor and font, then turn the rectangle
// into pixels with device() and compare it with what was painted. The window's current font and
// tool are shared state: a test that changes the font must do so before it measures, and one that
// draws repeatedly clears the image in between.
int32_t px(int32_t pixels) {
    return pixels * 14;
}

class TextInRect : public DrawTest {
protected:
    // The font is set on the inherited window, so the base fixture has to be set up first.
    void SetUp() override {
        DrawTest::SetUp();
        fontSet(0);
    }
    // May be called again in the middle of a test to turn the text; the rotation is in degrees,
    // counter-clockwise. Sizes measured earlier still belong to the previous rotation.
    void fontSet(short rotation) {
        WinFont font;
        WinFontSystemGet(&font);
        strcpy(font.face, "DejaVu Sans");
        font.size = 10;
        font.style = 0;
        font.rotation = rotation;
        font.foreColor = black;
        font.backColor = white;
        window->WinFontSet(&font);
    }
    int32_t lineHeight() {
        int32_t height = 0;
        window->WinFontMetrics(&height, nullptr, nullptr, nullptr);
        return height;
    }
    // A black pen and a yellow brush.
    void yellowBrush() {
        WinTool tool = solidTool(black);
        tool.brushType = eWinBrushBack;
        // The back brush fills with backColor, so the yellow goes here and not into the fore
        // colour.
        tool.backColor = yellow;
        window->WinToolSet(&tool);
    }
    // Gives the bounding box of the matching pixels, so gaps inside it do not show. It stays null
    // when no pixel matches. The mask drops the alpha byte before comparing.
    QRect pixelsOf(QRgb colour) {
        QRect box;
        for (int v = 0; v < image().height(); ++v)
            for (int h = 0; h < image().width(); ++h)
                if (pixel(h, v) == (colour & 0xFFFFFFu))
                    box |= QRect(h, v, 1, 1);
        return box;
    }
    // QRect takes a width and a height, not a far corner. A left of 840 and a right of 980 become
    // x 60 and width 10, whose last column, right(), is 69.
    static QRect device(const LRCT& r) {
        return QRect(r.left / 14, r.top / 14, (r.right - r.left) / 14, (r.bottom - r.top) / 14);
    }
};

// The widest line is in the middle, so a width taken from the first or last line alone would show.
const char* const threeLines = "Ab\nWider line\nx";

} // namespace

TEST_F(TextInRect, EachAnchorPutsItsPointOfTheRectangleOnThePoint) {
    const LPNT at{px(60), px(100)};
    // Both sizes carry one pixel, 14 units, beyond the text itself.
    const int32_t w = window->WinTextWidth("Wider line", -1) + 14;
    const int32_t h = 3 * lineHeight() + 14;
    // The top-left corner is `at` less these halves of the height and the width.
    const struct {
        eUtlAnchor anchor;
        int halvesDown, halvesAcross;
    } cases[] = {
        {eUtlAnchorCenter, 1, 1},   {eUtlAnchorLeft, 1, 0},        {eUtlAnchorTop, 0, 1},
        {eUtlAnchorRight, 1, 2},    {eUtlAnchorBottom, 2, 1},      {eUtlAnchorTopLeft, 0, 0},
        {eUtlAnchorTopRight, 0, 2}, {eUtlAnchorBottomRight, 2, 2}, {eUtlAnchorBottomLeft, 2, 0},
    };
    for (const auto& c : cases) {
        LRCT r;
        window->WinSizeTextInRect(&r, at, c.anchor, 0, -1, threeLines);
        // Multiplying before halving keeps two halves equal to the whole even when h is odd: 2 *
        // 15 / 2 is 15.
        EXPECT_EQ(at.v - c.halvesDown * h / 2, r.top) << c.anchor;
        EXPECT_EQ(at.h - c.halvesAcross * w / 2, r.left) << c.anchor;
        EXPECT_EQ(h, r.bottom - r.top) << c.anchor;
        EXPECT_EQ(w, r.right - r.left) << c.anchor;
        // The frame flag grows it by 4 pixels on every side.
        LRCT framed;
        window->WinSizeTextInRect(&framed, at, c.anchor, 0x0001, -1, threeLines);
        // The growth goes outwards whatever the anchor, so a point that was on a corner is now 56
        // units inside from both edges.
        EXPECT_EQ(r.top - px(4), framed.top);
        EXPECT_EQ(r.left - px(4), framed.left);
        EXPECT_EQ(r.bottom + px(4), framed.bottom);
        EXPECT_EQ(r.right + px(4), framed.right);
    }
}

TEST_F(TextInRect, LinesAreCountedAtTheirBreaks) {
    const LPNT at{0, 0};
    const int32_t h = lineHeight();
    // An empty text still takes one line. A closing break adds a line only with 0x0002. A length
    // of 3 stops "a\nlonger" after "a\nl", leaving "a" as the widest line, and a zero ends the
    // text even when the length goes on.
    const struct {
        const char* text;
        short length;
        uint16_t flags;
        int32_t lines;
        const char* widest;
    } cases[] = {
        {"", -1, 0, 1, ""},
        {"", -1, 0x0002, 1, ""},
        {"word\n", -1, 0, 1, "word"},
        {"word\n", -1, 0x0002, 2, "word"},
        {"a\n\nlonger", -1, 0, 3, "longer"},
        {"a\nlonger", 3, 0, 2, "a"},
        {"ab\0cd", 5, 0, 1, "ab"},
    };
    for (const auto& c : cases) {
        LRCT r;
        window->WinSizeTextInRect(&r, at, eUtlAnchorTopLeft, c.flags, c.length, c.text);
        // With the point at 0, 0 and a top-left anchor, bottom and right are the height and width
        // themselves.
        EXPECT_EQ(c.lines * h + 14, r.bottom) << c.text;
        EXPECT_EQ(window->WinTextWidth(c.widest, -1) + 14, r.right) << c.text;
    }
}

TEST_F(TextInRect, ATurnedFontTurnsTheRectangleAndItsAnchor) {
    const LPNT at{px(100), px(40)};
    LRCT upright;
    // Measured before the font is turned, as the call uses whatever font the window has at that
    // moment.
    window->WinSizeTextInRect(&upright, at, eUtlAnchorTopLeft, 0, -1, threeLines);
    fontSet(90);
    LRCT turned;
    window->WinSizeTextInRect(&turned, at, eUtlAnchorTopLeft, 0, -1, threeLines);
    // Turned a quarter counter-clockwise, the text's top-left corner is the bottom-left.
    EXPECT_EQ(at.v, turned.bottom);
    EXPECT_EQ(at.h, turned.left);
    // The sides change places: a text 100 wide and 40 high takes a rectangle 40 wide and 100 high.
    EXPECT_EQ(upright.right - upright.left, turned.bottom - turned.top);
    EXPECT_EQ(upright.bottom - upright.top, turned.right - turned.left);
}

TEST_F(TextInRect, DrawingFillsTheRectangleAndWritesTheLinesInIt) {
    yellowBrush();
    for (eUtlAnchor anchor : {eUtlAnchorTopLeft, eUtlAnchorBottomRight}) {
        image().fill(Qt::white);
        const LPNT at{px(60), px(100)};
        LRCT r;
        window->WinSizeTextInRect(&r, at, anchor, 0, -1, threeLines);
        window->WinDrawTextInRect(at, anchor, 0, -1, threeLines);
        // The same box for all ink and for the yellow alone means that the fill reaches each edge
        // and nothing is painted beyond it.
        EXPECT_EQ(device(r), inked()) << anchor;
        EXPECT_EQ(device(r), pixelsOf(yellow)) << anchor;
        // The lines are written from the left edge down.
        QRect written;
        for (int v = 0; v < image().height(); ++v)
            for (int h = 0; h < image().width(); ++h)
                if (!isWhite(h, v) && pixel(h, v) != (yellow & 0xFFFFFFu))
                    written |= QRect(h, v, 1, 1);
        // The position and height of a null box would mean nothing, so the test stops here if no
        // text was found.
        ASSERT_FALSE(written.isNull());
        EXPECT_TRUE(device(r).contains(written));
        // Leaves two pixels for the blank space a glyph may have at its left.
        EXPECT_LE(written.left() - device(r).left(), 2);
        // Three full lines cannot be asked for: the ink starts below the top of the first line,
        // and the last holds only a low "x".
        EXPECT_GE(written.height(), 2 * lineHeight() / 14);
    }
    // The tool is the window's again.
    WinTool tool;
    window->WinToolGet(&tool);
    // The fields set by yellowBrush() must have survived both drawings.
    EXPECT_EQ(uint32_t(yellow), tool.backColor);
    EXPECT_EQ(eWinBrushBack, tool.brushType);
    EXPECT_EQ(eWinPenFore, tool.penType);
}

// A turned text is written inside its turned rectangle, whichever way it is turned and by
// whichever anchor it hangs.
TEST_F(TextInRect, TurnedLinesAreWrittenInsideTheTurnedRectangle) {
    yellowBrush();
    const LPNT at{px(100), px(100)};
    for (const char* text : {threeLines, "R3"}) {
        for (eUtlAnchor anchor : {eUtlAnchorCenter, eUtlAnchorTop, eUtlAnchorBottomLeft}) {
            for (short rotation : {0, 90, 180, 270}) {
                // The font comes before both calls, so that measuring and drawing see the same
                // rotation.
                fontSet(rotation);
                image().fill(Qt::white);
                LRCT r;
                window->WinSizeTextInRect(&r, at, anchor, 0, -1, text);
                window->WinDrawTextInRect(at, anchor, 0, -1, text);
                QRect written;
                for (int v = 0; v < image().height(); ++v)
                    for (int h = 0; h < image().width(); ++h)
                        if (!isWhite(h, v) && pixel(h, v) != (yellow & 0xFFFFFFu))
                            written |= QRect(h, v, 1, 1);
                // Two characters are enough to tell the texts apart, "Ab" or "R3", and keep the
                // line breaks out of the message.
                const std::string which = std::string(text).substr(0, 2) + ", anchor " +
                                          std::to_string(anchor) + ", " + std::to_string(rotation) +
                                          " degrees";
                // EXPECT lets the remaining combinations of the 24 run after one has failed.
                EXPECT_FALSE(written.isNull()) << which;
                EXPECT_TRUE(device(r).contains(written)) << which;
            }
        }
    }
}

TEST_F(TextInRect, AFrameWithoutFillIsTwoPixelsRoundTheGrownRectangle) {
    yellowBrush();
    const LPNT at{px(30), px(30)};
    LRCT framed;
    window->WinSizeTextInRect(&framed, at, eUtlAnchorTopLeft, 0x0001, -1, "Frame");
    // 0x0021 joins the frame flag 0x0001 used for measuring with 0x0020, which leaves out the
    // fill.
    window->WinDrawTextInRect(at, eUtlAnchorTopLeft, 0x0021, -1, "Frame");
    const QRect outline = device(framed);
    EXPECT_TRUE(pixelsOf(yellow).isNull()) << "nothing filled";
    EXPECT_EQ(outline, inked());
    const int middle = outline.center().x() + 1;
    // Two pixels of frame at the top, then paper down to the text.
    EXPECT_FALSE(isWhite(middle, outline.top()));
    EXPECT_FALSE(isWhite(middle, outline.top() + 1));
    // The rectangle grew by 4 pixels and the frame takes 2, so paper must follow before the text.
    EXPECT_TRUE(isWhite(middle, outline.top() + 2));
    EXPECT_TRUE(isWhite(outline.left() + 2, outline.center().y()));
}

TEST_F(TextInRect, SeparatorsGoBetweenTheLines) {
    const LPNT at{px(10), px(10)};
    LRCT r;
    window->WinSizeTextInRect(&r, at, eUtlAnchorTopLeft, 0, -1, threeLines);
    window->WinDrawTextInRect(at, eUtlAnchorTopLeft, 0x0030, -1, threeLines);
    int32_t leading = 0;
    window->WinFontMetrics(nullptr, &leading, nullptr, nullptr);
    const int h = lineHeight() / 14;
    std::vector<int> rows;
    for (int v = 0; v < image().height(); ++v) {
        int ink = 0;
        // right() is the last column itself, so this loop looks at one column less than the width.
        // The limit of width - 2 below therefore allows a single white pixel in a separator.
        for (int x = device(r).left(); x < device(r).right(); ++x)
            ink += isWhite(x, v) ? 0 : 1;
        if (ink >= device(r).width() - 2)
            rows.push_back(v);
    }
    // One line down and half the leading further: a leading of 28 units adds 28 / 2 / 14, one
    // pixel.
    const int first = device(r).top() + h + leading / 2 / 14;
    // Comparing the whole list also rules out a line above the first text line or below the last.
    EXPECT_EQ((std::vector<int>{first, first + h}), rows);
}

TEST_F(TextInRect, TheCaretStandsOnTheBaselinePointsAnchor) {
    int32_t leading = 0;
    int32_t ascent = 0;
    int32_t descent = 0;
    window->WinFontMetrics(nullptr, &leading, &ascent, &descent);
    const LPNT at{px(50), px(50)};
    LPNT caret;
    window->WinCaretTextInRect(&caret, at, eUtlAnchorTopLeft);
    // From the top the place moves up by ascent and leading: with 140 and 14, a point at 700 gives
    // 546. From the bottom it moves down by the descent instead.
    EXPECT_EQ(at.v - ascent - leading, caret.v);
    // One logical unit, not a pixel: 700 becomes 699. The bottom anchor below leaves h as it is.
    EXPECT_EQ(at.h - 1, caret.h);
    window->WinCaretTextInRect(&caret, at, eUtlAnchorBottom);
    EXPECT_EQ(at.v + descent, caret.v);
    EXPECT_EQ(at.h, caret.h);
}
