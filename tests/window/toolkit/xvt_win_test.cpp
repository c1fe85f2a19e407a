/*
 * Tests the window layer against real Qt widgets: creation and its hooks, destruction, event
 * masks, mouse and key translation, painting, activation and windows without a widget. Most
 * windows use one recording handler, which copies each event together with the window's data into
 * a file-level list that tests then filter by window and kind. That list and the destroy trigger
 * outlive a test, so SetUp resets them, while TearDown destroys the windows and removes the
 * application-wide hooks. Input tests wait until the widget is exposed before they simulate
 * anything.
 */
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "window/toolkit/xvt.h"
#include "window/toolkit/xvt_window_p.h"

namespace {

char program[] = "zelkor";
char* arguments[] = {program, nullptr};

struct Seen {
    WINDOW win;
    EVENT event;
    intptr_t data; // the window's application data when the event arrived
};

// Holds the events of all recording windows in order of arrival, so an index such as seen[0]
// checks the sequence as well.
std::vector<Seen> seen;
// What the handler does besides recording: destroy the window on this event kind.
int destroyOn = -1;

// The event is copied because tests read it after the dispatch is over, and the data is read now
// because a destroyed window reports 0. Recording comes before destroying: the destroy calls this
// handler again with E_DESTROY, which must land after the event that triggered it.
int32_t record(intptr_t win, EVENT* event) {
    seen.push_back({win, *event, xvt_vobj_get_data(win)});
    if (event->type == destroyOn)
        xvt_vobj_destroy(win);
    return 0;
}

std::vector<Seen> seenOf(WINDOW win, EVENT_TYPE type) {
    std::vector<Seen> found;
    for (const Seen& s : seen)
        if (s.win == win && s.event.type == type)
            found.push_back(s);
    return found;
}

std::vector<std::string> order;
// Writes the native handle into the entry, so the test can match it with the one the event handler
// writes. After a return of 1 the creation goes on and E_CREATE still follows.
short orderHook(HWND window, unsigned message, unsigned, unsigned long, long*) {
    if (message == NM_CREATE)
        order.push_back("NM_CREATE " + std::to_string(window));
    return 1;
}
// Looks up the native handle during E_CREATE, so the window must already have it by then.
int32_t orderHandler(intptr_t win, EVENT* event) {
    if (event->type == E_CREATE)
        order.push_back("E_CREATE " + std::to_string(xvt_native_handle(win)));
    return 0;
}

class XvtWin : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(1, xvt_app_create(1, arguments));
        seen.clear();
        destroyOn = -1;
    }
    void TearDown() override {
        // Some of these windows were already destroyed by their test; destroying a stale handle
        // does nothing.
        for (WINDOW win : made)
            xvt_vobj_destroy(win);
        // Hooks are set on NULL_WIN and so apply to the whole application. Left in place, they
        // would also run for the windows of later tests.
        xvt_vobj_set_attr(NULL_WIN, ATTR_EVENT_HOOK, 0);
        xvt_vobj_set_attr(NULL_WIN, ATTR_CREATEWINDOW_HOOK, 0);
    }

    // The default rectangle is top 20, left 30, bottom 120, right 230, a client area 200 wide and
    // 100 high. A failed creation returns NULL_WIN and is not remembered, so tests can use this
    // for expected failures too.
    WINDOW make(WIN_TYPE type = W_DOC, WINDOW parent = NULL_WIN, uint32_t flags = 0,
                EVENT_MASK mask = EM_ALL, intptr_t data = 42, RCT rect = {20, 30, 120, 230}) {
        const WINDOW win =
            xvt_win_create(type, &rect, "Test", 0, parent, flags, mask, record, data);
        if (win != NULL_WIN)
            made.push_back(win);
        return win;
    }

    // The window as a whole (title, frame, visibility) and its client area (drawing, input).
    static QWidget* frame(WINDOW win) {
        // A stale handle finds no window and gives a null widget.
        XvtWindow* window = xvtWindowFind(win);
        return window ? window->frame() : nullptr;
    }
    static QWidget* client(WINDOW win) {
        XvtWindow* window = xvtWindowFind(win);
        return window ? window->widget() : nullptr;
    }

    std::vector<WINDOW> made;
};

} // namespace

