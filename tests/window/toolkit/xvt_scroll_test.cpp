/*
 * These tests drive the scroll bars of toolkit windows from two sides: through the xvt_sbar calls
 * a program makes, and through the Qt bars a user would operate. A window made by the fixture
 * sends its events to one handler, which appends scroll events to a file-wide list together with
 * the bar position read at that moment. The tests then compare that list with the position the bar
 * ends up with. The list and the followLines switch are globals, because the handler is a plain
 * function with no link to the fixture, so they have to be reset before each test.
 */
#include <QScrollBar>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

#include "window/toolkit/xvt.h"
#include "window/toolkit/xvt_scroll.h"
#include "window/toolkit/xvt_window_p.h"

namespace {

char program[] = "zelkor";
char* arguments[] = {program, nullptr};

struct Scroll {
    EVENT_TYPE type;
    e_scroll_ctl what;
    int16_t pos;
    // Sampled inside the handler, so a test can tell whether the bar had already moved when the
    // event was delivered.
    int barPos; // the bar's position as the handler saw it
};

std::vector<Scroll> scrolls;
// When set, the handler answers a line-down by moving the bar one further itself.
bool followLines = false;

int32_t handler(intptr_t win, EVENT* event) {
    if (event->type != E_VSCROLL && event->type != E_HSCROLL)
        return 0;
    // The event type is the sole hint of which bar moved, and the position has to be read back
    // from that same bar.
    const e_scroll_type type = event->type == E_VSCROLL ? VSCROLL : HSCROLL;
    scrolls.push_back(
        {event->type, event->v.scroll.what, event->v.scroll.pos, xvt_sbar_get_pos(win, type)});
    // The new position is set while the event is still being delivered, which is how a program
    // answers an arrow click.
    if (followLines && event->v.scroll.what == SC_LINE_DOWN)
        xvt_sbar_set_pos(win, type, event->v.scroll.pos + 1);
    return 0;
}

class XvtScroll : public testing::Test {
protected:
    // The globals outlive a test, so scrolls left by the previous one would upset the size checks
    // and the indexes used here.
    void SetUp() override {
        ASSERT_EQ(1, xvt_app_create(1, arguments));
        scrolls.clear();
        followLines = false;
    }
    void TearDown() override {
        for (WINDOW win : made)
            xvt_vobj_destroy(win);
    }

    WINDOW make(uint32_t flags) {
        RCT rect{40, 40, 240, 340};
        const WINDOW win =
            xvt_win_create(W_DOC, &rect, "Scroll", 0, NULL_WIN, flags, EM_ALL, handler, 0);
        // A failed creation is returned to the test but not remembered, so TearDown destroys real
        // windows alone.
        if (win != NULL_WIN)
            made.push_back(win);
        return win;
    }

    // Finds the Qt bar behind a window by searching its frame. It attaches the bars first, so a
    // null result means the window has no bar of that orientation, or that the window or its frame
    // was not found.
    static QScrollBar* bar(WINDOW win, Qt::Orientation orientation) {
        xvt_sbar_attach(win);
        XvtWindow* window = xvtWindowFind(win);
        if (!window || !window->frame())
            return nullptr;
        for (QScrollBar* found : window->frame()->findChildren<QScrollBar*>())
            if (found->orientation() == orientation)
                return found;
        return nullptr;
    }

    std::vector<WINDOW> made;
};

} // namespace

