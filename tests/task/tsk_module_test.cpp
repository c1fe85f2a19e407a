// The module host inside one process: loading and refusing module libraries, unloading them for
// real, module lookups, list walks, the quit query, the command-line hand-over, the active
// module and the system error alert. Start-up and shutdown as a whole run in tsk_startup_test.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/paths/dir_path.h"
#include "foundation/paths/file_path.h"
#include "support/modal_answer.h"
#include "support/trace_recorder.h"
#include "task/hook/tsk_hook.h"
#include "task/notify/not_notify.h"
#include "task/tsk_loader_p.h"
#include "task/tsk_main.h"
#include "task/tsk_main_p.h"
#include "task/tsk_resources.h"
#include "window/toolkit/xvt.h"

namespace fs = std::filesystem;

namespace {

// The directory is a string literal set by the build. Libraries of the first set connect, those of
// the second are refused, and the one used from the third connects but leaves a callback in a
// notifier of the test.
const fs::path goodSet = fs::path(ZELKOR_FIXTURE_DIR) / "tsk_good";
const fs::path brokenSet = fs::path(ZELKOR_FIXTURE_DIR) / "tsk_broken";
const fs::path faultySet = fs::path(ZELKOR_FIXTURE_DIR) / "tsk_faulty";

// An answered alert as "[title] text".
std::string shown(const ModalAnswered& alert) {
    return "[" + alert.title + "] " + alert.text;
}

bool loaded(const fs::path& library) {
    // RTLD_NOLOAD yields a handle only if the library is already in the process and never loads
    // it. A handle obtained this way still counts as a reference, so it is closed again; otherwise
    // asking would itself keep the library loaded and spoil later checks.
    void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
    if (handle)
        dlclose(handle);
    return handle != nullptr;
}

class TskModuleHost : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Static so that the name and the argument array stay valid as long as the application
        // does.
        static char name[] = "tsk_module_test";
        static char* argv[] = {name, nullptr};
        ASSERT_TRUE(xvt_app_create(1, argv));
        DirInit();
        // The system error alert is a window of the framework's own resources.
        ASSERT_EQ(1, TskResContextCreate(nullptr));
    }

    void SetUp() override { TskModuleListCreate(); }
    void TearDown() override {
        // The modules go first: unloading walks the list that the next call destroys.
        TskModulesUnload();
        TskModuleListDestroy();
    }

    // Loads fixture libraries; the modules that connected, in order.
    std::vector<TskVezoModule*> load(const fs::path& set, const std::vector<std::string>& names) {
        // The result of each load is ignored, so a refused library shows only by its absence. The
        // returned list covers everything loaded so far, including modules of earlier calls.
        for (const std::string& name : names) {
            FilePath file;
            file.FileStringSet((set / name).c_str());
            TskModuleLoad(&file);
        }
        return modules();
    }

    static std::vector<TskVezoModule*> modules() {
        std::vector<TskVezoModule*> found;
        // A null position starts the walk at the first module; each call then moves it to the next
        // one, and the end returns 0.
        TskVezoModule* module = nullptr;
        while (TskLayer(&module))
            found.push_back(module);
        return found;
    }

    static std::vector<std::string> names() {
        std::vector<std::string> found;
        for (TskVezoModule* module : modules())
            found.push_back(module->TskVezoName());
        return found;
    }
};

