/*
 * Checks recorded pictures: a scene drawn straight into one pixmap must match, pixel for pixel,
 * the same calls recorded on a second and replayed into a third. A recording runs from
 * xvt_dwin_open_pict to xvt_dwin_close_pict on one window; in between, drawing calls go into the
 * picture instead of the window's image. The picture is then replayed as it is, or rebuilt from
 * the bytes that xvt_pict_lock hands out. The fixture makes fresh 80 by 60 pixmaps for each test
 * and destroys them afterwards, along with the pictures passed to keep.
 */
#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include <vector>

#include "tests/window/toolkit/xvt_pixels.h"
#include "window/toolkit/xvt.h"
#include "window/toolkit/xvt_draw.h"
#include "window/toolkit/xvt_draw_p.h"
#include "window/toolkit/xvt_res.h"
#include "window/toolkit/xvt_window_p.h"

namespace {

using namespace xvt_pixels;

// A bit of everything: shapes, a pattern, a wide line, opaque rotated text, a clip.
void drawScene(WINDOW target) {
    CPEN pen{1, PAT_SOLID, P_SOLID, red};
    CBRUSH brush{PAT_SOLID, blue};
    xvt_dwin_set_cpen(target, &pen);
    xvt_dwin_set_cbrush(target, &brush);
    const RCT r = rct(2, 2, 20, 30);
    xvt_dwin_draw_rect(target, &r);
    const RCT o = rct(10, 20, 40, 60);
    xvt_dwin_draw_oval(target, &o);
    brush.pat = PAT_DIAGCROSS;
    xvt_dwin_set_cbrush(target, &brush);
    // PNT holds the vertical coordinate first, so {30, 5} is row 30, column 5. The text calls
    // below take the horizontal coordinate first.
    const PNT poly[] = {{30, 5}, {55, 10}, {45, 40}};
    xvt_dwin_draw_polygon(target, poly, 3);
    pen.width = 3;
    xvt_dwin_set_cpen(target, &pen);
    xvt_dwin_draw_set_pos(target, PNT{50, 2});
    xvt_dwin_draw_line(target, PNT{58, 70});
    const RCT clip = rct(0, 0, 60, 50);
    xvt_dwin_set_clip(target, &clip);
    xvt_dwin_set_font_family(target, "DejaVu Sans");
    xvt_dwin_set_font_size(target, 10);
    // The tools are read before they are changed, so the members not set here keep what the target
    // has now, such as the font just chosen.
    DRAW_CTOOLS tools{};
    xvt_dwin_get_draw_ctools(target, &tools);
    tools.fore_color = black;
    tools.back_color = 0x00FF00u;
    tools.opaque_text = 1;
    xvt_dwin_set_draw_ctools(target, &tools);
    xvt_dwin_draw_text(target, 30, 30, "Picture", -1);
    xvt_dwin_set_font_native_desc(target, "QT01/10/400/900/0/0/0/DejaVu Sans");
    xvt_dwin_draw_text(target, 70, 58, "Up", -1);
    // The clip is taken off again because it stays with the target: a test that paints over the
    // whole pixmap after the scene would otherwise reach just columns 0 to 49.
    xvt_dwin_set_clip(target, nullptr);
}

class XvtPict : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(1, xvt_app_create(1, arguments));
        // The loop goes over pointers, so each new handle lands in the member itself and not in a
        // copy.
        for (WINDOW* pm : {&direct, &recorded, &replayed})
            *pm = xvt_pmap_create(xvtScreenWindow(), XVT_PIXMAP_DEFAULT, 80, 60, nullptr);
        ASSERT_NE(NULL_WIN, replayed);
    }
    void TearDown() override {
        for (WINDOW pm : {direct, recorded, replayed})
            xvt_pmap_destroy(pm);
        // A test may have destroyed a kept picture itself, so a handle can come here a second
        // time.
        for (PICTURE p : pictures)
            xvt_pict_destroy(p);
    }
    // A reference to the live image, which later drawing changes; a test that needs the earlier
    // state takes a copy().
    const QImage& image(WINDOW pm) { return *xvtPixmapImage(pm); }
    // Registers the picture at once, so that it is destroyed even when a failed assertion ends the
    // test early.
    PICTURE keep(PICTURE p) {
        pictures.push_back(p);
        return p;
    }

    WINDOW direct = NULL_WIN, recorded = NULL_WIN, replayed = NULL_WIN;
    std::vector<PICTURE> pictures;
};

