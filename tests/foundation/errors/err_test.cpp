/*
 * Drives the error functions with a replaced alert and with modules that record what they are
 * asked. An error stored by ErrSet or ErrOverride stays pending until ErrReport, which first asks
 * the module's TskErrHandler and shows the alert only if the handler answers 0. The pending error
 * and the alert function are shared by the whole process, so the fixture clears the one and
 * restores the other around each test. captureAlert and HandlerModule also run hooks in the middle
 * of a report, which is how nested calls are tested.
 */
#include "foundation/errors/err.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/errors/err_p.h"
#include "support/modal_answer.h"
#include "support/trace_recorder.h"
#include "task/tsk_module.h"
#include "task/tsk_resources.h"
#include "window/toolkit/xvt.h"

namespace {

// One call of the alert function. The strings copy the texts, so a test can compare them after the
// report has returned.
struct Alert {
    short icon;
    std::string title;
    std::string text;
};
std::vector<Alert> alerts;
// Runs while an alert is "up", as events would while the real alert waits.
std::function<void()> whileAlertUp;

// A plain function pointer cannot carry state, so the results go to the variables above. The alert
// is stored before the hook runs, so a second alert raised from inside the hook would show as a
// count of 2.
void captureAlert(short icon, const char* title, const char* text) {
    alerts.push_back({icon, title, text});
    if (whileAlertUp)
        whileAlertUp();
}

// What one ErrGet call inside a handler returned and filled in.
struct Seen {
    short result;
    TskVezoModule* module;
    int32_t number;
    int32_t location;
    intptr_t reference;
};

// A module whose error handler records what ErrGet tells it and answers as told.
class HandlerModule : public TskVezoModule {
public:
    // An answer of 0 leaves the error to the alert; 1 says the handler has dealt with it.
    explicit HandlerModule(const char* name, short answer = 0)
        : TskVezoModule(result, name, 0, 0), answer(answer) {}

    // The error is stored before the hook runs, so a hook that throws or reports another error
    // still leaves this call in seen.
    short TskErrHandler() override {
        Seen s{};
        s.result = ErrGet(s.module, s.number, s.location, s.reference);
        seen.push_back(s);
        // Calling an empty std::function throws, so the hook is tested first.
        if (during)
            during();
        return answer;
    }

    eTskVezoModule result;
    short answer;
    std::vector<Seen> seen;
    std::function<void()> during;
};

// Gives each test a module named 'Drawing' whose handler answers 0, so that its errors reach
// captureAlert.
class ErrTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Swapped before the clean-up report, so a leftover error ends in captureAlert and not in
        // a real alert; the entry it makes is cleared right after.
        previous = ErrAlertShowSet(captureAlert);
        ErrReport(); // nothing from an earlier test stays pending
        alerts.clear();
        whileAlertUp = nullptr;
    }
    void TearDown() override {
        // The hooks refer to locals of the test, which are gone by now.
        whileAlertUp = nullptr;
        ErrAlertShowSet(previous);
    }

    // Tells whether an error is pending, 1 or 0. ErrGet does not clear the error, so this can be
    // called between other steps without changing the outcome.
    static short pendingFlag() {
        TskVezoModule* m;
        int32_t n, l;
        intptr_t r;
        return ErrGet(m, n, l, r);
    }

    ErrAlertShow previous = nullptr;
    HandlerModule module{"Drawing"};
};

// ErrSet returns whether an error was pending before the call: 0 for the first, 1 for the second,
// which is dropped. The handler therefore sees 7, 10 and 100.
TEST_F(ErrTest, FirstErrorWins) {
    EXPECT_EQ(0, ErrSet(&module, 7, 10, 100));
    EXPECT_EQ(1, ErrSet(&module, 8, 20, 200));
    EXPECT_EQ(1, ErrReport());

    ASSERT_EQ(1u, module.seen.size());
    EXPECT_EQ(1, module.seen[0].result);
    EXPECT_EQ(&module, module.seen[0].module);
    EXPECT_EQ(7, module.seen[0].number);
    EXPECT_EQ(10, module.seen[0].location);
    EXPECT_EQ(100, module.seen[0].reference);
    ASSERT_EQ(1u, alerts.size());
    EXPECT_EQ("Unknown error occurred. Vezo Module 'Drawing'  Location 0xa (10)  Reference "
              "0x64 (100)",
              alerts[0].text);

    EXPECT_EQ(0, ErrReport()); // reported once
    EXPECT_EQ(1u, alerts.size());
}

