/*
 * Exercises the toolkit's controls against the real Qt widgets behind them. The tests make
 * controls in a document window, drive them either through the xvt calls or through simulated Qt
 * input, and then compare three views: what the xvt getters say, what the Qt widget shows, and
 * which events reached the parent window. Changes made by the program are expected to be silent,
 * while the user's actions arrive as E_CONTROL or E_CHAR events at the parent. The recorded events
 * pile up across steps, so a test clears them before a step whose events it counts.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/window/toolkit/xvt_window_fixture.h"
#include "window/toolkit/xvt_ctl.h"
#include "window/toolkit/xvt_scroll.h"

namespace {

// Gives each test a fresh, exposed document window as the parent of its controls. The base fixture
// supplies the window making, the event record and the access to the Qt widgets behind the
// handles.
class XvtCtl : public XvtWindowTest {
protected:
    void SetUp() override {
        XvtWindowTest::SetUp();
        win = make(W_DOC, RCT{40, 40, 340, 440});
        ASSERT_NE(NULL_WIN, win);
        // Later steps click and move the focus, which needs a window that is really on the screen,
        // so the set-up fails here and not somewhere inside a test.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(client(win)));
        // Making and showing the window has already produced events; without this they would be
        // mixed with those a test looks for.
        seen.clear();
    }

    // Makes a control in the fixture's window. An RCT runs top, left, bottom, right, so the
    // default {10, 10, 34, 110} is 24 high and 100 wide. NULL_WIN comes back on a refusal, which
    // some tests want, so nothing is asserted here.
    WINDOW ctl(WIN_TYPE type, int32_t id, RCT rct = {10, 10, 34, 110}, const char* title = "Title",
               uint32_t flags = 0) {
        return xvt_ctl_create(type, &rct, title, win, flags, 0, id);
    }
    // The cast gives null when the widget is of another Qt class. Tests that use the result
    // without a check therefore crash if a control type changes its widget.
    template <class T> static T* widgetOf(WINDOW control) {
        return qobject_cast<T*>(client(control));
    }
    static std::string title(WINDOW control) {
        char buffer[256];
        return xvt_vobj_get_title(control, buffer, sizeof buffer) ? buffer : "<none>";
    }
    // The events are those sent to the parent window, not to the control: which control they
    // concern is in v.ctl.id and v.ctl.ci.win.
    std::vector<EVENT> controlEvents() const { return eventsOf(win, E_CONTROL); }
    std::vector<int> charsSeen() const {
        std::vector<int> codes;
        for (const EVENT& e : eventsOf(win, E_CHAR))
            codes.push_back(e.v.chr.ch);
        return codes;
    }
    static QPoint centre(QWidget* widget) { return widget->rect().center(); }

    WINDOW win = NULL_WIN;
};

// Builds one line of a window definition. The first line of a table is the W_DOC window, the
// control lines follow, and a zeroed WIN_DEF ends it. Flags go to the window part or the control
// part depending on the type; the id of a window line is dropped.
WIN_DEF entry(WIN_TYPE type, int16_t id, RCT rct, const char* text, int16_t units,
              uint32_t flags = 0) {
    WIN_DEF e{};
    e.wtype = type;
    e.rct = rct;
    // The structure wants a pointer to non-const text, but the tests pass string literals, so
    // nothing may write through it. Only the pointer is stored, and the text must outlive the
    // entry.
    e.text = const_cast<char*>(text);
    e.units = units;
    if (type == W_DOC)
        e.v.win.flags = flags;
    else {
        e.v.ctl.ctrl_id = id;
        e.v.ctl.flags = flags;
    }
    return e;
}

} // namespace

TEST_F(XvtCtl, EveryControlTypeIsAQtWidgetInTheParentsClientArea) {
    const struct {
        WIN_TYPE type;
        const char* qtClass;
    } cases[] = {
        {WC_PUSHBUTTON, "QPushButton"},
        {WC_RADIOBUTTON, "QRadioButton"},
        {WC_CHECKBOX, "QCheckBox"},
        {WC_HSCROLL, "QScrollBar"},
        {WC_VSCROLL, "QScrollBar"},
        {WC_EDIT, "QLineEdit"},
        {WC_TEXT, "QLabel"},
        {WC_LBOX, "QListWidget"},
        {WC_LISTBUTTON, "QComboBox"},
        {WC_LISTEDIT, "QComboBox"},
        {WC_GROUPBOX, "QGroupBox"},
    };
    int32_t id = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.qtClass);
        // Each control lies 4 pixels below the one before and they overlap, which does not matter
        // here. For id 1 the rectangle is {4, 20, 26, 120}. The casts are needed because braces do
        // not allow narrowing to the 16-bit coordinates.
        const RCT rct{static_cast<int16_t>(4 * id), 20, static_cast<int16_t>(4 * id + 22), 120};
        const WINDOW control = ctl(c.type, id, rct);
        ASSERT_NE(NULL_WIN, control);
        EXPECT_EQ(control, xvt_win_get_ctl(win, id));
        EXPECT_EQ(c.type, xvt_vobj_get_type(control));
        EXPECT_EQ(win, xvt_vobj_get_parent(control));
        ASSERT_NE(nullptr, client(control));
        EXPECT_TRUE(client(control)->inherits(c.qtClass));
        EXPECT_TRUE(client(win)->isAncestorOf(client(control)));
        // The outer rectangle is in the parent's coordinates, while the client rectangle starts at
        // 0, 0 and keeps only the size: 22 high and 100 wide.
        RCT outer{}, inner{};
        EXPECT_EQ(rct, *xvt_vobj_get_outer_rect(control, &outer));
        EXPECT_EQ((RCT{0, 0, 22, 100}), *xvt_vobj_get_client_rect(control, &inner));
        // The widget sits inside a frame widget, so its own geometry is relative to that frame,
        // and the frame's position has to be added to compare it with the parent's client area.
        // QRect takes x, y, width, height, the reverse of the RCT order.
        EXPECT_EQ(QRect(20, 4 * id, 100, 22),
                  client(control)->geometry().translated(frame(control)->pos()));
        EXPECT_EQ(1, xvt_vobj_is_visible(control));
        EXPECT_EQ(1, xvt_vobj_is_enabled(control));
        ++id;
    }
    // The loop used the ids 1 to 11, so neither 99 nor 0 belongs to a control.
    EXPECT_EQ(NULL_WIN, xvt_win_get_ctl(win, 99));
    EXPECT_EQ(NULL_WIN, xvt_win_get_ctl(win, 0));
}

TEST_F(XvtCtl, CreationRefusesWhatCannotBeAControl) {
    const WINDOW first = ctl(WC_PUSHBUTTON, 5);
    ASSERT_NE(NULL_WIN, first);
    const RCT rct{0, 0, 20, 20};
    EXPECT_EQ(NULL_WIN, ctl(WC_CHECKBOX, 5)) << "the id is taken";
    EXPECT_EQ(NULL_WIN, ctl(WC_PUSHBUTTON, 0));
    EXPECT_EQ(NULL_WIN, ctl(WC_PUSHBUTTON, -3));
    EXPECT_EQ(NULL_WIN, ctl(WC_TEXTEDIT, 6)) << "the framework makes text edits";
    EXPECT_EQ(NULL_WIN, ctl(WC_ICON, 7)) << "the framework draws icons";
    EXPECT_EQ(NULL_WIN, ctl(W_DOC, 8));
    EXPECT_EQ(NULL_WIN, xvt_ctl_create(WC_PUSHBUTTON, nullptr, "x", win, 0, 0, 9));
    EXPECT_EQ(NULL_WIN, xvt_ctl_create(WC_PUSHBUTTON, &rct, "x", NULL_WIN, 0, 0, 9));
    EXPECT_EQ(NULL_WIN, xvt_ctl_create(WC_PUSHBUTTON, &rct, "x", 0x7fffff, 0, 0, 9));
    EXPECT_EQ(NULL_WIN, xvt_ctl_create(WC_PUSHBUTTON, &rct, "x", first, 0, 0, 9))
        << "a control holds no controls";
    // The same id in another window is another control.
    const WINDOW other = make(W_DOC, RCT{40, 500, 200, 700});
    EXPECT_NE(NULL_WIN, xvt_ctl_create(WC_PUSHBUTTON, &rct, "x", other, 0, 0, 5));
    EXPECT_EQ(first, xvt_win_get_ctl(win, 5));
}

TEST_F(XvtCtl, ControlsOfADefinitionExistFromTheCreateEventOn) {
    int32_t base_h = 0, base_v = 0;
    xvt_app_get_dialog_base_units(&base_h, &base_v);
    // The line number in this table equals the control's id, with the window at 0. The type check
    // further down uses the id as an index, so a line added in the middle must keep that order.
    std::vector<WIN_DEF> def = {
        entry(W_DOC, 0, RCT{50, 50, 250, 350}, "Dialog", U_PIXELS),
        entry(WC_PUSHBUTTON, 1, RCT{8, 8, 20, 48}, "OK", U_DIALOG, CTL_FLAG_DEFAULT),
        entry(WC_RADIOBUTTON, 2, RCT{30, 8, 40, 80}, "Radio", U_PIXELS, CTL_FLAG_CHECKED),
        entry(WC_CHECKBOX, 3, RCT{50, 8, 60, 80}, "Check", U_PIXELS, CTL_FLAG_DISABLED),
        entry(WC_HSCROLL, 4, RCT{70, 8, 84, 80}, "", U_PIXELS),
        entry(WC_VSCROLL, 5, RCT{10, 200, 90, 214}, "", U_PIXELS),
        entry(WC_EDIT, 6, RCT{90, 8, 110, 80}, "typed", U_PIXELS),
        entry(WC_TEXT, 7, RCT{1, 1, 2, 10}, "Label", U_CHARS, CTL_FLAG_INVISIBLE),
        entry(WC_LBOX, 8, RCT{120, 8, 160, 80}, "", U_PIXELS),
        entry(WC_TEXTEDIT, 9, RCT{120, 100, 160, 180}, "made by the framework", U_PIXELS),
        entry(WC_LISTBUTTON, 10, RCT{170, 8, 190, 80}, "", U_PIXELS),
        entry(WC_LISTEDIT, 11, RCT{170, 100, 190, 180}, "edit", U_PIXELS),
        entry(WC_GROUPBOX, 12, RCT{0, 0, 195, 290}, "Group", U_PIXELS),
        entry(WC_ICON, 13, RCT{0, 0, 32, 32}, "", U_PIXELS),
        WIN_DEF{},
    };
    std::vector<WINDOW> atCreate;
    // Looks up all the ids while E_CREATE is being handled and keeps the null results too, so that
    // position id - 1 always belongs to id.
    onEvent = [&](WINDOW w, EVENT* e) {
        if (e->type == E_CREATE)
            for (int32_t id = 1; id <= 13; ++id)
                atCreate.push_back(xvt_win_get_ctl(w, id));
    };
    const WINDOW dialog = adopt(xvt_win_create_def(def.data(), NULL_WIN, EM_ALL, &handler, 0));
    ASSERT_NE(NULL_WIN, dialog);
    // Thirteen results mean that E_CREATE came exactly once; a second one would make 26. The check
    // also guards the indexing in the loop.
    ASSERT_EQ(13u, atCreate.size());
    for (int32_t id = 1; id <= 13; ++id) {
        SCOPED_TRACE(id);
        const WINDOW control = xvt_win_get_ctl(dialog, id);
        // The same handle during the event and afterwards shows that the controls were not made
        // anew after the window's creation.
        EXPECT_EQ(atCreate[static_cast<size_t>(id - 1)], control);
        // The text edit and the icon are in the table, but the toolkit makes no control for them;
        // the lines after them must still be made.
        if (id == 9 || id == 13) {
            EXPECT_EQ(NULL_WIN, control);
            continue;
        }
        ASSERT_NE(NULL_WIN, control);
        EXPECT_EQ(def[static_cast<size_t>(id)].wtype, xvt_vobj_get_type(control));
    }
    // Dialog units: a quarter of the horizontal and an eighth of the vertical base.
    RCT outer{};
    xvt_vobj_get_outer_rect(xvt_win_get_ctl(dialog, 1), &outer);
    // The multiplication comes before the division, as integer division would otherwise lose the
    // remainder. With bases of 8 across and 16 down, {8, 8, 20, 48} becomes {16, 16, 40, 96}.
    EXPECT_EQ((RCT{static_cast<int16_t>(8 * base_v / 8), static_cast<int16_t>(8 * base_h / 4),
                   static_cast<int16_t>(20 * base_v / 8), static_cast<int16_t>(48 * base_h / 4)}),
              outer);
    xvt_vobj_get_outer_rect(xvt_win_get_ctl(dialog, 7), &outer);
    // Character units are whole base units: with the same bases of 8 and 16, {1, 1, 2, 10} becomes
    // {16, 8, 32, 80}.
    EXPECT_EQ((RCT{static_cast<int16_t>(base_v), static_cast<int16_t>(base_h),
                   static_cast<int16_t>(2 * base_v), static_cast<int16_t>(10 * base_h)}),
              outer);
    // The flags of the entries.
    EXPECT_EQ(1, xvt_ctl_is_default(xvt_win_get_ctl(dialog, 1)));
    EXPECT_EQ(1, xvt_ctl_is_checked(xvt_win_get_ctl(dialog, 2)));
    EXPECT_EQ(0, xvt_vobj_is_enabled(xvt_win_get_ctl(dialog, 3)));
    EXPECT_EQ(0, xvt_vobj_is_visible(xvt_win_get_ctl(dialog, 7)));
    EXPECT_EQ(1, xvt_vobj_is_visible(xvt_win_get_ctl(dialog, 8)));
    EXPECT_EQ("typed", title(xvt_win_get_ctl(dialog, 6)));
    EXPECT_EQ("edit", title(xvt_win_get_ctl(dialog, 11)));

    // Destroying the window destroys its controls.
    const WINDOW button = xvt_win_get_ctl(dialog, 1);
    // The button's handle was fetched beforehand, because after this call there is no window left
    // in which to look up the id.
    xvt_vobj_destroy(dialog);
    EXPECT_EQ(0, xvt_vobj_is_valid(button));
}

TEST_F(XvtCtl, ControlsOfADefinitionAreMadeWhenNobodyAsksForThem) {
    std::vector<WIN_DEF> def = {
        entry(W_DOC, 0, RCT{50, 50, 250, 350}, "Dialog", U_PIXELS),
        entry(WC_PUSHBUTTON, 1, RCT{8, 8, 30, 80}, "OK", U_PIXELS),
        entry(WC_PUSHBUTTON, 1, RCT{40, 8, 60, 80}, "Same id", U_PIXELS),
        WIN_DEF{},
    };
    const WINDOW dialog = adopt(xvt_win_create_def(def.data(), NULL_WIN, EM_ALL, &handler, 0));
    ASSERT_NE(NULL_WIN, dialog);
    // Qt's own list of children is read before any xvt_win_get_ctl, so that the lookup by id
    // cannot be what brings the controls into being.
    const QList<QPushButton*> buttons = client(dialog)->findChildren<QPushButton*>();
    ASSERT_EQ(1, buttons.size()) << "the second entry with the id makes nothing";
    EXPECT_EQ("OK", buttons[0]->text().toStdString());
    EXPECT_TRUE(buttons[0]->isVisible());
    EXPECT_EQ(buttons[0], client(xvt_win_get_ctl(dialog, 1)));
}

TEST_F(XvtCtl, ASingleEntryMakesItsControl) {
    int32_t base_h = 0, base_v = 0;
    xvt_app_get_dialog_base_units(&base_h, &base_v);
    const WIN_DEF def =
        entry(WC_CHECKBOX, 4, RCT{8, 4, 16, 44}, "~Keep", U_DIALOG, CTL_FLAG_CHECKED);
    const WINDOW control = xvt_ctl_create_def(&def, win, 77);
    ASSERT_NE(NULL_WIN, control);
    EXPECT_EQ(control, xvt_win_get_ctl(win, 4));
    EXPECT_EQ(77, xvt_vobj_get_data(control));
    EXPECT_EQ(1, xvt_ctl_is_checked(control));
    EXPECT_EQ("&Keep", widgetOf<QCheckBox>(control)->text().toStdString());
    RCT outer{};
    xvt_vobj_get_outer_rect(control, &outer);
    // Left is 4 quarters of the horizontal base, so one whole base; bottom is 16 eighths of the
    // vertical one, so two.
    EXPECT_EQ(static_cast<int16_t>(4 * base_h / 4), outer.left);
    EXPECT_EQ(static_cast<int16_t>(16 * base_v / 8), outer.bottom);
    const WIN_DEF textEdit = entry(WC_TEXTEDIT, 5, RCT{0, 0, 10, 10}, "", U_PIXELS);
    EXPECT_EQ(NULL_WIN, xvt_ctl_create_def(&textEdit, win, 0));
    EXPECT_EQ(NULL_WIN, xvt_ctl_create_def(nullptr, win, 0));
}

TEST_F(XvtCtl, TitlesAreTheControlsTextsWithTheirMnemonics) {
    const WINDOW button = ctl(WC_PUSHBUTTON, 1, RCT{10, 10, 34, 110}, "~Save & close");
    const WINDOW group = ctl(WC_GROUPBOX, 2, RCT{40, 10, 140, 210}, "&Options");
    const WINDOW label = ctl(WC_TEXT, 3, RCT{150, 10, 170, 210}, "Fi&le && folder");
    const WINDOW edit = ctl(WC_EDIT, 4, RCT{180, 10, 200, 210}, "start");
    const WINDOW listEdit = ctl(WC_LISTEDIT, 5, RCT{210, 10, 230, 210}, "combo");
    auto* qbutton = widgetOf<QPushButton>(button);
    ASSERT_NE(nullptr, qbutton);
    // Qt marks a mnemonic with an ampersand. The tilde turns into one, and the plain ampersand
    // before the space is doubled so that Qt shows it instead of taking it for a mark.
    EXPECT_EQ("&Save && close", qbutton->text().toStdString());
    EXPECT_EQ("~Save & close", title(button)) << "the title stays as given";
    // Group boxes and labels lose the mark altogether: "&Options" is shown without it, and in
    // "Fi&le && folder" the single ampersand goes while the pair becomes one.
    EXPECT_EQ("Options", widgetOf<QGroupBox>(group)->title().toStdString());
    EXPECT_EQ("File & folder", widgetOf<QLabel>(label)->text().toStdString());
    EXPECT_EQ("start", widgetOf<QLineEdit>(edit)->text().toStdString());
    EXPECT_EQ("combo", widgetOf<QComboBox>(listEdit)->currentText().toStdString());

    xvt_vobj_set_title(button, "Apply");
    EXPECT_EQ("Apply", qbutton->text().toStdString());
    EXPECT_EQ("Apply", title(button));
    xvt_vobj_set_title(label, "");
    EXPECT_EQ("", widgetOf<QLabel>(label)->text().toStdString());
    xvt_vobj_set_title(listEdit, "other");
    EXPECT_EQ("other", widgetOf<QComboBox>(listEdit)->currentText().toStdString());
    EXPECT_TRUE(controlEvents().empty()) << "the program's changes are not reported";

    // What the user types is the title; setting the old title again brings it back.
    xvt_scr_set_focus_vobj(edit);
    // The focus change goes through the window system and may take effect only later, so the test
    // runs the event loop until it has arrived.
    ASSERT_TRUE(QTest::qWaitFor([&] { return client(edit)->hasFocus(); }));
    // Gaining the focus is itself reported by an edit field as an E_CONTROL event, which would
    // spoil the count of the typed characters.
    seen.clear();
    QTest::keyClicks(client(edit), "ed");
    EXPECT_EQ("started", title(edit));
    const std::vector<EVENT> typed = controlEvents();
    // One event for each of the two typed characters; a focus_change of 0 tells them from focus
    // reports, which have the same type.
    ASSERT_EQ(2u, typed.size());
    EXPECT_EQ(4, typed[0].v.ctl.id);
    EXPECT_EQ(WC_EDIT, typed[0].v.ctl.ci.type);
    EXPECT_EQ(edit, typed[0].v.ctl.ci.win);
    EXPECT_EQ(0, typed[0].v.ctl.ci.v.edit.focus_change);
    // "start" is also the title given at creation. A comparison with that remembered title would
    // skip this call and leave "started" in the field.
    xvt_vobj_set_title(edit, "start");
    EXPECT_EQ("start", widgetOf<QLineEdit>(edit)->text().toStdString());
    EXPECT_EQ("start", title(edit));
}

TEST_F(XvtCtl, CheckBoxesToggleAndRadioButtonsWaitForTheWindow) {
    const WINDOW check = ctl(WC_CHECKBOX, 1, RCT{10, 10, 30, 110});
    const WINDOW radio = ctl(WC_RADIOBUTTON, 2, RCT{40, 10, 60, 110});
    const WINDOW button = ctl(WC_PUSHBUTTON, 3, RCT{70, 10, 94, 110});
    EXPECT_EQ(0, xvt_ctl_is_checked(check));
    xvt_ctl_set_checked(check, 1);
    EXPECT_EQ(1, xvt_ctl_is_checked(check));
    EXPECT_TRUE(widgetOf<QCheckBox>(check)->isChecked());
    xvt_ctl_set_checked(button, 1);
    EXPECT_EQ(0, xvt_ctl_is_checked(button)) << "a push button has no check";
    EXPECT_EQ(0, xvt_ctl_is_checked(0x7fffff));
    EXPECT_TRUE(controlEvents().empty());

    // On the indicator: the box is wider than what it draws.
    QTest::mouseClick(client(check), Qt::LeftButton, {}, QPoint(6, 10));
    // The program had checked the box before, so the click takes the check away; the toolkit
    // toggles it without the window's help.
    EXPECT_EQ(0, xvt_ctl_is_checked(check));
    QTest::mouseClick(client(radio), Qt::LeftButton, {}, QPoint(6, 10));
    // Qt would check a radio button on a click. Here the state stays as it was and the window only
    // hears of the click; it is then up to the window to call xvt_ctl_check_radio_button.
    EXPECT_EQ(0, xvt_ctl_is_checked(radio)) << "the window checks its radio buttons";
    const std::vector<EVENT> events = controlEvents();
    ASSERT_EQ(2u, events.size());
    EXPECT_EQ(1, events[0].v.ctl.id);
    EXPECT_EQ(WC_CHECKBOX, events[0].v.ctl.ci.type);
    EXPECT_EQ(2, events[1].v.ctl.id);
    EXPECT_EQ(WC_RADIOBUTTON, events[1].v.ctl.ci.type);
    EXPECT_EQ(radio, events[1].v.ctl.ci.win);
}

TEST_F(XvtCtl, CheckingARadioButtonClearsTheOthersOfTheArray) {
    WINDOW radios[4];
    for (int i = 0; i < 4; ++i)
        radios[i] =
            ctl(WC_RADIOBUTTON, i + 1,
                RCT{static_cast<int16_t>(10 + 25 * i), 10, static_cast<int16_t>(30 + 25 * i), 110});
    // The fourth is outside the group and keeps its check.
    xvt_ctl_set_checked(radios[3], 1);
    // The count of 3 leaves radios[3] out of the array, though all four buttons have the same
    // parent. Grouping thus comes from the array alone, and Qt's automatic exclusion among
    // siblings must not interfere.
    xvt_ctl_check_radio_button(radios[1], radios, 3);
    EXPECT_EQ(0, xvt_ctl_is_checked(radios[0]));
    EXPECT_EQ(1, xvt_ctl_is_checked(radios[1]));
    xvt_ctl_check_radio_button(radios[2], radios, 3);
    EXPECT_EQ(0, xvt_ctl_is_checked(radios[1]));
    EXPECT_EQ(1, xvt_ctl_is_checked(radios[2]));
    EXPECT_EQ(1, xvt_ctl_is_checked(radios[3]));
    // The button need not be in the array.
    xvt_ctl_check_radio_button(radios[3], radios, 3);
    EXPECT_EQ(0, xvt_ctl_is_checked(radios[2]));
    EXPECT_EQ(1, xvt_ctl_is_checked(radios[3]));
    // With no array there is nothing to clear, and the button itself is still checked.
    xvt_ctl_check_radio_button(radios[0], nullptr, 0);
    EXPECT_EQ(1, xvt_ctl_is_checked(radios[0]));
    EXPECT_TRUE(controlEvents().empty());
}

TEST_F(XvtCtl, AClickOnAButtonReachesTheWindowWithItsId) {
    const WINDOW button = ctl(WC_PUSHBUTTON, 42, RCT{100, 100, 124, 200}, "Press");
    // A group box around it, made later, does not take the click.
    ctl(WC_GROUPBOX, 43, RCT{80, 80, 200, 300}, "Around");
    ctl(WC_TEXT, 44, RCT{10, 10, 30, 100}, "Label");
    // Qt gives the child that lies on top at this point. The point is the middle of the button,
    // which covers 100 to 200 across and 100 to 124 down, and it also lies within the group box.
    QWidget* pressed = client(win)->childAt(QPoint(150, 112));
    ASSERT_NE(nullptr, pressed);
    EXPECT_EQ(client(button), pressed);
    QTest::mouseClick(client(button), Qt::LeftButton, {}, centre(client(button)));
    const std::vector<EVENT> events = controlEvents();
    ASSERT_EQ(1u, events.size());
    EXPECT_EQ(42, events[0].v.ctl.id);
    EXPECT_EQ(WC_PUSHBUTTON, events[0].v.ctl.ci.type);
    EXPECT_EQ(button, events[0].v.ctl.ci.win);
    // A disabled button is not pressed.
    xvt_vobj_set_enabled(button, 0);
    QTest::mouseClick(client(button), Qt::LeftButton, {}, centre(client(button)));
    // The record was not cleared, so the one event is still that of the first click.
    EXPECT_EQ(1u, controlEvents().size());
}

TEST_F(XvtCtl, NavigationKeysInAControlReachTheWindow) {
    const WINDOW button = ctl(WC_PUSHBUTTON, 1, RCT{10, 10, 34, 110}, "OK", CTL_FLAG_DEFAULT);
    const WINDOW edit = ctl(WC_EDIT, 2, RCT{40, 10, 60, 110}, "abc");
    const WINDOW list = ctl(WC_LBOX, 3, RCT{70, 10, 150, 110}, "");
    xvt_scr_set_focus_vobj(button);
    ASSERT_TRUE(QTest::qWaitFor([&] { return client(button)->hasFocus(); }));
    seen.clear();

    // Shift with Tab and the separate Backtab key must both end as KC_BACK_TAB, since Qt may
    // deliver either for the same keys.
    QTest::keyClick(client(button), Qt::Key_Tab);
    QTest::keyClick(client(button), Qt::Key_Tab, Qt::ShiftModifier);
    QTest::keyClick(client(button), Qt::Key_Backtab, Qt::ShiftModifier);
    QTest::keyClick(client(button), Qt::Key_Return);
    QTest::keyClick(client(button), Qt::Key_Escape);
    QTest::keyClick(client(button), Qt::Key_Down);
    QTest::keyClick(client(button), Qt::Key_Left);
    EXPECT_EQ((std::vector<int>{9, KC_BACK_TAB, KC_BACK_TAB, 13, 27, KC_DOWN, KC_LEFT}),
              charsSeen());
    EXPECT_TRUE(client(button)->hasFocus()) << "the window moves the focus, not Qt";
    EXPECT_TRUE(controlEvents().empty()) << "Enter does not press even the default button";
    const std::vector<EVENT> chars = eventsOf(win, E_CHAR);
    // Index 1 is the Tab pressed with Shift: the shift state is passed on beside the translated
    // code.
    EXPECT_EQ(1, chars[1].v.chr.shift);

    // An edit field and a list keep their arrows, not Tab.
    xvt_scr_set_focus_vobj(edit);
    ASSERT_TRUE(QTest::qWaitFor([&] { return client(edit)->hasFocus(); }));
    seen.clear();
    QTest::keyClick(client(edit), Qt::Key_Left);
    QTest::keyClick(client(edit), Qt::Key_Tab);
    // QTest hands the key straight to the given widget, so the list and the button receive theirs
    // although the edit field has the focus.
    QTest::keyClick(client(list), Qt::Key_Down);
    QTest::keyClick(client(list), Qt::Key_Return);
    QTest::keyClick(client(button), Qt::Key_A);
    // Only the Tab of the edit field and the Return of the list come through. Both arrows are used
    // up by their controls, and the letter sent to the button goes nowhere.
    EXPECT_EQ((std::vector<int>{9, 13}), charsSeen()) << "keys a control leaves stay there";
    // The cursor stood behind "abc" at 3, and the Left key moved it to 2, so the field really
    // handled the arrow.
    EXPECT_EQ(2, widgetOf<QLineEdit>(edit)->cursorPosition());
    EXPECT_TRUE(client(edit)->hasFocus());
}

TEST_F(XvtCtl, AKeyHandedOnByAControlIsTheSameCharacterAsOneTypedIntoTheWindow) {
    const WINDOW button = ctl(WC_PUSHBUTTON, 1, RCT{10, 10, 34, 110}, "OK");
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {
        {Qt::Key_Tab, Qt::NoModifier},        {Qt::Key_Tab, Qt::ShiftModifier},
        {Qt::Key_Backtab, Qt::ShiftModifier}, {Qt::Key_Return, Qt::NoModifier},
        {Qt::Key_Enter, Qt::KeypadModifier},  {Qt::Key_Escape, Qt::ControlModifier},
        {Qt::Key_Up, Qt::NoModifier},         {Qt::Key_Down, Qt::ShiftModifier},
        {Qt::Key_Left, Qt::ControlModifier},  {Qt::Key_Right, Qt::ControlModifier},
        {Qt::Key_Right, Qt::NoModifier},
    };
    for (const auto& k : keys) {
        SCOPED_TRACE(QKeySequence(k.key | k.modifiers).toString().toStdString());
        seen.clear();
        // The same key goes first to the window and then to the button, which gives two events in
        // a known order. The first one is the reference, so the test names no codes and holds for
        // whatever the window's own translation yields.
        QTest::keyClick(client(win), k.key, k.modifiers);
        QTest::keyClick(client(button), k.key, k.modifiers);
        const std::vector<EVENT> chars = eventsOf(win, E_CHAR);
        ASSERT_EQ(2u, chars.size());
        EXPECT_EQ(chars[0].v.chr.ch, chars[1].v.chr.ch);
        EXPECT_EQ(chars[0].v.chr.shift, chars[1].v.chr.shift);
        EXPECT_EQ(chars[0].v.chr.control, chars[1].v.chr.control);
    }
}

TEST_F(XvtCtl, AControlsFlagsNeverGiveItWindowScrollBars) {
    // The default look and the checked state share their bits with the window bar flags.
    for (const WINDOW control :
         {ctl(WC_PUSHBUTTON, 1, RCT{10, 10, 34, 110}, "OK", CTL_FLAG_DEFAULT),
          ctl(WC_CHECKBOX, 2, RCT{40, 10, 64, 110}, "On", CTL_FLAG_CHECKED)}) {
        // The size is kept because a window scroll bar would take its room from the client area.
        const QSize size = client(control)->size();
        for (const e_scroll_type type : {HSCROLL, VSCROLL, HVSCROLL}) {
            xvt_sbar_set_range(control, type, 0, 10);
            xvt_sbar_set_pos(control, type, 4);
            // The start value of -1 makes sure that the 0 expected for max was written by the call
            // and not left over.
            int min = -1, max = -1;
            xvt_sbar_get_range(control, type, &min, &max);
            EXPECT_EQ(0, max);
            EXPECT_EQ(0, xvt_sbar_get_pos(control, type));
        }
        // The search starts at the parent widget, the control's frame, because a bar beside the
        // client area would not be a child of the client itself.
        EXPECT_TRUE(client(control)->parentWidget()->findChildren<QScrollBar*>().isEmpty());
        EXPECT_EQ(size, client(control)->size());
    }
}

TEST_F(XvtCtl, EditFieldsReportTheirFocusChanges) {
    const WINDOW edit = ctl(WC_EDIT, 5, RCT{10, 10, 30, 110}, "hello");
    const WINDOW listEdit = ctl(WC_LISTEDIT, 6, RCT{40, 10, 60, 110}, "there");
    const WINDOW button = ctl(WC_PUSHBUTTON, 7, RCT{70, 10, 94, 110});
    xvt_scr_set_focus_vobj(edit);
    ASSERT_TRUE(QTest::qWaitFor([&] { return client(edit)->hasFocus(); }));
    EXPECT_EQ(edit, xvt_scr_get_focus_vobj());
    xvt_scr_set_focus_vobj(listEdit);
    ASSERT_TRUE(QTest::qWaitFor([&] { return xvt_scr_get_focus_vobj() == listEdit; }));
    xvt_scr_set_focus_vobj(button);
    ASSERT_TRUE(QTest::qWaitFor([&] { return client(button)->hasFocus(); }));
    // A local pair of id and new state, so that the whole sequence can be compared at once, order
    // included.
    struct Seen {
        int id;
        int active;
        bool operator==(const Seen& o) const { return id == o.id && active == o.active; }
    };
    std::vector<Seen> changes;
    for (const EVENT& e : controlEvents()) {
        EXPECT_EQ(1, e.v.ctl.ci.v.edit.focus_change);
        changes.push_back({e.v.ctl.id, e.v.ctl.ci.v.edit.active});
    }
    // Each field reports the loss before the next one reports the gain. The button at the end took
    // the focus without a report of its own.
    EXPECT_EQ((std::vector<Seen>{{5, 1}, {5, 0}, {6, 1}, {6, 0}}), changes);

    // Selecting text: from first to before last, cut at the text's end.
    xvt_ctl_set_text_sel(edit, 1, 3);
    // Positions 1 and 2 of "hello" are selected, as 3 is no longer included.
    EXPECT_EQ("el", widgetOf<QLineEdit>(edit)->selectedText().toStdString());
    xvt_ctl_set_text_sel(edit, 0, 0x7fff);
    EXPECT_EQ("hello", widgetOf<QLineEdit>(edit)->selectedText().toStdString());
    // The end 0x7fff is far behind the text and serves as "to the end": from position 2, "there"
    // gives "ere".
    xvt_ctl_set_text_sel(listEdit, 2, 0x7fff);
    EXPECT_EQ("ere", widgetOf<QComboBox>(listEdit)->lineEdit()->selectedText().toStdString());
}

TEST_F(XvtCtl, TheDefaultLookComesAndGoesWithoutTouchingOthers) {
    const WINDOW ok = ctl(WC_PUSHBUTTON, 1, RCT{10, 10, 34, 110}, "OK");
    const WINDOW cancel = ctl(WC_PUSHBUTTON, 2, RCT{40, 10, 64, 110}, "Cancel");
    const WINDOW check = ctl(WC_CHECKBOX, 3, RCT{70, 10, 90, 110});
    EXPECT_EQ(0, xvt_ctl_is_default(ok));
    xvt_ctl_set_default(ok, 1);
    EXPECT_EQ(1, xvt_ctl_is_default(ok));
    EXPECT_TRUE(widgetOf<QPushButton>(ok)->isDefault());
    // With autoDefault on, Qt would move the default look by itself to a focused button in a
    // dialog, against what the window has set.
    EXPECT_FALSE(widgetOf<QPushButton>(ok)->autoDefault());
    xvt_ctl_set_default(cancel, 1);
    EXPECT_EQ(1, xvt_ctl_is_default(ok)) << "the window moves the look itself";
    xvt_ctl_set_default(ok, 0);
    EXPECT_EQ(0, xvt_ctl_is_default(ok));
    EXPECT_FALSE(widgetOf<QPushButton>(ok)->isDefault());
    EXPECT_EQ(1, xvt_ctl_is_default(cancel));
    // Only push buttons have a default look; on a check box the call is ignored and the state
    // stays 0.
    xvt_ctl_set_default(check, 1);
    EXPECT_EQ(0, xvt_ctl_is_default(check));
}

TEST_F(XvtCtl, WindowOperationsWorkOnControls) {
    const WINDOW button = ctl(WC_PUSHBUTTON, 1, RCT{10, 10, 34, 110}, "Move me");
    const WINDOW hidden = ctl(WC_CHECKBOX, 2, RCT{40, 10, 60, 110}, "", CTL_FLAG_INVISIBLE);
    EXPECT_EQ(0, xvt_vobj_is_visible(hidden));
    xvt_vobj_set_visible(hidden, 1);
    EXPECT_EQ(1, xvt_vobj_is_visible(hidden));
    xvt_vobj_set_visible(button, 0);
    EXPECT_EQ(0, xvt_vobj_is_visible(button));
    xvt_vobj_set_visible(button, 1);
    xvt_vobj_set_enabled(button, 0);
    EXPECT_EQ(0, xvt_vobj_is_enabled(button));
    EXPECT_FALSE(client(button)->isEnabled());
    xvt_vobj_set_enabled(button, 1);
    EXPECT_EQ(1, xvt_vobj_is_enabled(button));

    const RCT moved{100, 50, 130, 250};
    xvt_vobj_move(button, &moved);
    RCT outer{}, inner{};
    EXPECT_EQ(moved, *xvt_vobj_get_outer_rect(button, &outer));
    EXPECT_EQ((RCT{0, 0, 30, 200}), *xvt_vobj_get_client_rect(button, &inner));
    EXPECT_EQ(QSize(200, 30), client(button)->size());
    // The point lies in the new rectangle, which covers 50 to 250 across and 100 to 130 down, but
    // outside the old one, so the widget itself has moved and not just the stored numbers.
    EXPECT_EQ(client(button), client(win)->childAt(QPoint(150, 115)));

    xvt_vobj_destroy(button);
    EXPECT_EQ(NULL_WIN, xvt_win_get_ctl(win, 1));
    EXPECT_EQ(0, xvt_vobj_is_valid(button));
    EXPECT_EQ(hidden, xvt_win_get_ctl(win, 2));
    // The id is free again.
    EXPECT_NE(NULL_WIN, ctl(WC_EDIT, 1));
}

TEST_F(XvtCtl, ScrollBarControlsReportToTheWindowAndLeaveThePositionToIt) {
    const WINDOW bar = ctl(WC_VSCROLL, 9, RCT{10, 300, 200, 316}, "");
    auto* qbar = widgetOf<QScrollBar>(bar);
    ASSERT_NE(nullptr, qbar);
    EXPECT_EQ(Qt::Vertical, qbar->orientation());
    EXPECT_EQ(Qt::Horizontal, widgetOf<QScrollBar>(ctl(WC_HSCROLL, 10))->orientation());
    xvt_sbar_set_range(bar, HVSCROLL, 0, 50);
    xvt_sbar_set_pos(bar, HVSCROLL, 20);
    int min = -1, max = -1;
    xvt_sbar_get_range(bar, HVSCROLL, &min, &max);
    EXPECT_EQ(0, min);
    EXPECT_EQ(50, max);
    EXPECT_EQ(20, xvt_sbar_get_pos(bar, HVSCROLL));
    EXPECT_TRUE(controlEvents().empty());

    // The action runs through Qt's own slider handling, which would normally change the value. The
    // event carries the unchanged position of 20, and the window has to work out the new one and
    // set it.
    qbar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    qbar->triggerAction(QAbstractSlider::SliderPageStepSub);
    const std::vector<EVENT> events = controlEvents();
    ASSERT_EQ(2u, events.size());
    EXPECT_EQ(9, events[0].v.ctl.id);
    EXPECT_EQ(WC_VSCROLL, events[0].v.ctl.ci.type);
    EXPECT_EQ(SC_LINE_DOWN, events[0].v.ctl.ci.v.scroll.what);
    EXPECT_EQ(20, events[0].v.ctl.ci.v.scroll.pos);
    EXPECT_EQ(SC_PAGE_UP, events[1].v.ctl.ci.v.scroll.what);
    EXPECT_EQ(20, xvt_sbar_get_pos(bar, HVSCROLL)) << "the handler moves the thumb";
    EXPECT_TRUE(eventsOf(win, E_VSCROLL).empty()) << "the window's own bars are another thing";
}

TEST_F(XvtCtl, AControlTakesAToolkitFontAndGivesItBack) {
    const WINDOW button = ctl(WC_PUSHBUTTON, 1);
    // Kept before any change, so that the end of the test can show that the control returns to
    // exactly this font.
    const QFont platform = client(button)->font();
    EXPECT_EQ(NULL_FNTID, xvt_ctl_get_font(button));
    XVT_FNTID bold = xvt_font_create();
    xvt_font_set_size(bold, 20);
    xvt_font_set_style(bold, XVT_FS_BOLD);
    xvt_ctl_set_font(button, bold);
    // Destroyed while the control uses it: the control must not depend on the caller's font id
    // staying alive.
    xvt_font_destroy(bold);
    const int dpi = static_cast<int>(xvt_vobj_get_attr(NULL_WIN, ATTR_SCREEN_VRES));
    EXPECT_TRUE(client(button)->font().bold());
    // Points become pixels at 72 points to the inch, and the added 36 rounds to the nearest. At 96
    // dpi, 20 points are (1920 + 36) / 72 = 27 pixels.
    EXPECT_EQ((20 * dpi + 36) / 72, client(button)->font().pixelSize());
    // The caller gets a font id that it has to destroy itself, as is done below.
    XVT_FNTID back = xvt_ctl_get_font(button);
    ASSERT_NE(NULL_FNTID, back);
    EXPECT_EQ(20, xvt_font_get_size(back));
    EXPECT_EQ(XVT_FS_BOLD, xvt_font_get_style(back));
    xvt_font_destroy(back);
    // NULL_FNTID removes the toolkit font; the getter then answers NULL_FNTID again, as it did
    // before a font was set.
    xvt_ctl_set_font(button, NULL_FNTID);
    EXPECT_EQ(NULL_FNTID, xvt_ctl_get_font(button));
    EXPECT_EQ(platform, client(button)->font());
}
