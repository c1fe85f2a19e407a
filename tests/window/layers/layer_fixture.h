// Real toolkit windows in running layers: the toolkit application, a settings file of the test's
// own, the timers, the framework's resources, the module list, the native hooks and the layer
// sentinels, as start-up makes them. Windows made with make() are deleted afterwards.
#pragma once

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/config/ini.h"
#include "foundation/paths/dir_path.h"
#include "foundation/paths/dir_path_p.h"
#include "task/hook/tsk_hook.h"
#include "task/timers/tmr_timer.h"
#include "task/tsk_loader_p.h"
#include "task/tsk_main.h"
#include "task/tsk_main_p.h"
#include "task/tsk_resources.h"
#include "tests/foundation/paths/scratch_dir.h"
#include "window/layers/win_layers.h"
#include "window/toolkit/xvt.h"
#include "window/win_handler.h"
#include "window/win_window.h"

// Framework window resources: a plain window without title and the sentinels' window.
enum : short { PlainResource = 2, SentinelResource = 1702 };

// A window that counts the handler calls the tests look at and says when it is deleted.
class ProbeWindow : public WinWindow {
public:
    ProbeWindow(WinWindow* parent, eWinLayer layer, bool* deleted = nullptr)
        : WinWindow(nullptr, parent, layer, eWinStyleHintNormal, eWinNavigateOff),
          deleted(deleted) {}
    ~ProbeWindow() override {
        if (deleted)
            *deleted = true;
    }
    void WinColorChange() override { ++colourChanges; }
    void WinMenuBefore(MenMenu*) override { ++menuBefores; }
    void WinModalWaitDone() override { ++waitsDone; }

    int colourChanges = 0;
    int menuBefores = 0;
    int waitsDone = 0;
    bool* deleted;
};

class LayerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static char name[] = "zelkor_layers";
        static char* argv[] = {name, nullptr};
        ASSERT_TRUE(xvt_app_create(1, argv));
    }

    void SetUp() override {
        ASSERT_FALSE(scratch.path.empty());
        setenv("XDG_CONFIG_HOME", (scratch.path + "/config").c_str(), 1);
        settings("");
        DirInit();
        DirStandardSet(eDirExecutable, scratch.path.c_str());
        ASSERT_EQ(IniInit(), 1);
        TmrInit();
        TskResContextCreate(nullptr);
        TskModuleListCreate();
        TskHooksInstall();
        ASSERT_EQ(WinLayeringStart(), 1);
    }

    void TearDown() override {
        for (auto it = windows.rbegin(); it != windows.rend(); ++it)
            delete *it;
        windows.clear();
        WinDelayedDeleteSweep();
        xvt_vobj_set_attr(NULL_WIN, ATTR_TASK_WINDOW, 0);
        WinLayeringEnd();
        TskHooksRemove();
        TskModuleListDestroy();
        TskResContextRelease(nullptr);
        TmrExit();
        IniExit();
        DirExit();
        TskSuspendedSet(0);
        TskIdleSet(1);
        WinCommonDialogSet(0);
        unsetenv("XDG_CONFIG_HOME");
        // Widgets of destroyed windows go with the events that are still waiting.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The settings file zk.ini beside the executable.
    void settings(const std::string& content) {
        std::ofstream(scratch.path + "/zk.ini", std::ios::binary) << content;
    }

    // A created window of the layer, shown unless told otherwise; deleted by the fixture.
    ProbeWindow* make(eWinLayer layer, WinWindow* parent = nullptr, bool show = true,
                      bool* deleted = nullptr) {
        auto* window = new ProbeWindow(parent, layer, deleted);
        windows.push_back(window);
        EXPECT_EQ(window->WinCreateRes(PlainResource), eWinWindowCreated);
        if (show)
            window->WinShow();
        return window;
    }

    // Takes the window from the fixture's care (a test deletes it itself).
    void release(WinWindow* window) {
        for (auto it = windows.begin(); it != windows.end(); ++it)
            if (*it == window) {
                windows.erase(it);
                return;
            }
    }

    // The top-level windows of the layer walk, top to bottom.
    static std::vector<WinWindow*> walk() {
        std::vector<WinWindow*> found;
        WinWindow* window = nullptr;
        while (WinLayerTopToBottom(&window))
            found.push_back(window);
        return found;
    }

    static short enabled(WinWindow* window) { return xvt_vobj_is_enabled(window->WinXvtGet()); }
    static HWND native(WinWindow* window) { return xvt_native_handle(window->WinXvtGet()); }

    // Runs the event loop for a while, so the toolkit's own idle message comes too.
    static void runLoop(int milliseconds) {
        QEventLoop loop;
        QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
        loop.exec();
    }

    ScratchDir scratch;
    std::vector<WinWindow*> windows;
};