// ErrOverride returns the same flag as ErrSet but stores its values in either case. Of the numbers
// 3, 4, 5 and 6, 5 is dropped because ErrSet finds 4 pending, and 6 then replaces 4.
TEST_F(ErrTest, OverrideReplacesThePendingError) {
    EXPECT_EQ(0, ErrOverride(&module, 3, 1, 1)); // nothing was pending
    EXPECT_EQ(1, ErrOverride(&module, 4, 2, 2));
    ErrSet(&module, 5, 3, 3);
    EXPECT_EQ(1, ErrOverride(&module, 6, 4, 4));
    ErrReport();
    ASSERT_EQ(1u, module.seen.size());
    EXPECT_EQ(6, module.seen[0].number);
    EXPECT_EQ(4, module.seen[0].location);
}

// A null pointer makes ErrIfNull return 1 and record number -2 with the given location and
// reference. A valid pointer returns 0 even while an error is pending, so the result speaks of the
// pointer and not of the pending state.
TEST_F(ErrTest, IfNullRecordsOutOfMemoryOnlyForNull) {
    int object = 0;
    EXPECT_EQ(0, ErrIfNull(&module, &object, 1, 2));
    EXPECT_EQ(0, pendingFlag());

    EXPECT_EQ(1, ErrIfNull(&module, nullptr, 0x1234, 64));
    EXPECT_EQ(1, pendingFlag());
    EXPECT_EQ(0, ErrIfNull(&module, &object, 5, 6)); // leaves the pending error as it is
    EXPECT_EQ(1, pendingFlag());

    ErrReport();
    ASSERT_EQ(1u, alerts.size());
    EXPECT_EQ(2, alerts[0].icon);
    EXPECT_EQ("Out of Memory", alerts[0].title);
    EXPECT_EQ("Unable to complete operation as system memory has been exhausted. Vezo Module "
              "'Drawing'  Location 0x1234 (4660)  Reference 0x40 (64)",
              alerts[0].text);
    // at() checks the index, so a handler that was not called fails the test instead of reading
    // past the end.
    EXPECT_EQ(-2, module.seen.at(0).number);
}

TEST_F(ErrTest, ReportWithNothingPendingShowsNothing) {
    EXPECT_EQ(0, ErrReport());
    EXPECT_TRUE(alerts.empty());
    EXPECT_TRUE(module.seen.empty());
}

// ErrReport returns 1 because an error was pending, whether or not an alert was shown.
TEST_F(ErrTest, HandlerThatDealsWithTheErrorSuppressesTheAlert) {
    HandlerModule own("Sheet", 1);
    ErrSet(&own, 42, 1, 2);
    EXPECT_EQ(1, ErrReport());
    EXPECT_EQ(1u, own.seen.size());
    EXPECT_TRUE(alerts.empty());
    EXPECT_EQ(0, pendingFlag());
}

// A handler that fails is reported, has not dealt with the error, and leaves the reports working.
TEST_F(ErrTest, AFailingHandlerIsReportedAndTheAlertShows) {
    // argv needs writable characters, and static storage keeps them valid after the test ends.
    static char name[] = "err_test";
    static char* argv[] = {name, nullptr};
    ASSERT_EQ(1, xvt_app_create(1, argv));
    // The handler would answer 1, but the exception comes before its return, so that answer does
    // not count.
    HandlerModule faulty("Sheet", 1);
    faulty.during = [] { throw std::runtime_error("handler broke"); };
    ErrSet(&faulty, 42, 1, 2);
    // Has to exist before ErrReport, since the message about the handler is shown and answered
    // within that call.
    ModalAnswer answer("OK");
    EXPECT_EQ(1, ErrReport());
    ASSERT_EQ(1u, answer.answered().size());
    EXPECT_EQ("System Error: The Vezo Module Sheet failed in TskErrHandler: handler broke",
              answer.answered()[0].text);
    // Two messages appear in all: the handler's failure goes to the toolkit's box, and the error
    // itself goes to the installed alert.
    ASSERT_EQ(1u, alerts.size());
    EXPECT_EQ("Internal Error", alerts[0].title);
    EXPECT_EQ(0, pendingFlag());
    // The next error is reported as usual.
    faulty.during = nullptr;
    ErrSet(&faulty, 43, 1, 2);
    EXPECT_EQ(1, ErrReport());
    EXPECT_EQ(2u, faulty.seen.size());
}

