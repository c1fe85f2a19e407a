// A window and its menu: linking both sides, ownership, the menu bar of a real framework window
// on the offscreen platform, commands reaching WinMenuHit and the preparation before a menu
// shows (the native hook's user event "menu before").
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "menu_builder.h"
#include "support/trace_recorder.h"
#include "support/window_probe.h"
#include "task/hook/tsk_hook.h"
#include "tests/window/win_fixture.h"
#include "window/menus/men_menu.h"
#include "window/toolkit/xvt_menu.h"

using namespace menutest;

namespace {

using Texts = std::vector<std::string>;

// A window whose menu preparation is the test's.
class MenuWindow : public ProbeWindow {
public:
    // The base class runs first, so its entry in calls stands before anything the test's own
    // preparation causes. Without onBefore the window acts as a plain ProbeWindow.
    void WinMenuBefore(MenMenu* menu) override {
        ProbeWindow::WinMenuBefore(menu);
        if (onBefore)
            onBefore(menu);
    }
    std::function<void(MenMenu*)> onBefore;
};

std::string numberOf(WinWindow& window) {
    return std::to_string(window.WinNumber());
}

QMenu* activePopup() {
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

QStringList textsOf(const QWidget* widget) {
    QStringList texts;
    for (const QAction* action : widget->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

// Gives the first action with exactly this text, or null. Callers that use the result directly
// rely on the item being there.
QAction* actionNamed(const QWidget* widget, const QString& text) {
    for (QAction* action : widget->actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

// The menu has the shape "1(11 12! - 13) 2(21)". The caller owns it until a window takes it
// through WinMenuAttach.
MenMenu* newMenu() {
    auto* menu = new MenMenu(nullptr);
    fill(*menu, {{1, "File", {{11, "Open"}, {12, "Save", {}, false}, {0, nullptr}, {13, "Exit"}}},
                 {2, "Edit", {{21, "Cut"}}}});
    return menu;
}

} // namespace

TEST(WinMenuAttach, LinksBothSidesOnceAndRefusesSecondLinks) {
    ProbeWindow window;
    window.WinTitleSet("Doc");
    ProbeWindow other;
    MenMenu* menu = newMenu();
    MenMenu* second = newMenu();
    const std::string n = numberOf(window);
    const std::string o = numberOf(other);
    TraceRecorder traces;

    EXPECT_EQ(1, window.WinMenuAttach(menu));
    EXPECT_EQ(&window, menu->MenWindowGet());
    EXPECT_EQ(1, window.WinMenuAttach(menu)) << "the menu it already has";
    // A window with a menu refuses a different one, and the refused menu keeps a null window, so
    // neither side is left half linked.
    EXPECT_EQ(0, window.WinMenuAttach(second));
    EXPECT_EQ(nullptr, second->MenWindowGet());
    EXPECT_EQ(0, other.WinMenuAttach(menu));
    EXPECT_EQ(&window, menu->MenWindowGet());
    // Attaching null succeeds but leaves the window without a menu, which the detach on the next
    // line confirms by returning null.
    EXPECT_EQ(1, other.WinMenuAttach(nullptr)) << "a null menu links nothing";
    EXPECT_EQ(nullptr, other.WinMenuDetach());
    // Each attempt writes its "Attach Menu" line first, whether it succeeds or not; a refusal adds
    // its reason as a second line. The other window has no title, hence the empty quotes.
    EXPECT_EQ((Texts{"Attach Menu(" + n + ") 'Doc'", "Attach Menu(" + n + ") 'Doc'",
                     "Attach Menu(" + n + ") 'Doc'", "... window has existing menu",
                     "Attach Menu(" + o + ") ''", "... menu already in use",
                     "Attach Menu(" + o + ") ''", "Detach Menu(" + o + ") ''"}),
              traces.texts("Win"));

    // Detaching clears the link on both sides and hands the menu back to the caller; a second
    // detach finds nothing.
    EXPECT_EQ(menu, window.WinMenuDetach());
    EXPECT_EQ(nullptr, menu->MenWindowGet());
    EXPECT_EQ(nullptr, window.WinMenuDetach());
    // Detached, the menu can serve another window.
    EXPECT_EQ(1, other.WinMenuAttach(menu));
    EXPECT_EQ(menu, other.WinMenuDetach());
    // Neither menu belongs to a window now: the first was detached again and the second was never
    // accepted. The test has to delete both.
    delete menu;
    delete second;
}

TEST(WinMenuAttach, TheWindowOwnsItsMenuAndAMenuDeletedFirstUnlinksItself) {
    TraceRecorder traces;
    auto* window = new ProbeWindow;
    MenMenu* menu = newMenu();
    // The number is read now because the menu no longer exists when the trace is compared.
    const std::string m = std::to_string(menu->MenNumber());
    ASSERT_EQ(1, window->WinMenuAttach(menu));
    delete window;
    const Texts men = traces.texts("Men");
    EXPECT_EQ("Destructor(" + m + ")", men.back()) << "deleted with its window";

    ProbeWindow survivor;
    MenMenu* early = newMenu();
    ASSERT_EQ(1, survivor.WinMenuAttach(early));
    // The destructor has to clear the window's pointer. Otherwise the window would later delete
    // the same menu a second time.
    delete early;
    EXPECT_EQ(nullptr, survivor.WinMenuDetach()) << "the window forgot the deleted menu";
    MenMenu* next = newMenu();
    // This menu is left to the window, which deletes it at the end of the test.
    EXPECT_EQ(1, survivor.WinMenuAttach(next));
}

class WinMenuBar : public testing::Test {
protected:
    void SetUp() override {
        // The framework's hook hears the native window's creation and the presses on the bar.
        xvt_vobj_set_attr(NULL_WIN, ATTR_EVENT_HOOK, reinterpret_cast<intptr_t>(TskEventHook));
    }
    void TearDown() override {
        // Pop-ups can be stacked, so the loop closes the active one until none is left. The test's
        // local window has already been destroyed at this point.
        while (QMenu* menu = activePopup())
            menu->close();
        xvt_vobj_set_attr(NULL_WIN, ATTR_EVENT_HOOK, 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A shown framework window with the standard menu, made the way a module makes one.
    void create(MenuWindow& window) {
        // The menu is linked before the native window is created, so that creation itself puts it
        // on the bar. A failed ASSERT in this helper leaves only the helper, not the calling test.
        menu = newMenu();
        ASSERT_EQ(1, window.WinMenuAttach(menu));
        ASSERT_EQ(eWinWindowCreated, window.WinCreateRes(resSentinel));
        ASSERT_NE(NULL_WIN, window.WinXvtGet());
        QWidget* frame = WindowProbe(window.WinXvtGet()).frame();
        frame->show();
        frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
        bar = WindowProbe(window.WinXvtGet()).menuBar();
        ASSERT_NE(nullptr, bar);
        // Drops the events of creation and activation, so that tests can compare calls with just
        // what they cause themselves.
        window.calls.clear();
    }

    // Set by create. Like the menu below, it is for use only while the test's window lives.
    QMenuBar* bar = nullptr;
    MenMenu* menu = nullptr; // owned by the window
};

TEST_F(WinMenuBar, CreationShowsTheMenuAndCommandsReachWinMenuHit) {
    MenuWindow window;
    TraceRecorder traces;
    create(window);
    const std::string m = std::to_string(menu->MenNumber());
    const Texts men = traces.texts("Men");
    EXPECT_NE(men.end(), std::find(men.begin(), men.end(), "Update(" + m + "): Local"));

    // The tree read back from the toolkit belongs to the test and is freed by ToolkitTree.
    ToolkitTree shown(xvt_menu_get_tree(window.WinXvtGet()));
    EXPECT_EQ(shape(*menu), levelShape(shown.get()));
    EXPECT_EQ(QStringList({"File", "Edit"}), textsOf(bar));
    QMenu* file = bar->actions()[0]->menu();
    ASSERT_NE(nullptr, file);
    EXPECT_EQ(QStringList({"Open", "Save", "-", "Exit"}), textsOf(file));

    actionNamed(file, "Save")->trigger();
    EXPECT_TRUE(window.calls.empty()) << "a disabled item sends nothing";
    actionNamed(file, "Exit")->trigger();
    // The 13 after Before and After is the event's number, equal to the tag of Exit by chance:
    // choosing tag 14 in the next test gives Before 13 as well.
    EXPECT_EQ((Texts{"Before 13", "MenuHit menu 13 0 0", "After 13"}), window.calls);

    // The task window's menu is the global one.
    traces.clear();
    xvt_vobj_set_attr(NULL_WIN, ATTR_TASK_WINDOW, window.WinXvtGet());
    menu->MenWindowUpdate();
    // Reset before the check, so the attribute does not go on naming this window after the test.
    xvt_vobj_set_attr(NULL_WIN, ATTR_TASK_WINDOW, 0);
    EXPECT_EQ((Texts{"Update(" + m + "): Global"}), traces.texts("Men"));

    // Changes reach the bar when the window's menu is brought up to date.
    menu->MenEnable(12);
    menu->MenItemTextSet(13, "Quit");
    menu->MenWindowUpdate();
    // The sub-menu is fetched again, because the update may have replaced the QMenu that the
    // earlier pointer refers to.
    file = bar->actions()[0]->menu();
    EXPECT_TRUE(actionNamed(file, "Save")->isEnabled());
    EXPECT_NE(nullptr, actionNamed(file, "Quit"));
}

TEST_F(WinMenuBar, APressOnTheBarPreparesTheMenuBeforeItShows) {
    MenuWindow window;
    create(window);
    // Starts as true, so the check below also fails when onBefore was not called at all.
    bool popupWasShowing = true;
    window.onBefore = [&popupWasShowing](MenMenu* menu) {
        popupWasShowing = activePopup() != nullptr;
        menu->MenDisable(11);
        // The text is a format with its argument, giving "Recent 1". The new item 14 goes directly
        // behind Open, before Save.
        menu->MenAttachAfter(11, 14, 0, "Recent %d", 1);
        // The changes are made in the MenMenu; this call carries them to the native menu in time
        // for the pop-up.
        menu->MenWindowUpdate();
    };
    QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier,
                      bar->actionGeometry(bar->actions()[0]).center());
    ASSERT_TRUE(QTest::qWaitFor([] { return activePopup() != nullptr; }, 3000));
    EXPECT_FALSE(popupWasShowing);
    ASSERT_FALSE(window.calls.empty());
    // One press leads to exactly one preparation, wrapped in its own user event.
    EXPECT_EQ((Texts{"Before 19", "MenuBefore menu", "After 19"}), window.calls);

    QMenu* shown = activePopup();
    EXPECT_EQ(QStringList({"Open", "Recent 1", "Save", "-", "Exit"}), textsOf(shown));
    EXPECT_FALSE(actionNamed(shown, "Open")->isEnabled());
    window.calls.clear();
    // Keeps a further preparation from attaching a second item 14. The callback also refers to a
    // local variable of this test.
    window.onBefore = nullptr;
    actionNamed(shown, "Recent 1")->trigger();
    EXPECT_EQ((Texts{"Before 13", "MenuHit menu 14 0 0", "After 13"}), window.calls);
}
