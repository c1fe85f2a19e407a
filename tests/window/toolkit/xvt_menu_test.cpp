// The toolkit's menus on Qt: a window's menu bar from a menu tree, commands, the preparation
// the native hook hears before a menu shows, and pop-up menus.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "window/toolkit/xvt.h"
#include "window/toolkit/xvt_menu.h"
#include "window/toolkit/xvt_res.h"
#include "window/toolkit/xvt_window_p.h"

namespace {

char program[] = "zelkor";
char* arguments[] = {program, nullptr};

// A menu tree written as nested items; texts and arrays are toolkit allocations, as the
// toolkit's trees always are.
struct Item {
    MENU_TAG tag;
    const char* text; // null: a separator
    bool enabled = true;
    bool checked = false;
    std::vector<Item> children = {};
    int16_t key = 0;
};

// Turns one level of items into a toolkit array and calls itself for the children, so the depth of
// the literal is the depth of the tree. An item without children gets a null child, not an empty
// level. The caller owns the result and puts it in a Tree to have it freed.
MENU_ITEM* build(const std::vector<Item>& items) {
    // One slot more than there are items, left zeroed, ends the level: the four entries of File
    // take five slots, and an empty list still gives a level that holds just its end.
    auto* level = static_cast<MENU_ITEM*>(xvt_mem_zalloc(sizeof(MENU_ITEM) * (items.size() + 1)));
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& from = items[i];
        MENU_ITEM& to = level[i];
        to.tag = from.tag;
        to.mkey = from.key;
        to.enabled = from.enabled;
        to.checked = from.checked;
        to.checkable = 1;
        // A separator written as {0, nullptr} has tag 0 and no text like the zeroed end slot, so
        // the flags set here are what tells the two apart.
        to.separator = from.text == nullptr;
        if (from.text) {
            to.text = static_cast<char*>(xvt_mem_alloc(std::strlen(from.text) + 1));
            std::strcpy(to.text, from.text);
        }
        to.child = from.children.empty() ? nullptr : build(from.children);
    }
    return level;
}

// Lets a Tree release toolkit memory through the toolkit's own call, as the arrays and texts come
// from xvt_mem_zalloc and xvt_mem_alloc and not from new.
struct TreeFree {
    void operator()(MENU_ITEM* tree) const { xvt_res_free_menu_tree(tree); }
};
using Tree = std::unique_ptr<MENU_ITEM, TreeFree>;

// File (Open, a disabled Save, a separator, a checked Auto), Edit (key 'E', a sub-menu), and a
// top-level item without sub-items.
std::vector<Item> standardItems() {
    // The tests reach these entries by position, for example items[0].children[0] for Open and
    // items[1] for Edit, so a change of order here has to be followed there. A tilde in a text is
    // expected as Qt's ampersand in the bar, and Edit gets its mnemonic from the key 'E', as its
    // text has no tilde.
    return {
        {10,
         "~File",
         true,
         false,
         {{11, "~Open"}, {12, "~Save", false}, {0, nullptr}, {13, "~Auto", true, true}}},
        {20, "Edit", true, false, {{21, "Cut"}, {22, "More", true, false, {{23, "Deep"}}}}, 'E'},
        {30, "Tools && Co"},
    };
}

struct Command {
    WINDOW win;
    int16_t tag;
};
// Global, because the window handler is a plain function that cannot reach the fixture. SetUp
// empties it, so the counts in a test start at zero.
std::vector<Command> commands;

// Keeps the commands in the order of their arrival; other events are let through without a trace,
// although the windows are made with EM_ALL.
int32_t handler(intptr_t win, EVENT* event) {
    if (event->type == E_COMMAND)
        commands.push_back({win, event->v.cmd.tag});
    return 0;
}

// The native hook of the tests: records the preparation messages and runs the test's reaction.
struct Prepared {
    HWND window;
    unsigned wParam;
    bool popupShowing; // a menu was already on screen when the hook heard of the press
};
std::vector<Prepared> prepared;
// What a test wants done while the hook is still handling the press, normally a new menu tree for
// the window. Empty means that the hook just records.
std::function<void()> onPrepare;

// The record is made before onPrepare runs, so popupShowing tells the state at the moment the
// message came and not what the reaction made of it.
short hook(HWND window, unsigned message, unsigned wParam, unsigned long, long* result) {
    *result = 0;
    if (message == NM_NCLBUTTONDOWN) {
        prepared.push_back({window, wParam, QApplication::activePopupWidget() != nullptr});
        if (onPrepare)
            onPrepare();
    }
    return 1;
}

