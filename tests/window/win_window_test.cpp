// The window object's life on the offscreen platform: construction, creation from a window
// resource, the create event, destruction, delayed deletion, the accessors and drawing into the
// backing image.
#include "window/win_window.h"

#include <gtest/gtest.h>

#include <QImage>

#include <memory>
#include <string>
#include <vector>

#include "foundation/utilities/utl_system.h"
#include "support/module_library.h"
#include "support/trace_recorder.h"
#include "support/window_probe.h"
#include "task/tsk_resources.h"
#include "tests/window/win_fixture.h"

namespace {

using Texts = std::vector<std::string>;

// Follows window objects from construction to deletion and checks them through return values, the
// trace text and the calls recorded by ProbeWindow. Two lifetimes run side by side: the toolkit
// window exists from WinCreateRes until it is destroyed, while the C++ object can outlive it,
// create another or wait for WinDelayedDeleteSweep. Window numbers continue across tests, so
// expected trace lines are assembled with the number of the object at hand. The later tests load a
// resource library and look at control ids and at pixels of the backing image.
std::string number(const WinWindow& window) {
    return std::to_string(const_cast<WinWindow&>(window).WinNumber());
}

// Compares neighbours instead of fixed numbers, since windows made by earlier tests have already
// advanced the counter.
TEST(WinWindowLife, ConstructionNumbersTheWindowsConsecutivelyAndTracesThem) {
    // The recorder must exist before the first window, because the constructors write the lines
    // under test.
    TraceRecorder trace;
    ProbeWindow first;
    // In the trace, Top is 0 for a window with a parent and 1 without. Layer and Nav are the enum
    // values: the palette layer prints as 1 and the modal one as 0.
    ProbeWindow second(&first, eWinLayerPalette, nullptr, eWinNavigateNoEnter);
    ProbeWindow third(nullptr, eWinLayerModal, nullptr, eWinNavigateFull);
    EXPECT_EQ(first.WinNumber() + 1, second.WinNumber());
    EXPECT_EQ(second.WinNumber() + 1, third.WinNumber());
    EXPECT_EQ((Texts{"Constructor(" + number(first) + "): Top:1  Layer:2  Nav:2",
                     "Constructor(" + number(second) + "): Top:0  Layer:1  Nav:1",
                     "Constructor(" + number(third) + "): Top:1  Layer:0  Nav:0"}),
              trace.texts("WinCreate"));
    EXPECT_EQ(&first, second.WinParent());
    EXPECT_EQ(nullptr, first.WinParent());
    EXPECT_EQ(eWinLayerModal, third.WinLayerGet());
    // Construction alone makes no toolkit window; that is left to WinCreateRes.
    EXPECT_EQ(NULL_WIN, first.WinXvtGet());
    EXPECT_EQ(nullptr, first.WinModule());
}

TEST(WinWindowLife, CreationRefusesBadIdsMissingResourcesAndASecondWindow) {
    ProbeWindow window;
    TraceRecorder trace;
    // The id is checked before any resource is read, so 0 and -5 give a plain failure while the
    // well-formed 9999 reports a missing resource. No attempt leaves anything behind, and the same
    // object succeeds further down.
    EXPECT_EQ(eWinWindowFailed, window.WinCreateRes(0));
    EXPECT_EQ(eWinWindowFailed, window.WinCreateRes(-5));
    EXPECT_EQ(NULL_WIN, window.WinXvtGet());
    EXPECT_EQ(eWinWindowNoResource, window.WinCreateRes(9999));
    EXPECT_EQ(NULL_WIN, window.WinXvtGet());
    const std::string n = number(window);
    EXPECT_EQ((Texts{"Create(" + n + ") '': 0", "... resource id must be greater than zero",
                     "Create(" + n + ") '': -5", "... resource id must be greater than zero",
                     "Create(" + n + ") '': 9999", "... unable to read window resource"}),
              trace.texts("WinCreate"));

    trace.clear();
    EXPECT_EQ(eWinWindowCreated, window.WinCreateRes(resAlert));
    const WINDOW made = window.WinXvtGet();
    EXPECT_NE(NULL_WIN, made);
    // The refused second creation must keep the first toolkit window, so the handle is compared
    // again afterwards.
    EXPECT_EQ(eWinWindowExists, window.WinCreateRes(resAlert));
    EXPECT_EQ(made, window.WinXvtGet());
    const Texts texts = trace.texts("WinCreate");
    // Guards the index size() - 2 used below. At least three lines are due: one for the successful
    // creation and two for the refused one.
    ASSERT_GE(texts.size(), 3u);
    EXPECT_EQ("Create(" + n + ") '': 1703", texts.front());
    // This is the opening line of the second attempt. It carries the title because the first
    // attempt stored it, whereas the front line was written while the title was still empty.
    EXPECT_EQ("Create(" + n + ") 'Message Alert': 1703", texts[texts.size() - 2]);
    EXPECT_EQ("... XVT window already exists", texts.back());
}

TEST(WinWindowLife, CreationSetsTheTitleTheCursorsAndRunsTheCreateEvent) {
    ProbeWindow window;
    TraceRecorder trace;
    ASSERT_EQ(eWinWindowCreated, window.WinCreateRes(resAlert));
    // The create event arrives inside creation; the mask leaves mouse moves out.
    EXPECT_EQ((Texts{"CreateDone"}), window.calls);
    // The title already appears in the create event's line, so it's stored before the event is
    // delivered, and a WinCreateDone handler can read it.
    EXPECT_EQ((Texts{"XVT Create(" + number(window) + ") 'Message Alert'"}),
              trace.texts("WinEvents"));
    char title[64];
    EXPECT_STREQ("Message Alert", window.WinTitleGet(title, sizeof title));
    EXPECT_STREQ("Message Alert", xvt_vobj_get_title(window.WinXvtGet(), title, sizeof title));
    EXPECT_EQ(1020, window.WinCursorGet());
    EXPECT_EQ(0u, xvt_win_get_event_mask(window.WinXvtGet()) & (1u << E_MOUSE_MOVE));
    // Compares the whole mask, so every event except the mouse move has to be let through.
    EXPECT_EQ(~(1u << E_MOUSE_MOVE), xvt_win_get_event_mask(window.WinXvtGet()));
    // Zero is no usable scale, so these values show whether WinScaleGet wrote its results.
    short numerator = 0;
    short denominator = 0;
    window.WinScaleGet(&numerator, &denominator);
    EXPECT_EQ(1, numerator);
    EXPECT_EQ(1, denominator);
    WinTool tool;
    WinTool system;
    window.WinToolGet(&tool);
    WinToolSystemGet(&system);
    EXPECT_EQ(system.penType, tool.penType);
    EXPECT_EQ(system.brushType, tool.brushType);
    EXPECT_EQ(system.backColor, tool.backColor);
    WinFont font;
    window.WinFontGet(&font);
    EXPECT_STREQ("", font.face);
    EXPECT_EQ(10, font.size);
}

TEST(WinWindowLife, TitlesAreCopiedCutAndFormatted) {
    ProbeWindow window;
    char buffer[8] = "keep";
    // A size of 0 leaves no room even for a terminator, so the buffer stays untouched and is
    // simply returned. A null buffer gives null back.
    EXPECT_EQ(buffer, window.WinTitleGet(buffer, 0));
    EXPECT_STREQ("keep", buffer);
    EXPECT_EQ(nullptr, window.WinTitleGet(nullptr, 8));
    window.WinTitleSet("Window %d of %s", 3, "seven");
    // The size includes the terminator: 7 leaves six characters, which is exactly "Window".
    EXPECT_STREQ("Window", window.WinTitleGet(buffer, 7));
    char whole[64];
    EXPECT_STREQ("Window 3 of seven", window.WinTitleGet(whole, sizeof whole));
    // A formatted title is used verbatim afterwards: a percent sign stays as it is.
    window.WinTitleSet("%s", "100% sure");
    EXPECT_STREQ("100% sure", window.WinTitleGet(whole, sizeof whole));
    // Null is accepted as a format and clears the title.
    window.WinTitleSet(nullptr);
    EXPECT_STREQ("", window.WinTitleGet(whole, sizeof whole));
    window.WinTitleSet("%s", std::string(2000, 'x').c_str());
    char huge[2048];
    // The stored title is limited to 1023 characters plus the terminator, so 2000 characters are
    // cut. The larger buffer here shows that the cut happened when setting, not when reading.
    EXPECT_EQ(1023u, strlen(window.WinTitleGet(huge, sizeof huge)));

    // The titles before this point went to an object without a toolkit window. From here on
    // WinTitleSet must change both the stored text and the toolkit's.
    ASSERT_EQ(eWinWindowCreated, window.WinCreateRes(resSentinel));
    window.WinTitleSet("Renamed %d", 2);
    EXPECT_STREQ("Renamed 2", xvt_vobj_get_title(window.WinXvtGet(), whole, sizeof whole));
}

TEST(WinWindowLife, AccessorsAnswerTheStoredValues) {
    ProbeWindow window;
    int marker = 0;
    EXPECT_EQ(&marker, window.WinAppDataSet(&marker));
    EXPECT_EQ(&marker, window.WinAppDataGet());
    // The handle is just a stored number here, as no toolkit window exists that could supply one.
    window.WinHandleSet(77);
    EXPECT_EQ(77u, window.WinHandleGet());
    EXPECT_EQ(2, window.WinWhatAmI());
    EXPECT_EQ(xvt_vobj_get_attr(NULL_WIN, ATTR_SCREEN_VRES), window.WinResolutionHeightGet());
    EXPECT_EQ(xvt_vobj_get_attr(NULL_WIN, ATTR_SCREEN_HRES), window.WinResolutionWidthGet());
    EXPECT_EQ(0, window.WinDelayedDeletePending());
}

TEST(WinWindowLife, DestroyTakesTheChildrenFirstAndTheObjectCanCreateAgain) {
    ProbeWindow parent;
    // Declared after its parent so that it's destroyed first. A parent's destructor deletes the
    // child windows it still has, which must not happen to an object on the stack.
    ProbeWindow child(&parent);
    // The parent needs its toolkit window before the child is created, since the child's toolkit
    // window is placed inside it.
    ASSERT_EQ(eWinWindowCreated, parent.WinCreateRes(resSentinel));
    ASSERT_EQ(eWinWindowCreated, child.WinCreateRes(resSentinel));
    const WINDOW parentWindow = parent.WinXvtGet();
    const WINDOW childWindow = child.WinXvtGet();
    EXPECT_EQ(parentWindow, xvt_vobj_get_parent(childWindow));
    TraceRecorder trace;
    parent.WinDestroy();
    // Children go first, so a child is still inside a valid parent while it's being destroyed. The
    // child object itself survives and merely loses its toolkit window.
    EXPECT_EQ((Texts{"Destroy(" + number(child) + ") 'Sentinel'",
                     "Destroy(" + number(parent) + ") 'Sentinel'"}),
              trace.texts("WinCreate"));
    EXPECT_EQ(NULL_WIN, parent.WinXvtGet());
    EXPECT_EQ(NULL_WIN, child.WinXvtGet());
    EXPECT_EQ(0, xvt_vobj_is_valid(parentWindow));
    EXPECT_EQ(0, xvt_vobj_is_valid(childWindow));
    EXPECT_EQ(0u, parent.WinHandleGet());
    // Harmless without a toolkit window.
    parent.WinDestroy();
    // Destroying resets the object to its state before creation, so it isn't refused with
    // eWinWindowExists.
    EXPECT_EQ(eWinWindowCreated, parent.WinCreateRes(resSentinel));
    EXPECT_NE(NULL_WIN, parent.WinXvtGet());
}

TEST(WinWindowLife, DelayedDeletionFromTheWindowsOwnHandlerWaitsForTheSweep) {
    bool deleted = false;
    // Allocated with new because the sweep deletes it; a window on the stack must not ask for
    // delayed deletion.
    ProbeWindow* window = new ProbeWindow;
    // The flag lives outside the window, so the deletion can be checked without touching the freed
    // object.
    window->deleted = &deleted;
    ASSERT_EQ(eWinWindowCreated, window->WinCreateRes(resSentinel));
    const WINDOW toolkit = window->WinXvtGet();
    // Started so that the state check below proves that delayed deletion also stops the idle
    // timer.
    window->WinIdleStart();
    std::string afterDelete;
    window->onMouse = [&](const char*, LPNT*) {
        // Called from inside the window's own dispatch. Deleting at once would free the object,
        // and this handler with it, while both are still running, so the call destroys the toolkit
        // window and marks the object for later.
        window->WinDelayedDelete();
        // Still a whole object inside its own dispatch.
        afterDelete = std::to_string(window->WinDelayedDeletePending());
        // A repeated request adds a trace line and nothing else; the sweep still deletes the
        // object once.
        window->WinDelayedDelete();
    };
    TraceRecorder trace;
    s_event down = mouseEvent(E_MOUSE_DOWN, 1, 1);
    EXPECT_EQ(0, WinHandler(toolkit, &down));
    EXPECT_FALSE(deleted);
    EXPECT_EQ("1", afterDelete);
    EXPECT_EQ(0, xvt_vobj_is_valid(toolkit));
    EXPECT_EQ(NULL_WIN, window->WinXvtGet());
    EXPECT_EQ(eTmrStopped, window->TmrState());
    const Texts lines = trace.texts("WinCreate");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ("... DelayedDelete called multiple times(" + number(*window) + ") 'Sentinel'",
              lines.back());

    // The layer walk no longer sees it; the sweep deletes it.
    WinWindow* walked = nullptr;
    // A null pointer starts the walk at the top, and each call moves it to the next window until
    // the call returns false.
    while (WinLayerTopToBottom(&walked))
        EXPECT_NE(window, walked);
    // The window pointer dangles after this call, so what follows looks at the flag alone.
    WinDelayedDeleteSweep();
    EXPECT_TRUE(deleted);
}

TEST(WinWindowLife, DefaultCloseDestroysAtOnceAndDeletesAtTheSweep) {
    bool firstDeleted = false;
    bool secondDeleted = false;
    bool keptDeleted = false;
    ProbeWindow* first = new ProbeWindow(nullptr, eWinLayerModal);
    ProbeWindow* second = new ProbeWindow(nullptr, eWinLayerDocument);
    ProbeWindow kept;
    first->deleted = &firstDeleted;
    second->deleted = &secondDeleted;
    kept.deleted = &keptDeleted;
    ASSERT_EQ(eWinWindowCreated, first->WinCreateRes(resSentinel));
    ASSERT_EQ(eWinWindowCreated, second->WinCreateRes(resSentinel));
    // Sends the close event to WinWindow's default handling, which closes the window and asks for
    // its deletion.
    first->closeDefault = true;
    second->closeDefault = true;
    s_event close = eventOf(E_CLOSE);
    EXPECT_EQ(0, WinHandler(first->WinXvtGet(), &close));
    EXPECT_EQ(0, WinHandler(second->WinXvtGet(), &close));
    EXPECT_EQ(NULL_WIN, first->WinXvtGet());
    // Between the event and the sweep the object is alive without a toolkit window, so its number
    // and title can still be read.
    EXPECT_EQ(1, first->WinDelayedDeletePending());
    EXPECT_FALSE(firstDeleted);
    // Built before the sweep, because number reads the two objects that the sweep deletes.
    const Texts expected = {"Destructor(" + number(*first) + ") 'Sentinel'",
                            "Destructor(" + number(*second) + ") 'Sentinel'"};
    TraceRecorder trace;
    WinDelayedDeleteSweep();
    EXPECT_TRUE(firstDeleted);
    EXPECT_TRUE(secondDeleted);
    EXPECT_FALSE(keptDeleted);
    // The modal layer is swept before the document layer.
    Texts destructors;
    // Other lines may be written under the same trace name, so just the destructors' lines are
    // kept, in the order they came.
    for (const std::string& text : trace.texts("WinCreate"))
        if (text.rfind("Destructor(", 0) == 0)
            destructors.push_back(text);
    EXPECT_EQ(expected, destructors);
}

TEST(WinWindowLife, DestructorDeletesTheChildWindowsWithTheParent) {
    bool childDeleted = false;
    ProbeWindow* parent = new ProbeWindow;
    // Has to come from new, because the parent's destructor deletes it. The test must not delete
    // it again.
    ProbeWindow* child = new ProbeWindow(parent);
    child->deleted = &childDeleted;
    ASSERT_EQ(eWinWindowCreated, parent->WinCreateRes(resSentinel));
    ASSERT_EQ(eWinWindowCreated, child->WinCreateRes(resSentinel));
    const WINDOW childWindow = child->WinXvtGet();
    delete parent;
    EXPECT_TRUE(childDeleted);
    EXPECT_EQ(0, xvt_vobj_is_valid(childWindow));
}

// The windows of the fixture library, handed to a module object as the loader would.
class WinModuleResources : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(module.loaded()) << module.error(); }

    // Loaded when the fixture is constructed, before SetUp asks for the result, and unloaded with
    // the fixture. Windows local to a test body are gone by then, so none outlives its module.
    ModuleLibrary module{"win/WinResources.zkx", "WinResources"};
};

