// The editor's text operations and settings on a real editor window.
#include "tests/editor/edt_fixture.h"

namespace {

using Lines = std::vector<std::string>;
using Range = std::pair<short, short>;

} // namespace

// The fixture only sets the font, rectangle and focus, so what is checked here is what the editor
// brings by itself. The getters that answer 0 or 1 are flags.
TEST_F(EditorTest, ANewEditorHasTheDefaults) {
    EXPECT_EQ(eEdtCRTypeBreak, editor->EdtCRTypeGet());
    EXPECT_EQ(32767, editor->EdtLimitGet());
    EXPECT_EQ(0, editor->EdtReadOnlyGet());
    EXPECT_EQ(0, editor->EdtVScrollBarGet());
    EXPECT_EQ(1, editor->EdtWrapGet());
    EXPECT_EQ(1, editor->EdtScrollGet());
    EXPECT_EQ(1021, editor->WinCursorGet());
    // Margins come back in pixels, whereas the rectangles below are in logical units of 14 to the
    // pixel: a margin of 4 puts the left edge of the drawing area at 56.
    short margins[4] = {};
    editor->EdtMarginGet(&margins[0], &margins[1], &margins[2], &margins[3]);
    EXPECT_EQ((std::vector<short>{4, 4, 4, 4}), std::vector<short>(margins, margins + 4));
    // The window lies one pixel inside the outer rectangle; the text area inside the margins.
    LRCT client;
    LRCT draw;
    editor->EdtRectClientGet(&client);
    editor->EdtRectDrawGet(&draw);
    // The fixture's outer rectangle is 300 by 200 pixels. One pixel off each side leaves 298 by
    // 198, and margins of 4 then leave 4 to 294 across and 4 to 194 down.
    EXPECT_EQ(px(298), client.right);
    EXPECT_EQ(px(198), client.bottom);
    EXPECT_EQ(px(4), draw.left);
    EXPECT_EQ(px(4), draw.top);
    EXPECT_EQ(px(294), draw.right);
    EXPECT_EQ(px(194), draw.bottom);
    WinFont font;
    editor->EdtFontGet(&font);
    EXPECT_EQ(1, font.opaque);
    EXPECT_EQ(0, editor->EdtCharCount());
}

TEST_F(EditorTest, SetAndGetTheText) {
    // A line break counts as a character and belongs to the line it ends, so a final one opens an
    // empty last line: four characters, two lines.
    EXPECT_EQ(1, editor->EdtSet("abc\n"));
    EXPECT_EQ((Lines{"abc\n", ""}), lines());
    EXPECT_EQ(4, editor->EdtCharCount());
    EXPECT_EQ("abc\n", text());

    // A length takes that many characters from the front; -1 takes the text up to its terminator.
    EXPECT_EQ(1, editor->EdtSet("abcdef", 3));
    EXPECT_EQ("abc", text());
    EXPECT_EQ(1, editor->EdtSet("abcdef", -1));
    char buffer[8];
    // The filler makes a missing terminator show, since the buffer would otherwise read on into
    // the x's.
    memset(buffer, 'x', sizeof buffer);
    EXPECT_STREQ("abc", editor->EdtGet(buffer, 3));
    EXPECT_STREQ("", editor->EdtGet(buffer, 0));
    EXPECT_STREQ("", editor->EdtGet(buffer, -4));
    // The size leaves out the terminator, so 7 is the most an 8-byte buffer can be offered. Zero
    // and negative sizes still write an empty string.
    EXPECT_STREQ("abcdef", editor->EdtGet(buffer, 7));
    EXPECT_EQ(nullptr, editor->EdtGet(nullptr, 3));

    // The text replaces everything and the view starts at the top with the caret at 0.
    editor->EdtSelectionSet(2, 4);
    EXPECT_EQ(1, editor->EdtSet("xyz"));
    EXPECT_EQ((Range{0, 0}), selection());
    // Null counts as an empty text and still succeeds.
    EXPECT_EQ(1, editor->EdtSet(nullptr));
    EXPECT_EQ(0, editor->EdtCharCount());
}

TEST_F(EditorTest, ATextLongerThanTheStoreCanCountIsCut) {
    // Offsets and counts are handed out as short, so 32767 characters is the most that can be
    // addressed. The surplus is dropped and the call still answers 1.
    const std::string huge(40000, 'a');
    EXPECT_EQ(1, editor->EdtSet(huge.c_str(), -1));
    EXPECT_EQ(32767, editor->EdtCharCount());
    EXPECT_EQ(32767, editor->EdtStore()->count);
}

