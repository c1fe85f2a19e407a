// Drawing on high-density screens: the primary screen has a device pixel ratio of 2 and a
// second screen beside it one of 3. Every framework pixel is then a block of physical pixels in
// the backing images, and what is drawn must cover exactly the blocks of its framework pixels,
// invert exactly, and be smooth where smooth drawing is asked for.
#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QRegion>
#include <QScreen>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "tests/window/toolkit/xvt_pixels.h"
#include "window/toolkit/xvt.h"
#include "window/toolkit/xvt_draw.h"
#include "window/toolkit/xvt_draw_p.h"
#include "window/toolkit/xvt_res.h"
#include "window/toolkit/xvt_screenshot.h"
#include "window/toolkit/xvt_window_p.h"

namespace {

using namespace xvt_pixels;

COLOR colour(const QImage& image, int x, int y) {
    // The mask drops the alpha byte, so that a pixel can be compared with a COLOR.
    return image.pixel(x, y) & 0xFFFFFFu;
}

// The physical pixels that are not white.
QRegion inked(const QImage& image) {
    // Built in physical pixels, one by one. QRegion merges them, so the result compares equal to a
    // region made from a few large rectangles.
    QRegion region;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (colour(image, x, y) != white)
                region += QRect(x, y, 1, 1);
    return region;
}

void pen(WINDOW win, COLOR color, int width = 1, PAT_STYLE pat = PAT_SOLID,
         PEN_STYLE style = P_SOLID) {
    const CPEN p{static_cast<int16_t>(width), pat, style, color};
    xvt_dwin_set_cpen(win, &p);
}

void brush(WINDOW win, COLOR color, PAT_STYLE pat = PAT_SOLID) {
    const CBRUSH b{pat, color};
    xvt_dwin_set_cbrush(win, &b);
}

void line(WINDOW win, int h0, int v0, int h1, int v1) {
    // The line runs from the first point up to the second, whose own pixel is left out: from 10 to
    // 20 covers pixels 10 to 19.
    xvt_dwin_draw_set_pos(win, pnt(h0, v0));
    xvt_dwin_draw_line(win, pnt(h1, v1));
}

// Makes pixmaps and windows at the screen's ratio and gives access to their backing images. Tests
// draw in framework pixels and check in physical ones, so most expected coordinates are the drawn
// ones times 2.
class XvtRatio : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(1, xvt_app_create(1, arguments));
        // The expected numbers in the tests are worked out for a ratio of 2, which comes from the
        // environment that main sets up.
        ASSERT_EQ(2, QGuiApplication::primaryScreen()->devicePixelRatio());
    }
    void TearDown() override {
        for (WINDOW win : made)
            xvt_vobj_destroy(win);
        // Deferred deletions wait for an event loop, and none runs between tests; sending them
        // here deletes those objects before the next test starts.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A white pixmap for the screen, or one of the ratio given.
    WINDOW pixmap(int width, int height, qreal ratio = 0) {
        // Ratio 0 stands for the screen's own ratio and goes through the public call. Another
        // ratio needs a detached pixmap, which is how a test gets one of ratio 1 beside one of
        // ratio 2.
        const WINDOW pm =
            ratio == 0
                ? xvt_pmap_create(xvtScreenWindow(), XVT_PIXMAP_DEFAULT, width, height, nullptr)
                : xvtWindowCreateDetached(W_PIXMAP, QSize(width, height), ratio);
        if (pm != NULL_WIN) {
            made.push_back(pm);
            // White is what inked takes for empty, so after this it finds just what a test has
            // drawn.
            xvtPixmapImage(pm)->fill(Qt::white);
        }
        return pm;
    }
    // Invisible unless the caller passes other flags: drawing reaches the backing image without
    // the window being shown.
    WINDOW window(const RCT& r, uint32_t flags = WSF_INVISIBLE) {
        const WINDOW win =
            xvt_win_create(W_DOC, &r, "Ratio", 0, NULL_WIN, flags, EM_ALL, handler, 0);
        if (win != NULL_WIN)
            made.push_back(win);
        return win;
    }
    // The live image, not a copy. The handle must be that of an existing window, as the lookup is
    // not checked.
    static QImage& image(WINDOW win) { return xvtWindowFind(win)->backing(); }

    // Notes the area of every E_UPDATE and draws nothing. It is static because the toolkit takes a
    // plain function, and so the list it fills has to be static too.
    static int32_t handler(intptr_t win, EVENT* event) {
        if (event->type == E_UPDATE)
            updates.push_back({win, xvtQRect(event->v.update.rct)});
        return 0;
    }
    struct Update {
        WINDOW win;
        QRect area;
    };
    // Shared by all tests and not emptied between them, so a test that reads it clears it first.
    static std::vector<Update> updates;

    std::vector<WINDOW> made;
};