TEST_F(WinModuleResources, ATextEditEntryIsLeftToTheFrameworkAndControlsAreCounted) {
    // Reads the definition directly to confirm that it holds a text edit; without one, the check
    // of the control ids would prove nothing. The caller owns the result and frees it.
    WIN_DEF* def = TskResWinDefLoad(module.get(), 100);
    ASSERT_NE(nullptr, def);
    ASSERT_EQ(WC_TEXTEDIT, def[2].wtype);
    xvt_res_free_win_def(def);

    ProbeWindow window(nullptr, eWinLayerDocument, module.get());
    ASSERT_EQ(eWinWindowCreated, window.WinCreateRes(100));
    char title[32];
    EXPECT_STREQ("Edit Window", window.WinTitleGet(title, sizeof title));
    // The toolkit was handed the two buttons, and nothing of the text edit.
    EXPECT_EQ((std::vector<int>{1, 3}), WindowProbe(window.WinXvtGet()).controlIds());
    // The create event counted the resource's controls.
    EXPECT_EQ(2, window.controlCount());
    ASSERT_FALSE(window.calls.empty());
    EXPECT_EQ("CreateDone", window.calls.front());
}

TEST_F(WinModuleResources, TheDefaultUpdateClearsTheClientAreaIntoTheBackingImage) {
    ProbeWindow window(nullptr, eWinLayerDocument, module.get());
    window.updateDefault = true;
    ASSERT_EQ(eWinWindowCreated, window.WinCreateRes(101));
    // A reference to the live backing image, so painting over it and reading it later both work on
    // what the window draws into.
    QImage& image = WindowProbe(window.WinXvtGet()).pixels();
    ASSERT_EQ(QSize(200, 100), image.size());
    // Paint it over, then let the window draw itself again.
    image.fill(QColor(1, 2, 3));
    // A null rectangle invalidates the whole client area. WinUpdateDoNow then delivers the update
    // before it returns, so the pixels can be read straight away.
    window.WinRectInvalidate(nullptr);
    window.WinUpdateDoNow();
    ASSERT_FALSE(window.calls.empty());
    // The edges come as top, left, bottom, right in units of 14 to a pixel: 100 rows make 1400 and
    // 200 columns make 2800.
    EXPECT_EQ("Update 0,0,1400,2800", window.calls[window.calls.size() - 2]);
    // The mask removes the top byte, which isn't part of the red, green and blue values, from both
    // sides of the comparison.
    const QRgb background = static_cast<QRgb>(UtlAttrGet(eUtlAttrWindowBack)) & 0xFFFFFFu;
    for (const QPoint& p : {QPoint(0, 0), QPoint(199, 99), QPoint(100, 50), QPoint(199, 0)})
        EXPECT_EQ(background, image.pixel(p) & 0xFFFFFFu) << p.x() << "," << p.y();

    // A window that clears with a colour of its own: exactly the invalidated pixels change.
    window.updateDefault = false;
    // Under the same mask this is 0xFF0000, pure red, which differs from the background checked
    // above.
    window.updateColor = 0x01FF0000u;
    LRCT part{140, 280, 280, 560}; // rows 10 to 19, columns 20 to 39
    window.WinRectInvalidate(&part);
    window.WinUpdateDoNow();
    // The first two points are the first and last pixels inside. The other three lie one step
    // outside, to the right, below and diagonally before the start, so the bottom and right edges,
    // 280 / 14 = 20 and 560 / 14 = 40, are exclusive.
    EXPECT_EQ(0xFF0000u, image.pixel(20, 10) & 0xFFFFFFu);
    EXPECT_EQ(0xFF0000u, image.pixel(39, 19) & 0xFFFFFFu);
    EXPECT_EQ(background, image.pixel(40, 19) & 0xFFFFFFu);
    EXPECT_EQ(background, image.pixel(39, 20) & 0xFFFFFFu);
    EXPECT_EQ(background, image.pixel(19, 9) & 0xFFFFFFu);
}

} // namespace
