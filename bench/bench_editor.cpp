// The text editor against QPlainTextEdit, both of the same size and font and shown on the
// same screen: each is loaded with the same 32,000-character text of paragraphs of mixed
// length (wrapping on), 2,000 characters are typed in the middle through key events, the view
// is scrolled through the whole text page by page with the Page Down key, and the width is
// changed 50 times. Every step lets the event loop repaint what it changed. The figures are
// the medians of five runs of each phase; the last line is "ratio editor <framework over
// QPlainTextEdit>".
#include <QApplication>
#include <QCoreApplication>
#include <QFont>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench/bench_timing.h"
#include "editor/edt_editor.h"
#include "foundation/config/ini.h"
#include "foundation/paths/dir_path.h"
#include "foundation/strings/str.h"
#include "graphics/fonts/win_font.h"
#include "task/timers/tmr_timer.h"
#include "task/tsk_resources.h"
#include "window/layers/win_layers.h"
#include "window/toolkit/xvt.h"
#include "window/toolkit/xvt_window_p.h"
#include "window/win_window.h"

namespace {

// Half of this, 16000, is also the caret position where typing starts in both editors.
const int textLength = 32000;
const int typedCount = 2000;
const int widthChanges = 50;
const int repetitions = 5;
const int width = 600;
const int height = 400;
const char* const face = "DejaVu Sans";
const int points = 10;

// Paragraphs of 1 to 400 characters, words of 1 to 9 letters, from a fixed seed.
std::string sampleText() {
    // A linear congruential generator. The unsigned seed wraps modulo 2^32, and the result comes
    // from the upper 16 bits because the low bits of such a generator repeat quickly. next(n)
    // gives 0 to n-1, so n must not be 0. The seed is local, so each call builds the same text.
    uint32_t seed = 12345;
    const auto next = [&seed](uint32_t n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    std::string text;
    while (text.size() < size_t(textLength)) {
        const size_t paragraph = 1 + next(400);
        const size_t start = text.size();
        // Whole words are added until the drawn length is reached, so the last one can overshoot
        // it: at 399 of 400 characters, a nine-letter word and its space end the paragraph at 409.
        while (text.size() - start < paragraph) {
            const size_t word = 1 + next(9);
            for (size_t i = 0; i < word; ++i)
                text += char('a' + next(26));
            text += ' ';
        }
        // The drawn length is at least 1, so at least one word was added and the last character is
        // its space. Turning that into the line end keeps the length.
        text.back() = '\n';
    }
    // The loop stops at or past the wanted length; the cut makes it exact and may fall inside a
    // word.
    text.resize(size_t(textLength));
    return text;
}

// What is typed: words and spaces.
char typedAt(int i) {
    // Every sixth character is a space and the letters step by 7 through the alphabet: the first
    // six are "ahovc ".
    return i % 6 == 5 ? ' ' : char('a' + (i * 7) % 26);
}

// sendEvent delivers before it returns, so both events can live on the stack. Keys that type
// nothing, such as Page Down, leave the text empty.
void press(QWidget* widget, int key, const QString& text = QString()) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &up);
}

// Called inside the timed steps so that the repaints they queue are counted in their time.
void settle() {
    QCoreApplication::processEvents();
}

class Parent : public WinWindow {
public:
    Parent()
        : WinWindow(nullptr, nullptr, eWinLayerDocument, eWinStyleHintNormal, eWinNavigateOff) {}
};

struct Phases {
    double load = 0;
    double typing = 0;
    double paging = 0;
    double widths = 0;
    double total() const { return load + typing + paging + widths; }
};

// One run over the framework's editor.
Phases runEditor(const std::string& text) {
    Phases phases;
    Parent parent;
    parent.WinCreateRes(1702);
    // Rectangles are top, left, bottom, right, at 14 logical units a pixel. The parent is 20
    // pixels larger than the editor each way, which leaves a margin of 10 around it, as in
    // runPlain.
    LRCT place{14 * 50, 14 * 50, 14 * (50 + height + 20), 14 * (50 + width + 20)};
    parent.WinMove(&place);
    parent.WinShow();
    // Deleted by hand at the end of the run, while the parent, a local, still exists.
    auto* editor = new EdtEditor(nullptr, &parent, 3);
    WinFont font;
    WinFontSystemGet(&font);
    std::strcpy(font.face, face);
    font.size = points;
    font.style = 0;
    editor->EdtFontSet(&font);
    const auto outer = [](int w) {
        return LRCT{14 * 10, 14 * 10, 14 * (10 + height), 14 * (10 + w)};
    };
    LRCT rect = outer(width);
    editor->EdtMoveOuter(&rect);
    editor->EdtShow();
    editor->EdtFront();
    // Showing and the first paint are finished here, before the load timer starts.
    settle();
    QWidget* widget = xvtWindowFind(editor->WinXvtGet())->widget();

    phases.load = timedMs([&] {
        editor->EdtSet(text.c_str());
        settle();
    });
    // Equal ends make an empty selection, that is, a caret in the middle of the text.
    editor->EdtSelectionSet(textLength / 2, textLength / 2);
    phases.typing = timedMs([&] {
        for (int i = 0; i < typedCount; ++i) {
            const char c = typedAt(i);
            // Qt's letter keys are consecutive, so 'h' becomes Key_A + 7, Key_H; the text carries
            // the lower-case character.
            press(widget, c == ' ' ? Qt::Key_Space : Qt::Key_A + (c - 'a'), QString(QChar(c)));
            settle();
        }
    });
    // Typing left the caret and the view mid-text; both go back to the top before the paging timer
    // starts.
    editor->EdtSelectionSet(0, 0);
    editor->WinVScroll(SC_THUMB, 0);
    settle();
    phases.paging = timedMs([&] {
        short old;
        // Ends at the first Page Down that leaves the top line where it was, so that last press is
        // timed too.
        do {
            old = editor->EdtTopLine();
            press(widget, Qt::Key_PageDown);
            settle();
        } while (editor->EdtTopLine() != old);
    });
    phases.widths = timedMs([&] {
        for (int i = 0; i < widthChanges; ++i) {
            // Widths run from 580 down to 400 in steps of 20, then start again at 580. No two
            // neighbouring steps are equal, and the first already differs from 600, so each one
            // really changes the width.
            LRCT changed = outer(width - (i % 10) * 20 - 20);
            editor->EdtMoveOuter(&changed);
            settle();
        }
    });
    delete editor;
    return phases;
}

