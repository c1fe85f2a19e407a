// The editor driven as a user drives it: keys and the mouse through Qt's events on the
// editor's widget, on the offscreen screen.
#include "tests/editor/edt_fixture.h"

#include <QRgb>

#include <algorithm>
#include <thread>

#include "foundation/utilities/utl_system.h"
#include "tests/support/trace_recorder.h"

namespace {

using Lines = std::vector<std::string>;
using Range = std::pair<short, short>;

QRgb rgbOf(intptr_t colour) {
    return 0xFF000000u | (static_cast<uint32_t>(colour) & 0xFFFFFFu);
}

// The smallest rectangle of the image's pixels of exactly that colour.
QRect pixelsOf(const QImage& image, QRgb colour) {
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) | 0xFF000000u) == colour)
                box |= QRect(x, y, 1, 1);
    return box;
}

} // namespace

TEST_F(EditorTest, TypingPutsTheCharactersAtTheCaret) {
    type("Hello world");
    EXPECT_EQ("Hello world", text());
    EXPECT_EQ((Range{11, 11}), selection());
    key(Qt::Key_Left);
    key(Qt::Key_Left);
    type("XY");
    EXPECT_EQ("Hello worXYld", text());
    key(Qt::Key_Backspace);
    key(Qt::Key_Delete);
    EXPECT_EQ("Hello worXd", text());
    key(Qt::Key_Return);
    type("next");
    EXPECT_EQ("Hello worX\nnextd", text());
    EXPECT_EQ((Lines{"Hello worX\n", "nextd"}), lines());
    // Typing over a selection replaces it.
    editor->EdtSelectionSet(0, 5);
    type("J");
    EXPECT_EQ("J worX\nnextd", text());
    // The caret is drawn where the next character goes: after "J" on the first line.
    EXPECT_TRUE(probe().caretVisible());
    EXPECT_EQ(4 + widthPixels("J"), probe().caretPos().x());
    int32_t height = 0;
    int32_t descent = 0;
    editor->WinFontMetrics(&height, nullptr, nullptr, &descent);
    EXPECT_EQ(4 + (height - descent) / 14, probe().caretPos().y());
}

TEST_F(EditorTest, TypedParagraphsWrapAtTheWidthAsTheyGrow) {
    // Words typed one after another fill the line and go on to the next at the right edge.
    std::string typed;
    for (int i = 0; i < 12; ++i)
        typed += "word ";
    type(typed.c_str());
    const Lines shown = lines();
    ASSERT_GT(shown.size(), 1u);
    LRCT draw;
    editor->EdtRectDrawGet(&draw);
    for (const std::string& line : shown) {
        EXPECT_LT(editor->WinTextWidth(line.c_str(), short(line.size() - 1)),
                  draw.right - draw.left)
            << line;
        // Every line but the last ends between two words.
        if (&line != &shown.back())
            EXPECT_EQ(' ', line.back()) << line;
    }
    EXPECT_EQ(typed, text());
}

TEST_F(EditorTest, AClickPutsTheCaretAtTheCharacterUnderThePointer) {
    editor->EdtSet("Hello world\nsecond line");
    // The left half of a character puts the caret before it, the right half after it.
    QTest::mouseClick(widget(), Qt::LeftButton, {}, at(0, "Hello world", 4, false) + QPoint(1, 0));
    EXPECT_EQ((Range{4, 4}), selection());
    const QPoint rightHalf = at(0, "Hello world", 4, false) + QPoint(widthPixels("o") * 3 / 4, 0);
    QTest::mouseClick(widget(), Qt::LeftButton, {}, rightHalf);
    EXPECT_EQ((Range{5, 5}), selection());
    QTest::mouseClick(widget(), Qt::LeftButton, {}, at(1, "second line", 2));
    EXPECT_EQ((Range{14, 14}), selection());
    // Right of a line's end: the end of that line; below the last line: the end of the text.
    QTest::mouseClick(widget(), Qt::LeftButton, {}, QPoint(280, at(0, "", 0).y()));
    EXPECT_EQ((Range{11, 11}), selection());
    QTest::mouseClick(widget(), Qt::LeftButton, {}, QPoint(20, 150));
    EXPECT_EQ((Range{23, 23}), selection());
    // The caret stands before the character clicked.
    QTest::mouseClick(widget(), Qt::LeftButton, {}, at(1, "second line", 3, false) + QPoint(1, 0));
    EXPECT_EQ(4 + widthPixels("sec"), probe().caretPos().x());
}

