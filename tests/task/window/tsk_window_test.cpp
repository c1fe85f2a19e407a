// The task window on real toolkit windows: its menu bar after start-up, its title and saved
// position, the window, tools and recently used entries of its menus, Cascade and Tile, the
// About box, the release notes, and a quit that a module refuses.
#include <QApplication>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "foundation/profiler/prf.h"
#include "foundation/utilities/utl_system.h"
#include "support/modal_answer.h"
#include "support/nobody_answers.h"
#include "support/trace_recorder.h"
#include "task/mru/mru.h"
#include "task/utl_product.h"
#include "tests/task/window/task_window_fixture.h"
#include "window/alerts/msg_info.h"

namespace {

using Strings = std::vector<std::string>;

// A window's client area in screen logical units.
LRCT clientOnScreen(WinWindow* window) {
    // Passing null as the first window of WinTranslateRect asks for screen coordinates, so that
    // rectangles of different windows can be compared with one another.
    LRCT client{};
    LRCT onScreen{};
    window->WinRectClientGet(&client);
    window->WinTranslateRect(nullptr, &onScreen, client);
    return onScreen;
}

// Logical rectangles agree to the pixel (14 units) that converting to pixels may cost.
void expectNear(const LRCT& expected, const LRCT& actual, const std::string& what) {
    // The bound is inclusive: a difference of 14 passes and 15 fails. EXPECT is used so that one
    // run reports the four edges together, under the label given in what.
    EXPECT_NEAR(expected.top, actual.top, 14) << what << " top";
    EXPECT_NEAR(expected.left, actual.left, 14) << what << " left";
    EXPECT_NEAR(expected.bottom, actual.bottom, 14) << what << " bottom";
    EXPECT_NEAR(expected.right, actual.right, 14) << what << " right";
}

int32_t attr(eUtlAttr which) {
    return static_cast<int32_t>(UtlAttrGet(which));
}

// The frame a document window's client area gets in a tile: left and right, top (with title
// and menu bar) and bottom.
LRCT documentClient(LRCT outer) {
    // Shrinks an outer rectangle by the decorations. With a side frame of 50, for example, left 0
    // and right 1000 become 50 and 950. Tile places outer frames, but the tests measure client
    // areas, so the expected values need this conversion.
    outer.left += attr(eUtlAttrFrame500);
    outer.right -= attr(eUtlAttrFrame500);
    outer.top += attr(eUtlAttrFrame501) + attr(eUtlAttrTitleHeight) + attr(eUtlAttrMenuHeight);
    outer.bottom -= attr(eUtlAttrFrame501);
    return outer;
}

// The outer height is needed here because the task window's client area has no height. Tile and
// Cascade start their area at this distance from the top of the screen.
int32_t taskHeight(TskWindow* task) {
    LRCT outer{};
    task->WinRectOuterGet(&outer);
    return outer.bottom - outer.top;
}

// The top-level document windows from the top of the layer down.
std::vector<WinWindow*> documentsTopDown() {
    std::vector<WinWindow*> found;
    WinWindow* window = nullptr;
    // The walk starts from null and moves window one step down per call until the call returns
    // zero. The task window is in the document layer too, so it is part of the result; callers
    // that want just their own documents drop it from the back.
    while (WinLayerTopToBottom(&window))
        if (window->WinLayerGet() == eWinLayerDocument)
            found.push_back(window);
    return found;
}

using TskWindowShell = TaskWindowTest;

TEST_F(TskWindowShell, StartUpGivesTheStripWithItsFourMenusAtTheTopLeft) {
    EXPECT_EQ(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW), task->WinXvtGet());
    EXPECT_TRUE(task->WinIsVisible());
    char title[64] = "";
    // The blank at the end belongs to the title: it separates the product name from the
    // AppendWindowTitle setting, which is empty here.
    EXPECT_STREQ(task->WinTitleGet(title, sizeof title), "Zelkor ");

