// The editor's input: keys move the caret, extend the selection and edit the text; the mouse
// places the caret, selects by dragging and selects words by double clicks; the focus collapses
// the selection.
#include "editor/edt_editor.h"

#include <cctype>

#include "task/timers/tmr_timer.h"

namespace {

// WinKey acts on the copy, paste and cut codes before anything else, so they never reach
// EdtCharBefore, and its own read-only test does not cover them.
enum : short {
    keyBackspace = 8,
    keyLineFeed = 10,
    keyReturn = 13,
    keyDelete = 127,
    keyCopy = 3,   // Control+C
    keyPaste = 22, // Control+V
    keyCut = 24,   // Control+X
};

enum : int32_t {
    farMove = 10000,     // characters and lines that reach the start or end of any text
    pageFallback = 1000, // the caret's move when the view cannot scroll any further
    repeatSlow = 250,    // milliseconds between line scrolls while dragging outside
    repeatFast = 100,
    fastDistance = 200, // logical units outside that make the scroll fast
};

bool isSpaceOrBreak(char c) {
    return c == ' ' || c == '\n';
}

bool isGraphic(char c) {
    // The cast matters for characters above 127: where char is signed they would reach isgraph as
    // negative numbers, which the C library does not allow.
    return std::isgraph(static_cast<unsigned char>(c)) != 0;
}

// The characters a user may type: printable ASCII and the printable upper half of the
// framework's character set.
bool isTypeable(short code) {
    // Codes below 32 and from 127 to 159 are turned away, so 65 is typed while 9 is ignored.
    // WinKey asks this only after EdtCharBefore, so the test applies to the code the hook left
    // behind.
    return (code >= 32 && code <= 126) || (code >= 160 && code <= 255);
}

} // namespace

// ---- Caret moves ----

int32_t EdtEditor::wordLeftCount() {
    // Phase 0 walks back over spaces and breaks, phase 1 over the word before them. In "ab cd"
    // with the caret at column 3 that is one space and two letters, so 3; at column 5 it is 2.
    // Nothing moves here: the count is handed to EdtCaretMove.
    EdtLineStore& store = *edtStore;
    const EdtPosition caret = store.Caret();
    int32_t line = caret.line;
    int32_t column = caret.column;
    int32_t count = 0;
    for (int phase = 0; phase < 2; ++phase) {
        for (;;) {
            EdtLine* l = store.Line(line, false);
            if (!l)
                break;
            // Keeps text[column - 1] below within the line's own characters.
            if (column > l->length)
                column = l->length;
            while (column > 0) {
                const char c = l->text[column - 1];
                if (phase == 0 ? !isSpaceOrBreak(c) : !isGraphic(c))
                    break;
                --column;
                ++count;
            }
            // The whole line crossed: on into the line before.
            if (column > 0 || line == 0)
                break;
            // A word that wrapping has split goes on at the end of the line before, so the walk
            // crosses over. A line that ends in a break stops phase 1 there, because a break is
            // not graphic.
            EdtLine* before = store.Line(line - 1, false);
            if (!before || before->length == 0)
                break;
            --line;
            column = before->length;
        }
    }
    return count;
}

// The mirror image of wordLeftCount: first the rest of the word, then the spaces and breaks behind
// it, so the caret lands on the start of the next word. In "ab cd" from column 0 the count is 2 +
// 1 = 3.
int32_t EdtEditor::wordRightCount() {
    EdtLineStore& store = *edtStore;
    const EdtPosition caret = store.Caret();
    int32_t line = caret.line;
    int32_t column = caret.column;
    int32_t count = 0;
    for (int phase = 0; phase < 2; ++phase) {
        for (;;) {
            EdtLine* l = store.Line(line, false);
            if (!l)
                break;
            while (column < l->length) {
                const char c = l->text[column];
                if (phase == 0 ? !isGraphic(c) : !isSpaceOrBreak(c))
                    break;
                ++column;
                ++count;
            }
            // The whole line crossed: on into the line after.
            if (column < l->length || !store.Line(line + 1, false))
                break;
            ++line;
            column = 0;
        }
    }
    return count;
}

