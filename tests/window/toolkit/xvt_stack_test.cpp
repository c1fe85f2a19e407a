/*
 * These tests cover titles, visibility, enabling, focus, stacking and window states, and above all
 * how a message hook takes part in them. Through the fixture, listen() starts recording native
 * messages and onMessage lets a test inspect a message or answer it by editing the structure that
 * lParam points to. The tests then trigger a change through the toolkit, the native calls or Qt
 * itself, and compare the recorded messages with the resulting window state. Activation and focus
 * arrive through the event loop, so those tests wait for them before checking.
 */
#include <QApplication>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

#include "tests/window/toolkit/xvt_window_fixture.h"

namespace {

class XvtStack : public XvtWindowTest {
protected:
    // The task window is an attribute of the application, set on NULL_WIN, so it would outlast the
    // test. It is cleared before the base class cleans up.
    void TearDown() override {
        xvt_vobj_set_attr(NULL_WIN, ATTR_TASK_WINDOW, 0);
        XvtWindowTest::TearDown();
    }
    // The stacking order of the given windows, the topmost first.
    static std::vector<WINDOW> stacking(const std::vector<WINDOW>& among) {
        std::vector<HWND> handles(64);
        const int32_t count = xvt_native_z_order(handles.data(), 64);
        std::vector<WINDOW> found;
        // The loop is bounded by the buffer as well as by the count, so a count above 64 cannot
        // read past the handles. Windows outside the given set are skipped, which keeps the result
        // independent of what else is on the screen.
        for (int32_t i = 0; i < count && i < 64; ++i)
            for (WINDOW win : among)
                if (xvt_native_handle(win) == handles[i])
                    found.push_back(win);
        return found;
    }
    // Static, so its contents carry over between tests; a test has to clear it before recording.
    static std::vector<NM_WINDOWPOS> positions;
};
std::vector<NM_WINDOWPOS> XvtStack::positions;

// A hook that answers every position change of `moved` with "below `below`".
struct PlaceBelow {
    HWND moved;
    HWND below;
    void operator()(HWND window, unsigned message, unsigned, unsigned long lParam) const {
        if (message != NM_WINDOWPOSCHANGING || window != moved)
            return;
        auto* pos = reinterpret_cast<NM_WINDOWPOS*>(lParam);
        // With SWP_NOZORDER set, insertAfter would be ignored, so the flag has to go for the
        // answer to count.
        pos->flags &= ~uint32_t(SWP_NOZORDER);
        pos->insertAfter = below;
    }
};

} // namespace

TEST_F(XvtStack, TitlesAreSetAndCopiedOutCutToTheBuffer) {
    const WINDOW win = make(W_DOC, RCT{20, 30, 120, 230}, NULL_WIN, 0, EM_ALL, "First");
    char buffer[8];
    EXPECT_STREQ("First", xvt_vobj_get_title(win, buffer, sizeof buffer));
    xvt_vobj_set_title(win, "A much longer title");
    EXPECT_EQ(QStringLiteral("A much longer title"), frame(win)->windowTitle());
    // The buffer holds 8 characters: the 7 of "A much " and the terminating zero.
    EXPECT_STREQ("A much ", xvt_vobj_get_title(win, buffer, sizeof buffer));
    EXPECT_EQ(nullptr, xvt_vobj_get_title(win, buffer, 0));
    EXPECT_EQ(nullptr, xvt_vobj_get_title(win, nullptr, 8));
    xvt_vobj_set_title(win, nullptr);
    EXPECT_STREQ("", xvt_vobj_get_title(win, buffer, sizeof buffer));
}

