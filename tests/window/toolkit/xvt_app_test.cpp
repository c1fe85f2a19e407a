/*
 * Exercises the toolkit's application layer: creating the application, running and pumping its
 * event loop, the unattended mode, the error and fatal boxes, the quit question and the command
 * line text. Tests that use the application in this process call ensureApp first, so they work in
 * any order and share one instance. Cases that end the process or need a bare environment run in a
 * child process as death tests. Callbacks are plain functions without a context, so the run and
 * quit tests pass state through startedCalls and quitAllowed and set them before use.
 */
#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>

#include "support/modal_answer.h"
#include "window/toolkit/xvt.h"
#include "window/toolkit/xvt_app_p.h"

namespace {

// Writable arrays at file scope, because string literals do not convert to char* and Qt expects
// the argument data to outlive the application. The closing null is not counted, so ensureApp
// passes 3.
char program[] = "zelkor";
char first[] = "first.sch";
char second[] = "second design.sch";
char* arguments[] = {program, first, second, nullptr};

// ASSERT_EQ leaves only this helper: after a failed creation the calling test still goes on.
void ensureApp() {
    ASSERT_EQ(1, xvt_app_create(3, arguments));
}

int startedCalls = 0;
// Ends the application from inside the start callback, so that the xvt_app_run that called it can
// return.
void startedAndEnd() {
    ++startedCalls;
    xvt_app_destroy();
}

bool quitAllowed = false;
// Permission is given by calling xvt_app_allow_quit while E_QUIT is being handled; the return
// value is 0 either way.
int32_t quitHandler(intptr_t, EVENT* event) {
    if (event->type == E_QUIT && quitAllowed)
        xvt_app_allow_quit();
    return 0;
}

} // namespace

TEST(XvtApp, CreationIsIdempotentAndRunsOffscreenInTests) {
    ensureApp();
    QApplication* app = xvtApp();
    ASSERT_NE(nullptr, app);
    // A repeated call needs no arguments: it answers 1 and leaves the existing application in
    // place.
    EXPECT_EQ(1, xvt_app_create(0, nullptr));
    EXPECT_EQ(app, xvtApp());
    EXPECT_EQ(QStringLiteral("offscreen"), QGuiApplication::platformName());
    EXPECT_FALSE(app->quitOnLastWindowClosed());
}

TEST(XvtApp, OffscreenIsUnattendedUnlessTheEnvironmentSaysOtherwise) {
    ensureApp();
    const char* before = std::getenv("ZELKOR_UNATTENDED");
    // The text is copied because setenv and unsetenv may invalidate the pointer from getenv.
    // Afterwards before serves only as a null check, which keeps "not set" apart from "set but
    // empty" when the value is restored.
    const std::string suite = before ? before : "";
    const struct {
        const char* value; // null: not set
        short unattended;
    } cases[] = {
        {nullptr, 1},
        {"", 1},
        {"yes", 1},
        {"1", 1},
        // The test suite answers the boxes itself.
        {"0", 0},
    };
    for (const auto& c : cases) {
        if (c.value)
            setenv("ZELKOR_UNATTENDED", c.value, 1);
        else
            unsetenv("ZELKOR_UNATTENDED");
        EXPECT_EQ(c.unattended, xvt_app_unattended()) << (c.value ? c.value : "not set");
    }
    if (before)
        setenv("ZELKOR_UNATTENDED", suite.c_str(), 1);
    else
        unsetenv("ZELKOR_UNATTENDED");
}

TEST(XvtApp, WithoutAnyDisplayTheApplicationRunsHeadlessAndUnattended) {
    // A process of its own, started before any application exists.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Exit code 2 means the start went wrong, 3 that the box call returned. Only 3 together with
    // the stderr text passes.
    EXPECT_EXIT(
        {
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
            unsetenv("QT_QPA_PLATFORM");
            unsetenv("ZELKOR_UNATTENDED");
            if (xvt_app_create(1, arguments) != 1 ||
                QGuiApplication::platformName() != QStringLiteral("offscreen") ||
                xvt_app_unattended() != 1)
                std::exit(2);
            // Nobody could answer the box: the text goes to stderr and the call returns.
            xvt_dm_post_error("Nobody is watching");
            std::exit(3);
        },
        testing::ExitedWithCode(3), "unattended error box \"Error\": Nobody is watching -> OK");
}