// The vertical move comes first and is clamped to the text; the characters are then counted from
// the position it gave. Line breaks count as characters, so crossing a line costs no extra step.
// Scrolling and selecting come last, on the final position.
void EdtEditor::EdtCaretMove(int32_t back, int32_t up, short extend, short stayAtEnd) {
    EdtLineStore& store = *edtStore;
    const EdtPosition caret = store.Caret();
    EdtPosition at = store.Clamp(EdtPosition{caret.line - up, caret.column});
    int32_t line = at.line;
    int32_t column = at.column;
    const int32_t last = store.LineCount() - 1;
    const auto fullLength = [&](int32_t index) {
        EdtLine* l = store.Line(index, false);
        return l ? int32_t(l->length) : 0;
    };

    if (back > 0) {
        // From column 2, 5 back with 10 characters in the line before: 2 are used up reaching
        // column 0, the column becomes 10, and the remaining 3 lead to column 7.
        int32_t a = back;
        while (a > 0) {
            if (a <= column) {
                column -= a;
                break;
            }
            a -= column;
            --line;
            // Running out of lines ends at the start of the text, so a count that is too large,
            // such as farMove, does no harm.
            if (line < 0) {
                line = 0;
                column = 0;
                break;
            }
            column = fullLength(line);
        }
    } else if (back < 0) {
        // From column 8 of a 10-character line, 5 forwards: 2 fill the line and the other 3 lead
        // to column 3 of the next. Past the last line Clamp supplies the end of the text.
        int32_t f = -back;
        while (f > 0) {
            const int32_t room = fullLength(line) - column;
            if (f <= room) {
                column += f;
                break;
            }
            f -= room;
            if (line >= last) {
                const EdtPosition end = store.Clamp(EdtPosition{last + 1, 0});
                line = end.line;
                column = end.column;
                break;
            }
            ++line;
            column = 0;
        }
    }

    if (EdtLine* l = store.Line(line, false)) {
        // The end of one line and the start of the next are the same place in the text. Behind a
        // break the caret belongs on the next line; at a wrapped end stayAtEnd decides, which lets
        // the End key stay on the line it was pressed in.
        if (column >= l->length && (l->EndsWithBreak() || !stayAtEnd)) {
            const EdtPosition next = store.Clamp(EdtPosition{line + 1, 0});
            line = next.line;
            column = next.column;
        }
    }

    if (edtAutoScroll) {
        const int32_t pageDown =
            store.LineCount() ? (edtTopLine + pageSize() < last ? edtTopLine + pageSize() : last)
                              : 0;
        if (line < edtTopLine)
            EdtScrollTo(line);
        else if (line > pageDown)
            EdtScrollTo(edtTopLine + (line - pageDown));
    }
    // Selecting follows the scrolling because EdtSelect places the caret relative to the top line.
    EdtSelect(line, column, extend);
}

// ---- Keys ----

void EdtEditor::WinKey(short code, short shift, short control) {
    switch (code) {
    case keyCopy:
        EdtClipCopy();
        return;
    case keyPaste:
        EdtClipPaste();
        return;
    case keyCut:
        EdtClipCut();
        return;
    default:
        break;
    }

    const EdtLineStore& store = *edtStore;
    const short extend = shift ? 1 : 0;
    bool moved = true;
    switch (code) {
    case KC_UP:
        EdtCaretMove(0, 1, extend, 1);
        break;
    case KC_DOWN:
        EdtCaretMove(0, -1, extend, 1);
        break;
    case KC_RIGHT:
        EdtCaretMove(-1, 0, extend, 0);
        break;
    case KC_LEFT:
        EdtCaretMove(1, 0, extend, 0);
        break;
    case KC_LINE_HOME:
        EdtCaretMove(store.selectionEnd.column, 0, extend, 1);
        break;
    case KC_LINE_END: {
        EdtLine* line = edtStore->Line(store.selectionEnd.line, false);
        // The drawn length is used, not the full one: at the full length EdtCaretMove would carry
        // the caret over the break onto the next line.
        const int32_t shown = line ? line->LengthShown() : 0;
        EdtCaretMove(-(shown - store.selectionEnd.column), 0, extend, 1);
        break;
    }
    case KC_TEXT_HOME:
        EdtCaretMove(farMove, farMove, extend, 1);
        break;
    case KC_TEXT_END:
        EdtCaretMove(-farMove, -farMove, extend, 1);
        break;
    case KC_WORD_LEFT:
        EdtCaretMove(wordLeftCount(), 0, extend, 0);
        break;
    case KC_WORD_RIGHT:
        EdtCaretMove(-wordRightCount(), 0, extend, 0);
        break;
    case KC_PAGE_UP: {
        const int32_t old = edtTopLine;
        EdtScrollTo(old - pageSize() > 0 ? old - pageSize() : 0);
        const int32_t lines = old - edtTopLine;
        EdtCaretMove(0, lines ? lines : pageFallback, extend, 1);
        break;
    }
    case KC_PAGE_DOWN: {
        const int32_t old = edtTopLine;
        const int32_t last = lastLineIndex();
        EdtScrollTo(old + pageSize() < last ? old + pageSize() : last);
        // EdtScrollTo stops at edtScrollMax, so this can be less than a page: from 10 with a
        // maximum of 13 the caret moves 3 lines.
        const int32_t lines = edtTopLine - old;
        EdtCaretMove(0, -(lines ? lines : pageFallback), extend, 1);
        break;
    }
    default:
        moved = false;
        break;
    }
    if (moved) {
        WinUpdateDoNow();
        return;
    }

    if (code == keyLineFeed || code == keyReturn) {
        switch (edtCRType) {
        case eEdtCRTypeBreak:
            // Here a read-only or full text drops the key before the hook hears of it; in the
            // offered case the hook is asked first.
            if (edtReadOnly || store.count >= store.limit ||
                !EdtCharBefore(&code, &shift, &control))
                return;
            break;
        case eEdtCRTypeOffered:
            // Offered to the hook first; a read-only text still takes nothing.
            if (!EdtCharBefore(&code, &shift, &control) || edtReadOnly ||
                store.count >= store.limit)
                return;
            break;
        default:
            return;
        }
        // A break goes in whatever code the hook has left; its changes only travel on to
        // EdtCharAfter.
        EdtReplace("\n", 1, store.selectionStart, store.selectionEnd);
        EdtCaretMove(-1, 0, 0, 0);
        WinUpdateDoNow();
        EdtCharAfter(code, shift, control);
        return;
    }

    // The hook's changes count from here on: if it turns 97 into 65, an "A" is typed. Turning a
    // key into 13 gives no line break, since Return was dealt with above.
    if (edtReadOnly || EdtCharBefore(&code, &shift, &control) != 1)
        return;
    const bool empty = store.selectionStart == store.selectionEnd;
    if (code == keyDelete || code == keyBackspace) {
        // With nothing selected, the caret extends the selection over one neighbouring character,
        // and EdtClear then removes it like any other selection.
        if (empty)
            EdtCaretMove(code == keyDelete ? -1 : 1, 0, 1, 0);
        EdtClear(1);
    } else if (isTypeable(code)) {
        if (store.count >= store.limit)
            return;
        const char typed = static_cast<char>(code);
        EdtReplace(&typed, 1, store.selectionStart, store.selectionEnd);
        EdtCaretMove(-1, 0, 0, 0);
    } else {
        // Codes that neither delete nor type leave without EdtCharAfter, which reports changes
        // only.
        return;
    }
    WinUpdateDoNow();
    EdtCharAfter(code, shift, control);
}

