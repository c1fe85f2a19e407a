// An editor window as a module would make one: a child of a document window, from the
// framework's text-edit window definition, with a known font, shown on the offscreen screen
// and holding the keyboard focus. The tests drive it through its widget as a user would.
#pragma once

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "editor/edt_editor.h"
#include "support/window_probe.h"
#include "tests/window/win_fixture.h"

enum : short { resTextEdit = 3 };

// Logical units at 1:1: 14 per pixel.
inline int32_t px(int32_t pixels) {
    return pixels * 14;
}

// An editor that records its hooks and opens its state to the tests.
class HookedEditor : public EdtEditor {
public:
    HookedEditor(WinWindow* parent, short id = resTextEdit) : EdtEditor(nullptr, parent, id) {}

    short EdtCharBefore(short* code, short* shift, short* control) override {
        calls.push_back("Before " + std::to_string(*code));
        if (charBefore)
            return charBefore(code, shift, control);
        return 1;
    }
    void EdtCharAfter(short code, short, short) override {
        calls.push_back("After " + std::to_string(code));
    }
    void EdtClipboardAfter() override { calls.push_back("ClipboardAfter"); }
    void EdtFocusGiven() override { calls.push_back("FocusGiven"); }
    void EdtFocusTaken() override { calls.push_back("FocusTaken"); }

    using EdtEditor::EdtSelect;
    using EdtEditor::edtTopLine;

    std::vector<std::string> calls;
    std::function<short(short*, short*, short*)> charBefore;
};

class EditorTest : public testing::Test {
protected:
    // The editor's outer rectangle in its parent, in pixels.
    virtual QRect outerPixels() const { return QRect(10, 10, 300, 200); }

    void SetUp() override {
        parent = new ProbeWindow();
        ASSERT_EQ(eWinWindowCreated, parent->WinCreateRes(resSentinel));
        LRCT place{px(100), px(100), px(400), px(500)};
        parent->WinMove(&place);
        parent->WinShow();
        editor = new HookedEditor(parent);
        ASSERT_EQ(1, editor->EdtInited());
        WinFont font;
        WinFontSystemGet(&font);
        strcpy(font.face, "DejaVu Sans");
        font.size = 10;
        font.style = 0;
        editor->EdtFontSet(&font);
        const QRect r = outerPixels();
        LRCT outer{px(r.top()), px(r.left()), px(r.top() + r.height()), px(r.left() + r.width())};
        editor->EdtMoveOuter(&outer);
        editor->EdtShow();
        QWidget* top = widget()->window();
        top->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(top));
        editor->EdtFront();
        QTest::qWait(1);
        editor->WinUpdateDoNow();
        editor->calls.clear();
    }

    void TearDown() override {
        delete editor;
        delete parent;
        QApplication::processEvents();
    }

    WindowProbe probe() { return WindowProbe(editor->WinXvtGet()); }
    QWidget* widget() { return probe().client(); }
    QImage& image() { return probe().pixels(); }

    std::string text() {
        std::vector<char> buffer(size_t(editor->EdtCharCount()) + 1);
        editor->EdtGet(buffer.data());
        return buffer.data();
    }
    std::vector<std::string> lines() {
        std::vector<std::string> all;
        EdtLineStore* store = editor->EdtStore();
        for (int32_t i = 0; EdtLine* line = store->Line(i, false); ++i)
            all.emplace_back(line->text ? std::string(line->text, size_t(line->length)) : "");
        return all;
    }
    std::pair<short, short> selection() {
        short start = -1;
        short end = -1;
        editor->EdtSelectionGet(&start, &end);
        return {start, end};
    }
    // The caret end of the selection.
    EdtPosition caretPosition() {
        EdtLineStore* store = editor->EdtStore();
        return store->anchor == store->selectionStart ? store->selectionEnd : store->selectionStart;
    }

    // Geometry of the text in pixels of the editor's client area.
    int32_t lineHeightPixels() {
        int32_t height = 0;
        editor->WinFontMetrics(&height, nullptr, nullptr, nullptr);
        return height / 14;
    }
    int32_t widthPixels(const char* text, short n = -1) {
        return editor->WinTextWidth(text, n) / 14;
    }
    // The point of the widget over the middle of character `column` of line `line` of the
    // text (the line's text given), or at its left edge.
    QPoint at(int line, const char* lineText, int column, bool middle = true) {
        const int left = 4 + widthPixels(lineText, short(column));
        const int right = 4 + widthPixels(lineText, short(column + 1));
        const int x = middle ? (left + right) / 2 : left;
        return QPoint(x, 4 + line * lineHeightPixels() + lineHeightPixels() / 2);
    }

    void type(const char* keys) { QTest::keyClicks(widget(), keys); }
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(widget(), k, modifiers);
    }

    ProbeWindow* parent = nullptr;
    HookedEditor* editor = nullptr;
};