// Numbers -2 and -1 have titles and texts of their own; 42 is an example of a number that has
// none.
TEST_F(ErrTest, AlertTextsByNumber) {
    struct Case {
        TskVezoModule* module;
        int32_t number, location;
        intptr_t reference;
        short icon;
        const char* title;
        const char* text;
    };
    // Hex values are shown in 32 bits, so reference -2 gives 0xfffffffe even where intptr_t is
    // wider. The low memory text carries no module, location or reference.
    const Case cases[] = {
        {&module, -2, -1, 0, 2, "Out of Memory",
         "Unable to complete operation as system memory has been exhausted. Vezo Module "
         "'Drawing'  Location 0xffffffff (-1)  Reference 0x0 (0)"},
        {&module, -1, 5, 6, 1, "Low Memory", "Available memory is getting low."},
        // The number itself is never shown.
        {&module, 42, 0x7fffffff, -2, 1, "Internal Error",
         "Unknown error occurred. Vezo Module 'Drawing'  Location 0x7fffffff (2147483647)  "
         "Reference 0xfffffffe (-2)"},
        // The framework's own errors name no module and ask no handler.
        {nullptr, 42, 3, 4, 1, "Internal Error",
         "Unknown error occurred. Vezo Module ''  Location 0x3 (3)  Reference 0x4 (4)"},
    };
    for (const Case& c : cases) {
        // Emptied for each case, so index 0 is the alert of this case.
        alerts.clear();
        ErrSet(c.module, c.number, c.location, c.reference);
        ErrReport();
        ASSERT_EQ(1u, alerts.size()) << c.text;
        EXPECT_EQ(c.icon, alerts[0].icon);
        EXPECT_EQ(c.title, alerts[0].title);
        EXPECT_EQ(c.text, alerts[0].text);
    }
    // Three of the four cases name the module.
    EXPECT_EQ(3u, module.seen.size());
}

// ErrImmediate puts its own values in place for the length of the report, so the handler's ErrGet
// reads 21, 22 and 23, and then puts back the pending 11, 12 and 13.
TEST_F(ErrTest, ImmediateReportLeavesThePendingErrorAlone) {
    ErrSet(&module, 11, 12, 13);
    module.seen.clear();
    EXPECT_EQ(1, ErrImmediate(&module, 21, 22, 23));
    ASSERT_EQ(1u, module.seen.size());
    EXPECT_EQ(1, module.seen[0].result);
    EXPECT_EQ(21, module.seen[0].number);
    EXPECT_EQ(22, module.seen[0].location);
    EXPECT_EQ(23, module.seen[0].reference);
    EXPECT_EQ(1u, alerts.size());

    TskVezoModule* m;
    int32_t n, l;
    intptr_t r;
    EXPECT_EQ(1, ErrGet(m, n, l, r)); // the pending error again, still pending
    EXPECT_EQ(11, n);
    EXPECT_EQ(12, l);
    EXPECT_EQ(13, r);

    ErrReport();
    EXPECT_EQ(0, ErrGet(m, n, l, r)); // nothing pending; the last values remain
    // Since the old values are still filled in, a caller must go by ErrGet's return value.
    EXPECT_EQ(&module, m);
    EXPECT_EQ(11, n);
}

// The hook reports error 2 to another module while the handler of error 5 is still running. The
// inner call must restore 5, 6 and 7, or the outer handler would go on with the wrong error.
TEST_F(ErrTest, ImmediateReportInsideAnotherGivesTheOuterErrorBack) {
    HandlerModule inner("Inner", 1);
    TskVezoModule* m = nullptr;
    int32_t n = 0, l = 0;
    intptr_t r = 0;
    // Neither of ErrGet's answers, so the test notices if the hook did not run.
    short afterInner = -1;
    module.during = [&] {
        ErrImmediate(&inner, 2, 0, 0);
        afterInner = ErrGet(m, n, l, r);
    };
    ErrImmediate(&module, 5, 6, 7);
    ASSERT_EQ(1u, inner.seen.size());
    EXPECT_EQ(2, inner.seen[0].number);
    EXPECT_EQ(1, afterInner);
    EXPECT_EQ(&module, m);
    EXPECT_EQ(5, n);
    EXPECT_EQ(6, l);
    EXPECT_EQ(7, r);
}

