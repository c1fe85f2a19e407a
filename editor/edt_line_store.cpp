// The editor's line store: lines, positions, replacing, splitting at line breaks and reflow.
#include "editor/edt_line_store.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <new>

#include "editor/edt_editor.h"

namespace {

// What a buffer grows by beyond the characters it must hold.
enum : int32_t { lineSlack = 21 };

enum : short { maximumCharacters = 32767 };

// Steps of the break search that interpolate before it bisects.
enum : int { interpolationSteps = 4 };

// A null text counts as empty even when n is positive. The search for the end stops at 32767, so
// the result always fits a short.
short lengthOf(const char* text, short n) {
    if (!text)
        return 0;
    if (n >= 0)
        return n;
    return static_cast<short>(strnlen(text, maximumCharacters));
}

} // namespace

// ---- Lines ----

EdtLine::EdtLine() : text(nullptr), capacity(0), length(0) {}

EdtLine::~EdtLine() {
    free(text);
}

// Returns -1 also when the line would pass 32767 characters, and 0 when there is nothing to
// insert. Neither the selection nor the store's count is touched here; that is left to the caller.
short EdtLine::Insert(const char* insert, short n, short column) {
    n = lengthOf(insert, n);
    if (n <= 0)
        return 0;
    if (column < 0)
        column = 0;
    if (column > length)
        column = length;
    const int32_t grown = int32_t(length) + n;
    if (grown >= maximumCharacters + 1)
        return -1;
    // The strict comparison leaves a byte for the terminator. A first insert of 5 characters
    // allocates 26 bytes, so the line can grow to 25 characters in place. A line that never held
    // text has capacity 0 and always takes the other branch, so text is not null here.
    if (grown < capacity) {
        // The ranges may overlap, hence memmove; the extra byte carries the terminator along with
        // the tail.
        memmove(text + column + n, text + column, size_t(length - column) + 1);
        memcpy(text + column, insert, size_t(n));
    } else {
        // The old buffer is released only after everything is copied out of it, so a failed
        // allocation leaves the line as it was.
        char* buffer = static_cast<char*>(malloc(size_t(grown + lineSlack)));
        if (!buffer)
            return -1;
        if (text)
            memcpy(buffer, text, size_t(column));
        memcpy(buffer + column, insert, size_t(n));
        if (text)
            memcpy(buffer + column + n, text + column, size_t(length - column));
        buffer[grown] = '\0';
        free(text);
        text = buffer;
        capacity = grown + lineSlack;
    }
    length = static_cast<short>(grown);
    return n;
}

short EdtLine::Delete(short from, short to) {
    if (from < 0)
        from = 0;
    // Also turns away an empty line, whose text may still be null.
    if (!(from < to && from < length))
        return 0;
    if (to > length)
        to = length;
    // Closes the gap, terminator included: deleting 2 to 4 from "abcdef" moves "ef" and its zero
    // to column 2, leaves length 4 and returns 2.
    memmove(text + from, text + to, size_t(length - to) + 1);
    length = static_cast<short>(length - (to - from));
    return static_cast<short>(to - from);
}

void EdtLine::Cut(short column) {
    if (column < 0 || column >= length)
        return;
    length = column;
    text[column] = '\0';
}

// ---- The store ----

EdtLineStore::EdtLineStore()
    : window(nullptr), count(0), limit(maximumCharacters),
      wrap(1), selectionStart{0, 0}, selectionEnd{0, 0}, anchor{0, 0}, cursorIndex(0),
      cursorLine(nullptr) {}

EdtLineStore::~EdtLineStore() {
    DestroyAll();
}

int32_t EdtLineStore::TextWidth(const char* text, short n) {
    return window ? window->WinTextWidth(text, n) : 0;
}

// Without a window the width is 0, which makes Reflow return at once.
int32_t EdtLineStore::WidthAvailable() {
    if (!window)
        return 0;
    LRCT draw;
    window->EdtRectDrawGet(&draw);
    return draw.right - draw.left;
}

