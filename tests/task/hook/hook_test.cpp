// The native event hook on real toolkit windows: the non-client run, sizing and the idle pass,
// maximising, the command-line hand-over, dropped files, suspend and resume, minimising the
// application, colour changes, menu preparation and the create-window hook.
#include <cstring>
#include <string>
#include <vector>

#include "foundation/paths/file_path.h"
#include "support/modal_answer.h"
#include "support/trace_recorder.h"
#include "tests/window/layers/layer_fixture.h"
#include "window/toolkit/xvt_menu.h"

namespace {

// A module in the module list that records what the framework tells it.
class RecordingModule : public TskVezoModule {
public:
    // The flag set here decides whether the framework's notices reach this module. A test that
    // sets it back to 0 gets a module that is told of no files, no suspend and no resume.
    explicit RecordingModule(const char* name) : TskVezoModule(connected, name, 0, 0) {
        TskInitSuccessfulSet(1);
    }
    // Each call leaves one entry, and a null path is recorded as an empty text, so a notice
    // without a file would still show up when the lists are compared.
    void TskInitFile(FilePath* file) override {
        files.push_back(file->FileNullGet() ? std::string() : std::string(file->FileStringGet()));
    }
    void TskSuspend() override { ++suspends; }
    void TskResume() override { ++resumes; }

    std::vector<std::string> files;
    int suspends = 0;
    int resumes = 0;

private:
    // One connection state is shared by every RecordingModule, also when a test makes several of
    // them.
    static eTskVezoModule connected;
};
eTskVezoModule RecordingModule::connected = eTskVezoModuleUnconnected;

// An idle timer that counts the idle passes.
class IdleCounter : public TmrTimer {
public:
    // The timer starts itself, so passes are counted from the declaration on; a test that pumps
    // the loop first has to compare with an earlier count.
    IdleCounter() : TmrTimer(eTmrIdle) { TmrStart(); }
    short TmrExpiry() override {
        ++passes;
        return 0;
    }
    int passes = 0;
};

// Messages reach the hook in two ways. send() calls the hook function directly, which lets a test
// check its go-on answer, while xvt_native_send and xvt_native_post hand the message to the
// toolkit for delivery.
class Hook : public LayerTest {
protected:
    // The hook's own answer: 1 goes on, 0 stops the message.
    static short send(HWND window, unsigned message, unsigned wParam = 0,
                      unsigned long lParam = 0) {
        // The result starts at -1, so the check for 0 shows that the hook wrote it, whether the
        // message goes on or stops. It is an EXPECT because ASSERT does not compile in a function
        // that returns a value.
        long result = -1;
        const short go = TskEventHook(window, message, wParam, lParam, &result);
        EXPECT_EQ(result, 0);
        return go;
    }

    // A document window standing in for the task window (toolkit attribute 300).
    ProbeWindow* makeTask() {
        // The window stays an ordinary document in the layer order; only the toolkit attribute
        // makes the hook take it for the task window. It therefore shows up in walk() like the
        // others.
        ProbeWindow* task = make(eWinLayerDocument);
        xvt_vobj_set_attr(NULL_WIN, ATTR_TASK_WINDOW, task->WinXvtGet());
        return task;
    }

    // The size counts the terminating zero: "/d/a.sch" is sent with 9, an empty text with 1. The
    // structure lives on this stack frame, so the message has to be sent and handled before the
    // return; a posted one would find a dead pointer.
    static void copyData(uint32_t id, const char* text) {
        NM_COPYDATASTRUCT data{id, static_cast<uint32_t>(strlen(text) + 1), text};
        WINDOW screen = static_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_SCREEN_WINDOW));
        xvt_native_send(xvt_native_handle(screen), NM_COPYDATA, 0,
                        reinterpret_cast<unsigned long>(&data));
    }
};