TEST_F(EditorTest, ClearRemovesTheSelectionOrEverything) {
    editor->EdtSet("abc\ndef");
    // Offsets 2 to 5 cover "c", the line break and "d", so removing them also joins the two lines.
    editor->EdtSelectionSet(2, 5);
    EXPECT_EQ(1, editor->EdtClear(1));
    EXPECT_EQ("abef", text());
    EXPECT_EQ((Range{2, 2}), selection());
    // With 0 the selection plays no part and the whole text goes.
    EXPECT_EQ(1, editor->EdtClear(0));
    EXPECT_EQ(0, editor->EdtCharCount());
    EXPECT_EQ((Range{0, 0}), selection());
}

TEST_F(EditorTest, SelectionsAreCharacterOffsets) {
    // Eight characters, breaks included, with the lines starting at offsets 0, 3 and 6.
    editor->EdtSet("ab\ncd\nef");
    // Ends given in reverse come back in order, and each end is clamped to the text by itself: -3
    // becomes 0 and 99 becomes 8.
    const struct {
        short a, b;
        Range selection;
    } cases[] = {
        {2, 5, {2, 5}},
        {5, 2, {2, 5}},
        {-3, 1, {0, 1}},
        {-3, -1, {0, 0}},
        {0, 99, {0, 8}},
        {3, 4, {3, 4}},
        {4, 4, {4, 4}},
        {6, 8, {6, 8}},
        // An offset after a line break is the start of the next line.
        {3, 3, {3, 3}},
        {2, 2, {2, 2}},
    };
    for (const auto& c : cases) {
        editor->EdtSelectionSet(c.a, c.b);
        EXPECT_EQ(c.selection, selection()) << c.a << " " << c.b;
    }
    editor->EdtSet("ab\ncd");
    editor->EdtSelect(0, 1, 0);
    editor->EdtSelect(1, 1, 1);
    EXPECT_EQ((Range{1, 4}), selection());
}

TEST_F(EditorTest, TheLimitHoldsForTypingButNotForSet) {
    editor->EdtSet("abcd");
    editor->EdtLimitSet(5);
    editor->EdtSelectionSet(4, 4);
    // Four of five places are taken: "x" fits and "y" is refused. Return is refused as well,
    // because its line break would count as a character.
    type("xy");
    EXPECT_EQ("abcdx", text());
    key(Qt::Key_Return);
    EXPECT_EQ("abcdx", text());
    EXPECT_EQ(1, editor->EdtSet("abcdefgh"));
    EXPECT_EQ(8, editor->EdtCharCount());

    // A lower limit cuts the text; typing is refused until a character goes.
    editor->EdtLimitSet(32767);
    editor->EdtSet("abcdef");
    // The answer is the limit now in force, not the one before.
    EXPECT_EQ(3, editor->EdtLimitSet(3));
    EXPECT_EQ("abc", text());
    EXPECT_EQ(3, editor->EdtCharCount());
    EXPECT_EQ((Range{0, 0}), selection());
    editor->EdtSelectionSet(3, 3);
    type("z");
    EXPECT_EQ("abc", text());
    key(Qt::Key_Backspace);
    type("z");
    EXPECT_EQ("abz", text());
    // A higher limit changes nothing else; a negative one is the largest.
    EXPECT_EQ(10, editor->EdtLimitSet(10));
    EXPECT_EQ("abz", text());
    EXPECT_EQ(32767, editor->EdtLimitSet(-1));
    EXPECT_EQ(32767, editor->EdtLimitGet());
}

TEST_F(EditorTest, TheCarriageReturnTypeDecidesWhatReturnDoes) {
    // Type 0 removes the line breaks there are.
    editor->EdtSet("a\nb\nc");
    EXPECT_EQ(eEdtCRTypeNone, editor->EdtCRTypeSet(eEdtCRTypeNone));
    EXPECT_EQ((Lines{"abc"}), lines());
    EXPECT_EQ(3, editor->EdtCharCount());

    // With type None, Return does not even reach the hook. With the other two the hook is asked
    // first, and an answer of 0 stops both the line break and the After call.
    const struct {
        eEdtCRType type;
        short hookAnswer;
        const char* after;
        std::vector<std::string> hooks;
    } cases[] = {
        {eEdtCRTypeNone, 1, "abc", {}},
        {eEdtCRTypeBreak, 1, "a\nbc", {"Before 13", "After 13"}},
        {eEdtCRTypeBreak, 0, "abc", {"Before 13"}},
        {eEdtCRTypeOffered, 1, "a\nbc", {"Before 13", "After 13"}},
        {eEdtCRTypeOffered, 0, "abc", {"Before 13"}},
    };
    for (const auto& c : cases) {
        editor->EdtCRTypeSet(c.type);
        editor->EdtSet("abc");
        editor->EdtSelectionSet(1, 1);
        editor->calls.clear();
        // Captured by value, as the hook stays installed in the editor after this pass of the
        // loop.
        const short answer = c.hookAnswer;
        editor->charBefore = [answer](short*, short*, short*) { return answer; };
        key(Qt::Key_Return);
        EXPECT_EQ(c.after, text()) << c.type << " " << c.hookAnswer;
        EXPECT_EQ(c.hooks, editor->calls) << c.type << " " << c.hookAnswer;
    }
}

