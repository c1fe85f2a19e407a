/*
 * Exercises toolkit timers through a running Qt event loop: repetition, routing to the owning
 * window, and the ways a timer ends. The windows share one handler, which appends each expiry to a
 * file-level list, and the tests count entries by window and id. Expiries arrive while QTest
 * waits, so a test has to wait before it looks at the list. SetUp clears the shared list and the
 * self-destroy id, since both outlive a single test.
 */
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

#include "window/toolkit/xvt.h"

namespace {

char program[] = "zelkor";
char* arguments[] = {program, nullptr};

struct Tick {
    WINDOW win;
    int32_t id;
};
std::vector<Tick> ticks;
// The timer the handler destroys on its first expiry, 0 for none.
int32_t destroyFromExpiry = 0;

// Other event kinds have to be filtered here too, because one test makes a window whose mask
// admits everything except timers. The tick is recorded before the timer is destroyed, so a
// self-destroying timer still leaves one entry.
int32_t onTimer(intptr_t win, EVENT* event) {
    if (event->type != E_TIMER)
        return 0;
    ticks.push_back({win, event->v.timer.id});
    if (event->v.timer.id == destroyFromExpiry)
        xvt_timer_destroy(destroyFromExpiry);
    return 0;
}

size_t ticksOf(WINDOW win, int32_t id) {
    size_t count = 0;
    for (const Tick& t : ticks)
        count += t.win == win && t.id == id;
    return count;
}

class XvtTimer : public testing::Test {
protected:
    void SetUp() override {
        // Runs before each test, so the call has to return 1 again when the application already
        // exists.
        ASSERT_EQ(1, xvt_app_create(1, arguments));
        ticks.clear();
        destroyFromExpiry = 0;
    }
    void TearDown() override {
        for (WINDOW win : made)
            xvt_vobj_destroy(win);
    }
    // The default mask has just the E_TIMER bit set, which keeps creation and paint events away
    // from the handler.
    WINDOW make(EVENT_MASK mask = EVENT_MASK(1) << E_TIMER) {
        const RCT rect = {10, 10, 20, 20};
        const WINDOW win =
            xvt_win_create(W_DOC, &rect, "Tmr", 0, NULL_WIN, WSF_INVISIBLE, mask, onTimer, 0);
        made.push_back(win);
        return win;
    }
    std::vector<WINDOW> made;
};

} // namespace

TEST_F(XvtTimer, ExpiriesRepeatUntilTheTimerIsDestroyed) {
    const WINDOW win = make();
    const int32_t id = xvt_timer_create(win, 5);
    ASSERT_NE(-1, id);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticksOf(win, id) >= 3; }));
    // Equal totals prove that no tick came with another window or id.
    EXPECT_EQ(ticks.size(), ticksOf(win, id));
    xvt_timer_destroy(id);
    const size_t count = ticks.size();
    // Eight periods of 5 ms, long enough for a surviving timer to show itself.
    QTest::qWait(40);
    EXPECT_EQ(count, ticks.size());
    // Destroying it again, or an id never given, is harmless.
    xvt_timer_destroy(id);
    xvt_timer_destroy(987654);
}

TEST_F(XvtTimer, EachTimerReachesTheWindowThatCreatedItWithItsOwnId) {
    const WINDOW first = make();
    const WINDOW second = make();
    const int32_t a = xvt_timer_create(first, 5);
    const int32_t b = xvt_timer_create(second, 7);
    ASSERT_NE(-1, a);
    ASSERT_NE(-1, b);
    EXPECT_NE(a, b);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticksOf(first, a) >= 2 && ticksOf(second, b) >= 2; }));
    EXPECT_EQ(0u, ticksOf(first, b));
    EXPECT_EQ(0u, ticksOf(second, a));
    xvt_timer_destroy(a);
    xvt_timer_destroy(b);
}

TEST_F(XvtTimer, TimerMayBeDestroyedFromItsOwnExpiry) {
    const WINDOW win = make();
    // The id is stored before the event loop runs, so the first expiry already finds it.
    destroyFromExpiry = xvt_timer_create(win, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ticks.empty(); }));
    QTest::qWait(30);
    EXPECT_EQ(1u, ticks.size());
}

TEST_F(XvtTimer, DestroyingTheWindowStopsItsTimers) {
    const WINDOW win = make();
    const int32_t id = xvt_timer_create(win, 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ticks.empty(); }));
    xvt_vobj_destroy(win);
    const size_t count = ticks.size();
    QTest::qWait(30);
    EXPECT_EQ(count, ticks.size());
    xvt_timer_destroy(id);
}

TEST_F(XvtTimer, CreationFailsWithoutAWindowAndTheMaskIsHonoured) {
    EXPECT_EQ(-1, xvt_timer_create(NULL_WIN, 10));
    // A handle that belongs to no window fails in the same way as NULL_WIN.
    EXPECT_EQ(-1, xvt_timer_create(0x7ffffff, 10));
    const WINDOW masked = make(EM_ALL & ~(EVENT_MASK(1) << E_TIMER));
    const WINDOW open = make();
    const int32_t quiet = xvt_timer_create(masked, 2);
    const int32_t heard = xvt_timer_create(open, 2);
    // The audible timer serves as the clock: both have a 2 ms period, so after three of its ticks
    // the masked one has had time to expire as well.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticksOf(open, heard) >= 3; }));
    EXPECT_EQ(0u, ticksOf(masked, quiet));
    xvt_timer_destroy(quiet);
    xvt_timer_destroy(heard);
}