// Both hooks are already in place when the body starts, and the last line puts them back so that
// the test leaves things as it found them.
TEST_F(Hook, InstallsBothHooksAndRemovesThem) {
    EXPECT_EQ(xvt_vobj_get_attr(NULL_WIN, ATTR_EVENT_HOOK),
              reinterpret_cast<intptr_t>(&TskEventHook));
    EXPECT_EQ(xvt_vobj_get_attr(NULL_WIN, ATTR_CREATEWINDOW_HOOK),
              reinterpret_cast<intptr_t>(&TskCreateWindowHook));
    TskHooksRemove();
    EXPECT_EQ(xvt_vobj_get_attr(NULL_WIN, ATTR_EVENT_HOOK), 0);
    EXPECT_EQ(xvt_vobj_get_attr(NULL_WIN, ATTR_CREATEWINDOW_HOOK), 0);
    TskHooksInstall();
}

// The hook changes the style through the pointer. For a window without NWS_CHILD it adds NWS_POPUP
// to the bits that are there; a child's style comes back as it was. Most of the other arguments
// are null here, so the hook has to do without them.
TEST_F(Hook, CreateWindowHookMakesEveryNonChildAPopUp) {
    uint32_t style = 0x00CF0000u;
    HWND parent = 0;
    EXPECT_EQ(TskCreateWindowHook(nullptr, nullptr, nullptr, &style, nullptr, nullptr, nullptr,
                                  nullptr, &parent, nullptr, nullptr, nullptr),
              0u);
    EXPECT_EQ(style, 0x00CF0000u | NWS_POPUP);
    style = NWS_CHILD | 0x1u;
    TskCreateWindowHook(nullptr, nullptr, nullptr, &style, nullptr, nullptr, nullptr, nullptr,
                        &parent, nullptr, nullptr, nullptr);
    EXPECT_EQ(style, NWS_CHILD | 0x1u);
}

TEST_F(Hook, CreatedWindowGetsItsNativeHandle) {
    ProbeWindow* window = make(eWinLayerDocument);
    EXPECT_NE(window->WinHandleGet(), 0u);
    EXPECT_EQ(window->WinHandleGet(), native(window));
}

// The hook counts non-client hits in a row: 11 go on, the 12th is stopped. The count is not reset
// by stopping, so the 13th, a button press, is stopped as well.
TEST_F(Hook, TwelfthNonClientHitInARowIsStopped) {
    const HWND window = native(make(eWinLayerDocument));
    for (int i = 1; i <= 11; ++i)
        EXPECT_EQ(send(window, NM_NCHITTEST), 1) << "hit " << i;
    EXPECT_EQ(send(window, NM_NCHITTEST), 0);
    EXPECT_EQ(send(window, NM_NCLBUTTONDOWN, 0), 0);

    // Any other message ends the run; the button presses count like hit tests.
    send(window, NM_NCMOUSEMOVE);
    const unsigned mixed[] = {NM_NCLBUTTONDOWN, NM_NCRBUTTONDOWN, NM_NCMBUTTONDOWN, NM_NCHITTEST};
    // The index walks through the four kinds in turn and ends at i = 10 with the middle button.
    // All eleven pass and the next press is stopped, which shows that the kinds share one count
    // instead of having one each.
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(send(window, mixed[i % 4]), 1) << "message " << i;
    EXPECT_EQ(send(window, NM_NCRBUTTONDOWN), 0);
}

// The same command passes while the window has its normal size and is stopped once it is
// maximised. The last line adds a low bit to the command, so a plain comparison of wParam with
// NSC_MOVE would not be enough.
TEST_F(Hook, MaximisedWindowsCannotBeMoved) {
    ProbeWindow* window = make(eWinLayerDocument);
    EXPECT_EQ(send(native(window), NM_SYSCOMMAND, NSC_MOVE), 1);
    window->WinShowState(eWinShowMaximized);
    EXPECT_EQ(send(native(window), NM_SYSCOMMAND, NSC_MOVE), 0);
    EXPECT_EQ(send(native(window), NM_SYSCOMMAND, NSC_MOVE | 0x2u), 0);
}

