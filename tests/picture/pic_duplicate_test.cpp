// Rotated and mirrored copies: each transform moves an asymmetric shape where it must be, turns
// the frame, turns text so that it stays readable, and leaves comments behind.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <utility>

#include "picture/pic_transmogrify.h"
#include "tests/picture/pic_files.h"
#include "tests/picture/pic_window_fixture.h"

namespace {

// Records a small drawing into a picture, asks PicDuplicate for a turned or mirrored copy, and
// checks that copy in two ways: drawn back onto a second canvas and read as pixels, or walked
// record by record without drawing. The shape cases reduce a canvas to its set of non-white
// pixels, so the expected result is plain arithmetic on coordinates. Window coordinates run 14 to
// the pixel and are given v first, while the pixel sets hold h first.
typedef std::set<std::pair<int, int>> Pixels; // (h, v)

Pixels inkedPixels(Canvas& canvas) {
    const QImage image = canvas.pixels();
    Pixels found;
    for (int v = 0; v < image.height(); ++v)
        for (int h = 0; h < image.width(); ++h)
            if ((image.pixel(h, v) & 0xFFFFFFu) != 0xFFFFFFu)
                found.insert({h, v});
    return found;
}

// A capital gamma: a bar along the top and a leg down the left, in a frame of 20 x 10 pixels.
void gamma(WinWindow& w) {
    WinTool tool = solidTool(black);
    // With a hollow pen only the fills leave ink, so the bar gives 2 x 12 = 24 pixels and the leg
    // 8 x 3 = 24, with no overlap.
    tool.penType = eWinPenHollow;
    w.WinToolSet(&tool);
    LRCT bar = cells(0, 0, 2, 12);
    w.WinDrawRect(&bar);
    LRCT leg = cells(2, 0, 10, 3);
    w.WinDrawRect(&leg);
}

// A transform as two rows of signs, one for each target axis. RotateLeft has x {0, 1} and y {-1,
// 0}, so the bar's right end (11, 0) goes to (0, -11).
struct TransformCase {
    const char* name;
    ePicMirrorRotate transform;
    int x[2]; // x' = x[0] * x + x[1] * y
    int y[2]; // y' = y[0] * x + y[1] * y
};

void PrintTo(const TransformCase& c, std::ostream* os) {
    *os << c.name;
}

class DuplicateTest : public ::testing::TestWithParam<TransformCase> {};

TEST_P(DuplicateTest, TheShapeTurnsAboutTheFramesCorner) {
    const TransformCase& c = GetParam();
    Canvas source(40, 20);
    std::unique_ptr<PicPicture> picture(source.capture(cells(0, 0, 10, 20), gamma));
    ASSERT_NE(nullptr, picture);
    source.window->WinDrawPicture(LPNT{0, 0}, picture.get());
    const Pixels original = inkedPixels(source);
    ASSERT_EQ(24u + 24u, original.size());

    std::unique_ptr<PicPicture> copy(picture->PicDuplicate(c.transform));
    ASSERT_NE(nullptr, copy);
    LRCT frame;
    ASSERT_EQ(ePicErrNone, copy->PicRectGet(&frame));
    Canvas target(80, 80);
    // Turned coordinates can be negative, so the copy's origin, not its corner, is put at pixel
    // (40, 40). For Mirror the frame's top is -140, and -140 + 14 * 40 = 420 places it at row 30.
    // The expected set carries the same shift: original row 9 is looked for at 40 - 9 = 31.
    const int shift = 40;
    target.window->WinDrawPicture(LPNT{frame.top + 14 * shift, frame.left + 14 * shift},
                                  copy.get());

    Pixels expected;
    for (const auto& p : original)
        expected.insert({shift + c.x[0] * p.first + c.x[1] * p.second,
                         shift + c.y[0] * p.first + c.y[1] * p.second});
    EXPECT_EQ(expected, inkedPixels(target));
}

INSTANTIATE_TEST_SUITE_P(
    Transforms, DuplicateTest,
    ::testing::Values(TransformCase{"RotateLeft", ePicRotateLeft, {0, 1}, {-1, 0}},
                      TransformCase{"RotateRight", ePicRotateRight, {0, -1}, {1, 0}},
                      TransformCase{"Rotate180", ePicRotate180, {-1, 0}, {0, -1}},
                      TransformCase{"RotateNone", ePicRotateNone, {1, 0}, {0, 1}},
                      TransformCase{"MirrorRotateLeft", ePicMirrorRotateLeft, {0, -1}, {-1, 0}},
                      TransformCase{"MirrorRotateRight", ePicMirrorRotateRight, {0, 1}, {1, 0}},
                      TransformCase{"MirrorRotate180", ePicMirrorRotate180, {-1, 0}, {0, 1}},
                      TransformCase{"Mirror", ePicMirror, {1, 0}, {0, -1}}),
    [](const ::testing::TestParamInfo<TransformCase>& info) {
        return std::string(info.param.name);
    });

TEST(PicDuplicateTransform, AMirroredFrameTurnsByItsCorners) {
    Canvas source(40, 20);
    std::unique_ptr<PicPicture> picture(source.capture(cells(0, 0, 10, 20), gamma));
    std::unique_ptr<PicPicture> copy(picture->PicDuplicate(ePicMirror));
    ASSERT_NE(nullptr, copy);
    LRCT frame;
    ASSERT_EQ(ePicErrNone, copy->PicRectGet(&frame));
    // Mirror negates y alone, so the bottom edge 140 becomes -140. The edges must be put back in
    // order, making it the new top.
    EXPECT_EQ(-140, frame.top);
    EXPECT_EQ(0, frame.left);
    EXPECT_EQ(0, frame.bottom);
    EXPECT_EQ(280, frame.right);
}

TEST(PicDuplicateTransform, RoundedCornersStayRoundWhenTurned) {
    Canvas source(60, 40);
    std::unique_ptr<PicPicture> picture(source.capture(cells(0, 0, 40, 60), [](WinWindow& w) {
        WinTool tool = solidTool(black);
        w.WinToolSet(&tool);
        LRCT r = cells(0, 0, 40, 60);
        w.WinDrawRoundrect(&r, 14 * 16, 14 * 10);
    }));
    std::unique_ptr<PicPicture> copy(picture->PicDuplicate(ePicRotateLeft));
    ASSERT_NE(nullptr, copy);
    LRCT frame;
    ASSERT_EQ(ePicErrNone, copy->PicRectGet(&frame));
    Canvas target(60, 80);
    target.window->WinDrawPicture(LPNT{0, 0}, copy.get());
    const QImage pixels = target.pixels();
    // The quarter turn makes the 60 x 40 shape 40 wide and 60 high, so (20, 30) is its middle, and
    // (0, 0) lies outside the rounded corner.
    EXPECT_EQ(0xFFFFFFu, pixels.pixel(0, 0) & 0xFFFFFFu) << "a square corner";
    EXPECT_NE(0xFFFFFFu, pixels.pixel(20, 30) & 0xFFFFFFu);
}

// The rotation of every text record in the order written, and whether any comment of the
// caller survived.
struct Written {
    std::vector<int> rotations;
    int callerComments = 0;
};

// The callback captures nothing and reaches the picture and the result through the user pointer. A
// 0xA0 record always counts as the caller's; a 0xA1 record does so unless its kind is the text
// rotation or lies in 3993 to 3999.
Written written(PicPicture& picture) {
    struct Visit {
        PicPicture* picture;
        Written* result;
    };
    Written result;
    Visit visit{&picture, &result};
    PicStreamWalk(
        picture.PicBufferGet(), picture.PicSize(), false, false,
        [](void* user, uint32_t offset, uint8_t opcode) {
            Visit& v = *static_cast<Visit*>(user);
            const char* at = v.picture->PicBufferGet() + offset;
            if (opcode == 0xA0)
                ++v.result->callerComments;
            if (opcode != 0xA1)
                return;
            int16_t kind, rotation;
            std::memcpy(&kind, at + 1, 2);
            std::memcpy(&rotation, at + 9, 2);
            if (kind == PicCommentTextRotation)
                v.result->rotations.push_back(rotation);
            else if (kind < 3993 || kind > 3999)
                ++v.result->callerComments;
        },
        &visit);
    return result;
}

TEST(PicDuplicateTransform, TextStaysReadableAndCommentsStayBehind) {
    Canvas source(100, 60);
    std::unique_ptr<PicPicture> picture(source.capture(cells(0, 0, 60, 100), [](WinWindow& w) {
        char data[] = "mine";
        w.WinPictureComment(200, 0, nullptr);
        w.WinPictureComment(201, 4, data);
        WinFont font = textFont();
        w.WinFontSet(&font);
        w.WinDrawText(at(20, 5), "across", -1);
        w.WinDrawTextInRect(at(40, 30), eUtlAnchorCenter, 0x0001, -1, "in a box");
        font.rotation = 90;
        w.WinFontSet(&font);
        w.WinDrawText(at(50, 80), "up", -1);
    }));
    ASSERT_NE(nullptr, picture);
    EXPECT_EQ(2, written(*picture).callerComments);
    // Three texts are expected to leave two rotations: the second text is drawn with the same font
    // as the first and adds none.
    EXPECT_EQ((std::vector<int>{0, 90}), written(*picture).rotations);

    std::unique_ptr<PicPicture> halfTurn(picture->PicDuplicate(ePicRotate180));
    ASSERT_NE(nullptr, halfTurn);
    EXPECT_EQ(0, written(*halfTurn).callerComments);
    EXPECT_EQ((std::vector<int>{0, 90}), written(*halfTurn).rotations);

    std::unique_ptr<PicPicture> quarter(picture->PicDuplicate(ePicRotateLeft));
    ASSERT_NE(nullptr, quarter);
    // Each text takes the quarter turn but may not end upside down: 0 becomes 90, and 90 becomes 0
    // rather than 180. For the same reason the half turn above leaves both rotations as they were.
    EXPECT_EQ((std::vector<int>{90, 0}), written(*quarter).rotations);
    // The copy draws the texts somewhere inside its frame.
    LRCT frame;
    ASSERT_EQ(ePicErrNone, quarter->PicRectGet(&frame));
    Canvas target(60, 100);
    target.window->WinDrawPicture(LPNT{0, 0}, quarter.get());
    EXPECT_FALSE(target.blank());
}

TEST(PicDuplicateTransform, AnUnreadableFrameGivesNoCopy) {
    PicPicture empty(nullptr, ePicFormatInternal);
    // With no buffer there is no frame to turn, and even ePicRotateNone, which would change
    // nothing, must give null.
    EXPECT_EQ(nullptr, empty.PicDuplicate(ePicRotateLeft));
    EXPECT_EQ(nullptr, empty.PicDuplicate(ePicRotateNone));
}

} // namespace