TEST(XvtApp, RunCallsStartedOnceAndReturnsWhenTheApplicationEnds) {
    ensureApp();
    startedCalls = 0;
    // The count goes from 1 to 2 over the two runs, so each run must call the callback exactly
    // once.
    EXPECT_EQ(0, xvt_app_run(startedAndEnd));
    EXPECT_EQ(1, startedCalls);
    // The application outlives its loop, so a test program can run it again.
    EXPECT_EQ(0, xvt_app_run(startedAndEnd));
    EXPECT_EQ(2, startedCalls);
}

TEST(XvtApp, ProcessPendingEventsHandlesWhatIsWaitingAndReturnsWhenNothingIs) {
    ensureApp();
    int calls = 0;
    // A zero timer fires only when events are processed. The second pass finds nothing waiting, so
    // it must return without blocking and leave the count at 1.
    QTimer::singleShot(0, xvtApp(), [&calls] { ++calls; });
    xvt_app_process_pending_events();
    EXPECT_EQ(1, calls);
    xvt_app_process_pending_events();
    EXPECT_EQ(1, calls);
}

// Relies on the suite running with ZELKOR_UNATTENDED set to 0, since offscreen would otherwise
// count as unattended and no box would wait for an answer. The answerer has to exist before the
// post, which blocks while the box is open.
TEST(XvtApp, ErrorBoxShowsTheTextModallyUntilAnswered) {
    ensureApp();
    ModalAnswer answer("OK");
    xvt_dm_post_error("The disk is full");
    ASSERT_TRUE(answer.done());
    ASSERT_EQ(1u, answer.answered().size());
    EXPECT_EQ("Error", answer.answered()[0].title);
    EXPECT_EQ("The disk is full", answer.answered()[0].text);
}

TEST(XvtApp, FatalExitWritesTheTextAndEndsWithFailure) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The variable is removed in the child process only, so the suite's own setting stays as it
    // was.
    EXPECT_EXIT(
        {
            // Offscreen with nobody to close the box: the text alone, then the end.
            unsetenv("ZELKOR_UNATTENDED");
            ensureApp();
            xvt_dm_post_fatal_exit("Broken beyond repair");
        },
        testing::ExitedWithCode(1), "Broken beyond repair");
}

TEST(XvtApp, SessionQuitGoesAheadOnlyWhenAHandlerAllowsIt) {
    ensureApp();
    const RCT rect = {10, 10, 50, 50};
    WINDOW win =
        xvt_win_create(W_DOC, &rect, "Quit", 0, NULL_WIN, WSF_INVISIBLE, EM_ALL, quitHandler, 0);
    ASSERT_NE(NULL_WIN, win);
    quitAllowed = false;
    EXPECT_FALSE(xvtAppQuitQuery());
    quitAllowed = true;
    EXPECT_TRUE(xvtAppQuitQuery());
    // A window whose mask leaves out E_QUIT is not asked.
    xvt_win_set_event_mask(win, EM_ALL & ~(EVENT_MASK(1) << E_QUIT));
    // quitAllowed is still true here, so the refusal can come only from the cleared E_QUIT bit.
    EXPECT_FALSE(xvtAppQuitQuery());
    xvt_vobj_destroy(win);
}

// An empty list gives an empty text, but an empty argument among others still appears as a pair of
// quotes, so the number of arguments survives the joining.
TEST(XvtApp, CommandLineTextJoinsTheArgumentsAndQuotesWhenOneNeedsIt) {
    const struct {
        std::vector<std::string> arguments;
        std::string text;
    } cases[] = {
        {{}, ""},
        {{"one.sch"}, "one.sch"},
        {{"a.sch", "b.sch"}, "a.sch b.sch"},
        {{"my design.sch"}, "\"my design.sch\""},
        // The hand-over splits at quotes only when the text starts with one: all get quotes.
        {{"a.sch", "my design.sch"}, "\"a.sch\" \"my design.sch\""},
        // Quotes and backslashes inside a quoted argument are escaped; an empty one is quoted.
        {{"q\"uote d.txt", "b\\c"}, "\"q\\\"uote d.txt\" \"b\\\\c\""},
        {{"q\"uote"}, "\"q\\\"uote\""},
        {{"one", "", "two"}, "\"one\" \"\" \"two\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.text, xvtCommandLineText(c.arguments));
}

// The space in the second file name puts quotes round both names, although the first would not
// need them alone.
TEST(XvtApp, CommandLineAttributeIsTheProcessArgumentsWithoutTheProgram) {
    ensureApp();
    const char* text =
        reinterpret_cast<const char*>(xvt_vobj_get_attr(NULL_WIN, ATTR_APP_CMD_LINE));
    ASSERT_NE(nullptr, text);
    EXPECT_STREQ("\"first.sch\" \"second design.sch\"", text);
}