TEST_F(XvtScroll, PositionsAndRangesOfBothBars) {
    const WINDOW win = make(WSF_HSCROLL | WSF_VSCROLL);
    ASSERT_NE(win, NULL_WIN);
    // Starting at -1 shows that the call really writes both outputs, since the expected values are
    // 0.
    int min = -1, max = -1;
    xvt_sbar_get_range(win, VSCROLL, &min, &max);
    EXPECT_EQ(min, 0);
    EXPECT_EQ(max, 0);
    EXPECT_EQ(xvt_sbar_get_pos(win, VSCROLL), 0);

    xvt_sbar_set_range(win, VSCROLL, 0, 100);
    xvt_sbar_set_pos(win, VSCROLL, 40);
    xvt_sbar_set_range(win, HSCROLL, -10, 10);
    xvt_sbar_set_pos(win, HSCROLL, -5);
    EXPECT_EQ(xvt_sbar_get_pos(win, VSCROLL), 40);
    EXPECT_EQ(xvt_sbar_get_pos(win, HSCROLL), -5);
    xvt_sbar_get_range(win, HSCROLL, &min, &max);
    EXPECT_EQ(min, -10);
    EXPECT_EQ(max, 10);
    xvt_sbar_get_range(win, VSCROLL, &min, &max);
    EXPECT_EQ(min, 0);
    EXPECT_EQ(max, 100);

    // Positions stay inside the range, also when the range shrinks under them.
    xvt_sbar_set_pos(win, VSCROLL, 150);
    EXPECT_EQ(xvt_sbar_get_pos(win, VSCROLL), 100);
    xvt_sbar_set_range(win, VSCROLL, 0, 30);
    EXPECT_EQ(xvt_sbar_get_pos(win, VSCROLL), 30);
    xvt_sbar_set_pos(win, VSCROLL, -3);
    EXPECT_EQ(xvt_sbar_get_pos(win, VSCROLL), 0);

    // A maximum below the minimum becomes the minimum; a single value disables the bar.
    xvt_sbar_set_range(win, HSCROLL, 50, 20);
    xvt_sbar_get_range(win, HSCROLL, &min, &max);
    EXPECT_EQ(min, 50);
    EXPECT_EQ(max, 50);
    // The position was -5, below the new range of 50 to 50, so it is pulled up to 50.
    EXPECT_EQ(xvt_sbar_get_pos(win, HSCROLL), 50);
    EXPECT_FALSE(bar(win, Qt::Horizontal)->isEnabled());
    EXPECT_TRUE(bar(win, Qt::Vertical)->isEnabled());

    // Only the window's bars answer: the window is not a scroll-bar control.
    xvt_sbar_get_range(win, HVSCROLL, &min, &max);
    EXPECT_EQ(max, 0);
    EXPECT_EQ(xvt_sbar_get_pos(win, HVSCROLL), 0);
}

TEST_F(XvtScroll, WindowsHaveOnlyTheBarsTheirFlagsAskFor) {
    const WINDOW plain = make(0);
    const WINDOW vertical = make(WSF_VSCROLL);
    ASSERT_NE(plain, NULL_WIN);
    ASSERT_NE(vertical, NULL_WIN);
    // Both windows lack a horizontal bar, so setting range and position must leave no trace: the
    // values read back are 0, not 10 and 5.
    for (WINDOW win : {plain, vertical}) {
        xvt_sbar_set_range(win, HSCROLL, 0, 10);
        xvt_sbar_set_pos(win, HSCROLL, 5);
        int min = -1, max = -1;
        xvt_sbar_get_range(win, HSCROLL, &min, &max);
        EXPECT_EQ(min, 0);
        EXPECT_EQ(max, 0);
        EXPECT_EQ(xvt_sbar_get_pos(win, HSCROLL), 0);
        EXPECT_EQ(bar(win, Qt::Horizontal), nullptr);
    }
    EXPECT_EQ(bar(plain, Qt::Vertical), nullptr);
    ASSERT_NE(bar(vertical, Qt::Vertical), nullptr);
    // Attaching again makes no second bar.
    xvt_sbar_attach(vertical);
    EXPECT_EQ(xvtWindowFind(vertical)->frame()->findChildren<QScrollBar*>().size(), 1);

    // Stale handles and null outputs are harmless.
    const WINDOW gone = make(WSF_VSCROLL);
    xvt_vobj_destroy(gone);
    xvt_sbar_set_range(gone, VSCROLL, 0, 10);
    xvt_sbar_set_pos(gone, VSCROLL, 3);
    EXPECT_EQ(xvt_sbar_get_pos(gone, VSCROLL), 0);
    xvt_sbar_get_range(vertical, VSCROLL, nullptr, nullptr);
}

TEST_F(XvtScroll, BarsLieBesideTheClientArea) {
    const WINDOW win = make(WSF_HSCROLL | WSF_VSCROLL);
    ASSERT_NE(win, NULL_WIN);
    QScrollBar* vertical = bar(win, Qt::Vertical);
    QScrollBar* horizontal = bar(win, Qt::Horizontal);
    ASSERT_NE(vertical, nullptr);
    ASSERT_NE(horizontal, nullptr);
    QWidget* frame = xvtWindowFind(win)->frame();
    QWidget* client = xvtWindowFind(win)->widget();
    // The three rectangles are mapped into the frame's coordinates, because widgets with different
    // parents cannot be compared by their own geometry.
    const QRect clientArea(client->mapTo(frame, QPoint(0, 0)), client->size());
    const QRect v(vertical->mapTo(frame, QPoint(0, 0)), vertical->size());
    const QRect h(horizontal->mapTo(frame, QPoint(0, 0)), horizontal->size());
    EXPECT_FALSE(v.intersects(clientArea));
    EXPECT_FALSE(h.intersects(clientArea));
    // QRect::right() is the last column inside the rectangle, so a bar flush with a client area
    // ending at column 299 starts at 300. The intersects checks above already exclude the equal
    // case.
    EXPECT_GE(v.left(), clientArea.right());
    EXPECT_GE(h.top(), clientArea.bottom());
    EXPECT_FALSE(vertical->isHidden());
    EXPECT_FALSE(horizontal->isHidden());
}