TEST_F(XvtStack, ShowingAndHidingTellTheHookFirstAndChangeVisibility) {
    // Listening starts before the window is made, so the check below also proves that creating an
    // invisible window sends no position change.
    listen();
    const WINDOW win = make(W_DOC, RCT{20, 30, 120, 230}, NULL_WIN, WSF_INVISIBLE);
    EXPECT_EQ(0, xvt_vobj_is_visible(win));
    EXPECT_TRUE(messages(NM_WINDOWPOSCHANGING).empty());

    std::vector<short> visibleWhenHeard;
    onMessage = [&](HWND, unsigned message, unsigned, unsigned long lParam) {
        if (message != NM_WINDOWPOSCHANGING)
            return;
        positions.push_back(*reinterpret_cast<NM_WINDOWPOS*>(lParam));
        // Visibility is sampled inside the hook, which shows whether the message comes before or
        // after the change.
        visibleWhenHeard.push_back(xvt_vobj_is_visible(win));
    };
    positions.clear();
    xvt_vobj_set_visible(win, 1);
    EXPECT_EQ(1, xvt_vobj_is_visible(win));
    ASSERT_EQ(1u, positions.size());
    EXPECT_EQ(xvt_native_handle(win), positions[0].window);
    // The whole flag word is compared: showing must neither move, resize, restack nor activate the
    // window.
    EXPECT_EQ(uint32_t(SWP_NOACTIVATE | SWP_NOZORDER | SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE),
              positions[0].flags);
    ASSERT_EQ(1u, messages(NM_GETMINMAXINFO).size()) << "a top-level window about to show";
    xvt_vobj_set_visible(win, 1);
    EXPECT_EQ(1u, positions.size()) << "showing a shown window changes nothing";

    xvt_vobj_set_visible(win, 0);
    EXPECT_EQ(0, xvt_vobj_is_visible(win));
    ASSERT_EQ(2u, positions.size());
    EXPECT_TRUE(positions[1].flags & SWP_HIDEWINDOW);
    // The hook hears of each change before it happens.
    EXPECT_EQ((std::vector<short>{0, 1}), visibleWhenHeard);

    // A child of a hidden window is not visible; shown again with its parent it is.
    const WINDOW child = make(W_PLAIN, RCT{5, 5, 25, 45}, win);
    // The child was made without WSF_INVISIBLE, so its hidden parent is what makes it invisible.
    EXPECT_EQ(0, xvt_vobj_is_visible(child));
    xvt_vobj_set_visible(win, 1);
    EXPECT_EQ(1, xvt_vobj_is_visible(child));
    EXPECT_EQ(1, xvt_native_is_visible(xvt_native_handle(child)));
}

TEST_F(XvtStack, EnablingIsTheWindowsOwnStateAndADisabledParentDisablesItsChildren) {
    const WINDOW parent = make();
    const WINDOW child = make(W_PLAIN, RCT{5, 5, 25, 45}, parent);
    EXPECT_EQ(1, xvt_vobj_is_enabled(parent));
    xvt_vobj_set_enabled(parent, 0);
    EXPECT_EQ(0, xvt_vobj_is_enabled(parent));
    // The toolkit reports the window's own flag, still 1 for the child, while Qt's isEnabled also
    // takes the parents into account and is false.
    EXPECT_EQ(1, xvt_vobj_is_enabled(child));
    EXPECT_FALSE(client(child)->isEnabled());
    xvt_vobj_set_enabled(parent, 1);
    EXPECT_TRUE(client(child)->isEnabled());
    // An unknown handle counts as not enabled.
    EXPECT_EQ(0, xvt_vobj_is_enabled(0x7fffff));
}

TEST_F(XvtStack, FocusGoesToTheWindowAndIsReportedAsAFocusEvent) {
    const WINDOW first = make();
    const WINDOW child = make(W_PLAIN, RCT{5, 5, 25, 45}, first);
    const WINDOW second = make(W_DOC, RCT{200, 300, 260, 400});
    xvt_scr_set_focus_vobj(first);
    // Focus changes are delivered by the event loop, so the test waits for them; checking at once
    // could see the old focus.
    ASSERT_TRUE(QTest::qWaitFor([&] { return xvt_scr_get_focus_vobj() == first; }));
    EXPECT_EQ(1, eventsOf(first, E_FOCUS).back().v.active.active);

    xvt_scr_set_focus_vobj(child);
    ASSERT_TRUE(QTest::qWaitFor([&] { return xvt_scr_get_focus_vobj() == child; }));
    ASSERT_FALSE(eventsOf(child, E_FOCUS).empty());
    EXPECT_EQ(1, eventsOf(child, E_FOCUS).back().v.active.active);

    xvt_scr_set_focus_vobj(second);
    ASSERT_TRUE(QTest::qWaitFor([&] { return xvt_scr_get_focus_vobj() == second; }));
    EXPECT_EQ(0, eventsOf(child, E_FOCUS).back().v.active.active);
    // The first window lost the focus to its child earlier, and its last focus event must still be
    // that loss.
    EXPECT_EQ(0, eventsOf(first, E_FOCUS).back().v.active.active);
    EXPECT_EQ(1, eventsOf(second, E_FOCUS).back().v.active.active);
}

