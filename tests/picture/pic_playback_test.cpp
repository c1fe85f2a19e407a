// Playback: a captured picture drawn back gives the pixels of the drawing it recorded, at 1:1,
// after a trip through the Macintosh order, at 2:1 and moved; the outside files play as they
// must; damaged pictures stop cleanly.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "picture/bit_bitmap.h"

#include "tests/picture/pic_files.h"
#include "tests/picture/pic_window_fixture.h"

namespace {

// Empty when both images hold the same pixels, else where and how they differ.
std::string difference(const QImage& expected, const QImage& actual) {
    // Sizes are compared first because the loops below read both images by the expected one's
    // bounds. The comparison takes in the whole pixel value, alpha included, while the message
    // prints only the low 24 bits.
    if (expected.size() != actual.size())
        return "sizes differ";
    int count = 0;
    std::ostringstream first;
    for (int v = 0; v < expected.height(); ++v)
        for (int h = 0; h < expected.width(); ++h)
            if (expected.pixel(h, v) != actual.pixel(h, v)) {
                // The post-increment lets only the first mismatch write its place, which in this
                // scan is the leftmost one of the topmost differing row; later ones are just
                // counted.
                if (count++ == 0)
                    first << " first at h " << h << " v " << v << ": expected " << std::hex
                          << (expected.pixel(h, v) & 0xFFFFFFu) << " got "
                          << (actual.pixel(h, v) & 0xFFFFFFu);
            }
    if (count == 0)
        return "";
    return std::to_string(count) + " pixels differ," + first.str();
}

int inked(const QImage& image) {
    int count = 0;
    for (int v = 0; v < image.height(); ++v)
        for (int h = 0; h < image.width(); ++h)
            if ((image.pixel(h, v) & 0xFFFFFFu) != 0xFFFFFFu)
                ++count;
    return count;
}

// One drawing with its test name. The same function is run on a plain window, on a recording one
// and on a scaled one, so it must draw only through the window it is given and come out the same
// on each run.
struct PrimitiveCase {
    const char* name;
    std::function<void(WinWindow&)> draw;
};

void PrintTo(const PrimitiveCase& c, std::ostream* os) {
    *os << c.name;
}

// A tool whose brush is hollow, so that shapes show nothing but the pen. Both colours are set, so
// a pen that takes the wrong one of the two shows up in the pixels.
WinTool penTool(int32_t penType, short width, uint32_t fore, uint32_t back) {
    WinTool tool = solidTool(fore);
    tool.penType = penType;
    tool.penWidth = width;
    tool.backColor = back;
    tool.brushType = eWinBrushHollow;
    return tool;
}

// A level, an upright and a slanting line, each starting where the last one ended. The final call
// goes to the point already reached, which covers a line of no length.
void polyline(WinWindow& w) {
    w.WinMoveTo(at(10, 10));
    w.WinDrawLine(at(10, 60));
    w.WinDrawLine(at(50, 60));
    w.WinDrawLine(at(20, 15));
    w.WinDrawLine(at(20, 15));
}

// A bitmap of 31 x 21 pixels with a few colours, captured from a window.
BitBitmap* sampleBitmap() {
    // Built on the first call and then kept, so the direct drawing, the recording and the scaled
    // drawing all use the same bitmap. The static pointer owns it; callers must not delete what
    // they get.
    static std::unique_ptr<BitBitmap> bitmap([] {
        Canvas canvas(40, 30);
        LRCT area = cells(0, 0, 20, 30);
        canvas.window->WinBitmapCaptureStart(&area);
        // The area above spans 20 rows and 30 columns, but the bitmap comes out one larger each
        // way, so the clear covers 21 x 31 to leave no cell of it unpainted.
        LRCT all = cells(0, 0, 21, 31);
        canvas.window->WinRectClear(&all, yellow);
        WinTool tool = solidTool(red);
        canvas.window->WinToolSet(&tool);
        LRCT r = cells(2, 3, 12, 20);
        canvas.window->WinDrawOval(&r);
        tool = solidTool(blue);
        canvas.window->WinToolSet(&tool);
        LRCT s = cells(8, 14, 19, 29);
        canvas.window->WinDrawRect(&s);
        return canvas.window->WinBitmapCaptureStop();
    }());
    return bitmap.get();
}

const PrimitiveCase primitives[] = {
    {"LineForegroundPen",
     [](WinWindow& w) {
         WinTool tool = penTool(eWinPenFore, 1, red, blue);
         w.WinToolSet(&tool);
         polyline(w);
     }},
    {"LineBackgroundPen",
     [](WinWindow& w) {
         WinTool tool = penTool(eWinPenBack, 1, red, green);
         w.WinToolSet(&tool);
         polyline(w);
     }},
    {"LineWidePen",
     [](WinWindow& w) {
         WinTool tool = penTool(eWinPenFore, 3, blue, white);
         w.WinToolSet(&tool);
         polyline(w);
     }},
    {"HollowPenLineThenVisibleLine",
     [](WinWindow& w) {
         WinTool hollow = penTool(eWinPenHollow, 1, red, white);
         w.WinToolSet(&hollow);
         // The hollow line leaves no ink but still moves the position to (40, 80), where the
         // visible line must start. If the recording dropped it as invisible, the last line would
         // be played from the wrong point.
         w.WinMoveTo(at(5, 5));
         w.WinDrawLine(at(40, 80));
         WinTool visible = penTool(eWinPenFore, 1, black, white);
         w.WinToolSet(&visible);
         w.WinDrawLine(at(40, 120));
     }},
    {"RectanglesFilledFramedAndRepeated",
     [](WinWindow& w) {
         WinTool tool = solidTool(red);
         tool.brushType = eWinBrushBack;
         tool.backColor = yellow;
         tool.penWidth = 2;
         w.WinToolSet(&tool);
         LRCT r = cells(5, 5, 40, 60);
         w.WinDrawRect(&r);
         tool.brushType = eWinBrushHorz;
         tool.foreColor = blue;
         w.WinToolSet(&tool);
         LRCT s = cells(20, 70, 70, 150);
         // An oval follows with exactly the bounds of this rectangle, and the first rectangle
         // returns at the end after others came between. A picture that reuses earlier bounds must
         // therefore pick the right ones each time.
         w.WinDrawRect(&s);
         w.WinDrawOval(&s);
         tool.brushType = eWinBrushDiagCross;
         tool.penType = eWinPenHollow;
         w.WinToolSet(&tool);
         w.WinDrawRect(&r);
     }},
    // Inverting is a black fill in exclusive-or mode, and a picture keeps no mode for fills:
    // only the clear is recorded faithfully.
    {"Clear",
     [](WinWindow& w) {
         LRCT r = cells(10, 10, 60, 100);
         w.WinRectClear(&r, orange);
     }},
    {"RoundRectangles",
     [](WinWindow& w) {
         WinTool tool = solidTool(green);
         tool.penType = eWinPenFore;
         tool.foreColor = blue;
         tool.backColor = green;
         tool.brushType = eWinBrushBack;
         w.WinToolSet(&tool);
         LRCT r = cells(10, 10, 70, 120);
         // The two shapes have different corner sizes, 20 by 12 pixels and then 6 by 30, so the
         // second would look wrong if it were played with the corners of the first.
         w.WinDrawRoundrect(&r, 14 * 20, 14 * 12);
         LRCT s = cells(40, 100, 110, 190);
         w.WinDrawRoundrect(&s, 14 * 6, 14 * 30);
     }},
    {"Ovals",
     [](WinWindow& w) {
         WinTool tool = solidTool(red);
         tool.brushType = eWinBrushFDiag;
         tool.penWidth = 2;
         w.WinToolSet(&tool);
         LRCT r = cells(5, 5, 100, 90);
         w.WinDrawOval(&r);
         tool = solidTool(yellow);
         w.WinToolSet(&tool);
         LRCT s = cells(30, 100, 60, 190);
         w.WinDrawOval(&s);
     }},
    {"ArcsBetweenCorners",
     [](WinWindow& w) {
         WinTool tool = solidTool(black);
         tool.brushType = eWinBrushVert;
         tool.foreColor = red;
         tool.penWidth = 2;
         w.WinToolSet(&tool);
         LRCT r = cells(10, 10, 60, 90);
         // From the bottom-left corner counter-clockwise to the top-right one.
         w.WinDrawArc(&r, 14 * 10, 14 * 59, 14 * 89, 14 * 10);
         LRCT s = cells(40, 100, 110, 190);
         // Points are passed h first here, unlike in at(). This arc starts at the top right and
         // ends at the bottom right, so going counter-clockwise it takes the long way over the
         // top, the left and the bottom.
         w.WinDrawArc(&s, 14 * 189, 14 * 40, 14 * 189, 14 * 109);
     }},
    {"Polygons",
     [](WinWindow& w) {
         WinTool tool = solidTool(blue);
         tool.brushType = eWinBrushBack;
         tool.backColor = yellow;
         w.WinToolSet(&tool);
         // Neither point list repeats its first point at the end, so playback has to treat the
         // closing side just as the direct call does.
         LPNT points[] = {at(10, 10), at(10, 90), at(50, 120), at(100, 40), at(60, 30)};
         w.WinDrawPolygon(points, 5);
         tool.brushType = eWinBrushHollow;
         tool.penWidth = 3;
         w.WinToolSet(&tool);
         LPNT triangle[] = {at(20, 130), at(110, 190), at(110, 130)};
         w.WinDrawPolygon(triangle, 3);
     }},
    {"TextWithRotation",
     [](WinWindow& w) {
         WinFont font = textFont();
         w.WinFontSet(&font);
         w.WinDrawText(at(30, 10), "Zelkor 1:1", -1);
         font.rotation = 90;
         font.style = eWinFontStyleBold;
         font.foreColor = red;
         w.WinFontSet(&font);
         w.WinDrawText(at(110, 150), "Upwards", 7);
         // The font is changed in place, not started afresh: this last text gets a new rotation,
         // size and face but is still bold and red from the text before. Playback has to keep what
         // did not change along with what did.
         font.rotation = 0;
         font.size = 9;
         std::strcpy(font.face, "DejaVu Serif");
         w.WinFontSet(&font);
         w.WinDrawText(at(90, 20), "serif", -1);
     }},
    // With the window's own tool: playback gives text in a rectangle the text state alone.
    {"TextInRectangles",
     [](WinWindow& w) {
         WinFont font = textFont();
         w.WinFontSet(&font);
         w.WinDrawTextInRect(at(20, 20), eUtlAnchorTopLeft, 0x0001, -1, "two\nlines");
         font.rotation = 90;
         w.WinFontSet(&font);
         w.WinDrawTextInRect(at(100, 150), eUtlAnchorCenter, 0x0010, 9, "up\nand up");
     }},
    {"Bitmaps",
     [](WinWindow& w) {
         LRCT natural = cells(5, 5, 26, 36);
         w.WinDrawBitmap(&natural, sampleBitmap());
         LRCT stretched = cells(30, 60, 72, 122);
         w.WinDrawBitmap(&stretched, sampleBitmap());
     }},
};

class PrimitiveTest : public ::testing::TestWithParam<PrimitiveCase> {
protected:
    // The drawing done directly, then recorded and played back at the frame's corner.
    void SetUp() override {
        canvas.clear();
        GetParam().draw(*canvas.window);
        direct = canvas.pixels();
        // Guards the comparisons that follow: a case that drew nothing would match an empty
        // playback and prove nothing.
        ASSERT_GT(inked(direct), 0);

        // Cleared again so that the blank check below sees only what the capture itself may have
        // drawn, not the direct drawing.
        canvas.clear();
        picture.reset(canvas.capture(frame, GetParam().draw));
        ASSERT_NE(nullptr, picture);
        ASSERT_TRUE(canvas.blank()) << "a capture draws nothing";
    }
    // Draws the picture at its own frame's corner, so that at 1:1 its pixels should fall exactly
    // on those of the direct drawing. Playing also leaves the picture in the internal order,
    // whichever order it was in before.
    QImage played() {
        canvas.clear();
        canvas.window->WinDrawPicture(LPNT{frame.top, frame.left}, picture.get());
        return canvas.pixels();
    }