std::vector<XvtRatio::Update> XvtRatio::updates;

TEST_F(XvtRatio, ImagesHoldTheRatioOfPhysicalPixelsForEachPixelEachWay) {
    // 60 wide and 40 high in framework pixels, hence 120 by 80 in the backing image.
    const WINDOW win = window(rct(100, 100, 140, 160));
    ASSERT_NE(NULL_WIN, win);
    XvtWindow* record = xvtWindowFind(win);
    EXPECT_EQ(QSize(120, 80), image(win).size());
    EXPECT_EQ(2, image(win).devicePixelRatio());
    EXPECT_EQ(QRect(0, 0, 60, 40), record->area());
    RCT client{};
    xvt_vobj_get_client_rect(win, &client);
    EXPECT_EQ(60, client.right);
    EXPECT_EQ(40, client.bottom);
    // A window that grows keeps what was drawn, pixel for pixel, at the same ratio.
    pen(win, black, 1, PAT_HOLLOW);
    brush(win, red);
    const RCT mark = rct(10, 10, 12, 12);
    xvt_dwin_draw_rect(win, &mark);
    const RCT larger = rct(100, 100, 150, 180);
    xvt_vobj_move(win, &larger);
    EXPECT_EQ(QSize(160, 100), image(win).size());
    // The mark covers framework pixels 10 and 11 each way, physical 20 to 23, so (22, 22) lies
    // inside it.
    EXPECT_EQ(red, colour(image(win), 22, 22));

    const WINDOW pm = pixmap(40, 30);
    ASSERT_NE(NULL_WIN, pm);
    EXPECT_EQ(QSize(80, 60), xvtPixmapImage(pm)->size());
    xvt_vobj_get_client_rect(pm, &client);
    EXPECT_EQ(40, client.right);
    EXPECT_EQ(30, client.bottom);
    RCT clip{};
    EXPECT_EQ(0, xvt_dwin_get_clip(pm, &clip));
    EXPECT_EQ(40, clip.right);

    const XVT_IMAGE im = xvt_image_create(XVT_IMAGE_RGB, 20, 10, 0);
    ASSERT_NE(NULL_IMAGE, im);
    short width = 0, height = 0;
    xvt_image_get_dimensions(im, &width, &height);
    EXPECT_EQ(20, width);
    EXPECT_EQ(10, height);
    // The dimensions above are in framework pixels, while the image behind the handle holds twice
    // as many each way.
    EXPECT_EQ(QSize(40, 20), xvtImageFind(im)->size());
    xvt_image_destroy(im);

    // The screen's size and resolution are the framework's, not the physical ones.
    const QScreen* screen = QGuiApplication::primaryScreen();
    EXPECT_EQ(screen->geometry().height(), xvt_vobj_get_attr(NULL_WIN, ATTR_SCREEN_HEIGHT));
    EXPECT_EQ(screen->geometry().width(), xvt_vobj_get_attr(NULL_WIN, ATTR_SCREEN_WIDTH));
    EXPECT_EQ(qRound(screen->logicalDotsPerInchY()), xvt_vobj_get_attr(NULL_WIN, ATTR_SCREEN_VRES));
}

