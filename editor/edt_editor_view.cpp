// The editor's view: layout in the window, painting with the selection highlighted, the caret,
// scrolling line by line with the optional scroll bar, selecting and hit testing.
#include "editor/edt_editor.h"

#include "foundation/debug/dbg_trace.h"
#include "foundation/utilities/utl_system.h"

namespace {

// Serves both as a coordinate beyond the window's edge and, in EdtRepaint, as a line number beyond
// the last visible line.
enum : int32_t { farEdge = 32767 };

// Paint and selection traces come in floods: while nobody listens a trace costs one test.
template <typename... Args> inline void trace(const char* tag, const char* format, Args... args) {
    if (DbgTraceOn())
        DbgTrace(tag, format, args...);
}

int32_t minimum(int32_t a, int32_t b) {
    return a < b ? a : b;
}

int32_t maximum(int32_t a, int32_t b) {
    return a < b ? b : a;
}

// Positions as (line, column) rectangles: do the two ranges share a cell?
bool rangesMeet(EdtPosition s1, EdtPosition e1, EdtPosition s2, EdtPosition e2) {
    // Columns are compared as a block, not in text order, so the answer is only approximate. That
    // is enough for EdtSelect: either answer repaints every line whose highlight changes, and only
    // the amount of painting differs.
    return s1.line <= e2.line && s2.line <= e1.line &&
           minimum(s1.column, e1.column) <= maximum(s2.column, e2.column) &&
           minimum(s2.column, e2.column) <= maximum(s1.column, e1.column);
}

} // namespace

// ---- Derived values ----

int32_t EdtEditor::lineHeight() {
    int32_t height = 0;
    WinFontMetrics(&height, nullptr, nullptr, nullptr);
    // Never 0, because visibleLines and EdtHitTest divide by it.
    return height > 0 ? height : 1;
}

int32_t EdtEditor::visibleLines() {
    // Whole lines only: a height of 100 with lines of 12 gives 8, and the 4 units left over show
    // part of a ninth.
    return (edtRectDraw.bottom - edtRectDraw.top) / lineHeight();
}

int32_t EdtEditor::pageSize() {
    // One line less than the view holds, so a line of the old page stays in sight; at least 1, so
    // that paging moves even in a very low window.
    return maximum(visibleLines() - 1, 1);
}

int32_t EdtEditor::lastLineIndex() {
    return maximum(edtStore->LineCount() - 1, 0);
}

// ---- Geometry ----

LRCT* EdtEditor::EdtRectDrawGet(LRCT* rect) {
    if (rect)
        *rect = edtRectDraw;
    return rect;
}

LRCT* EdtEditor::EdtRectClientGet(LRCT* rect) {
    if (rect)
        *rect = edtRectClient;
    return rect;
}

LRCT* EdtEditor::EdtRectOuterGet(LRCT* rect) {
    return WinRectOuterGet(rect);
}

void EdtEditor::EdtMoveClient(LRCT* rect) {
    if (!rect)
        return;
    // The caller's rectangle stays as it was. The signs are the reverse of those in WinSize, which
    // takes the margins off again to get the drawing rectangle.
    LRCT outer = *rect;
    WinPixelAdjustRect(0, &outer, -edtMarginLeft, -edtMarginTop, edtMarginRight, edtMarginBottom);
    WinMoveWithScrollBars(&outer);
}

void EdtEditor::EdtMoveOuter(LRCT* rect) {
    if (!rect)
        return;
    LRCT inner = *rect;
    WinPixelAdjustRect(0, &inner, 1, 1, -1, -1);
    WinMoveWithScrollBars(&inner);
}

void EdtEditor::EdtShow() {
    // Only a top-level window is brought to the front; a child keeps its place among its siblings.
    if (!WinParent())
        WinFront();
    WinShow();
}

void EdtEditor::EdtHide() {
    WinHide();
}

void EdtEditor::EdtFront() {
    WinFront();
}

void EdtEditor::EdtMarginGet(short* left, short* top, short* right, short* bottom) {
    if (left)
        *left = edtMarginLeft;
    if (top)
        *top = edtMarginTop;
    if (right)
        *right = edtMarginRight;
    if (bottom)
        *bottom = edtMarginBottom;
}

void EdtEditor::EdtMarginSet(short left, short top, short right, short bottom) {
    edtMarginLeft = left;
    edtMarginTop = top;
    edtMarginRight = right;
    edtMarginBottom = bottom;
    // edtRectDraw is not worked out again here; WinSize does that from the stored margins.
    EdtViewReset();
    EdtRelayout();
}

short EdtEditor::EdtScrollGet() {
    return edtAutoScroll;
}