TEST_F(TskModuleHost, ConnectedModuleIsFoundByExactNameAndReallyUnloaded) {
    TraceRecorder trace;
    // One answer for each of the two alerts that the failing connects below bring up.
    ModalAnswer answer(std::vector<std::string>{"OK", "OK"});
    const fs::path drawing = goodSet / "Drawing.zkx";
    std::vector<TskVezoModule*> found = load(goodSet, {"Drawing.zkx"});
    ASSERT_EQ(found.size(), 1u);
    TskVezoModule* module = found[0];
    EXPECT_STREQ(module->TskVezoName(), "Drawing");
    EXPECT_EQ(module->TskInitSuccessful(), 1);
    EXPECT_EQ(module->TskAwaken(), 1);
    EXPECT_NE(module->TskResourcesGet(), nullptr);
    EXPECT_TRUE(loaded(drawing));

    // The handle is the library's own.
    void* library = dlopen(drawing.c_str(), RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(library, nullptr);
    // Gives back only the reference taken two lines above; the host's own keeps the library
    // loaded. Without this the library would still be there after the unload at the end. The value
    // stays usable for comparing, since one loaded library has one handle.
    dlclose(library);
    EXPECT_EQ(reinterpret_cast<void*>(module->TskHandleGet()), library);
    EXPECT_EQ(TskVezoHandleGet("Drawing"), library);
    // The lookup compares whole names with their case, so neither another case nor a leading part
    // matches, and a null name gives null.
    EXPECT_EQ(TskVezoHandleGet("drawing"), nullptr);
    EXPECT_EQ(TskVezoHandleGet("Drawin"), nullptr);
    EXPECT_EQ(TskVezoHandleGet(nullptr), nullptr);

    typedef int (*Answer)();
    // Valid only while the library is loaded, so it is called before the unload.
    Answer function =
        reinterpret_cast<Answer>(TskVezoConnect(library, "Drawing", "FixtureDrawingAnswer"));
    ASSERT_NE(function, nullptr);
    EXPECT_EQ(function(), 42);
    EXPECT_EQ(TskVezoConnect(library, "Drawing", "FixtureMissing"), nullptr);
    // No module has this name, so the handle passed on is null, and the alert names the missing
    // module instead of a missing function.
    EXPECT_EQ(TskVezoConnect(TskVezoHandleGet("Painting"), "Painting", "Paint"), nullptr);
    ASSERT_EQ(answer.answered().size(), 2u);
    EXPECT_EQ(shown(answer.answered()[0]), "[System Error] DLL Failure: Couldn't find function "
                                           "'FixtureMissing' in Vezo Module 'Drawing'");
    EXPECT_EQ(shown(answer.answered()[1]),
              "[System Error] DLL Failure: Couldn't find Vezo Module 'Painting'");

    // A failed module is not found either.
    module->TskInitSuccessfulSet(0);
    EXPECT_EQ(TskVezoHandleGet("Drawing"), nullptr);

    // From here on the module pointer and the function pointer dangle: the object is destroyed and
    // its code has left the process.
    TskModulesUnload();
    EXPECT_TRUE(modules().empty());
    EXPECT_FALSE(loaded(drawing));
    // The unloading line comes before the destructor's, and a module marked as failed is unloaded
    // and destroyed like the others.
    EXPECT_EQ(trace.texts("Tsk"),
              (std::vector<std::string>{
                  "Constructor: Drawing",
                  "DLL Failure: Couldn't find function 'FixtureMissing' in Vezo Module 'Drawing'",
                  "DLL Failure: Couldn't find Vezo Module 'Painting'", "Unloading: Drawing",
                  "Destructor: Drawing"}));
}

TEST_F(TskModuleHost, RefusedLibrariesAreReportedAndReleased) {
    struct Case {
        const char* file;
        // Empty where the text comes from the system's loader and has to be fetched at run time.
        std::string message;
    };
    const Case cases[] = {
        {"NoEntry.zkx", "Module NoEntry.zkx is not compatible with this version."},
        {"OldEntry.zkx", "Module OldEntry.zkx is not compatible with this version."},
        {"NoModule.zkx", "The Vezo Module NoModule.zkx did not connect to the System Services"},
        {"Orphan.zkx", "The Vezo Module Orphan.zkx did not connect to the System Services"},
        {"Unready.zkx", "The Vezo Module Unready.zkx did not connect to the System Services"},
        {"Raiser.zkx", "The Vezo Module Raiser.zkx failed in TskVezoMain: entry refused"},
        {"x.zkx", ""},
        {"Absent.zkx", ""},
    };
    for (const Case& c : cases) {
        const fs::path path = brokenSet / c.file;
        std::string message = c.message;
        if (message.empty()) {
            // A file the loader cannot load is reported in the loader's own words.
            EXPECT_EQ(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL), nullptr);
            // Read right after the failed dlopen, because dlerror gives the latest error once and
            // then clears it. The string keeps its own copy, since a later call may overwrite the
            // loader's buffer.
            message = dlerror();
        }
        // Recorder and answer are new for each case, so the counts below cover this library alone.
        TraceRecorder trace;
        ModalAnswer answer("OK");
        FilePath file;
        file.FileStringSet(path.c_str());
        EXPECT_EQ(TskModuleLoad(&file), 0) << c.file;
        ASSERT_EQ(answer.answered().size(), 1u) << c.file;
        EXPECT_EQ(shown(answer.answered()[0]), "[System Error] " + message);
        std::vector<std::string> traced = trace.texts("Tsk");
        // Counted rather than compared with the whole trace, because an entry that got as far as
        // constructing a module may leave other lines.
        EXPECT_EQ(std::count(traced.begin(), traced.end(), message), 1) << c.file;
        EXPECT_TRUE(modules().empty()) << c.file;
        EXPECT_FALSE(loaded(path)) << c.file;
    }
}