TEST_F(XvtRatio, AOnePixelLineCoversThePhysicalPixelsOfItsPixelsAndNoOthers) {
    const WINDOW pm = pixmap(40, 30);
    ASSERT_NE(NULL_WIN, pm);
    line(pm, 10, 5, 20, 5);
    // Pixels 10 to 19 of row 5 become physical columns 20 to 39 in rows 10 and 11.
    EXPECT_EQ(QRegion(QRect(20, 10, 20, 2)), inked(*xvtPixmapImage(pm)));
    xvtPixmapImage(pm)->fill(Qt::white);
    line(pm, 7, 3, 7, 12);
    // Rows 3 to 11 are nine pixels, hence 18 physical rows from row 6 on.
    EXPECT_EQ(QRegion(QRect(14, 6, 2, 18)), inked(*xvtPixmapImage(pm)));
}

// Shapes made of whole pixels cover at ratio 2 the blocks of the pixels they cover at ratio 1.
TEST_F(XvtRatio, StraightShapesCoverTheBlocksOfTheirPixelsAtRatioOne) {
    const struct {
        const char* name;
        std::function<void(WINDOW)> draw;
    } shapes[] = {
        {"dashed line",
         [](WINDOW t) {
             pen(t, black, 1, PAT_SOLID, P_DASH);
             line(t, 2, 4, 30, 4);
         }},
        {"dotted column",
         [](WINDOW t) {
             pen(t, black, 1, PAT_SOLID, P_DOT);
             line(t, 3, 2, 3, 25);
         }},
        {"wide line",
         [](WINDOW t) {
             pen(t, red, 3);
             line(t, 5, 10, 35, 10);
         }},
        {"rectangle",
         [](WINDOW t) {
             pen(t, black, 2);
             brush(t, red);
             const RCT r = rct(5, 6, 25, 33);
             xvt_dwin_draw_rect(t, &r);
         }},
        {"hatched rectangle",
         [](WINDOW t) {
             pen(t, black, 1);
             brush(t, black, PAT_CROSS);
             const RCT r = rct(3, 3, 27, 37);
             xvt_dwin_draw_rect(t, &r);
         }},
        {"polygon",
         [](WINDOW t) {
             pen(t, black, 1);
             brush(t, red);
             // An L shape with level and upright edges only: a slanted edge would be finer at
             // ratio 2 than the enlarged blocks of ratio 1.
             const PNT corners[] = {pnt(4, 3),   pnt(30, 3),  pnt(30, 12),
                                    pnt(16, 12), pnt(16, 26), pnt(4, 26)};
             xvt_dwin_draw_polygon(t, corners, 6);
         }},
        {"opaque text cell",
         [](WINDOW t) {
             DRAW_CTOOLS tools{};
             xvt_dwin_get_draw_ctools(t, &tools);
             tools.opaque_text = 1;
             // Text and background share one colour, so the glyphs vanish in their cell. Glyph
             // edges differ between the ratios; the cell is made of whole pixels.
             tools.fore_color = red;
             tools.back_color = red;
             xvt_dwin_set_draw_ctools(t, &tools);
             xvt_dwin_draw_text(t, 4, 20, "Cell", -1);
         }},
    };
    for (const auto& shape : shapes) {
        SCOPED_TRACE(shape.name);
        const WINDOW single = pixmap(40, 30, 1);
        const WINDOW twice = pixmap(40, 30);
        shape.draw(single);
        shape.draw(twice);
        // scaled uses the fast transformation by default, which repeats pixels without blending,
        // so each pixel of the small image becomes a block of 2 by 2.
        const QImage enlarged = xvtPixmapImage(single)->scaled(80, 60);
        // Two blank images would be equal as well; this makes sure that the shape drew something.
        EXPECT_FALSE(inked(enlarged).isEmpty());
        EXPECT_EQ(enlarged, *xvtPixmapImage(twice));
    }
}

