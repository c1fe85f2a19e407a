/*
 * Checks pixmaps and images as drawing targets and sources by reading single pixels back from the
 * QImage behind each handle. A test paints coloured rectangles into a pixmap, copies them on with
 * or without scaling, and looks at pixels on both sides of an expected edge. Rectangles leave out
 * their bottom and right edges, so a pixel at that coordinate must keep its old colour. Handles
 * are also used after their destruction, when the calls must leave other targets alone.
 */
#include <QImage>

#include <gtest/gtest.h>

#include <tuple>

#include "tests/window/toolkit/xvt_pixels.h"
#include "window/toolkit/xvt.h"
#include "window/toolkit/xvt_draw.h"
#include "window/toolkit/xvt_draw_p.h"
#include "window/toolkit/xvt_window_p.h"

namespace {

using namespace xvt_pixels;

// Takes x before y, unlike RCT. The mask drops the alpha byte of Qt's pixel so that the rest
// compares with a COLOR. The pixmap must still exist, since the image pointer is null after its
// destruction.
COLOR at(WINDOW pm, int x, int y) {
    return xvtPixmapImage(pm)->pixel(x, y) & 0xFFFFFFu;
}

// The hollow pen keeps an outline from adding its own colour. The pen and brush stay set on the
// target afterwards.
void fill(WINDOW target, const RCT& r, COLOR color) {
    const CPEN hollow{1, PAT_HOLLOW, P_SOLID, black};
    const CBRUSH brush{PAT_SOLID, color};
    xvt_dwin_set_cpen(target, &hollow);
    xvt_dwin_set_cbrush(target, &brush);
    xvt_dwin_draw_rect(target, &r);
}

class XvtImage : public testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here keeps the test body from running, so no test works with an unset
        // screen window.
        ASSERT_EQ(1, xvt_app_create(1, arguments));
        screen = xvtScreenWindow();
    }
    WINDOW screen = NULL_WIN;
};

TEST_F(XvtImage, PixmapsAreWhiteTargetsOfTheirOwnSize) {
    // Width comes before height here, so 21 x 11 makes right 21 and bottom 11, and the last pixel
    // is 20, 10.
    const WINDOW pm = xvt_pmap_create(screen, XVT_PIXMAP_DEFAULT, 21, 11, nullptr);
    ASSERT_NE(NULL_WIN, pm);
    EXPECT_EQ(W_PIXMAP, xvt_vobj_get_type(pm));
    RCT client{};
    ASSERT_NE(nullptr, xvt_vobj_get_client_rect(pm, &client));
    EXPECT_EQ(11, client.bottom);
    EXPECT_EQ(21, client.right);
    EXPECT_EQ(white, at(pm, 0, 0));
    EXPECT_EQ(white, at(pm, 20, 10));

    fill(pm, rct(0, 0, 5, 5), red);
    EXPECT_EQ(red, at(pm, 4, 4));
    EXPECT_EQ(white, at(pm, 5, 5));

    xvt_pmap_destroy(pm);
    EXPECT_EQ(0, xvt_vobj_is_valid(pm));
    EXPECT_EQ(nullptr, xvtPixmapImage(pm));
    // Destroying the same handle again must be harmless.
    xvt_pmap_destroy(pm);

    // No format, no width and a negative height must each be refused with NULL_WIN.
    for (const auto& bad :
         {std::make_tuple(XVT_PIXMAP_NONE, 4, 4), std::make_tuple(XVT_PIXMAP_DEFAULT, 0, 4),
          std::make_tuple(XVT_PIXMAP_DEFAULT, 4, -1)})
        EXPECT_EQ(NULL_WIN, xvt_pmap_create(screen, std::get<0>(bad), std::get<1>(bad),
                                            std::get<2>(bad), nullptr));
}

TEST_F(XvtImage, PixmapDestructionLeavesOtherWindowsAlone) {
    const RCT r = rct(10, 10, 30, 30);
    const WINDOW win = xvt_win_create(
        W_DOC, &r, "Window", 0, NULL_WIN, WSF_INVISIBLE, EM_ALL,
        [](intptr_t, EVENT*) -> int32_t { return 0; }, 0);
    ASSERT_NE(NULL_WIN, win);
    // The pixmap call must ignore a handle that belongs to another type of window.
    xvt_pmap_destroy(win);
    EXPECT_EQ(1, xvt_vobj_is_valid(win));
    xvt_vobj_destroy(win);
}