TEST_F(XvtWin, CreateEventArrivesDuringCreationWithTheDataReadable) {
    const WINDOW win = make(W_DOC, NULL_WIN, 0, EM_ALL, 42);
    ASSERT_NE(NULL_WIN, win);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(E_CREATE, seen[0].event.type);
    EXPECT_EQ(win, seen[0].win);
    // This value was read inside the handler, so the data is attached before E_CREATE is sent.
    EXPECT_EQ(42, seen[0].data);
    EXPECT_EQ(1u, seenOf(win, E_CREATE).size());
    EXPECT_EQ(W_DOC, xvt_vobj_get_type(win));
    EXPECT_EQ(1, xvt_vobj_is_valid(win));
    xvt_vobj_set_data(win, 43);
    EXPECT_EQ(43, xvt_vobj_get_data(win));
}

TEST_F(XvtWin, WindowIsAWidgetWithTheClientRectangleAndABackingImage) {
    const WINDOW win = make(W_DOC, NULL_WIN, 0, EM_ALL, 0, RCT{20, 30, 120, 230});
    QWidget* w = frame(win);
    ASSERT_NE(nullptr, w);
    EXPECT_TRUE(w->isWindow());
    EXPECT_TRUE(w->isVisible());
    // Left becomes x and top becomes y; the size is 230 - 30 by 120 - 20. The rectangle describes
    // the client area, without a title bar.
    EXPECT_EQ(QRect(30, 20, 200, 100), w->geometry());
    EXPECT_EQ(QSize(200, 100), xvtWindowFind(win)->image.size());
    EXPECT_EQ(QStringLiteral("Test"), w->windowTitle());

    const WINDOW hidden = make(W_PLAIN, NULL_WIN, WSF_INVISIBLE);
    ASSERT_NE(NULL_WIN, hidden);
    EXPECT_FALSE(frame(hidden)->isVisible());
}

TEST_F(XvtWin, ChildWindowsLiveInTheirParentAndDialogsStayTopLevel) {
    const WINDOW parent = make();
    const WINDOW child = make(W_PLAIN, parent, 0, EM_ALL, 0, RCT{5, 5, 25, 45});
    const WINDOW dialog = make(W_MODAL, parent, WSF_INVISIBLE);
    // The task and screen windows are accepted as parents, yet what is made on them is still a
    // top-level window.
    const WINDOW onTask =
        make(W_DOC, static_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW)));
    const WINDOW onScreen =
        make(W_DOC, static_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_SCREEN_WINDOW)));
    ASSERT_NE(NULL_WIN, child);
    ASSERT_NE(NULL_WIN, dialog);
    // The Qt parent is the client widget and not the frame, so the child's rectangle counts from
    // the parent's client area.
    EXPECT_EQ(client(parent), frame(child)->parentWidget());
    EXPECT_FALSE(frame(child)->isWindow());
    EXPECT_EQ(QRect(5, 5, 40, 20), frame(child)->geometry());
    EXPECT_TRUE(frame(dialog)->isWindow());
    EXPECT_EQ(Qt::ApplicationModal, frame(dialog)->windowModality());
    EXPECT_TRUE(frame(onTask)->isWindow());
    EXPECT_TRUE(frame(onScreen)->isWindow());
    EXPECT_EQ(parent, xvt_vobj_get_parent(child));
}

TEST_F(XvtWin, CreationFailsForBadKindsParentsAndRectangles) {
    const WINDOW stale = make();
    xvt_vobj_destroy(stale);
    EXPECT_EQ(NULL_WIN, make(W_DOC, stale));
    EXPECT_EQ(NULL_WIN, make(W_DOC, 0x7fffff));
    // A control kind and the screen kind are refused here even though the parent and rectangle are
    // good.
    EXPECT_EQ(NULL_WIN, make(WC_PUSHBUTTON));
    EXPECT_EQ(NULL_WIN, make(W_SCREEN));
    EXPECT_EQ(NULL_WIN, xvt_win_create(W_DOC, nullptr, "x", 0, NULL_WIN, 0, EM_ALL, record, 0));
}