EdtLine* EdtLineStore::Line(int32_t index, bool create) {
    if (index < 0)
        return nullptr;
    const int32_t total = LineCount();
    if (index >= total) {
        if (!create)
            return nullptr;
        EdtLine* line = nullptr;
        // Lines are appended one by one at the tail. If an allocation fails midway, those already
        // appended stay in the list.
        for (int32_t i = total; i <= index; ++i) {
            line = lineInsert(static_cast<EdtLine*>(Last()), i);
            if (!line)
                return nullptr;
        }
        return line;
    }
    // From the nearest of the first line, the line found last and the last line.
    int32_t at = 0;
    EdtLine* line = static_cast<EdtLine*>(First());
    int32_t distance = index;
    if (total - 1 - index < distance) {
        at = total - 1;
        line = static_cast<EdtLine*>(Last());
        distance = total - 1 - index;
    }
    // With 100 lines, index 60 and the last find at 55, the first line is 60 steps away, the last
    // 39 and the remembered one 5, so the walk starts at 55. This relies on lineInsert and
    // lineRemove keeping cursorIndex in step with the list.
    if (cursorLine && std::abs(cursorIndex - index) < distance) {
        at = cursorIndex;
        line = cursorLine;
    }
    while (at < index) {
        line = static_cast<EdtLine*>(line->LinkNext());
        ++at;
    }
    while (at > index) {
        line = static_cast<EdtLine*>(line->LinkPrev());
        --at;
    }
    cursorIndex = index;
    cursorLine = line;
    return line;
}

EdtPosition EdtLineStore::Clamp(EdtPosition p) {
    if (p.line < 0)
        return EdtPosition{0, 0};
    const int32_t total = LineCount();
    if (total == 0)
        return EdtPosition{0, 0};
    if (p.line >= total) {
        EdtLine* last = Line(total - 1, false);
        return EdtPosition{total - 1, last->LengthShown()};
    }
    EdtLine* line = Line(p.line, false);
    if (p.column < 0)
        p.column = 0;
    if (p.column > line->LengthShown())
        p.column = line->LengthShown();
    return p;
}

// A line number past the end gives the sum over the whole text.
int32_t EdtLineStore::OffsetOf(int32_t line) {
    int32_t offset = 0;
    int32_t index = 0;
    for (EdtLine* l = static_cast<EdtLine*>(First()); l && index < line; l = next(l), ++index)
        offset += l->length;
    return offset;
}

void EdtLineStore::SelectionReset() {
    selectionStart = EdtPosition{0, 0};
    selectionEnd = selectionStart;
    anchor = selectionStart;
}

// ---- Lines in and out ----

EdtLine* EdtLineStore::lineInsert(EdtLine* after, int32_t index) {
    EdtLine* line = new (std::nothrow) EdtLine();
    if (!line)
        return nullptr;
    if (!after || after == Last()) {
        AttachAtTail(line);
    } else {
        // AttachAfterCurrent works from the list's current element, so that has to be set to
        // `after` first.
        GoTo(after);
        AttachAfterCurrent(line);
    }
    // The remembered line moves down by one when the new line lands at or before it. The selection
    // is not adjusted here: a caller that inserts before existing lines must also call
    // positionsLineInserted.
    if (cursorLine && cursorIndex >= index)
        ++cursorIndex;
    return line;
}

void EdtLineStore::lineRemove(EdtLine* line, int32_t index) {
    // The remembered line must be forgotten before it is deleted, or the next Line call could walk
    // from freed memory. Positions are again the caller's task, through positionsLineRemoved.
    if (cursorLine == line) {
        cursorLine = nullptr;
        cursorIndex = 0;
    } else if (cursorLine && cursorIndex > index) {
        --cursorIndex;
    }
    Detach(line);
    delete line;
}

bool EdtLineStore::charactersMove(EdtLine* line, int32_t index, short keep, EdtLine* target) {
    const short moved = static_cast<short>(line->length - keep);
    // Inserting comes before cutting: if it fails, both lines and all positions are still
    // unchanged and no text is lost.
    if (moved > 0 && target->Insert(line->text + keep, moved, 0) < 0)
        return false;
    line->Cut(keep);
    // The position rule assumes that the target is the line at index + 1.
    positionsSplit(index, keep, moved);
    return true;
}

// ---- Positions ----