TEST_F(XvtRatio, SlantedLinesAndCurvesStayInsideTheirPixels) {
    const WINDOW pm = pixmap(40, 30);
    ASSERT_NE(NULL_WIN, pm);
    QImage& pixels = *xvtPixmapImage(pm);
    line(pm, 2, 3, 30, 20);
    // Taken before the image is filled again for the oval; the region does not follow later
    // changes.
    const QRegion slanted = inked(pixels);
    EXPECT_TRUE(slanted.contains(QRect(4, 6, 2, 2))) << "the start pixel is covered";
    EXPECT_FALSE(slanted.intersects(QRect(60, 40, 2, 2))) << "the end pixel is not";
    // As thick as a framework pixel: two physical pixels in every physical column it crosses.
    for (int x = 6; x < 58; ++x)
        EXPECT_GE((slanted & QRect(x, 0, 1, 60)).boundingRect().height(), 2) << x;

    pixels.fill(Qt::white);
    brush(pm, red);
    const RCT r = rct(4, 5, 26, 35);
    xvt_dwin_draw_oval(pm, &r);
    // The rectangle starts at column 5, row 4 and is 30 by 22, so the oval must touch all four
    // sides of a physical box of 60 by 44 at (10, 8).
    EXPECT_EQ(QRect(10, 8, 60, 44), inked(pixels).boundingRect());
}

TEST_F(XvtRatio, ExclusiveOrTwiceRestoresEveryPhysicalPixel) {
    const WINDOW pm = pixmap(40, 30);
    ASSERT_NE(NULL_WIN, pm);
    // A coloured background with smooth text on it, so that every inversion shows.
    pen(pm, red, 1, PAT_HOLLOW);
    brush(pm, 0x123456u);
    const RCT back = rct(0, 0, 15, 40);
    xvt_dwin_draw_rect(pm, &back);
    xvt_dwin_set_font_family(pm, "DejaVu Sans");
    xvt_dwin_draw_text(pm, 2, 26, "Back", -1);
    const QImage start = xvtPixmapImage(pm)->copy();

    // Inverting the same pixels twice gives back their old values exactly. Smoothed edges would be
    // mixed with the background instead and leave traces after the second drawing.
    xvt_dwin_set_draw_mode(pm, M_XOR);
    const RCT r = rct(5, 5, 25, 35);
    const PNT poly[] = {pnt(6, 6), pnt(30, 6), pnt(18, 24)};
    const struct {
        const char* name;
        std::function<void()> draw;
    } shapes[] = {
        {"rectangle", [&] { xvt_dwin_draw_rect(pm, &r); }},
        {"oval", [&] { xvt_dwin_draw_oval(pm, &r); }},
        {"rounded rectangle", [&] { xvt_dwin_draw_roundrect(pm, &r, 8, 8); }},
        {"pie", [&] { xvt_dwin_draw_pie(pm, &r, 35, 15, 20, 5); }},
        {"arc", [&] { xvt_dwin_draw_arc(pm, &r, 35, 15, 20, 5); }},
        {"polygon", [&] { xvt_dwin_draw_polygon(pm, poly, 3); }},
        {"line", [&] { line(pm, 2, 20, 38, 28); }},
        {"text", [&] { xvt_dwin_draw_text(pm, 5, 20, "XOR", -1); }},
    };
    // Two passes give each kind of pen and brush a turn: a solid pen with a hatched brush, then a
    // rubber pen with a solid brush.
    for (const PAT_STYLE pat : {PAT_SOLID, PAT_RUBBER}) {
        pen(pm, black, 1, pat);
        brush(pm, black, pat == PAT_SOLID ? PAT_DIAGCROSS : PAT_SOLID);
        for (const auto& shape : shapes) {
            SCOPED_TRACE(testing::Message() << shape.name << " pattern " << pat);
            shape.draw();
            // Guards the check after it: a shape that draws nothing would also leave the start
            // image in place.
            EXPECT_NE(start, *xvtPixmapImage(pm));
            shape.draw();
            EXPECT_EQ(start, *xvtPixmapImage(pm));
        }
    }
}