    MenuTree tree = bar();
    Strings top;
    // The tree is an array closed by an end item, not by a count, so the loop has to test for the
    // end before it reads a tag or text.
    for (const MENU_ITEM* item = tree.get(); item && !xvt_res_menu_item_is_end(item); ++item)
        top.push_back(std::to_string(item->tag) + " " + item->text);
    EXPECT_EQ(top, (Strings{"1101 File", "1200 Tools", "1300 Window", "1400 Help"}));
    EXPECT_EQ(items(1101),
              (Strings{"1102 New Design...", "1103 Open Design...", "-", "1120 Exit"}));
    EXPECT_EQ(items(1300), (Strings{"1301 Cascade", "1302 Tile"}));
    EXPECT_EQ(items(1400), (Strings{"1401 Tech Notes", "-", "1403 About Zelkor..."}));

    // Only the menu bar is left of the window, at the top-left corner of the screen.
    LRCT client{};
    task->WinRectClientGet(&client);
    // An empty client area means that whatever height the outer rectangle has comes from the menu
    // bar and frame.
    EXPECT_EQ(client.bottom, client.top);
    LRCT outer{};
    task->WinRectOuterGet(&outer);
    EXPECT_EQ(outer.top, 0);
    EXPECT_EQ(outer.left, 0);
    // The real bar need not match the menu height attribute exactly, so the height is only
    // bounded: at least half of it and less than four times it.
    EXPECT_GE(outer.bottom - outer.top, attr(eUtlAttrMenuHeight) / 2);
    EXPECT_LT(outer.bottom - outer.top, 4 * attr(eUtlAttrMenuHeight));
}