short EdtEditor::EdtScrollSet(short on) {
    edtAutoScroll = on;
    if (on == 1) {
        EdtViewReset();
        EdtRelayout();
    }
    return edtAutoScroll;
}

void EdtEditor::WinSize(int32_t height, int32_t width) {
    // The order matters: the text wraps to the width of the drawing rectangle, so both rectangles
    // come before the reflow. The caret and the scroll bar follow it, since the reflow can change
    // the lines they are computed from.
    edtRectClient = LRCT{0, 0, height, width};
    edtRectDraw = edtRectClient;
    WinPixelAdjustRect(0, &edtRectDraw, edtMarginLeft, edtMarginTop, -edtMarginRight,
                       -edtMarginBottom);
    edtStore->ReflowAll();
    EdtCaretPlace();
    EdtRepaint(0, farEdge);
    EdtScrollBarUpdate();
}

// ---- Painting ----

void EdtEditor::WinUpdate(LRCT* rect) {
    if (!rect)
        return;
    WinTool tool;
    WinToolGet(&tool);
    const uint32_t background = tool.backColor;
    const LRCT& draw = edtRectDraw;
    // Rectangles are given as top, left, bottom, right. These three strips clear the left, top and
    // right margins on each update, whatever part was asked for.
    LRCT strip{0, 0, farEdge, draw.left};
    WinRectClear(&strip, background);
    strip = LRCT{0, 0, draw.top, farEdge};
    WinRectClear(&strip, background);
    strip = LRCT{0, draw.right, farEdge, farEdge};
    WinRectClear(&strip, background);

    const int32_t height = lineHeight();
    int32_t index = edtTopLine;
    int32_t top = draw.top;
    EdtLine* line = edtStore->Line(index, false);
    // The walk starts at the top of the view, not of the update, because a line's place follows
    // from its distance to edtTopLine. Lines above the update are stepped over without drawing.
    while (line && top < rect->bottom) {
        const LRCT area{top, draw.left, top + height, draw.right};
        LRCT common;
        if (UtlRectIntersect(&common, &area, rect))
            linePaint(index, line, top, background);
        ++index;
        top += height;
        line = edtStore->Line(index, false);
    }
    // Below the last line, within what is to be drawn: the drawing is not clipped to the
    // update, and the lines further down may be standing. The bottom margin is cleared
    // always, which cuts off a line that reaches into it.
    strip = LRCT{top, draw.left, draw.bottom, draw.right};
    if (top < draw.bottom && UtlRectIntersect(&strip, &strip, rect))
        WinRectClear(&strip, background);
    strip = LRCT{draw.bottom, draw.left, farEdge, draw.right};
    WinRectClear(&strip, background);
}

void EdtEditor::linePaint(int32_t index, EdtLine* line, int32_t top, uint32_t background) {
    trace("EdtUpdate", "WinUpdate: Row %d", int(index));
    int32_t height = 0;
    int32_t leading = 0;
    int32_t ascent = 0;
    WinFontMetrics(&height, &leading, &ascent, nullptr);
    const LRCT& draw = edtRectDraw;
    const int32_t bottom = top + height;
    const short shown = line->LengthShown();

    if (line->length == 0) {
        LRCT all{top, draw.left, bottom, draw.right};
        WinPixelAdjustRect(0, &all, 0, 0, 1, 1);
        WinRectClear(&all, background);
        return;
    }

    // The opaque text does not cover the leading above it, which is why part clears that strip
    // itself. With top 100, leading 2 and ascent 10 the baseline is 112 and the strip runs from
    // 100 to 102.
    const int32_t baseline = top + leading + ascent;
    int32_t x = draw.left;
    // One part of the line drawn at x, with the leading strip above it cleared.
    const auto part = [&](short from, short to) {
        // An empty part draws nothing and leaves x alone, so the code below can ask for all three
        // parts without testing them first.
        if (to <= from)
            return;
        const short n = static_cast<short>(to - from);
        WinDrawText(LPNT{baseline, x}, line->text + from, n);
        const int32_t width = WinTextWidth(line->text + from, n);
        if (leading > 0) {
            LRCT strip{top, x, top + leading, x + width};
            WinPixelAdjustRect(0, &strip, 0, 0, 1, 1);
            WinRectClear(&strip, background);
        }
        // The next part continues where this one ended, so the parts must be drawn from left to
        // right.
        x += width;
    };

    const EdtPosition& start = edtStore->selectionStart;
    const EdtPosition& end = edtStore->selectionEnd;
    if (index < start.line || index > end.line) {
        part(0, shown);
    } else {
        short s = static_cast<short>(index == start.line ? start.column : 0);
        short e = static_cast<short>(index == end.line ? end.column : shown);
        // A selected line break lies beyond the characters shown, so both ends are cut to what is
        // drawn; e is also kept from falling below s.
        s = static_cast<short>(minimum(maximum(s, 0), shown));
        e = static_cast<short>(minimum(maximum(e, s), shown));
        part(0, s);
        if (e > s) {
            WinFont font;
            WinFontGet(&font);
            WinFont highlight = font;
            highlight.foreColor = static_cast<uint32_t>(UtlAttrGet(eUtlAttrHighlightText));
            highlight.backColor = static_cast<uint32_t>(UtlAttrGet(eUtlAttrHighlight));
            WinFontSet(&highlight);
            part(s, e);
            // The normal font must be back before the last part and the following lines are drawn,
            // or they would take on the highlight colours.
            WinFontSet(&font);
        }
        part(e, shown);
    }
    // Without wrapping the text can run past the right edge; the maximum then keeps the rectangle
    // from turning inside out.
    LRCT rest{top, x, bottom, maximum(x, draw.right)};
    WinPixelAdjustRect(0, &rest, 0, 0, 1, 1);
    WinRectClear(&rest, background);
}