// The settings are the text of the configuration; full tells whether a maximised window is
// expected to get the whole height.
struct MaximizeCase {
    const char* settings;
    bool full;
};

class HookMaximize : public Hook, public ::testing::WithParamInterface<MaximizeCase> {};

TEST_P(HookMaximize, MaximisedWindowsStopBelowTheTaskWindowUnlessFull) {
    // The configuration is already loaded at this point, so it is closed and opened again to take
    // in the text of the case, and the hooks are installed after that.
    settings(GetParam().settings);
    IniExit();
    ASSERT_EQ(IniInit(), 1);
    TskHooksInstall();

    ProbeWindow* task = makeTask();
    RCT client{0, 0, 40, 300};
    xvt_vobj_move(task->WinXvtGet(), &client);
    // The expected edge is that of the outer rectangle, read back from the toolkit, because a
    // frame can make it differ from the client rectangle set above.
    RCT outer;
    ASSERT_NE(xvt_vobj_get_outer_rect(task->WinXvtGet(), &outer), nullptr);
    ProbeWindow* document = make(eWinLayerDocument);
    ProbeWindow* palette = make(eWinLayerPalette);

    // The offered maximum is 1024 by 768. If the task window ended at 60, a document would get the
    // position 60 and the height 768 - 60 = 708, so its lower edge stays at 768; the width is not
    // touched. The minimum of 10 by 10 is raised to 160 by 120.
    NM_MINMAXINFO info{};
    info.maxSize = {1024, 768};
    info.minTrackSize = {10, 10};
    EXPECT_EQ(send(native(document), NM_GETMINMAXINFO, 0, reinterpret_cast<unsigned long>(&info)),
              0);
    EXPECT_EQ(info.minTrackSize.x, 160);
    EXPECT_EQ(info.minTrackSize.y, 120);
    if (GetParam().full) {
        EXPECT_EQ(info.maxPosition.y, 0);
        EXPECT_EQ(info.maxSize.y, 768);
    } else {
        EXPECT_EQ(info.maxPosition.y, outer.bottom);
        EXPECT_EQ(info.maxSize.y, 768 - outer.bottom);
    }
    EXPECT_EQ(info.maxSize.x, 1024);

    // Palettes keep their minimum; the task window is left alone.
    NM_MINMAXINFO other{};
    other.maxSize = {1024, 768};
    other.minTrackSize = {10, 10};
    send(native(palette), NM_GETMINMAXINFO, 0, reinterpret_cast<unsigned long>(&other));
    EXPECT_EQ(other.minTrackSize.x, 10);
    // Everything not set here starts at zero and has to stay zero, which shows that neither the
    // position nor the minimum of the task window is filled in.
    NM_MINMAXINFO own{};
    own.maxSize = {1024, 768};
    send(native(task), NM_GETMINMAXINFO, 0, reinterpret_cast<unsigned long>(&own));
    EXPECT_EQ(own.maxPosition.y, 0);
    EXPECT_EQ(own.maxSize.y, 768);
    EXPECT_EQ(own.minTrackSize.x, 0);
}

// Of these texts only the word full gives the whole height. A missing setting and another word
// both leave the window below the task window.
INSTANTIATE_TEST_SUITE_P(Modes, HookMaximize,
                         ::testing::Values(MaximizeCase{"[System]\nWindowMaximize = full\n", true},
                                           MaximizeCase{"", false},
                                           MaximizeCase{"[System]\nWindowMaximize = Under\n",
                                                        false}));

// The id is the one carried in the copy-data message; files are the names expected at the module,
// in the order of the text.
struct HandOverCase {
    uint32_t id;
    const char* text;
    std::vector<std::string> files;
};

class HookHandOver : public Hook, public ::testing::WithParamInterface<HandOverCase> {};