TEST_F(XvtStack, RaisingPutsAWindowOnTopUnlessTheHookPlacesItBelowAnother) {
    const WINDOW a = make();
    const WINDOW b = make();
    const WINDOW c = make();
    EXPECT_EQ((std::vector<WINDOW>{c, b, a}), stacking({a, b, c}));
    // Raising activates the window; its activation is no further change of place.
    const auto raise = [](WINDOW win) {
        xvt_vobj_raise(win);
        // A failing ASSERT leaves just this lambda, not the test, so the checks after a raise
        // still run.
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame(win)));
        // Pending activation messages are handled here, before the next step installs another hook
        // or counts messages.
        QCoreApplication::processEvents();
    };
    raise(a);
    EXPECT_EQ((std::vector<WINDOW>{a, c, b}), stacking({a, b, c}));

    // The hook keeps b right below c, wherever it is asked to go.
    listen();
    onMessage = PlaceBelow{xvt_native_handle(b), xvt_native_handle(c)};
    raise(b);
    // From a, c, b the raise would bring b to the top, but the hook puts it below c, so the order
    // stays as it was.
    EXPECT_EQ((std::vector<WINDOW>{a, c, b}), stacking({a, b, c}));
    // One raise gives one message, although the window is also activated by it.
    ASSERT_EQ(1u, messages(NM_WINDOWPOSCHANGING).size());
    EXPECT_EQ(xvt_native_handle(b), messages(NM_WINDOWPOSCHANGING).back().window);
    onMessage = PlaceBelow{xvt_native_handle(b), xvt_native_handle(a)};
    raise(b);
    // The same raise with a as the anchor lifts b over c: a, c, b becomes a, b, c.
    EXPECT_EQ((std::vector<WINDOW>{a, b, c}), stacking({a, b, c}));

    // The window system activating a window (a click) is a position change too.
    onMessage = PlaceBelow{xvt_native_handle(c), xvt_native_handle(a)};
    frame(c)->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame(c)));
    QCoreApplication::processEvents();
    // Activation alone would put c on top; the answer "below a" gives a, c, b instead.
    EXPECT_EQ((std::vector<WINDOW>{a, c, b}), stacking({a, b, c}));
}

TEST_F(XvtStack, AShownWindowGoesWhereTheHookAnswers) {
    const WINDOW a = make();
    const WINDOW b = make();
    const WINDOW hidden = make(W_DOC, RCT{20, 30, 120, 230}, NULL_WIN, WSF_INVISIBLE);
    // Raising b first fixes the order b, a, so a window shown on top would be told apart from one
    // placed below b.
    xvt_vobj_raise(b);
    listen();
    onMessage = PlaceBelow{xvt_native_handle(hidden), xvt_native_handle(b)};
    // Showing comes with SWP_NOZORDER set; since the hook clears it, showing also restacks the
    // window.
    xvt_vobj_set_visible(hidden, 1);
    EXPECT_EQ((std::vector<WINDOW>{b, hidden, a}), stacking({a, b, hidden}));
}

