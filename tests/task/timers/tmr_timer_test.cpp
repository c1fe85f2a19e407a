/*
 * Runs the task timers in two ways: through the real toolkit event loop with waits, and through
 * direct calls of the timed and idle passes at ticks the test picks. A probe timer notes the tick
 * and the due time at each expiry and then runs the test's own callback, whose result decides
 * whether the manager deletes it. Time comes from a replaceable source, so a test can freeze it or
 * shift it close to the 32-bit wrap. How long the manager arms the toolkit timer is read from its
 * trace lines. The fixtures put TmrInit before each test and TmrExit after it.
 */
#include "task/timers/tmr_timer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/modal_answer.h"
#include "support/trace_recorder.h"
#include "task/timers/tmr_timer_p.h"
#include "window/toolkit/xvt.h"

namespace {

// Tick counts wrap around; these compare them the way the timers must.
bool isAfter(uint32_t time, uint32_t other) {
    // The unsigned difference wraps and its sign gives the order: for 0x10 against 0xFFFFFFF0 it
    // is 0x20, so 0x10 counts as later although it is the smaller number. Equal ticks give 0 and
    // are not after each other. The answer holds while the two lie less than 2^31 ticks apart.
    return static_cast<int32_t>(time - other) > 0;
}

struct Firing {
    uint32_t at;  // TmrElapse when the expiry ran
    uint32_t due; // the due time that fired
};

class ProbeTimer : public TmrTimer {
public:
    explicit ProbeTimer(eTmrType type, uint32_t interval = 1, bool* deleted = nullptr)
        : TmrTimer(type), deleted(deleted) {
        TmrIntervalSet(interval);
    }
    ~ProbeTimer() override {
        // The flag belongs to the test and must outlive the timer; timers whose end nobody watches
        // pass null.
        if (deleted)
            *deleted = true;
    }
    short TmrExpiry() override {
        // Recorded before the callback runs, so an expiry that throws still counts as a firing.
        // The due time is read here because a periodic timer moves on to its next one after the
        // expiry.
        firings.push_back({TmrElapse(), TmrDue()});
        // A result other than 0 asks the manager to delete the timer, so only timers made with new
        // may return one.
        return onExpiry ? onExpiry() : 0;
    }

    bool* deleted;
    std::vector<Firing> firings;
    std::function<short()> onExpiry;
};

// A clock that stands where the test puts it.
uint32_t frozenNow;
// The tick stays from one test to the next, so a test sets frozenNow before it starts a timer: the
// due time is counted from it.
uint32_t frozenClock() {
    return frozenNow;
}

// The system clock moved by an offset, to run the real toolkit timer across the wrap-around.
uint32_t clockOffset;
uint32_t steadyMs() {
    using namespace std::chrono;
    // The cast keeps the low 32 bits, so this clock wraps after 2^32 ms, about 49.7 days.
    return static_cast<uint32_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}
uint32_t offsetClock() {
    return steadyMs() + clockOffset;
}

std::vector<std::string> durations(const TraceRecorder& trace) {
    std::vector<std::string> result;
    // Keeps the number behind the 12-character prefix as text: "duration is 100" gives "100".
    // Other timer lines are passed over.
    for (const std::string& text : trace.texts("Tmr"))
        if (text.rfind("duration is ", 0) == 0)
            result.push_back(text.substr(12));
    return result;
}

std::string lastDuration(const TraceRecorder& trace) {
    const std::vector<std::string> all = durations(trace);
    // With no duration traced, "none" makes the comparison fail readably, where back() on an empty
    // vector would be undefined.
    return all.empty() ? std::string("none") : all.back();
}

// An upper limit only: qWaitFor returns as soon as its condition holds, so a passing test does not
// wait this long.
const int generousMs = 10000;

class TmrTimerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Static because a QApplication keeps referring to argc and argv for as long as it lives.
        static int argc = 1;
        static char name[] = "tmr_timer_test";
        static char* argv[] = {name, nullptr};
        if (!QApplication::instance())
            ASSERT_EQ(1, xvt_app_create(argc, argv));
    }
    void SetUp() override {
        TmrElapseSourceSet(nullptr);
        ASSERT_EQ(1, TmrInit());
    }
    void TearDown() override {
        // The timers on the test's stack are already destroyed when this runs, so TmrExit does not
        // meet them.
        TmrExit();
        TmrElapseSourceSet(nullptr);
    }
};