TEST_F(EditorTest, TheKeyHookMayChangeOrSwallowKeys) {
    // The hook gets a pointer to the code, so what it writes there is what gets inserted. "Before"
    // is recorded ahead of the change and "After" behind it: 97 goes in, 65 comes out, and the
    // swallowed 113 has no "After".
    editor->charBefore = [](short* code, short*, short*) -> short {
        if (*code == 'q')
            return 0;
        if (*code >= 'a' && *code <= 'z')
            *code = static_cast<short>(*code - 'a' + 'A');
        return 1;
    };
    type("aqb");
    EXPECT_EQ("AB", text());
    EXPECT_EQ(
        (std::vector<std::string>{"Before 97", "After 65", "Before 113", "Before 98", "After 66"}),
        editor->calls);
}

TEST_F(EditorTest, AReadOnlyEditorShowsNoCaretAndRefusesEdits) {
    editor->EdtSet("abc");
    EXPECT_EQ(1, editor->EdtReadOnlySet(1));
    EXPECT_FALSE(probe().caretVisible());
    editor->EdtSelectionSet(1, 2);
    type("x");
    key(Qt::Key_Delete);
    key(Qt::Key_Backspace);
    key(Qt::Key_Return);
    EXPECT_EQ("abc", text());
    EXPECT_FALSE(probe().caretVisible());
    // Refused keys are dropped before the hooks, so a module hears nothing of them.
    EXPECT_TRUE(editor->calls.empty());
    // The caret and the selection still move.
    key(Qt::Key_Right);
    // The arrow moves on from the caret end of the selection, 2, to 3; it does not merely collapse
    // the selection.
    EXPECT_EQ((Range{3, 3}), selection());
    EXPECT_EQ(0, editor->EdtReadOnlySet(0));
    type("d");
    EXPECT_EQ("abcd", text());
    EXPECT_TRUE(probe().caretVisible());
}

TEST_F(EditorTest, WrappingOffKeepsLongLinesWhole) {
    std::string paragraph;
    // A hundred characters, too wide for the 290-pixel drawing area.
    for (int i = 0; i < 20; ++i)
        paragraph += "word ";
    editor->EdtWrapSet(0);
    editor->EdtSet(paragraph.c_str());
    EXPECT_EQ((Lines{paragraph}), lines());
    EXPECT_EQ(1, editor->EdtWrapSet(1));
    EXPECT_GT(lines().size(), 1u);
    // Wrapping only divides the lines shown; it puts no break into the text.
    EXPECT_EQ(paragraph, text());
}

TEST_F(EditorTest, TheScrollBarFollowsTheText) {
    std::string many;
    for (int i = 0; i < 40; ++i)
        many += "line\n";
    editor->EdtSet(many.c_str());
    short low = -1;
    short high = -1;
    editor->WinScrollRangeGet(VSCROLL, &low, &high);
    // The framework's text-edit window has no bar of its own: the range stays empty.
    EXPECT_EQ(0, low);
    EXPECT_EQ(0, high);
    EXPECT_EQ(1, editor->EdtVScrollBarSet(1));
    EXPECT_EQ(1, editor->EdtVScrollBarGet());
}

TEST_F(EditorTest, FocusCollapsesTheSelectionToTheTopLine) {
    editor->EdtSet("abc def");
    editor->EdtSelectionSet(1, 5);
    editor->calls.clear();
    editor->WinFocusTaken();
    EXPECT_EQ((Range{0, 0}), selection());
    // The first call collapsed the selection, so it is made again to see the second handler do the
    // same.
    editor->EdtSelectionSet(1, 5);
    editor->WinFocusGiven();
    EXPECT_EQ((Range{0, 0}), selection());
    EXPECT_EQ((std::vector<std::string>{"FocusTaken", "FocusGiven"}), editor->calls);
}

TEST_F(EditorTest, TheCaretShowsOnlyInTheEditorWithTheFocus) {
    editor->EdtSet("abc");
    EXPECT_TRUE(probe().caretVisible());
    parent->WinFront();
    // Pending events must be handled before the caret is looked at, or the change of focus may not
    // have reached the editor yet.
    QApplication::processEvents();
    EXPECT_FALSE(probe().caretVisible());
    editor->EdtFront();
    QApplication::processEvents();
    EXPECT_TRUE(probe().caretVisible());
}