// Smooth text at the physical resolution: with edge pixels of intermediate grey, and not text
// of the framework's pixels enlarged (the blocks of four physical pixels of one framework pixel
// along its strokes are not of one grey).
void expectSmoothText(const QImage& pixels) {
    int grey = 0;
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x) {
            const int level = qGray(pixels.pixel(x, y));
            // The comparison adds 1 for each grey strictly between 40 and 215, which leaves out
            // nearly black strokes and nearly white ground.
            grey += level > 40 && level < 215;
        }
    EXPECT_GT(grey, 100);

    int inkedBlocks = 0;
    int evenBlocks = 0;
    // Steps of two from the origin keep every block of four on exactly one framework pixel.
    for (int y = 0; y + 1 < pixels.height(); y += 2)
        for (int x = 0; x + 1 < pixels.width(); x += 2) {
            // The set keeps distinct values, so a size of 1 means that all four physical pixels
            // are alike.
            const std::set<QRgb> seen{pixels.pixel(x, y), pixels.pixel(x + 1, y),
                                      pixels.pixel(x, y + 1), pixels.pixel(x + 1, y + 1)};
            if (seen.size() == 1 && *seen.begin() == QColor(Qt::white).rgb())
                continue;
            ++inkedBlocks;
            // A block of one colour counts only when it is lighter than 40: the inside of a thick
            // stroke is evenly black at any resolution, but an evenly grey block would come from
            // an enlarged pixel.
            evenBlocks += seen.size() == 1 && qGray(*seen.begin()) > 40;
        }
    // Without enough ink the zero below would prove nothing.
    EXPECT_GT(inkedBlocks, 100);
    EXPECT_EQ(0, evenBlocks) << "of " << inkedBlocks << " blocks with ink";
}

TEST_F(XvtRatio, TextIsSmoothAtThePhysicalResolutionDrawnOrPlayed) {
    const WINDOW pm = pixmap(120, 40);
    ASSERT_NE(NULL_WIN, pm);
    xvt_dwin_set_font_family(pm, "DejaVu Sans");
    xvt_dwin_set_font_size(pm, 12);
    xvt_dwin_draw_text(pm, 4, 28, "Sharp glyphs", -1);
    {
        SCOPED_TRACE("drawn");
        expectSmoothText(xvtPixmapImage(pm)->copy());
    }

    // Recorded into a picture and played at its frame.
    const RCT frame = rct(0, 0, 40, 120);
    // The same pixmap records the picture and later shows it, so the font set above serves both
    // texts.
    ASSERT_EQ(1, xvt_dwin_open_pict(pm, &frame));
    xvt_dwin_draw_text(pm, 4, 28, "Sharp glyphs", -1);
    const PICTURE picture = xvt_dwin_close_pict(pm);
    ASSERT_NE(NULL_PICT, picture);
    // Removes the text drawn directly, so that the ink checked next comes from the playback alone.
    xvtPixmapImage(pm)->fill(Qt::white);
    xvt_dwin_draw_pict(pm, picture, &frame);
    xvt_pict_destroy(picture);
    {
        SCOPED_TRACE("played");
        expectSmoothText(xvtPixmapImage(pm)->copy());
    }
}

TEST_F(XvtRatio, ScrollingMovesThePhysicalPixels) {
    const WINDOW win = window(rct(100, 100, 140, 160));
    ASSERT_NE(NULL_WIN, win);
    image(win).fill(Qt::white);
    // Emptied so that, after the scroll, the invalid region holds nothing but what the scroll
    // uncovered.
    xvtWindowFind(win)->invalid = QRegion();
    // Detail finer than a framework pixel: smooth text.
    xvt_dwin_set_font_family(win, "DejaVu Sans");
    xvt_dwin_draw_text(win, 10, 25, "Move", -1);
    const QImage before = image(win).copy();

    const RCT area = rct(0, 0, 40, 60);
    xvt_dwin_scroll_rect(win, &area, 5, -3);
    const QImage after = image(win).copy();
    // 5 to the right and 3 up are 10 and 6 physical pixels. What was at (0, 6) is now at (10, 0),
    // and 120 - 10 by 80 - 6 pixels stay in view.
    EXPECT_EQ(before.copy(0, 6, 110, 74), after.copy(10, 0, 110, 74));
    // In framework pixels, as the window keeps its invalid region: the five columns at the left
    // and the three rows at the bottom.
    const QRegion uncovered = QRegion(QRect(0, 0, 60, 40)) - QRegion(QRect(5, 0, 55, 37));
    EXPECT_EQ(uncovered, xvtWindowFind(win)->invalid);
}