TEST_F(XvtImage, PixmapsDrawScaledAndInTheDrawMode) {
    const WINDOW source = xvt_pmap_create(screen, XVT_PIXMAP_DEFAULT, 4, 4, nullptr);
    const WINDOW target = xvt_pmap_create(screen, XVT_PIXMAP_DEFAULT, 20, 20, nullptr);
    // The source gets a red block at the top left and a blue one at the bottom right; its other
    // two quarters stay white.
    fill(source, rct(0, 0, 2, 2), red);
    fill(source, rct(2, 2, 4, 4), blue);

    const RCT all = rct(0, 0, 4, 4);
    const RCT same = rct(1, 1, 5, 5);
    // The destination comes before the source rectangle. Source pixel 0, 0 lands on 1, 1 and 3, 3
    // on 4, 4, while target 3, 2 shows the white source pixel 2, 1.
    xvt_dwin_draw_pmap(target, source, &same, &all);
    EXPECT_EQ(red, at(target, 1, 1));
    EXPECT_EQ(red, at(target, 2, 2));
    EXPECT_EQ(white, at(target, 3, 2));
    EXPECT_EQ(blue, at(target, 4, 4));
    EXPECT_EQ(white, at(target, 0, 0));
    EXPECT_EQ(white, at(target, 5, 5));

    // Twice the size: every pixel becomes a block of 2 x 2, without blending.
    const RCT twice = rct(10, 10, 18, 18);
    xvt_dwin_draw_pmap(target, source, &twice, &all);
    for (int y = 10; y < 14; ++y)
        for (int x = 10; x < 14; ++x)
            EXPECT_EQ(red, at(target, x, y)) << x << "," << y;
    // Target column 14 is source column (14 - 10) / 2 = 2, which is white in the top row.
    EXPECT_EQ(white, at(target, 14, 10));
    EXPECT_EQ(blue, at(target, 17, 17));
    EXPECT_EQ(white, at(target, 18, 18));

    // Part of the source only.
    const RCT part = rct(2, 2, 4, 4);
    // Top 0 and left 18 put this block in the upper right corner, at x 18 and 19.
    const RCT corner = rct(0, 18, 2, 20);
    xvt_dwin_draw_pmap(target, source, &corner, &part);
    EXPECT_EQ(blue, at(target, 18, 0));
    EXPECT_EQ(blue, at(target, 19, 1));

    // Exclusive-or twice restores.
    const QImage before = xvtPixmapImage(target)->copy();
    xvt_dwin_set_draw_mode(target, M_XOR);
    xvt_dwin_draw_pmap(target, source, &same, &all);
    // Without this check, a call that draws nothing would also pass the comparison after the
    // second pass.
    EXPECT_NE(before, *xvtPixmapImage(target));
    xvt_dwin_draw_pmap(target, source, &same, &all);
    EXPECT_EQ(before, *xvtPixmapImage(target));

    // Onto itself.
    xvt_dwin_set_draw_mode(source, M_COPY);
    const RCT left = rct(0, 0, 4, 2);
    const RCT right = rct(0, 2, 4, 4);
    // The red pixel 0, 0 moves two columns to the right, onto a pixel that was white.
    xvt_dwin_draw_pmap(source, source, &right, &left);
    EXPECT_EQ(red, at(source, 2, 0));

    xvt_pmap_destroy(source);
    // The target is still in M_XOR, so drawing anything coloured here would change it.
    xvt_dwin_draw_pmap(target, source, &same, &all);
    EXPECT_EQ(before, *xvtPixmapImage(target));
    xvt_pmap_destroy(target);
}

TEST_F(XvtImage, ImagesAreFilledFromPixmapsAndDrawn) {
    const WINDOW source = xvt_pmap_create(screen, XVT_PIXMAP_DEFAULT, 6, 4, nullptr);
    // Bottom 4 and right 3 make columns 0 to 2 red over the full height; columns 3 to 5 stay
    // white.
    fill(source, rct(0, 0, 4, 3), red);
    const XVT_IMAGE image = xvt_image_create(XVT_IMAGE_RGB, 6, 4, 0);
    ASSERT_NE(NULL_IMAGE, image);
    short w = 0, h = 0;
    xvt_image_get_dimensions(image, &w, &h);
    EXPECT_EQ(6, w);
    EXPECT_EQ(4, h);
    EXPECT_EQ(white, xvtImageFind(image)->pixel(0, 0) & 0xFFFFFFu);

    const RCT all = rct(0, 0, 4, 6);
    xvt_image_get_from_pmap(image, source, &all, &all);
    EXPECT_EQ(red, xvtImageFind(image)->pixel(2, 2) & 0xFFFFFFu);
    EXPECT_EQ(white, xvtImageFind(image)->pixel(3, 2) & 0xFFFFFFu);

    const WINDOW target = xvt_pmap_create(screen, XVT_PIXMAP_DEFAULT, 20, 20, nullptr);
    // 8 high and 12 wide doubles the 4 x 6 source, so red covers columns 10 to 15 and white begins
    // at 16.
    const RCT dest = rct(10, 10, 18, 22);
    xvt_dwin_draw_image(target, image, &dest, &all);
    EXPECT_EQ(red, at(target, 10, 10));
    EXPECT_EQ(red, at(target, 15, 15));
    EXPECT_EQ(white, at(target, 16, 15));
    EXPECT_EQ(white, at(target, 9, 9));

    xvt_image_destroy(image);
    EXPECT_EQ(nullptr, xvtImageFind(image));
    // The width held 6 before, so 0 shows that the call resets it for a destroyed image.
    xvt_image_get_dimensions(image, &w, &h);
    EXPECT_EQ(0, w);
    // These two calls have no result to compare; with a destroyed image they just have to return.
    xvt_image_get_from_pmap(image, source, &all, &all);
    xvt_dwin_draw_image(target, image, &dest, &all);

    EXPECT_EQ(NULL_IMAGE, xvt_image_create(XVT_IMAGE_NONE, 4, 4, 0));
    EXPECT_EQ(NULL_IMAGE, xvt_image_create(XVT_IMAGE_RGB, 0, 4, 0));
    const XVT_IMAGE mono = xvt_image_create(XVT_IMAGE_MONO, 4, 4, 0);
    EXPECT_NE(NULL_IMAGE, mono);
    xvt_image_destroy(mono);
    xvt_pmap_destroy(source);
    xvt_pmap_destroy(target);
}

} // namespace
