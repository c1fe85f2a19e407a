// The pop-up menu: the sub-items of the menu's first item shown at a screen point through a
// temporary toolkit window; the chosen tag comes back, a dismissed menu gives nothing.
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "menu_builder.h"
#include "support/nobody_answers.h"
#include "support/trace_recorder.h"
#include "support/window_probe.h"
#include "window/menus/men_menu.h"
#include "window/toolkit/xvt.h"

using namespace menutest;

namespace {

char program[] = "zelkor";
// The count given to xvt_app_create is 1, so the closing null stays outside it, as in the argv of
// main.
char* arguments[] = {program, nullptr};

// Null stands for two cases: no pop-up is open, or the open one is not a QMenu.
QMenu* activePopup() {
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// Once the pop-up shows, notes its place and its texts and presses the keys on it.
struct Answer {
    QPoint at;
    QStringList texts;
    bool shown = false;
};

// Call this before MenPopUp. The zero timer fires only from an event loop, here the one that runs
// while MenPopUp waits for a choice. The keys are copied into the lambda, but the answer is kept
// by pointer and must outlive the timer.
void answerWith(Answer* answer, std::vector<Qt::Key> keys) {
    QTimer::singleShot(0, [answer, keys] {
        // If no menu shows within 3 seconds, shown stays false and no key is sent, so the test's
        // check of shown fails.
        if (!QTest::qWaitFor([] { return activePopup() != nullptr; }, 3000))
            return;
        QMenu* menu = activePopup();
        answer->shown = true;
        answer->at = menu->pos();
        // The place and texts are read before any key is sent, because Return or Escape closes the
        // menu. For the same reason the closing key comes last in the list.
        for (const QAction* action : menu->actions())
            answer->texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
        for (Qt::Key key : keys)
            QTest::keyClick(menu, key);
    });
}

class MenPopUpTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(1, xvt_app_create(1, arguments));
        // Counted after the toolkit has started, so that windows made by the start itself belong
        // to the baseline.
        windowsBefore = WindowProbe::windowCount();
    }
    void TearDown() override {
        // Compared before the deferred deletes are sent, so a window that goes only with this
        // flush is still in the state MenPopUp left it in.
        EXPECT_EQ(windowsBefore, WindowProbe::windowCount()) << "the temporary window is gone";
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    size_t windowsBefore = 0;
};

} // namespace

TEST_F(MenPopUpTest, ChosenItemGivesItsTagAtTheConvertedPoint) {
    MenMenu menu(nullptr);
    ASSERT_TRUE(fill(
        menu, {{1, "Popup", {{11, "One"}, {0, nullptr}, {12, "Two", {}, false}, {13, "Three"}}},
               {2, "Ignored", {{21, "Not shown"}}}}));
    const std::string n = std::to_string(menu.MenNumber());
    // Recording starts after the menu is filled, which keeps the traces of building it out of the
    // exact comparison below.
    TraceRecorder traces;
    Answer answer;
    // Down: One; Down: over the separator and the disabled Two to Three.
    answerWith(&answer, {Qt::Key_Down, Qt::Key_Down, Qt::Key_Return});
    short tag = -5;
    // 1400 and 2800 logical units are 100 and 200 pixels.
    EXPECT_EQ(1, menu.MenPopUp(LPNT{1400, 2800}, &tag));
    EXPECT_TRUE(answer.shown);
    EXPECT_EQ(QStringList({"One", "-", "Two", "Three"}), answer.texts);
    // LPNT takes the vertical value first: 1400 / 14 = 100 becomes y and 2800 / 14 = 200 becomes
    // x, hence (200, 100).
    EXPECT_EQ(QPoint(200, 100), answer.at);
    EXPECT_EQ(13, tag);
    EXPECT_EQ(
        std::vector<std::string>({"PopUp(" + n + "): Invoked", "PopUp(" + n + "): Menu Hit 13"}),
        traces.texts("Men"));
}

TEST_F(MenPopUpTest, DismissedPopUpLeavesTheTagUntouched) {
    MenMenu menu(nullptr);
    ASSERT_TRUE(fill(menu, {{1, "Popup", {{11, "One"}}}}));
    const std::string n = std::to_string(menu.MenNumber());
    TraceRecorder traces;
    Answer answer;
    answerWith(&answer, {Qt::Key_Escape});
    // No item has the tag -5, so finding it afterwards proves that the call did not write to the
    // tag.
    short tag = -5;
    EXPECT_EQ(0, menu.MenPopUp(LPNT{700, 700}, &tag));
    EXPECT_TRUE(answer.shown);
    EXPECT_EQ(-5, tag);
    EXPECT_EQ(
        std::vector<std::string>({"PopUp(" + n + "): Invoked", "PopUp(" + n + "): Cancelled"}),
        traces.texts("Men"));
}

TEST_F(MenPopUpTest, MenusWithoutASubMenuShowNothing) {
    struct Case {
        std::vector<Item> items;
        const char* trace;
    };
    // An empty menu has no first item at all. In the second case only item 2 has sub-items, which
    // does not help, since the pop-up is taken from the first item alone.
    const Case cases[] = {
        {{}, "... couldn't get Windows Menu"},
        {{{1, "No sub-items"}, {2, "Later", {{21, "Has"}}}},
         "... couldn't get Windows SubMenu !!!"},
    };
    for (const Case& c : cases) {
        MenMenu menu(nullptr);
        ASSERT_TRUE(fill(menu, c.items));
        TraceRecorder traces;
        short tag = -5;
        EXPECT_EQ(0, menu.MenPopUp(LPNT{0, 0}, &tag));
        EXPECT_EQ(-5, tag);
        const std::vector<std::string> lines = traces.texts("Men");
        // Stops the test before lines[1] is read from a shorter list.
        ASSERT_EQ(2u, lines.size());
        EXPECT_EQ(c.trace, lines[1]);
        EXPECT_EQ(nullptr, activePopup());
    }
}

TEST_F(MenPopUpTest, WithNobodyToChooseThePopUpIsToldAndDismissedAtOnce) {
    MenMenu menu(nullptr);
    ASSERT_TRUE(fill(menu, {{1, "Popup", {{11, "One"}, {0, nullptr}, {12, "Two", {}, false}}}}));
    const std::string n = std::to_string(menu.MenNumber());
    TraceRecorder traces;
    // No keys are scheduled here, so MenPopUp has to return by itself while this object lives.
    NobodyAnswers nobody;
    short tag = -5;
    EXPECT_EQ(0, menu.MenPopUp(LPNT{700, 700}, &tag));
    EXPECT_EQ(-5, tag);
    // The report names the first item and lists its sub-items: the disabled Two is included, the
    // separator is left out.
    EXPECT_EQ(std::vector<std::string>(
                  {"unattended pop-up menu \"Men: Popup\": One | Two -> nothing chosen"}),
              nobody.told());
    EXPECT_EQ(
        std::vector<std::string>({"PopUp(" + n + "): Invoked", "PopUp(" + n + "): Cancelled"}),
        traces.texts("Men"));
    EXPECT_EQ(nullptr, activePopup());
}
