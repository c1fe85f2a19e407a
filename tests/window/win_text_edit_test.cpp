// Native text edits: fields of a window made from its resource or by TxtCreate, addressed by
// id, walked with Tab among the controls, and telling the window about their keys.
#include <QApplication>
#include <QTest>
#include <QWidget>

#include <dlfcn.h>

#include <memory>

#include "support/window_probe.h"
#include "tests/window/win_fixture.h"
#include "window/toolkit/xvt_ctl.h"
#include "window/win_text_edit.h"

namespace {

// Drives the text fields of a live window with Qt key and mouse events and reads the outcome back
// through the window's Txt operations. The fixture loads a resource library, wraps it in a module
// and lets make build, show and activate a window from it; press, focus and text then act on
// whichever window was made last. A typed key passes the window's TxtCharBefore, which may refuse
// it, and is reported to TxtCharAfter once it has been handled. Rectangles are in logical units,
// 14 to a pixel.
enum : short { resEditWindow = 100, resFields = 102 };

using Texts = std::vector<std::string>;

// A window that follows its fields' keys.
class FieldsWindow : public ProbeWindow {
public:
    // Full navigation is the default because the Tab tests depend on the window keeping a current
    // item; one test turns it off to see the difference.
    FieldsWindow(TskVezoModule* module, eWinNavigate navigate = eWinNavigateFull)
        : ProbeWindow(nullptr, eWinLayerDocument, module, navigate) {}
    // The key is recorded before the answer is given, so a refused key is heard as well. A return
    // of 1 lets the field have the key and 0 keeps it out. Typing x in field 4 records "before 4
    // 120", 120 being the character code of x.
    short TxtCharBefore(short id, short* code, short*, short*) override {
        heard.push_back("before " + std::to_string(id) + " " + std::to_string(*code));
        return allow;
    }
    // Writes to the same list as TxtCharBefore, so the list also shows that the two calls for one
    // key come in the right order.
    void TxtCharAfter(short id, short code, short, short) override {
        heard.push_back("after " + std::to_string(id) + " " + std::to_string(code));
    }
    // The field's editor, for its widget.
    TxtEditor* field(short id) { return static_cast<TxtEditor*>(winTxtTable.Find(int32_t(id))); }

    // Grows over the whole life of the window; a test that compares it exactly clears it just
    // before the key of interest.
    Texts heard;
    short allow = 1;
};

// Each test gets a fresh fixture. The window depends on the module and the module on the loaded
// library, so they're built in the order library, module, window and released in reverse.
class WinTextEdits : public testing::Test {
protected:
    void SetUp() override {
        library = dlopen(ZELKOR_FIXTURE_DIR "/win/WinResources.zkx", RTLD_NOW);
        ASSERT_NE(nullptr, library) << dlerror();
        eTskVezoModule result;
        module = std::make_unique<TskVezoModule>(result, "WinResources", 0, 1);
        // The handle is stored before the resource context is made, since the module is all that
        // TskResContextCreate is given to work from.
        module->TskHandleSet(reinterpret_cast<uintptr_t>(library));
        ASSERT_EQ(1, TskResContextCreate(module.get()));
    }
    // The window goes first, while its module and resources still exist. Events still queued are
    // then handled before the library is unmapped, and dlclose comes last because the module holds
    // the library's handle until it is destroyed.
    void TearDown() override {
        window.reset();
        QApplication::processEvents();
        TskResContextRelease(module.get());
        module.reset();
        dlclose(library);
    }

    FieldsWindow& make(short id, eWinNavigate navigate = eWinNavigateFull) {
        // The assignment destroys the window of an earlier call, so a reference returned by that
        // call is dead from here on. A test that makes two windows must continue with the new
        // reference or with the window member.
        window = std::make_unique<FieldsWindow>(module.get(), navigate);
        EXPECT_EQ(eWinWindowCreated, window->WinCreateRes(id));
        window->WinShow();
        QWidget* top = WindowProbe(window->WinXvtGet()).client()->window();
        top->activateWindow();
        // Qt reports no focus widget while the application has no active window, so press and
        // focus need this wait. The checks here are EXPECT because a fatal ASSERT can't be used in
        // a function that returns a value.
        EXPECT_TRUE(QTest::qWaitForWindowActive(top));
        // The focus as navigation left it at creation.
        navigationItemFocus();
        return *window;
    }

    // The keyboard focus goes to the window's current item, as after a click on the window.
    void navigationItemFocus() {
        // The event is handed straight to the window's dispatch and not to a Qt widget, so any
        // move of the focus is the window's own doing.
        s_event down = mouseEvent(E_MOUSE_DOWN, 1, 1);
        xvt_win_dispatch_event(window->WinXvtGet(), &down);
        QApplication::processEvents();
    }