TEST_F(TskModuleHost, WhatARefusedEntryConstructedIsDestroyedBeforeTheLibraryGoes) {
    TraceRecorder trace;
    // One answer for each of the three refused libraries; the first one loaded connects without an
    // alert.
    ModalAnswer answer(std::vector<std::string>{"OK", "OK", "OK"});
    load(goodSet, {"Drawing.zkx"});
    load(brokenSet, {"Orphan.zkx", "Unready.zkx", "Raiser.zkx"});
    EXPECT_EQ(names(), (std::vector<std::string>{"Drawing"}));
    // Each object is destroyed exactly once and in load order, even where the entry threw. It has
    // to happen before the release, as the destructor's code lies in the library.
    EXPECT_EQ(trace.texts("Fix"), (std::vector<std::string>{"Orphan destroyed", "Unready destroyed",
                                                            "Raiser destroyed"}));
}

// A callback a module attached to somebody else's notifier goes with the module's library.
TEST_F(TskModuleHost, AReleasedLibrarysCallbacksLeaveEveryNotifier) {
    // Owned by the test and alive after the library is gone, so a callback left behind would point
    // at code no longer in memory.
    NotNotify notifier;
    // Shares no bit with the 0xF asked for after the unload, so that query cannot be answered by
    // the test's own callback.
    const short kept = 0x30;
    // Captures nothing, so it converts to a plain function pointer. Its code is in the test
    // program and it must stay attached.
    auto keep = [](intptr_t, intptr_t, intptr_t, int32_t, intptr_t) -> short { return 1; };
    notifier.NotAttach(1, 2, keep, 0, kept);
    ASSERT_EQ(load(faultySet, {"Subscriber.zkx"}).size(), 1u);
    typedef void (*Subscribe)(NotNotify*);
    Subscribe subscribe = reinterpret_cast<Subscribe>(
        TskVezoConnect(TskVezoHandleGet("Subscriber"), "Subscriber", "FixtureSubscribe"));
    ASSERT_NE(subscribe, nullptr);
    subscribe(&notifier);
    TraceRecorder trace;
    notifier.NotPerform(1, 2, 0x1, 0);
    EXPECT_EQ(trace.texts("Fix"), std::vector<std::string>{"Subscriber heard 1"});

    TskModulesUnload();
    EXPECT_FALSE(loaded(faultySet / "Subscriber.zkx"));
    EXPECT_EQ(notifier.NotExists(1, 2, nullptr, 0, 0xF), 0);
    EXPECT_EQ(notifier.NotExists(1, 2, keep, 0, kept), 1);
    trace.clear();
    // 0xFF covers the masks of both callbacks. The one that stays traces nothing, so any line here
    // would come from the unloaded library.
    notifier.NotPerform(1, 2, 0xFF, 0);
    EXPECT_TRUE(trace.texts("Fix").empty());
}