void EdtEditor::EdtRepaint(int32_t first, int32_t last) {
    trace("EdtInval", "CellInval: sRow %d  sCol %d  eRow %d  eCol %d", int(first), 0, int(last), 0);
    if (last < edtTopLine)
        return;
    first = maximum(first, edtTopLine);
    // Reaches past the whole lines to the one that is only partly in view. This cut is what lets
    // callers pass farEdge for "to the end".
    const int32_t lastVisible = edtTopLine + visibleLines() + 1;
    if (first > lastVisible)
        return;
    last = minimum(last, lastVisible);
    // The lines' rectangles are contiguous: one rectangle covers them all.
    const int32_t height = lineHeight();
    LRCT area{(first - edtTopLine) * height, 0, (last + 1 - edtTopLine) * height, farEdge};
    WinPixelAdjustRect(0, &area, edtMarginLeft, edtMarginTop, edtMarginRight, edtMarginBottom);
    WinRectInvalidate(&area);
}

// ---- Scrolling ----

void EdtEditor::EdtScrollTo(int32_t top) {
    // Callers may ask for a line before the first or after the last. The limits come from
    // EdtScrollBarUpdate, which therefore has to run whenever the number of lines changes.
    top = minimum(maximum(top, edtScrollMin), edtScrollMax);
    if (top == edtTopLine)
        return;
    // Pending painting is done while the old top line still holds; otherwise outdated pixels would
    // be scrolled along and the area to paint would no longer match its lines.
    WinUpdateDoNow();
    const int32_t old = edtTopLine;
    edtTopLine = static_cast<short>(top);
    LRCT area = edtRectDraw;
    WinRectScroll(&area, 0, -(top - old) * lineHeight());
    trace("EdtInval", "Scroll: %ld", long(top));
    EdtScrollBarUpdate();
    // The caret stays on its character, which moved with the pixels.
    EdtCaretPlace();
}

void EdtEditor::EdtScrollBarUpdate() {
    const int32_t pageUpFromLast = maximum(lastLineIndex() - pageSize(), 0);
    edtScrollMin = 0;
    edtScrollMax = static_cast<short>(maximum(pageUpFromLast, edtTopLine));
    if (edtScrollBar) {
        WinScrollRangeSet(VSCROLL, edtScrollMin, edtScrollMax);
        WinScrollPosSet(VSCROLL, edtTopLine);
    } else {
        // Only the visible bar is emptied; edtScrollMin and edtScrollMax are still set, because
        // EdtScrollTo needs them without a bar too.
        WinScrollRangeSet(VSCROLL, 0, 0);
    }
}

void EdtEditor::WinVScroll(e_scroll_ctl what, short position) {
    int32_t top = edtTopLine;
    const int32_t last = edtStore->LineCount() ? lastLineIndex() : 0;
    switch (what) {
    case SC_LINE_UP:
        --top;
        break;
    case SC_LINE_DOWN:
        ++top;
        break;
    case SC_PAGE_UP:
        top = maximum(top - pageSize(), 0);
        break;
    case SC_PAGE_DOWN:
        top = minimum(top + pageSize(), last);
        break;
    case SC_THUMB:
    case SC_THUMBTRACK:
        // The bar's range is counted in top lines, so its position can be used directly.
        top = position;
        break;
    default:
        return;
    }
    // Out-of-range targets, such as -1 from a line up at the top, are cut by EdtScrollTo. The
    // selection is left alone, so the caret may go out of view.
    EdtScrollTo(top);
}

// ---- Selection and caret ----