    Canvas canvas;
    const LRCT frame = cells(0, 0, 120, 200);
    QImage direct;
    std::unique_ptr<PicPicture> picture;
};

TEST_P(PrimitiveTest, PlaybackAtOneToOneGivesTheDirectPixels) {
    EXPECT_EQ("", difference(direct, played()));
    EXPECT_EQ(ePicFormatInternal, picture->PicFormatGet());
}

TEST_P(PrimitiveTest, ATripThroughTheMacintoshOrderChangesNothing) {
    const unsigned length = picture->PicSize();
    // The bytes are saved before the conversion because it works on the picture itself. The call
    // to played() is then what turns them back, so the format and byte checks have to come after
    // it.
    const std::vector<char> recorded = bytesOf(*picture, length);
    ASSERT_EQ(ePicErrNone, picture->PicTransmogrify(ePicFormatMacintosh));
    EXPECT_EQ("", difference(direct, played()));
    EXPECT_EQ(ePicFormatInternal, picture->PicFormatGet());
    EXPECT_EQ(recorded, bytesOf(*picture, length));
}

TEST_P(PrimitiveTest, PlaybackAtTwoToOneGivesTheDirectPixelsAtTwoToOne) {
    // The canvas is the 200 x 120 frame doubled. The reference is a fresh drawing under the same
    // scale, not the 1:1 pixels enlarged, so pens and rounded edges are judged as the window
    // itself draws them at that scale.
    Canvas large(400, 240);
    large.window->WinScaleSet(2, 1);
    GetParam().draw(*large.window);
    const QImage zoomed = large.pixels();
    large.clear();
    large.window->WinDrawPicture(LPNT{frame.top, frame.left}, picture.get());
    const std::string diff = difference(zoomed, large.pixels());
    // Glyphs of a doubled font are not doubled glyphs, but the same doubled font draws them.
    EXPECT_EQ("", diff);
}

INSTANTIATE_TEST_SUITE_P(Primitives, PrimitiveTest, ::testing::ValuesIn(primitives),
                         [](const ::testing::TestParamInfo<PrimitiveCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(PicPlayback, APictureMovesWithThePositionItIsDrawnAt) {
    Canvas canvas;
    const LRCT frame = cells(0, 0, 120, 200);
    // Solid shapes and text: hatchings keep to the window's grid wherever the shape lies.
    std::unique_ptr<PicPicture> picture(canvas.capture(frame, [](WinWindow& w) {
        // Chosen by position: 9 is Polygons and 10 is TextWithRotation. A case inserted before
        // them in the table shifts both numbers, and a hatched case picked by accident would not
        // move with its shape.
        primitives[9].draw(w);
        primitives[10].draw(w);
    }));
    ASSERT_NE(nullptr, picture);
    canvas.window->WinDrawPicture(LPNT{0, 0}, picture.get());
    const QImage home = canvas.pixels();
    canvas.clear();
    canvas.window->WinDrawPicture(at(7, 11), picture.get());
    const QImage moved = canvas.pixels();
    // Every pixel moved by 11 right and 7 down.
    EXPECT_EQ("", difference(home.copy(0, 0, 189, 113), moved.copy(11, 7, 189, 113)));
}

TEST(PicPlayback, TheFramesCornerLandsOnThePosition) {
    Canvas canvas;
    // A frame of (10, 20, 110, 220) picture units: its point (v 10, h 20) is drawn at (0, 0).
    StreamBuilder stream({10, 20, 110, 220});
    stream.byte(0x34).word(10).word(20).word(11).word(21); // fillRect of one cell
    stream.byte(0x34).word(11).word(20).word(12).word(21); // the cell below
    stream.end();
    std::unique_ptr<PicPicture> picture(pictureOf(stream.bytes, ePicFormatInternal));
    // The stream records neither a colour nor a pattern, so the two cells are filled with what the
    // target's tool holds, here solid black.
    WinTool tool = solidTool(black);
    canvas.window->WinToolSet(&tool);
    canvas.window->WinDrawPicture(LPNT{0, 0}, picture.get());
    const QImage pixels = canvas.pixels();
    EXPECT_EQ(2, inked(pixels));
    EXPECT_NE(0xFFFFFFu, pixels.pixel(0, 0) & 0xFFFFFFu);
    EXPECT_NE(0xFFFFFFu, pixels.pixel(0, 1) & 0xFFFFFFu);
}

TEST(PicPlayback, UnrecordedAttributesAreTheTargetsAndSystemColoursComeFromItsTool) {
    Canvas canvas;
    StreamBuilder stream({0, 0, 100, 100});
    stream.byte(0x34).word(0).word(0).word(2).word(2);
    // A background-colour comment naming the system background, then a rectangle filled with
    // the background.
    stream.byte(0xA1).word(3996).word(8).longValue(0x5A4B5043u).longValue(0xAA000001u);
    stream.byte(0x0A).text(std::string(8, '\0')); // FillPat: the empty pattern, background
    stream.byte(0x34).word(4).word(4).word(6).word(6);
    stream.end();
    std::unique_ptr<PicPicture> picture(pictureOf(stream.bytes, ePicFormatInternal));
    WinTool tool = solidTool(red);
    tool.backColor = green;
    canvas.window->WinToolSet(&tool);
    canvas.window->WinDrawPicture(LPNT{0, 0}, picture.get());
    const QImage pixels = canvas.pixels();
    // The first rectangle comes before any attribute record and so shows the tool's own red. The
    // second must be the tool's green, which appears nowhere in the stream: the system colour was
    // looked up in the target while playing.
    EXPECT_EQ(0xFF0000u, pixels.pixel(0, 0) & 0xFFFFFFu);
    EXPECT_EQ(0x00FF00u, pixels.pixel(4, 4) & 0xFFFFFFu);
    // The target's tool is as before.
    WinTool after;
    canvas.window->WinToolGet(&after);
    EXPECT_EQ(0, std::memcmp(&tool, &after, sizeof tool));
}

class OutsidePlaybackTest : public ::testing::TestWithParam<PictFile> {};

TEST_P(OutsidePlaybackTest, PlaysAsTheFileAsksOrStopsWithTheFailure) {
    Canvas canvas(600, 400);
    std::unique_ptr<PicPicture> picture(
        pictureOf(outsidePicture(GetParam().name), ePicFormatMacintosh));
    LRCT frame;
    ASSERT_EQ(ePicErrNone, picture->PicRectGet(&frame));
    const ePicError result = picture->PicDraw(canvas.window, LPNT{0, 0});
    // Checked before the two outcomes part: a file whose playback fails must also have been
    // brought to the internal order.
    EXPECT_EQ(ePicFormatInternal, picture->PicFormatGet());
    if (GetParam().playable) {
        EXPECT_EQ(ePicErrNone, result);
        EXPECT_GT(inked(canvas.pixels()), 0);
    } else {
        EXPECT_EQ(ePicErrFailed, result);
    }
}

TEST_P(OutsidePlaybackTest, EveryTruncationStopsCleanly) {
    Canvas canvas(100, 100);
    const std::vector<char> whole = outsidePicture(GetParam().name);
    // The shortest prefix holds the size word, the four words of the frame and two bytes for the
    // version, 2 + 8 + 2 = 12. The longest lacks just the last byte and must still fail. Each
    // length gets a new picture because drawing converts the bytes it holds.
    for (size_t length = 12; length < whole.size(); ++length) {
        std::unique_ptr<PicPicture> picture(pictureOf(
            std::vector<char>(whole.begin(), whole.begin() + length), ePicFormatMacintosh));
        ASSERT_EQ(ePicErrFailed, picture->PicDraw(canvas.window, LPNT{0, 0})) << length;
    }
}

INSTANTIATE_TEST_SUITE_P(Files, OutsidePlaybackTest, ::testing::ValuesIn(outsideFiles),
                         outsideFileTestName);

TEST(PicPlayback, AnInternalPictureThatBreaksStopsAndRestoresTheTarget) {
    Canvas canvas;
    StreamBuilder stream;
    stream.byte(0x0E).longValue(205); // red
    stream.byte(0x34).word(0).word(0).word(3).word(3);
    // The size word says 8, yet the word itself and the four words of the box already take 2 + 8 =
    // 10 bytes.
    stream.byte(0x70).word(8).word(0).word(0).word(0).word(0); // a polygon too small
    stream.byte(0x34).word(5).word(5).word(9).word(9);
    stream.end();
    std::unique_ptr<PicPicture> picture(pictureOf(stream.bytes, ePicFormatInternal));
    WinTool tool = solidTool(black);
    canvas.window->WinToolSet(&tool);
    EXPECT_EQ(ePicErrFailed, picture->PicDraw(canvas.window, LPNT{0, 0}));
    const QImage pixels = canvas.pixels();
    EXPECT_EQ(0xFF0000u, pixels.pixel(1, 1) & 0xFFFFFFu) << "drawn before the break stays";
    // The first rectangle covers 3 x 3 = 9 pixels. The one after the polygon would add 4 x 4 = 16,
    // so a count of 9 shows that playback stopped at the break and did not skip over it.
    EXPECT_EQ(9, inked(pixels));
    WinTool after;
    canvas.window->WinToolGet(&after);
    EXPECT_EQ(0, std::memcmp(&tool, &after, sizeof tool));
}

// A bitmap comment whose data is not there: its size is not believed, nothing is drawn and
// the records after it play.
TEST(PicPlayback, ABitmapWithoutItsDataIsLeftOut) {
    Canvas canvas;
    StreamBuilder stream;
    // The length 16 is a four-byte mark, four words of rectangle and a four-byte data size. This
    // header promises a huge amount and is followed at once by another, which promises 5 bytes and
    // gets a chunk of only 2, since 6 - 4 = 2.
    stream.byte(0xA1).word(3994).word(16).longValue(0x5A4B5043u);
    stream.word(0).word(0).word(10).word(10).longValue(0x7FFFFFF0u);
    stream.byte(0xA1).word(3994).word(16).longValue(0x5A4B5043u);
    stream.word(0).word(0).word(10).word(10).longValue(5);
    stream.byte(0xA1).word(3993).word(6).longValue(0x5A4B5043u).text("ab"); // short chunk
    stream.byte(0x34).word(20).word(20).word(22).word(22);
    stream.end();
    std::unique_ptr<PicPicture> picture(pictureOf(stream.bytes, ePicFormatInternal));
    WinTool tool = solidTool(black);
    canvas.window->WinToolSet(&tool);
    // Unlike the broken polygon, missing bitmap data is no failure: the call reports none, and the
    // 2 x 2 rectangle at the end supplies the only 4 inked pixels.
    EXPECT_EQ(ePicErrNone, picture->PicDraw(canvas.window, LPNT{0, 0}));
    EXPECT_EQ(4, inked(canvas.pixels()));
}

// Played onto a window that records, a picture is copied: its comments too.
TEST(PicPlayback, CommentsReachTheTargetWindow) {
    Canvas source;
    std::unique_ptr<PicPicture> picture(source.capture(cells(0, 0, 10, 10), [](WinWindow& w) {
        char data[] = "note";
        w.WinPictureComment(300, 0, nullptr);
        w.WinPictureComment(301, 4, data);
    }));
    Canvas target;
    std::unique_ptr<PicPicture> copy(target.capture(cells(0, 0, 10, 10), [&](WinWindow& w) {
        w.WinDrawPicture(LPNT{0, 0}, picture.get());
    }));
    ASSERT_NE(nullptr, copy);
    // The same records, then the target's clip given back at the end of playback.
    const unsigned size = picture->PicSize();
    // The extra record is a clip: an opcode byte, a size word and four words of rectangle, 1 + 2 +
    // 8 = 11 bytes. It goes in before the one-byte end record, so the copy matches the original up
    // to size - 1, and there the opcode 0x01 stands in place of the end.
    ASSERT_EQ(size + 11, copy->PicSize());
    EXPECT_EQ(bytesOf(*picture, size - 1), bytesOf(*copy, size - 1));
    EXPECT_EQ(0x01, copy->PicBufferGet()[size - 1]);
}

TEST(PicPlayback, NoWindowDrawsNothingAndFailsNothing) {
    StreamBuilder stream;
    stream.end();
    std::unique_ptr<PicPicture> picture(pictureOf(stream.bytes, ePicFormatMacintosh));
    EXPECT_EQ(ePicErrNone, picture->PicDraw(nullptr, LPNT{0, 0}));
    // The order is still the declared one, so a null window is answered before any conversion.
    // That is also why it does not matter here that the builder wrote these bytes in the internal
    // order.
    EXPECT_EQ(ePicFormatMacintosh, picture->PicFormatGet());
}

} // namespace