TEST_F(TskModuleHost, LayerWalksEveryModuleAndSurvivesNestedWalks) {
    TraceRecorder trace;
    ModalAnswer answer("OK");
    load(goodSet, {"Drawing.zkx", "Failing.zkx", "Lister.zkx", "Refuser.zkx", "Thrower.zkx"});
    // The phases leave Failing and Thrower marked as failed; the exception of the latter is what
    // the single answer above is for.
    TskPhasesRun();
    // Failed modules are walked too.
    EXPECT_EQ(names(),
              (std::vector<std::string>{"Drawing", "Failing", "Lister", "Refuser", "Thrower"}));
    TskVezoModule* module = nullptr;
    // Without a variable to hold the position there is no walk, and the result is 0.
    EXPECT_EQ(TskLayer(nullptr), 0);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(TskLayer(&module), 1);
    EXPECT_EQ(TskLayer(&module), 0);
    EXPECT_EQ(module, nullptr);
    // The end of the walk left the position null, so the same variable starts over at the first
    // module.
    EXPECT_EQ(TskLayer(&module), 1);
    EXPECT_STREQ(module->TskVezoName(), "Drawing");

    // Lister walks the list inside the framework's pass; everyone after it still gets the file.
    trace.clear();
    FilePath file;
    file.FileStringSet("/designs/board.sch");
    TskFileHandOver(&file);
    // Failing and Thrower get no file because they failed, though the nested walk still sees them.
    // Each walk keeps its position in the caller's variable, so the inner one does not move the
    // outer one, and Refuser gets its turn after Lister.
    EXPECT_EQ(trace.texts("Fix"), (std::vector<std::string>{
                                      "Drawing TskInitFile '/designs/board.sch'",
                                      "Lister TskInitFile '/designs/board.sch'",
                                      "Lister sees Drawing Failing Lister Refuser Thrower",
                                      "Refuser TskInitFile '/designs/board.sch'",
                                  }));
}

TEST_F(TskModuleHost, RefusedQuitEndsTheQueryAndChangesNothing) {
    TraceRecorder trace;
    // Refuser stands in the middle so that an unasked Lister proves the query stopped at the
    // refusal.
    load(goodSet, {"Drawing.zkx", "Refuser.zkx", "Lister.zkx"});
    trace.clear();
    EXPECT_EQ(TskExitVezoQuery(), 0);
    // Without an approval shutdown does nothing.
    TskExit();
    EXPECT_EQ(names(), (std::vector<std::string>{"Drawing", "Refuser", "Lister"}));
    const std::vector<std::string> firstQuery = {"Quit Query: Drawing", "Drawing TskQuitRequest",
                                                 "Quit Query: Refuser",
                                                 "Refuser TskQuitRequest refused"};
    std::vector<std::string> seen;
    // Takes the lines of all sources together, which also checks the order between the framework's
    // lines and those of the modules.
    for (const TraceLine& line : trace.lines())
        seen.push_back(line.text);
    EXPECT_EQ(seen, firstQuery);
}

TEST_F(TskModuleHost, ExitWithoutApprovalDoesNothing) {
    TraceRecorder trace;
    load(goodSet, {"Drawing.zkx"});
    trace.clear();
    TskExit();
    // The second call shows that the first did not leave a half-finished shutdown behind.
    TskExit();
    EXPECT_TRUE(trace.lines().empty());
    EXPECT_EQ(names(), (std::vector<std::string>{"Drawing"}));
    EXPECT_TRUE(loaded(goodSet / "Drawing.zkx"));
}