TEST_P(HookHandOver, CommandLineTextBecomesFiles) {
    // The module has to exist before the text is sent, since it is told of the files during the
    // delivery.
    auto* module = new RecordingModule("Recorder");
    copyData(GetParam().id, GetParam().text);
    EXPECT_EQ(module->files, GetParam().files);
}

// Quotes keep blanks inside a name, so "/d/two words.sch" stays one file. In the fourth text the
// last name has no closing quote and ends with the text. The last case carries two usable names
// under another id and yields nothing: the id decides, not the text.
INSTANTIATE_TEST_SUITE_P(
    Texts, HookHandOver,
    ::testing::Values(HandOverCase{2194,
                                   "\"/d/one.sch\" \"/d/two words.sch\" \"/d/three.sch\"",
                                   {"/d/one.sch", "/d/two words.sch", "/d/three.sch"}},
                      // The empty name between two blanks names no file.
                      HandOverCase{2194, "/d/a.sch  /d/b.sch", {"/d/a.sch", "/d/b.sch"}},
                      HandOverCase{2194, "/d/only.sch", {"/d/only.sch"}},
                      // A backslash before a quote or a backslash in a quoted name stands for
                      // it; any other stays (and separates, as a backslash does in paths).
                      HandOverCase{2194,
                                   "\"/d/q\\\"uote d.txt\" \"/d/b\\\\c\" \"/d/un\\closed",
                                   {"/d/q\"uote d.txt", "/d/b/c", "/d/un/closed"}},
                      HandOverCase{2194, "", {}}, HandOverCase{2195, "/d/a.sch /d/b.sch", {}}));

TEST_F(Hook, DroppedFilesGoToEveryModuleInOrder) {
    auto* first = new RecordingModule("First");
    auto* second = new RecordingModule("Second");
    auto* failed = new RecordingModule("Failed");
    failed->TskInitSuccessfulSet(0);
    std::string longName;
    // Each part carries the length reached so far: /folder0, then /folder8, then /folder16, until
    // at least 300 characters are there. That is well above the limit of 254.
    while (longName.size() < 300)
        longName += "/folder" + std::to_string(longName.size());
    longName += "/file.sch";
    const char* paths[] = {"/d/one.sch", "/d/two.sch", longName.c_str()};
    // The word struct is needed because the message constant has the same name and hides the type.
    struct NM_DROPFILES drop {};
    // The array holds three paths, but the count of 2 keeps the long one out of the first drop.
    drop.count = 2;
    drop.files = paths;
    ProbeWindow* window = make(eWinLayerDocument);
    xvt_native_send(native(window), NM_DROPFILES, 0, reinterpret_cast<unsigned long>(&drop));
    const std::vector<std::string> expected{"/d/one.sch", "/d/two.sch"};
    EXPECT_EQ(first->files, expected);
    EXPECT_EQ(second->files, expected);
    EXPECT_TRUE(failed->files.empty());

    // A path longer than 254 characters would name another file once cut: it goes to nobody and
    // is reported.
    drop.count = 1;
    drop.files = paths + 2;
    // The answer has to stand ready before the message is sent, because the report comes up during
    // the send and waits for its button.
    ModalAnswer answer("OK");
    xvt_native_send(native(window), NM_DROPFILES, 0, reinterpret_cast<unsigned long>(&drop));
    EXPECT_EQ(first->files, expected);
    ASSERT_EQ(answer.answered().size(), 1u);
    EXPECT_EQ(answer.answered()[0].text, "The file '" + longName.substr(0, 60) +
                                             "...' was not handed over: its path is longer than "
                                             "254 characters");
}