// ---- The mouse ----

void EdtEditor::WinMouseDown(LPNT* point, short shift, short, short button) {
    if (button != 0 || !point)
        return;
    const EdtPosition at = EdtHitTest(*point);
    // A click moves the caret; with Shift it extends the selection to the click.
    EdtSelect(at.line, at.column, shift ? 1 : 0);
    // The trap keeps the mouse messages coming while the pointer is outside the window, where
    // WinMouseMove scrolls. WinMouseUp must undo both calls.
    WinMouseMoveOn();
    WinMouseTrapOn();
    // Drops any wait left over from an earlier drag.
    edtScrollRepeat = 0;
}

void EdtEditor::WinMouseMove(LPNT* point, short, short, short button) {
    if (button != 0 || !point)
        return;
    const int32_t now = static_cast<int32_t>(TmrElapse());
    const bool due = now - edtScrollRepeat >= 0;
    if (point->v < edtRectDraw.top && due) {
        // At time 5000, a point 250 units above the text allows the next scroll from 5100, one 50
        // units above from 5250. No timer runs: a scroll happens only when a mouse move arrives.
        edtScrollRepeat =
            now + (edtRectDraw.top - point->v > fastDistance ? repeatFast : repeatSlow);
        EdtScrollTo(edtTopLine - 1);
    } else if (point->v > edtRectDraw.bottom && due) {
        edtScrollRepeat =
            now + (point->v - edtRectDraw.bottom > fastDistance ? repeatFast : repeatSlow);
        EdtScrollTo(edtTopLine + 1);
    }
    // Hit testing after the scroll uses the new top line, so the selection reaches into the line
    // that has just come into view.
    const EdtPosition at = EdtHitTest(*point);
    EdtSelect(at.line, at.column, 1);
}

void EdtEditor::WinMouseUp(LPNT*, short, short, short button) {
    if (button != 0)
        return;
    WinMouseTrapOff();
    WinMouseMoveOff();
}

void EdtEditor::WinMouseDbl(LPNT*, short shift, short control, short button) {
    if (button != 0 || shift || control)
        return;
    // The first move drops the selection at the start of the word; the second count is taken from
    // there and extends over the word and the spaces behind it. In "ab cd ef", a caret at column 4
    // goes back to 3, then selects to 6: "cd ".
    EdtCaretMove(wordLeftCount(), 0, 0, 1);
    EdtCaretMove(-wordRightCount(), 0, 1, 1);
}

// ---- Focus ----

void EdtEditor::WinFocusGiven() {
    // Even when the selection is already empty at that place, EdtSelect still calls EdtCaretPlace,
    // so the caret can appear as the focus arrives.
    selectionCollapseToTop();
    EdtFocusGiven();
}

void EdtEditor::WinFocusTaken() {
    // The hook runs after the collapse, so a derived class finds an empty selection here.
    selectionCollapseToTop();
    EdtFocusTaken();
}