void EdtLineStore::positionsSplit(int32_t line, short kept, short moved) {
    // With 6 characters kept and 4 moved, column 8 of the line becomes column 2 of the next, and
    // column 3 of the next becomes 7, since the moved text goes in front. A position exactly at
    // the cut moves to column 0 of the next line. The else keeps a position from being adjusted
    // twice.
    for (EdtPosition* p : {&selectionStart, &selectionEnd, &anchor}) {
        if (p->line == line + 1)
            p->column += moved;
        else if (p->line == line && p->column >= kept)
            *p = EdtPosition{line + 1, p->column - kept};
    }
}

void EdtLineStore::positionsPull(int32_t line, short oldLength) {
    // Text pulled up is appended, so column 2 of the lower line becomes column 8 when the upper
    // line had 6 characters.
    for (EdtPosition* p : {&selectionStart, &selectionEnd, &anchor})
        if (p->line == line + 1)
            *p = EdtPosition{line, p->column + oldLength};
}

void EdtLineStore::positionsLineRemoved(int32_t line) {
    // A position on the removed line itself ends up on the line before it with its column
    // unchanged. The callers pass at least 1, so no line number drops below 0.
    for (EdtPosition* p : {&selectionStart, &selectionEnd, &anchor})
        if (p->line >= line)
            --p->line;
}

void EdtLineStore::positionsLineInserted(int32_t line) {
    for (EdtPosition* p : {&selectionStart, &selectionEnd, &anchor})
        if (p->line >= line)
            ++p->line;
}

// ---- Replacing ----

short EdtLineStore::Replace(const char* text, short n, EdtPosition from, EdtPosition to) {
    n = lengthOf(text, n);
    const int32_t total = LineCount();
    // Worst-case answers, in force if one of the early returns below is taken: everything may have
    // changed and lines may have moved.
    changedLast = 0x7fff;
    linesMoved = true;
    if (from.line < 0)
        from.line = 0;
    if (from.line >= total && total > 0)
        from.line = total - 1;
    // Clamping stops before the line break of the end line, so a range ending there leaves that
    // break in place. An end on an earlier line than the start becomes the start, and nothing is
    // deleted.
    to = Clamp(to);
    if (to.line < from.line)
        to = from;
    const int32_t l1 = from.line;
    const int32_t l2 = to.line;
    const short c1 = static_cast<short>(from.column < 0 ? 0 : from.column);
    const short c2 = static_cast<short>(to.column);

    EdtLine* first = Line(l1, true);
    if (!first)
        return 0;
    int32_t removed = 0;
    if (l1 != l2) {
        EdtLine* last = Line(l2, true);
        if (!last)
            return 0;
        // Replacing (0, 1) to (2, 2) in "abc\n", "def\n", "ghi" removes 3 characters here, 2 from
        // the last line and 4 with the line between. That leaves "a" and "i"; the first line has
        // lost its break, so Reflow can join the two.
        removed += first->Delete(c1, first->length);
        removed += last->Delete(0, c2);
        // The line to remove is always the one at l1 + 1, because the next one moves up to that
        // index.
        for (int32_t index = l1 + 1; index < l2; ++index) {
            EdtLine* between = next(first);
            removed += between->length;
            lineRemove(between, l1 + 1);
            positionsLineRemoved(l1 + 1);
        }
    } else {
        removed += first->Delete(c1, c2);
    }
    // The count must drop before the room for new text is worked out below, so that the deleted
    // characters make space for the inserted ones.
    count = static_cast<short>(count - removed);

    if (selectionStart.line == selectionEnd.line) {
        const int32_t column = selectionStart.column < selectionEnd.column ? selectionStart.column
                                                                           : selectionEnd.column;
        selectionStart.column = column;
        selectionEnd.column = column;
    } else {
        selectionEnd = selectionStart;
    }
    anchor = selectionStart;

    // Never more than the store can count.
    if (n > maximumCharacters - count)
        n = static_cast<short>(maximumCharacters - count);
    // A pure deletion arrives with n at 0 and goes on, as only a negative result stops here.
    const short inserted = first->Insert(text, n, c1);
    if (inserted < 0)
        return 0;
    count = static_cast<short>(count + inserted);

    const int32_t splits = breaksSplit(l1);
    if (splits < 0)
        return 0;
    reflowReach = 0;
    // Starts one line early because a changed first word may now fit at the end of the line
    // before. The end still counts the lines removed above, so it is an upper bound.
    Reflow(l1 > 0 ? l1 - 1 : 0, l2 + splits);
    changedLast = l2 + splits > reflowReach ? l2 + splits : reflowReach;
    linesMoved = LineCount() != total;
    return 1;
}

