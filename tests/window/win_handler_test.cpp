// Event dispatch through WinHandler to the handlers of real windows on the offscreen platform.
#include "window/win_handler.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/modal_answer.h"
#include "support/trace_recorder.h"
#include "task/tsk_main_p.h"
#include "tests/window/win_fixture.h"

namespace {

using Calls = std::vector<std::string>;

// Feeds hand-built toolkit events to WinHandler and compares the strings that the window's
// handlers record. SetUp creates a real ProbeWindow whose calls list is the record; dispatch
// empties it, sends one event and returns what came in. Coordinates go in as pixels and come out
// as logical units, 14 to a pixel unless a scale is set. The event mask is not tied to one window,
// so TearDown opens it again. Some tests give windows a module, to check how exceptions are
// reported and when focus changes the active module.
class WinDispatch : public testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<ProbeWindow>();
        ASSERT_EQ(eWinWindowCreated, window->WinCreateRes(resSentinel));
        toolkit = window->WinXvtGet();
        ASSERT_NE(NULL_WIN, toolkit);
        window->calls.clear();
    }
    void TearDown() override { WinEventMaskSet(0xFFFFFFFFu); }

    // A result of 0 is expected even for an event that reaches no handler, such as a masked one.
    // WinHandler returns 1 for a toolkit window with no object behind it, so that test calls it
    // directly.
    Calls dispatch(s_event event) {
        window->calls.clear();
        EXPECT_EQ(0, WinHandler(toolkit, &event));
        return window->calls;
    }

    std::unique_ptr<ProbeWindow> window;
    // Kept separately because WinXvtGet gives NULL_WIN once E_DESTROY has been handled, while the
    // toolkit window still has to be destroyed.
    WINDOW toolkit = NULL_WIN;
};

