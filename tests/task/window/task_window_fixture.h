// The task window in running layers, as start-up makes it: the toolkit application, settings
// and state files of the test's own, strings, menus, timers, the framework's resources, the
// module list, the native hooks, window fonts, the layer sentinels and the task window with its
// menu. Document windows and modules made by a test are deleted afterwards.
#pragma once

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "foundation/config/ini.h"
#include "foundation/paths/dir_path.h"
#include "foundation/paths/dir_path_p.h"
#include "foundation/paths/file_path.h"
#include "foundation/strings/str.h"
#include "graphics/fonts/win_font.h"
#include "task/hook/tsk_hook.h"
#include "task/timers/tmr_timer.h"
#include "task/tsk_loader_p.h"
#include "task/tsk_main.h"
#include "task/tsk_main_p.h"
#include "task/tsk_resources.h"
#include "task/window/tsk_window.h"
#include "tests/foundation/paths/scratch_dir.h"
#include "window/layers/win_layers.h"
#include "window/menus/men_menu.h"
#include "window/toolkit/xvt.h"
#include "window/toolkit/xvt_menu.h"
#include "window/toolkit/xvt_res.h"
#include "window/win_handler.h"
#include "window/win_window.h"

// A module in the module list that records what the task window tells it.
class ShellModule : public TskVezoModule {
public:
    ShellModule(const char* name, short visible, short initialised = 1, short agrees = 1)
        : TskVezoModule(connected, name, 0, visible), agrees(agrees) {
        TskInitSuccessfulSet(initialised);
    }
    void TskMenuHit(short tag, short shift, short control, FilePath* file) override {
        std::string hit =
            std::to_string(tag) + " " + std::to_string(shift) + " " + std::to_string(control) + " ";
        hit += file ? std::string(file->FileStringGet()) : std::string("(no file)");
        hits.push_back(hit);
    }
    void TskWakeUp() override { ++wakeUps; }
    short TskQuitRequest() override {
        ++quitQueries;
        return agrees;
    }

    std::vector<std::string> hits;
    int wakeUps = 0;
    int quitQueries = 0;
    short agrees;

private:
    static inline eTskVezoModule connected = eTskVezoModuleUnconnected;
};

// A document window of a module, from the framework's plain document window resource.
class DocumentWindow : public WinWindow {
public:
    DocumentWindow()
        : WinWindow(nullptr, nullptr, eWinLayerDocument, eWinStyleHintNormal, eWinNavigateOff) {}
};

struct MenuTreeFree {
    void operator()(MENU_ITEM* tree) const { xvt_res_free_menu_tree(tree); }
};
using MenuTree = std::unique_ptr<MENU_ITEM, MenuTreeFree>;

class TaskWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static char name[] = "zelkor_task_window";
        static char* argv[] = {name, nullptr};
        ASSERT_TRUE(xvt_app_create(1, argv));
    }

    void SetUp() override {
        ASSERT_FALSE(scratch.path.empty());
        setenv("XDG_CONFIG_HOME", (scratch.path + "/config").c_str(), 1);
        settings("");
        state("");
        DirInit();
        DirStandardSet(eDirExecutable, scratch.path.c_str());
        ASSERT_EQ(IniInit(), 1);
        StrInit();
        MenInit();
        TmrInit();
        TskResContextCreate(nullptr);
        TskModuleListCreate();
        TskHooksInstall();
        WinFontInit();
        ASSERT_EQ(WinLayeringStart(), 1);
        start();
    }

    void TearDown() override {
        for (auto it = windows.rbegin(); it != windows.rend(); ++it)
            delete *it;
        windows.clear();
        WinDelayedDeleteSweep();
        TskWindowEnd();
        WinLayeringEnd();
        WinFontExit();
        TskHooksRemove();
        for (auto it = modules.rbegin(); it != modules.rend(); ++it)
            delete *it;
        modules.clear();
        TskModuleListDestroy();
        TskResContextRelease(nullptr);
        TmrExit();
        MenExit();
        StrExit();
        IniExit();
        DirExit();
        unsetenv("XDG_CONFIG_HOME");
        // Widgets of destroyed windows go with the events that are still waiting.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Makes the task menu and the task window as start-up does.
    void start() {
        TskWindowStart();
        task = TskWindowGet();
        ASSERT_NE(task, nullptr);
        ASSERT_NE(task->WinXvtGet(), NULL_WIN);
    }
    // Saves and destroys it as shutdown does.
    void end() {
        TskWindowEnd();
        task = nullptr;
    }

    // The settings file zk.ini and the state file zkstate.ini beside the executable.
    void settings(const std::string& content) const {
        std::ofstream(scratch.path + "/zk.ini", std::ios::binary) << content;
    }
    void state(const std::string& content) const {
        std::ofstream(scratch.path + "/zkstate.ini", std::ios::binary) << content;
    }

    // A shown document window titled as given; deleted by the fixture.
    DocumentWindow* document(const char* title = "Document") {
        auto* window = new DocumentWindow;
        windows.push_back(window);
        EXPECT_EQ(window->WinCreateRes(1702), eWinWindowCreated);
        window->WinTitleSet("%s", title);
        window->WinShow();
        return window;
    }

    ShellModule* module(const char* name, short visible, short initialised = 1, short agrees = 1) {
        auto* made = new ShellModule(name, visible, initialised, agrees);
        modules.push_back(made);
        return made;
    }

    // The task window's command, through the toolkit as a menu choice sends it.
    void command(short tag, short shift = 0, short control = 0) const {
        EVENT event{};
        event.type = E_COMMAND;
        event.v.cmd.tag = tag;
        event.v.cmd.shift = shift;
        event.v.cmd.control = control;
        xvt_win_dispatch_event(task->WinXvtGet(), &event);
    }
    // The menu preparation the native hook asks for before a menu shows.
    void prepare() const { WinUserEventSend(task, WinUserMenuBefore); }

    // The menu bar the toolkit shows for the task window.
    MenuTree bar() const { return MenuTree(xvt_menu_get_tree(task->WinXvtGet())); }

    // The items under the bar item `tag` as "tag text" ("-" for a separator), in order.
    std::vector<std::string> items(short tag) const {
        MenuTree tree = bar();
        std::vector<std::string> found;
        for (const MENU_ITEM* item = tree.get(); item && !xvt_res_menu_item_is_end(item); ++item) {
            if (item->tag != tag)
                continue;
            for (const MENU_ITEM* sub = item->child; sub && !xvt_res_menu_item_is_end(sub); ++sub)
                found.push_back(sub->separator ? std::string("-")
                                               : std::to_string(sub->tag) + " " + sub->text);
        }
        return found;
    }

    static std::string dir() { return scratch.path; }

    TskWindow* task = nullptr;
    std::vector<WinWindow*> windows;
    std::vector<ShellModule*> modules;

private:
    static inline ScratchDir scratch;
};