// ---- The real toolkit timer ----

TEST_F(TmrTimerTest, OneShotFiresOnceAfterItsDueTime) {
    ProbeTimer shot(eTmrOneShot, 60);
    // Waiting for this one gives the first timer about 240 ms more in which a wrong second firing
    // would show.
    ProbeTimer later(eTmrOneShot, 300);
    shot.TmrStart();
    later.TmrStart();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !later.firings.empty(); }, generousMs));
    ASSERT_EQ(1u, shot.firings.size());
    EXPECT_EQ(shot.TmrDue(), shot.firings[0].due);
    EXPECT_TRUE(isAfter(shot.firings[0].at, shot.firings[0].due));
    EXPECT_EQ(eTmrFired, shot.TmrState());
    EXPECT_EQ(1u, later.firings.size());
}

TEST_F(TmrTimerTest, PeriodicTimerKeepsItsPeriodWithoutDrift) {
    ProbeTimer periodic(eTmrPeriodic, 40);
    // Slow expiries: a period counted from the handling instead of the due time would drift.
    periodic.onExpiry = [] {
        // Burns 15 ms of each 40 ms period, short enough for the timer to keep up. The unsigned
        // difference keeps the loop right across a wrap.
        const uint32_t start = TmrElapse();
        while (TmrElapse() - start < 15) {
        }
        return short(0);
    };
    periodic.TmrStart();
    const uint32_t firstDue = periodic.TmrDue();
    ASSERT_TRUE(QTest::qWaitFor([&] { return periodic.firings.size() >= 8; }, generousMs));
    for (size_t k = 0; k < periodic.firings.size(); ++k) {
        // The third firing (k = 2) must be due at firstDue + 80. Counted from the end of each
        // handling, the due times would lie at least 55 ms apart.
        EXPECT_EQ(firstDue + 40u * k, periodic.firings[k].due) << "firing " << k;
        EXPECT_TRUE(isAfter(periodic.firings[k].at, periodic.firings[k].due)) << "firing " << k;
    }
    EXPECT_EQ(eTmrRunning, periodic.TmrState());
}

TEST_F(TmrTimerTest, OneShotAcrossTheClockWrapFiresWhenDue) {
    // Cancels the steady clock so that the shifted one begins near 0xFFFFFFD7, 41 ticks before it
    // wraps to 0. With the interval of 200 the due time becomes about 0x9F, a smaller number than
    // the start.
    clockOffset = 0xFFFFFFFFu - 40 - steadyMs();
    TmrElapseSourceSet(offsetClock);
    ProbeTimer shot(eTmrOneShot, 200);
    const uint32_t started = TmrElapse();
    shot.TmrStart();
    ASSERT_LT(shot.TmrDue(), started); // the due time lies past the wrap
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shot.firings.empty(); }, generousMs));
    // The unsigned difference is the true elapsed time even though the firing tick is smaller than
    // the starting one.
    EXPECT_GE(shot.firings[0].at - started, 200u);
    EXPECT_TRUE(isAfter(shot.firings[0].at, shot.TmrDue()));
}

TEST_F(TmrTimerTest, HandlerRunsTheTimedPassOnTimerEvents) {
    frozenNow = 5000;
    TmrElapseSourceSet(frozenClock);
    ProbeTimer shot(eTmrOneShot, 10);
    shot.TmrStart();
    // The timer is due at 5010, and a tick equal to the due time would not fire it yet.
    frozenNow = 5011;
    EVENT event{};
    event.type = E_TIMER;
    EXPECT_EQ(1, TmrWindowHandler(0, &event));
    EXPECT_EQ(1u, shot.firings.size());
    event.type = E_MOUSE_DOWN;
    EXPECT_EQ(1, TmrWindowHandler(0, &event));
    EXPECT_EQ(1u, shot.firings.size());
}