TEST_F(XvtScroll, ArrowsAndPagesLeaveThePositionToTheHandler) {
    const WINDOW win = make(WSF_HSCROLL | WSF_VSCROLL);
    ASSERT_NE(win, NULL_WIN);
    xvt_sbar_set_range(win, VSCROLL, 0, 100);
    xvt_sbar_set_pos(win, VSCROLL, 40);
    xvt_sbar_set_range(win, HSCROLL, 0, 100);
    xvt_sbar_set_pos(win, HSCROLL, 60);

    // triggerAction performs the step an arrow or page click would cause, without needing mouse
    // coordinates.
    bar(win, Qt::Vertical)->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    bar(win, Qt::Vertical)->triggerAction(QAbstractSlider::SliderSingleStepSub);
    bar(win, Qt::Horizontal)->triggerAction(QAbstractSlider::SliderPageStepAdd);
    bar(win, Qt::Horizontal)->triggerAction(QAbstractSlider::SliderPageStepSub);
    ASSERT_EQ(scrolls.size(), 4u);
    EXPECT_EQ(scrolls[0].type, E_VSCROLL);
    EXPECT_EQ(scrolls[0].what, SC_LINE_DOWN);
    EXPECT_EQ(scrolls[1].what, SC_LINE_UP);
    EXPECT_EQ(scrolls[2].type, E_HSCROLL);
    EXPECT_EQ(scrolls[2].what, SC_PAGE_DOWN);
    EXPECT_EQ(scrolls[3].what, SC_PAGE_UP);
    for (const Scroll& s : scrolls) {
        // The two bars rest at different positions, so an event carrying the other bar's value
        // would be noticed.
        const int expected = s.type == E_VSCROLL ? 40 : 60;
        EXPECT_EQ(s.pos, expected);
        EXPECT_EQ(s.barPos, expected);
    }
    EXPECT_EQ(xvt_sbar_get_pos(win, VSCROLL), 40);
    EXPECT_EQ(xvt_sbar_get_pos(win, HSCROLL), 60);

    // A position the handler sets stays.
    followLines = true;
    bar(win, Qt::Vertical)->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    // The handler is told 40 and sets 41. The bar must keep this value and not fall back to the 40
    // it had before the click.
    EXPECT_EQ(xvt_sbar_get_pos(win, VSCROLL), 41);
}

TEST_F(XvtScroll, DraggingTheThumbTracksAndEndsWithThumb) {
    const WINDOW win = make(WSF_VSCROLL);
    ASSERT_NE(win, NULL_WIN);
    xvt_sbar_set_range(win, VSCROLL, 0, 100);
    QScrollBar* vertical = bar(win, Qt::Vertical);
    // With the slider down, a new slider position counts as a drag and is reported as tracking;
    // letting go then produces the closing event with the same position.
    vertical->setSliderDown(true);
    vertical->setSliderPosition(70);
    vertical->setSliderDown(false);
    ASSERT_EQ(scrolls.size(), 2u);
    EXPECT_EQ(scrolls[0].what, SC_THUMBTRACK);
    EXPECT_EQ(scrolls[0].pos, 70);
    EXPECT_EQ(scrolls[1].what, SC_THUMB);
    EXPECT_EQ(scrolls[1].pos, 70);

    // The reports are 16-bit: a position beyond is limited, never wrapped.
    scrolls.clear();
    // Changing the range reports nothing by itself, so the single event expected below comes from
    // the jump to the maximum.
    xvt_sbar_set_range(win, VSCROLL, 0, 40000);
    vertical->triggerAction(QAbstractSlider::SliderToMaximum);
    ASSERT_EQ(scrolls.size(), 1u);
    EXPECT_EQ(scrolls[0].what, SC_THUMB);
    // 40000 does not fit into int16_t; plain truncation would give 40000 - 65536 = -25536.
    EXPECT_EQ(scrolls[0].pos, 32767);
}
