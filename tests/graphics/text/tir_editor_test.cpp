// Texts edited in place: the editor over the text, its cover, the keys that end the editing
// and the result the window hears.
#include <QApplication>
#include <QTest>
#include <QWidget>

#include <cstring>

#include "graphics/text/tir_editor.h"
#include "support/window_probe.h"
#include "tests/window/win_fixture.h"

namespace {

// Edits texts in place inside a real, shown window and checks where the editor lies, which keys
// end it and what the window is told. The fixture builds the window, start() opens an editor on
// it, and type() and press() send Qt key events to whatever widget holds the focus. When an
// editing ends, the window's WinEditTextInRectDone adds a record to `done`, and the tests read
// their results from there. An ended editor may wait for WinDelayedDeleteSweep, so editor() passes
// over those already marked. Coordinates are logical, 14 units to the pixel, which px() converts.
int32_t px(int32_t pixels) {
    return pixels * 14;
}

// Holds the text as a copy, up to its terminating zero, so that it outlasts the buffer the
// callback was given. The length is kept as received, so a test can compare it with the text.
struct Done {
    short id, cancelled;
    std::string text;
    short length, h, v;
};

class DrawingWindow : public ProbeWindow {
public:
    DrawingWindow() : ProbeWindow(nullptr, eWinLayerDocument) {}
    void WinEditTextInRectDone(short id, short cancelled, const char* text, short length, short h,
                               short v) override {
        done.push_back(Done{id, cancelled, text, length, h, v});
    }
    // Returns the first live editor in list order, or null once the editing has ended. The dynamic
    // cast tells the editor from the other children, such as its cover.
    TirEditor* editor() {
        DoubleList* children = ChildList();
        // The end is found by comparing with Last(), so the walk does not depend on what
        // LinkNext() gives for the last element.
        for (DoubleListElement* e = children->First(); e;
             e = e == children->Last() ? nullptr : e->LinkNext())
            if (auto* editor =
                    dynamic_cast<TirEditor*>(static_cast<WinWindow*>(static_cast<TreeElement*>(e))))
                if (!editor->WinDelayedDeletePending())
                    return editor;
        return nullptr;
    }
    // Counts the list as it stands, without editor()'s filter for pending deletes.
    int32_t children() { return ChildList()->NumberOfElements(); }
    std::vector<Done> done;
};

class InPlaceEditing : public testing::Test {
protected:
    void SetUp() override {
        window = new DrawingWindow();
        ASSERT_EQ(eWinWindowCreated, window->WinCreateRes(resSentinel));
        LRCT place{px(100), px(100), px(400), px(500)};
        window->WinMove(&place);
        WinFont font;
        // Starting from the system font fills the fields that are not set below; the fixed face
        // and size then replace the system's choice.
        WinFontSystemGet(&font);
        strcpy(font.face, "DejaVu Sans");
        font.size = 10;
        font.style = 0;
        window->WinFontSet(&font);
        window->WinShow();
        QWidget* top = widgetOf(window)->window();
        top->activateWindow();
        // Keys go to QApplication::focusWidget(), which is null while no window of the program is
        // active, so no test may begin before this.
        ASSERT_TRUE(QTest::qWaitForWindowActive(top));
    }
    // The window goes first, then whatever was put off to the sweep, and last the waiting Qt
    // events, so that nothing is carried into the next test.
    void TearDown() override {
        delete window;
        WinDelayedDeleteSweep();
        QApplication::processEvents();
    }

    static QWidget* widgetOf(WinWindow* w) { return WindowProbe(w->WinXvtGet()).client(); }

    // Editing of `text` anchored at the point, the click at the text's start.
    TirEditor* start(short id, uint16_t flags, const char* text,
                     eUtlAnchor anchor = eUtlAnchorTopLeft, short limit = -1) {
        // EXPECT, because gtest's ASSERT macros cannot be used in a function that returns a value.
        // The point serves both as the anchor and as the click.
        EXPECT_EQ(1, window->WinEditTextInRectCreate(id, at, anchor, flags, at, limit, -1, text));
        QApplication::processEvents();
        return window->editor();
    }
    void type(const char* keys) {
        QTest::keyClicks(QApplication::focusWidget(), keys);
        QApplication::processEvents();
    }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        QApplication::processEvents();
    }
    std::string text(TirEditor* editor) {
        char buffer[256];
        // One byte is held back for the terminating zero, and the result becomes a std::string
        // before the local buffer goes.
        return editor->EdtGet(buffer, short(sizeof buffer - 1));
    }

    // The vertical part comes first: 100 pixels down and 150 across, or 1400 and 2100 units.
    const LPNT at{px(100), px(150)};
    DrawingWindow* window = nullptr;
};

} // namespace