// ---- The timed pass at chosen ticks ----

class TmrFrozenTest : public TmrTimerTest {
protected:
    void SetUp() override {
        // The base set-up clears the clock source, so the frozen clock has to be installed after
        // it. The base tear-down removes it again.
        TmrTimerTest::SetUp();
        TmrElapseSourceSet(frozenClock);
    }
};

TEST_F(TmrFrozenTest, OneShotFiresStrictlyAfterItsDueTime) {
    frozenNow = 1000;
    ProbeTimer shot(eTmrOneShot, 100);
    // Recording begins before the start because starting a timer already arms the toolkit timer,
    // here for 1100 - 1000 = 100.
    TraceRecorder trace;
    shot.TmrStart();
    EXPECT_EQ(1100u, shot.TmrDue());
    EXPECT_EQ("100", lastDuration(trace));

    frozenNow = 1100;
    TmrDoTimedTimers();
    EXPECT_TRUE(shot.firings.empty());
    EXPECT_EQ("1", lastDuration(trace)); // due now: armed as briefly as possible

    // The first tick past the due time. Once the only timer has fired nothing is left to wait for,
    // and the duration goes to ten minutes.
    frozenNow = 1101;
    TmrDoTimedTimers();
    ASSERT_EQ(1u, shot.firings.size());
    EXPECT_EQ(eTmrFired, shot.TmrState());
    EXPECT_EQ("600000", lastDuration(trace));

    // A fired one-shot is passed over by later passes.
    TmrDoTimedTimers();
    EXPECT_EQ(1u, shot.firings.size());
}

TEST_F(TmrFrozenTest, LatePeriodicTimerCatchesUpOnePeriodPerPass) {
    frozenNow = 0;
    ProbeTimer periodic(eTmrPeriodic, 50);
    periodic.TmrStart();
    TraceRecorder trace;
    frozenNow = 170; // handled 120 ms late
    TmrDoTimedTimers();
    ASSERT_EQ(1u, periodic.firings.size());
    // The next due time is the old one plus the period, 50 + 50, not 170 + 50. As 100 has also
    // passed, the toolkit timer is armed for 1 so that the next pass follows at once.
    EXPECT_EQ(100u, periodic.TmrDue());
    EXPECT_EQ("1", lastDuration(trace));
    TmrDoTimedTimers();
    TmrDoTimedTimers();
    ASSERT_EQ(3u, periodic.firings.size());
    EXPECT_EQ(50u, periodic.firings[0].due);
    EXPECT_EQ(100u, periodic.firings[1].due);
    EXPECT_EQ(150u, periodic.firings[2].due);
    // Three passes used up 50, 100 and 150; the next due time is ahead again, and 200 - 170 leaves
    // 30.
    EXPECT_EQ(200u, periodic.TmrDue());
    EXPECT_EQ("30", lastDuration(trace));
}

TEST_F(TmrFrozenTest, WithoutRunningTimedTimersTheToolkitTimerWaitsTenMinutes) {
    frozenNow = 0xFFFFFFF0u; // ten minutes on lies past the wrap
    // Neither timer may shorten the wait: this one is never started, and the running one below is
    // an idle timer without a due time to wait for.
    ProbeTimer stopped(eTmrOneShot, 5);
    ProbeTimer idle(eTmrIdle);
    idle.TmrStart();
    TraceRecorder trace;
    TmrDoTimedTimers();
    EXPECT_EQ((std::vector<std::string>{"600000"}), durations(trace));
}