TEST_F(XvtPict, RecordedAndReplayedPictureDrawsTheSamePixels) {
    drawScene(direct);
    const QImage blank = image(recorded).copy();

    const RCT frame = rct(0, 0, 60, 80);
    ASSERT_EQ(1, xvt_dwin_open_pict(recorded, &frame));
    // The refused second call must leave the running recording as it was: the scene recorded next
    // still comes out whole.
    EXPECT_EQ(0, xvt_dwin_open_pict(recorded, &frame)); // one at a time
    drawScene(recorded);
    EXPECT_EQ(blank, image(recorded)); // recorded, not drawn
    const PICTURE pict = keep(xvt_dwin_close_pict(recorded));
    ASSERT_NE(NULL_PICT, pict);
    // The recording ended with the first close, so there is nothing left to hand over.
    EXPECT_EQ(NULL_PICT, xvt_dwin_close_pict(recorded));

    RCT got{};
    ASSERT_EQ(1, xvt_pict_get_frame(pict, &got));
    EXPECT_EQ(60, got.bottom);
    EXPECT_EQ(80, got.right);
    xvt_dwin_draw_pict(replayed, pict, &frame);
    EXPECT_EQ(image(direct), image(replayed));

    // Through its bytes: a new picture with the same frame and the same pixels.
    int32_t size = 0;
    char* bytes = xvt_pict_lock(pict, &size);
    ASSERT_NE(nullptr, bytes);
    ASSERT_GT(size, 0);
    // Copied before the unlock, so the new picture is made from memory that the test owns and not
    // from the locked buffer.
    const std::vector<char> copy(bytes, bytes + size);
    xvt_pict_unlock(pict);
    RCT fromBytes{};
    const PICTURE again = keep(xvt_pict_create(copy.data(), size, &fromBytes));
    ASSERT_NE(NULL_PICT, again);
    EXPECT_EQ(0, fromBytes.top);
    EXPECT_EQ(0, fromBytes.left);
    EXPECT_EQ(60, fromBytes.bottom);
    EXPECT_EQ(80, fromBytes.right);
    // Without the fill, the pixels of the first replay would still be there and the comparison
    // would pass even if nothing were drawn.
    xvtPixmapImage(replayed)->fill(Qt::white);
    xvt_dwin_draw_pict(replayed, again, &fromBytes);
    EXPECT_EQ(image(direct), image(replayed));
}

TEST_F(XvtPict, APicturePlaysTheSameOnATargetThatHasBeenDrawnOn) {
    drawScene(direct);
    const RCT frame = rct(0, 0, 60, 80);
    ASSERT_EQ(1, xvt_dwin_open_pict(recorded, &frame));
    drawScene(recorded);
    const PICTURE pict = keep(xvt_dwin_close_pict(recorded));
    ASSERT_NE(NULL_PICT, pict);

    // The target's painter is left with the scene's pen, brush, font and text colours; a white
    // rectangle over everything leaves them in place.
    drawScene(replayed);
    const CPEN hollow{1, PAT_HOLLOW, P_SOLID, black};
    const CBRUSH paper{PAT_SOLID, white};
    xvt_dwin_set_cpen(replayed, &hollow);
    xvt_dwin_set_cbrush(replayed, &paper);
    xvt_dwin_draw_rect(replayed, &frame);
    xvt_dwin_draw_pict(replayed, pict, &frame);
    EXPECT_EQ(image(direct), image(replayed));
}