TEST_F(TskWindowShell, TitleAndAboutTextCarryTheSettingsAndTheProfiler) {
    // SetUp has already made a window from empty settings. It is ended first, so that the one made
    // by start() below takes its title and menu from the new file.
    end();
    settings("[system]\nAppendName = -Pro\nAppendWindowTitle = Lab\n[prf]\nfile = " + dir() +
             "/profile.txt\n");
    // The profiler has to be running before start(), because the title gets its "(Profiler)" part
    // while the window is being made. Its output file comes from the settings just written, so it
    // is started after them.
    PrfInit();
    ASSERT_EQ(PrfIsActive(), 1);
    start();
    char title[64] = "";
    EXPECT_STREQ(task->WinTitleGet(title, sizeof title), "Zelkor-Pro Lab (Profiler)");
    EXPECT_EQ(items(1400).back(), "1403 About Zelkor-Pro...");
    PrfExit();

    // The caller owns the eight texts and hands them back through UtlProductIDFree, in the same
    // order.
    char* texts[8] = {};
    UtlProductIDGet(&texts[0], &texts[1], &texts[2], &texts[3], &texts[4], &texts[5], &texts[6],
                    &texts[7]);
    EXPECT_STREQ(texts[0], "Zelkor-Pro");
    EXPECT_STREQ(texts[1], "System Services");
    EXPECT_STREQ(texts[2], "0.1");
    EXPECT_STREQ(texts[3], "2026");
    EXPECT_STREQ(texts[4], "The Zelkor developers");
    // This text and the next are single bytes outside ASCII. The About box puts the first after
    // the product name and the second before the year.
    EXPECT_STREQ(texts[5], "\x99");
    EXPECT_STREQ(texts[6], "\xA9");
    EXPECT_STREQ(texts[7], "Lab");
    UtlProductIDFree(texts[0], texts[1], texts[2], texts[3], texts[4], texts[5], texts[6],
                     texts[7]);
    // Every out-parameter may be left out, and so may every text when freeing.
    UtlProductIDGet(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    UtlProductIDFree(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
}

TEST_F(TskWindowShell, PositionIsSavedAtShutdownAndOnlyThePositionIsRestored) {
    RCT before{};
    xvt_vobj_get_outer_rect(task->WinXvtGet(), &before);
    // Ending the window writes its place to the state file, so the entries can be read only after
    // this call.
    end();
    LRCT saved{};
    // A default of -1 cannot be mistaken for a window at the top-left corner, so a missing entry
    // would show up in the comparisons below.
    const LRCT none{-1, -1, -1, -1};
    ASSERT_EQ(IniGetRect(eIniFileState, "System", "Task WindowPos_Rect", &none, &saved), 1);
    // The saved numbers equal the toolkit's own outer rectangle, so the file holds toolkit units
    // and not the logical units of WinRectOuterGet.
    EXPECT_EQ(saved.left, before.left);
    EXPECT_EQ(saved.top, before.top);
    char stateText[16] = "";
    IniGetString(eIniFileState, "System", "Task WindowPos_State", "", stateText, sizeof stateText);
    EXPECT_STREQ(stateText, "0");

    // Another size in the file does not change the window's.
    const LRCT elsewhere{50, 100, 500, 700};
    ASSERT_EQ(IniSetRect(eIniFileState, "System", "Task WindowPos_Rect", &elsewhere), 1);
    start();
    RCT after{};
    xvt_vobj_get_outer_rect(task->WinXvtGet(), &after);
    EXPECT_EQ(after.left, 100);
    EXPECT_EQ(after.top, 50);
    EXPECT_EQ(after.right - after.left, before.right - before.left);
    EXPECT_EQ(after.bottom - after.top, before.bottom - before.top);
}

TEST_F(TskWindowShell, WindowMenuListsTitledDocumentWindowsInTheSortedListsOrder) {
    // The creation order differs from the expected menu order on purpose, so a menu that merely
    // followed creation or stacking would fail.
    DocumentWindow* lower = document("b");
    DocumentWindow* upper = document("A");
    document("");                  // no title: not listed
    document("Hidden")->WinHide(); // not visible: not listed
    DocumentWindow* path = document("C:\\plans & co");
    prepare();
    // Capitals sort before small letters, which puts "b" last. Tags count up from 1303 in list
    // order. In the menu text the backslash and the ampersand of the title are doubled.
    EXPECT_EQ(items(1300), (Strings{"1301 Cascade", "1302 Tile", "-", "1303 A",
                                    "1304 C:\\\\plans && co", "1305 b"}));

    // Choosing a title brings its window to the front; a minimised one is restored.
    ASSERT_EQ(documentsTopDown().front(), path);
    command(1305);
    EXPECT_EQ(documentsTopDown().front(), lower);
    upper->WinShowState(eWinShowMinimized);
    ASSERT_EQ(upper->WinIsMinimized(), 1);
    command(1303);
    EXPECT_EQ(upper->WinIsMinimized(), 0);
    EXPECT_TRUE(upper->WinIsVisible());

    // A window deleted after the menu was prepared is not touched.
    for (auto it = windows.begin(); it != windows.end(); ++it)
        if (*it == lower) {
            // The test deletes this window itself, so it must leave the fixture's list first;
            // otherwise TearDown would delete it a second time.
            windows.erase(it);
            break;
        }
    delete lower;
    // The menu has not been prepared again, so 1305 still stands for the deleted window. The
    // command must come back without using it or disturbing the others.
    command(1305);
    EXPECT_EQ(upper->WinIsMinimized(), 0);
}

TEST_F(TskWindowShell, ToolsMenuListsVisibleInitialisedModulesAndWakesTheChosenOne) {
    // Zeta is made before Alpha but listed after it, so the menu is sorted by name. The three
    // modules below each fail one condition: not visible, not initialised, and no name.
    ShellModule* zeta = module("Zeta", 1);
    ShellModule* alpha = module("Alpha", 1);
    module("Hidden", 0);
    module("Failed", 1, 0);
    module("", 1);
    prepare();
    EXPECT_EQ(items(1200), (Strings{"1201 Alpha", "1202 Zeta"}));

    // Recording starts after the preparation, so that the expected trace contains just what the
    // command causes.
    TraceRecorder trace;
    command(1202);
    EXPECT_EQ(zeta->wakeUps, 1);
    EXPECT_EQ(alpha->wakeUps, 0);
    EXPECT_EQ(trace.texts("Tsk"), (Strings{"WakeUp: Zeta"}));
    // Positions beyond the list built at the last preparation do nothing.
    command(1203);
    EXPECT_EQ(zeta->wakeUps + alpha->wakeUps, 1);
}

TEST_F(TskWindowShell, DocumentCommandsAndRecentFilesGoToTheDrawingModule) {
    // Drawing is invisible and so has no entry under Tools, yet the document commands reach it:
    // they go by the module's name. The visible module Other must receive none of them.
    ShellModule* drawing = module("Drawing", 0);
    ShellModule* other = module("Other", 1);
    // The shift and control states differ between the two commands, so swapped arguments would be
    // noticed. A recorded hit reads as tag, shift, control and file.
    command(1102, 1, 0);
    command(1103, 0, 1);
    EXPECT_EQ(drawing->hits, (Strings{"1102 1 0 (no file)", "1103 0 1 (no file)"}));

    // A module keeps its files in the list through the default TskMenuMru.
    FilePath first;
    first.FileStringSet("/designs/first.sch");
    FilePath second;
    second.FileStringSet("/designs/second.sch");
    other->TskMenuMru(&first);
    other->TskMenuMru(&second);
    // A null file adds nothing: the menu below shows just the two files and the path added
    // directly to the list.
    other->TskMenuMru(nullptr);
    task->TskMruGet()->MruAdd("C:\\x\\y.txt", 0, 0);
    prepare();
    // The newest entry comes first, so the path added last gets 1104 and the file added first gets
    // 1106. A second separator appears between the entries and Exit.
    EXPECT_EQ(items(1101),
              (Strings{"1102 New Design...", "1103 Open Design...", "-", "1104 C:\\\\x\\\\y.txt",
                       "1105 /designs/second.sch", "1106 /designs/first.sch", "-", "1120 Exit"}));
    // Preparing again gives the same menu.
    prepare();
    // Two commands, a separator, three files, a separator and Exit make eight. Entries left over
    // from the first preparation would raise the count.
    EXPECT_EQ(items(1101).size(), 8u);

    drawing->hits.clear();
    // Tag 1106 is the third entry, first.sch. The module sees it as 1103, the tag of Open Design,
    // together with the file, so it needs no handling of its own for recent files.
    command(1106, 0, 0);
    command(1104, 1, 1);
    ASSERT_EQ(drawing->hits.size(), 2u);
    EXPECT_EQ(drawing->hits[0], "1103 0 0 /designs/first.sch");
    // The path is the entry itself; here its backslashes read as directory separators.
    EXPECT_EQ(drawing->hits[1].substr(0, 8), "1103 1 1");
    EXPECT_NE(drawing->hits[1].find("C:/x/y.txt"), std::string::npos) << drawing->hits[1];
    EXPECT_TRUE(other->hits.empty());
}

TEST_F(TskWindowShell, RecentFilesStopBeforeExitWhateverTheListsDepth) {
    // The list takes its depth when the task window is made, so the state file is written between
    // end() and start().
    end();
    state("[Drw Mru]\nMruDepth = 20\n");
    start();
    for (int i = 0; i < 20; ++i)
        task->TskMruGet()->MruAdd(("/designs/" + std::to_string(i) + ".sch").c_str(), 0, 0);
    prepare();
    const Strings file = items(1101);
    // Tags 1104 to 1119 leave room for 16 files before Exit at 1120. Of the 20 added, number 19 is
    // the newest and gets 1104, number 4 gets 1119, and 0 to 3 are left out.
    ASSERT_EQ(file.size(), 2u + 1u + 16u + 1u + 1u);
    EXPECT_EQ(file[3], "1104 /designs/19.sch");
    EXPECT_EQ(file[18], "1119 /designs/4.sch");
    EXPECT_EQ(file.back(), "1120 Exit");
}

TEST_F(TskWindowShell, WithoutADrawingModuleTheDocumentCommandsDoNothing) {
    ShellModule* drawing = module("drawing", 1); // the name must match exactly
    task->TskMruGet()->MruAdd("/designs/a.sch", 0, 0);
    prepare();
    {
        // The task window asks for the design itself; nobody answers, so nothing is chosen.
        NobodyAnswers nobody;
        command(1102);
        command(1103);
    }
    command(1104);
    EXPECT_TRUE(drawing->hits.empty());

    // Without a task window there is no list to keep a file in.
    end();
    FilePath file;
    file.FileStringSet("/designs/b.sch");
    drawing->TskMenuMru(&file);
    EXPECT_EQ(TskWindowGet(), nullptr);
}

TEST_F(TskWindowShell, TileSevenWindowsGivesTwoColumnsOfThreeAndFourRows) {
    for (int i = 0; i < 7; ++i)
        document();
    // The order is taken before the command, because Tile hands out its places from the top window
    // down.
    std::vector<WinWindow*> order = documentsTopDown();
    ASSERT_EQ(order.size(), 8u);
    ASSERT_EQ(order.back(), task);
    order.pop_back();
    // A maximised window has to become normal again to fit its tile; the WinIsNormal check in the
    // loop covers this.
    order.front()->WinShowState(eWinShowMaximized);
    ASSERT_EQ(order.front()->WinIsMaximized(), 1);
    command(1302);

    const int32_t height = attr(eUtlAttrScreenHeight);
    const int32_t width = attr(eUtlAttrScreenWidth);
    const int32_t top = taskHeight(task);
    const int32_t available = height - top;
    // Seven windows do not divide evenly, so the left column gets three and the right one four.
    // The first three of the stacking order fill the left column from top to bottom, and the other
    // four the right.
    const int rows[2] = {3, 4};
    size_t next = 0;
    for (int column = 0; column < 2; ++column)
        for (int row = 0; row < rows[column]; ++row) {
            const int32_t left = column * width / 2;
            // Multiplying before dividing keeps rounding from adding up. With 1000 units for three
            // rows the offsets are 0, 333 and 666, and the row height is 333.
            const int32_t rowTop = top + row * available / rows[column];
            const LRCT outer{rowTop, left, rowTop + available / rows[column], left + width / 2};
            WinWindow* window = order[next++];
            expectNear(documentClient(outer), clientOnScreen(window),
                       "column " + std::to_string(column) + " row " + std::to_string(row));
            EXPECT_EQ(window->WinIsNormal(), 1);
        }
    // The task window went to the top-left corner.
    LRCT outer{};
    task->WinRectOuterGet(&outer);
    EXPECT_EQ(outer.top, 0);
    EXPECT_EQ(outer.left, 0);
}

TEST_F(TskWindowShell, TileWithAMinimisedWindowLeavesATenthOfTheScreenFree) {
    for (int i = 0; i < 7; ++i)
        document();
    std::vector<WinWindow*> order = documentsTopDown();
    order.pop_back();
    // A window from the middle of the order is minimised, so the test also shows that the windows
    // after it move up one place in the tiling.
    WinWindow* minimised = order[2];
    minimised->WinShowState(eWinShowMinimized);
    ASSERT_EQ(minimised->WinIsMinimized(), 1);
    order.erase(order.begin() + 2);
    command(1302);

    const int32_t height = attr(eUtlAttrScreenHeight);
    const int32_t width = attr(eUtlAttrScreenWidth);
    const int32_t top = taskHeight(task);
    // The tenth is taken from the whole screen height and not from the area below the task window.
    // With a height of 10000 and a top of 300, 10000 - 1000 - 300 = 8700 units are left, or 2900
    // per row.
    const int32_t available = height - height / 10 - top;
    // Six windows: two columns of three.
    for (size_t i = 0; i < order.size(); ++i) {
        // Columns are filled first: window 4 gives 4 / 3 = 1 and 4 % 3 = 1, the middle of the
        // right column.
        const int32_t column = static_cast<int32_t>(i / 3);
        const int32_t row = static_cast<int32_t>(i % 3);
        const int32_t rowTop = top + row * available / 3;
        const LRCT outer{rowTop, column * width / 2, rowTop + available / 3,
                         column * width / 2 + width / 2};
        expectNear(documentClient(outer), clientOnScreen(order[i]), "window " + std::to_string(i));
    }
    // Window 2 is the lowest of the left column. Its client bottom plus the lower frame must end
    // where the free tenth begins.
    EXPECT_NEAR(clientOnScreen(order[2]).bottom + attr(eUtlAttrFrame501), height - height / 10, 14);
    EXPECT_EQ(minimised->WinIsMinimized(), 1);
}

TEST_F(TskWindowShell, CascadeOfSixWindowsUsesTheIndicesFourDownToZeroAndFourAgain) {
    for (int i = 0; i < 6; ++i)
        document();
    std::vector<WinWindow*> order = documentsTopDown();
    order.pop_back();
    command(1301);

    // One index per window from the top down. Index 0 is the place without an offset, and an index
    // of 3 means three steps right and three down. Five places exist, so the sixth window shares
    // the place of the first.
    const int indices[6] = {4, 3, 2, 1, 0, 4};
    // The fifth window from the top has index 0, so the others are measured against it.
    const LRCT base = clientOnScreen(order[4]);
    const int32_t stepH = attr(eUtlAttrCascade408);
    const int32_t stepV = attr(eUtlAttrCascade409);
    for (size_t i = 0; i < order.size(); ++i) {
        const LRCT r = clientOnScreen(order[i]);
        EXPECT_NEAR(r.left - base.left, indices[i] * stepH, 14) << "window " << i;
        EXPECT_NEAR(r.top - base.top, indices[i] * stepV, 14) << "window " << i;
        // Right and bottom stay at the container's edges.
        EXPECT_NEAR(r.right, base.right, 14) << "window " << i;
        EXPECT_NEAR(r.bottom, base.bottom, 14) << "window " << i;
    }
    // The container is the screen below the task window.
    LRCT outer{};
    order[4]->WinRectOuterGet(&outer);
    EXPECT_NEAR(outer.top, taskHeight(task), 14);
    EXPECT_NEAR(outer.left, 0, 14);
    EXPECT_NEAR(outer.right, attr(eUtlAttrScreenWidth), 14);
    EXPECT_NEAR(outer.bottom, attr(eUtlAttrScreenHeight), 14);
}

TEST_F(TskWindowShell, CascadeWithAMinimisedWindowKeepsATenthFreeAndNothingToArrangeIsFine) {
    // No document window exists yet. Both commands just have to return with nothing to arrange.
    command(1301);
    command(1302);
    for (int i = 0; i < 2; ++i)
        document();
    std::vector<WinWindow*> order = documentsTopDown();
    order.front()->WinShowState(eWinShowMinimized);
    command(1301);
    // The bottom edge leaves a tenth of the container's height: the screen below the task
    // window, less the window's frame.
    LRCT outer{};
    order[1]->WinRectOuterGet(&outer);
    const LRCT client = clientOnScreen(order[1]);
    // The container in client terms: the upper decoration of the window is added below the task
    // window, and the lower one is taken off the screen height.
    const int32_t top = taskHeight(task) + (client.top - outer.top);
    const int32_t bottom = attr(eUtlAttrScreenHeight) - (outer.bottom - client.bottom);
    EXPECT_NEAR(client.top, top, 14);
    // Unlike Tile, Cascade takes the tenth from the container. With top 500 and bottom 10500 the
    // client area ends at 10500 - 1000 = 9500.
    EXPECT_NEAR(client.bottom, bottom - (bottom - top) / 10, 14);
}

// Reads the lines of the About box while it waits, then presses its OK button.
struct InfoLines : MsgInfoObj {
    static Strings of(MsgInfoObj* box) {
        Strings lines;
        // A derived class may name a protected member of its base through itself, and the
        // resulting member pointer has the base's type. It therefore works on a plain MsgInfoObj,
        // with no cast of the box to InfoLines.
        const char* const* entries = box->*(&InfoLines::msgLines);
        // The array of lines ends with a null pointer. A box without an array gives an empty list.
        for (; entries && *entries; ++entries)
            lines.push_back(*entries);
        return lines;
    }
};

TEST_F(TskWindowShell, AboutBoxShowsTheProductLinesAndTheFrameworksStrings) {
    Strings lines;
    std::unique_ptr<ModalAnswer> answer;
    QTimer peek;
    // The command below does not return while the box is open, so the reading has to happen in a
    // timer that fires inside the box's own event loop.
    QObject::connect(&peek, &QTimer::timeout, [&] {
        WinWindow* window = nullptr;
        while (WinLayerTopToBottom(&window))
            if (auto* box = dynamic_cast<MsgInfoObj*>(window)) {
                // The lines are copied before the answer is created, because the box may be gone
                // once OK has been pressed. Later ticks neither read again nor create a second
                // answer.
                if (lines.empty())
                    lines = InfoLines::of(box);
                if (!answer)
                    answer = std::make_unique<ModalAnswer>("OK");
            }
    });
    peek.start(10);
    command(1403);
    peek.stop();
    // If the box never appeared, no answer was made; stopping here keeps the lines below from
    // using a null pointer.
    ASSERT_TRUE(answer);
    ASSERT_TRUE(answer->done());
    EXPECT_EQ(answer->answered()[0].title, "About Zelkor");
    // The second text is written as two literals because a hexadecimal escape takes in the digits
    // that follow it, and the year would become part of the character.
    EXPECT_EQ(lines, (Strings{"Zelkor\x99 System Services   Version 0.1 (32)",
                              "\xA9"
                              "2026 The Zelkor developers",
                              "The application framework of the Zelkor design tool.",
                              "Vezo Modules build their windows, menus and documents on it.",
                              "Settings: zk.ini; state: zkstate.ini, beside the program."}));
}

bool waitForFile(const std::string& path) {
    // Waits up to 500 times 10 milliseconds, about five seconds. It tests only that the file can
    // be opened, so whoever writes the file must make it appear complete.
    for (int i = 0; i < 500; ++i) {
        if (std::ifstream(path).good())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

TEST_F(TskWindowShell, TechNotesOpenTheReleaseNotesBesideTheExecutable) {
    const std::string opener = dir() + "/opener.sh";
    const std::string opened = dir() + "/opened.txt";
    // The script writes its first argument and the argument count to a second name and then
    // renames it, so that waitForFile cannot find a half-written result.
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s|%s' \"$1\" \"$#\" > '" << opened << ".new'\n"
                          << "mv '" << opened << ".new' '" << opened << "'\n";
    chmod(opener.c_str(), 0755);
    setenv("ZELKOR_HELP_OPENER", opener.c_str(), 1);

    // Without the file nothing is started.
    command(1401);
    // That nothing was started can be checked only after a wait, since an opener would run as a
    // process of its own.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(std::ifstream(opened).good());

    // The path is one argument, blanks and quotes included.
    std::ofstream(dir() + "/Relnotes.Hlp") << "Release notes\n";
    command(1401);
    ASSERT_TRUE(waitForFile(opened));
    std::stringstream text;
    text << std::ifstream(opened).rdbuf();
    // The part after the bar is the argument count: 1 means the path arrived whole and alone.
    EXPECT_EQ(text.str(), dir() + "/Relnotes.Hlp|1");

    // Set and empty: no help.
    std::remove(opened.c_str());
    setenv("ZELKOR_HELP_OPENER", "", 1);
    command(1401);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(std::ifstream(opened).good());
    // The environment belongs to the process and the folder is shared by the tests of the suite,
    // so both are put back for those that follow.
    unsetenv("ZELKOR_HELP_OPENER");
    std::remove((dir() + "/Relnotes.Hlp").c_str());
}

TEST_F(TskWindowShell, AQuitRefusedByAModuleLeavesEverythingRunning) {
    ShellModule* first = module("First", 1);
    // The last argument makes this module refuse. It stands between two that agree, to show where
    // the round of questions stops.
    ShellModule* refuser = module("Refuser", 1, 1, 0);
    ShellModule* last = module("Last", 1);
    DocumentWindow* window = document("Design");

    // The close box and Exit both only ask.
    s_event close{};
    close.type = E_CLOSE;
    xvt_win_dispatch_event(task->WinXvtGet(), &close);
    command(1120);
    // Two requests give two questions to each module up to the refusal. Last stands behind the
    // refuser and is not asked.
    EXPECT_EQ(first->quitQueries, 2);
    EXPECT_EQ(refuser->quitQueries, 2);
    EXPECT_EQ(last->quitQueries, 0);

    EXPECT_EQ(TskWindowGet(), task);
    EXPECT_TRUE(task->WinIsVisible());
    EXPECT_EQ(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW), task->WinXvtGet());
    EXPECT_TRUE(window->WinIsVisible());
    EXPECT_NE(TskModuleList(), nullptr);
    EXPECT_EQ(TskModuleList()->NumberOfElements(), 3);
}

TEST_F(TskWindowShell, FileHandOverBringsTheTaskWindowToTheFront) {
    document("Above");
    // Makes sure the document really covers the task window, since otherwise the final check would
    // pass without the hand-over doing anything.
    ASSERT_NE(documentsTopDown().front(), task);
    FilePath file;
    file.FileStringSet("/designs/a.sch");
    TskFileHandOver(&file);
    EXPECT_EQ(documentsTopDown().front(), task);
}

} // namespace
