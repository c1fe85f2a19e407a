// A window's backing image is made when its pixels are first needed: a hidden window that is
// never drawn into holds none, and one that is drawn into, shown or read has exactly the pixels
// it would have had from the start.
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/window/toolkit/xvt_pixels.h"
#include "tests/window/toolkit/xvt_window_fixture.h"
#include "window/toolkit/xvt_draw.h"
#include "window/toolkit/xvt_screenshot.h"

namespace {

using namespace xvt_pixels;

// Pen, brush and mode are all set on each call, so nothing left over from an earlier drawing
// affects the next one.
void tools(WINDOW win, PAT_STYLE penPat, COLOR brushColour, DRAW_MODE mode = M_COPY) {
    const CPEN pen{1, penPat, P_SOLID, blue};
    xvt_dwin_set_cpen(win, &pen);
    const CBRUSH brush{PAT_SOLID, brushColour};
    xvt_dwin_set_cbrush(win, &brush);
    xvt_dwin_set_draw_mode(win, mode);
}

// With the default hollow pen only the brush paints, so the rectangle gets a single colour without
// an outline. The tools stay set on the window afterwards.
void fill(WINDOW win, const RCT& r, COLOR colour, PAT_STYLE penPat = PAT_HOLLOW,
          DRAW_MODE mode = M_COPY) {
    tools(win, penPat, colour, mode);
    xvt_dwin_draw_rect(win, &r);
}

class XvtWindowImage : public XvtWindowTest {
protected:
    // Looks at the image member itself, because asking through backing() would create the image
    // and change the answer.
    static bool owes(WINDOW win) { return xvtWindowFind(win)->image.isNull(); }
    // This makes the image if the window has none, so owes must be checked before pixels is
    // called. The copy does not follow later drawing.
    static QImage pixels(WINDOW win) { return xvtWindowFind(win)->backing().copy(); }
    static QRgb background() { return xvtWindowBackground().rgb(); }
    // True when every pixel of the part is the colour.
    static bool all(const QImage& image, const QRect& part, QRgb colour) {
        // QRect's bottom() and right() are the last row and column inside the rectangle, hence the
        // inclusive comparisons.
        for (int y = part.top(); y <= part.bottom(); ++y)
            for (int x = part.left(); x <= part.right(); ++x)
                if (image.pixel(x, y) != colour)
                    return false;
        return true;
    }
};

} // namespace

TEST_F(XvtWindowImage, AHiddenWindowHasNoPixelsUntilSomethingNeedsThem) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string png = dir.filePath("window.png").toStdString();
    struct Case {
        const char* what;
        std::function<void(WINDOW)> need;
    };
    // Each case is one action that must bring the image into being on its own; a new hidden window
    // is made for each.
    const Case cases[] = {
        {"shown", [](WINDOW win) { xvt_vobj_set_visible(win, 1); }},
        {"drawn into",
         [](WINDOW win) {
             // The line stays above row 60, so that the later check that rows 60 to 99 are
             // background holds for this case as well.
             xvt_dwin_draw_set_pos(win, pnt(0, 50));
             xvt_dwin_draw_line(win, pnt(10, 50));
         }},
        {"read", [](WINDOW win) { xvtWindowFind(win)->backing(); }},
        {"asked for its surface",
         [](WINDOW win) { EXPECT_NE(0, xvt_vobj_get_attr(win, ATTR_NATIVE_GRAPHIC_CONTEXT)); }},
        {"scrolled",
         [](WINDOW win) {
             const RCT all{0, 0, 100, 200};
             xvt_dwin_scroll_rect(win, &all, 0, 10);
         }},
        {"saved", [&](WINDOW win) { EXPECT_EQ(1, xvt_dwin_save_png(win, png.c_str())); }},
    };
    for (const Case& c : cases) {
        const WINDOW win = make(W_DOC, RCT{20, 30, 120, 230}, NULL_WIN, WSF_INVISIBLE);
        ASSERT_NE(NULL_WIN, win);
        // Geometry, invalidation, updates that draw nothing, clips and fonts need no pixels.
        RCT client{};
        xvt_vobj_get_client_rect(win, &client);
        EXPECT_EQ((RCT{0, 0, 100, 200}), client) << c.what;
        EXPECT_EQ(QRect(0, 0, 200, 100), xvtWindowFind(win)->area()) << c.what;
        // A new window is invalid as a whole, so this sends one E_UPDATE for the full client area.
        // The fixture's handler only records it and draws nothing.
        xvt_dwin_update(win);
        ASSERT_EQ(1u, eventsOf(win, E_UPDATE).size()) << c.what;
        EXPECT_EQ((RCT{0, 0, 100, 200}), eventsOf(win, E_UPDATE)[0].v.update.rct) << c.what;
        const RCT part{10, 10, 20, 20};
        // This part is left invalid on purpose: no later step updates it, which is why an update
        // is still needed at the end of the loop.
        xvt_dwin_invalidate_rect(win, &part);
        EXPECT_EQ(1, xvt_dwin_is_update_needed(win, &part)) << c.what;
        xvt_dwin_set_clip(win, &part);
        RCT clip{};
        EXPECT_EQ(1, xvt_dwin_get_clip(win, &clip)) << c.what;
        // The clip is taken away again, or the actions below would be confined to the small part.
        xvt_dwin_set_clip(win, nullptr);
        short leading = 0, ascent = 0, descent = 0;
        xvt_dwin_get_font_metrics(win, &leading, &ascent, &descent);
        EXPECT_GT(ascent, 0) << c.what;
        EXPECT_TRUE(owes(win)) << c.what;

        c.need(win);
        // This has to come before pixels(), which would create a missing image itself and hide the
        // failure.
        ASSERT_FALSE(owes(win)) << c.what;
        const QImage image = pixels(win);
        EXPECT_EQ(QSize(200, 100), image.size()) << c.what;
        // Only what was drawn is not the background.
        EXPECT_TRUE(all(image, QRect(0, 60, 200, 40), background())) << c.what;
        EXPECT_EQ(1, xvt_dwin_is_update_needed(win, nullptr)) << c.what << ": still to be drawn";
        seen.clear();
    }
}