TEST_F(XvtPict, PicturesMapTheirFrameOntoTheRectangle) {
    // The frame does not start at the origin, so the replay has to shift as well as scale.
    const RCT frame = rct(10, 10, 20, 20);
    ASSERT_EQ(1, xvt_dwin_open_pict(recorded, &frame));
    const CPEN hollow{1, PAT_HOLLOW, P_SOLID, black};
    const CBRUSH brush{PAT_SOLID, red};
    xvt_dwin_set_cpen(recorded, &hollow);
    xvt_dwin_set_cbrush(recorded, &brush);
    const RCT square = rct(10, 10, 15, 15); // the frame's upper left quarter
    xvt_dwin_draw_rect(recorded, &square);
    const PICTURE pict = keep(xvt_dwin_close_pict(recorded));

    // 20 by 20 for a frame of 10 by 10: everything doubles. The 5 by 5 square at the frame's
    // corner becomes 10 by 10 at column 40, row 20.
    const RCT twice = rct(20, 40, 40, 60);
    xvt_dwin_draw_pict(replayed, pict, &twice);
    QRegion red_;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 80; ++x)
            if ((image(replayed).pixel(x, y) & 0xFFFFFFu) == red)
                red_ += QRect(x, y, 1, 1);
    EXPECT_EQ(QRect(40, 20, 10, 10), red_.boundingRect());
    EXPECT_EQ(100, red_.boundingRect().width() * red_.boundingRect().height());

    // The target's clip holds for the picture as well.
    xvtPixmapImage(replayed)->fill(Qt::white);
    const RCT clip = rct(0, 0, 25, 80);
    xvt_dwin_set_clip(replayed, &clip);
    xvt_dwin_draw_pict(replayed, pict, &twice);
    // The enlarged square spans rows 20 to 29 and the clip ends before row 25, so row 24 is red
    // and row 25 stays white.
    EXPECT_EQ(red, image(replayed).pixel(45, 24) & 0xFFFFFFu);
    EXPECT_EQ(white, image(replayed).pixel(45, 25) & 0xFFFFFFu);

    // A clip recorded in the picture narrows the target's clip and never widens it.
    const RCT all = rct(0, 0, 60, 80);
    ASSERT_EQ(1, xvt_dwin_open_pict(recorded, &all));
    const RCT inner = rct(0, 30, 60, 80);
    xvt_dwin_set_clip(recorded, &inner);
    xvt_dwin_draw_rect(recorded, &all);
    const PICTURE clipped = keep(xvt_dwin_close_pict(recorded));
    xvtPixmapImage(replayed)->fill(Qt::white);
    xvt_dwin_draw_pict(replayed, clipped, &all);
    QRegion painted;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 80; ++x)
            if ((image(replayed).pixel(x, y) & 0xFFFFFFu) != white)
                painted += QRect(x, y, 1, 1);
    // The recorded clip leaves columns 30 to 79 and the target's clip, still set, rows 0 to 24;
    // their intersection is 50 wide and 25 high.
    EXPECT_EQ(QRect(30, 0, 50, 25), painted.boundingRect());
}