TEST_F(XvtWin, DestroySendsDestroyToTheWindowAndItsChildrenAndStaleHandlesAreHarmless) {
    const WINDOW parent = make();
    const WINDOW child = make(W_PLAIN, parent);
    // A modeless dialog is top-level, but it still belongs to its parent and has to go with it.
    const WINDOW owned = make(W_MODELESS, parent);
    // QPointer turns null when the widget is deleted, which lets the test below tell a hidden
    // widget from a deleted one.
    QPointer<QWidget> parentWidget = frame(parent);
    seen.clear();
    xvt_vobj_destroy(parent);
    EXPECT_EQ(1u, seenOf(parent, E_DESTROY).size());
    EXPECT_EQ(1u, seenOf(child, E_DESTROY).size());
    EXPECT_EQ(1u, seenOf(owned, E_DESTROY).size());
    // The application data stays readable while E_DESTROY is handled, so a handler can release
    // what it points to. It reads as 0 once the call is over.
    EXPECT_EQ(42, seenOf(parent, E_DESTROY)[0].data);
    for (WINDOW win : {parent, child, owned}) {
        EXPECT_EQ(0, xvt_vobj_is_valid(win));
        EXPECT_EQ(0, xvt_vobj_get_data(win));
        EXPECT_EQ(W_NONE, xvt_vobj_get_type(win));
        EXPECT_EQ(NULL_WIN, xvt_vobj_get_parent(win));
        EXPECT_EQ(0u, xvt_native_handle(win));
    }
    // The widget outlives the window, merely hidden, because the destroy may have been called from
    // one of the widget's own events.
    ASSERT_TRUE(parentWidget);
    EXPECT_FALSE(parentWidget->isVisible());

    // Everything on a stale handle does nothing.
    seen.clear();
    xvt_vobj_destroy(parent);
    xvt_vobj_set_data(parent, 5);
    EVENT user{};
    user.type = E_USER;
    xvt_win_dispatch_event(parent, &user);
    xvt_win_set_event_mask(parent, 0);
    EXPECT_EQ(0u, xvt_win_get_event_mask(parent));
    EXPECT_EQ(-1, xvt_timer_create(parent, 10));
    EXPECT_TRUE(seen.empty());
    // The widget goes once the event loop runs; its late events reach nobody.
    QTest::qWait(1);
    // A null receiver means all objects: any deletion still pending happens here, before the next
    // window is made.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Handles are never used again.
    const WINDOW next = make();
    EXPECT_NE(parent, next);
    EXPECT_NE(child, next);
    EXPECT_NE(owned, next);
}

TEST_F(XvtWin, HandlerMayDestroyTheWindowDuringItsOwnCreateAndCloseEvents) {
    destroyOn = E_CREATE;
    // Creation has to notice that its window went away during E_CREATE and return NULL_WIN, not
    // the dead handle.
    EXPECT_EQ(NULL_WIN, make());
    // E_CREATE and E_DESTROY, with nothing sent in between or afterwards.
    ASSERT_EQ(2u, seen.size());
    EXPECT_EQ(E_DESTROY, seen[1].event.type);

    // Set before the window is made; creation sends no E_CLOSE, so the window survives until the
    // close below.
    destroyOn = E_CLOSE;
    const WINDOW win = make();
    ASSERT_NE(NULL_WIN, win);
    QPointer<QWidget> w = frame(win);
    // The handler destroys the window while the widget is still inside close(), so the widget must
    // not be deleted on the spot.
    w->close();
    EXPECT_EQ(0, xvt_vobj_is_valid(win));
    EXPECT_EQ(1u, seenOf(win, E_CLOSE).size());
}

TEST_F(XvtWin, CloseBoxSendsCloseAndLeavesTheDecisionToTheHandler) {
    const WINDOW win = make();
    QWidget* w = frame(win);
    // QWidget::close() returns false when the close event is ignored. E_CLOSE is a request, and a
    // handler that does nothing keeps the window open.
    EXPECT_FALSE(w->close());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(1, xvt_vobj_is_valid(win));
    EXPECT_EQ(1u, seenOf(win, E_CLOSE).size());
}