void EdtEditor::EdtSelect(int32_t line, int32_t column, short extend) {
    EdtLineStore& store = *edtStore;
    // The position is stored as given, without clamping, so callers must pass one that lies in the
    // text.
    const EdtPosition at{line, column};
    EdtPosition anchor = store.anchor;
    EdtPosition start = at;
    EdtPosition end = at;
    if (extend) {
        // The anchor stays put while the other end moves around it: with anchor (2, 5), a drag to
        // (1, 3) selects (1, 3) to (2, 5), and on to (4, 0) selects (2, 5) to (4, 0).
        start = anchor < at ? anchor : at;
        end = anchor < at ? at : anchor;
    } else {
        anchor = at;
    }
    const EdtPosition oldStart = store.selectionStart;
    const EdtPosition oldEnd = store.selectionEnd;
    if (start == oldStart && end == oldEnd && anchor == store.anchor) {
        // The caret end may have changed sides even so.
        EdtCaretPlace();
        return;
    }
    trace("Edt", "CellSelect: sRow %ld  sCol %ld  eRow %ld  eCol %ld", long(start.line),
          long(start.column), long(end.line), long(end.column));
    if (!rangesMeet(start, end, oldStart, oldEnd)) {
        EdtRepaint(start.line, end.line);
        EdtRepaint(oldStart.line, oldEnd.line);
    } else {
        EdtRepaint(minimum(start.line, oldStart.line), maximum(start.line, oldStart.line));
        EdtRepaint(minimum(end.line, oldEnd.line), maximum(end.line, oldEnd.line));
    }
    // EdtRepaint only marks areas; the painting later reads the selection from the store, so the
    // new values must be in place before the next update.
    store.anchor = anchor;
    store.selectionStart = start;
    store.selectionEnd = end;
    EdtCaretPlace();
}

void EdtEditor::EdtCaretPlace() {
    if (edtReadOnly)
        return;
    const WINDOW target = WinXvtGet();
    // One caret on the desktop: in the editor that has the keyboard focus.
    if (target == NULL_WIN || xvt_scr_get_focus_vobj() != target) {
        WinCaretOff();
        return;
    }
    const EdtLineStore& store = *edtStore;
    const EdtPosition caret = store.Caret();
    int32_t descent = 0;
    WinFontMetrics(nullptr, nullptr, nullptr, &descent);
    LPNT point{(caret.line - edtTopLine + 1) * lineHeight() - descent, 0};
    if (EdtLine* line = edtStore->Line(caret.line, false))
        point.h = WinTextWidth(line->text, static_cast<short>(minimum(caret.column, line->length)));
    WinPixelAdjustPnt(0, &point, edtMarginLeft, edtMarginTop);
    WinCaretOn(point.h, point.v);
}

EdtPosition EdtEditor::EdtHitTest(LPNT point) {
    const LRCT& draw = edtRectDraw;
    // Points outside are pulled to the nearest edge, so a drag above or below the text still
    // selects at the border of the view.
    point.v = minimum(maximum(point.v, draw.top), draw.bottom);
    point.h = minimum(maximum(point.h, draw.left), draw.right);
    const int32_t index = (point.v - draw.top) / lineHeight() + edtTopLine;
    EdtLine* line = edtStore->Line(index, false);
    if (!line) {
        const EdtPosition end = edtStore->Clamp(EdtPosition{edtStore->LineCount(), 0});
        trace("EdtHitTest", "CellHit: Row %d  Col: %d", int(end.line), int(end.column));
        return end;
    }
    const int32_t d = point.h - draw.left;
    int32_t lo = 0;
    int32_t hi = line->LengthShown();
    int32_t widthLo = 0;
    int32_t widthHi = line->length ? WinTextWidth(line->text, line->length) : 0;
    // A binary search for the two columns around the point. With 8 characters of width 10 and d =
    // 34 the pair narrows from 0 and 8 to 3 and 4, with widths 30 and 40.
    while (hi - lo > 1) {
        const int32_t mid = (lo + hi) / 2;
        const int32_t w = WinTextWidth(line->text, static_cast<short>(mid));
        if (w < d) {
            lo = mid;
            widthLo = w;
        } else {
            hi = mid;
            widthHi = w;
        }
    }
    // The nearer gap between characters wins: the middle of 30 and 40 is 35, so 34 gives column 3
    // and 36 gives column 4. On an empty line both are 0.
    const int32_t column = d < (widthLo + widthHi) / 2 ? lo : hi;
    trace("EdtHitTest", "CellHit: Row %d  Col: %d", int(index), int(column));
    return EdtPosition{index, column};
}

void EdtEditor::selectionCollapseToTop() {
    // Uses the first visible line, not the start of the text, so a change of focus does not scroll
    // the view.
    EdtSelect(edtTopLine, 0, 0);
}