TEST_F(WinDispatch, EveryEventKindReachesItsHandlerBetweenBeforeAndAfter) {
    // An empty calls list means that not even WinBefore and WinAfter run for the event.
    struct Case {
        s_event event;
        Calls calls;
    };
    // E_FOCUS leads to two handlers: active set to 1 gives FocusGiven, the plain event gives
    // FocusTaken.
    s_event focusGiven = eventOf(E_FOCUS);
    focusGiven.v.active.active = 1;
    s_event size = eventOf(E_SIZE);
    size.v.size.height = 30;
    size.v.size.width = 40;
    s_event key = eventOf(E_CHAR);
    key.v.chr.ch = 'a';
    key.v.chr.shift = 1;
    s_event vscroll = eventOf(E_VSCROLL);
    vscroll.v.scroll.what = SC_PAGE_DOWN;
    vscroll.v.scroll.pos = 7;
    s_event hscroll = eventOf(E_HSCROLL);
    hscroll.v.scroll.what = SC_THUMB;
    hscroll.v.scroll.pos = 9;
    s_event command = eventOf(E_COMMAND);
    command.v.cmd.tag = 1101;
    command.v.cmd.control = 1;
    s_event control = eventOf(E_CONTROL);
    control.v.ctl.id = 5;
    control.v.ctl.ci.type = WC_PUSHBUTTON;

    // The number after Before and After is the event type. Row 2, column 3 becomes v 2 * 14 = 28
    // and h 3 * 14 = 42, and sizes convert the same way. User events share type 19 and are told
    // apart by their id.
    const std::vector<Case> cases = {
        {focusGiven, {"Before 2", "FocusGiven", "After 2"}},
        {eventOf(E_FOCUS), {"Before 2", "FocusTaken", "After 2"}},
        {size, {"Before 3", "Size 420 560", "After 3"}},
        {eventOf(E_CLOSE), {"Before 5", "Close", "After 5"}},
        {mouseEvent(E_MOUSE_DOWN, 2, 3, 1, 0, 1),
         {"Before 6", "MouseDown v28 h42 1 0 1", "After 6"}},
        {mouseEvent(E_MOUSE_UP, 4, 5), {"Before 7", "MouseUp v56 h70 0 0 0", "After 7"}},
        {mouseEvent(E_MOUSE_MOVE, 1, 1), {"Before 8", "MouseMove v14 h14 0 0 0", "After 8"}},
        {mouseEvent(E_MOUSE_DBL, 0, 10, 0, 1, 2),
         {"Before 9", "MouseDbl v0 h140 0 1 2", "After 9"}},
        {key, {"Before 10", "Key 97 1 0", "After 10"}},
        {vscroll, {"Before 11", "VScroll 4 7", "After 11"}},
        {hscroll, {"Before 12", "HScroll 5 9", "After 12"}},
        {command, {"Before 13", "MenuHit null 1101 0 1", "After 13"}},
        {eventOf(E_FONT), {}},
        {control, {"Before 15", "Control 5 11 info", "After 15"}},
        {eventOf(E_TIMER), {}},
        {eventOf(E_HELP), {}},
        {userEvent(WinUserMenuBefore), {"Before 19", "MenuBefore null", "After 19"}},
        {userEvent(WinUserIdleExpiry), {"Before 19", "IdleExpiry", "After 19"}},
        {userEvent(4), {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.calls, dispatch(c.event)) << "kind " << c.event.type;
        EXPECT_EQ(nullptr, window->WinEventCurrent());
    }
}

TEST_F(WinDispatch, TheEventIsCurrentOnlyWhileItsHandlersRun) {
    s_event event = mouseEvent(E_MOUSE_DOWN, 1, 1);
    // Reset first, so that the address found afterwards comes from this dispatch. Handlers see the
    // caller's own event and not a copy, so it must live until WinHandler returns.
    window->currentSeen = nullptr;
    EXPECT_EQ(0, WinHandler(toolkit, &event));
    EXPECT_EQ(&event, window->currentSeen);
    EXPECT_EQ(nullptr, window->WinEventCurrent());
}

TEST_F(WinDispatch, UpdateRectangleCoversTheLastPixelRowAndColumn) {
    s_event update = eventOf(E_UPDATE);
    // The last pixel row, 29, starts at 29 * 14 = 406 and reaches 14 units on, to 420; the last
    // column, 39, ends at 546 + 14 = 560.
    update.v.update.rct = RCT{10, 20, 30, 40};
    EXPECT_EQ((Calls{"Before 4", "Update 140,280,420,560", "After 4"}), dispatch(update));
}

TEST_F(WinDispatch, MouseConversionRoundsWithTheSignOfTheDeviceValue) {
    // A scale of 2, 3 multiplies by 3 / 2: 5 * 14 * 3 / 2 = 105 and -3 * 14 * 3 / 2 = -63.
    window->WinScaleSet(2, 3);
    EXPECT_EQ((Calls{"Before 6", "MouseDown v105 h-63 0 0 0", "After 6"}),
              dispatch(mouseEvent(E_MOUSE_DOWN, 5, -3)));
    // Products beyond 32 bits.
    window->WinScaleSet(1, 1000);
    EXPECT_EQ((Calls{"Before 6", "MouseDown v458738000 h-458752000 0 0 0", "After 6"}),
              dispatch(mouseEvent(E_MOUSE_DOWN, 32767, -32768)));
    window->WinScaleSet(2, 3);
    // The horizontal offset comes first, and both are added after scaling: h is -63 + 1000 = 937,
    // v is 105 - 2000 = -1895.
    window->WinOffsetSet(1000, -2000);
    EXPECT_EQ((Calls{"Before 6", "MouseDown v-1895 h937 0 0 0", "After 6"}),
              dispatch(mouseEvent(E_MOUSE_DOWN, 5, -3)));
}

TEST_F(WinDispatch, MaskedEventsAreDroppedSilently) {
    // The mask has one bit for each event type. E_MOUSE_DOWN is type 6, so clearing bit 6 drops it
    // while E_MOUSE_UP, type 7, still passes.
    WinEventMaskSet(0xFFFFFFFFu & ~(1u << E_MOUSE_DOWN));
    TraceRecorder trace;
    EXPECT_TRUE(dispatch(mouseEvent(E_MOUSE_DOWN, 1, 1)).empty());
    EXPECT_TRUE(trace.lines().empty());
    EXPECT_EQ((Calls{"Before 7", "MouseUp v14 h14 0 0 0", "After 7"}),
              dispatch(mouseEvent(E_MOUSE_UP, 1, 1)));
    WinEventMaskSet(0xFFFFFFFFu);
    EXPECT_EQ(3u, dispatch(mouseEvent(E_MOUSE_DOWN, 1, 1)).size());
}

TEST_F(WinDispatch, AToolkitWindowWithoutAnObjectIsPassedBack) {
    // The data word of the toolkit window leads WinHandler to the window object; with 0 there it
    // has no handlers to call and returns 1.
    xvt_vobj_set_data(toolkit, 0);
    s_event event = mouseEvent(E_MOUSE_DOWN, 1, 1);
    EXPECT_EQ(1, WinHandler(toolkit, &event));
    EXPECT_TRUE(window->calls.empty());
    // Put back so that the toolkit window leads to its object again when the fixture is torn down.
    xvt_vobj_set_data(toolkit, reinterpret_cast<intptr_t>(window.get()));
}

TEST_F(WinDispatch, MouseMovesArriveOnlyAfterWinMouseMoveOn) {
    s_event move = mouseEvent(E_MOUSE_MOVE, 3, 4);
    // Sent through the toolkit's dispatch, because the filter lies in front of WinHandler: a move
    // handed to WinHandler directly arrives without WinMouseMoveOn, as in the table test above.
    xvt_win_dispatch_event(toolkit, &move);
    EXPECT_TRUE(window->calls.empty());
    window->WinMouseMoveOn();
    xvt_win_dispatch_event(toolkit, &move);
    EXPECT_EQ((Calls{"Before 8", "MouseMove v42 h56 0 0 0", "After 8"}), window->calls);
    window->calls.clear();
    window->WinMouseMoveOff();
    xvt_win_dispatch_event(toolkit, &move);
    EXPECT_TRUE(window->calls.empty());
}

TEST_F(WinDispatch, DestroyEventReachesNoHandlerAndTheObjectLives) {
    TraceRecorder trace;
    EXPECT_TRUE(dispatch(eventOf(E_DESTROY)).empty());
    EXPECT_EQ(NULL_WIN, window->WinXvtGet());
    EXPECT_EQ(0u, window->WinHandleGet());
    EXPECT_EQ(2, window->WinWhatAmI());
    const std::string expected =
        "XVT Destroy(" + std::to_string(window->WinNumber()) + ") 'Sentinel': NOT SUPPORTED";
    EXPECT_EQ(std::vector<std::string>{expected}, trace.texts("WinEvents"));
    // The object has forgotten its toolkit window by now, so the test destroys it through the
    // saved handle.
    xvt_vobj_destroy(toolkit);
}

TEST_F(WinDispatch, UserEventsAreSentOnlyToWindowsWithAToolkitWindow) {
    WinUserEventSend(window.get(), WinUserIdleExpiry);
    EXPECT_EQ((Calls{"Before 19", "IdleExpiry", "After 19"}), window->calls);
    window->calls.clear();
    // A timer expiry ends in the same idle event as the one sent by hand, and returns 0 even when
    // there is no toolkit window to send it to.
    EXPECT_EQ(0, window->TmrExpiry());
    EXPECT_EQ((Calls{"Before 19", "IdleExpiry", "After 19"}), window->calls);

    ProbeWindow bare;
    WinUserEventSend(&bare, WinUserIdleExpiry);
    EXPECT_EQ(0, bare.TmrExpiry());
    EXPECT_TRUE(bare.calls.empty());
}

TEST_F(WinDispatch, ColorChangeReachesTheChildrenBeforeTheWindowItself) {
    ProbeWindow child(window.get());
    ASSERT_EQ(window.get(), child.WinParent());
    ASSERT_EQ(eWinWindowCreated, child.WinCreateRes(resSentinel));
    child.calls.clear();
    window->calls.clear();
    WinUserEventSend(window.get(), WinUserColorChange);
    // The child's handler runs without Before and After; those surround only the handler of the
    // window that was sent the event.
    EXPECT_EQ((Calls{"ColorChange"}), child.calls);
    EXPECT_EQ((Calls{"Before 19", "ColorChange", "After 19"}), window->calls);
    // The whole window is to be drawn again.
    EXPECT_EQ(1, window->WinUpdateRequired(nullptr));
}

// A module's window whose handlers fail in the ways a module's code can.
class FailingWindow : public ProbeWindow {
public:
    using ProbeWindow::ProbeWindow;
    // The overrides record the call through ProbeWindow before they throw, so a failing call still
    // shows in calls.
    void WinBefore(s_event* event) override {
        ProbeWindow::WinBefore(event);
        fail("WinBefore");
    }
    void WinMouseDown(LPNT* p, short s, short c, short b) override {
        ProbeWindow::WinMouseDown(p, s, c, b);
        fail("WinMouseDown");
    }
    void WinColorChange() override {
        ProbeWindow::WinColorChange();
        fail("WinColorChange");
    }
    void fail(const std::string& operation) {
        // An int is not a std::exception and carries no text, which leads to the report "unknown
        // exception".
        if (operation == failing && std::string(what) == "unknown")
            throw 7;
        if (operation == failing)
            throw std::runtime_error(what);
    }
    // Names the handler that is to throw. It is still empty while the window is created, so
    // nothing fails then.
    std::string failing;
    const char* what = "";
};

TEST_F(WinDispatch, AFailingHandlerIsReportedAndTheEventGoesOn) {
    eTskVezoModule result;
    TskVezoModule module(result, "Faulty", 0, 1);
    struct Case {
        const char* failing;
        const char* what;
        s_event event;
        Calls calls;
        std::string reported;
    };
    // A failure ends only the handler it happens in: when WinBefore throws, WinMouseDown and
    // WinAfter still run, and WinAfter also follows a failed WinMouseDown.
    const Case cases[] = {
        {"WinMouseDown",
         "bad point",
         mouseEvent(E_MOUSE_DOWN, 1, 1),
         {"Before 6", "MouseDown v14 h14 0 0 0", "After 6"},
         "The Vezo Module Faulty failed in WinMouseDown: bad point"},
        {"WinBefore",
         "unknown",
         mouseEvent(E_MOUSE_DOWN, 1, 1),
         {"Before 6", "MouseDown v14 h14 0 0 0", "After 6"},
         "The Vezo Module Faulty failed in WinBefore: unknown exception"},
        {"WinColorChange",
         "no colours",
         userEvent(WinUserColorChange),
         {"Before 19", "ColorChange", "After 19"},
         "The Vezo Module Faulty failed in WinColorChange: no colours"},
    };
    for (const Case& c : cases) {
        FailingWindow faulty;
        ASSERT_EQ(eWinWindowCreated, faulty.WinCreateRes(resSentinel));
        faulty.moduleSet(&module);
        faulty.failing = c.failing;
        faulty.what = c.what;
        faulty.calls.clear();
        // Answers the error box, which would otherwise wait for a user, and keeps its title and
        // text for the checks below.
        ModalAnswer answer("OK");
        s_event event = c.event;
        EXPECT_EQ(0, WinHandler(faulty.WinXvtGet(), &event)) << c.failing;
        EXPECT_EQ(c.calls, faulty.calls) << c.failing;
        ASSERT_EQ(1u, answer.answered().size()) << c.failing;
        EXPECT_EQ("System Error", answer.answered()[0].title);
        EXPECT_EQ(c.reported, answer.answered()[0].text);
        // The dispatch is over: no event stays current.
        EXPECT_EQ(nullptr, faulty.WinEventCurrent());
    }
}

TEST_F(WinDispatch, TraceLinesNameTheWindowAndTheConvertedValues) {
    // The trace cuts the title to 99 characters, so 120 are given. The title is set before the
    // recorder starts.
    window->WinTitleSet("%s", std::string(120, 'T').c_str());
    const std::string head =
        "(" + std::to_string(window->WinNumber()) + ") '" + std::string(99, 'T') + "'";
    TraceRecorder trace;
    dispatch(mouseEvent(E_MOUSE_DOWN, 2, 3));
    dispatch(mouseEvent(E_MOUSE_MOVE, 2, 3));
    s_event size = eventOf(E_SIZE);
    size.v.size.height = 1;
    size.v.size.width = 2;
    dispatch(size);
    s_event key = eventOf(E_CHAR);
    key.v.chr.ch = 'A';
    dispatch(key);
    s_event command = eventOf(E_COMMAND);
    command.v.cmd.tag = 77;
    dispatch(command);
    dispatch(userEvent(WinUserMenuBefore));
    dispatch(userEvent(WinUserIdleExpiry));
    dispatch(eventOf(E_FONT));
    s_event odd = eventOf(static_cast<EVENT_TYPE>(25));
    dispatch(odd);
    // Nine events give seven lines here: the mouse move is traced under WinMouseMove, and the idle
    // expiry leaves no line. X is the horizontal value, so row 2, column 3 reads X42 Y28.
    const std::vector<std::string> expected = {"XVT Mouse Down" + head + ": X42 Y28",
                                               "XVT Size" + head + ": H14 W28",
                                               "XVT Key" + head + ": 'A' 0x65",
                                               "XVT Menu Hit" + head + ": 77",
                                               "XVT Menu Before" + head,
                                               "XVT Font" + head + ": NOT SUPPORTED",
                                               "XVT Unknown" + head};
    EXPECT_EQ(expected, trace.texts("WinEvents"));
    EXPECT_EQ(std::vector<std::string>{"XVT Mouse Move" + head + ": X42 Y28"},
              trace.texts("WinMouseMove"));
}

TEST_F(WinDispatch, FocusOnADocumentWindowMakesItsModuleActive) {
    eTskVezoModule result;
    TskVezoModule module(result, "Focus", 0, 1);
    ProbeWindow palette(nullptr, eWinLayerPalette);
    ASSERT_EQ(eWinWindowCreated, palette.WinCreateRes(resSentinel));
    // The palette has the module too, so a missing module cannot be why its focus leaves the
    // active module null.
    palette.moduleSet(&module);
    window->moduleSet(&module);
    TskActiveModuleSet(nullptr);

    s_event given = eventOf(E_FOCUS);
    given.v.active.active = 1;
    EXPECT_EQ(0, WinHandler(palette.WinXvtGet(), &given));
    EXPECT_EQ(nullptr, TskActiveModuleGet());
    EXPECT_EQ((Calls{"Before 2", "FocusGiven", "After 2"}), dispatch(given));
    EXPECT_EQ(&module, TskActiveModuleGet());
    // Losing the focus leaves the module active.
    dispatch(eventOf(E_FOCUS));
    EXPECT_EQ(&module, TskActiveModuleGet());
    // The module is a local that ends with this test, while the window lives on in the fixture, so
    // both pointers to the module are cleared.
    TskActiveModuleSet(nullptr);
    window->moduleSet(nullptr);
}

} // namespace