TEST_F(Hook, IdlePassRunsIdleTimersDeletionsNotWhileSizingOrSwitchedOff) {
    ProbeWindow* task = makeTask();
    IdleCounter counter;
    bool deleted = false;
    ProbeWindow* doomed = make(eWinLayerDocument, nullptr, true, &deleted);
    // The fixture gives up the window here, so that the idle pass deletes it and the fixture does
    // not do so a second time. WinDelayedDelete only marks it; the deleted flag shows when it
    // really goes.
    release(doomed);
    doomed->WinDelayedDelete();

    send(native(task), NM_ENTERSIZEMOVE);
    EXPECT_EQ(TskSizingGet(), 1);
    // A posted message waits until the loop runs. While sizing is on, it must neither run the idle
    // timers nor carry out the waiting deletion.
    xvt_native_post(native(task), NM_IDLE, 0, 0);
    runLoop(60);
    EXPECT_EQ(counter.passes, 0);
    EXPECT_FALSE(deleted);

    send(native(task), NM_EXITSIZEMOVE);
    EXPECT_EQ(TskSizingGet(), 0);
    xvt_native_post(native(task), NM_IDLE, 0, 0);
    runLoop(60);
    // More than one pass is possible, since the hook also posts idle messages of its own, so the
    // exact number is left open.
    EXPECT_GT(counter.passes, 0);
    EXPECT_TRUE(deleted);

    // A non-client mouse move ends sizing too.
    send(native(task), NM_ENTERSIZEMOVE);
    send(native(task), NM_NCMOUSEMOVE);
    EXPECT_EQ(TskSizingGet(), 0);

    TskIdleSet(0);
    // The count is taken after the idle pass is switched off, so that earlier passes do not
    // disturb the comparison. The switch outlives the test's own objects and is therefore set back
    // to 1 at the end.
    const int before = counter.passes;
    xvt_native_post(native(task), NM_IDLE, 0, 0);
    runLoop(60);
    EXPECT_EQ(counter.passes, before);
    TskIdleSet(1);
}

TEST_F(Hook, IdlePumpPostsTheIdleMessageAfterAMessage) {
    ProbeWindow* task = makeTask();
    IdleCounter counter;
    // Let the toolkit settle, then a message the hook handles starts the pump by itself.
    runLoop(30);
    const int before = counter.passes;
    // The command 0 is neither a move, a minimise nor a restore. Nothing is posted by the test, so
    // the pass counted below has to come from an idle message that the hook itself caused.
    send(native(task), NM_SYSCOMMAND, 0);
    QCoreApplication::processEvents();
    EXPECT_GT(counter.passes, before);
}

TEST_F(Hook, SuspendAndResumeFollowTheTaskWindowOnly) {
    ProbeWindow* task = makeTask();
    ProbeWindow* document = make(eWinLayerDocument);
    ProbeWindow* alert = make(eWinLayerModal);
    auto* module = new RecordingModule("Recorder");
    auto* failed = new RecordingModule("Failed");
    failed->TskInitSuccessfulSet(0);
    TskActiveModuleSet(module);
    // The modal window blocks the document from the start; without this the enabling checked
    // during the suspend would prove nothing.
    ASSERT_EQ(enabled(document), 0);

    // Activation of another window than the task window means nothing.
    send(native(document), NM_ACTIVATEAPP, 0);
    EXPECT_EQ(TskIsSuspended(), 0);

    TraceRecorder trace;
    // A wParam of 0 means that the application goes to the background, 1 that it comes to the
    // front. Going back clears the active module and lifts the block of the modal window for as
    // long as the application is suspended.
    send(native(task), NM_ACTIVATEAPP, 0);
    EXPECT_EQ(TskIsSuspended(), 1);
    EXPECT_EQ(TskActiveModuleGet(), nullptr);
    EXPECT_EQ(module->suspends, 1);
    EXPECT_EQ(failed->suspends, 0);
    EXPECT_EQ(enabled(document), 1);
    EXPECT_EQ(enabled(task), 1);

    // Two foreground notifications resume once.
    send(native(task), NM_ACTIVATEAPP, 1);
    send(native(task), NM_ACTIVATEAPP, 1);
    EXPECT_EQ(TskIsSuspended(), 0);
    EXPECT_EQ(module->resumes, 1);
    EXPECT_EQ(failed->resumes, 0);
    // The enabling is evaluated again: the modal window blocks the others once more.
    EXPECT_EQ(enabled(document), 0);
    EXPECT_EQ(enabled(alert), 1);
    // The layer order is unchanged by the restore of the z-order.
    EXPECT_EQ(walk(), (std::vector<WinWindow*>{alert, document, task}));

    const std::vector<std::string> expected{"ZK Suspend: Recorder", "ZK Resume : Recorder"};
    std::vector<std::string> zk;
    // Only texts that begin with "ZK " are compared, so other lines traced under Tsk do not
    // matter. One line for each direction also confirms that the second foreground notification
    // and the failed module left none.
    for (const std::string& text : trace.texts("Tsk"))
        if (text.rfind("ZK ", 0) == 0)
            zk.push_back(text);
    EXPECT_EQ(zk, expected);
}