TEST_F(XvtPict, BytesThatAreNoPictureMakeNone) {
    // Distinct values, so that the check of top further down shows a failed call leaving the
    // caller's frame alone.
    RCT frame = rct(1, 2, 3, 4);
    const char garbage[] = "QPIC this is not a picture at all";
    EXPECT_EQ(NULL_PICT, xvt_pict_create(garbage, sizeof garbage, &frame));
    EXPECT_EQ(NULL_PICT, xvt_pict_create("PNG", 3, &frame));
    EXPECT_EQ(NULL_PICT, xvt_pict_create(nullptr, 10, &frame));
    EXPECT_EQ(1, frame.top);

    // A picture cut short is none either.
    const RCT r = rct(0, 0, 10, 10);
    ASSERT_EQ(1, xvt_dwin_open_pict(recorded, &r));
    xvt_dwin_draw_rect(recorded, &r);
    const PICTURE pict = keep(xvt_dwin_close_pict(recorded));
    int32_t size = 0;
    const char* bytes = xvt_pict_lock(pict, &size);
    // Makes sure that size - 5 below is still a positive length with most of the picture in it.
    ASSERT_GT(size, 20);
    EXPECT_EQ(NULL_PICT, xvt_pict_create(bytes, size - 5, &frame));

    // Handles of destroyed pictures are harmless.
    xvt_pict_destroy(pict);
    // size held the picture's length until now, so the 0 shows that a failed lock writes it too.
    EXPECT_EQ(nullptr, xvt_pict_lock(pict, &size));
    EXPECT_EQ(0, size);
    EXPECT_EQ(0, xvt_pict_get_frame(pict, &frame));
    xvt_dwin_draw_pict(replayed, pict, &r);
    xvt_pict_unlock(pict);
    EXPECT_EQ(0, xvt_dwin_open_pict(recorded, nullptr));
}

TEST_F(XvtPict, AWindowDestroyedWhileRecordingLeavesNothingBehind) {
    // Not one of the fixture's pixmaps, because the test destroys it in the middle of a recording.
    const WINDOW pm = xvt_pmap_create(xvtScreenWindow(), XVT_PIXMAP_DEFAULT, 8, 8, nullptr);
    const RCT r = rct(0, 0, 8, 8);
    ASSERT_EQ(1, xvt_dwin_open_pict(pm, &r));
    xvt_dwin_draw_oval(pm, &r);
    xvt_pmap_destroy(pm);
    EXPECT_EQ(NULL_PICT, xvt_dwin_close_pict(pm));
}

TEST_F(XvtPict, ResourceImagesBecomePicturesOfTheirNaturalSize) {
    // Three wide and two high, so that a mix-up of width and height would show in the frame.
    QImage png(3, 2, QImage::Format_RGB32);
    png.fill(Qt::white);
    png.setPixel(0, 0, 0xFFFF0000u);
    png.setPixel(2, 1, 0xFF0000FFu);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(png.save(&buffer, "PNG"));

    RCT frame{};
    const PICTURE pict = keep(xvt_res_image_to_pict(
        reinterpret_cast<const unsigned char*>(bytes.constData()), bytes.size(), &frame));
    ASSERT_NE(NULL_PICT, pict);
    EXPECT_EQ(0, frame.top);
    EXPECT_EQ(0, frame.left);
    EXPECT_EQ(2, frame.bottom);
    EXPECT_EQ(3, frame.right);
    // Black tells the picture's own white pixels from the untouched target: (1, 0) must turn
    // white, while (3, 1), just right of the picture, stays black.
    xvtPixmapImage(replayed)->fill(Qt::black);
    xvt_dwin_draw_pict(replayed, pict, &frame);
    EXPECT_EQ(red, image(replayed).pixel(0, 0) & 0xFFFFFFu);
    EXPECT_EQ(white, image(replayed).pixel(1, 0) & 0xFFFFFFu);
    EXPECT_EQ(blue, image(replayed).pixel(2, 1) & 0xFFFFFFu);
    EXPECT_EQ(black, image(replayed).pixel(3, 1) & 0xFFFFFFu);

    // Starts like a PNG signature and then breaks off into other bytes, so a look at the first
    // four bytes is not enough to refuse it.
    const unsigned char garbage[] = {0x89, 'P', 'N', 'G', 1, 2, 3, 4, 5, 6, 7, 8};
    RCT untouched = rct(5, 5, 5, 5);
    EXPECT_EQ(NULL_PICT, xvt_res_image_to_pict(garbage, sizeof garbage, &untouched));
    EXPECT_EQ(5, untouched.top);
    EXPECT_EQ(NULL_PICT, xvt_res_image_to_pict(nullptr, 100, &untouched));
    EXPECT_EQ(NULL_PICT, xvt_res_image_to_pict(garbage, 0, &untouched));
}

} // namespace