TEST_F(EditorTest, ADragSelectsAndTheHighlightCoversTheSelectedGlyphs) {
    editor->EdtSet("Hello world");
    QTest::mousePress(widget(), Qt::LeftButton, {}, at(0, "Hello world", 2, false) + QPoint(1, 0));
    QTest::mouseMove(widget(), at(0, "Hello world", 5));
    QTest::mouseMove(widget(), at(0, "Hello world", 7, false) + QPoint(1, 0));
    QTest::mouseRelease(widget(), Qt::LeftButton, {},
                        at(0, "Hello world", 7, false) + QPoint(1, 0));
    EXPECT_EQ((Range{2, 7}), selection());

    editor->WinUpdateDoNow();
    int32_t leading = 0;
    int32_t ascent = 0;
    int32_t descent = 0;
    editor->WinFontMetrics(nullptr, &leading, &ascent, &descent);
    const QRect cell(4 + widthPixels("He"), 4 + leading / 14, widthPixels("llo w"),
                     (ascent + descent) / 14);
    EXPECT_EQ(cell, pixelsOf(image(), rgbOf(UtlAttrGet(eUtlAttrHighlight))));

    // Dragging back before the anchor selects the other side; the anchor stays.
    QTest::mousePress(widget(), Qt::LeftButton, {}, at(0, "Hello world", 6, false) + QPoint(1, 0));
    QTest::mouseMove(widget(), at(0, "Hello world", 1, false) + QPoint(1, 0));
    QTest::mouseRelease(widget(), Qt::LeftButton, {}, at(0, "Hello world", 1, false));
    EXPECT_EQ((Range{1, 6}), selection());
    EXPECT_EQ(4 + widthPixels("H"), probe().caretPos().x());
    editor->WinUpdateDoNow();
    EXPECT_EQ(QRect(4 + widthPixels("H"), cell.top(), widthPixels("ello "), cell.height()),
              pixelsOf(image(), rgbOf(UtlAttrGet(eUtlAttrHighlight))));

    // A click takes the highlight away.
    QTest::mouseClick(widget(), Qt::LeftButton, {}, at(0, "Hello world", 3));
    editor->WinUpdateDoNow();
    EXPECT_TRUE(pixelsOf(image(), rgbOf(UtlAttrGet(eUtlAttrHighlight))).isNull());
}

