/*
 * Checks how invalid areas of a window are collected, reported as E_UPDATE and drawn into the
 * backing image. Invalidating only marks an area; xvt_dwin_update then sends one event with the
 * bounding rectangle and leaves the window valid. The tests read events from the fixture's
 * recorded list and pixels from the backing image, and settle a new window first where its initial
 * full update would disturb the counts. RCT lists top, left, bottom, right, while QRect and
 * pixel() take x before y.
 */
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

#include "tests/window/toolkit/xvt_window_fixture.h"

namespace {

class XvtUpdate : public XvtWindowTest {
protected:
    // Draws every update rectangle in the colour, as a window's update handler does.
    void paintUpdatesWith(QColor colour) {
        // The colour is captured by value because the handler runs long after this call has
        // returned.
        onEvent = [colour](WINDOW win, EVENT* event) {
            if (event->type != E_UPDATE)
                return;
            const RCT& r = event->v.update.rct;
            QPainter painter(&xvtWindowFind(win)->backing());
            painter.fillRect(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top), colour);
        };
    }
    // Brings a new window to the point where nothing of it is invalid.
    void settle(WINDOW win) {
        // A new window starts with its whole area invalid. Updating comes before clearing, so that
        // the event it causes is thrown away too.
        xvt_dwin_update(win);
        seen.clear();
    }
};

} // namespace

TEST_F(XvtUpdate, InvalidatedPartsAreHandedToTheHandlerAtOnceByUpdate) {
    // Flags 0 gives a visible window. The invisible one must behave the same, so updating cannot
    // depend on Qt painting the widget.
    for (uint32_t flags : {0u, uint32_t(WSF_INVISIBLE)}) {
        const WINDOW win = make(W_DOC, RCT{20, 30, 120, 230}, NULL_WIN, flags);
        settle(win);
        EXPECT_EQ(0, xvt_dwin_is_update_needed(win, nullptr));

        const RCT first{10, 20, 30, 40};
        const RCT second{50, 60, 55, 70};
        xvt_dwin_invalidate_rect(win, &first);
        xvt_dwin_invalidate_rect(win, &second);
        EXPECT_EQ(1, xvt_dwin_is_update_needed(win, &first));
        // Lies outside the bounding rectangle of the two parts, so asking about it gives 0
        // although the window does need an update.
        const RCT elsewhere{80, 150, 90, 160};
        EXPECT_EQ(0, xvt_dwin_is_update_needed(win, &elsewhere));
        EXPECT_TRUE(eventsOf(win, E_UPDATE).empty());

        // One event for the bounding rectangle, inside the call.
        xvt_dwin_update(win);
        const auto updates = eventsOf(win, E_UPDATE);
        ASSERT_EQ(1u, updates.size()) << flags;
        // Top and left are the smaller values, min(10, 50) and min(20, 60); bottom and right the
        // larger, max(30, 55) and max(40, 70).
        EXPECT_EQ((RCT{10, 20, 55, 70}), updates[0].v.update.rct);
        EXPECT_EQ(0, xvt_dwin_is_update_needed(win, nullptr));
        xvt_dwin_update(win);
        EXPECT_EQ(1u, eventsOf(win, E_UPDATE).size());
        QCoreApplication::processEvents();
        EXPECT_EQ(1u, eventsOf(win, E_UPDATE).size()) << "a repaint asks nothing again";
    }
}

TEST_F(XvtUpdate, InvalidatingIsClippedToTheClientAreaAndNullMeansAllOfIt) {
    const WINDOW win = make(W_DOC, RCT{20, 30, 120, 230});
    settle(win);
    const RCT outside{200, 300, 210, 310};
    xvt_dwin_invalidate_rect(win, &outside);
    EXPECT_EQ(0, xvt_dwin_is_update_needed(win, nullptr));
    // The client area is 100 high and 200 wide, so bottom 150 is cut to 100 and right 260 to 200.
    const RCT across{90, 190, 150, 260};
    xvt_dwin_invalidate_rect(win, &across);
    xvt_dwin_update(win);
    ASSERT_EQ(1u, eventsOf(win, E_UPDATE).size());
    EXPECT_EQ((RCT{90, 190, 100, 200}), eventsOf(win, E_UPDATE)[0].v.update.rct);

    seen.clear();
    xvt_dwin_invalidate_rect(win, nullptr);
    xvt_dwin_update(win);
    ASSERT_EQ(1u, eventsOf(win, E_UPDATE).size());
    EXPECT_EQ((RCT{0, 0, 100, 200}), eventsOf(win, E_UPDATE)[0].v.update.rct);
}