TEST_F(XvtStack, ChildWindowsStackAmongTheirSiblings) {
    const WINDOW parent = make();
    const WINDOW first = make(W_PLAIN, RCT{5, 5, 25, 45}, parent);
    const WINDOW second = make(W_PLAIN, RCT{10, 10, 30, 50}, parent);
    const WINDOW third = make(W_PLAIN, RCT{15, 15, 35, 55}, parent);
    const auto order = [&] {
        // Qt keeps the children of a widget from the bottom to the top.
        std::vector<WINDOW> bottomUp;
        // The parent may have children that are not toolkit windows, so each object is matched
        // against the three frames.
        for (QObject* object : client(parent)->children())
            for (WINDOW win : {first, second, third})
                if (object == frame(win))
                    bottomUp.push_back(win);
        return bottomUp;
    };
    EXPECT_EQ((std::vector<WINDOW>{first, second, third}), order());
    xvt_vobj_raise(first);
    EXPECT_EQ((std::vector<WINDOW>{second, third, first}), order());
    listen();
    onMessage = PlaceBelow{xvt_native_handle(third), xvt_native_handle(second)};
    xvt_vobj_raise(third);
    // From second, third, first, read bottom up, third moves right below second, giving third,
    // second, first.
    EXPECT_EQ((std::vector<WINDOW>{third, second, first}), order());
}

TEST_F(XvtStack, SetPosMovesSizesShowsAndStacksAsTheFlagsSay) {
    const WINDOW a = make();
    const WINDOW b = make(W_DOC, RCT{20, 30, 120, 230}, NULL_WIN, WSF_INVISIBLE);
    const HWND native = xvt_native_handle(b);
    // SWP_NOZORDER makes the second argument, 0, irrelevant; the numbers are left, top, width and
    // height.
    EXPECT_EQ(1, xvt_native_set_pos(native, 0, 40, 50, 300, 200, SWP_NOZORDER | SWP_NOACTIVATE));
    EXPECT_EQ(QRect(40, 50, 300, 200), frame(b)->geometry());
    EXPECT_EQ(0, xvt_vobj_is_visible(b));
    // The four zeros are ignored because of SWP_NOMOVE and SWP_NOSIZE, as the unchanged geometry
    // below shows. The window is shown and put below a in one call.
    EXPECT_EQ(1, xvt_native_set_pos(native, xvt_native_handle(a), 0, 0, 0, 0,
                                    SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW));
    EXPECT_EQ(1, xvt_vobj_is_visible(b));
    EXPECT_EQ(QRect(40, 50, 300, 200), frame(b)->geometry());
    EXPECT_EQ((std::vector<WINDOW>{a, b}), stacking({a, b}));
    // An unknown handle is reported as failure by 0.
    EXPECT_EQ(0, xvt_native_set_pos(0x7fffffff, 0, 0, 0, 0, 0, 0));
}

TEST_F(XvtStack, TheHooksMinimumAndMaximisedPlaceAreApplied) {
    listen();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    onMessage = [&](HWND, unsigned message, unsigned, unsigned long lParam) {
        if (message != NM_GETMINMAXINFO)
            return;
        auto* info = reinterpret_cast<NM_MINMAXINFO*>(lParam);
        // The defaults are the available screen.
        EXPECT_EQ(area.width(), info->maxSize.x);
        EXPECT_EQ(area.y(), info->maxPosition.y);
        info->minTrackSize = NM_POINT{160, 120};
        info->maxPosition.y += 50;
        info->maxSize.y -= 50;
    };
    // RCT lists top, left, bottom, right, so this is a client area 300 wide and 200 high at 100,
    // 100, the rectangle checked after restoring.
    const WINDOW win = make(W_DOC, RCT{100, 100, 300, 400}, NULL_WIN, WSF_INVISIBLE);
    const HWND native = xvt_native_handle(win);
    xvt_vobj_set_visible(win, 1);
    ASSERT_EQ(1u, messages(NM_GETMINMAXINFO).size());
    EXPECT_EQ(native, messages(NM_GETMINMAXINFO)[0].window);
    // The minimum counts the decoration, which the frame's own minimum leaves out.
    const QSize decoration = frame(win)->frameGeometry().size() - frame(win)->geometry().size();
    EXPECT_EQ(QSize(160, 120) - decoration, frame(win)->minimumSize());

    xvt_native_show(native, NSW_SHOWMAXIMIZED);
    EXPECT_EQ(1, xvt_native_is_maximized(native));
    // Moving the top down by 50 and cutting the height by 50 leaves the bottom edge in place, so
    // just the top of the available area changes.
    EXPECT_EQ(area.adjusted(0, 50, 0, 0), frame(win)->frameGeometry());
    int32_t state = -1;
    RCT normal{};
    ASSERT_EQ(1, xvt_native_get_placement(native, &state, &normal));
    EXPECT_EQ(2, state);
    // The normal place is the outer rectangle the window had before.
    const QMargins decorated(frame(win)->geometry().left() - frame(win)->frameGeometry().left(),
                             frame(win)->geometry().top() - frame(win)->frameGeometry().top(),
                             frame(win)->frameGeometry().right() - frame(win)->geometry().right(),
                             frame(win)->frameGeometry().bottom() -
                                 frame(win)->geometry().bottom());
    // The margins turn the client rectangle back into the outer one. They are measured on the
    // maximised window.
    EXPECT_EQ(xvtRct(QRect(100, 100, 300, 200).marginsAdded(decorated)), normal);

    xvt_native_show(native, NSW_RESTORE);
    EXPECT_EQ(0, xvt_native_is_maximized(native));
    EXPECT_EQ(QRect(100, 100, 300, 200), frame(win)->geometry());
    // The rectangle may be left out with a null pointer; a state of 0 stands for a window neither
    // minimised nor maximised, where 2 above was maximised.
    ASSERT_EQ(1, xvt_native_get_placement(native, &state, nullptr));
    EXPECT_EQ(0, state);
}

