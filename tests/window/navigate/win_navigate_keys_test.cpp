// Navigation as the user drives it: keys typed into the real Qt widgets of a window's controls
// and clicks on them, on the offscreen platform.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include "tests/graphics/controls/ctl_fixture.h"

namespace {

// Drives keyboard navigation end to end: real Qt key and mouse events go to whichever widget holds
// the focus, and the tests compare two results, the Qt focus and the window's own record in
// CtlFrontGet and its call log. Each test begins with shown(), because keys can only be typed once
// the window is active and a widget has the focus. After that, type() sends keys and presses()
// reads back the control events they caused. The log grows until a test clears it, so the expected
// lists cover everything since creation or the last clear.
class WinNavigationKeys : public CtlModuleTest {
protected:
    // A window of the fixture, shown and active, with the Qt focus where navigation put it.
    ProbeWindow& shown(short resource, eWinNavigate navigate = eWinNavigateFull) {
        ProbeWindow& window = make(resource, navigate);
        QWidget* top = client(window)->window();
        top->activateWindow();
        // Activation arrives asynchronously, and QApplication::focusWidget() is null while no
        // window is active. The check is an EXPECT because ASSERT macros can't be used in a
        // function that returns a value.
        EXPECT_TRUE(QTest::qWaitForWindowActive(top));
        return window;
    }
    // The control events of the window, without the focus changes of its edit field.
    static Texts presses(const ProbeWindow& window) {
        Texts out;
        // Entries read "Control id type info", so the search matches the type in the middle. It
        // drops each event of that type, not only focus changes, and would also drop a control
        // whose id is 16.
        for (const std::string& call : callsOf(window, "Control"))
            if (call.find(" 16 ") == std::string::npos)
                out.push_back(call);
        return out;
    }
    static void type(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // The target is looked up anew for each key, so a key follows the focus wherever the
        // previous one moved it.
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(nullptr, focused);
        QTest::keyClick(focused, key, modifiers);
    }
};

TEST_F(WinNavigationKeys, TabAndBackTabMoveTheKeyboardFocusFromWidgetToWidget) {
    ProbeWindow& window = shown(resControls);
    ASSERT_TRUE(focusOn(widget(window, idName))) << "creation focuses the field";
    // Six stops make a full round: idSmall stands for its whole radio group, and the last Tab
    // wraps from idCancel to idName.
    const short forward[] = {idBold, idList, idSmall, idOk, idCancel, idName};
    for (short id : forward) {
        type(Qt::Key_Tab);
        EXPECT_TRUE(focusOn(widget(window, id))) << id;
        EXPECT_EQ(id, window.CtlFrontGet());
    }
    // The field shows its whole text selected when Tab enters it.
    EXPECT_EQ("Name",
              static_cast<QLineEdit*>(widget(window, idName))->selectedText().toStdString());
    type(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_TRUE(focusOn(widget(window, idCancel)));
    // Qt can report a back tab as Tab with Shift or as Backtab; both must reach the window as the
    // same "Key 315 1 0".
    type(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(focusOn(widget(window, idOk)));
    EXPECT_EQ((Texts{"Key 9 0 0", "Key 9 0 0", "Key 9 0 0", "Key 9 0 0", "Key 9 0 0", "Key 9 0 0",
                     "Key 315 1 0", "Key 315 1 0"}),
              callsOf(window, "Key"));
}

TEST_F(WinNavigationKeys, ADisabledControlIsSkippedAndTabWrapsAround) {
    ProbeWindow& window = shown(resWrap);
    ASSERT_TRUE(focusOn(widget(window, 3)));
    type(Qt::Key_Tab);
    ASSERT_TRUE(focusOn(widget(window, 5)));
    // The next control after 5 is the disabled check box 9, so this Tab passes it and wraps to 3.
    type(Qt::Key_Tab);
    EXPECT_TRUE(focusOn(widget(window, 3)));
    EXPECT_EQ("Text", static_cast<QLineEdit*>(widget(window, 3))->selectedText().toStdString());
}

TEST_F(WinNavigationKeys, EnterPressesTheDefaultButtonAndEscapeTheCancelButton) {
    ProbeWindow& window = shown(resControls);
    ASSERT_TRUE(focusOn(widget(window, idName)));
    EXPECT_TRUE(static_cast<QPushButton*>(widget(window, idOk))->isDefault());
    type(Qt::Key_Return);
    EXPECT_EQ((Texts{"Control 20 11 info"}), presses(window));
    EXPECT_TRUE(focusOn(widget(window, idOk)));
    window.calls.clear();
    type(Qt::Key_Escape);
    EXPECT_EQ((Texts{"Control 21 11 info"}), presses(window));
    EXPECT_TRUE(focusOn(widget(window, idCancel)));
    EXPECT_TRUE(static_cast<QPushButton*>(widget(window, idCancel))->isDefault());
    EXPECT_FALSE(static_cast<QPushButton*>(widget(window, idOk))->isDefault());
    // Enter on the focused button presses that button.
    window.calls.clear();
    // Key_Enter is the keypad key, Key_Return the main one. With idCancel focused the press goes
    // to 21, not to the first button, 20.
    type(Qt::Key_Enter);
    EXPECT_EQ((Texts{"Control 21 11 info"}), presses(window));
}

TEST_F(WinNavigationKeys, ArrowKeysInARadioGroupStopAtItsEnds) {
    ProbeWindow& window = shown(resControls);
    window.CtlFrontSet(idSmall);
    ASSERT_TRUE(focusOn(widget(window, idSmall)));
    type(Qt::Key_Down);
    EXPECT_TRUE(focusOn(widget(window, idMedium)));
    type(Qt::Key_Down);
    EXPECT_TRUE(focusOn(widget(window, idLarge)));
    type(Qt::Key_Down);
    EXPECT_EQ(widget(window, idLarge), QApplication::focusWidget()) << "no wrap to the first";
    type(Qt::Key_Up);
    EXPECT_TRUE(focusOn(widget(window, idMedium)));
    // Four arrow keys give three events: the Down at idLarge moves nothing and so reports nothing.
    EXPECT_EQ((Texts{"Control 12 12 info", "Control 13 12 info", "Control 12 12 info"}),
              presses(window));
}

TEST_F(WinNavigationKeys, AClickedControlIsWhereTabGoesOnFrom) {
    ProbeWindow& window = shown(resControls);
    ASSERT_TRUE(focusOn(widget(window, idName)));
    auto* box = static_cast<QCheckBox*>(widget(window, idBold));
    // A check box reacts only over its box and label, so the click aims near the left edge, not at
    // the middle of the widget.
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(8, box->height() / 2));
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(idBold, window.CtlFrontGet());
    EXPECT_EQ((Texts{"Control 4 13 info"}), presses(window));
    type(Qt::Key_Tab);
    EXPECT_TRUE(focusOn(widget(window, idList)));
}

TEST_F(WinNavigationKeys, TheFocusComesBackWhenTheWindowIsActiveAgainAndOnAClick) {
    ProbeWindow& first = shown(resControls);
    ASSERT_TRUE(focusOn(widget(first, idName)));
    type(Qt::Key_Tab);
    ASSERT_TRUE(focusOn(widget(first, idBold)));

    ProbeWindow& second = shown(resSingle);
    ASSERT_TRUE(focusOn(widget(second, 2)));
    QWidget* firstTop = client(first)->window();
    firstTop->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(firstTop));
    EXPECT_TRUE(focusOn(widget(first, idBold)));

    // A click on the window's own area gives the focus back to its current control.
    QTest::mouseClick(client(first), Qt::LeftButton, Qt::NoModifier, QPoint(300, 180));
    EXPECT_TRUE(focusOn(widget(first, idBold)));
    EXPECT_EQ(idBold, first.CtlFrontGet());
    // Moving on to idList shows that the click left idBold as the place Tab continues from.
    type(Qt::Key_Tab);
    EXPECT_TRUE(focusOn(widget(first, idList)));
}

} // namespace