TEST_F(Hook, MinimiseHidesTheWindowsAndRestoreShowsThoseThatWereVisible) {
    ProbeWindow* task = makeTask();
    ProbeWindow* shown = make(eWinLayerDocument);
    ProbeWindow* palette = make(eWinLayerPalette);
    // This window is made invisible. It has to stay so after the restore, which means that the
    // hook remembers which windows it hid instead of showing them all.
    ProbeWindow* hidden = make(eWinLayerDocument, nullptr, false);

    send(native(task), NM_SYSCOMMAND, NSC_MINIMIZE);
    EXPECT_EQ(shown->WinIsVisible(), 0);
    EXPECT_EQ(palette->WinIsVisible(), 0);
    EXPECT_EQ(hidden->WinIsVisible(), 0);
    EXPECT_EQ(task->WinIsVisible(), 1);

    send(native(task), NM_SYSCOMMAND, NSC_RESTORE);
    EXPECT_EQ(shown->WinIsVisible(), 1);
    EXPECT_EQ(palette->WinIsVisible(), 1);
    EXPECT_EQ(hidden->WinIsVisible(), 0);

    // The same commands on another window do nothing.
    send(native(shown), NM_SYSCOMMAND, NSC_MINIMIZE);
    EXPECT_EQ(palette->WinIsVisible(), 1);
}

// The message to the document must change no count. The exact 1 at the end confirms this for the
// document too: had the first message reached it, it would stand at 2.
TEST_F(Hook, ColourChangeReachesEveryTopLevelWindowFromTheTaskWindow) {
    ProbeWindow* task = makeTask();
    ProbeWindow* document = make(eWinLayerDocument);
    ProbeWindow* palette = make(eWinLayerPalette);
    send(native(document), NM_SYSCOLORCHANGE);
    EXPECT_EQ(palette->colourChanges, 0);
    send(native(task), NM_SYSCOLORCHANGE);
    EXPECT_EQ(task->colourChanges, 1);
    EXPECT_EQ(document->colourChanges, 1);
    EXPECT_EQ(palette->colourChanges, 1);
}

// The hit code in wParam decides. The menu bar and the system menu each prepare the menu once,
// which makes 2; a press on the caption prepares nothing.
TEST_F(Hook, PressOnTheMenuBarPreparesTheMenu) {
    ProbeWindow* document = make(eWinLayerDocument);
    const unsigned hitCaption = 2;
    send(native(document), NM_NCLBUTTONDOWN, hitCaption);
    EXPECT_EQ(document->menuBefores, 0);
    send(native(document), NM_NCLBUTTONDOWN, NM_HT_MENU);
    send(native(document), NM_NCLBUTTONDOWN, NM_HT_SYSMENU);
    EXPECT_EQ(document->menuBefores, 2);
}

// The test relies on no key or mouse button being held down while it runs. The answer then has to
// be a plain 0, with no other bits set.
TEST_F(Hook, KeyStateAnswersZeroOrOne) {
    for (short key : {0, 1, 2, 3, 4, 0x41})
        EXPECT_EQ(TskGetKeyDown(key), 0) << key;
}

} // namespace