TEST_F(XvtWin, NativeCreateReachesTheHookBeforeTheCreateEvent) {
    // SetUp does not reset this list, so the test does it.
    order.clear();
    xvt_vobj_set_attr(NULL_WIN, ATTR_EVENT_HOOK, reinterpret_cast<intptr_t>(&orderHook));
    const RCT rect = {10, 10, 50, 50};
    // Created directly because make() always installs the recording handler; the window is added
    // to the list by hand for TearDown.
    const WINDOW win =
        xvt_win_create(W_DOC, &rect, "Order", 0, NULL_WIN, WSF_INVISIBLE, EM_ALL, orderHandler, 0);
    ASSERT_NE(NULL_WIN, win);
    made.push_back(win);
    const HWND native = xvt_native_handle(win);
    EXPECT_NE(0u, native);
    // Both entries carry the same handle, which proves the order and also that the hook and the
    // event speak of one window.
    EXPECT_EQ((std::vector<std::string>{"NM_CREATE " + std::to_string(native),
                                        "E_CREATE " + std::to_string(native)}),
              order);
    EXPECT_EQ(win, xvtWindowOfNative(native));
}

namespace {
// Keeps what the hook was given. The names are copied into strings because the hook receives bare
// character pointers.
struct CreateParameters {
    std::string className, title;
    uint32_t style = 0;
    HWND parent = 0;
    int32_t x = 0, y = 0, width = 0, height = 0;
};
CreateParameters created;
// The arguments are pointers, so the hook changes the creation in place. It saves the values
// first, and the tests therefore see the parameters as they were before its own changes. The new
// title is a string literal and stays valid after the return.
HWND createHook(uint32_t*, const char** className, const char** windowName, uint32_t* style,
                int32_t* x, int32_t* y, int32_t* width, int32_t* height, HWND* parent, uintptr_t*,
                HINSTANCE*, void**) {
    created = {*className, *windowName, *style, *parent, *x, *y, *width, *height};
    if (!(*style & NWS_CHILD))
        *style |= NWS_POPUP;
    *width += 10;
    *windowName = "Changed";
    return 0;
}
} // namespace

TEST_F(XvtWin, CreateWindowHookSeesAndMayChangeTheNativeParameters) {
    const WINDOW parent = make();
    xvt_vobj_set_attr(NULL_WIN, ATTR_CREATEWINDOW_HOOK, reinterpret_cast<intptr_t>(&createHook));
    const WINDOW child = make(W_PLAIN, parent, 0, EM_ALL, 0, RCT{5, 6, 25, 46});
    EXPECT_EQ("Test", created.title);
    // An exact comparison: a child carries NWS_CHILD and no other style bit at this point.
    EXPECT_EQ(NWS_CHILD, created.style);
    EXPECT_EQ(xvt_native_handle(parent), created.parent);
    // From the rectangle 5, 6, 25, 46: x is left 6, y is top 5, width is 46 - 6 and height 25 - 5.
    EXPECT_EQ(6, created.x);
    EXPECT_EQ(5, created.y);
    EXPECT_EQ(40, created.width);
    EXPECT_EQ(20, created.height);
    // The hook's extra 10 turns width 40 into 50, and position and height stay as they were.
    EXPECT_EQ(QRect(6, 5, 50, 20), frame(child)->geometry());
    EXPECT_EQ(QStringLiteral("Changed"), frame(child)->windowTitle());
    // This one has no parent. The hook adds NWS_POPUP to it, but the saved style is the 0 from
    // before that change.
    make();
    EXPECT_EQ(0u, created.style);
}

TEST_F(XvtWin, EventMaskDropsEventsWhoseBitIsClear) {
    // Bit n of the mask admits event kind n, so this admits everything except E_CREATE.
    const EVENT_MASK noCreate = EM_ALL & ~(EVENT_MASK(1) << E_CREATE);
    const WINDOW win = make(W_DOC, NULL_WIN, WSF_INVISIBLE, noCreate);
    EXPECT_TRUE(seenOf(win, E_CREATE).empty());
    EXPECT_EQ(noCreate, xvt_win_get_event_mask(win));

    EVENT user{};
    user.type = E_USER;
    user.v.user.id = 3;
    xvt_win_dispatch_event(win, &user);
    ASSERT_EQ(1u, seenOf(win, E_USER).size());
    EXPECT_EQ(3, seenOf(win, E_USER)[0].event.v.user.id);
    // The mask takes effect from the next dispatch; the same event sent again leaves the count at
    // 1.
    xvt_win_set_event_mask(win, noCreate & ~(EVENT_MASK(1) << E_USER));
    xvt_win_dispatch_event(win, &user);
    EXPECT_EQ(1u, seenOf(win, E_USER).size());
}