TEST_F(XvtRatio, AShownWindowAndTheScreenshotShowThePhysicalPixels) {
    const WINDOW win = window(rct(100, 100, 140, 160), 0);
    ASSERT_NE(NULL_WIN, win);
    QWidget* widget = xvtWindowFind(win)->widget();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget->window()));
    // Updates pending from the first showing are dealt with before the test draws.
    xvt_dwin_update(win);
    image(win).fill(Qt::white);
    line(win, 10, 5, 20, 5);
    line(win, 40, 35, 50, 35);
    const QImage shown = widget->grab().toImage();
    EXPECT_EQ(QSize(120, 80), shown.size());
    // The second line starts at (40, 35), so it lies at (80, 70), near the far corner; a shift or
    // a wrong scale that spared the first line would show there.
    EXPECT_EQ(QRegion(QRect(20, 10, 20, 2)) + QRegion(QRect(80, 70, 20, 2)), inked(shown));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("screen.png"));
    ASSERT_EQ(1, xvt_app_screenshot(path.toLocal8Bit().constData()));
    const QImage screenshot(path);
    const QScreen* screen = QGuiApplication::primaryScreen();
    EXPECT_EQ(screen->geometry().size() * 2, screenshot.size());
    // The window's corner relative to its screen, since the screenshot begins at the screen's
    // corner. It is in framework pixels and is doubled in the next line, before the line's
    // physical offset is added.
    const QPoint client = widget->mapToGlobal(QPoint(0, 0)) - screen->geometry().topLeft();
    const QRect drawn(client * 2 + QPoint(20, 10), QSize(20, 2));
    EXPECT_EQ(black, colour(screenshot, drawn.left(), drawn.top()));
    // right() and bottom() name the last pixel inside a QRect, so one more is the first pixel
    // outside, which must be white.
    EXPECT_EQ(black, colour(screenshot, drawn.right(), drawn.bottom()));
    EXPECT_EQ(white, colour(screenshot, drawn.right() + 1, drawn.bottom()));
    EXPECT_EQ(white, colour(screenshot, drawn.left(), drawn.bottom() + 1));
}

