// A fixture for tests of toolkit windows: the application, windows that are destroyed after the
// test, a handler that records every event and a hook that records every native message.
#pragma once

#include <QCoreApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "window/toolkit/xvt.h"
#include "window/toolkit/xvt_window_p.h"

struct SeenEvent {
    WINDOW win;
    EVENT event;
};

struct HeardMessage {
    HWND window;
    unsigned message;
    unsigned wParam;
    unsigned long lParam;
};

// The recorders are static because the toolkit calls the handler and the hook as plain functions,
// without a fixture object. SetUp empties them, so no test sees the records of the one before.
class XvtWindowTest : public testing::Test {
public:
    // Every event any window of the test got, in order.
    static std::vector<SeenEvent> seen;
    // What the handler does besides recording.
    static std::function<void(WINDOW, EVENT*)> onEvent;
    // Every native message the hook heard, in order.
    static std::vector<HeardMessage> heard;
    // What the hook does besides recording (it may change the message's record).
    static std::function<void(HWND, unsigned, unsigned, unsigned long)> onMessage;

    static int32_t handler(intptr_t win, EVENT* event) {
        // The event is copied before onEvent runs, so the callback finds it last in seen, and what
        // the callback changes in the event does not alter the record.
        seen.push_back({win, *event});
        if (onEvent)
            onEvent(win, event);
        return 0;
    }
    static short hook(HWND window, unsigned message, unsigned wParam, unsigned long lParam,
                      long* result) {
        heard.push_back({window, message, wParam, lParam});
        if (onMessage)
            onMessage(window, message, wParam, lParam);
        *result = 0;
        return 1;
    }

protected:
    void SetUp() override {
        // The arguments are static so that they outlive this call. SetUp runs before each test, so
        // xvt_app_create must also return 1 when it is called again.
        static char program[] = "zelkor";
        static char* arguments[] = {program, nullptr};
        ASSERT_EQ(1, xvt_app_create(1, arguments));
        // Events still queued are delivered before the records are cleared, so they cannot count
        // as events of the new test.
        QCoreApplication::processEvents();
        seen.clear();
        heard.clear();
        onEvent = nullptr;
        onMessage = nullptr;
    }
    void TearDown() override {
        // The hook goes first, so that destroying the windows below is no longer recorded.
        xvt_vobj_set_attr(NULL_WIN, ATTR_EVENT_HOOK, 0);
        // A callback may refer to locals of the test body, which are gone by now, and destroying
        // windows can still bring events to the handler.
        onEvent = nullptr;
        onMessage = nullptr;
        for (WINDOW win : made)
            xvt_vobj_destroy(win);
        // Objects passed to deleteLater are freed by this explicit call, as processEvents alone
        // does not carry out deferred deletion here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    static void listen() {
        // The typed variable lets the compiler check the hook's signature before the cast to an
        // integer hides it. Until a test calls listen, heard stays empty.
        XVT_EVENT_HOOK recording = &XvtWindowTest::hook;
        xvt_vobj_set_attr(NULL_WIN, ATTR_EVENT_HOOK, reinterpret_cast<intptr_t>(recording));
    }

    // The default rectangle, top 20, left 30, bottom 120, right 230, gives a client area 200 wide
    // and 100 high.
    WINDOW make(WIN_TYPE type = W_DOC, RCT rect = {20, 30, 120, 230}, WINDOW parent = NULL_WIN,
                uint32_t flags = 0, EVENT_MASK mask = EM_ALL, const char* title = "Test") {
        const WINDOW win = xvt_win_create(type, &rect, title, 0, parent, flags, mask, &handler, 0);
        if (win != NULL_WIN)
            made.push_back(win);
        return win;
    }
    // Takes over a window made by some other call than make, so that TearDown destroys it as well.
    WINDOW adopt(WINDOW win) {
        if (win != NULL_WIN)
            made.push_back(win);
        return win;
    }

    // Like client below, returns nullptr for a handle the toolkit does not find.
    static QWidget* frame(WINDOW win) {
        XvtWindow* window = xvtWindowFind(win);
        return window ? window->frame() : nullptr;
    }
    static QWidget* client(WINDOW win) {
        XvtWindow* window = xvtWindowFind(win);
        return window ? window->widget() : nullptr;
    }

    // Returns copies in the order of arrival, so the result stays valid when seen is cleared or
    // grows.
    static std::vector<EVENT> eventsOf(WINDOW win, EVENT_TYPE type) {
        std::vector<EVENT> found;
        for (const SeenEvent& s : seen)
            if (s.win == win && s.event.type == type)
                found.push_back(s.event);
        return found;
    }
    static std::vector<HeardMessage> messages(unsigned message) {
        std::vector<HeardMessage> found;
        for (const HeardMessage& h : heard)
            if (h.message == message)
                found.push_back(h);
        return found;
    }

    std::vector<WINDOW> made;
};

inline std::vector<SeenEvent> XvtWindowTest::seen;
inline std::function<void(WINDOW, EVENT*)> XvtWindowTest::onEvent;
inline std::vector<HeardMessage> XvtWindowTest::heard;
inline std::function<void(HWND, unsigned, unsigned, unsigned long)> XvtWindowTest::onMessage;

inline bool operator==(const RCT& a, const RCT& b) {
    return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}
inline std::ostream& operator<<(std::ostream& out, const RCT& r) {
    return out << "{" << r.top << ", " << r.left << ", " << r.bottom << ", " << r.right << "}";
}