TEST_F(XvtWin, MouseEventsCarryThePointModifiersAndButton) {
    const WINDOW win = make();
    QWidget* w = client(win);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    // Drops what showing the window has caused, so the indexes below start with the simulated
    // input.
    seen.clear();
    QTest::mousePress(w, Qt::LeftButton, Qt::ShiftModifier, QPoint(20, 10));
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, QPoint(21, 11));
    QTest::mousePress(w, Qt::RightButton, Qt::ControlModifier, QPoint(5, 6));
    QTest::mouseRelease(w, Qt::RightButton, Qt::NoModifier, QPoint(5, 6));
    QTest::mouseDClick(w, Qt::MiddleButton, Qt::NoModifier, QPoint(7, 8));

    const auto downs = seenOf(win, E_MOUSE_DOWN);
    // Lower bounds, not exact counts, because a simulated double click brings presses and releases
    // of its own.
    ASSERT_GE(downs.size(), 2u);
    // The vertical coordinate is v and the horizontal one h, so QPoint(20, 10) arrives as v 10 and
    // h 20.
    EXPECT_EQ(10, downs[0].event.v.mouse.where.v);
    EXPECT_EQ(20, downs[0].event.v.mouse.where.h);
    EXPECT_EQ(1, downs[0].event.v.mouse.shift);
    EXPECT_EQ(0, downs[0].event.v.mouse.control);
    // Buttons are numbered 0 for left, 1 for right and 2 for middle, as the three checks in this
    // test show.
    EXPECT_EQ(0, downs[0].event.v.mouse.button);
    EXPECT_EQ(1, downs[1].event.v.mouse.button);
    EXPECT_EQ(1, downs[1].event.v.mouse.control);
    const auto ups = seenOf(win, E_MOUSE_UP);
    ASSERT_GE(ups.size(), 1u);
    EXPECT_EQ(11, ups[0].event.v.mouse.where.v);
    EXPECT_EQ(21, ups[0].event.v.mouse.where.h);
    const auto doubles = seenOf(win, E_MOUSE_DBL);
    ASSERT_EQ(1u, doubles.size());
    EXPECT_EQ(2, doubles[0].event.v.mouse.button);
    EXPECT_EQ(8, doubles[0].event.v.mouse.where.v);
}

TEST_F(XvtWin, MouseMovesArriveWhenTheMaskAdmitsThem) {
    const WINDOW win = make(W_DOC, NULL_WIN, 0, EM_ALL & ~(EVENT_MASK(1) << E_MOUSE_MOVE));
    QWidget* w = client(win);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    QTest::mouseMove(w, QPoint(30, 40));
    EXPECT_TRUE(seenOf(win, E_MOUSE_MOVE).empty());
    xvt_win_set_event_mask(win, EM_ALL);
    // One pixel further on both axes, so Qt has a real change of position to report.
    QTest::mouseMove(w, QPoint(31, 41));
    const auto moves = seenOf(win, E_MOUSE_MOVE);
    ASSERT_FALSE(moves.empty());
    // Several moves may arrive, so the latest one is compared.
    EXPECT_EQ(41, moves.back().event.v.mouse.where.v);
    EXPECT_EQ(31, moves.back().event.v.mouse.where.h);
}