TEST_F(TmrFrozenTest, NearestDueTimeIsArmedAcrossTheWrap) {
    struct Case {
        uint32_t start;
        uint32_t intervalA, intervalB;
        uint32_t passAt;
        size_t firedA, firedB;
        const char* duration;
    };
    // The duration is the nearest due time still ahead minus the tick of the pass. In the third
    // row A is due at 0xFFFFFF80 and fires at 0xFFFFFF81; B is due at 0x100, and 0x100 -
    // 0xFFFFFF81 wraps to 0x17F, which is 383.
    const Case cases[] = {
        {0xFFFFFF00u, 0x80, 0x200, 0xFFFFFF00u, 0, 0, "128"}, // A before the wrap, B after
        {0xFFFFFF00u, 0x200, 0x80, 0xFFFFFF00u, 0, 0, "128"},
        {0xFFFFFF00u, 0x80, 0x200, 0xFFFFFF81u, 1, 0, "383"},
        {0xFFFFFFF0u, 0x20, 0x40, 0xFFFFFFF5u, 0, 0, "27"}, // due 0x10 is not before 0xFFFFFFF5
        {0xFFFFFFF0u, 0x20, 0x40, 0x11u, 1, 0, "31"},
        {0xFFFFFFF0u, 0x20, 0x40, 0x31u, 1, 1, "600000"},
        {0x7FFFFFF0u, 0x20, 0x40, 0x80000011u, 1, 0, "31"}, // the signed half-way point
    };
    for (const Case& c : cases) {
        frozenNow = c.start;
        // Both timers leave the queue at the end of each round, so a row sees only its own two.
        ProbeTimer a(eTmrOneShot, c.intervalA);
        ProbeTimer b(eTmrOneShot, c.intervalB);
        a.TmrStart();
        b.TmrStart();
        TraceRecorder trace;
        frozenNow = c.passAt;
        TmrDoTimedTimers();
        EXPECT_EQ(c.firedA, a.firings.size()) << std::hex << c.start << " " << c.passAt;
        EXPECT_EQ(c.firedB, b.firings.size()) << std::hex << c.start << " " << c.passAt;
        EXPECT_EQ(c.duration, lastDuration(trace)) << std::hex << c.start << " " << c.passAt;
    }
}

TEST_F(TmrFrozenTest, StoppedOneShotRestartsWithAFreshDueTime) {
    frozenNow = 10;
    ProbeTimer shot(eTmrOneShot, 20);
    shot.TmrStart();
    frozenNow = 31;
    TmrDoTimedTimers();
    ASSERT_EQ(eTmrFired, shot.TmrState());
    shot.TmrStop();
    EXPECT_EQ(eTmrStopped, shot.TmrState());
    frozenNow = 500;
    // The new due time counts from the restart, 500 + 20, and not from the old due time of 30.
    shot.TmrStart();
    EXPECT_EQ(eTmrRunning, shot.TmrState());
    EXPECT_EQ(520u, shot.TmrDue());
    frozenNow = 521;
    TmrDoTimedTimers();
    EXPECT_EQ(2u, shot.firings.size());
}

TEST_F(TmrFrozenTest, TimedTimerAskingForDeletionIsDeleted) {
    frozenNow = 0;
    bool deleted = false;
    // Made with new because the manager deletes it when the expiry returns 1.
    ProbeTimer* shot = new ProbeTimer(eTmrPeriodic, 5, &deleted);
    shot->onExpiry = [] { return short(1); };
    shot->TmrStart();
    frozenNow = 6;
    TmrDoTimedTimers();
    EXPECT_TRUE(deleted);
    TraceRecorder trace;
    TmrDoTimedTimers();
    // Ten minutes again: the deleted periodic timer no longer takes part in the search for the
    // nearest due time.
    EXPECT_EQ("600000", lastDuration(trace));
}

TEST_F(TmrFrozenTest, ExpiryMayStartAndDeleteOtherTimers) {
    frozenNow = 0;
    bool victimDeleted = false;
    // New timers go to the head of the queue: the victim comes right after the killer.
    ProbeTimer* victim = new ProbeTimer(eTmrOneShot, 5, &victimDeleted);
    ProbeTimer killer(eTmrOneShot, 5);
    ProbeTimer started(eTmrOneShot, 40);
    killer.onExpiry = [&] {
        // The timer that the pass would visit next disappears here, so the pass cannot rely on a
        // next pointer taken before the expiry.
        delete victim;
        started.TmrStart(); // its own pass returns at once: the outer pass arms for it
        return short(0);
    };
    victim->TmrStart();
    killer.TmrStart();
    TraceRecorder trace;
    frozenNow = 10;
    TmrDoTimedTimers();
    EXPECT_EQ(1u, killer.firings.size());
    EXPECT_TRUE(victimDeleted);
    // One single line shows that the nested pass armed nothing. The new timer was started at tick
    // 10 and is due at 50, which leaves 40.
    EXPECT_EQ((std::vector<std::string>{"40"}), durations(trace));
}