TEST_F(XvtWindowImage, AChildOfAHiddenWindowGetsItsPixelsWhenItsParentIsShown) {
    const WINDOW parent = make(W_DOC, RCT{20, 30, 120, 230}, NULL_WIN, WSF_INVISIBLE);
    // The child is not created invisible; it owes its pixels only because its parent is hidden.
    const WINDOW child = make(W_PLAIN, RCT{10, 10, 50, 90}, parent);
    ASSERT_NE(NULL_WIN, child);
    EXPECT_TRUE(owes(parent));
    EXPECT_TRUE(owes(child));
    xvt_vobj_set_visible(parent, 1);
    EXPECT_FALSE(owes(parent));
    EXPECT_FALSE(owes(child));
    // Left 10 to right 90 and top 10 to bottom 50 make 80 by 40. The member is read directly, so
    // the check cannot create the image.
    EXPECT_EQ(QSize(80, 40), xvtWindowFind(child)->image.size());
}

// The same drawing in a shown window and in a hidden one gives the same pixels once the hidden
// one is shown; filling all of a hidden window with one solid colour makes no pixels.
TEST_F(XvtWindowImage, AHiddenWindowShowsExactlyWhatWasDrawnIntoIt) {
    const RCT whole{0, 0, 100, 200};
    struct Case {
        const char* what;
        std::function<void(WINDOW)> draw;
        bool stillOwed;
    };
    // Each drawing is done in two windows, one shown and one hidden. The last value tells whether
    // the hidden one must still have no image afterwards, which holds as long as one solid colour
    // describes all of it.
    const Case cases[] = {
        {"nothing", [](WINDOW) {}, true},
        {"all of it filled", [&](WINDOW win) { fill(win, whole, red); }, true},
        {"filled beyond its edges",
         [](WINDOW win) {
             // The rectangle reaches past every edge of the 200 by 100 client area, so it counts
             // as filling all of it.
             fill(win, RCT{-5, -5, 300, 300}, red);
         },
         true},
        {"filled twice",
         [&](WINDOW win) {
             fill(win, whole, red);
             // The second fill covers the first completely, so blue alone has to be remembered.
             fill(win, whole, blue);
         },
         true},
        {"filled, then a part in another colour",
         [&](WINDOW win) {
             fill(win, whole, red);
             // Two colours in one window cannot be held as a single one, so here the pixels must
             // be made, with the red already in them.
             fill(win, RCT{10, 20, 30, 60}, blue);
         },
         false},
        {"a part filled",
         [](WINDOW win) {
             // One column short of the width: column 199 keeps the background, so the window is
             // not of one colour.
             fill(win, RCT{0, 0, 100, 199}, red);
         },
         false},
        {"filled inside a smaller clip",
         [&](WINDOW win) {
             // The fill covers the whole window but the clip stops it at column 150, leaving
             // columns 150 to 199 as background.
             const RCT clip{0, 0, 100, 150};
             xvt_dwin_set_clip(win, &clip);
             fill(win, whole, red);
             xvt_dwin_set_clip(win, nullptr);
         },
         false},
        {"filled inside a clip as large",
         [&](WINDOW win) {
             // A clip equal to the client area cuts nothing off, so the fill still counts as
             // whole.
             xvt_dwin_set_clip(win, &whole);
             fill(win, whole, red);
             xvt_dwin_set_clip(win, nullptr);
         },
         true},
        {"filled with an outline", [&](WINDOW win) { fill(win, whole, red, PAT_SOLID); }, false},
        {"filled in exclusive-or", [&](WINDOW win) { fill(win, whole, black, PAT_HOLLOW, M_XOR); },
         false},
        {"filled, then grown",
         [&](WINDOW win) {
             fill(win, whole, red);
             // The client area grows from 200 by 100 to 230 by 120, and the added strips were
             // never filled, so red and background now meet in one window.
             const RCT larger{20, 30, 140, 260};
             xvt_vobj_move(win, &larger);
         },
         false},
    };
    for (const Case& c : cases) {
        const WINDOW shown = make(W_DOC, RCT{20, 30, 120, 230});
        const WINDOW hidden = make(W_DOC, RCT{20, 30, 120, 230}, NULL_WIN, WSF_INVISIBLE);
        ASSERT_NE(NULL_WIN, hidden);
        // The shown window has its image from the start and serves as the reference.
        ASSERT_FALSE(owes(shown));
        c.draw(shown);
        c.draw(hidden);
        // Checked before the window is shown, because showing it makes the image in any case.
        EXPECT_EQ(c.stillOwed, owes(hidden)) << c.what;
        xvt_vobj_set_visible(hidden, 1);
        ASSERT_FALSE(owes(hidden)) << c.what;
        EXPECT_EQ(pixels(shown), pixels(hidden)) << c.what;
        // Grabbing the client widget compares what is painted on it, not just the images behind
        // it.
        EXPECT_EQ(client(shown)->grab().toImage(), client(hidden)->grab().toImage()) << c.what;
        xvt_vobj_destroy(shown);
        xvt_vobj_destroy(hidden);
        // Both windows are already destroyed, so their handles are dropped to keep TearDown from
        // destroying them a second time.
        made.clear();
    }
}