TEST_F(XvtWin, KeysBecomeCharacterCodes) {
    const WINDOW win = make();
    QWidget* w = client(win);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    // Ctrl with a letter gives the letter's place in the alphabet, C as 3 and V as 22. With the
    // arrows Ctrl widens the step from character to word, and with Home from line to text.
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int code;
    } cases[] = {
        {Qt::Key_A, Qt::NoModifier, 'a'},
        {Qt::Key_A, Qt::ShiftModifier, 'A'},
        {Qt::Key_C, Qt::ControlModifier, 3},
        {Qt::Key_V, Qt::ControlModifier, 22},
        {Qt::Key_Return, Qt::NoModifier, 13},
        {Qt::Key_Tab, Qt::NoModifier, 9},
        {Qt::Key_Tab, Qt::ShiftModifier, KC_BACK_TAB},
        {Qt::Key_Escape, Qt::NoModifier, 27},
        {Qt::Key_Backspace, Qt::NoModifier, 8},
        {Qt::Key_Delete, Qt::NoModifier, 127},
        {Qt::Key_Up, Qt::NoModifier, KC_UP},
        {Qt::Key_Down, Qt::NoModifier, KC_DOWN},
        {Qt::Key_Left, Qt::NoModifier, KC_LEFT},
        {Qt::Key_Left, Qt::ControlModifier, KC_WORD_LEFT},
        {Qt::Key_Right, Qt::ControlModifier, KC_WORD_RIGHT},
        {Qt::Key_Home, Qt::NoModifier, KC_LINE_HOME},
        {Qt::Key_Home, Qt::ControlModifier, KC_TEXT_HOME},
        {Qt::Key_End, Qt::ControlModifier, KC_TEXT_END},
        {Qt::Key_PageDown, Qt::NoModifier, KC_PAGE_DOWN},
    };
    for (const auto& c : cases) {
        seen.clear();
        // A letter with Shift comes as its capital, as from a keyboard.
        if (c.key == Qt::Key_A && c.modifiers == Qt::ShiftModifier)
            QTest::keyClick(w, 'A', c.modifiers);
        else
            QTest::keyClick(w, c.key, c.modifiers);
        const auto chars = seenOf(win, E_CHAR);
        // Exactly one event for a press and release together, so the release must not send a
        // second.
        ASSERT_EQ(1u, chars.size()) << c.key;
        EXPECT_EQ(c.code, chars[0].event.v.chr.ch) << c.key;
        EXPECT_EQ((c.modifiers & Qt::ShiftModifier) ? 1 : 0, chars[0].event.v.chr.shift);
        EXPECT_EQ((c.modifiers & Qt::ControlModifier) ? 1 : 0, chars[0].event.v.chr.control);
    }
    seen.clear();
    // A modifier pressed alone and a function key have no character code here and send no E_CHAR.
    QTest::keyClick(w, Qt::Key_Shift);
    QTest::keyClick(w, Qt::Key_F5);
    EXPECT_TRUE(seenOf(win, E_CHAR).empty());
}

namespace {
// The test changes this colour halfway to tell the drawing of the second update from the first.
QColor drawn(Qt::red);
// Fills the whole image whatever part was asked for, so the test judges the requested part by the
// event's rectangle and not by pixels. The data is recorded as 0 and not looked up.
int32_t drawOnUpdate(intptr_t win, EVENT* event) {
    seen.push_back({win, *event, 0});
    if (event->type == E_UPDATE)
        xvtWindowFind(win)->image.fill(drawn);
    return 0;
}
} // namespace