// One run over QPlainTextEdit.
Phases runPlain(const std::string& text) {
    Phases phases;
    QWidget top;
    top.resize(width + 20, height + 20);
    // Owned by its parent widget, which deletes it when the function returns.
    auto* edit = new QPlainTextEdit(&top);
    edit->setGeometry(10, 10, width, height);
    edit->setFont(QFont(face, points));
    edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    top.show();
    edit->setFocus();
    settle();
    // Converted ahead of the timer, so the load phase does not include it.
    const QString content = QString::fromLatin1(text.c_str());

    phases.load = timedMs([&] {
        edit->setPlainText(content);
        settle();
    });
    // textCursor returns a copy; moving it has no effect on the editor until setTextCursor hands
    // it back.
    QTextCursor cursor = edit->textCursor();
    cursor.setPosition(textLength / 2);
    edit->setTextCursor(cursor);
    phases.typing = timedMs([&] {
        for (int i = 0; i < typedCount; ++i) {
            const char c = typedAt(i);
            press(edit, c == ' ' ? Qt::Key_Space : Qt::Key_A + (c - 'a'), QString(QChar(c)));
            settle();
        }
    });
    cursor.setPosition(0);
    edit->setTextCursor(cursor);
    edit->verticalScrollBar()->setValue(0);
    settle();
    phases.paging = timedMs([&] {
        QScrollBar* bar = edit->verticalScrollBar();
        int old;
        // The same stopping rule as in runEditor, with the scroll bar's value in place of the top
        // line.
        do {
            old = bar->value();
            press(edit, Qt::Key_PageDown);
            settle();
        } while (bar->value() != old);
    });
    phases.widths = timedMs([&] {
        for (int i = 0; i < widthChanges; ++i) {
            edit->resize(width - (i % 10) * 20 - 20, height);
            settle();
        }
    });
    return phases;
}

} // namespace

int main(int argc, char** argv) {
    if (!xvt_app_create(argc, argv)) {
        std::printf("no toolkit application\n");
        return 1;
    }
    // These are set up before the first window is made and taken down in exactly the reverse order
    // at the end.
    DirInit();
    IniInit();
    StrInit();
    TmrInit();
    TskResContextCreate(nullptr);
    WinFontInit();
    WinLayeringStart();

    const std::string text = sampleText();
    std::vector<Phases> framework;
    std::vector<Phases> plain;
    // The two editors take turns, so a slow drift in the machine's speed touches both alike.
    for (int i = 0; i < repetitions; ++i) {
        framework.push_back(runEditor(text));
        plain.push_back(runPlain(text));
    }
    const auto phaseMedian = [](const std::vector<Phases>& runs, double Phases::*phase) {
        std::vector<double> times;
        for (const Phases& run : runs)
            times.push_back(run.*phase);
        return ::median(times);
    };
    // The median of each run's own sum, not the sum of the phase medians, so the total row need
    // not equal the rows above it added up.
    const auto total = [](const std::vector<Phases>& runs) {
        std::vector<double> times;
        for (const Phases& run : runs)
            times.push_back(run.total());
        return ::median(times);
    };
    const struct {
        const char* name;
        double Phases::*phase;
    } rows[] = {{"load", &Phases::load},
                {"typing", &Phases::typing},
                {"paging", &Phases::paging},
                {"widths", &Phases::widths}};
    std::printf("%-8s %12s %14s\n", "phase", "editor ms", "QPlainTextEdit");
    for (const auto& row : rows)
        std::printf("%-8s %12.1f %14.1f\n", row.name, phaseMedian(framework, row.phase),
                    phaseMedian(plain, row.phase));
    const double frameworkTotal = total(framework);
    const double plainTotal = total(plain);
    std::printf("%-8s %12.1f %14.1f\n", "total", frameworkTotal, plainTotal);

    WinLayeringEnd();
    WinFontExit();
    TskResContextRelease(nullptr);
    TmrExit();
    StrExit();
    IniExit();
    DirExit();
    // Printed after the teardown so that it stays the last line; below 1 the framework's editor
    // took less time.
    std::printf("ratio editor %.3f\n", frameworkTotal / plainTotal);
    return 0;
}
