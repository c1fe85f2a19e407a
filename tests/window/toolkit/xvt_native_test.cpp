#include <QEventLoop>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "window/toolkit/xvt.h"

namespace {

char program[] = "zelkor";
char* arguments[] = {program, nullptr};

struct Heard {
    HWND window;
    unsigned message;
    unsigned wParam;
    unsigned long lParam;
    std::string copied; // the text of a copy-data message
    uint32_t copyId = 0;
    uint32_t copySize = 0;
};
std::vector<Heard> heard;
long answer = 0;

short recordingHook(HWND window, unsigned message, unsigned wParam, unsigned long lParam,
                    long* result) {
    Heard h{window, message, wParam, lParam, {}};
    if (message == NM_COPYDATA && lParam) {
        const auto* data = reinterpret_cast<const NM_COPYDATASTRUCT*>(lParam);
        h.copyId = data->id;
        h.copySize = data->size;
        h.copied = std::string(static_cast<const char*>(data->data), data->size);
    }
    heard.push_back(h);
    *result = answer;
    return 1;
}

size_t count(unsigned message) {
    size_t n = 0;
    for (const Heard& h : heard)
        n += h.message == message;
    return n;
}

// A hook that behaves as the framework's does: after every message it posts the idle message
// when nothing is pending, and the idle message runs passes while nothing is pending.
int passes = 0;
short pumpingHook(HWND window, unsigned message, unsigned, unsigned long, long* result) {
    *result = 0;
    heard.push_back({window, message, 0, 0, {}});
    if (message == NM_IDLE)
        while (!xvt_native_pending())
            ++passes;
    if (!xvt_native_pending())
        xvt_native_post(window, NM_IDLE, 0, 0);
    return 1;
}

class XvtNative : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(1, xvt_app_create(1, arguments));
        heard.clear();
        answer = 0;
        passes = 0;
        // Nothing left over from an earlier test.
        QCoreApplication::processEvents();
    }
    void TearDown() override {
        xvt_vobj_set_attr(NULL_WIN, ATTR_EVENT_HOOK, 0);
        QCoreApplication::processEvents();
    }
    static void install(XVT_EVENT_HOOK hook) {
        xvt_vobj_set_attr(NULL_WIN, ATTR_EVENT_HOOK, reinterpret_cast<intptr_t>(hook));
    }
    // Runs the event loop as the application does, until the condition holds or a second passed.
    template <class Condition> static bool runUntil(Condition condition) {
        QEventLoop loop;
        QTimer check;
        QObject::connect(&check, &QTimer::timeout, [&] {
            if (condition())
                loop.quit();
        });
        check.start(5);
        QTimer::singleShot(1000, &loop, &QEventLoop::quit);
        loop.exec();
        return condition();
    }
    // Runs the event loop for a while with nothing else to do.
    static void runQuietly(int ms) {
        QEventLoop loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
    }
};

} // namespace

TEST_F(XvtNative, SendReachesTheHookAtOnceAndAnswersItsResult) {
    EXPECT_EQ(0, xvt_native_send(0x20001, NM_SYSCOMMAND, 0xF020, 0));
    install(recordingHook);
    answer = 77;
    EXPECT_EQ(77, xvt_native_send(0x20001, NM_SYSCOMMAND, 0xF020, 12345));
    ASSERT_EQ(1u, heard.size());
    EXPECT_EQ(0x20001u, heard[0].window);
    EXPECT_EQ(NM_SYSCOMMAND, heard[0].message);
    EXPECT_EQ(0xF020u, heard[0].wParam);
    EXPECT_EQ(12345ul, heard[0].lParam);
}

TEST_F(XvtNative, CopyDataReachesTheHookIntact) {
    install(recordingHook);
    const char text[] = "\"a.sch\" \"b c.sch\"";
    NM_COPYDATASTRUCT data{2194, sizeof text, text};
    const HWND screen =
        xvt_native_handle(static_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_SCREEN_WINDOW)));
    xvt_native_send(screen, NM_COPYDATA, 0, reinterpret_cast<unsigned long>(&data));
    ASSERT_EQ(1u, heard.size());
    EXPECT_EQ(screen, heard[0].window);
    EXPECT_EQ(2194u, heard[0].copyId);
    EXPECT_EQ(sizeof text, heard[0].copySize);
    EXPECT_EQ(std::string(text, sizeof text), heard[0].copied);
}

TEST_F(XvtNative, PostedMessagesArriveLaterInOrder) {
    install(recordingHook);
    EXPECT_EQ(1, xvt_native_post(0x20002, NM_DROPFILES, 1, 0));
    EXPECT_EQ(1, xvt_native_post(0x20002, NM_ACTIVATEAPP, 2, 0));
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(1, xvt_native_pending());
    ASSERT_TRUE(QTest::qWaitFor([] { return heard.size() >= 2; }));
    EXPECT_EQ(NM_DROPFILES, heard[0].message);
    EXPECT_EQ(1u, heard[0].wParam);
    EXPECT_EQ(NM_ACTIVATEAPP, heard[1].message);
    EXPECT_EQ(2u, heard[1].wParam);
}

TEST_F(XvtNative, PendingAnswersNothingWaitingOncePerQuietMoment) {
    // Something happened (the set-up's events): one answer of "nothing waiting".
    QTimer::singleShot(0, [] {});
    QCoreApplication::processEvents();
    EXPECT_EQ(0, xvt_native_pending());
    EXPECT_EQ(1, xvt_native_pending());
    QTimer::singleShot(0, [] {});
    QCoreApplication::processEvents();
    EXPECT_EQ(0, xvt_native_pending());
    xvt_native_post(0x20003, NM_SYSCOLORCHANGE, 0, 0);
    EXPECT_EQ(1, xvt_native_pending());
}

TEST_F(XvtNative, WhenTheLoopGoesQuietTheHookGetsTheIdleMessageForTheTaskWindow) {
    install(recordingHook);
    const HWND task =
        xvt_native_handle(static_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW)));
    ASSERT_TRUE(runUntil([] { return count(NM_IDLE) >= 1; }));
    for (const Heard& h : heard)
        EXPECT_EQ(task, h.window);
    // A quiet loop does not spin: only activity (here the loop's own end) brings another.
    heard.clear();
    runQuietly(200);
    EXPECT_LE(count(NM_IDLE), 2u);
}

TEST_F(XvtNative, AFrameworkStyleHookRunsOneIdlePassPerIdleMessage) {
    install(pumpingHook);
    // A message while nothing is pending makes the hook post the idle message itself.
    QTimer::singleShot(0, [] {});
    QCoreApplication::processEvents();
    xvt_native_send(0x20004, NM_SYSCOLORCHANGE, 0, 0);
    EXPECT_EQ(1, xvt_native_pending());
    ASSERT_TRUE(QTest::qWaitFor([] { return count(NM_IDLE) >= 1; }));
    EXPECT_EQ(1, passes);
    // Nothing posts the idle message again until there is activity.
    QCoreApplication::processEvents();
    EXPECT_EQ(1u, count(NM_IDLE));
    // Under the running loop idle passes follow activity and stop when it stops.
    passes = 0;
    QTimer::singleShot(20, [] {});
    ASSERT_TRUE(runUntil([] { return passes >= 2; }));
    const int settled = passes;
    runQuietly(200);
    EXPECT_LE(passes - settled, 2);
}