TEST_F(XvtWin, UpdateAsksForTheUndrawnPartAndTheWidgetShowsTheBackingImage) {
    const RCT rect = {20, 30, 120, 230};
    const WINDOW win =
        xvt_win_create(W_DOC, &rect, "Paint", 0, NULL_WIN, 0, EM_ALL, drawOnUpdate, 0);
    made.push_back(win);
    QWidget* w = client(win);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    // No xvt_dwin_update is called here: the request comes by itself while the event loop runs.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !seenOf(win, E_UPDATE).empty(); }));
    // The first request covers the whole client area, 100 high and 200 wide, as nothing has been
    // drawn yet.
    const RCT first = seenOf(win, E_UPDATE)[0].event.v.update.rct;
    EXPECT_EQ(0, first.top);
    EXPECT_EQ(0, first.left);
    EXPECT_EQ(100, first.bottom);
    EXPECT_EQ(200, first.right);
    EXPECT_EQ(QColor(Qt::red).rgb(), w->grab().toImage().pixel(50, 50));

    // A repaint shows the image again without asking the handler.
    const size_t updates = seenOf(win, E_UPDATE).size();
    w->repaint();
    EXPECT_EQ(updates, seenOf(win, E_UPDATE).size());

    // Growing the window asks for the new strip only, after the size event.
    seen.clear();
    // Has to change before the resize, which may already bring the next update.
    drawn = Qt::blue;
    // The width grows from 200 to 250 and the height stays, so the undrawn strip runs from left
    // 200 to right 250 over the full 100 rows.
    frame(win)->resize(250, 100);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !seenOf(win, E_UPDATE).empty(); }));
    const auto sizes = seenOf(win, E_SIZE);
    ASSERT_FALSE(sizes.empty());
    // The latest size event is compared, in case the resize arrives in more than one step.
    EXPECT_EQ(100, sizes.back().event.v.size.height);
    EXPECT_EQ(250, sizes.back().event.v.size.width);
    const RCT strip = seenOf(win, E_UPDATE)[0].event.v.update.rct;
    EXPECT_EQ(0, strip.top);
    EXPECT_EQ(200, strip.left);
    EXPECT_EQ(100, strip.bottom);
    EXPECT_EQ(250, strip.right);
    EXPECT_EQ(QSize(250, 100), xvtWindowFind(win)->image.size());
}

TEST_F(XvtWin, ActivationOfATopLevelWindowIsAFocusEvent) {
    const WINDOW first = make();
    const WINDOW second = make();
    frame(first)->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame(first)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !seenOf(first, E_FOCUS).empty(); }));
    EXPECT_EQ(1, seenOf(first, E_FOCUS).back().event.v.active.active);
    frame(second)->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame(second)));
    // Calling back() on the list is valid because the wait above has already seen one focus event
    // for this window. Losing activation comes as the same event kind with active 0.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return seenOf(first, E_FOCUS).back().event.v.active.active == 0; }));
    EXPECT_EQ(1, seenOf(second, E_FOCUS).back().event.v.active.active);
}

namespace {
// Counts its living instances, so the test can see when an object is made and when it goes.
struct Tracked {
    static int alive;
    int value = 0;
    Tracked() { ++alive; }
    ~Tracked() { --alive; }
};
int Tracked::alive = 0;
} // namespace

TEST_F(XvtWin, OtherFilesKeepTheirStateWithTheWindowUntilItGoes) {
    const WINDOW win = make();
    XvtWindow* window = xvtWindowFind(win);
    // The object is made on the first request for its type. Later requests return the same one:
    // the value 5 is found again through a fresh lookup and the count stays at 1.
    window->extra<Tracked>().value = 5;
    EXPECT_EQ(5, xvtWindowFind(win)->extra<Tracked>().value);
    EXPECT_EQ(1, Tracked::alive);
    xvt_vobj_destroy(win);
    // The state goes inside the destroy call itself and does not wait for the widget's deferred
    // deletion.
    EXPECT_EQ(0, Tracked::alive);
}

TEST_F(XvtWin, DetachedWindowsHaveAWhiteImageAndNoWidget) {
    // Not added to the fixture's list, so the test destroys it at its end.
    const WINDOW win = xvtWindowCreateDetached(W_PIXMAP, QSize(30, 20));
    ASSERT_NE(NULL_WIN, win);
    XvtWindow* window = xvtWindowFind(win);
    EXPECT_EQ(nullptr, window->widget());
    EXPECT_EQ(nullptr, window->frame());
    // The image is 30 by 20, so (29, 19) is its last pixel; white has to reach the far corner
    // without any handler drawing.
    EXPECT_EQ(QColor(Qt::white).rgb(), window->backing().pixel(29, 19));
    // A native handle is given even though there is no widget behind it.
    EXPECT_NE(0u, xvt_native_handle(win));
    RCT r{};
    ASSERT_NE(nullptr, xvt_vobj_get_client_rect(win, &r));
    EXPECT_EQ(20, r.bottom);
    EXPECT_EQ(30, r.right);
    // Nothing counts as undrawn from the start, unlike in a new window with a widget.
    EXPECT_EQ(0, xvt_dwin_is_update_needed(win, nullptr));
    xvt_vobj_destroy(win);
    EXPECT_EQ(0, xvt_vobj_is_valid(win));
}