TEST_F(XvtStack, MinimisingAndRestoringTheTaskWindowIsASystemCommandToTheHook) {
    const WINDOW task = make(W_DOC, RCT{0, 0, 40, 400});
    const WINDOW other = make();
    xvt_vobj_set_attr(NULL_WIN, ATTR_TASK_WINDOW, task);
    listen();
    const HWND native = xvt_native_handle(task);
    xvt_native_show(native, NSW_SHOWMINIMIZED);
    EXPECT_EQ(1, xvt_native_is_minimized(native));
    ASSERT_EQ(1u, messages(NM_SYSCOMMAND).size());
    EXPECT_EQ(native, messages(NM_SYSCOMMAND)[0].window);
    EXPECT_EQ(NSC_MINIMIZE, messages(NM_SYSCOMMAND)[0].wParam);
    // This goes through Qt and not through the native call, as a restore from the task bar would,
    // and the hook must hear of it all the same.
    frame(task)->showNormal();
    ASSERT_EQ(2u, messages(NM_SYSCOMMAND).size());
    EXPECT_EQ(NSC_RESTORE, messages(NM_SYSCOMMAND)[1].wParam);

    // Other windows minimise on their own.
    frame(other)->showMinimized();
    // The count stays at 2, as the other window is not the task window.
    EXPECT_EQ(2u, messages(NM_SYSCOMMAND).size());
}

TEST_F(XvtStack, TheTaskWindowHearsWhenTheApplicationComesToTheForegroundAndLeavesIt) {
    const WINDOW task = make(W_DOC, RCT{0, 0, 40, 400});
    xvt_vobj_set_attr(NULL_WIN, ATTR_TASK_WINDOW, task);
    frame(task)->activateWindow();
    // Activation is finished before listening starts, so its own messages do not enter the count.
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame(task)));
    listen();
    // The offscreen platform keeps its focus window: the change of the application's state is
    // announced as the window system would.
    emit qApp->applicationStateChanged(Qt::ApplicationInactive);
    emit qApp->applicationStateChanged(Qt::ApplicationHidden);
    emit qApp->applicationStateChanged(Qt::ApplicationActive);
    emit qApp->applicationStateChanged(Qt::ApplicationActive);
    // Four signals give two messages: inactive to hidden stays in the background, and the second
    // active repeats the first. wParam is 0 on leaving the foreground and 1 on coming back.
    const auto heardApp = messages(NM_ACTIVATEAPP);
    ASSERT_EQ(2u, heardApp.size()) << "once per change between foreground and background";
    EXPECT_EQ(xvt_native_handle(task), heardApp[0].window);
    EXPECT_EQ(0u, heardApp[0].wParam);
    EXPECT_EQ(1u, heardApp[1].wParam);
}