TEST_F(InPlaceEditing, TheEditorLiesOverTheTextAndGrowsWithItAroundItsAnchor) {
    TirEditor* editor = start(1, 0x0200, "label", eUtlAnchorBottomRight);
    ASSERT_NE(nullptr, editor);
    EXPECT_EQ("label", text(editor));
    EXPECT_EQ(widgetOf(editor), QApplication::focusWidget());
    // The text area is where the text would be drawn, anchored at the point.
    LRCT expected;
    editor->WinSizeTextInRect(&expected, at, eUtlAnchorBottomRight, 0x0002, -1, "label");
    LRCT outer;
    editor->EdtRectOuterGet(&outer);
    // The editor's outer edge lies one pixel, 14 units, beyond the measured text.
    EXPECT_EQ(expected.bottom + px(1), outer.bottom);
    EXPECT_EQ(expected.right + px(1), outer.right);
    const int32_t width = outer.right - outer.left;

    // Typing at the end widens it to the left: the bottom-right corner stays on the point.
    press(Qt::Key_End);
    type(" text");
    EXPECT_EQ("label text", text(editor));
    editor->EdtRectOuterGet(&outer);
    EXPECT_GT(outer.right - outer.left, width);
    EXPECT_EQ(expected.right + px(1), outer.right);
    EXPECT_EQ(expected.bottom + px(1), outer.bottom);

    // Return ends it; the window hears the new text.
    press(Qt::Key_Return);
    ASSERT_EQ(1u, window->done.size());
    const Done& d = window->done[0];
    EXPECT_EQ(1, d.id);
    EXPECT_EQ(0, d.cancelled);
    EXPECT_EQ("label text", d.text);
    EXPECT_EQ(10, d.length);
    EXPECT_EQ(0, d.h);
    EXPECT_EQ(-1, d.v);
    EXPECT_EQ(nullptr, window->editor());
    // The editor and its cover go at the next sweep.
    WinDelayedDeleteSweep();
    EXPECT_EQ(0, window->children());
}

TEST_F(InPlaceEditing, EscapeCancelsWithTheTextGivenAtTheStart) {
    start(2, 0x0800, "before");
    // The text has to differ from the one at the start, or the check could not tell a cancelled
    // editing from an accepted one.
    type("XYZ");
    press(Qt::Key_Escape);
    ASSERT_EQ(1u, window->done.size());
    EXPECT_EQ(1, window->done[0].cancelled);
    EXPECT_EQ("before", window->done[0].text);
}

