// The modal wait with its event mask and idle switch, nested waits, mouse-move events, the
// caret and the cursor with its spin animation, on real toolkit windows.
#include <QTest>

#include <functional>

#include "support/nobody_answers.h"
#include "support/trace_recorder.h"
#include "support/window_probe.h"
#include "tests/window/layers/layer_fixture.h"

namespace {

using Modal = LayerTest;

// Runs the action from the event loop once the current call has started waiting.
void later(int milliseconds, std::function<void()> action) {
    // The application object is the timer's context, so the action runs in its thread and is
    // dropped if the application goes first. Actions that capture locals by reference need a wait
    // in the same test that outlasts them.
    QTimer::singleShot(milliseconds, QCoreApplication::instance(), std::move(action));
}

TEST_F(Modal, WaitOnlyForVisibleTopLevelModalWindows) {
    ProbeWindow* document = make(eWinLayerDocument);
    ProbeWindow* hidden = make(eWinLayerModal, nullptr, false);
    ProbeWindow* alert = make(eWinLayerModal);
    ProbeWindow* child = make(eWinLayerModal, alert);
    TraceRecorder trace;
    // Each window fails one condition: the document is not in the modal layer, the second is not
    // visible and the third has a parent. Nothing is scheduled to end a wait, so a wait begun by
    // mistake would hang here.
    for (WinWindow* window : {static_cast<WinWindow*>(document), static_cast<WinWindow*>(hidden),
                              static_cast<WinWindow*>(child)}) {
        window->WinModalWait();
        EXPECT_EQ(window->WinModalWaiting(), 0);
    }
    EXPECT_EQ(TskIdleGet(), 1);
    EXPECT_EQ(WinEventMaskGet(), EM_ALL);
    // No trace and no finished wait: the call returns before it touches the nesting count, the
    // mask or the idle switch.
    EXPECT_TRUE(trace.texts("WinEvents").empty());
    EXPECT_EQ(document->waitsDone + hidden->waitsDone + child->waitsDone, 0);
}

TEST_F(Modal, ExitMasksInputUntilTheWaitUnwindsThenRestoresTheMask) {
    ProbeWindow* alert = make(eWinLayerModal);
    // A value that differs from EM_ALL, so that restoring the old mask can be told from merely
    // opening it fully.
    WinEventMaskSet(0xFFFF0FFFu);
    uint32_t inside = 0, afterExit = 0;
    short idleInside = -1, waiting = -1;
    later(20, [&] {
        inside = WinEventMaskGet();
        idleInside = TskIdleGet();
        waiting = alert->WinModalWaiting();
        alert->WinModalExit();
        afterExit = WinEventMaskGet();
    });
    TraceRecorder trace;
    alert->WinModalWait();
    EXPECT_EQ(inside, EM_ALL);
    EXPECT_EQ(idleInside, 0);
    EXPECT_EQ(waiting, 1);
    // 0x8001F has bits 0 to 4 and bit 19 set, so after the exit only those six event numbers pass
    // until the wait has returned.
    EXPECT_EQ(afterExit, 0x8001Fu);
    EXPECT_EQ(WinEventMaskGet(), 0xFFFF0FFFu);
    EXPECT_EQ(TskIdleGet(), 1);
    EXPECT_EQ(alert->WinModalWaiting(), 0);
    EXPECT_EQ(alert->waitsDone, 1);
    // The nesting count is back at 0 before WinModalWaitDone is reported.
    const std::vector<std::string> expected{
        "ModalWait Nesting IN: 1", "ModalWait Nesting DONE: 1", "ModalWait Nesting OUT: 0",
        "WinModalWaitDone(" + std::to_string(alert->WinNumber()) + ")"};
    std::vector<std::string> modal;
    for (const std::string& text : trace.texts("WinEvents"))
        if (text.find("Modal") != std::string::npos)
            modal.push_back(text);
    EXPECT_EQ(modal, expected);
    // The mask is shared state outside the window, so it is put back for the tests that follow.
    WinEventMaskSet(EM_ALL);

    // An exit without a wait changes nothing.
    alert->WinModalExit();
    EXPECT_EQ(WinEventMaskGet(), EM_ALL);
}

TEST_F(Modal, NestedWaitsUnwindInnerFirstIdleOffUntilTheOuterEnds) {
    ProbeWindow* outer = make(eWinLayerModal);
    ProbeWindow* inner = make(eWinLayerModal);
    std::vector<std::string> steps;
    short idleAfterInner = -1;
    later(10, [&] {
        // The inner exit is scheduled before the inner wait starts, because that wait blocks this
        // lambda. The whole lambda runs inside the outer wait's event loop, so the outer wait
        // cannot return before the inner one has.
        later(10, [&] {
            steps.push_back("inner exit");
            inner->WinModalExit();
        });
        steps.push_back("inner wait");
        inner->WinModalWait();
        steps.push_back("inner returned");
        // Idle stays off here because the outer wait is still running; only the end of the last
        // wait turns it on again.
        idleAfterInner = TskIdleGet();
        later(10, [&] {
            steps.push_back("outer exit");
            outer->WinModalExit();
        });
    });
    outer->WinModalWait();
    steps.push_back("outer returned");
    const std::vector<std::string> expected{"inner wait", "inner exit", "inner returned",
                                            "outer exit", "outer returned"};
    EXPECT_EQ(steps, expected);
    EXPECT_EQ(idleAfterInner, 0);
    EXPECT_EQ(TskIdleGet(), 1);
    EXPECT_EQ(inner->waitsDone, 1);
    EXPECT_EQ(outer->waitsDone, 1);
}

TEST_F(Modal, HideAndDestroyEndTheWait) {
    ProbeWindow* alert = make(eWinLayerModal);
    // The wait ends without a call of WinModalExit, yet it is counted in waitsDone like any other.
    later(10, [&] { alert->WinHide(); });
    alert->WinModalWait();
    EXPECT_EQ(alert->waitsDone, 1);
    EXPECT_EQ(alert->WinIsVisible(), 0);

    // The window has to be visible again, or the second wait would return at once and prove
    // nothing.
    alert->WinShow();
    later(10, [&] { alert->WinDestroy(); });
    alert->WinModalWait();
    EXPECT_EQ(alert->waitsDone, 2);
    EXPECT_EQ(TskIdleGet(), 1);
}

TEST_F(Modal, WaitEndsWhenTheWaitingWindowIsDeleted) {
    ProbeWindow* document = make(eWinLayerDocument);
    bool deleted = false;
    ProbeWindow* alert = make(eWinLayerModal, nullptr, true, &deleted);
    release(alert);
    // The window is deleted while its own WinModalWait is still on the stack. The wait must
    // therefore finish without using the object, and the test afterwards looks only at the flag,
    // the shared state and the document.
    later(10, [&] { delete alert; });
    alert->WinModalWait();
    EXPECT_TRUE(deleted);
    EXPECT_EQ(TskIdleGet(), 1);
    EXPECT_EQ(WinEventMaskGet(), EM_ALL);
    EXPECT_EQ(enabled(document), 1);
}

TEST_F(Modal, MouseMoveBitOfTheWindowsOwnMask) {
    ProbeWindow* window = make(eWinLayerDocument);
    // A mask has one bit per event number. A new window starts with the mouse-move bit clear;
    // switching it on gives EM_ALL, switching it off removes just this bit.
    const uint32_t bit = 1u << E_MOUSE_MOVE;
    EXPECT_EQ(xvt_win_get_event_mask(window->WinXvtGet()) & bit, 0u);
    window->WinMouseMoveOn();
    EXPECT_EQ(xvt_win_get_event_mask(window->WinXvtGet()), EM_ALL);
    window->WinMouseMoveOff();
    EXPECT_EQ(xvt_win_get_event_mask(window->WinXvtGet()), EM_ALL & ~bit);
}

TEST_F(Modal, CaretFollowsTheCurrentFrame) {
    ProbeWindow* window = make(eWinLayerDocument);
    const WindowProbe caret(window->WinXvtGet());
    // At 1:1 with offset (0, 0), 14 logical units are one pixel.
    window->WinCaretDimensionSet(28, 196);
    window->WinCaretOn(140, 280);
    EXPECT_EQ(xvt_win_is_caret_visible(window->WinXvtGet()), 1);
    // 140 / 14 = 10 and 280 / 14 = 20 pixels; the size is 28 / 14 = 2 by 196 / 14 = 14. Here the
    // horizontal value comes first.
    EXPECT_EQ(caret.caretPos(), QPoint(10, 20));
    EXPECT_EQ(caret.caretSize(), QSize(2, 14));
    window->WinCaretOff();
    EXPECT_EQ(xvt_win_is_caret_visible(window->WinXvtGet()), 0);

    // The offset moves the position, not the size; the scale changes both.
    window->WinOffsetSet(70, -140);
    window->WinCaretOn(140, 280);
    // The offset is subtracted before the conversion: (140 - 70) / 14 = 5 and (280 + 140) / 14 =
    // 30.
    EXPECT_EQ(caret.caretPos(), QPoint(5, 30));
    window->WinOffsetSet(0, 0);
    window->WinScaleSet(2, 1);
    window->WinCaretOn(140, 280);
    // The size is set again so that it is converted at the new scale of 2:1: 28 * 2 / 14 = 4 and
    // 196 * 2 / 14 = 28. The position doubles in the same way, from (10, 20) to (20, 40).
    window->WinCaretDimensionSet(28, 196);
    EXPECT_EQ(caret.caretPos(), QPoint(20, 40));
    EXPECT_EQ(caret.caretSize(), QSize(4, 28));
}

TEST_F(Modal, CursorIsStoredEvenWithoutAToolkitWindow) {
    ProbeWindow* window = make(eWinLayerDocument);
    EXPECT_EQ(window->WinCursorGet(), 1020);
    window->WinCursorSet(1021);
    EXPECT_EQ(window->WinCursorGet(), 1021);
    EXPECT_EQ(xvt_win_get_cursor(window->WinXvtGet()), 1021);
    window->WinDestroy();
    // With the toolkit window gone, only the value stored in the object can change.
    window->WinCursorSet(1022);
    EXPECT_EQ(window->WinCursorGet(), 1022);
}

TEST_F(Modal, SpinStepsThroughTheFourCursorsAtMostEvery101Milliseconds) {
    ProbeWindow* window = make(eWinLayerDocument);
    window->WinCursorSpinSet(50, 51, 52, 53);
    // The time of the last step is shared, so this wait lets the first call advance even if
    // another window has just spun.
    QTest::qWait(110);
    std::vector<short> seen;
    for (int i = 0; i < 5; ++i) {
        window->WinCursorSpin();
        seen.push_back(window->WinCursorGet());
        QTest::qWait(110);
    }
    // The first step shows the first cursor, and the fifth call wraps from 53 back to 50.
    EXPECT_EQ(seen, (std::vector<short>{50, 51, 52, 53, 50}));
    EXPECT_EQ(xvt_win_get_cursor(window->WinXvtGet()), 50);

    // Two calls 60 ms apart advance once.
    window->WinCursorSpin();
    QTest::qWait(60);
    window->WinCursorSpin();
    EXPECT_EQ(window->WinCursorGet(), 51);

    // The time is shared by all windows.
    ProbeWindow* other = make(eWinLayerDocument);
    other->WinCursorSpin();
    // The other window has not spun before, but the last step was less than 101 ms ago, so it
    // keeps its initial cursor.
    EXPECT_EQ(other->WinCursorGet(), 1020);
}

// How a window answers its close box.
enum class OnClose { Default, Hide, Refuse };

// Counts the close requests and answers them as told, so the test can separate the end of the wait
// from what the window does about closing.
class ClosingWindow : public ProbeWindow {
public:
    explicit ClosingWindow(OnClose how) : ProbeWindow(nullptr, eWinLayerModal), how(how) {}
    void WinClose() override {
        ++closes;
        switch (how) {
        case OnClose::Default:
            ProbeWindow::WinClose();
            break;
        case OnClose::Hide:
            WinHide();
            break;
        case OnClose::Refuse:
            break;
        }
    }

