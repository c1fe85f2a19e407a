/*
 * Checks what the user points and types with: the caret, the mouse cursor, the pointer grab, the
 * state of keys and the dispatch of user events. The tests set a state through the xvt calls or
 * simulate keys with QTest, then read it back both through xvt and from the Qt widget. Key state
 * and the mouse grab belong to the application and not to one window, so a test has to leave them
 * released for the next.
 */
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include "tests/window/toolkit/xvt_window_fixture.h"
#include "window/toolkit/xvt_cursor_p.h"

namespace {

class XvtInput : public XvtWindowTest {
protected:
    void TearDown() override {
        // A test that stops early may still hold the pointer. Releasing it before the windows go
        // keeps the grab from reaching the next test.
        xvt_win_release_pointer();
        XvtWindowTest::TearDown();
    }
};

} // namespace

TEST_F(XvtInput, TheCaretIsDrawnOverTheWidgetAndNeverIntoTheBackingImage) {
    const WINDOW win = make(W_DOC, RCT{20, 30, 120, 230});
    ASSERT_TRUE(QTest::qWaitForWindowExposed(client(win)));
    xvt_dwin_update(win);
    // Two references are kept: the backing image, which must never change, and the colour the
    // widget shows where the caret will stand.
    const QImage before = xvtWindowFind(win)->backing().copy();
    const QRgb paper = client(win)->grab().toImage().pixel(51, 35);

    // The position is the caret's foot: it reaches up by its height.
    xvt_win_set_caret_size(win, 2, 12);
    // With the foot at v 40, h 50 and a size of 2 x 12, the caret covers x 50 to 51 and y 28 to
    // 39. The pixels read below lie inside it and just past three of its edges.
    xvt_win_set_caret_pos(win, PNT{40, 50});
    EXPECT_EQ(0, xvt_win_is_caret_visible(win));
    xvt_win_set_caret_visible(win, 1);
    EXPECT_EQ(1, xvt_win_is_caret_visible(win));
    // Grabbing paints the widget as the user would see it, caret included, whereas the backing
    // image holds just what was drawn into the window.
    const QImage shown = client(win)->grab().toImage();
    EXPECT_NE(paper, shown.pixel(51, 35)) << "the caret inverts what it covers";
    EXPECT_EQ(paper, shown.pixel(51, 40)) << "below its foot";
    EXPECT_EQ(paper, shown.pixel(52, 35)) << "right of its width";
    EXPECT_EQ(paper, shown.pixel(51, 27)) << "above its height";
    EXPECT_EQ(before, xvtWindowFind(win)->backing());

    // Moved, it leaves nothing behind; off, it is gone.
    xvt_win_set_caret_pos(win, PNT{80, 100});
    const QImage moved = client(win)->grab().toImage();
    EXPECT_EQ(paper, moved.pixel(51, 35));
    // The caret now covers x 100 to 101 and y 68 to 79.
    EXPECT_NE(paper, moved.pixel(100, 75));
    xvt_win_set_caret_visible(win, 0);
    EXPECT_EQ(0, xvt_win_is_caret_visible(win));
    EXPECT_EQ(paper, client(win)->grab().toImage().pixel(100, 75));
    EXPECT_EQ(before, xvtWindowFind(win)->backing());

    // A window that is not valid has no caret.
    xvt_win_set_caret_visible(0x7fffff, 1);
    EXPECT_EQ(0, xvt_win_is_caret_visible(0x7fffff));
}

TEST_F(XvtInput, CursorNumbersShowTheirQtCursors) {
    const WINDOW win = make();
    EXPECT_EQ(1020, xvt_win_get_cursor(win));
    // 1101 and 7 have no shape of their own and fall back to the arrow.
    const struct {
        int32_t number;
        Qt::CursorShape shape;
    } cases[] = {
        {1020, Qt::ArrowCursor},  {1021, Qt::IBeamCursor},  {1022, Qt::CrossCursor},
        {1050, Qt::BitmapCursor}, {1053, Qt::BitmapCursor}, {1100, Qt::SplitHCursor},
        {1102, Qt::SplitVCursor}, {1101, Qt::ArrowCursor},  {7, Qt::ArrowCursor},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(1, xvt_win_set_cursor(win, c.number));
        // The number is kept as it was given, even when the shape falls back: 7 reads back as 7.
        EXPECT_EQ(c.number, xvt_win_get_cursor(win));
        EXPECT_EQ(c.shape, client(win)->cursor().shape()) << c.number;
    }
    // The four spinner frames differ from each other.
    QImage frames[4];
    for (int i = 0; i < 4; ++i) {
        frames[i] = xvtCursorFor(1050 + i).pixmap().toImage();
        // A null image would make the comparisons of the frames meaningless.
        ASSERT_FALSE(frames[i].isNull());
    }
    EXPECT_NE(frames[0], frames[1]);
    EXPECT_NE(frames[1], frames[2]);
    EXPECT_NE(frames[2], frames[3]);
    EXPECT_EQ(0, xvt_win_set_cursor(0x7fffff, 1021));
}