TEST_F(XvtUpdate, TheHandlerDrawsIntoTheBackingImageAndTheWidgetShowsIt) {
    paintUpdatesWith(Qt::red);
    const WINDOW win = make(W_DOC, RCT{20, 30, 120, 230});
    ASSERT_TRUE(QTest::qWaitForWindowExposed(client(win)));
    xvt_dwin_update(win);
    // Held by reference, so the pixel reads after the second update see the new drawing.
    const QImage& image = xvtWindowFind(win)->backing();
    ASSERT_EQ(QSize(200, 100), image.size());
    EXPECT_EQ(QColor(Qt::red).rgb(), image.pixel(0, 0));
    EXPECT_EQ(QColor(Qt::red).rgb(), image.pixel(199, 99));

    paintUpdatesWith(Qt::blue);
    const RCT part{10, 20, 30, 40};
    xvt_dwin_invalidate_rect(win, &part);
    xvt_dwin_update(win);
    // Bottom and right are exclusive: the part covers x 20 to 39 and y 10 to 29, which makes (40,
    // 30) the first pixel diagonally outside it.
    EXPECT_EQ(QColor(Qt::blue).rgb(), image.pixel(20, 10));
    EXPECT_EQ(QColor(Qt::blue).rgb(), image.pixel(39, 29));
    EXPECT_EQ(QColor(Qt::red).rgb(), image.pixel(40, 30));
    const QImage shown = client(win)->grab().toImage();
    EXPECT_EQ(QColor(Qt::blue).rgb(), shown.pixel(25, 15));
    EXPECT_EQ(QColor(Qt::red).rgb(), shown.pixel(100, 50));
}

TEST_F(XvtUpdate, ResizingKeepsWhatWasDrawnAndAsksForTheNewStripOnly) {
    paintUpdatesWith(Qt::red);
    const WINDOW win = make(W_DOC, RCT{20, 30, 120, 230}, NULL_WIN, WSF_INVISIBLE);
    settle(win);
    // The red is already in the image from settle. Without a drawing handler the new area keeps
    // its background colour for the check below.
    onEvent = nullptr;
    // Height grows from 100 to 120 and width from 200 to 220, with the top left corner unmoved.
    const RCT wider{20, 30, 140, 250};
    xvt_vobj_move(win, &wider);
    const QImage& image = xvtWindowFind(win)->backing();
    ASSERT_EQ(QSize(220, 120), image.size());
    EXPECT_EQ(QColor(Qt::red).rgb(), image.pixel(199, 99));
    // The new area starts with the window background until the handler draws it.
    const QRgb background = static_cast<QRgb>(xvt_vobj_get_attr(win, ATTR_BACK_COLOR));
    // The top byte of a QRgb is alpha, so just the 24 colour bits are compared.
    EXPECT_EQ(background & 0xFFFFFFu, image.pixel(210, 110) & 0xFFFFFFu);
    xvt_dwin_update(win);
    ASSERT_EQ(1u, eventsOf(win, E_UPDATE).size());
    // A strip on the right and one along the bottom together span the whole client area, so their
    // bounding rectangle starts at 0, 0.
    EXPECT_EQ((RCT{0, 0, 120, 220}), eventsOf(win, E_UPDATE)[0].v.update.rct)
        << "the bounding rectangle of the two new strips";
}

TEST_F(XvtUpdate, AMaskedUpdateIsDroppedAndTheAreaCountsAsDrawn) {
    const WINDOW win =
        make(W_DOC, RCT{20, 30, 120, 230}, NULL_WIN, WSF_INVISIBLE, EM_ALL & ~(1u << E_UPDATE));
    xvt_dwin_update(win);
    EXPECT_TRUE(eventsOf(win, E_UPDATE).empty());
    EXPECT_EQ(0, xvt_dwin_is_update_needed(win, nullptr));
}
