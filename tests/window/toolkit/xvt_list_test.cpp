/*
 * Checks the list calls on the three kinds of list control: the list box, the list button and the
 * list edit. The fixture opens one window, and the tests create controls in it, fill them and
 * compare contents and selection as plain vectors of strings. Changes made by the program must
 * stay silent, while a simulated click or key must reach the window as an E_CONTROL event.
 * Recorded events therefore have to be cleared before each user action whose reports are counted.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/window/toolkit/xvt_window_fixture.h"
#include "window/toolkit/xvt_ctl.h"

namespace {

class XvtList : public XvtWindowTest {
protected:
    void SetUp() override {
        // The base has to be set up first, since the window is made with its help.
        XvtWindowTest::SetUp();
        win = make(W_DOC, RCT{40, 40, 340, 440});
        ASSERT_NE(NULL_WIN, win);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(client(win)));
        // Drops the events of creating and showing the window, so that a test sees just what it
        // causes itself.
        seen.clear();
    }

    // Controls made here share one rectangle, so several in a test lie on top of each other. The
    // id comes back in the control's events and tells them apart.
    WINDOW list(WIN_TYPE type, int32_t id, uint32_t flags = 0, const char* title = "") {
        const RCT rct{10, 10, 200, 200};
        return xvt_ctl_create(type, &rct, title, win, flags, 0, id);
    }
    // Takes over the list: the texts are copied out before it is destroyed, so the caller must not
    // use it again.
    static std::vector<std::string> texts(SLIST slist) {
        std::vector<std::string> out;
        for (SLIST_ELT e = xvt_slist_get_first(slist); e; e = xvt_slist_get_next(slist, e))
            out.push_back(xvt_slist_get(slist, e, nullptr));
        xvt_slist_destroy(slist);
        return out;
    }
    static std::vector<std::string> all(WINDOW ctl) { return texts(xvt_list_get_all(ctl)); }
    static std::vector<std::string> selected(WINDOW ctl) { return texts(xvt_list_get_sel(ctl)); }
    // A failed ASSERT ends this helper but not the test that called it. Index -1 appends, which
    // keeps the items in the order given.
    static void fill(WINDOW ctl, std::initializer_list<const char*> items) {
        for (const char* item : items)
            ASSERT_EQ(1, xvt_list_add(ctl, -1, item));
    }
    // Controls report to the window that holds them, so the events are looked up under the window
    // and not under the control.
    std::vector<EVENT> controlEvents() const { return eventsOf(win, E_CONTROL); }

    WINDOW win = NULL_WIN;
};

using Texts = std::vector<std::string>;

} // namespace

TEST_F(XvtList, ItemsGoWhereTheIndexSaysInEveryKindOfList) {
    // The type also serves as the id, which gives the three controls different ids in the one
    // window.
    for (WIN_TYPE type : {WC_LBOX, WC_LISTBUTTON, WC_LISTEDIT}) {
        SCOPED_TRACE(type);
        const WINDOW ctl = list(type, type);
        ASSERT_NE(NULL_WIN, ctl);
        EXPECT_EQ(0, xvt_list_count_all(ctl));
        EXPECT_EQ(1, xvt_list_add(ctl, -1, "b"));
        EXPECT_EQ(1, xvt_list_add(ctl, 0, "a"));
        EXPECT_EQ(1, xvt_list_add(ctl, 99, "d")) << "beyond the end appends";
        // At this point the list is a, b, d; index 2 puts the new item before d.
        EXPECT_EQ(1, xvt_list_add(ctl, 2, "c"));
        // The cast picks the overload for a text, because a bare nullptr would fit the one for an
        // SLIST too.
        EXPECT_EQ(0, xvt_list_add(ctl, 0, static_cast<const char*>(nullptr)));
        EXPECT_EQ((Texts{"a", "b", "c", "d"}), all(ctl));
        EXPECT_EQ(4, xvt_list_count_all(ctl));

        SLIST more = xvt_slist_create();
        // A null element as the position appends, so x stays before y.
        xvt_slist_add_at_elt(more, nullptr, "x", 0);
        xvt_slist_add_at_elt(more, nullptr, "y", 0);
        // Inserts the whole list from index 1 on, in its own order, and moves b and its followers
        // back by two.
        EXPECT_EQ(1, xvt_list_add(ctl, 1, more));
        // The caller still owns the list. The control keeps its own texts, as the check after the
        // destruction shows.
        xvt_slist_destroy(more);
        EXPECT_EQ((Texts{"a", "x", "y", "b", "c", "d"}), all(ctl));

        char buffer[8];
        EXPECT_EQ(1, xvt_list_get_elt(ctl, 2, buffer, sizeof buffer));
        EXPECT_STREQ("y", buffer);
        // With six items the last index is 5, so 6 is the first one refused. A buffer of size 0 is
        // refused as well, as it has no room even for the terminator.
        EXPECT_EQ(0, xvt_list_get_elt(ctl, 6, buffer, sizeof buffer));
        EXPECT_EQ(0, xvt_list_get_elt(ctl, -1, buffer, sizeof buffer));
        EXPECT_EQ(0, xvt_list_get_elt(ctl, 0, buffer, 0));

        EXPECT_EQ(1, xvt_list_rem(ctl, 1));
        EXPECT_EQ(0, xvt_list_rem(ctl, 9));
        EXPECT_EQ((Texts{"a", "y", "b", "c", "d"}), all(ctl));
        EXPECT_EQ(1, xvt_list_clear(ctl));
        EXPECT_EQ(0, xvt_list_count_all(ctl));
        EXPECT_TRUE(all(ctl).empty());
    }
    // Stands after the loop, so it covers the changes to all three controls.
    EXPECT_TRUE(controlEvents().empty()) << "the program's changes are not reported";
}

TEST_F(XvtList, LongTextsAreCutToTheBuffer) {
    const WINDOW ctl = list(WC_LBOX, 1);
    fill(ctl, {"abcdefghij", "caf\xe9"});
    // Five bytes hold four characters and the terminator, which cuts the text to abcd. The call
    // still reports success.
    char buffer[5];
    EXPECT_EQ(1, xvt_list_get_elt(ctl, 0, buffer, sizeof buffer));
    EXPECT_STREQ("abcd", buffer);
    char latin[8];
    EXPECT_EQ(1, xvt_list_get_elt(ctl, 1, latin, sizeof latin));
    EXPECT_STREQ("caf\xe9", latin) << "texts are Latin-1 both ways";
    xvt_list_set_sel(ctl, 0, 1);
    // The size passed counts, not the size of the array: 3 leaves room for two characters.
    EXPECT_EQ(1, xvt_list_get_first_sel(ctl, buffer, 3));
    EXPECT_STREQ("ab", buffer);
}

TEST_F(XvtList, ASingleSelectionListHasOneSelectedItem) {
    for (WIN_TYPE type : {WC_LBOX, WC_LISTBUTTON, WC_LISTEDIT}) {
        SCOPED_TRACE(type);
        const WINDOW ctl = list(type, type);
        fill(ctl, {"one", "two", "three"});
        EXPECT_EQ(0, xvt_list_count_sel(ctl)) << "a new list has no selection";
        EXPECT_EQ(-1, xvt_list_get_sel_index(ctl));
        char buffer[16] = "unchanged";
        EXPECT_EQ(0, xvt_list_get_first_sel(ctl, buffer, sizeof buffer));

        EXPECT_EQ(1, xvt_list_set_sel(ctl, 1, 1));
        // Selecting item 2 takes the selection away from item 1 without an explicit clearing.
        EXPECT_EQ(1, xvt_list_set_sel(ctl, 2, 1));
        EXPECT_EQ(1, xvt_list_count_sel(ctl));
        EXPECT_EQ(2, xvt_list_get_sel_index(ctl));
        EXPECT_EQ(0, xvt_list_is_sel(ctl, 1));
        EXPECT_EQ(1, xvt_list_is_sel(ctl, 2));
        EXPECT_EQ(0, xvt_list_is_sel(ctl, 7));
        EXPECT_EQ((Texts{"three"}), selected(ctl));
        EXPECT_EQ(1, xvt_list_get_first_sel(ctl, buffer, sizeof buffer));
        EXPECT_STREQ("three", buffer);

        EXPECT_EQ(0, xvt_list_set_sel(ctl, 3, 1)) << "no such item";
        // Index -1 stands for all items. Selecting all is refused here because the list holds one
        // selection, but clearing all with -1 works, as shown further down.
        EXPECT_EQ(0, xvt_list_set_sel(ctl, -1, 1)) << "one item at most";
        EXPECT_EQ(1, xvt_list_set_sel(ctl, 1, 0)) << "clearing another item keeps this one";
        EXPECT_EQ(2, xvt_list_get_sel_index(ctl));
        EXPECT_EQ(1, xvt_list_set_sel(ctl, 2, 0));
        EXPECT_EQ(-1, xvt_list_get_sel_index(ctl));
        xvt_list_set_sel(ctl, 0, 1);
        EXPECT_EQ(1, xvt_list_set_sel(ctl, -1, 0));
        EXPECT_EQ(0, xvt_list_count_sel(ctl));
    }
    EXPECT_TRUE(controlEvents().empty());
}

TEST_F(XvtList, AMultipleSelectionListBoxSelectsAnyItems) {
    const WINDOW ctl = list(WC_LBOX, 1, CTL_FLAG_MULTIPLE);
    fill(ctl, {"a", "b", "c", "d"});
    // The later item is selected first, to show that the results follow the list's order and not
    // the order of selection.
    xvt_list_set_sel(ctl, 3, 1);
    xvt_list_set_sel(ctl, 1, 1);
    EXPECT_EQ(2, xvt_list_count_sel(ctl));
    EXPECT_EQ(1, xvt_list_get_sel_index(ctl)) << "the first in the list's order";
    EXPECT_EQ((Texts{"b", "d"}), selected(ctl));
    xvt_list_set_sel(ctl, 3, 0);
    EXPECT_EQ((Texts{"b"}), selected(ctl));
    EXPECT_EQ(1, xvt_list_set_sel(ctl, -1, 1));
    EXPECT_EQ(4, xvt_list_count_sel(ctl));
    // Removing a selected item removes it from the selection.
    xvt_list_rem(ctl, 0);
    // All four were selected; removing a leaves three, and the others keep their selection
    // although their indexes moved down by one.
    EXPECT_EQ((Texts{"b", "c", "d"}), selected(ctl));
    EXPECT_EQ(1, xvt_list_set_sel(ctl, -1, 0));
    EXPECT_EQ(0, xvt_list_count_sel(ctl));
}

TEST_F(XvtList, AListEditKeepsItsTextWhileItsListChanges) {
    const WINDOW ctl = list(WC_LISTEDIT, 1, 0, "typed");
    fill(ctl, {"first", "second"});
    char title[32];
    EXPECT_STREQ("typed", xvt_vobj_get_title(ctl, title, sizeof title));
    // Selecting an item replaces the typed text with the item's text.
    xvt_list_set_sel(ctl, 1, 1);
    EXPECT_STREQ("second", xvt_vobj_get_title(ctl, title, sizeof title));
    // This text matches no item, so it has to survive on its own when the list is cleared.
    xvt_vobj_set_title(ctl, "mine");
    xvt_list_clear(ctl);
    EXPECT_STREQ("mine", xvt_vobj_get_title(ctl, title, sizeof title));
    // Reads the widget as well, so that the title and what the user sees cannot drift apart.
    EXPECT_EQ("mine", qobject_cast<QComboBox*>(client(ctl))->currentText().toStdString());

    // A list button's title is its current item.
    const WINDOW button = list(WC_LISTBUTTON, 2);
    fill(button, {"red", "green"});
    xvt_list_set_sel(button, 1, 1);
    EXPECT_STREQ("green", xvt_vobj_get_title(button, title, sizeof title));
    // Setting the title selects the item with that text, here moving the selection from index 1 to
    // 0.
    xvt_vobj_set_title(button, "red");
    EXPECT_EQ(0, xvt_list_get_sel_index(button));
}

TEST_F(XvtList, OtherControlsAreNoLists) {
    const RCT rct{10, 10, 30, 100};
    const WINDOW button = xvt_ctl_create(WC_PUSHBUTTON, &rct, "b", win, 0, 0, 1);
    EXPECT_EQ(0, xvt_list_add(button, -1, "x"));
    EXPECT_EQ(0, xvt_list_count_all(button));
    // A control that is no list gives a null pointer and not an empty list.
    EXPECT_EQ(nullptr, xvt_list_get_all(button));
    EXPECT_EQ(-1, xvt_list_get_sel_index(button));
    // An invalid handle and, below, a plain window are refused in the same way as the button.
    EXPECT_EQ(0, xvt_list_set_sel(0x7fffff, 0, 1));
    EXPECT_EQ(0, xvt_list_clear(win));
    xvt_list_suspend(button);
    // Suspending works by switching off the widget's updates; doing that to a button would stop it
    // from being repainted.
    EXPECT_TRUE(client(button)->updatesEnabled());
}

TEST_F(XvtList, SuspendingStopsShowingChangesUntilResumed) {
    const WINDOW ctl = list(WC_LBOX, 1);
    xvt_list_suspend(ctl);
    EXPECT_FALSE(client(ctl)->updatesEnabled());
    fill(ctl, {"a", "b"});
    xvt_list_resume(ctl);
    EXPECT_TRUE(client(ctl)->updatesEnabled());
    // Items added while suspended are in the list all the same; just their display waited.
    EXPECT_EQ(2, xvt_list_count_all(ctl));
}

TEST_F(XvtList, TheUsersChoiceIsReportedToTheWindow) {
    const WINDOW box = list(WC_LBOX, 3);
    fill(box, {"alpha", "beta", "gamma"});
    auto* qbox = qobject_cast<QListWidget*>(client(box));
    ASSERT_NE(nullptr, qbox);
    // The item's rectangle is in viewport coordinates, so the clicks below go to the viewport and
    // not to the list widget.
    const QPoint beta = qbox->visualItemRect(qbox->item(1)).center();
    QTest::mouseClick(qbox->viewport(), Qt::LeftButton, {}, beta);
    EXPECT_EQ(1, xvt_list_get_sel_index(box));
    std::vector<EVENT> events = controlEvents();
    // One click must give exactly one report, although it changes the selection and is a click at
    // the same time.
    ASSERT_EQ(1u, events.size());
    EXPECT_EQ(3, events[0].v.ctl.id);
    EXPECT_EQ(WC_LBOX, events[0].v.ctl.ci.type);
    EXPECT_EQ(box, events[0].v.ctl.ci.win);
    EXPECT_EQ(0, events[0].v.ctl.ci.v.lbox.dbl_click);

    seen.clear();
    QTest::mouseDClick(qbox->viewport(), Qt::LeftButton, {}, beta);
    events = controlEvents();
    ASSERT_FALSE(events.empty());
    // A simulated double-click contains ordinary clicks too, which may be reported first. So the
    // last event is the one that must carry the mark.
    EXPECT_EQ(1, events.back().v.ctl.ci.v.lbox.dbl_click);

    const WINDOW combo = list(WC_LISTBUTTON, 4);
    fill(combo, {"x", "y"});
    // Cleared after the filling, so that the count below holds just what the key causes.
    seen.clear();
    auto* qcombo = qobject_cast<QComboBox*>(client(combo));
    ASSERT_NE(nullptr, qcombo);
    xvt_scr_set_focus_vobj(combo);
    // Focus may arrive later than the call that asks for it, so the test waits before it sends the
    // key.
    ASSERT_TRUE(QTest::qWaitFor([&] { return qcombo->hasFocus(); }));
    QTest::keyClick(qcombo, Qt::Key_Down);
    // A new list has no selection, index -1, so one step down reaches the first item.
    EXPECT_EQ(0, xvt_list_get_sel_index(combo));
    events = controlEvents();
    ASSERT_EQ(1u, events.size());
    EXPECT_EQ(4, events[0].v.ctl.id);
    EXPECT_EQ(WC_LISTBUTTON, events[0].v.ctl.ci.type);
    // The combo box uses the key itself; the window must not get it as a character as well.
    EXPECT_TRUE(eventsOf(win, E_CHAR).empty()) << "a list keeps its arrows";
}