// Goes away in its own expiry, as a window deleted from its idle handling does.
class SelfDeleting : public TmrTimer {
public:
    explicit SelfDeleting(bool* deleted) : TmrTimer(eTmrOneShot), deleted(deleted) {}
    ~SelfDeleting() override { *deleted = true; }
    short TmrExpiry() override {
        // No member may be touched after this, which is why the result is a constant.
        delete this;
        return 1; // must not be deleted a second time
    }
    bool* deleted;
};

TEST_F(TmrFrozenTest, ExpiryMayDeleteItsOwnTimer) {
    frozenNow = 0;
    bool deleted = false;
    // The queue holds them newest first: first, self, other.
    ProbeTimer other(eTmrOneShot, 1);
    SelfDeleting* self = new SelfDeleting(&deleted);
    ProbeTimer first(eTmrOneShot, 1);
    self->TmrStart();
    other.TmrStart();
    first.TmrStart();
    frozenNow = 5;
    TmrDoTimedTimers();
    EXPECT_TRUE(deleted);
    // This timer stands behind the deleted one, so its firing shows that the pass found its way
    // on.
    EXPECT_EQ(1u, other.firings.size());
    EXPECT_EQ(1u, first.firings.size());
}

// ---- Idle timers ----

TEST_F(TmrTimerTest, IdleTimersFireOnEveryIdlePassWhileRunning) {
    ProbeTimer running(eTmrIdle);
    ProbeTimer stopped(eTmrIdle);
    bool deleted = false;
    ProbeTimer* once = new ProbeTimer(eTmrIdle, 1, &deleted);
    once->onExpiry = [] { return short(1); };
    running.TmrStart();
    once->TmrStart();
    TmrDoIdleTimers();
    EXPECT_TRUE(deleted); // deleted after its first firing
    TmrDoIdleTimers();
    TmrDoIdleTimers();
    EXPECT_EQ(3u, running.firings.size());
    EXPECT_TRUE(stopped.firings.empty());
    running.TmrStop();
    TmrDoIdleTimers();
    EXPECT_EQ(3u, running.firings.size());
}

TEST_F(TmrTimerTest, IdleExpiryMayDeleteTheNextIdleTimer) {
    bool deleted = false;
    ProbeTimer* victim = new ProbeTimer(eTmrIdle, 1, &deleted);
    // Created after the victim and therefore ahead of it in the queue, so the deletion hits a
    // timer the pass has yet to reach.
    ProbeTimer killer(eTmrIdle);
    killer.onExpiry = [&] {
        delete victim;
        return short(0);
    };
    victim->TmrStart();
    killer.TmrStart();
    TmrDoIdleTimers();
    EXPECT_TRUE(deleted);
    EXPECT_EQ(1u, killer.firings.size());
}