    // The field must exist, because the result of the lookup is used directly; focus asks
    // TxtExists first for that reason.
    QWidget* fieldWidget(short id) { return WindowProbe(window->field(id)->WinXvtGet()).client(); }
    QWidget* controlWidget(short id) {
        return WindowProbe(xvt_win_get_ctl(window->WinXvtGet(), id)).client();
    }
    // Where the keyboard focus is: "field N", "control N" or "elsewhere".
    std::string focus() {
        QWidget* focused = QApplication::focusWidget();
        // The range covers the ids the resource windows use. An item with a higher id would be
        // reported as "elsewhere", as is having no focus at all.
        for (short id = 1; id <= 10; ++id) {
            if (window->TxtExists(id) && focused == fieldWidget(id))
                return "field " + std::to_string(id);
            const WINDOW control = xvt_win_get_ctl(window->WinXvtGet(), id);
            QWidget* frame = control != NULL_WIN ? WindowProbe(control).frame() : nullptr;
            // The focus may sit on a widget inside the control's frame, so ancestry is tested
            // rather than equality. isAncestorOf is false for the frame itself.
            if (frame && focused && frame->isAncestorOf(focused))
                return "control " + std::to_string(id);
        }
        return "elsewhere";
    }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // Looked up anew for each key, since the key before may have moved the focus. A failed
        // assertion leaves just this helper, not the calling test.
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(nullptr, focused);
        QTest::keyClick(focused, key, modifiers);
        QApplication::processEvents();
    }
    std::string text(short id) {
        // The initialiser zeroes the whole buffer, so an absent field reads as an empty text. The
        // length passed is 255, which keeps the last byte for the terminator.
        char buffer[256] = "";
        window->TxtGet(id, buffer, short(sizeof buffer - 1));
        return buffer;
    }

    void* library = nullptr;
    std::unique_ptr<TskVezoModule> module;
    std::unique_ptr<FieldsWindow> window;
};

} // namespace

TEST_F(WinTextEdits, ATextEditEntryBecomesAFieldAtItsRectangle) {
    FieldsWindow& w = make(resEditWindow);
    EXPECT_EQ(1, w.TxtCountGet());
    ASSERT_EQ(1, w.TxtExists(2));
    EXPECT_EQ(1, w.TxtReadOnlyGet(2));
    EXPECT_EQ(20, w.TxtLimitGet(2));
    // The entry's rectangle, 8, 30, 100 by 40 pixels, is the field's outer rectangle: its window
    // lies one pixel inside.
    LRCT outer;
    w.TxtRectOuterGet(2, &outer);
    // The entry gives left, top, width and height, the result gives edges: the bottom is 30 + 40 =
    // 70 pixels or 980 units, the right 8 + 100 = 108 pixels or 1512 units.
    EXPECT_EQ(30 * 14, outer.top);
    EXPECT_EQ(8 * 14, outer.left);
    EXPECT_EQ(70 * 14, outer.bottom);
    EXPECT_EQ(108 * 14, outer.right);
    LRCT client;
    w.TxtRectClientGet(2, &client);
    // The client rectangle starts at its own origin, so its right edge is the width: 100 pixels
    // less one on both sides is 98.
    EXPECT_EQ(98 * 14, client.right);
    // Moving the field to the outer rectangle it reports leaves it where it is, however often.
    for (int move = 0; move < 3; ++move) {
        // A copy is passed because the call takes a pointer it could write through. Repeating the
        // move would let an error of one border pixel add up.
        LRCT same = outer;
        w.TxtMoveOuter(2, &same);
        LRCT after;
        w.TxtRectOuterGet(2, &after);
        EXPECT_EQ(outer.top, after.top);
        EXPECT_EQ(outer.left, after.left);
        EXPECT_EQ(outer.bottom, after.bottom);
        EXPECT_EQ(outer.right, after.right);
        w.TxtRectClientGet(2, &after);
        EXPECT_EQ(client.right, after.right);
    }

    // In dialog units the rectangle is turned into pixels with the base units.
    FieldsWindow& fields = make(resFields);
    int32_t baseH = 0;
    int32_t baseV = 0;
    // The base units depend on the platform's font, so the expected pixels are computed from them
    // at run time.
    xvt_app_get_dialog_base_units(&baseH, &baseV);
    fields.TxtRectOuterGet(10, &outer);
    EXPECT_EQ((160 * baseH / 4) * 14, outer.left);
    EXPECT_EQ((110 * baseV / 8) * 14, outer.top);
    EXPECT_EQ(((160 + 30) * baseH / 4) * 14, outer.right);
    // Position and size are added before scaling. The order matters in integer division: with a
    // vertical base of 13, 120 * 13 / 8 is 195, while scaling the parts separately gives 178 + 16
    // = 194.
    EXPECT_EQ(((110 + 10) * baseV / 8) * 14, outer.bottom);
    EXPECT_EQ(5, fields.TxtCountGet());
    EXPECT_EQ(5, fields.TxtLimitGet(6));
    EXPECT_EQ(1, fields.TxtReadOnlyGet(8));
}

