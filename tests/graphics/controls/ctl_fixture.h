// The ground of the control and navigation tests: the window tests' start-up, and the windows of
// the fixture library CtlResources.zkx handed to a module object as the loader would. Windows
// are real toolkit windows on the offscreen platform; the helpers reach the Qt widgets of their
// controls.
#pragma once

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/module_library.h"
#include "support/window_probe.h"
#include "task/tsk_resources.h"
#include "tests/window/win_fixture.h"
#include "window/navigate/win_navigate.h"
#include "window/toolkit/xvt_ctl.h"

// Windows of the fixture library (tests/graphics/controls/fixtures/ctl_test.zkr).
enum : short {
    resControls = 200, // edit 2, check box 4, list box 7, group box 10 with radios 11 to 13,
                       // radio 14 outside, text 30, push buttons 20 and 21
    resWrap = 201,     // edit 3, push button 5, disabled check box 9
    resSingle = 202,   // check box 2, push button 4
    resEmpty = 203,    // no controls, 300 by 200 pixels
};

// Ids of resControls.
enum : short {
    idName = 2,
    idBold = 4,
    idList = 7,
    idSizeBox = 10,
    idSmall = 11,
    idMedium = 12,
    idLarge = 13,
    idOther = 14,
    idOk = 20,
    idCancel = 21,
    idLabel = 30,
};

using Texts = std::vector<std::string>;

class CtlModuleTest : public testing::Test {
public:
    static WINDOW ctl(WinWindow& window, short id) {
        return xvt_win_get_ctl(window.WinXvtGet(), id);
    }
    // The Qt widget of a control.
    static QWidget* widget(WinWindow& window, short id) {
        return WindowProbe(ctl(window, id)).client();
    }
    static QWidget* client(WinWindow& window) { return WindowProbe(window.WinXvtGet()).client(); }
    // Waits until the widget has the application's keyboard focus.
    static bool focusOn(QWidget* expected) {
        return QTest::qWaitFor([&] { return QApplication::focusWidget() == expected; }, 2000);
    }
    // The handler calls of one kind ("Control", "Key") in their order.
    static Texts callsOf(const ProbeWindow& window, const std::string& kind) {
        Texts out;
        for (const std::string& call : window.calls)
            if (call.compare(0, kind.size() + 1, kind + " ") == 0)
                out.push_back(call);
        return out;
    }
    // Sends a character event through the toolkit, as a key typed into the window would.
    static void key(WinWindow& window, short code) {
        s_event event = eventOf(E_CHAR);
        event.v.chr.ch = code;
        xvt_win_dispatch_event(window.WinXvtGet(), &event);
    }

protected:
    void SetUp() override { ASSERT_TRUE(module.loaded()) << module.error(); }
    void TearDown() override {
        windows.clear();
        WinDelayedDeleteSweep();
    }

    // A window of the fixture library, created; owned by the test.
    ProbeWindow& make(short resource, eWinNavigate navigate = eWinNavigateFull) {
        windows.push_back(
            std::make_unique<ProbeWindow>(nullptr, eWinLayerDocument, module.get(), navigate));
        ProbeWindow& window = *windows.back();
        EXPECT_EQ(eWinWindowCreated, window.WinCreateRes(resource));
        return window;
    }

    ModuleLibrary module{"ctl/CtlResources.zkx", "CtlResources"};
    std::vector<std::unique_ptr<ProbeWindow>> windows;
};
