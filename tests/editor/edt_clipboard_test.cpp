// Cut, copy and paste in the editor through Control+X, C and V, with the desktop's clipboard
// on the other side: line ends, the limit, read-only texts and the failures that beep; then
// the same keys in a window's text-edit field and in a sheet's cell being edited.
#include "tests/editor/edt_fixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include <memory>

#include "picture/clp_clipboard.h"
#include "tests/sheet/sheet_fixture.h"
#include "window/toolkit/xvt_beep_p.h"
#include "window/toolkit/xvt_clipboard.h"
#include "window/win_text_edit.h"

namespace {

using Calls = std::vector<std::string>;
using Range = std::pair<short, short>;

QClipboard* desktop() {
    return QGuiApplication::clipboard();
}

// The clipboard's text as the toolkit holds it, lines ended by carriage return and line feed.
std::string toolkitText() {
    EXPECT_EQ(1, xvt_cb_open(0));
    int32_t size = 0;
    const char* data = xvt_cb_get_data(CB_TEXT, nullptr, &size);
    const std::string text = data ? std::string(data, size_t(size)) : "<none>";
    xvt_cb_close();
    return text;
}

class EditorClipboard : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        desktop()->clear();
        beeps = xvtBeepCount();
    }
    void TearDown() override {
        ClpClose();
        EditorTest::TearDown();
    }

    void cut() { key(Qt::Key_X, Qt::ControlModifier); }
    void copy() { key(Qt::Key_C, Qt::ControlModifier); }
    void paste() { key(Qt::Key_V, Qt::ControlModifier); }
    std::string clipboard() { return desktop()->text().toStdString(); }
    int newBeeps() { return xvtBeepCount() - beeps; }

    int beeps = 0;
};

} // namespace

TEST_F(EditorClipboard, CutCopyAndPasteGoThroughTheDesktopsClipboard) {
    editor->EdtSet("Hello world");
    editor->EdtSelectionSet(0, 5);
    copy();
    EXPECT_EQ("Hello", clipboard());
    EXPECT_EQ("Hello world", text());
    EXPECT_EQ((Calls{}), editor->calls) << "a copy changes nothing";

    editor->EdtSelectionSet(5, 11);
    cut();
    EXPECT_EQ(" world", clipboard());
    EXPECT_EQ("Hello", text());
    EXPECT_EQ((Range{5, 5}), selection());
    EXPECT_EQ((Calls{"ClipboardAfter"}), editor->calls);

    // The pasted text replaces the selection and the caret follows it.
    editor->EdtSelectionSet(0, 1);
    paste();
    EXPECT_EQ(" worldello", text());
    EXPECT_EQ((Range{6, 6}), selection());
    type("!");
    EXPECT_EQ(" world!ello", text());
    EXPECT_EQ((Calls{"ClipboardAfter", "ClipboardAfter", "Before 33", "After 33"}), editor->calls);

    // Another program's text comes in as well.
    desktop()->setText("Zelkor");
    editor->EdtSelectionSet(0, 11);
    paste();
    EXPECT_EQ("Zelkor", text());
    EXPECT_EQ(0, newBeeps());
}

TEST_F(EditorClipboard, LineEndsAreCarriageReturnAndLineFeedOnTheClipboardOnly) {
    editor->EdtSet("ab\ncd\n");
    editor->EdtSelectionSet(1, 6);
    copy();
    EXPECT_EQ("b\r\ncd\r\n", toolkitText());
    EXPECT_EQ("b\ncd\n", clipboard());

    // A pair becomes a line break; a lone carriage return stays a character.
    desktop()->setText("one\r\ntwo\rthree");
    editor->EdtSet("");
    paste();
    EXPECT_EQ("one\ntwo\rthree", text());
    EXPECT_EQ((std::vector<std::string>{"one\n", "two\rthree"}), lines());
    EXPECT_EQ(13, editor->EdtCharCount());
    EXPECT_EQ((Range{13, 13}), selection());

    // Where a paragraph is wrapped there is no line end to copy.
    std::string paragraph;
    for (int i = 0; i < 12; ++i)
        paragraph += "word" + std::to_string(i) + " ";
    editor->EdtSet(paragraph.c_str());
    ASSERT_GT(lines().size(), 1u) << "the paragraph wraps";
    editor->EdtSelectionSet(0, short(paragraph.size()));
    copy();
    EXPECT_EQ(paragraph, clipboard());
}

TEST_F(EditorClipboard, APasteMustFitTheLimitWithTheSelectionsRoomCounted) {
    struct Case {
        const char* clip;
        short from, to; // the selection of "abcd"
        const char* after;
        bool refused;
    };
    const Case cases[] = {
        {"x", 4, 4, "abcdx", false},   // count + length reaches the limit exactly
        {"xy", 4, 4, "abcd", true},    // one too many
        {"xyz", 1, 3, "axyzd", false}, // the selection makes room for two
        {"wxyz", 1, 3, "abcd", true},  {"", 1, 3, "abcd", true}, // an empty text inserts nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip);
        editor->EdtSet("abcd");
        editor->EdtLimitSet(5);
        editor->EdtSelectionSet(c.from, c.to);
        desktop()->setText(c.clip);
        editor->calls.clear();
        const int before = xvtBeepCount();
        paste();
        EXPECT_EQ(c.after, text());
        EXPECT_EQ(c.refused ? 1 : 0, xvtBeepCount() - before);
        // A refused paste leaves the selection as it was.
        if (c.refused)
            EXPECT_EQ((Range{c.from, c.to}), selection());
        EXPECT_EQ(c.refused ? Calls{} : Calls{"ClipboardAfter"}, editor->calls);
        editor->EdtLimitSet(-1);
    }

    // Typing stops at the limit too, so a full text takes no paste.
    editor->EdtSet("");
    editor->EdtLimitSet(3);
    type("abcd");
    EXPECT_EQ("abc", text());
    desktop()->setText("d");
    paste();
    EXPECT_EQ("abc", text());
}

