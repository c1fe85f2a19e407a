// A quit approved while a window handles an event is carried out before WinHandler returns
// from that event. Shutdown stops the framework's managers, so this runs in a program of its
// own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/debug/dbg_trace.h"
#include "support/trace_recorder.h"
#include "task/tsk_loader_p.h"
#include "task/tsk_main.h"
#include "task/tsk_resources.h"
#include "window/toolkit/xvt.h"
#include "window/win_handler.h"
#include "window/win_window.h"

namespace {

char program[] = "zelkor";
char* arguments[] = {program, nullptr};

class QuittingModule : public TskVezoModule {
public:
    explicit QuittingModule(eTskVezoModule& result) : TskVezoModule(result, "Quitter", 0, 1) {}
    short TskInitSuccessful() override { return 1; }
    short TskQuitRequest() override { return 1; }
    void TskQuitDo() override { DbgTrace("Test", "TskQuitDo"); }
};

class MenuWindow : public WinWindow {
public:
    MenuWindow()
        : WinWindow(nullptr, nullptr, eWinLayerDocument, eWinStyleHintNormal, eWinNavigateOff) {}
    void WinAfter(s_event* event) override {
        DbgTrace("Test", "WinAfter %d", static_cast<int>(event->type));
    }
    void WinMenuHit(MenMenu*, short tag, short, short) override {
        DbgTrace("Test", "WinMenuHit %d", tag);
        // The task window's Exit command does this.
        DbgTrace("Test", "approved %d", TskExitVezoQuery());
    }
};

TEST(WinQuit, AQuitApprovedDuringAMenuCommandIsCarriedOutBeforeTheHandlerReturns) {
    ASSERT_EQ(1, xvt_app_create(1, arguments));
    TskModuleListCreate();
    TskResContextCreate(nullptr);
    eTskVezoModule result;
    new QuittingModule(result);

    MenuWindow window;
    ASSERT_EQ(eWinWindowCreated, window.WinCreateRes(1702));
    s_event command{};
    command.type = E_COMMAND;
    command.v.cmd.tag = 1120;

    TraceRecorder trace;
    EXPECT_EQ(0, WinHandler(window.WinXvtGet(), &command));
    DbgTrace("Test", "returned");
    EXPECT_EQ((std::vector<std::string>{"WinMenuHit 1120", "approved 1", "WinAfter 13", "TskQuitDo",
                                        "returned"}),
              trace.texts("Test"));
    // Shutdown ended the module list with the module in it.
    EXPECT_EQ(nullptr, TskModuleList());
}

} // namespace
