// The ground the window tests stand on: the toolkit application, configuration files of their
// own, strings, timers, the framework's resources, window fonts and window layering, started
// once per test program as the framework's start-up would. ProbeWindow records every handler
// call in a plain text form.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "foundation/config/ini.h"
#include "foundation/paths/dir_path.h"
#include "foundation/paths/dir_path_p.h"
#include "foundation/strings/str.h"
#include "graphics/fonts/win_font.h"
#include "task/timers/tmr_timer.h"
#include "task/tsk_module.h"
#include "task/tsk_resources.h"
#include "tests/foundation/paths/scratch_dir.h"
#include "window/layers/win_layers.h"
#include "window/toolkit/xvt.h"
#include "window/win_handler.h"
#include "window/win_window.h"

// Framework window resources the tests create windows from: a plain document window and the
// alert (a document window with three push buttons and two texts).
enum : short { resSentinel = 1702, resAlert = 1703 };

// Each overridden handler adds one line to calls, so a test can compare the exact sequence of
// handler calls. The overrides do not pass the call on to WinWindow, except for closing and
// updating, where a flag asks for it.
class ProbeWindow : public WinWindow {
public:
    // The parent comes first here because tests set it most readily, while the base class takes
    // the module first; the two orders must not be mixed up.
    explicit ProbeWindow(WinWindow* parent = nullptr, eWinLayer layer = eWinLayerDocument,
                         TskVezoModule* module = nullptr, eWinNavigate navigate = eWinNavigateOff)
        : WinWindow(module, parent, layer, eWinStyleHintNormal, navigate) {}
    // The flag lives outside the window, so a test can still read it once the window is gone. It
    // must outlive the window.
    ~ProbeWindow() override {
        if (deleted)
            *deleted = true;
    }

    void WinBefore(s_event* event) override { note("Before " + std::to_string(event->type)); }
    void WinAfter(s_event* event) override { note("After " + std::to_string(event->type)); }
    void WinCreateDone() override { note("CreateDone"); }
    void WinFocusGiven() override { note("FocusGiven"); }
    void WinFocusTaken() override { note("FocusTaken"); }
    void WinClose() override {
        // Noted before the default handler runs, so Close stands ahead of any calls that handler
        // leads to.
        note("Close");
        if (closeDefault)
            WinWindow::WinClose();
    }
    void WinSize(int32_t height, int32_t width) override {
        note("Size " + std::to_string(height) + " " + std::to_string(width));
    }
    void WinUpdate(LRCT* r) override {
        // The rectangle is noted as it arrived, before the default handler or the fill gets it.
        note("Update " + rect(*r));
        if (updateDefault)
            WinWindow::WinUpdate(r);
        // Zero means no fill, so colour value 0 cannot be asked for. The fill comes after the
        // default handler and covers what that drew.
        if (updateColor)
            WinRectClear(r, updateColor);
    }
    void WinMouseDown(LPNT* p, short s, short c, short b) override {
        mouse("MouseDown", p, s, c, b);
    }
    void WinMouseUp(LPNT* p, short s, short c, short b) override { mouse("MouseUp", p, s, c, b); }
    void WinMouseDbl(LPNT* p, short s, short c, short b) override { mouse("MouseDbl", p, s, c, b); }
    void WinMouseMove(LPNT* p, short s, short c, short b) override {
        mouse("MouseMove", p, s, c, b);
    }
    void WinKey(short code, short shift, short control) override {
        note("Key " + std::to_string(code) + " " + std::to_string(shift) + " " +
             std::to_string(control));
    }
    void WinVScroll(e_scroll_ctl what, short position) override {
        note("VScroll " + std::to_string(what) + " " + std::to_string(position));
    }
    void WinHScroll(e_scroll_ctl what, short position) override {
        note("HScroll " + std::to_string(what) + " " + std::to_string(position));
    }
    void WinMenuBefore(MenMenu* menu) override {
        note(std::string("MenuBefore ") + (menu ? "menu" : "null"));
    }
    void WinMenuHit(MenMenu* menu, short tag, short shift, short control) override {
        // A hit without a menu and with tag 5 is noted as "MenuHit null 5 0 0" when shift and
        // control are 0. The callback runs after the note, so calls already holds this line.
        note(std::string("MenuHit ") + (menu ? "menu " : "null ") + std::to_string(tag) + " " +
             std::to_string(shift) + " " + std::to_string(control));
        if (onMenuHit)
            onMenuHit();
    }
    void WinControl(short id, e_win_type type, s_ctlinfo* info) override {
        note("Control " + std::to_string(id) + " " + std::to_string(type) + " " +
             (info ? "info" : "null"));
    }
    void WinIdleExpiry() override { note("IdleExpiry"); }
    void WinColorChange() override { note("ColorChange"); }