TEST_F(TskModuleHost, CommandLineTextIsSplitIntoFiles) {
    // A name without a directory is completed with the current one, so the expected path depends
    // on where the test runs.
    const std::string here = fs::current_path().string();
    struct Case {
        std::string text;
        std::vector<std::string> files;
    };
    // Blanks separate names unless quotes enclose them, so "/a b/one.sch" stays one file. A quoted
    // empty name and a path that ends in a slash name no file and are dropped.
    const Case cases[] = {
        {"\"/a b/one.sch\" \"/c d/two.sch\"", {"/a b/one.sch", "/c d/two.sch"}},
        {"\"/x/1\" \"/x/2\" \"/x/3\"", {"/x/1", "/x/2", "/x/3"}},
        {"/x/one.sch /x/two.sch", {"/x/one.sch", "/x/two.sch"}},
        // Two blanks in a row leave an empty name between them, which names no file.
        {"/x/one.sch  /x/two.sch", {"/x/one.sch", "/x/two.sch"}},
        {"\"/x/one.sch\" \"\" \"/x/dir/\"", {"/x/one.sch"}},
        {"name.sch", {here + "/name.sch"}},
        {"", {}},
    };
    load(goodSet, {"Drawing.zkx"});
    for (const Case& c : cases) {
        TraceRecorder trace;
        // The size counts the terminating zero, so even the empty text arrives with size 1. The
        // structure only points at the text, which must live until the hook returns.
        NM_COPYDATASTRUCT data{TskCopyDataCommandLine, static_cast<uint32_t>(c.text.size() + 1),
                               c.text.c_str()};
        // Starts at -1 so that the 0 expected below proves the hook wrote it.
        long result = -1;
        EXPECT_EQ(TskEventHook(0, NM_COPYDATA, 0, reinterpret_cast<unsigned long>(&data), &result),
                  1);
        EXPECT_EQ(result, 0);
        std::vector<std::string> expected;
        for (const std::string& file : c.files)
            expected.push_back("Drawing TskInitFile '" + file + "'");
        EXPECT_EQ(trace.texts("Fix"), expected) << c.text;
    }

    // Another identifier, or no data, hands nothing; the text stops at the data's end.
    TraceRecorder trace;
    const char text[] = "/x/one.sch";
    NM_COPYDATASTRUCT other{TskCopyDataCommandLine + 1, sizeof text, text};
    NM_COPYDATASTRUCT none{TskCopyDataCommandLine, 0, nullptr};
    // Six bytes are exactly "/x/one", although ".sch" follows in memory. They hold no terminating
    // zero, so the hook has to go by the size.
    NM_COPYDATASTRUCT cut{TskCopyDataCommandLine, 6, text};
    long result;
    TskEventHook(0, NM_COPYDATA, 0, reinterpret_cast<unsigned long>(&other), &result);
    TskEventHook(0, NM_COPYDATA, 0, reinterpret_cast<unsigned long>(&none), &result);
    TskEventHook(0, NM_COPYDATA, 0, reinterpret_cast<unsigned long>(&cut), &result);
    // Only the shortened text produced a line; the other two calls add none.
    EXPECT_EQ(trace.texts("Fix"), (std::vector<std::string>{"Drawing TskInitFile '/x/one'"}));
}

TEST_F(TskModuleHost, CommandLineReachesTheHookThroughTheToolkit) {
    TraceRecorder trace;
    load(goodSet, {"Drawing.zkx"});
    TskHooksInstall();
    const char text[] = "\"/a b/one.sch\" \"/c d/two.sch\"";
    NM_COPYDATASTRUCT data{TskCopyDataCommandLine, sizeof text, text};
    xvt_native_send(0, NM_COPYDATA, 0, reinterpret_cast<unsigned long>(&data));
    TskHooksRemove();
    // Sent again after the hooks are gone. Each file appears once in the trace, so this message no
    // longer reaches the module.
    xvt_native_send(0, NM_COPYDATA, 0, reinterpret_cast<unsigned long>(&data));
    EXPECT_EQ(trace.texts("Fix"), (std::vector<std::string>{"Drawing TskInitFile '/a b/one.sch'",
                                                            "Drawing TskInitFile '/c d/two.sch'"}));
}

TEST_F(TskModuleHost, ActiveModuleSwitchSuspendsAndResumes) {
    TraceRecorder trace;
    std::vector<TskVezoModule*> found = load(goodSet, {"Drawing.zkx", "Lister.zkx"});
    ASSERT_EQ(found.size(), 2u);
    trace.clear();
    TskActiveModuleSet(found[0]);
    // Setting the module that is already active does nothing and leaves no line.
    TskActiveModuleSet(found[0]);
    TskActiveModuleSet(found[1]);
    // Null suspends the active module and resumes none, so the switch after it traces a resume
    // without a suspend.
    TskActiveModuleSet(nullptr);
    TskActiveModuleSet(found[1]);
    std::vector<std::string> seen;
    for (const TraceLine& line : trace.lines())
        seen.push_back(line.text);
    EXPECT_EQ(seen, (std::vector<std::string>{"Vezo Resuming: Drawing", "Drawing TskVezoResume",
                                              "Vezo Suspending: Drawing", "Drawing TskVezoSuspend",
                                              "Vezo Resuming: Lister", "Lister TskVezoResume",
                                              "Vezo Suspending: Lister", "Lister TskVezoSuspend",
                                              "Vezo Resuming: Lister", "Lister TskVezoResume"}));
    EXPECT_EQ(TskActiveModuleGet(), found[1]);
    // An unloaded module is no longer the active one.
    TskModulesUnload();
    EXPECT_EQ(TskActiveModuleGet(), nullptr);
}