TEST_F(EditorTest, ShiftAndControlWithTheArrowsMoveAndSelect) {
    editor->EdtSet("Hello big world\nline two\n");
    const struct {
        short start;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        Range selection;
    } cases[] = {
        {0, Qt::Key_Right, Qt::ShiftModifier, {0, 1}},
        {3, Qt::Key_Left, Qt::ShiftModifier, {2, 3}},
        {0, Qt::Key_Right, Qt::ControlModifier, {6, 6}},
        {6, Qt::Key_Right, Qt::ControlModifier, {10, 10}},
        {0, Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier, {0, 6}},
        {15, Qt::Key_Left, Qt::ControlModifier, {10, 10}},
        {12, Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier, {10, 12}},
        // A word move goes over the line break into the next line.
        {10, Qt::Key_Right, Qt::ControlModifier, {16, 16}},
        {16, Qt::Key_Left, Qt::ControlModifier, {10, 10}},
        {4, Qt::Key_End, Qt::ShiftModifier, {4, 15}},
        {4, Qt::Key_Home, Qt::ShiftModifier, {0, 4}},
        {4, Qt::Key_End, Qt::ControlModifier, {25, 25}},
        {20, Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier, {0, 20}},
        // Up and down keep the column.
        {3, Qt::Key_Down, Qt::NoModifier, {19, 19}},
        {19, Qt::Key_Up, Qt::ShiftModifier, {3, 19}},
        // Right at the end of a paragraph: the start of the next line.
        {15, Qt::Key_Right, Qt::NoModifier, {16, 16}},
        {16, Qt::Key_Left, Qt::NoModifier, {15, 15}},
    };
    for (const auto& c : cases) {
        editor->EdtSelectionSet(c.start, c.start);
        key(c.key, c.modifiers);
        EXPECT_EQ(c.selection, selection()) << c.start << " key " << c.key;
    }
    // Shift+Right twice, then Shift+Left: the selection shrinks from the caret's end.
    editor->EdtSelectionSet(2, 2);
    key(Qt::Key_Right, Qt::ShiftModifier);
    key(Qt::Key_Right, Qt::ShiftModifier);
    key(Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ((Range{2, 3}), selection());
}

TEST_F(EditorTest, EndOnAWrappedLineKeepsTheCaretOnThatLine) {
    std::string paragraph;
    for (int i = 0; i < 10; ++i)
        paragraph += "word ";
    editor->EdtSet(paragraph.c_str());
    const Lines shown = lines();
    ASSERT_GT(shown.size(), 1u);
    editor->EdtSelectionSet(1, 1);
    key(Qt::Key_End);
    EXPECT_EQ((EdtPosition{0, int32_t(shown[0].size())}), caretPosition());
    EXPECT_EQ(4 + widthPixels(shown[0].c_str()), probe().caretPos().x());
}

TEST_F(EditorTest, PageKeysScrollByAPage) {
    std::string many;
    for (int i = 0; i < 60; ++i)
        many += "line " + std::to_string(i) + "\n";
    editor->EdtSet(many.c_str());
    LRCT draw;
    editor->EdtRectDrawGet(&draw);
    int32_t height = 0;
    editor->WinFontMetrics(&height, nullptr, nullptr, nullptr);
    const int32_t page = (draw.bottom - draw.top) / height - 1;
    ASSERT_GT(page, 3);

    key(Qt::Key_PageDown);
    EXPECT_EQ(page, editor->EdtTopLine());
    EXPECT_EQ((EdtPosition{page, 0}), caretPosition());
    key(Qt::Key_PageDown, Qt::ShiftModifier);
    EXPECT_EQ(2 * page, editor->EdtTopLine());
    EXPECT_EQ((EdtPosition{2 * page, 0}), caretPosition());
    EXPECT_EQ(short(editor->EdtStore()->OffsetOf(page)), selection().first);

    // The scrolled pixels show what painting the whole view afresh shows.
    editor->WinUpdateDoNow();
    const QImage scrolled = image().copy();
    editor->WinRectInvalidate(nullptr);
    editor->WinUpdateDoNow();
    EXPECT_EQ(scrolled, image());

    key(Qt::Key_PageUp);
    EXPECT_EQ(page, editor->EdtTopLine());
    EXPECT_EQ((EdtPosition{page, 0}), caretPosition());
    key(Qt::Key_PageUp);
    key(Qt::Key_PageUp);
    // At the top the caret goes to the first line.
    EXPECT_EQ(0, editor->EdtTopLine());
    EXPECT_EQ((EdtPosition{0, 0}), caretPosition());
    // At the end it goes to the last line.
    for (int i = 0; i < 30; ++i)
        key(Qt::Key_PageDown);
    EXPECT_EQ((EdtPosition{60, 0}), caretPosition());
}

TEST_F(EditorTest, ADoubleClickSelectsAWordAndItsSpaces) {
    editor->EdtSet("one abc  def");
    // The first click of a double click places the caret, the second selects.
    const QPoint onB = at(0, "one abc  def", 5);
    QTest::mouseClick(widget(), Qt::LeftButton, {}, onB);
    QTest::mouseDClick(widget(), Qt::LeftButton, {}, onB);
    EXPECT_EQ((Range{4, 9}), selection());
    const QPoint onE = at(0, "one abc  def", 10);
    QTest::mouseClick(widget(), Qt::LeftButton, {}, onE);
    QTest::mouseDClick(widget(), Qt::LeftButton, {}, onE);
    EXPECT_EQ((Range{9, 12}), selection());
}

TEST_F(EditorTest, DraggingBelowTheTextScrollsLineByLine) {
    std::string many;
    for (int i = 0; i < 60; ++i)
        many += "line " + std::to_string(i) + "\n";
    editor->EdtSet(many.c_str());
    const int bottom = widget()->height();
    // 300 units (about 21 pixels) below: a line at once, then one every 100 ms.
    QTest::mousePress(widget(), Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseMove(widget(), QPoint(20, bottom + 25));
    EXPECT_EQ(1, editor->EdtTopLine());
    QTest::mouseMove(widget(), QPoint(20, bottom + 26));
    EXPECT_EQ(1, editor->EdtTopLine());
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    QTest::mouseMove(widget(), QPoint(20, bottom + 25));
    EXPECT_EQ(2, editor->EdtTopLine());
    QTest::mouseRelease(widget(), Qt::LeftButton, {}, QPoint(20, bottom + 25));
    // 50 units (4 pixels) below: one every 250 ms.
    QTest::mousePress(widget(), Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseMove(widget(), QPoint(20, bottom + 4));
    EXPECT_EQ(3, editor->EdtTopLine());
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    QTest::mouseMove(widget(), QPoint(20, bottom + 5));
    EXPECT_EQ(3, editor->EdtTopLine());
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    QTest::mouseMove(widget(), QPoint(20, bottom + 4));
    EXPECT_EQ(4, editor->EdtTopLine());
    QTest::mouseRelease(widget(), Qt::LeftButton, {}, QPoint(20, bottom + 4));
    // The selection runs from the press to the last line shown.
    const EdtLineStore* store = editor->EdtStore();
    EXPECT_EQ(3, store->anchor.line);
    EXPECT_EQ(store->anchor, store->selectionStart);
    EXPECT_EQ(4 + (widget()->height() - 8) / lineHeightPixels(), store->selectionEnd.line);
}

TEST_F(EditorTest, TypingPaintsTheChangedLinesAndTheViewStaysWhole) {
    std::string many;
    for (int i = 0; i < 12; ++i)
        many += "line " + std::to_string(i) + " with a few words in it\n";
    editor->EdtSet(many.c_str());
    editor->WinUpdateDoNow();
    editor->EdtSelectionSet(short(editor->EdtStore()->OffsetOf(4) + 5),
                            short(editor->EdtStore()->OffsetOf(4) + 5));
    editor->WinUpdateDoNow();
    TraceRecorder traces;
    type("xyz");
    // Each key paints the line above the change and the changed line, not the lines below.
    EXPECT_EQ(
        (std::vector<std::string>{"WinUpdate: Row 3", "WinUpdate: Row 4", "WinUpdate: Row 3",
                                  "WinUpdate: Row 4", "WinUpdate: Row 3", "WinUpdate: Row 4"}),
        traces.texts("EdtUpdate"));
    // A new line moves the lines below: they are painted again.
    traces.clear();
    key(Qt::Key_Return);
    const std::vector<std::string> painted = traces.texts("EdtUpdate");
    ASSERT_EQ(size_t(editor->EdtStore()->LineCount() - 3), painted.size());
    EXPECT_EQ("WinUpdate: Row 3", painted.front());
    // Whatever was painted, the view is what painting it whole shows.
    editor->WinUpdateDoNow();
    const QImage typed = image().copy();
    editor->WinRectInvalidate(nullptr);
    editor->WinUpdateDoNow();
    EXPECT_EQ(typed, image());
    EXPECT_EQ("line xyz\n", lines()[4]);

    // Words pushed down a wrapped paragraph and pulled up again by Backspace.
    std::string paragraph;
    for (int i = 0; i < 30; ++i)
        paragraph += "word" + std::to_string(i) + " ";
    editor->EdtSet((paragraph + "\nafter").c_str());
    editor->EdtSelectionSet(3, 3);
    for (const char* keys : {"inserted words ", "more "}) {
        type(keys);
        editor->WinUpdateDoNow();
        const QImage pushed = image().copy();
        editor->WinRectInvalidate(nullptr);
        editor->WinUpdateDoNow();
        EXPECT_EQ(pushed, image()) << keys;
    }
    for (int i = 0; i < 12; ++i)
        key(Qt::Key_Backspace);
    editor->WinUpdateDoNow();
    const QImage pulled = image().copy();
    editor->WinRectInvalidate(nullptr);
    editor->WinUpdateDoNow();
    EXPECT_EQ(pulled, image());
}