TEST_F(WinTextEdits, TabAndBackTabWalkTheFieldsAndControlsInOrder) {
    make(resFields);
    // The first writable text edit has the focus from the start.
    EXPECT_EQ(2, window->TxtFrontGet());
    EXPECT_EQ("field 2", focus());
    // Seven steps close the ring at field 2, where the walk began. The read-only field 8 and field
    // 10 are not among the stops.
    const Texts forward = {"control 3", "field 4",   "control 5", "field 6",
                           "control 9", "control 1", "field 2"};
    Texts walked;
    for (size_t i = 0; i < forward.size(); ++i) {
        press(Qt::Key_Tab);
        walked.push_back(focus());
    }
    EXPECT_EQ(forward, walked);
    walked.clear();
    const Texts backward = {"control 1", "control 9", "field 6", "control 5", "field 4"};
    for (size_t i = 0; i < backward.size(); ++i) {
        press(Qt::Key_Backtab);
        walked.push_back(focus());
    }
    EXPECT_EQ(backward, walked);
    // Five steps back end on field 4. A text field is then the current item, so the query for a
    // current control answers 0.
    EXPECT_EQ(4, window->TxtFrontGet());
    EXPECT_EQ(0, window->CtlFrontGet());
    // Tab never put a character into a field.
    for (short id : {2, 4, 6})
        EXPECT_EQ("", text(id)) << id;
}

TEST_F(WinTextEdits, EnteringAFieldWithTabSelectsItsText) {
    make(resFields);
    // The text is put in before the field is entered, so the selection seen below results from
    // arriving with Tab.
    window->TxtAdd(4, "four");
    press(Qt::Key_Tab);
    press(Qt::Key_Tab);
    ASSERT_EQ("field 4", focus());
    // Values that no valid selection has, so an output left unwritten would show.
    short start = -1;
    short end = -1;
    EXPECT_EQ(1, window->TxtSelectionGet(4, &start, &end));
    EXPECT_EQ(0, start);
    EXPECT_EQ(4, end);
    // Typing replaces the selected text; the window hears of every key.
    window->heard.clear();
    press(Qt::Key_X);
    EXPECT_EQ("x", text(4));
    EXPECT_EQ((Texts{"before 4 120", "after 4 120"}), window->heard);
    // The window may refuse a key.
    window->allow = 0;
    press(Qt::Key_Y);
    EXPECT_EQ("x", text(4));
}

TEST_F(WinTextEdits, ReturnIsTheFieldsOnlyWithTheBreakingType) {
    make(resFields);
    // One row per type: the text after Return with the caret between a and b, and whether the
    // first push button is pressed.
    const struct {
        eWinTxtCRType type;
        const char* after;
        bool pressed;
    } cases[] = {
        {eWinTxtCRTypeNone, "ab", false},
        {eWinTxtCRTypeBreak, "a\nb", false},
        {eWinTxtCRTypeOffered, "ab", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.type, window->TxtCRTypeSet(2, c.type));
        // TxtAdd replaces the whole text, so the line break left by one case doesn't reach the
        // next.
        window->TxtAdd(2, "ab");
        window->TxtFrontSet(2);
        // Equal ends mean a caret without a selection, so Return can't overwrite a letter. It's
        // set after TxtFrontSet because gaining the focus may select the text.
        window->TxtSelectionSet(2, 1, 1);
        QApplication::processEvents();
        ASSERT_EQ("field 2", focus());
        window->calls.clear();
        press(Qt::Key_Return);
        EXPECT_EQ(c.after, text(2)) << c.type;
        // Offered to the window, Return presses its first push button.
        EXPECT_EQ(c.pressed ? 1u : 0u, size_t(std::count(window->calls.begin(), window->calls.end(),
                                                         "Control 1 11 info")))
            << c.type;
    }
}