    OnClose how;
    int closes = 0;
};

TEST_F(Modal, WithNobodyToCloseTheWindowTheWaitEndsAsItsCloseBoxWould) {
    const struct {
        OnClose how;
        short visibleAfter;
    } cases[] = {
        {OnClose::Default, 0},
        {OnClose::Hide, 0},
        // A window that stays open ends its wait all the same.
        {OnClose::Refuse, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.how));
        auto* window = new ClosingWindow(c.how);
        // The window is not made by make, so it is added to the fixture's list by hand.
        windows.push_back(window);
        ASSERT_EQ(window->WinCreateRes(PlainResource), eWinWindowCreated);
        window->WinTitleSet("%s", "Options");
        window->WinShow();
        WinEventMaskSet(0xFFFF0FFFu);
        // Made anew for each case, so told holds only the line of this wait.
        NobodyAnswers nobody;
        window->WinModalWait();
        EXPECT_EQ(nobody.told(),
                  std::vector<std::string>{"unattended modal window \"Options\" -> closed"});
        EXPECT_EQ(TskIdleGet(), 1);
        EXPECT_EQ(WinEventMaskGet(), 0xFFFF0FFFu);
        WinEventMaskSet(EM_ALL);
        // The close box is used once, even when the window refuses, and the wait then ends with
        // the window still visible.
        EXPECT_EQ(window->closes, 1);
        EXPECT_EQ(window->waitsDone, 1);
        EXPECT_EQ(window->WinModalWaiting(), 0);
        EXPECT_EQ(window->WinIsVisible(), c.visibleAfter);
    }
}

} // namespace