// The hook runs inside the outer ErrReport. If the nested call showed an alert too, that alert
// would run the hook again, without end.
TEST_F(ErrTest, ReportsDoNotNestAndErrorsDuringAReportAreLost) {
    short nested = -1, setDuring = -1;
    whileAlertUp = [&] {
        nested = ErrReport();
        setDuring = ErrSet(&module, 99, 0, 0);
    };
    ErrSet(&module, 1, 0, 0);
    EXPECT_EQ(1, ErrReport());
    EXPECT_EQ(1, nested);    // the running report kept it from reporting again
    EXPECT_EQ(1, setDuring); // dropped: the reported error was still pending
    EXPECT_EQ(1u, alerts.size());
    EXPECT_EQ(0, pendingFlag());
}

// The mark (*) stands on Set and Ovr lines written while an error was already pending. The
// override after the first report has no mark, because the report cleared the error. ErrImmediate
// writes its Imm line but no "Error Report:" line.
TEST_F(ErrTest, TraceLines) {
    HandlerModule quiet("Prt", 1);
    TraceRecorder trace;
    ErrSet(&quiet, 255, 16, 1);
    ErrSet(&quiet, -1, -1, 0);
    ErrOverride(&quiet, 2, 3, 4);
    ErrReport();
    ErrOverride(&quiet, 5, 6, 7);
    ErrImmediate(&quiet, 8, 9, 10);
    ErrReport();
    // The outer parentheses keep the commas of the braced list from splitting the macro's
    // arguments.
    EXPECT_EQ((std::vector<std::string>{
                  "Set:    Mod: 'Prt'  Num: 0xff (255)  Loc: 0x10 (16)  Ref: 0x1 (1)",
                  "Set(*): Mod: 'Prt'  Num: 0xffffffff (-1)  Loc: 0xffffffff (-1)  Ref: 0x0 (0)",
                  "Ovr(*): Mod: 'Prt'  Num: 0x2 (2)  Loc: 0x3 (3)  Ref: 0x4 (4)",
                  "Error Report:",
                  "Ovr:    Mod: 'Prt'  Num: 0x5 (5)  Loc: 0x6 (6)  Ref: 0x7 (7)",
                  "Imm:    Mod: 'Prt'  Num: 0x8 (8)  Loc: 0x9 (9)  Ref: 0xa (10)",
                  "Error Report:",
              }),
              trace.texts("Err"));
}

// Shows a real alert twice: first with the framework's resources loaded, then after they are
// released.
TEST_F(ErrTest, DefaultAlertIsTheFrameworkAlert) {
    static int argc = 1;
    static char name[] = "err_test";
    static char* argv[] = {name, nullptr};
    ASSERT_EQ(1, xvt_app_create(argc, argv));
    ASSERT_EQ(1, TskResContextCreate(nullptr));
    // The alert installed before the fixture replaced it.
    ErrAlertShowSet(previous);
    ErrSet(&module, 42, 0x20, 3);
    ModalAnswer answer("OK");
    EXPECT_EQ(1, ErrReport());
    ASSERT_TRUE(answer.done());
    ASSERT_EQ(1u, answer.answered().size());
    EXPECT_EQ("Internal Error", answer.answered()[0].title);
    EXPECT_EQ(
        "Unknown error occurred. Vezo Module 'Drawing'  Location 0x20 (32)  Reference 0x3 (3)",
        answer.answered()[0].text);
    EXPECT_EQ(0, ErrReport());

    // Without the framework's resources the toolkit's own box shows the text.
    TskResContextRelease(nullptr);
    // With no module there is no handler to ask, so the report goes straight to the alert.
    ErrSet(nullptr, ErrNumberOutOfMemory, 1, 2);
    ModalAnswer fallback("OK");
    EXPECT_EQ(1, ErrReport());
    ASSERT_EQ(1u, fallback.answered().size());
    // rfind with position 0 can match only at the start, so a result of 0 means the text begins
    // with these words.
    EXPECT_EQ(0u, fallback.answered()[0].text.rfind("Unable to complete operation", 0));
}

} // namespace