TEST_F(WinTextEdits, ReturnInAReadOnlyFieldPressesTheFirstButton) {
    make(resFields);
    // The return type is left as the resource made it; being read-only is what changes here.
    window->TxtReadOnlySet(2, 1);
    window->TxtFrontSet(2);
    QApplication::processEvents();
    ASSERT_EQ("field 2", focus());
    window->calls.clear();
    press(Qt::Key_Return);
    EXPECT_EQ(1, std::count(window->calls.begin(), window->calls.end(), "Control 1 11 info"));
    EXPECT_EQ("", text(2));
}

TEST_F(WinTextEdits, FieldsAreMadeAndAddressedById) {
    FieldsWindow& w = make(resEditWindow);
    // The edges are given as top, left, bottom, right: 40 by 40 pixels at column 150, row 20.
    LRCT outer{20 * 14, 150 * 14, 60 * 14, 190 * 14};
    EXPECT_EQ(0, w.TxtCreate(0, &outer));
    EXPECT_EQ(0, w.TxtCreate(-3, &outer));
    EXPECT_EQ(1, w.TxtCreate(7, &outer));
    // An id in use is refused and the first field stays, so the count below is 2: the resource's
    // field and this one.
    EXPECT_EQ(0, w.TxtCreate(7, &outer));
    EXPECT_EQ(2, w.TxtCountGet());

    EXPECT_EQ(1, w.TxtAdd(7, "first"));
    EXPECT_EQ(1, w.TxtAdd(7, "second text", 6));
    EXPECT_EQ("second", text(7));
    EXPECT_EQ(6, w.TxtCharCount(7));
    // The ends may be given in either order; they're reported with the smaller first.
    w.TxtSelectionSet(7, 5, 2);
    short start = 0;
    short end = 0;
    w.TxtSelectionGet(7, &start, &end);
    EXPECT_EQ(2, start);
    EXPECT_EQ(5, end);
    EXPECT_EQ(1, w.TxtClear(7));
    EXPECT_EQ(0, w.TxtCharCount(7));
    EXPECT_EQ(12, w.TxtLimitSet(7, 12));
    EXPECT_EQ(12, w.TxtLimitGet(7));
    EXPECT_EQ(1, w.TxtVScrollBarSet(7, 1));
    EXPECT_EQ(1, w.TxtVScrollBarGet(7));

    // Without a field of the id nothing happens, with the answers of an absent field.
    const short missing = 9;
    char buffer[4] = "abc";
    EXPECT_EQ(0, w.TxtExists(missing));
    // An absent field counts as read-only and breaking, while the numeric queries answer 0. TxtGet
    // leaves the caller's buffer as it was.
    EXPECT_EQ(1, w.TxtReadOnlyGet(missing));
    EXPECT_EQ(eWinTxtCRTypeBreak, w.TxtCRTypeGet(missing));
    EXPECT_EQ(0, w.TxtLimitGet(missing));
    EXPECT_EQ(0, w.TxtVScrollBarGet(missing));
    EXPECT_EQ(0, w.TxtCharCount(missing));
    EXPECT_EQ(0, w.TxtAdd(missing, "x"));
    EXPECT_EQ(0, w.TxtGet(missing, buffer));
    EXPECT_STREQ("abc", buffer);
    EXPECT_EQ(0, w.TxtSelectionGet(missing, &start, &end));

    w.TxtDestroy(7);
    EXPECT_EQ(0, w.TxtExists(7));
    EXPECT_EQ(1, w.TxtCountGet());
}

TEST_F(WinTextEdits, DestroyingTheFocusedFieldGivesTheFocusToTheNextItem) {
    make(resFields);
    ASSERT_EQ(2, window->TxtFrontGet());
    window->TxtDestroy(2);
    QApplication::processEvents();
    EXPECT_EQ(0, window->TxtFrontGet());
    // Control 3 follows field 2 in the Tab order, so it inherits the focus, and the current item
    // changes from a text field to a control.
    EXPECT_EQ(3, window->CtlFrontGet());
}

TEST_F(WinTextEdits, AClickInAFieldMakesItTheCurrentItem) {
    make(resFields);
    ASSERT_EQ(2, window->TxtFrontGet());
    QTest::mouseClick(fieldWidget(6), Qt::LeftButton, {}, QPoint(5, 5));
    QApplication::processEvents();
    EXPECT_EQ(6, window->TxtFrontGet());
    EXPECT_EQ("field 6", focus());
    // A window without navigation keeps no items.
    make(resFields, eWinNavigateOff);
    // fieldWidget now looks in the second window. The click reaches the field, but no current item
    // is recorded.
    QTest::mouseClick(fieldWidget(4), Qt::LeftButton, {}, QPoint(5, 5));
    QApplication::processEvents();
    EXPECT_EQ(0, window->TxtFrontGet());
}