TEST_F(InPlaceEditing, NavigationKeysEndTheEditingWithTheirDirection) {
    // Tab reports in h and Return in v; the plain key gives -1 and the one with Shift gives 1. Qt
    // delivers Shift+Tab as Key_Backtab.
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        short h, v;
    } cases[] = {
        {Qt::Key_Tab, Qt::NoModifier, -1, 0},
        {Qt::Key_Backtab, Qt::ShiftModifier, 1, 0},
        {Qt::Key_Return, Qt::NoModifier, 0, -1},
        {Qt::Key_Return, Qt::ShiftModifier, 0, 1},
    };
    for (const auto& c : cases) {
        // Each round must leave exactly one record of its own. Id 3 can be used again because the
        // key has ended the previous editing.
        window->done.clear();
        start(3, 0x1000, "cell");
        press(c.key, c.modifiers);
        ASSERT_EQ(1u, window->done.size()) << c.key;
        EXPECT_EQ(0, window->done[0].cancelled);
        EXPECT_EQ(c.h, window->done[0].h) << c.key;
        EXPECT_EQ(c.v, window->done[0].v) << c.key;
        EXPECT_EQ("cell", window->done[0].text);
    }
    // With 0x2000 Control+Return breaks the line; without, it is swallowed.
    window->done.clear();
    TirEditor* editor = start(3, 0x3000, "ab");
    // Moves the caret from 0 to 1, so the break falls between the two letters.
    press(Qt::Key_Right);
    press(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ("a\nb", text(editor));
    EXPECT_TRUE(window->done.empty());
    // Gives back "ab" and not "a\nb", and frees id 3 for the next start.
    press(Qt::Key_Escape);
    ASSERT_EQ(1u, window->done.size());
    EXPECT_EQ("ab", window->done[0].text);
    window->done.clear();
    editor = start(3, 0x1000, "ab");
    press(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ("ab", text(editor));
    EXPECT_TRUE(window->done.empty());
}

TEST_F(InPlaceEditing, TheClickPointPlacesTheCaretAndSelectAllSelects) {
    // A click a little right of the third character of the second line.
    int32_t height = 0;
    window->WinFontMetrics(&height, nullptr, nullptr, nullptr);
    const int32_t third = window->WinTextWidth("sec", 3);
    // Down one and a half line heights, to the middle of the second line, and across by the width
    // of "sec" and one pixel more.
    const LPNT click{at.v + px(1) + height + height / 2, at.h + px(1) + third + 14};
    ASSERT_EQ(1, window->WinEditTextInRectCreate(5, at, eUtlAnchorTopLeft, 0, click, -1, -1,
                                                 "first\nsecond"));
    TirEditor* editor = window->editor();
    ASSERT_NE(nullptr, editor);
    short from = -1;
    short to = -1;
    editor->EdtSelectionGet(&from, &to);
    // "first" and its break take 6 places and "sec" takes 3, so the caret is at 9. Equal ends mean
    // that nothing is selected.
    EXPECT_EQ(9, from);
    EXPECT_EQ(9, to);
    window->WinEditTextInRectDestroy(5);

    editor = start(6, 0x0100, "all of it");
    editor->EdtSelectionGet(&from, &to);
    EXPECT_EQ(0, from);
    EXPECT_EQ(9, to);
}

TEST_F(InPlaceEditing, TheLimitCutsTheTextAndTyping) {
    TirEditor* editor = start(1, 0, "abcdefgh", eUtlAnchorTopLeft, 5);
    EXPECT_EQ("abcde", text(editor));
    press(Qt::Key_End);
    type("x");
    EXPECT_EQ("abcde", text(editor));
    // Ending by id also reports to the window, with the text as cut to five characters.
    window->WinEditTextInRectDestroy(1);
    ASSERT_EQ(1u, window->done.size());
    EXPECT_EQ("abcde", window->done[0].text);
}

TEST_F(InPlaceEditing, IdsAreCheckedAndDestroyAllEndsTheFirstTen) {
    EXPECT_EQ(0, window->WinEditTextInRectCreate(0, at, eUtlAnchorTopLeft, 0, at, -1, -1, "x"));
    EXPECT_EQ(1, window->WinEditTextInRectCreate(10, at, eUtlAnchorTopLeft, 0, at, -1, -1, "x"));
    // An id that is still being edited is refused, and the first text stays: the record below
    // holds "x", not "y".
    EXPECT_EQ(0, window->WinEditTextInRectCreate(10, at, eUtlAnchorTopLeft, 0, at, -1, -1, "y"));
    EXPECT_EQ(1, window->WinEditTextInRectCreate(11, at, eUtlAnchorTopLeft, 0, at, -1, -1, "z"));
    // Id 11 lies beyond the ten and stays open, hence a single record here.
    window->WinEditTextInRectDestroyAll();
    ASSERT_EQ(1u, window->done.size());
    EXPECT_EQ(10, window->done[0].id);
    EXPECT_EQ("x", window->done[0].text);
    // Once ended, the id may start again.
    EXPECT_EQ(1, window->WinEditTextInRectCreate(10, at, eUtlAnchorTopLeft, 0, at, -1, -1, "x"));
    window->WinEditTextInRectDestroy(11);
    window->WinEditTextInRectDestroy(10);
    // One record from ending all, then one each for 11 and for the restarted 10.
    EXPECT_EQ(3u, window->done.size());
}

TEST_F(InPlaceEditing, AScrollOrAMenuOfTheWindowEndsTheEditing) {
    start(1, 0, "one");
    s_event scroll = eventOf(E_VSCROLL);
    scroll.v.scroll.what = SC_LINE_DOWN;
    // The event is handed straight to the window's handler, so the record is expected without
    // running the event loop.
    xvt_win_dispatch_event(window->WinXvtGet(), &scroll);
    ASSERT_EQ(1u, window->done.size());
    start(2, 0, "two");
    s_event menu = userEvent(WinUserMenuBefore);
    xvt_win_dispatch_event(window->WinXvtGet(), &menu);
    ASSERT_EQ(2u, window->done.size());
    EXPECT_EQ("two", window->done[1].text);
}

TEST_F(InPlaceEditing, AClickOnTheCoverOrLosingTheFocusEndsTheEditing) {
    start(1, 0, "covered");
    // The cover reaches two pixels beyond the editor on every side.
    LRCT outer;
    window->editor()->EdtRectOuterGet(&outer);
    // childAt() wants pixels, hence the division by 14. One pixel outside the editor's corner is
    // still within the cover's two; where no child lies, the result is null.
    QWidget* under = widgetOf(window)->childAt(outer.left / 14 - 1, outer.top / 14 - 1);
    ASSERT_NE(nullptr, under);
    QTest::mouseClick(under, Qt::LeftButton, {}, QPoint(0, 0));
    ASSERT_EQ(1u, window->done.size());
    EXPECT_EQ("covered", window->done[0].text);

    start(2, 0x0400, "focus");
    // Bringing the window itself to the front takes the focus from the editor; the events are run
    // before the record is looked for.
    window->WinFront();
    QApplication::processEvents();
    ASSERT_EQ(2u, window->done.size());
    EXPECT_EQ(2, window->done[1].id);
}