TEST_F(XvtInput, TrappingThePointerGrabsTheMouseForTheWindow) {
    const WINDOW win = make();
    const WINDOW other = make(W_DOC, RCT{200, 300, 260, 400});
    // Qt lets only visible widgets grab the mouse, so the window has to be on the screen first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(client(win)));
    xvt_win_trap_pointer(win);
    EXPECT_EQ(client(win), QWidget::mouseGrabber());
    xvt_win_release_pointer();
    EXPECT_EQ(nullptr, QWidget::mouseGrabber());

    // A trapped window that goes away lets the pointer go.
    xvt_win_trap_pointer(other);
    EXPECT_EQ(client(other), QWidget::mouseGrabber());
    // The pointer is not released beforehand; destroying the window has to do it.
    xvt_vobj_destroy(other);
    EXPECT_EQ(nullptr, QWidget::mouseGrabber());
}

TEST_F(XvtInput, KeysCountAsDownBetweenTheirPressAndRelease) {
    const WINDOW win = make();
    QWidget* w = client(win);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    // Escape stands here twice because it answers to two codes, 4 and 0x1B. Letters and digits
    // answer to their character codes.
    const struct {
        Qt::Key key;
        short code;
    } cases[] = {
        {Qt::Key_Tab, 2},      {Qt::Key_Pause, 3},     {Qt::Key_Escape, 4}, {Qt::Key_Escape, 0x1B},
        {Qt::Key_A, 'A'},      {Qt::Key_7, '7'},       {Qt::Key_F2, 0x71},  {Qt::Key_Left, 0x25},
        {Qt::Key_Space, 0x20}, {Qt::Key_Return, 0x0D},
    };
    for (const auto& c : cases) {
        // Also shows that the release in the row before left nothing down, which matters for the
        // two Escape rows.
        EXPECT_EQ(0, xvt_key_is_down(c.code)) << c.code;
        QTest::keyPress(w, c.key);
        EXPECT_EQ(1, xvt_key_is_down(c.code)) << c.code;
        QTest::keyRelease(w, c.key);
        EXPECT_EQ(0, xvt_key_is_down(c.code)) << c.code;
    }
    // The modifiers: as Qt knows them, or as pressed in a window.
    for (short code : {short(0), short(0x10)}) {
        QTest::keyPress(w, Qt::Key_Shift, Qt::ShiftModifier);
        EXPECT_EQ(1, xvt_key_is_down(code));
        // The release carries no modifier, so neither Qt's modifiers nor the recorded presses may
        // still show Shift.
        QTest::keyRelease(w, Qt::Key_Shift);
        EXPECT_EQ(0, xvt_key_is_down(code));
    }
    QTest::keyPress(w, Qt::Key_Control, Qt::ControlModifier);
    EXPECT_EQ(1, xvt_key_is_down(1));
    EXPECT_EQ(1, xvt_key_is_down(0x11));
    QTest::keyRelease(w, Qt::Key_Control);
    EXPECT_EQ(0, xvt_key_is_down(1));

    // Keys still down when the application goes to the background are forgotten.
    QTest::keyPress(w, Qt::Key_Escape);
    // Emitting the signal stands in for a real switch to another application. There the release
    // would go elsewhere, and the key would count as down from then on.
    emit qApp->applicationStateChanged(Qt::ApplicationInactive);
    EXPECT_EQ(0, xvt_key_is_down(4));
    emit qApp->applicationStateChanged(Qt::ApplicationActive);
    // A code that belongs to no key reads as not down.
    EXPECT_EQ(0, xvt_key_is_down(0x7F00));
}

TEST_F(XvtInput, TheUserEventReachesTheHandlerInsideTheDispatchCall) {
    const WINDOW win = make();
    bool inside = false;
    onEvent = [&inside](WINDOW, EVENT* event) {
        if (event->type == E_USER)
            inside = true;
    };
    EVENT user{};
    user.type = E_USER;
    user.v.user.id = 2;
    xvt_win_dispatch_event(win, &user);
    // No event loop has run since the dispatch, so the flag can only have been set during the call
    // itself.
    EXPECT_TRUE(inside);
    ASSERT_EQ(1u, eventsOf(win, E_USER).size());
    EXPECT_EQ(2, eventsOf(win, E_USER)[0].v.user.id);
}
