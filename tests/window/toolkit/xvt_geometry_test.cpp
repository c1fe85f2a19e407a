/*
 * Checks where windows stand and how large their client and outer rectangles are, after creation,
 * after a move and with a scroll bar attached. The tests create windows through the shared
 * fixture, act through the xvt calls and compare the results with Qt's own geometry. An RCT lists
 * top, left, bottom, right and a PNT lists v before h, the reverse of Qt's x before y.
 */
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include "tests/window/toolkit/xvt_window_fixture.h"

namespace {

class XvtGeometry : public XvtWindowTest {};

RCT clientRect(WINDOW win) {
    // Starts from -1 so that a call that leaves the rectangle alone shows up as a mismatch, not as
    // a plausible empty rectangle.
    RCT r{-1, -1, -1, -1};
    xvt_vobj_get_client_rect(win, &r);
    return r;
}

// What the window manager (offscreen: the platform) draws around a shown top-level window.
RCT decorated(RCT r, const QWidget* frame) {
    const QRect inner = frame->geometry();
    const QRect outer = frame->frameGeometry();
    // QRect counts bottom and right inclusively, but both rectangles do so, and the differences
    // are the exact frame widths.
    r.top -= inner.top() - outer.top();
    r.left -= inner.left() - outer.left();
    r.bottom += outer.bottom() - inner.bottom();
    r.right += outer.right() - inner.right();
    return r;
}

RCT outerRect(WINDOW win) {
    RCT r{-1, -1, -1, -1};
    xvt_vobj_get_outer_rect(win, &r);
    return r;
}

} // namespace

TEST_F(XvtGeometry, MovingATopLevelWindowPutsItsClientAreaOnTheRectangleAndReportsTheSize) {
    for (uint32_t flags : {0u, uint32_t(WSF_INVISIBLE)}) {
        const WINDOW win = make(W_DOC, RCT{20, 30, 120, 230}, NULL_WIN, flags);
        seen.clear();
        // 130 - 50 gives a height of 80 and 300 - 60 a width of 240; the client rectangle itself
        // starts at 0, 0.
        const RCT to{50, 60, 130, 300};
        xvt_vobj_move(win, &to);
        EXPECT_EQ((RCT{0, 0, 80, 240}), clientRect(win));
        // The outer rectangle adds the decoration of a shown window.
        EXPECT_EQ(decorated(to, frame(win)), outerRect(win));
        // The size event arrives at once, hidden or not, and only once.
        const auto sizes = eventsOf(win, E_SIZE);
        // The checks below index the first event, so a wrong count has to end the test here.
        ASSERT_EQ(1u, sizes.size()) << flags;
        EXPECT_EQ(80, sizes[0].v.size.height);
        EXPECT_EQ(240, sizes[0].v.size.width);
        EXPECT_EQ(QSize(240, 80), xvtWindowFind(win)->backing().size());
        // Lets Qt deliver what is still queued; a late resize must not add a second E_SIZE.
        QCoreApplication::processEvents();
        EXPECT_EQ(1u, eventsOf(win, E_SIZE).size()) << flags;
    }
}

TEST_F(XvtGeometry, AChildWindowsRectanglesAreInItsParentsClientCoordinates) {
    const WINDOW parent = make();
    const WINDOW child = make(W_PLAIN, RCT{5, 6, 25, 46}, parent);
    EXPECT_EQ((RCT{5, 6, 25, 46}), outerRect(child));
    EXPECT_EQ((RCT{0, 0, 20, 40}), clientRect(child));
    const RCT to{10, 12, 40, 62};
    xvt_vobj_move(child, &to);
    EXPECT_EQ(to, outerRect(child));
    EXPECT_EQ((RCT{0, 0, 30, 50}), clientRect(child));
}

TEST_F(XvtGeometry, WindowScrollBarsTakeTheirPlaceFromTheClientAreaNotFromTheOuterRectangle) {
    const WINDOW win = make(W_DOC, RCT{20, 30, 120, 230});
    XvtWindow* window = xvtWindowFind(win);
    auto* vertical = new QScrollBar(Qt::Vertical);
    window->setScrollBar(Qt::Vertical, vertical);
    const int extent = vertical->sizeHint().width();
    EXPECT_EQ(decorated(RCT{20, 30, 120, 230}, frame(win)), outerRect(win));
    // The client area was 230 - 30 = 200 wide and loses the bar's width. The cast is needed
    // because braces refuse to narrow an int.
    EXPECT_EQ((RCT{0, 0, 100, int16_t(200 - extent)}), clientRect(win));
    EXPECT_EQ(QRect(200 - extent, 0, extent, 100), vertical->geometry());

    // Moving places the client area; the bar stands beside it.
    const RCT to{40, 50, 140, 250};
    xvt_vobj_move(win, &to);
    EXPECT_EQ((RCT{0, 0, 100, 200}), clientRect(win));
    // The client area gets the full 200 from 50 to 250, so the bar pushes the outer right edge out
    // to 250 + extent.
    EXPECT_EQ(decorated(RCT{40, 50, 140, int16_t(250 + extent)}, frame(win)), outerRect(win));
    PNT origin{0, 0};
    xvt_vobj_translate_points(win, NULL_WIN, &origin, 1);
    EXPECT_EQ(40, origin.v);
    EXPECT_EQ(50, origin.h);

    // A hidden bar gives its room back.
    vertical->hide();
    // The outer rectangle stays, so the client area grows past the 200 that the move gave it.
    EXPECT_EQ((RCT{0, 0, 100, int16_t(200 + extent)}), clientRect(win));
}

TEST_F(XvtGeometry, PointsTranslateBetweenWindowsAndTheScreen) {
    const WINDOW parent = make(W_DOC, RCT{20, 30, 120, 230});
    const WINDOW child = make(W_PLAIN, RCT{5, 6, 25, 46}, parent);
    const WINDOW other = make(W_DOC, RCT{200, 300, 260, 400});
    const WINDOW screen = static_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_SCREEN_WINDOW));
    // Each step adds or subtracts a client origin: child {1, 1} is {6, 7} in the parent and {26,
    // 37} on the screen. Going on to another window subtracts its origin, which may give negative
    // values.
    const struct {
        WINDOW from, to;
        PNT in, out;
    } cases[] = {
        {parent, NULL_WIN, {1, 2}, {21, 32}},         {parent, screen, {1, 2}, {21, 32}},
        {NULL_WIN, parent, {21, 32}, {1, 2}},         {child, parent, {0, 0}, {5, 6}},
        {child, NULL_WIN, {1, 1}, {26, 37}},          {parent, child, {5, 6}, {0, 0}},
        {child, other, {0, 0}, {25 - 200, 36 - 300}},
    };
    for (const auto& c : cases) {
        // Two equal points show that the whole array is translated, not just its first element.
        PNT points[2] = {c.in, c.in};
        xvt_vobj_translate_points(c.from, c.to, points, 2);
        for (const PNT& p : points) {
            EXPECT_EQ(c.out.v, p.v) << c.from << " to " << c.to;
            EXPECT_EQ(c.out.h, p.h) << c.from << " to " << c.to;
        }
    }

    // A stale window translates nothing.
    const WINDOW gone = make();
    xvt_vobj_destroy(gone);
    PNT point{3, 4};
    xvt_vobj_translate_points(gone, parent, &point, 1);
    EXPECT_EQ(3, point.v);
    EXPECT_EQ(4, point.h);
    RCT r{};
    EXPECT_EQ(nullptr, xvt_vobj_get_client_rect(gone, &r));
    EXPECT_EQ(nullptr, xvt_vobj_get_outer_rect(gone, &r));
}
