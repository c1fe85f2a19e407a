// Capture: which records the window's drawing writes, the state deltas before them, the
// window's side of starting and stopping, and the picture's frame and copies.
#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "picture/bit_bitmap.h"
#include "picture/pic_transmogrify.h"
#include "tests/picture/pic_files.h"
#include "tests/picture/pic_window_fixture.h"
#include "tests/support/trace_recorder.h"

namespace {

// The opcodes after the header and the frame's Clip record, the end opcode left out.
std::vector<int> opcodes(PicPicture& picture) {
    std::vector<int> found;
    // The whole buffer is passed, spare room included; the walk has to find the end opcode by
    // itself, and complete tells that it did. The callback captures nothing and reaches the list
    // through the user pointer.
    const PicWalkResult walk = PicStreamWalk(
        picture.PicBufferGet(), picture.PicBufferSize(), false, false,
        [](void* user, uint32_t, uint8_t opcode) {
            static_cast<std::vector<int>*>(user)->push_back(opcode);
        },
        &found);
    EXPECT_TRUE(walk.complete);
    // The shortest picture has three opcodes: version 11, Clip 01 and the end FF. This is checked
    // before the first two and the last are cut off.
    EXPECT_GE(found.size(), 3u);
    EXPECT_EQ(0x11, found[0]);
    EXPECT_EQ(0x01, found[1]);
    return std::vector<int>(found.begin() + 2, found.end() - 1);
}

class CaptureTest : public ::testing::Test {
protected:
    // Records what draw does within a frame of 100 rows and 200 columns, and takes ownership of
    // the picture.
    std::unique_ptr<PicPicture> capture(const std::function<void(WinWindow&)>& draw) {
        return std::unique_ptr<PicPicture>(canvas.capture(cells(0, 0, 100, 200), draw));
    }
    // A tool or font set on this window before a capture is the state that the capture starts
    // from.
    Canvas canvas;
};

TEST_F(CaptureTest, NothingDrawnIsHeaderFrameClipAndEnd) {
    std::unique_ptr<PicPicture> picture = capture([](WinWindow&) {});
    ASSERT_NE(nullptr, picture);
    // Words have their low byte first. After a zero word comes the frame 0, 0, 100, 200, then
    // opcode 11 with version 1, then Clip. The 10 in the clip region is its size, 2 bytes for the
    // size itself and 8 for the rectangle. FF ends the 24 bytes.
    const std::vector<char> expected = {0,  0, 0, 0, 0, 0, 100, 0, char(200), 0, 0x11,      1, 1,
                                        10, 0, 0, 0, 0, 0, 100, 0, char(200), 0, char(0xFF)};
    ASSERT_EQ(expected.size(), picture->PicSize());
    EXPECT_EQ(expected, bytesOf(*picture, expected.size()));
    EXPECT_EQ(1000u, picture->PicBufferSize()) << "the buffer grows by 1000 bytes";
    EXPECT_EQ(ePicFormatInternal, picture->PicFormatGet());
    EXPECT_EQ(1, picture->PicVersionGet());
}

// The outline of a filled shape repeats the fill's rectangle, so it is already a "same" record.
TEST_F(CaptureTest, RepeatedRectanglesUseTheSameOpcodesAndEachShapeKindRemembersItsOwn) {
    std::unique_ptr<PicPicture> picture = capture([](WinWindow& w) {
        WinTool tool = solidTool(red);
        w.WinToolSet(&tool);
        LRCT r = cells(1, 2, 30, 40);
        w.WinDrawRect(&r);
        w.WinDrawRect(&r);
        w.WinDrawOval(&r);
    });
    ASSERT_NE(nullptr, picture);
    // The two colours, each with a comment behind it, are written once before the first shape. The
    // first WinDrawRect gives 34 and 38, the second 3C and 38. The oval has the same rectangle,
    // but no oval came before it, so its fill is written in full as 54 and its outline as 58.
    const std::vector<int> expected = {0x0E, 0xA1, 0x0F, 0xA1, 0x34, 0x38, 0x3C, 0x38, 0x54, 0x58};
    EXPECT_EQ(expected, opcodes(*picture));
}

TEST_F(CaptureTest, NoPenAndNoBrushRecordNothing) {
    std::unique_ptr<PicPicture> picture = capture([](WinWindow& w) {
        WinTool tool = solidTool(red);
        // A pen of width 0 with a hollow brush leaves nothing to paint, so not even the colours
        // are recorded. The round rectangle writes its oval size, 0B, before that is found out.
        tool.penWidth = 0;
        tool.brushType = eWinBrushHollow;
        w.WinToolSet(&tool);
        LRCT r = cells(1, 2, 30, 40);
        w.WinDrawRect(&r);
        w.WinDrawRoundrect(&r, 28, 28);
    });
    EXPECT_EQ((std::vector<int>{0x0B}), opcodes(*picture)) << "only the oval size";
}

TEST_F(CaptureTest, StateIsWrittenWhenItChanges) {
    std::unique_ptr<PicPicture> picture = capture([](WinWindow& w) {
        WinTool tool = solidTool(red);
        tool.penWidth = 3;
        tool.drawMode = eWinDrawModeXor;
        w.WinToolSet(&tool);
        // The move leaves no opcode of its own, because each line record carries its starting
        // point.
        w.WinMoveTo(at(1, 1));
        w.WinDrawLine(at(5, 5));
        w.WinDrawLine(at(9, 1));
        tool.penType = eWinPenBack;
        w.WinToolSet(&tool);
        w.WinDrawLine(at(9, 9));
        tool.brushType = eWinBrushCross;
        w.WinToolSet(&tool);
        LPNT points[] = {at(1, 1), at(1, 9), at(9, 5)};
        w.WinDrawPolygon(points, 3);
    });
    // The first line brings the colours, the pen size 07 and the mode 08 ahead of its 20; the
    // second needs nothing more. The changed pen type adds 09, and the cross brush adds 0A before
    // the polygon's fill 74 and outline 70.
    const std::vector<int> expected = {0x0E, 0xA1, 0x0F, 0xA1, 0x07, 0x08, 0x20,
                                       0x20, 0x09, 0x20, 0x0A, 0x74, 0x70};
    EXPECT_EQ(expected, opcodes(*picture));
}

TEST_F(CaptureTest, TheFirstTextWritesTheWholeTextState) {
    WinFont font = textFont();
    // Set before the capture starts, so the font must reach the picture from the window's state at
    // the first text and not from this call.
    canvas.window->WinFontSet(&font);
    std::unique_ptr<PicPicture> picture = capture([](WinWindow& w) {
        w.WinDrawText(at(20, 5), "first", -1);
        w.WinDrawText(at(40, 5), "second", -1);
        WinFont opaque = textFont(90);
        opaque.opaque = 1;
        w.WinFontSet(&opaque);
        w.WinDrawText(at(60, 5), "third", -1);
    });
    // The state up to the first 28 is written once, and the second text is a bare 28. The third
    // adds just what differs, 05 and a comment.
    const std::vector<int> expected = {0x2C, 0xA1, 0x04, 0x0D, 0xA1, 0x0E, 0xA1,
                                       0x0F, 0xA1, 0x28, 0x28, 0x05, 0xA1, 0x28};
    EXPECT_EQ(expected, opcodes(*picture));
}

// The LongText record of a capture holding one text.
std::string recordedText(Canvas& canvas, const char* text, short length) {
    std::unique_ptr<PicPicture> picture(canvas.capture(
        cells(0, 0, 10, 10), [&](WinWindow& w) { w.WinDrawText(at(2, 2), text, length); }));
    const char* bytes = picture->PicBufferGet();
    const unsigned size = picture->PicSize();
    // Header, frame and clip fill the first 23 bytes, so the search starts behind them. A text
    // record is the opcode 28, four bytes of position, a count byte at offset 5 and the text from
    // offset 6. The count is read as unsigned, or 255 would turn negative.
    for (unsigned at = 23; at + 6 < size; ++at)
        if (bytes[at] == 0x28 && bytes[at - 1] != 0x28)
            return std::string(bytes + at + 6, static_cast<unsigned char>(bytes[at + 5]));
    return "(none)";
}

TEST_F(CaptureTest, TextCountsStopAtTheZeroAndAt255) {
    // A length of -1 means up to the zero. A given length is an upper bound: 9 still stops at the
    // zero after "cut", and 2 cuts "part" short. 300 characters become 255, the most that the
    // count byte can hold.
    EXPECT_EQ("whole", recordedText(canvas, "whole", -1));
    EXPECT_EQ("cut", recordedText(canvas, "cut\0after", 9));
    EXPECT_EQ("pa", recordedText(canvas, "part", 2));
    const std::string longText(300, 'x');
    EXPECT_EQ(std::string(255, 'x'), recordedText(canvas, longText.c_str(), -1));
}

TEST_F(CaptureTest, AnUnrecordedLineStillMovesThePen) {
    std::unique_ptr<PicPicture> picture = capture([](WinWindow& w) {
        WinTool hollow = solidTool(red);
        hollow.penType = eWinPenHollow;
        w.WinToolSet(&hollow);
        w.WinMoveTo(at(1, 2));
        // The hollow pen records nothing here, but the line still ends at (7, 8), and the next one
        // must start there and not at (1, 2).
        w.WinDrawLine(at(7, 8));
        WinTool solid = solidTool(red);
        w.WinToolSet(&solid);
        w.WinDrawLine(at(9, 9));
    });
    const unsigned size = picture->PicSize();
    const char* bytes = picture->PicBufferGet();
    // Counted from the end: one byte for the end opcode, eight for the four coordinates and one
    // for the line opcode make 10.
    ASSERT_EQ(0x20, bytes[size - 10]);
    int16_t words[4];
    // Copied out because the words can lie at odd addresses in the stream.
    std::memcpy(words, bytes + size - 9, 8);
    EXPECT_EQ(7, words[0]);
    EXPECT_EQ(8, words[1]);
    EXPECT_EQ(9, words[2]);
    EXPECT_EQ(9, words[3]);
}

TEST_F(CaptureTest, AnArcFromAPointToItselfIsAWholeTurn) {
    std::unique_ptr<PicPicture> picture = capture([](WinWindow& w) {
        WinTool tool = solidTool(red);
        tool.brushType = eWinBrushHollow;
        w.WinToolSet(&tool);
        LRCT r = cells(0, 0, 20, 20);
        // Start and end are the same point. The difference of the two angles is 0, which must be
        // recorded as 360, or the arc would vanish.
        w.WinDrawArc(&r, 14 * 10, 0, 14 * 10, 0);
    });
    const unsigned size = picture->PicSize();
    const char* bytes = picture->PicBufferGet();
    // Opcode, rectangle of 8 bytes, two angles of 2 bytes each and the end opcode make 14; the
    // angles begin 5 bytes before the end.
    ASSERT_EQ(0x60, bytes[size - 14]);
    int16_t angles[2];
    std::memcpy(angles, bytes + size - 5, 4);
    EXPECT_EQ(3, angles[0]) << "angles are relative to the rectangle, from its centre";
    EXPECT_EQ(360, angles[1]);
}

TEST_F(CaptureTest, CommentsAndOversizedPolygons) {
    // In the QuickDraw layout 8190 points take 32760 bytes, and with the size word and the
    // bounding rectangle 32770, more than a signed 16-bit size can express.
    std::vector<LPNT> many(8190, at(1, 1));
    std::unique_ptr<PicPicture> picture = capture([&](WinWindow& w) {
        char data[] = "abc";
        w.WinPictureComment(100, 0, nullptr);
        w.WinPictureComment(101, 3, data);
        w.WinPictureComment(102, -1, data);
        WinTool tool = solidTool(red);
        w.WinToolSet(&tool);
        w.WinDrawPolygon(many.data(), 8190);
    });
    // Without data a comment takes the short form A0, with data the long form A1, and a negative
    // size drops it. The polygon leaves no trace, not even the colours of its tool.
    EXPECT_EQ((std::vector<int>{0xA0, 0xA1}), opcodes(*picture));
    const unsigned size = picture->PicSize();
    // Opcode, kind 101 as 65 00, size 03 00, the data and the end. The literal is split because
    // "abc" would otherwise be read as further hex digits of the escape before it.
    EXPECT_EQ(std::string("\xA1\x65\x00\x03\x00"
                          "abc\xFF",
                          9),
              std::string(picture->PicBufferGet() + size - 9, 9));
}

// A bitmap whose platform picture bytes are many: noise does not compress.
std::unique_ptr<BitBitmap> noiseBitmap(int side) {
    QImage image(side, side, QImage::Format_RGB32);
    uint32_t seed = 12345;
    for (int v = 0; v < side; ++v)
        for (int h = 0; h < side; ++h) {
            // A fixed seed gives the same noise in each run, and the overflow of the unsigned
            // product is part of the generator.
            seed = seed * 1103515245u + 12345u;
            // The shift keeps the upper 24 bits as the colour, since the low bits of such a
            // generator repeat after short periods.
            image.setPixel(h, v, seed >> 8);
        }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    auto bitmap = std::make_unique<BitBitmap>(nullptr);
    EXPECT_EQ(1, bitmap->BitFromPictureData(png.constData(), png.size()));
    return bitmap;
}

TEST_F(CaptureTest, BitmapBytesTravelInChunksOfAtMost30000) {
    // 160 x 160 pixels of three bytes are 76800 bytes before compression, which noise hardly
    // shrinks. That gives more than the 60000 needed for a third chunk.
    std::unique_ptr<BitBitmap> bitmap = noiseBitmap(160);
    LRCT rect = cells(0, 0, 160, 160);
    std::unique_ptr<PicPicture> picture =
        capture([&](WinWindow& w) { w.WinDrawBitmap(&rect, bitmap.get()); });
    ASSERT_NE(nullptr, picture);
    struct Comment {
        int kind;
        int size;
        int32_t total;
    };
    // The walk passes a single user pointer, so the picture, needed to turn offsets into bytes,
    // and the list of results travel together.
    struct Visit {
        PicPicture* picture;
        std::vector<Comment> comments;
    } visit{picture.get(), {}};
    PicStreamWalk(
        picture->PicBufferGet(), picture->PicSize(), false, false,
        [](void* user, uint32_t offset, uint8_t opcode) {
            Visit& v = *static_cast<Visit*>(user);
            if (opcode != 0xA1)
                return;
            const char* at = v.picture->PicBufferGet() + offset;
            // The kind is at offset 1, the size at 3 and the data from 5. The total is at 17,
            // twelve bytes into the data of the leading comment.
            int16_t kind;
            uint16_t size;
            int32_t total = 0;
            std::memcpy(&kind, at + 1, 2);
            std::memcpy(&size, at + 3, 2);
            if (kind == PicCommentBitmap)
                std::memcpy(&total, at + 17, 4);
            // The first four bytes of the data are not bitmap bytes, so they are taken off the
            // size.
            if (kind == PicCommentBitmap || kind == PicCommentBitmapData)
                v.comments.push_back({kind, size - 4, total});
        },
        &visit);
    ASSERT_GE(visit.comments.size(), 3u);
    EXPECT_EQ(PicCommentBitmap, visit.comments[0].kind);
    const int32_t total = visit.comments[0].total;
    ASSERT_GT(total, 60000);
    int32_t sum = 0;
    for (size_t i = 1; i < visit.comments.size(); ++i) {
        EXPECT_EQ(PicCommentBitmapData, visit.comments[i].kind);
        // Each chunk but the last is full. The last holds the rest, from 1 to 30000: a total of
        // 75000 leaves 15000, and 90000 leaves 30000, where a plain remainder would say 0.
        const int expected = i + 1 < visit.comments.size() ? 30000 : (total - 1) % 30000 + 1;
        EXPECT_EQ(expected, visit.comments[i].size) << i;
        sum += visit.comments[i].size;
    }
    EXPECT_EQ(total, sum);

    // Played back, the bitmap is the one drawn.
    Canvas direct(200, 200);
    // Two fresh canvases of one size, one drawn on directly and one from the picture, must show
    // the same pixels.
    direct.window->WinDrawBitmap(&rect, bitmap.get());
    Canvas played(200, 200);
    played.window->WinDrawPicture(LPNT{0, 0}, picture.get());
    EXPECT_TRUE(direct.pixels() == played.pixels());
}

TEST_F(CaptureTest, ZoomedWindowsRecordAtOneToOneAndKeepTheirState) {
    canvas.window->WinScaleSet(3, 1);
    WinTool before = solidTool(green);
    canvas.window->WinToolSet(&before);
    std::unique_ptr<PicPicture> picture = capture([](WinWindow& w) {
        WinTool tool = solidTool(red);
        w.WinToolSet(&tool);
        LRCT r = cells(2, 3, 4, 5);
        w.WinDrawRect(&r);
    });
    ASSERT_NE(nullptr, picture);
    // Drawing during a capture goes into the picture alone and does not reach the window.
    EXPECT_TRUE(canvas.blank());
    const unsigned size = picture->PicSize();
    int16_t rect[4];
    // The stream ends with the fill opcode and its 8 byte rectangle, then the one-byte outline 38
    // and FF, so the rectangle starts 10 bytes before the end. Its numbers are those given to
    // cells, not three times as large.
    std::memcpy(rect, picture->PicBufferGet() + size - 10, 8);
    EXPECT_EQ((std::vector<int16_t>{2, 3, 4, 5}), std::vector<int16_t>(rect, rect + 4));
    WinTool after;
    canvas.window->WinToolGet(&after);
    // The red tool was set during the capture; stopping it must bring back the green one, byte for
    // byte.
    EXPECT_EQ(0, std::memcmp(&before, &after, sizeof before));
    short numerator = 0, denominator = 0;
    canvas.window->WinScaleGet(&numerator, &denominator);
    EXPECT_EQ(3, numerator);
}

TEST_F(CaptureTest, OpcodesAreTracedByTheirNames) {
    TraceRecorder traces;
    std::unique_ptr<PicPicture> picture = capture([](WinWindow& w) {
        WinTool tool = solidTool(red);
        w.WinToolSet(&tool);
        LRCT r = cells(1, 1, 5, 5);
        w.WinDrawOval(&r);
    });
    const std::vector<std::string> written = traces.texts("Pic");
    EXPECT_NE(written.end(), std::find(written.begin(), written.end(), "Op Write: 11 : Version"));
    EXPECT_NE(written.end(), std::find(written.begin(), written.end(), "Op Write: 54 : fillOval"));
    EXPECT_NE(written.end(), std::find(written.begin(), written.end(), "Op Write:  E : FgColor"));
    traces.clear();
    // Called for its trace: PicSize finds the length by walking the records, and each one read
    // leaves a line.
    picture->PicSize();
    const std::vector<std::string> read = traces.texts("Pic");
    EXPECT_NE(read.end(), std::find(read.begin(), read.end(), "Op Read : 58 : frameSameOval"));
    EXPECT_NE(read.end(), std::find(read.begin(), read.end(), "Op Read : FF : EndPic"));
    // Taken after the clear above, so it covers the lines written while reading.
    const std::vector<std::string> window = traces.texts("Win");
    EXPECT_TRUE(window.empty());
}

TEST_F(CaptureTest, OneCaptureAtATime) {
    LRCT frame = cells(0, 0, 10, 10);
    EXPECT_EQ(nullptr, canvas.window->WinPictureCaptureStop());
    ASSERT_EQ(1, canvas.window->WinPictureCaptureStart(&frame));
    // The refused second start leaves the running capture alone, and the stop that follows still
    // delivers its picture. A stop without a capture answers null, both before the first and after
    // the last.
    EXPECT_EQ(0, canvas.window->WinPictureCaptureStart(&frame));
    std::unique_ptr<PicPicture> picture(canvas.window->WinPictureCaptureStop());
    EXPECT_NE(nullptr, picture);
    EXPECT_EQ(nullptr, canvas.window->WinPictureCaptureStop());
}

TEST(PicPicture, FrameInLogicalUnitsRoundsHalvesAwayFromZero) {
    StreamBuilder stream({1, 2, 3, 4});
    stream.end();
    std::unique_ptr<PicPicture> picture(pictureOf(stream.bytes, ePicFormatInternal));
    LRCT frame;
    ASSERT_EQ(ePicErrNone, picture->PicRectGet(&frame));
    EXPECT_EQ(14, frame.top);
    EXPECT_EQ(56, frame.right);
    // One pixel is 14 units. -7 is half a pixel and goes to -1, thus -14; -6 goes to 0; 21 is one
    // and a half and goes to 2, thus 28; 20 goes to 1, thus 14.
    LRCT set{-7, -6, 21, 20};
    ASSERT_EQ(ePicErrNone, picture->PicRectSet(&set));
    ASSERT_EQ(ePicErrNone, picture->PicRectGet(&frame));
    EXPECT_EQ(-14, frame.top);
    EXPECT_EQ(0, frame.left);
    EXPECT_EQ(28, frame.bottom);
    EXPECT_EQ(14, frame.right);
}

TEST(PicPicture, EmptyPicturesAnswerTheirFailures) {
    PicPicture picture(nullptr, ePicFormatInternal);
    LRCT frame;
    EXPECT_EQ(ePicErrEmpty, picture.PicRectGet(&frame));
    EXPECT_EQ(0u, picture.PicSize());
    EXPECT_EQ(0, picture.PicVersionGet());
    // The failed load answers 0 and leaves no buffer, yet it has already switched the format from
    // internal to Macintosh, as the format check below shows.
    EXPECT_EQ(0, picture.PicCreateRes(31000));
    EXPECT_EQ(nullptr, picture.PicBufferGet());
    EXPECT_EQ(ePicFormatMacintosh, picture.PicFormatGet());
    // Duplicating an empty picture gives an empty picture object, not null.
    std::unique_ptr<PicPicture> copy(picture.PicDuplicate());
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(nullptr, copy->PicBufferGet());
}

TEST(PicPicture, ADuplicateCopiesThePictureInItsFormat) {
    std::vector<char> bytes = outsidePicture("graypatterns.pict");
    bytes.resize(bytes.size() + 40, 'z'); // slack behind the end
    std::unique_ptr<PicPicture> picture(pictureOf(bytes, ePicFormatMacintosh));
    std::unique_ptr<PicPicture> copy(picture->PicDuplicate());
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(ePicFormatMacintosh, copy->PicFormatGet());
    // The copy's buffer is as large as the original's, slack included, but the picture alone is
    // copied into it. The 40 bytes behind the end are zeros, not the z's of the source.
    EXPECT_EQ(bytes.size(), copy->PicBufferSize());
    const size_t length = bytes.size() - 40;
    EXPECT_EQ(length, copy->PicSize());
    EXPECT_EQ(std::vector<char>(bytes.begin(), bytes.begin() + length), bytesOf(*copy, length));
    EXPECT_EQ(std::vector<char>(40, 0), std::vector<char>(copy->PicBufferGet() + length,
                                                          copy->PicBufferGet() + bytes.size()));
}

} // namespace