namespace {
// Records the event as the fixture's handler does, then fills the invalid rectangle. The first
// update of a hidden window covers its whole client area, so the fill is a whole one and needs no
// pixels.
int32_t eraseOnUpdate(intptr_t win, EVENT* event) {
    XvtWindowTest::seen.push_back({win, *event});
    if (event->type == E_UPDATE)
        fill(win, event->v.update.rct, red);
    return 0;
}
} // namespace

// A hidden window that erases what it is asked to draw, brought up to date before anything
// shows it, has one colour and no pixels until it is shown.
TEST_F(XvtWindowImage, AHiddenWindowErasedOnUpdateHoldsNoPixelsUntilShown) {
    const RCT rect{20, 30, 120, 230};
    // Created directly because make always installs the fixture's own handler; adopt still sees to
    // its destruction.
    const WINDOW win = adopt(
        xvt_win_create(W_DOC, &rect, "Log", 0, NULL_WIN, WSF_INVISIBLE, EM_ALL, eraseOnUpdate, 0));
    ASSERT_NE(NULL_WIN, win);
    xvt_dwin_update(win);
    ASSERT_EQ(1u, eventsOf(win, E_UPDATE).size());
    EXPECT_TRUE(owes(win));
    xvt_vobj_set_visible(win, 1);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame(win)));
    const QImage image = client(win)->grab().toImage();
    EXPECT_EQ(QSize(200, 100), image.size());
    EXPECT_TRUE(all(image, image.rect(), QColor(Qt::red).rgb()));
    // The update done while hidden left nothing invalid, so the count stays at the one event from
    // before the window was shown.
    EXPECT_EQ(1u, eventsOf(win, E_UPDATE).size()) << "nothing was left to draw";
}

// Sizes and updates go as if the image had been there all along.
TEST_F(XvtWindowImage, AHiddenWindowResizedThenShownHasTheNewSizeAndIsAskedForWhatWasNotDrawn) {
    struct Case {
        const char* what;
        bool updatedWhileHidden;
        RCT expected;
    };
    // Both windows grow from 200 to 250 columns. Without an earlier update everything is still
    // invalid; after one, only the new columns 200 to 250 are asked for.
    const Case cases[] = {
        {"never drawn", false, RCT{0, 0, 100, 250}},
        {"drawn before it grew", true, RCT{0, 200, 100, 250}},
    };
    for (const Case& c : cases) {
        const WINDOW win = make(W_DOC, RCT{20, 30, 120, 230}, NULL_WIN, WSF_INVISIBLE);
        ASSERT_NE(NULL_WIN, win);
        if (c.updatedWhileHidden)
            xvt_dwin_update(win);
        // Cleared so that the size and update events found below come from the move and from
        // showing the window.
        seen.clear();
        const RCT wider{20, 30, 120, 280};
        xvt_vobj_move(win, &wider);
        RCT clientRect{};
        xvt_vobj_get_client_rect(win, &clientRect);
        EXPECT_EQ((RCT{0, 0, 100, 250}), clientRect) << c.what;
        EXPECT_TRUE(owes(win)) << c.what;
        const auto sizes = eventsOf(win, E_SIZE);
        ASSERT_FALSE(sizes.empty()) << c.what;
        // The move may send more than one E_SIZE, so the last one is what counts.
        EXPECT_EQ(250, sizes.back().v.size.width) << c.what;
        EXPECT_EQ(100, sizes.back().v.size.height) << c.what;

        xvt_vobj_set_visible(win, 1);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame(win))) << c.what;
        // The update may arrive after the window is exposed, so the test waits for the event
        // itself.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !eventsOf(win, E_UPDATE).empty(); })) << c.what;
        EXPECT_EQ(c.expected, eventsOf(win, E_UPDATE)[0].v.update.rct) << c.what;
        EXPECT_EQ(QSize(250, 100), xvtWindowFind(win)->image.size()) << c.what;
    }
}