// A failing expiry is reported as the failure of the timer's module (none here: the class lives
// in the test program) and stops its timer; the pass goes on with the next timer.
TEST_F(TmrFrozenTest, AFailingExpiryIsReportedAndStopsItsTimer) {
    frozenNow = 0;
    ProbeTimer faulty(eTmrPeriodic, 5);
    ProbeTimer after(eTmrOneShot, 5); // ahead of the faulty one in the queue
    ProbeTimer idle(eTmrIdle);
    // The text of a std::exception ends up in the alert; the thrown int below has none and is
    // reported as an unknown exception.
    faulty.onExpiry = []() -> short { throw std::runtime_error("tick lost"); };
    idle.onExpiry = []() -> short { throw 3; };
    faulty.TmrStart();
    after.TmrStart();
    idle.TmrStart();
    ModalAnswer answer(std::vector<std::string>{"OK", "OK"});
    frozenNow = 6;
    TmrDoTimedTimers();
    TmrDoIdleTimers();
    ASSERT_EQ(2u, answer.answered().size());
    // Without the framework's resources the toolkit's own box shows the system error.
    EXPECT_EQ("System Error: The Vezo Module System Services failed in TmrExpiry: tick lost",
              answer.answered()[0].text);
    EXPECT_EQ("System Error: The Vezo Module System Services failed in TmrExpiry: unknown "
              "exception",
              answer.answered()[1].text);
    EXPECT_EQ(1u, after.firings.size());
    EXPECT_EQ(eTmrStopped, faulty.TmrState());
    EXPECT_EQ(eTmrStopped, idle.TmrState());
    // A faulty timer still running would be due at 10 and fire in this pass.
    frozenNow = 20;
    TmrDoTimedTimers();
    TmrDoIdleTimers();
    EXPECT_EQ(1u, faulty.firings.size());
    EXPECT_EQ(1u, idle.firings.size());
}

// ---- Life of the manager and of a timer ----

TEST_F(TmrTimerTest, TimerTracesAndDefaults) {
    TraceRecorder trace;
    // Kept outside the block because the timer is gone when the expected lines are built. The
    // block ends before the comparison so that the destructor's line is in the trace.
    short number;
    {
        ProbeTimer timer(eTmrOneShot, 250);
        number = timer.TmrNumber();
        EXPECT_EQ(eTmrStopped, timer.TmrState());
        EXPECT_EQ(250u, timer.TmrIntervalGet());
        timer.TmrStart();
        timer.TmrStop();
        EXPECT_EQ(eTmrStopped, timer.TmrState());
    }
    std::vector<std::string> expected;
    for (const char* format : {"Constructor(%d)", "Interval Set(%d)", "Interval Get(%d)",
                               "Start(%d)", "Stop(%d)", "Destructor(%d)"}) {
        char text[64];
        std::snprintf(text, sizeof text, format, number);
        expected.push_back(text);
    }
    std::vector<std::string> actual;
    // Duration lines come from arming the toolkit timer and not from the calls under test, so they
    // are left out.
    for (const std::string& text : trace.texts("Tmr"))
        if (text.rfind("duration is ", 0) != 0)
            actual.push_back(text);
    EXPECT_EQ(expected, actual);

    TmrTimer plain(eTmrPeriodic);
    EXPECT_EQ(1u, plain.TmrIntervalGet());
    EXPECT_EQ(0, plain.TmrExpiry());
}

TEST(TmrManager, ExitDeletesTheTimersLeftInTheQueues) {
    static int argc = 1;
    static char name[] = "tmr_timer_test";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance())
        ASSERT_EQ(1, xvt_app_create(argc, argv));
    TraceRecorder trace;
    ASSERT_EQ(1, TmrInit());
    bool timedDeleted = false, idleDeleted = false;
    (new ProbeTimer(eTmrPeriodic, 10, &timedDeleted))->TmrStart();
    // Never started, yet deleted on exit: a timer joins its queue when it is constructed.
    new ProbeTimer(eTmrIdle, 1, &idleDeleted);
    TmrExit();
    EXPECT_TRUE(timedDeleted);
    EXPECT_TRUE(idleDeleted);
    const std::vector<std::string> texts = trace.texts("Tmr");
    // Guards the indexes below. The lines between the second and the last come from the timers
    // themselves and are not checked.
    ASSERT_GE(texts.size(), 4u);
    EXPECT_EQ("Initializing", texts[0]);
    EXPECT_EQ("Initialized", texts[1]);
    EXPECT_EQ("Exited", texts.back());

    // A timer outside the manager's life belongs to no queue and goes quietly.
    ProbeTimer outside(eTmrOneShot, 5);
    outside.TmrStart();
    TmrDoTimedTimers();
    TmrDoIdleTimers();
    EXPECT_TRUE(outside.firings.empty());
}

} // namespace