    short controlCount() const { return winCtlCount; }
    // Stands in for a module's window without the module's library.
    void moduleSet(TskVezoModule* module) { winModule = module; }

    // Gives top, left, bottom, right separated by commas, so an area 100 high and 200 wide at the
    // origin reads "0,0,100,200". Four numbers of up to 11 characters with three commas fit the
    // buffer easily.
    static std::string rect(const LRCT& r) {
        char text[80];
        snprintf(text, sizeof text, "%d,%d,%d,%d", r.top, r.left, r.bottom, r.right);
        return text;
    }

    // What the dispatcher left reachable while the handler ran.
    s_event* currentSeen = nullptr;
    std::vector<std::string> calls;
    // Set by a test that wants to learn of the deletion; it stays null otherwise and the
    // destructor then writes nothing.
    bool* deleted = nullptr;
    bool closeDefault = false;
    bool updateDefault = false;
    uint32_t updateColor = 0;
    std::function<void()> onMenuHit;
    std::function<void(const char*, LPNT*)> onMouse;

private:
    // The current event is asked for while the handler is still running. Each call overwrites
    // currentSeen, so it tells only about the latest handler noted.
    void note(const std::string& call) {
        calls.push_back(call);
        currentSeen = WinEventCurrent();
    }
    // A press at v 10, h 20 with the last three values 1, 0 and 2 is noted as "MouseDown v10 h20 1
    // 0 2". The point must not be null. The callback gets the handler's own pointer, so it can
    // change the point for the caller.
    void mouse(const char* what, LPNT* p, short s, short c, short b) {
        note(std::string(what) + " v" + std::to_string(p->v) + " h" + std::to_string(p->h) + " " +
             std::to_string(s) + " " + std::to_string(c) + " " + std::to_string(b));
        if (onMouse)
            onMouse(what, p);
    }
};

// One start-up per test program: the framework's managers hold process-wide state.
class WinEnvironment : public testing::Environment {
public:
    void SetUp() override {
        static char program[] = "zelkor";
        static char* arguments[] = {program, nullptr};
        ASSERT_EQ(1, xvt_app_create(1, arguments));
        // Set before IniInit so that configuration files are looked for in the scratch directory.
        // The last argument replaces a value already in the environment, which keeps the user's
        // own configuration out of the tests.
        setenv("XDG_CONFIG_HOME", (scratch.path + "/config").c_str(), 1);
        DirInit();
        DirStandardSet(eDirExecutable, scratch.path.c_str());
        IniInit();
        StrInit();
        TmrInit();
        TskResContextCreate(nullptr);
        WinFontInit();
        ASSERT_EQ(1, WinLayeringStart());
    }
    void TearDown() override {
        // Windows waiting for deletion go first, while layering, fonts and resources are still up.
        // The rest is ended in the reverse order of SetUp.
        WinDelayedDeleteSweep();
        WinLayeringEnd();
        WinFontExit();
        TskResContextRelease(nullptr);
        TmrExit();
        StrExit();
        IniExit();
        DirExit();
    }
    static std::string dir() { return scratch.path; }

private:
    // Static so that dir() works without an object; it is destroyed at program exit, after
    // TearDown has finished with the directory.
    static inline ScratchDir scratch;
};

// An inline variable is one object however many sources include this header, so the environment is
// registered once. GoogleTest owns it and deletes it.
inline testing::Environment* const winEnvironment =
    testing::AddGlobalTestEnvironment(new WinEnvironment);

// Builds an event record of a kind.
inline s_event eventOf(EVENT_TYPE type) {
    // All fields start at zero, so a test sets just the ones it cares about.
    s_event event{};
    event.type = type;
    return event;
}

inline s_event mouseEvent(EVENT_TYPE type, int16_t v, int16_t h, short shift = 0, short control = 0,
                          short button = 0) {
    s_event event = eventOf(type);
    // The vertical coordinate comes first, as in PNT, so mouseEvent(type, 10, 20) is 10 down and
    // 20 across.
    event.v.mouse.where = PNT{v, h};
    event.v.mouse.shift = shift;
    event.v.mouse.control = control;
    event.v.mouse.button = button;
    return event;
}

inline s_event userEvent(int32_t id) {
    s_event event = eventOf(E_USER);
    event.v.user.id = id;
    return event;
}
