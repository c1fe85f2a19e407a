// Keyboard navigation among a window's controls, driven through the window's events: the focus
// after creation, Tab and back tab, Enter and Escape, the radio arrows, the default-button look,
// the bookkeeping of control events, the focus moving on from a control that goes away, and
// native text edits as navigation sees them.
#include <QLineEdit>

#include <gtest/gtest.h>

#include <map>

#include "support/trace_recorder.h"
#include "tests/graphics/controls/ctl_fixture.h"

namespace {

using WinNavigation = CtlModuleTest;

std::vector<short> tabWalk(ProbeWindow& window, short code, int steps) {
    std::vector<short> seen;
    for (int i = 0; i < steps; ++i) {
        CtlModuleTest::key(window, code);
        seen.push_back(window.CtlFrontGet());
    }
    return seen;
}

void controlEvent(WinWindow& window, short id, const s_ctlinfo& info) {
    s_event event = eventOf(E_CONTROL);
    event.v.ctl.id = id;
    event.v.ctl.ci = info;
    event.v.ctl.ci.win = xvt_win_get_ctl(window.WinXvtGet(), id);
    xvt_win_dispatch_event(window.WinXvtGet(), &event);
}

s_ctlinfo infoOf(e_win_type type, short focusChange = 0, short active = 0) {
    s_ctlinfo info{};
    info.type = type;
    info.v.edit.focus_change = focusChange;
    info.v.edit.active = active;
    return info;
}

std::string selectedText(WinWindow& window, short id) {
    return static_cast<QLineEdit*>(CtlModuleTest::widget(window, id))->selectedText().toStdString();
}

TEST_F(WinNavigation, CreationFocusesTheFirstPlaceToTypeAndMarksTheLowestPushButton) {
    TraceRecorder trace;
    ProbeWindow& full = make(resControls);
    EXPECT_EQ(idName, full.CtlFrontGet());
    EXPECT_EQ(idName, WinNavigate::LastGet(&full));
    EXPECT_EQ(idOk, WinNavigate::DefaultGet(&full));
    EXPECT_EQ(1, xvt_ctl_is_default(ctl(full, idOk)));
    EXPECT_EQ(0, xvt_ctl_is_default(ctl(full, idCancel)));
    EXPECT_EQ((Texts{"Ctrl Front: 2"}), trace.texts("WinControlMajor"));

    // Without a field the first button-like control takes the focus.
    ProbeWindow& single = make(resSingle);
    EXPECT_EQ(2, single.CtlFrontGet());
    EXPECT_EQ(1, xvt_ctl_is_default(ctl(single, 4)));

    // Navigate 1 leaves the look alone; navigate 2 does nothing at all.
    ProbeWindow& noEnter = make(resControls, eWinNavigateNoEnter);
    EXPECT_EQ(idName, noEnter.CtlFrontGet());
    EXPECT_EQ(0, WinNavigate::DefaultGet(&noEnter));
    EXPECT_EQ(0, xvt_ctl_is_default(ctl(noEnter, idOk)));
    ProbeWindow& off = make(resControls, eWinNavigateOff);
    EXPECT_EQ(0, off.CtlFrontGet());
    EXPECT_EQ(0, xvt_ctl_is_default(ctl(off, idOk)));

    ProbeWindow& empty = make(resEmpty);
    EXPECT_EQ(0, empty.CtlFrontGet());
}

TEST_F(WinNavigation, TabVisitsTheControlsInIdOrderAndTakesARadioGroupAsOneStop) {
    ProbeWindow& window = make(resControls);
    ASSERT_EQ(idName, window.CtlFrontGet());
    // The text and the group box never take the focus; the group is its checked button.
    EXPECT_EQ((std::vector<short>{idBold, idList, idSmall, idOk, idCancel, idName}),
              tabWalk(window, 9, 6));
    EXPECT_EQ((std::vector<short>{idCancel, idOk, idSmall, idList, idBold, idName}),
              tabWalk(window, KC_BACK_TAB, 6));
    // Every key reaches WinKey all the same.
    EXPECT_EQ(12u, callsOf(window, "Key").size());

    // A checked lone button is a stop of its own; a group without a checked button is none.
    window.CtlRadioSet(idOther);
    xvt_ctl_set_checked(ctl(window, idSmall), 0);
    window.CtlFrontSet(idList);
    EXPECT_EQ((std::vector<short>{idOther, idOk}), tabWalk(window, 9, 2));
    // Disabled and hidden controls are passed over.
    window.CtlDisable(idBold);
    window.CtlHide(idList);
    window.CtlFrontSet(idName);
    EXPECT_EQ((std::vector<short>{idOther}), tabWalk(window, 9, 1));
}

TEST_F(WinNavigation, TabWrapsPastTheLastIdAndSelectsTheFieldsText) {
    ProbeWindow& window = make(resWrap);
    window.CtlFrontSet(5);
    key(window, 9);
    EXPECT_EQ(3, window.CtlFrontGet());
    EXPECT_EQ("Text", selectedText(window, 3));

    ProbeWindow& off = make(resWrap, eWinNavigateOff);
    off.CtlFrontSet(5);
    key(off, 9);
    EXPECT_EQ(5, off.CtlFrontGet());
    EXPECT_EQ((Texts{"Key 9 0 0"}), callsOf(off, "Key"));
}

TEST_F(WinNavigation, EnterPressesTheFocusedPushButtonOrTheFirstOneBeforeWinKey) {
    const struct {
        short focus;
        short disabled; // 0 for none
        short pressed;  // 0: nothing is pressed
    } cases[] = {
        {idCancel, 0, idCancel},  {idBold, 0, idOk},  {idName, 0, idOk},
        {idList, idOk, idCancel}, {idSmall, 0, idOk},
    };
    for (const auto& c : cases) {
        ProbeWindow& window = make(resControls);
        window.CtlFrontSet(c.focus);
        if (c.disabled)
            window.CtlDisable(c.disabled);
        window.calls.clear();
        key(window, 13);
        const std::string pressed = "Control " + std::to_string(c.pressed) + " 11 info";
        EXPECT_EQ((Texts{"Before 10", pressed, "Key 13 0 0", "After 10"}), window.calls) << c.focus;
        EXPECT_EQ(c.pressed, window.CtlFrontGet());
    }

    // Navigate 1 leaves Enter to the window; so does a window without a focused item.
    ProbeWindow& noEnter = make(resControls, eWinNavigateNoEnter);
    noEnter.calls.clear();
    key(noEnter, 13);
    EXPECT_EQ((Texts{"Before 10", "Key 13 0 0", "After 10"}), noEnter.calls);
    ProbeWindow& empty = make(resEmpty);
    LRCT rect{140, 140, 420, 1400};
    ASSERT_EQ(1, empty.CtlCreate(1, WC_PUSHBUTTON, &rect, 0, "OK"));
    empty.calls.clear();
    key(empty, 13);
    EXPECT_TRUE(callsOf(empty, "Control").empty());
}

TEST_F(WinNavigation, EscapePressesTheSecondPushButton) {
    ProbeWindow& window = make(resControls);
    window.CtlFrontSet(idBold);
    window.calls.clear();
    key(window, 27);
    EXPECT_EQ((Texts{"Before 10", "Control 21 11 info", "Key 27 0 0", "After 10"}), window.calls);
    EXPECT_EQ(idCancel, window.CtlFrontGet());

    // The only push button is not the second one.
    ProbeWindow& single = make(resSingle);
    ASSERT_EQ(2, single.CtlFrontGet());
    single.calls.clear();
    key(single, 27);
    EXPECT_EQ((Texts{"Before 10", "Key 27 0 0", "After 10"}), single.calls);
    EXPECT_EQ(2, single.CtlFrontGet());

    ProbeWindow& noEnter = make(resControls, eWinNavigateNoEnter);
    noEnter.CtlFrontSet(idBold);
    key(noEnter, 27);
    EXPECT_TRUE(callsOf(noEnter, "Control").empty());
}

TEST_F(WinNavigation, ArrowsStepThroughTheRadioGroupWithoutWrapping) {
    ProbeWindow& window = make(resControls);
    window.CtlFrontSet(idSmall);
    const struct {
        short code;
        short focus;
    } steps[] = {
        {KC_DOWN, idMedium}, {KC_RIGHT, idLarge}, {KC_DOWN, idLarge},
        {KC_UP, idMedium},   {KC_LEFT, idSmall},  {KC_UP, idSmall},
    };
    Texts expected;
    for (const auto& step : steps) {
        const short before = window.CtlFrontGet();
        key(window, step.code);
        EXPECT_EQ(step.focus, window.CtlFrontGet()) << step.code;
        if (step.focus != before)
            expected.push_back("Control " + std::to_string(step.focus) + " 12 info");
    }
    EXPECT_EQ(expected, callsOf(window, "Control"));
    // The button itself is checked by the window's own handler, never by navigation.
    EXPECT_EQ(idSmall, window.CtlRadioState(idSmall));

    // A disabled button is passed over; outside a radio button the arrows do nothing.
    window.CtlDisable(idMedium);
    key(window, KC_DOWN);
    EXPECT_EQ(idLarge, window.CtlFrontGet());
    window.CtlFrontSet(idBold);
    window.calls.clear();
    key(window, KC_DOWN);
    EXPECT_EQ(idBold, window.CtlFrontGet());
    window.CtlFrontSet(idOther);
    key(window, KC_DOWN);
    EXPECT_EQ(idOther, window.CtlFrontGet());
    EXPECT_TRUE(callsOf(window, "Control").empty());
}

TEST_F(WinNavigation, TheDefaultLookFollowsTheFocusedPushButton) {
    ProbeWindow& window = make(resControls);
    window.CtlFrontSet(idCancel);
    EXPECT_EQ(idCancel, WinNavigate::DefaultGet(&window));
    EXPECT_EQ(1, xvt_ctl_is_default(ctl(window, idCancel)));
    EXPECT_EQ(0, xvt_ctl_is_default(ctl(window, idOk)));
    window.CtlFrontSet(idBold);
    EXPECT_EQ(1, xvt_ctl_is_default(ctl(window, idOk)));
    EXPECT_EQ(0, xvt_ctl_is_default(ctl(window, idCancel)));

    ProbeWindow& noEnter = make(resControls, eWinNavigateNoEnter);
    for (short id : {idCancel, idOk, idBold}) {
        noEnter.CtlFrontSet(id);
        EXPECT_EQ(0, xvt_ctl_is_default(ctl(noEnter, idOk)));
        EXPECT_EQ(0, xvt_ctl_is_default(ctl(noEnter, idCancel)));
    }
}

TEST_F(WinNavigation, TheFocusMovesOnFromAControlThatIsDisabledHiddenOrDestroyed) {
    ProbeWindow& window = make(resControls);
    window.CtlFrontSet(idBold);
    window.CtlDisable(idBold);
    EXPECT_EQ(idList, window.CtlFrontGet());
    window.CtlHide(idList);
    EXPECT_EQ(idSmall, window.CtlFrontGet());
    // Its group has no checked button left, nor has the lone one.
    window.CtlDestroy(idSmall);
    EXPECT_EQ(idOk, window.CtlFrontGet());
    EXPECT_EQ(idOk, WinNavigate::LastGet(&window));
    // Another control than the current one changes nothing.
    window.CtlDisable(idName);
    EXPECT_EQ(idOk, window.CtlFrontGet());

    ProbeWindow& off = make(resControls, eWinNavigateOff);
    off.CtlFrontSet(idBold);
    off.CtlDisable(idBold);
    EXPECT_EQ(idBold, off.CtlFrontGet());
}

TEST_F(WinNavigation, ControlEventsMakeTheirControlCurrentBeforeWinControl) {
    ProbeWindow& window = make(resControls);
    window.calls.clear();
    controlEvent(window, idBold, infoOf(WC_CHECKBOX));
    EXPECT_EQ(idBold, window.CtlFrontGet());
    EXPECT_EQ(idBold, WinNavigate::LastGet(&window));
    EXPECT_EQ((Texts{"Before 15", "Control 4 13 info", "After 15"}), window.calls);

    // A disabled control's event changes nothing.
    window.CtlDisable(idList);
    window.CtlFrontSet(idBold);
    controlEvent(window, idList, infoOf(WC_LBOX));
    EXPECT_EQ(idBold, window.CtlFrontGet());

    // A field that gains the focus has its text selected and is where Tab goes on from;
    // losing it changes nothing.
    controlEvent(window, idName, infoOf(WC_EDIT, 1, 1));
    EXPECT_EQ("Name", selectedText(window, idName));
    EXPECT_EQ(idName, window.CtlFrontGet());
    window.CtlFrontSet(idBold);
    controlEvent(window, idName, infoOf(WC_EDIT, 1, 0));
    EXPECT_EQ(idBold, window.CtlFrontGet());
    // A change of its text makes it current.
    controlEvent(window, idName, infoOf(WC_EDIT));
    EXPECT_EQ(idName, window.CtlFrontGet());

    ProbeWindow& off = make(resControls, eWinNavigateOff);
    controlEvent(off, idBold, infoOf(WC_CHECKBOX));
    EXPECT_EQ(0, off.CtlFrontGet());
}

TEST_F(WinNavigation, MouseDownPutsTheFocusBackOnTheCurrentItem) {
    ProbeWindow& window = make(resControls);
    window.CtlFrontSet(idCancel);
    // Something else took the keyboard focus, the state kept the item.
    xvt_scr_set_focus_vobj(window.WinXvtGet());
    s_event down = mouseEvent(E_MOUSE_DOWN, 5, 5);
    window.calls.clear();
    xvt_win_dispatch_event(window.WinXvtGet(), &down);
    EXPECT_TRUE(focusOn(widget(window, idCancel)));
    EXPECT_EQ(idCancel, window.CtlFrontGet());
    ASSERT_FALSE(window.calls.empty());
    EXPECT_EQ("MouseDown v70 h70 0 0 0", window.calls[1]);
}

// Native text edits as navigation sees them: a table the test fills.
struct FakeEdit {
    short readOnly = 0;
    short crType = 0;
};
std::map<short, FakeEdit> fakeEdits;
WinWindow* fakeOwner = nullptr;
Texts fakeLog;

// A window whose text edits are the table's.
class FakeEditWindow : public ProbeWindow {
public:
    using ProbeWindow::ProbeWindow;
    short TxtExists(short id) override { return this == fakeOwner && fakeEdits.count(id) ? 1 : 0; }
    short TxtReadOnlyGet(short id) override { return fakeEdits[id].readOnly; }
    eWinTxtCRType TxtCRTypeGet(short id) override {
        return static_cast<eWinTxtCRType>(fakeEdits[id].crType);
    }
    void TxtFrontSet(short id) override {
        fakeLog.push_back("front " + std::to_string(id));
        WinNavigate::TextEditFocusGiven(this, id);
    }
    void TxtSelectionSet(short id, short, short) override {
        fakeLog.push_back("select " + std::to_string(id));
    }
};

class WinNavigationTextEdits : public CtlModuleTest {
protected:
    void SetUp() override {
        CtlModuleTest::SetUp();
        fakeEdits.clear();
        fakeLog.clear();
    }
    void TearDown() override {
        fakeOwner = nullptr;
        CtlModuleTest::TearDown();
    }
    // The wrap window (edit field 3, push button 5, disabled check box 9) with text edits.
    ProbeWindow& makeWith(std::map<short, FakeEdit> edits) {
        windows.push_back(std::make_unique<FakeEditWindow>(nullptr, eWinLayerDocument, module.get(),
                                                           eWinNavigateFull));
        fakeOwner = windows.back().get();
        fakeEdits = std::move(edits);
        EXPECT_EQ(eWinWindowCreated, windows.back()->WinCreateRes(resWrap));
        return *windows.back();
    }
};

TEST_F(WinNavigationTextEdits, AWritableTextEditBeforeTheFieldTakesTheFocusAtCreation) {
    ProbeWindow& window = makeWith({{1, FakeEdit{}}});
    EXPECT_EQ(-1, WinNavigate::CurrentGet(&window));
    EXPECT_EQ(0, window.CtlFrontGet());
    EXPECT_EQ((Texts{"front 1"}), fakeLog);
    EXPECT_EQ(1, xvt_ctl_is_default(ctl(window, 5)));

    // A read-only one is passed over.
    fakeLog.clear();
    ProbeWindow& readOnly = makeWith({{1, FakeEdit{1, 0}}});
    EXPECT_EQ(3, readOnly.CtlFrontGet());
    EXPECT_TRUE(fakeLog.empty());
}

TEST_F(WinNavigationTextEdits, EnterInATextEditPressesTheFirstButtonOnlyWhenItDoesNotTakeEnter) {
    const struct {
        FakeEdit edit;
        bool pressed;
    } cases[] = {
        {FakeEdit{0, 0}, false}, // a writable multi-line text keeps its Enter
        {FakeEdit{0, 1}, false},
        {FakeEdit{0, 2}, true},
        {FakeEdit{1, 0}, true}, // read-only
    };
    for (const auto& c : cases) {
        ProbeWindow& window = makeWith({{1, c.edit}});
        WinNavigate::TextEditFocusGiven(&window, 1);
        window.calls.clear();
        key(window, 13);
        Texts expected{"Before 10"};
        if (c.pressed)
            expected.push_back("Control 5 11 info");
        expected.insert(expected.end(), {"Key 13 0 0", "After 10"});
        EXPECT_EQ(expected, window.calls) << c.edit.readOnly << " " << c.edit.crType;
        // Escape never presses a button from a text edit.
        WinNavigate::TextEditFocusGiven(&window, 1);
        window.calls.clear();
        key(window, 27);
        EXPECT_TRUE(callsOf(window, "Control").empty());
    }
}

TEST_F(WinNavigationTextEdits, ATextEditThatTakesEnterRemovesTheDefaultLook) {
    ProbeWindow& window = makeWith({{1, FakeEdit{0, 1}}, {2, FakeEdit{}}});
    EXPECT_EQ(0, WinNavigate::DefaultGet(&window));
    EXPECT_EQ(0, xvt_ctl_is_default(ctl(window, 5)));
    WinNavigate::TextEditFocusGiven(&window, 2);
    EXPECT_EQ(5, WinNavigate::DefaultGet(&window));
    EXPECT_EQ(1, xvt_ctl_is_default(ctl(window, 5)));
    WinNavigate::TextEditFocusGiven(&window, 1);
    EXPECT_EQ(0, xvt_ctl_is_default(ctl(window, 5)));
}

TEST_F(WinNavigationTextEdits, TabEntersWritableTextEditsAndSelectsTheirText) {
    ProbeWindow& window = makeWith({{1, FakeEdit{}}, {7, FakeEdit{1, 0}}, {200, FakeEdit{}}});
    ASSERT_EQ(-1, WinNavigate::CurrentGet(&window));
    fakeLog.clear();
    // From the text edit 1: the field 3, the button 5, past the read-only 7 and the disabled 9
    // to the text edit 200, and around to 1.
    key(window, 9);
    EXPECT_EQ(3, WinNavigate::CurrentGet(&window));
    key(window, 9);
    EXPECT_EQ(5, WinNavigate::CurrentGet(&window));
    key(window, 9);
    EXPECT_EQ(-200, WinNavigate::CurrentGet(&window));
    key(window, 9);
    EXPECT_EQ(-1, WinNavigate::CurrentGet(&window));
    EXPECT_EQ((Texts{"front 200", "select 200", "front 1", "select 1"}), fakeLog);
    key(window, KC_BACK_TAB);
    EXPECT_EQ(-200, WinNavigate::CurrentGet(&window));
}

TEST_F(WinNavigationTextEdits, ATextEditLosingTheFocusIsRememberedAndComesBack) {
    ProbeWindow& window = makeWith({{1, FakeEdit{}}});
    ASSERT_EQ(-1, WinNavigate::CurrentGet(&window));
    WinNavigate::TextEditFocusTaken(&window, 1);
    EXPECT_EQ(0, WinNavigate::CurrentGet(&window));
    EXPECT_EQ(-1, WinNavigate::LastGet(&window));
    fakeLog.clear();
    s_event down = mouseEvent(E_MOUSE_DOWN, 5, 5);
    xvt_win_dispatch_event(window.WinXvtGet(), &down);
    EXPECT_EQ(-1, WinNavigate::CurrentGet(&window));
    EXPECT_EQ((Texts{"front 1"}), fakeLog);

    // A control made current before the text edit hears of its loss keeps the focus.
    window.CtlFrontSet(5);
    WinNavigate::TextEditFocusTaken(&window, 1);
    EXPECT_EQ(5, window.CtlFrontGet());
    EXPECT_EQ(5, WinNavigate::LastGet(&window));
}

TEST_F(WinNavigationTextEdits, DestroyingTheCurrentTextEditRestoresTheFocus) {
    ProbeWindow& window = makeWith({{1, FakeEdit{}}});
    ASSERT_EQ(-1, WinNavigate::CurrentGet(&window));
    fakeEdits.erase(1);
    WinNavigate::TextEditDestroyed(&window, 1);
    EXPECT_EQ(3, WinNavigate::CurrentGet(&window));
    EXPECT_EQ(3, WinNavigate::LastGet(&window));
}

} // namespace