TEST_F(XvtRatio, BitmapsAreEnlargedByWholePixelsWithoutBlur) {
    QImage source(3, 2, QImage::Format_RGB32);
    // None of the six colours is white, so inked sees the whole bitmap and its bounding rectangle
    // can be checked.
    const QRgb colours[2][3] = {{0xFF0000, 0x00FF00, 0x0000FF}, {0x000000, 0xFFFF00, 0x00FFFF}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            source.setPixel(x, y, 0xFF000000u | colours[y][x]);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(source.save(&buffer, "PNG"));
    RCT frame{};
    const PICTURE bitmap = xvt_res_image_to_pict(reinterpret_cast<const uchar*>(png.constData()),
                                                 static_cast<uint32_t>(png.size()), &frame);
    ASSERT_NE(NULL_PICT, bitmap);

    const WINDOW pm = pixmap(20, 10);
    ASSERT_NE(NULL_WIN, pm);
    // At its natural size, and twice as large.
    for (const int times : {1, 2}) {
        SCOPED_TRACE(times);
        xvtPixmapImage(pm)->fill(Qt::white);
        // Top 2 and left 4 become physical row 4 and column 8, the offsets used in the loops
        // below.
        const RCT where = rct(2, 4, 2 + 2 * times, 4 + 3 * times);
        xvt_dwin_draw_pict(pm, bitmap, &where);
        const QImage pixels = *xvtPixmapImage(pm);
        // The side of the square that one bitmap pixel fills, in physical pixels: 2 at natural
        // size and 4 when doubled. Integer division by it finds the source pixel, so at 4 the
        // column x = 5 belongs to source column 1.
        const int block = 2 * times;
        for (int y = 0; y < 2 * block; ++y)
            for (int x = 0; x < 3 * block; ++x)
                ASSERT_EQ(colours[y / block][x / block], colour(pixels, 8 + x, 4 + y))
                    << x << ", " << y;
        // Nothing may spill over the edge, as a blurred enlargement would.
        EXPECT_EQ(QRect(8, 4, 3 * block, 2 * block), inked(pixels).boundingRect());
    }
    xvt_pict_destroy(bitmap);
}

TEST_F(XvtRatio, AWindowMovedToAScreenOfAnotherRatioIsDrawnAgainAtThatRatio) {
    QScreen* side = nullptr;
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->devicePixelRatio() == 3)
            side = screen;
    // The second screen is found by its ratio, 3, which is the global factor 2 times its own 1.5.
    ASSERT_NE(nullptr, side);
    const WINDOW win = window(rct(100, 100, 140, 160), 0);
    ASSERT_NE(NULL_WIN, win);
    QWidget* widget = xvtWindowFind(win)->widget();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget->window()));
    xvt_dwin_update(win);
    // Drops the updates of the first showing, so that the last entry checked below comes from
    // after the move.
    updates.clear();

    const QPoint there = side->geometry().topLeft() + QPoint(20, 20);
    const RCT moved = rct(there.y(), there.x(), there.y() + 40, there.x() + 60);
    xvt_vobj_move(win, &moved);
    // The ratio changes through events and not within the move call, so the test keeps the event
    // loop running until the widget reports it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return widget->devicePixelRatioF() == 3; }));
    EXPECT_EQ(QSize(180, 120), image(win).size());
    EXPECT_EQ(3, image(win).devicePixelRatio());
    xvt_dwin_update(win);
    ASSERT_FALSE(updates.empty());
    // The whole client area, still 60 by 40 in framework pixels: the contents have to be drawn
    // afresh at the new ratio and not just where something was uncovered.
    EXPECT_EQ(QRect(0, 0, 60, 40), updates.back().area);
    line(win, 10, 5, 20, 5);
    // Blocks are now 3 by 3: columns 10 to 19 of row 5 become 30 physical columns from 30 and
    // three rows from 15. The search is limited to the top 30 rows, which hold the line.
    EXPECT_EQ(QRect(30, 15, 30, 3), (inked(image(win)) & QRect(0, 0, 180, 30)).boundingRect());

    const RCT back = rct(100, 100, 140, 160);
    xvt_vobj_move(win, &back);
    ASSERT_TRUE(QTest::qWaitFor([&] { return widget->devicePixelRatioF() == 2; }));
    EXPECT_EQ(QSize(120, 80), image(win).size());
}

} // namespace

// The environment must be complete before the first test runs, because the application is created
// in SetUp and reads its platform and scale settings then.
int main(int argc, char** argv) {
    // The global scale factor of 2 on the main screen, and a second screen beside it at 1.5 times
    // that. The offscreen platform makes its last screen the primary one.
    QTemporaryFile screens;
    // A QTemporaryFile has no file name until it is opened. It lives to the end of main, so the
    // file is there throughout the tests and is removed afterwards.
    if (!screens.open())
        return 1;
    screens.write(R"({"screens": [{"name": "side", "x": 800, "y": 0, "width": 900, "height": 600},
                                  {"name": "main", "x": 0, "y": 0, "width": 800, "height": 600}]})");
    // The platform reads the file by its name while it is still open here, so the text must have
    // left the buffer.
    screens.flush();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.fileName().toLocal8Bit());
    qputenv("QT_SCALE_FACTOR", "2");
    // Multiplied with the global factor: the main screen gets 2 * 1 = 2 and the side screen 2 *
    // 1.5 = 3.
    qputenv("QT_SCREEN_SCALE_FACTORS", "main=1;side=1.5");
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