TEST_F(TskModuleHost, PhaseThatThrowsFailsTheModuleOnly) {
    TraceRecorder trace;
    ModalAnswer answer("OK");
    // Thrower is loaded first so that Drawing, coming after it, shows that the phases go on past
    // the exception.
    load(goodSet, {"Thrower.zkx", "Drawing.zkx"});
    TskPhasesRun();
    std::vector<TskVezoModule*> found = modules();
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0]->TskInitSuccessful(), 0);
    EXPECT_EQ(found[1]->TskInitSuccessful(), 1);
    ASSERT_EQ(answer.answered().size(), 1u);
    EXPECT_EQ(shown(answer.answered()[0]),
              "[System Error] The Vezo Module Thrower failed in TskInit3: phase three broke");
    std::vector<std::string> fix = trace.texts("Fix");
    // After the throw in the third phase the module is left out of the fourth, while Drawing still
    // runs it.
    EXPECT_EQ(std::count(fix.begin(), fix.end(), "Thrower TskInit4"), 0);
    EXPECT_EQ(std::count(fix.begin(), fix.end(), "Drawing TskInit4"), 1);
}

// A module object made outside start-up joins no list; its defaults are those of the base.
TEST(TskVezoModule, DefaultsAndLifeOutsideTheList) {
    TraceRecorder trace;
    // Set to the opposite of what is expected, so that the change proves the constructor reports
    // through the reference.
    eTskVezoModule result = eTskVezoModuleUnconnected;
    char name[] = "Loose";
    {
        TskVezoModule module(result, name, 0, 1);
        EXPECT_EQ(result, eTskVezoModuleConnected);
        EXPECT_STREQ(module.TskVezoName(), "Loose");
        // The module holds its own copy of the name, so the caller's buffer need not outlive the
        // constructor.
        EXPECT_NE(module.TskVezoName(), name);
        EXPECT_EQ(module.TskFileName(), nullptr);
        EXPECT_EQ(module.TskInitSuccessful(), 0);
        EXPECT_EQ(module.TskAwaken(), 0);
        EXPECT_EQ(module.TskUserVisible(), 1);
        EXPECT_EQ(module.TskHandleGet(), 0u);
        EXPECT_EQ(module.TskResourcesGet(), nullptr);
        EXPECT_EQ(module.TskInit1() + module.TskInit2() + module.TskInit3() + module.TskInit4(), 4);
        EXPECT_EQ(module.TskQuitRequest(), 1);
        EXPECT_EQ(module.TskErrHandler(), 0);
        // No list exists here because the fixture above destroys its own after each test; the
        // constructor has to cope with that.
        EXPECT_EQ(TskModuleList(), nullptr);
    }
    EXPECT_EQ(trace.texts("Tsk"),
              (std::vector<std::string>{"Constructor: Loose", "Destructor: Loose"}));
}

TEST(TskError, TextIsCutAndShownVerbatim) {
    static char name[] = "tsk_module_test";
    static char* argv[] = {name, nullptr};
    // In a full run the fixture above has already created the application and the resources, so
    // both calls must also succeed a second time.
    ASSERT_TRUE(xvt_app_create(1, argv));
    ASSERT_EQ(1, TskResContextCreate(nullptr));
    TraceRecorder trace;
    ModalAnswer answer(std::vector<std::string>{"OK", "OK"});
    TskError("%s", std::string(2000, 'a').c_str());
    // The argument contains format characters of its own. They come out unchanged only if the
    // finished text is never used as a format again, while %% in the real format becomes a single
    // percent sign.
    TskError("Module %s: %d%% done", "100%s %d", 7);
    ASSERT_EQ(trace.texts("Tsk").size(), 2u);
    // The 2000 characters are cut to 1023 in the trace; the alert below cuts further.
    EXPECT_EQ(trace.texts("Tsk")[0], std::string(1023, 'a'));
    EXPECT_EQ(trace.texts("Tsk")[1], "Module 100%s %d: 7% done");
    ASSERT_EQ(answer.answered().size(), 2u);
    // The alert shows at most 1011 characters of the message.
    EXPECT_EQ(shown(answer.answered()[0]), "[System Error] " + std::string(1011, 'a'));
    EXPECT_EQ(shown(answer.answered()[1]), "[System Error] Module 100%s %d: 7% done");
}

} // namespace