TEST_F(EditorClipboard, AReadOnlyTextIsCopiedButNeverCutOrPastedInto) {
    editor->EdtSet("keep me");
    editor->EdtReadOnlySet(1);
    editor->EdtSelectionSet(0, 4);
    cut();
    EXPECT_EQ("keep", clipboard());
    EXPECT_EQ("keep me", text());
    desktop()->setText("other");
    paste();
    EXPECT_EQ("keep me", text());
    editor->EdtSelectionSet(5, 7);
    copy();
    EXPECT_EQ("me", clipboard());
    EXPECT_EQ((Calls{}), editor->calls);
    EXPECT_EQ(0, newBeeps());
}

TEST_F(EditorClipboard, WhatTheClipboardDoesNotTakeStaysInTheTextAndBeeps) {
    // Nothing selected: nothing to copy, and the clipboard keeps what it had.
    desktop()->setText("before");
    editor->EdtSet("abc");
    editor->EdtSelectionSet(1, 1);
    copy();
    cut();
    EXPECT_EQ("before", clipboard());
    EXPECT_EQ("abc", text());
    EXPECT_EQ(0, newBeeps());
    editor->calls.clear();

    // The clipboard is held open elsewhere: the paste does not get through.
    ASSERT_EQ(1, ClpOpen(0));
    editor->EdtSelectionSet(0, 3);
    paste();
    ClpClose();
    EXPECT_EQ("abc", text());
    EXPECT_EQ((Range{0, 3}), selection());
    EXPECT_EQ(1, newBeeps());

    // A full text is more than the clipboard takes as text: a cut keeps it.
    const std::string full(32767, 'a');
    editor->EdtSet(full.c_str());
    ASSERT_EQ(32767, editor->EdtCharCount());
    editor->EdtSelectionSet(0, 32767);
    cut();
    EXPECT_EQ(32767, editor->EdtCharCount());
    EXPECT_EQ(2, newBeeps());

    // No text on the clipboard: nothing to paste, and the selection stays.
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    desktop()->setImage(picture);
    editor->EdtSet("abc");
    editor->EdtSelectionSet(0, 2);
    paste();
    EXPECT_EQ("abc", text());
    EXPECT_EQ((Range{0, 2}), selection());
    EXPECT_EQ(2, newBeeps());
    EXPECT_EQ((Calls{}), editor->calls);
}

namespace {

// A window that hears its fields' cuts and pastes.
class FieldsWindow : public ProbeWindow {
public:
    void TxtClipboardAfter(short id) override { heard.push_back(id); }
    TxtEditor* field(short id) { return static_cast<TxtEditor*>(winTxtTable.Find(int32_t(id))); }
    std::vector<short> heard;
};

} // namespace

TEST(EditorClipboardField, AFieldsCutAndPasteReachItsWindow) {
    desktop()->clear();
    FieldsWindow window;
    ASSERT_EQ(eWinWindowCreated, window.WinCreateRes(resSentinel));
    LRCT place{px(100), px(100), px(300), px(400)};
    window.WinMove(&place);
    window.WinShow();
    LRCT outer{px(10), px(10), px(40), px(200)};
    ASSERT_EQ(1, window.TxtCreate(7, &outer));
    window.TxtAdd(7, const_cast<char*>("field text"));
    QWidget* field = WindowProbe(window.field(7)->WinXvtGet()).client();

    window.TxtSelectionSet(7, 0, 5);
    QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ("field", desktop()->text().toStdString());
    EXPECT_TRUE(window.heard.empty()) << "a copy changes nothing";
    QTest::keyClick(field, Qt::Key_X, Qt::ControlModifier);
    window.TxtSelectionSet(7, 5, 5);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    char buffer[32] = "";
    window.TxtGet(7, buffer, short(sizeof buffer - 1));
    EXPECT_STREQ(" textfield", buffer);
    EXPECT_EQ((std::vector<short>{7, 7}), window.heard);

    window.TxtDestroy(7);
    window.WinDestroy();
    QApplication::processEvents();
}

namespace {

class CellEditorClipboard : public SheetTest {};

} // namespace

TEST_F(CellEditorClipboard, ACellBeingEditedTakesThePasteAndKeepsItOnReturn) {
    TestSheet& sheet = make();
    sheet.fill({"alpha\tbeta", "gamma\tdelta"});
    sheet.ShtSheetSelectSet(ShtSelCells, 0, 1, 0, 1);
    sheet.WinUpdateDoNow();
    QWidget* sheetWidget = xvtWindowFind(sheet.WinXvtGet())->widget();
    sheetWidget->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(sheetWidget->window()));
    sheet.ShtEditSchedule();
    sheet.WinIdleExpiry();
    QWidget* cellEditor = QApplication::focusWidget();
    ASSERT_NE(nullptr, cellEditor);
    ASSERT_NE(sheetWidget, cellEditor) << "the cell's editor has the keys";

    // The editing starts with the cell's whole text selected: a copy takes it.
    QTest::keyClick(cellEditor, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ("beta", desktop()->text().toStdString());
    desktop()->setText("epsilon, a longer text");
    QTest::keyClick(cellEditor, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(cellEditor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ("epsilon, a longer text", sheet.text(0, 1));
    EXPECT_EQ("alpha\tepsilon, a longer text", sheet.row(0));
    EXPECT_EQ("gamma\tdelta", sheet.row(1));
}