// Null when no popup is open and also when the open popup is not a QMenu.
QMenu* activePopup() {
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// Keeps the event loop running while it waits, at most three seconds, and answers false if no menu
// has come up by then.
bool waitForPopup() {
    return QTest::qWaitFor([] { return activePopup() != nullptr; }, 3000);
}

// Closing one menu can leave the menu that opened it as the active popup, so this goes on until
// none is left.
void closePopups() {
    while (QMenu* menu = activePopup())
        menu->close();
}

// Works on a bar as well as on a menu, since both hold their entries as widget actions. Texts come
// back raw, with the ampersand of the mnemonic still in them.
QStringList textsOf(const QWidget* widget) {
    QStringList texts;
    for (const QAction* action : widget->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

// The text has to match exactly, mnemonic included: "&Open" finds the item, "Open" does not. The
// callers use the result without a check, so a text that is not there ends the test run and not
// just one expectation.
QAction* actionNamed(const QWidget* widget, const QString& text) {
    for (QAction* action : widget->actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

class XvtMenu : public testing::Test {
protected:
    // The records and the reaction are globals shared by the tests, so they are reset before the
    // hook is installed. The hook is set on NULL_WIN and therefore hears of the windows of the
    // whole toolkit.
    void SetUp() override {
        ASSERT_EQ(1, xvt_app_create(1, arguments));
        commands.clear();
        prepared.clear();
        onPrepare = nullptr;
        xvt_vobj_set_attr(NULL_WIN, ATTR_EVENT_HOOK, reinterpret_cast<intptr_t>(hook));
    }
    // Menus close while their windows still exist, and the reaction goes before the windows do,
    // because it holds the handle of a window that is about to be destroyed.
    void TearDown() override {
        closePopups();
        onPrepare = nullptr;
        for (WINDOW win : made)
            xvt_vobj_destroy(win);
        xvt_vobj_set_attr(NULL_WIN, ATTR_EVENT_HOOK, 0);
        // Widgets released with deleteLater wait for this event; running it here keeps them from
        // reaching into the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The rectangle is given as top, left, bottom, right, so the window is 400 wide and 200 high.
    // Windows made here are destroyed by TearDown.
    WINDOW make(uint32_t flags = 0, WINDOW parent = NULL_WIN) {
        const RCT rect{40, 40, 240, 440};
        const WINDOW win =
            xvt_win_create(W_DOC, &rect, "Menus", 0, parent, flags, EM_ALL, handler, 0);
        if (win != NULL_WIN)
            made.push_back(win);
        return win;
    }

    // A shown, active window with the standard menu bar.
    WINDOW makeWithBar() {
        // The tree is freed on return, so the bar has to live on the window's own copy. The window
        // is made active because the tests open menus with Alt and a mnemonic, which Qt gives to
        // the active window.
        const WINDOW win = make();
        Tree tree(build(standardItems()));
        EXPECT_EQ(1, xvt_menu_set_tree(win, tree.get()));
        QWidget* frame = xvtWindowFind(win)->frame();
        frame->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(frame));
        return win;
    }

    // The window must exist, as the lookup is not checked. The result is null when the window has
    // no bar.
    static QMenuBar* barOf(WINDOW win) { return xvtWindowFind(win)->menuBar.data(); }

    std::vector<WINDOW> made;
};

// Walks both levels in step and goes down into the children. An ASSERT that fails leaves just the
// current level; the caller goes on with its next item.
void expectSameLevel(const MENU_ITEM* a, const MENU_ITEM* b) {
    int i = 0;
    for (; !xvt_res_menu_item_is_end(&a[i]); ++i) {
        ASSERT_FALSE(xvt_res_menu_item_is_end(&b[i])) << "item " << i;
        EXPECT_EQ(a[i].tag, b[i].tag);
        EXPECT_STREQ(a[i].text ? a[i].text : "(null)", b[i].text ? b[i].text : "(null)");
        EXPECT_NE(a[i].text != nullptr && a[i].text == b[i].text, true) << "texts are copies";
        EXPECT_EQ(a[i].mkey, b[i].mkey);
        EXPECT_EQ(a[i].enabled, b[i].enabled);
        EXPECT_EQ(a[i].checked, b[i].checked);
        EXPECT_EQ(a[i].separator, b[i].separator);
        // Has to stop the level on a difference, since the recursion below reads both children.
        ASSERT_EQ(a[i].child == nullptr, b[i].child == nullptr);
        if (a[i].child)
            expectSameLevel(a[i].child, b[i].child);
    }
    // The loop follows the end of a, so surplus items in b would go unnoticed without this.
    EXPECT_TRUE(xvt_res_menu_item_is_end(&b[i]));
}

} // namespace

TEST_F(XvtMenu, TreeIsCopiedInAndOutAndANullTreeRemovesTheBar) {
    const WINDOW win = make();
    EXPECT_EQ(nullptr, xvt_menu_get_tree(win));
    Tree tree(build(standardItems()));
    ASSERT_EQ(1, xvt_menu_set_tree(win, tree.get()));
    Tree back(xvt_menu_get_tree(win));
    ASSERT_TRUE(back);
    expectSameLevel(tree.get(), back.get());
    ASSERT_NE(nullptr, barOf(win));

    ASSERT_EQ(1, xvt_menu_set_tree(win, nullptr));
    EXPECT_EQ(nullptr, xvt_menu_get_tree(win));
    // The old bar is released by a deferred deletion, so the window's pointer to it is checked
    // after that has run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(nullptr, barOf(win));
}

TEST_F(XvtMenu, OnlyTopLevelWindowsCarryAMenuBar) {
    const WINDOW parent = make();
    const RCT rect{5, 5, 50, 50};
    const WINDOW child = xvt_win_create(W_PLAIN, &rect, "Child", 0, parent, 0, EM_ALL, handler, 0);
    ASSERT_NE(NULL_WIN, child);
    Tree tree(build(standardItems()));
    EXPECT_EQ(0, xvt_menu_set_tree(child, tree.get()));
    EXPECT_EQ(nullptr, xvt_menu_get_tree(child));
    EXPECT_EQ(0, xvt_menu_set_tree(static_cast<WINDOW>(0x7fffff), tree.get()));
    // A handle that was valid once is refused like one that was not. It stays in made, so TearDown
    // passes it to xvt_vobj_destroy a second time.
    const WINDOW stale = make();
    xvt_vobj_destroy(stale);
    EXPECT_EQ(0, xvt_menu_set_tree(stale, tree.get()));
    EXPECT_EQ(nullptr, xvt_menu_get_tree(stale));
}

TEST_F(XvtMenu, BarShowsTextsMnemonicsStatesSeparatorsAndSubMenus) {
    const WINDOW win = makeWithBar();
    QMenuBar* bar = barOf(win);
    ASSERT_NE(nullptr, bar);
    EXPECT_EQ(QStringList({"&File", "&Edit", "Tools && Co"}), textsOf(bar));

    QMenu* file = bar->actions()[0]->menu();
    ASSERT_NE(nullptr, file);
    EXPECT_EQ(QStringList({"&Open", "&Save", "-", "&Auto"}), textsOf(file));
    EXPECT_TRUE(actionNamed(file, "&Open")->isEnabled());
    EXPECT_FALSE(actionNamed(file, "&Save")->isEnabled());
    EXPECT_TRUE(actionNamed(file, "&Auto")->isChecked());
    EXPECT_FALSE(actionNamed(file, "&Open")->isChecked());

    QMenu* edit = bar->actions()[1]->menu();
    ASSERT_NE(nullptr, edit);
    QMenu* more = actionNamed(edit, "More")->menu();
    ASSERT_NE(nullptr, more);
    EXPECT_EQ(QStringList({"Deep"}), textsOf(more));
    EXPECT_EQ(nullptr, bar->actions()[2]->menu());

    // The client area starts below the bar.
    XvtWindow* window = xvtWindowFind(win);
    // QRect::bottom() is the last row inside the rectangle: a bar of 20 rows from 0 has its bottom
    // at 19, and a client area from row 20 passes.
    EXPECT_GE(window->widget()->geometry().top(), bar->geometry().bottom());
}

TEST_F(XvtMenu, ChoosingAnItemSendsItsTagAndDisabledItemsSendNothing) {
    const WINDOW win = makeWithBar();
    QWidget* frame = xvtWindowFind(win)->frame();

    // Alt with the mnemonic opens File with its first item, Open, active.
    QTest::keyClick(frame->windowHandle(), Qt::Key_F, Qt::AltModifier);
    ASSERT_TRUE(waitForPopup());
    QMenu* file = activePopup();
    EXPECT_EQ(QStringList({"&Open", "&Save", "-", "&Auto"}), textsOf(file));
    QTest::keyClick(file, Qt::Key_Return);
    ASSERT_EQ(1u, commands.size());
    EXPECT_EQ(win, commands[0].win);
    EXPECT_EQ(11, commands[0].tag);

    // Disabled Save cannot be chosen, neither by its action nor by the keyboard.
    QMenu* fileMenu = barOf(win)->actions()[0]->menu();
    actionNamed(fileMenu, "&Save")->trigger();
    EXPECT_EQ(1u, commands.size());

    // The checked item reports its tag and keeps its check mark: the tree decides.
    QAction* autoItem = actionNamed(fileMenu, "&Auto");
    // Triggering a checkable QAction flips its check mark, so without the toolkit putting it back
    // Auto would be unchecked after this.
    autoItem->trigger();
    ASSERT_EQ(2u, commands.size());
    EXPECT_EQ(13, commands[1].tag);
    EXPECT_TRUE(autoItem->isChecked());

    // Deep sub-menus and plain top-level items send their tags too.
    QMenu* more = actionNamed(barOf(win)->actions()[1]->menu(), "More")->menu();
    actionNamed(more, "Deep")->trigger();
    barOf(win)->actions()[2]->trigger();
    ASSERT_EQ(4u, commands.size());
    EXPECT_EQ(23, commands[2].tag);
    EXPECT_EQ(30, commands[3].tag);
}

TEST_F(XvtMenu, APressOnTheBarTellsTheHookFirstAndTheMenuShowsWhatItPrepared) {
    const WINDOW win = makeWithBar();
    // Runs inside the hook, in the middle of the press. The tree made here is gone when the lambda
    // returns, so the menu that shows next must come from the window's copy.
    onPrepare = [win]() {
        // The program's preparation: Open becomes disabled, an item is added.
        std::vector<Item> items = standardItems();
        items[0].children[0].enabled = false;
        items[0].children.push_back({14, "Recent"});
        Tree tree(build(items));
        xvt_menu_set_tree(win, tree.get());
    };
    QMenuBar* bar = barOf(win);
    // Taken before the press, while the bar still has its old entries; the reaction leaves File in
    // first place.
    const QPoint onFile = bar->actionGeometry(bar->actions()[0]).center();
    QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, onFile);
    ASSERT_TRUE(waitForPopup());

    ASSERT_EQ(1u, prepared.size()) << "one preparation for one press";
    EXPECT_EQ(xvt_native_handle(win), prepared[0].window);
    EXPECT_EQ(unsigned(NM_HT_MENU), prepared[0].wParam);
    EXPECT_FALSE(prepared[0].popupShowing);
    QMenu* shown = activePopup();
    EXPECT_EQ(QStringList({"&Open", "&Save", "-", "&Auto", "Recent"}), textsOf(shown));
    EXPECT_FALSE(actionNamed(shown, "&Open")->isEnabled());
    actionNamed(shown, "Recent")->trigger();
    ASSERT_EQ(1u, commands.size());
    EXPECT_EQ(14, commands[0].tag);
}

TEST_F(XvtMenu, AMenuOpenedFromTheKeyboardIsPreparedBeforeItShows) {
    const WINDOW win = makeWithBar();
    onPrepare = [win]() {
        std::vector<Item> items = standardItems();
        items[1].children = {{24, "Prepared"}, {25, "Twice"}};
        Tree tree(build(items));
        xvt_menu_set_tree(win, tree.get());
    };
    QTest::keyClick(xvtWindowFind(win)->frame()->windowHandle(), Qt::Key_E, Qt::AltModifier);
    ASSERT_TRUE(waitForPopup());
    ASSERT_EQ(1u, prepared.size());
    EXPECT_FALSE(prepared[0].popupShowing);
    QMenu* shown = activePopup();
    EXPECT_EQ(QStringList({"Prepared", "Twice"}), textsOf(shown));
    // Opened by its mnemonic, the menu starts on its first item, so one Down moves from 24 to 25.
    QTest::keyClick(shown, Qt::Key_Down);
    QTest::keyClick(shown, Qt::Key_Return);
    ASSERT_EQ(1u, commands.size());
    EXPECT_EQ(25, commands[0].tag);
}

TEST_F(XvtMenu, APreparationThatReshapesTheBarLeavesAConsistentBar) {
    const WINDOW win = makeWithBar();
    onPrepare = [win]() {
        // A new first menu, and Tools gains sub-items: every place changes its content.
        std::vector<Item> items = standardItems();
        items.insert(items.begin(), {5, "New", true, false, {{6, "Top"}}});
        // After the insertion Tools has moved from index 2 to index 3.
        items[3].children = {{31, "Tool"}};
        Tree tree(build(items));
        xvt_menu_set_tree(win, tree.get());
    };
    QMenuBar* bar = barOf(win);
    // The press hits Edit, which is entry 1 at this moment; once the reaction has run, entry 1 is
    // File. Any menu will do here, as the test is about the bar that remains. The pointer to the
    // bar is used again below, so a new tree has to change the bar in place.
    QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier,
                      bar->actionGeometry(bar->actions()[1]).center());
    ASSERT_TRUE(waitForPopup());
    closePopups();
    // The bar is now inspected as the one preparation left it, and menus that were replaced are
    // deleted first.
    onPrepare = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_EQ(QStringList({"New", "&File", "&Edit", "Tools && Co"}), textsOf(bar));
    const QStringList expected[] = {
        {"Top"}, {"&Open", "&Save", "-", "&Auto"}, {"Cut", "More"}, {"Tool"}};
    for (int i = 0; i < 4; ++i) {
        QMenu* menu = bar->actions()[i]->menu();
        ASSERT_NE(nullptr, menu) << i;
        EXPECT_EQ(expected[i], textsOf(menu)) << i;
    }
    actionNamed(bar->actions()[3]->menu(), "Tool")->trigger();
    ASSERT_EQ(1u, commands.size());
    EXPECT_EQ(31, commands[0].tag);

    // Back to fewer entries: the surplus goes.
    Tree smaller(build({{1, "Only", true, false, {{2, "One"}}}}));
    xvt_menu_set_tree(win, smaller.get());
    EXPECT_EQ(QStringList({"Only"}), textsOf(bar));
}

TEST_F(XvtMenu, PopUpReturnsAfterTheChoiceHasReachedTheWindow) {
    const WINDOW win = make(WSF_INVISIBLE);
    Tree level(build({{41, "One"}, {42, "Two", false}, {43, "Three"}}));
    // The pop-up call does not return until the menu is closed, so the keys are queued beforehand
    // and run from within its event loop.
    QTimer::singleShot(0, [] {
        if (!waitForPopup())
            return;
        QMenu* menu = activePopup();
        // Down skips nothing at the start, then skips the disabled Two.
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    EXPECT_EQ(1, xvt_menu_popup(level.get(), win, PNT{100, 120}));
    // No events are processed between the return and this check, so the command must have arrived
    // during the call.
    ASSERT_EQ(1u, commands.size());
    EXPECT_EQ(43, commands[0].tag);
    EXPECT_EQ(win, commands[0].win);
}

TEST_F(XvtMenu, PopUpDismissedSendsNothingAndBadArgumentsShowNothing) {
    const WINDOW win = make(WSF_INVISIBLE);
    Tree level(build({{41, "One"}}));
    QPoint shownAt;
    QTimer::singleShot(0, [&shownAt] {
        if (!waitForPopup())
            return;
        shownAt = activePopup()->pos();
        QTest::keyClick(activePopup(), Qt::Key_Escape);
    });
    EXPECT_EQ(1, xvt_menu_popup(level.get(), win, PNT{100, 120}));
    EXPECT_TRUE(commands.empty());
    // PNT holds the vertical coordinate first: {100, 120} is x 120 and y 100. The window's own
    // place at (40, 40) is not added, so the point is one on the screen.
    EXPECT_EQ(QPoint(120, 100), shownAt);

    // Nothing is queued to close a menu here, so a call that did show one would wait instead of
    // answering 0.
    Tree empty(build({}));
    EXPECT_EQ(0, xvt_menu_popup(empty.get(), win, PNT{0, 0}));
    EXPECT_EQ(0, xvt_menu_popup(nullptr, win, PNT{0, 0}));
    EXPECT_EQ(0, xvt_menu_popup(level.get(), static_cast<WINDOW>(0x7fffff), PNT{0, 0}));
}