int32_t EdtLineStore::breaksSplit(int32_t from) {
    int32_t splits = 0;
    int32_t index = from;
    for (EdtLine* line = Line(from, false); line; line = next(line), ++index) {
        // An empty line may have a null text, which memchr must not be given.
        const char* found =
            line->length ? static_cast<const char*>(memchr(line->text, '\n', size_t(line->length)))
                         : nullptr;
        if (!found)
            break;
        // The break stays with its line and the rest goes in front of the next line, which is
        // examined in the next turn. A lone line "ab\ncd\nef" becomes "ab\n" and "cd\nef", then
        // "cd\n" and "ef": two splits.
        const short keep = static_cast<short>(found - line->text + 1);
        EdtLine* target = next(line);
        // A break that ends its line before another line splits nothing: the lines after it
        // are split already.
        if (keep == line->length && target)
            break;
        // At the tail a line is added even when nothing follows the break, so text ending in a
        // break is followed by an empty line.
        if (!target)
            target = lineInsert(line, index + 1);
        if (!target || !charactersMove(line, index, keep, target))
            return -1;
        ++splits;
    }
    return splits;
}

// ---- Reflow ----

void EdtLineStore::Reflow(int32_t a, int32_t e) {
    // Each turn measures one line. If it is narrow enough, the whole next line may be pulled up
    // and the same line measured again; if it is then too wide, the excess is pushed back down.
    // `a` is the index of `line` throughout and must advance with it.
    const int32_t width = WidthAvailable();
    // Without a drawing width there is nothing to fit lines into: the first size reflows.
    if (width <= 0)
        return;
    EdtLine* line = Line(a, false);
    EdtLine* pending = nullptr; // emptied by a pull, always the line after `line`
    // The line a pull emptied goes; the line after it follows `line` from then on.
    const auto pendingRemove = [&](EdtLine*& following) {
        if (!pending)
            return;
        // The successor has to be read before the line is deleted. `following` is a reference, so
        // the caller goes on with a line that still exists.
        following = next(pending);
        lineRemove(pending, a + 1);
        positionsLineRemoved(a + 1);
        pending = nullptr;
    };
    while (line) {
        const int32_t w = line->length ? TextWidth(line->text, line->length) : 0;
        EdtLine* following = next(line);
        // A line exactly as wide as the rectangle counts as too wide; the break search below uses
        // the same strict test.
        if (w < width) {
            pendingRemove(following);
            const char last = line->length ? line->text[line->length - 1] : '\0';
            bool pull = false;
            // A line break ends the paragraph, so nothing is pulled across it. Otherwise an empty
            // line is always absorbed. After a space the whole next word must fit: with width 100
            // and a line of 60, a word of 35 is pulled and one of 40 is not. In the middle of a
            // word, one fitting character is enough.
            if (following && last != '\n') {
                if (!following->length) {
                    pull = true;
                } else if (last == ' ') {
                    const char* t = following->text;
                    const void* space = memchr(t, ' ', size_t(following->length));
                    const void* end = space ? space : memchr(t, '\n', size_t(following->length));
                    pull =
                        !end || w + TextWidth(t, short(static_cast<const char*>(end) - t)) < width;
                } else {
                    pull = w + TextWidth(following->text, 1) < width;
                }
            }
            if (pull) {
                const short oldLength = line->length;
                // If the joined text cannot be stored, both lines stay as they were and the walk
                // moves on.
                if (following->length &&
                    line->Insert(following->text, following->length, oldLength) < 0) {
                    pull = false;
                } else {
                    following->Cut(0);
                    positionsPull(a, oldLength);
                    // The emptied line is kept for now, since the joined line may prove too wide
                    // and need it again for the rest.
                    pending = following;
                    if (a + 1 > reflowReach)
                        reflowReach = a + 1;
                    continue;
                }
            }
            // Only a line that needs no change ends the reflow; a wrapped or pulled line past `e`
            // carries it further.
            if (a > e)
                return;
            line = following;
            ++a;
            continue;
        }
        // A single character cannot be broken further, however narrow the rectangle.
        if (!wrap || line->length <= 1) {
            pendingRemove(following);
            line = following;
            ++a;
            continue;
        }

        // The break: the most characters that fit, then back to the nearest space, which may
        // stay at the end of the line. A word without a space is broken after the characters
        // that fit. Widths grow with the characters nearly in proportion, so the first steps
        // measure where the proportion puts the edge (mostly a character or two away); should
        // that not close in, bisection bounds the rest.
        short lo = 0;
        // Throughout the search lo characters are narrower than the width and hi characters are
        // not. When the two are neighbours, lo is the most that fits.
        short hi = line->length;
        int32_t widthLo = 0;
        int32_t widthHi = w;
        for (int step = 0; lo < hi - 1; ++step) {
            short m;
            if (step < interpolationSteps && widthHi > widthLo) {
                // With 40 characters measuring 200 and a width of 100, the first guess is 20. If
                // those measure 98, the next guess is again 20 and is raised to 21.
                const int64_t guess =
                    lo + int64_t(width - widthLo) * (hi - lo) / (widthHi - widthLo);
                // Keeping the guess strictly between lo and hi makes every step narrow the range,
                // so the loop ends.
                m = static_cast<short>(guess <= lo ? lo + 1 : guess >= hi ? hi - 1 : guess);
            } else {
                m = static_cast<short>((lo + hi) / 2);
            }
            const int32_t measured = TextWidth(line->text, m);
            if (measured < width) {
                lo = m;
                widthLo = measured;
            } else {
                hi = m;
                widthHi = measured;
            }
        }
        // At least one character stays even if none fits, so each break makes progress.
        short keep = lo > 0 ? lo : 1;
        // The scan starts at the first character that does not fit, as a space there may hang over
        // the edge. In "one two three" with 7 fitting, the line keeps "one two "; with 6 fitting,
        // it goes back to "one ".
        for (short j = lo; j >= 0; --j)
            if (line->text[j] == ' ') {
                keep = static_cast<short>(j + 1);
                break;
            }
        // This happens, for instance, when only the trailing space is too wide: breaking would
        // move nothing.
        if (keep >= line->length) {
            // Nothing after the break: the line stays as it is.
            pendingRemove(following);
            line = following;
            ++a;
            continue;
        }
        EdtLine* target = pending;
        if (!target) {
            target = following;
            if (!target) {
                target = lineInsert(line, a + 1);
            } else if (line->EndsWithBreak() && target->length) {
                // The next paragraph is not joined: a line of its own for the rest.
                target = lineInsert(line, a + 1);
                // The new line pushes existing lines down, so positions on them must follow before
                // charactersMove applies its own rule. A line added at the tail has none after it.
                if (target)
                    positionsLineInserted(a + 1);
            }
        }
        pending = nullptr;
        if (!target || !charactersMove(line, a, keep, target))
            return;
        if (a + 1 > reflowReach)
            reflowReach = a + 1;
        // The target has received text and must be measured in turn, whatever `e` says.
        line = target;
        ++a;
    }
}

// ---- Truncation and line breaks ----

void EdtLineStore::Truncate(short n) {
    if (n < 0)
        n = 0;
    int32_t kept = 0;
    for (EdtLine* line = static_cast<EdtLine*>(First()); line; line = next(line)) {
        if (kept + line->length <= n) {
            kept += line->length;
            continue;
        }
        // With lines of 4, 4 and 3 characters and n at 6, the second is cut to 2. From then on
        // kept equals n, so later lines with text are cut to 0.
        line->Cut(static_cast<short>(n - kept));
        kept = n;
    }
    count = static_cast<short>(kept);
}

void EdtLineStore::BreaksRemove() {
    for (EdtLine* line = static_cast<EdtLine*>(First()); line; line = next(line))
        if (line->EndsWithBreak()) {
            // Only a break in last place is dropped, and the count follows. The lines are not
            // joined here, but without the break a later reflow may pull the next one up.
            line->Cut(static_cast<short>(line->length - 1));
            --count;
        }
}
