// What the sheet shows: painting, the visible rows and columns, scrolling, invalidation and
// hit testing. Positions are logical units; one pixel at 1:1 is 14 units, which is where the
// 14 of the edges comes from.
#include <cstdio>
#include <vector>

#include "foundation/debug/dbg_trace.h"
#include "foundation/utilities/utl_geometry.h"
#include "sheet/sht_sheet.h"

namespace {

// Turns the sizes of rows and columns into window positions and back. Both axes share one model: a
// heading band first, then the elements from the line's current one onwards, each as long as its
// size. Painting, invalidation, cell rectangles and hit testing each walk that sequence, so a
// change to the model must be made in all of them. Scrolling makes another element current, moves
// the pixels by the sizes passed, then sets the scroll range and lets a virtual sheet grow ahead
// of the view.
enum : int32_t { Pixel = 14, EdgeReach = 40 };
enum : uint16_t { TextNoFill = 0x0020 }; // texts in rectangles drawn without a background

// Indexed by the hit code in ShtHitTest's trace, so the order must follow the values of eShtHit.
const char* const HitNames[] = {"None",      "CellSelect", "AllSelect", "ColMove",  "ColSize",
                                "ColSelect", "RowMove",    "RowSize",   "RowSelect"};

// The first visible element of a line: its current one, else its first.
ShtElement* visibleFirst(ShtLine* line) {
    return line->Current() ? line->Current() : line->First();
}

// Average of two indices, halves rounded away from zero.
short averageAway(int32_t a, int32_t b) {
    // The sum is taken in 32 bits, so two large indices cannot overflow. 3 and 4 give 4; -1 and -2
    // give -2.
    const int32_t sum = a + b;
    return static_cast<short>(sum >= 0 ? (sum + 1) / 2 : (sum - 1) / 2);
}

bool meets(const LRCT& a, const LRCT& b) {
    LRCT common;
    return UtlRectIntersect(&common, &a, &b) != 0;
}

} // namespace

// ---- Size and scroll ranges ----

void ShtSheet::WinSize(int32_t height, int32_t width) {
    shtClient = LRCT{0, 0, height, width};
    if (!shtRows)
        return;
    // Growing comes before the ranges, because the range is fitted back from the last element and
    // new ones would move it.
    grow(ShtAxisRows);
    grow(ShtAxisCols);
    rangeSet(ShtAxisRows);
    rangeSet(ShtAxisCols);
}

// Finds the first element from index on that no longer fits whole. With a heading of 500, an
// extent of 2000 and elements of 600, starting at 4 gives sums of 1100, 1700 and 2300, so the
// answer is 6. When the elements run out first, the answer is the current index, and a page down
// stays where it is.
short ShtSheet::fitForward(eShtAxis axis, short index, short percent) {
    ShtLine* line = lineOf(axis);
    const int32_t limit = extentOf(axis) * percent / 100;
    int32_t sum = headingOf(axis);
    for (ShtElement* e = line->Find(index, 0, 0); e; e = line->After(e)) {
        sum += e->size;
        if (sum > limit)
            return e->index;
    }
    return line->CurrentIndex();
}

// The mirror of fitForward, with index itself counted. In a heading of 500, an extent of 2000 and
// elements of 600, index 9 gives 1100, 1700 and 2300, so 7 is the first that does not fit. When
// everything back to the start fits, the answer is 0.
short ShtSheet::fitBackward(eShtAxis axis, short index, short percent) {
    ShtLine* line = lineOf(axis);
    const int32_t limit = extentOf(axis) * percent / 100;
    int32_t sum = headingOf(axis);
    // The scroll range fits back from the last element: taken as it is, so that the cache
    // stays near the view.
    ShtElement* from = index == line->Count() - 1 ? line->Last() : line->Find(index, 0, 0);
    for (ShtElement* e = from; e; e = line->Before(e)) {
        sum += e->size;
        if (sum > limit)
            return e->index;
    }
    return 0;
}

void ShtSheet::rangeSet(eShtAxis axis) {
    ShtLine* line = lineOf(axis);
    if (!line)
        return;
    const short first = line->CurrentIndex();
    // Fitting to 80 percent lets the last element be scrolled in from the far edge, leaving room
    // behind it. An empty line passes -1, which fitBackward matches with Count() - 1 and so asks
    // for the last element.
    const short fit = fitBackward(axis, static_cast<short>(line->Count() - 1), 80);
    short& minimum = axis == ShtAxisRows ? shtVScrollMin : shtHScrollMin;
    short& maximum = axis == ShtAxisRows ? shtVScrollMax : shtHScrollMax;
    const e_scroll_type bar = axis == ShtAxisRows ? VSCROLL : HSCROLL;
    minimum = 0;
    // The current element may stand beyond the fit; the maximum then follows it, so that the
    // position set below stays within the range.
    maximum = first > fit ? first : fit;
    WinScrollRangeSet(bar, minimum, maximum);
    WinScrollPosSet(bar, first);
}

// ---- Scrolling ----

void ShtSheet::scrollTo(eShtAxis axis, short first) {
    // The request is clamped to the range last stored by rangeSet, so a caller that adds elements
    // must renew the range before scrolling to them.
    ShtLine* line = lineOf(axis);
    if (!line)
        return;
    const short minimum = axis == ShtAxisRows ? shtVScrollMin : shtHScrollMin;
    const short maximum = axis == ShtAxisRows ? shtVScrollMax : shtHScrollMax;
    if (first > maximum)
        first = maximum;
    if (first < minimum)
        first = minimum;
    const short old = line->CurrentIndex();
    ShtElement* target = line->Find(first, 0, 0);
    if (first == old || !target)
        return;
    // Placed after the early return, so a scroll that goes nowhere leaves an edit open.
    ShtEditEnd(-1, -1);
    // Pending painting is done while the old first element is still current; after CurrentSet it
    // would use the new positions beside pixels not yet moved.
    WinUpdateDoNow();
    // The distance matters only while it is less than the area: beyond that everything is
    // drawn anew.
    const int32_t area = endOf(axis) - headingOf(axis);
    int32_t distance = 0;
    ShtElement* e = visibleFirst(line);
    while (e && e != target && distance <= area) {
        // Counts the elements that pass the edge. Going from 3 to 5 adds the sizes of 3 and 4;
        // going back from 5 to 3 adds those of 4 and 3, hence the step before the addition there.
        if (first > old) {
            distance += e->size;
            e = line->After(e);
        } else {
            e = line->Before(e);
            distance += e ? e->size : 0;
        }
    }
    line->CurrentSet(target);
    // Moving on to later elements shifts the picture up or left, which is the negative direction.
    if (first > old)
        distance = -distance;
    // Only the scrolled axis's own start is cut off: scrolling rows carries the row headings along
    // and leaves the column headings in place.
    LRCT moving = shtClient;
    if (axis == ShtAxisRows)
        moving.top = ShtHeadingHeight();
    else
        moving.left = ShtHeadingWidth();
    if (distance > area || distance < -area)
        WinRectInvalidate(&moving);
    else if (axis == ShtAxisRows)
        WinRectScroll(&moving, 0, distance);
    else
        WinRectScroll(&moving, distance, 0);
    DbgTrace("Sht", "Scroll: %s %d", axis == ShtAxisRows ? "Row" : "Col", first);
    rangeSet(axis);
    grow(axis);
}

void ShtSheet::scroll(eShtAxis axis, e_scroll_ctl what, short position) {
    ShtLine* line = lineOf(axis);
    if (!line)
        return;
    const short first = line->CurrentIndex();
    switch (what) {
    // Stepping past either end needs no test here, as scrollTo clamps it.
    case SC_LINE_UP:
        scrollTo(axis, static_cast<short>(first - 1));
        break;
    case SC_LINE_DOWN:
        scrollTo(axis, static_cast<short>(first + 1));
        break;
    case SC_PAGE_UP:
        // The new first element is the one that did not fit whole before the old first.
        scrollTo(axis, fitBackward(axis, first, 100));
        break;
    case SC_PAGE_DOWN:
        // The element cut off at the far edge becomes the first, so no element is skipped unseen.
        scrollTo(axis, fitForward(axis, first, 100));
        break;
    case SC_THUMB:
        scrollTo(axis, position);
        break;
    default:
        break;
    }
}

void ShtSheet::WinVScroll(e_scroll_ctl what, short position) {
    scroll(ShtAxisRows, what, position);
}

void ShtSheet::WinHScroll(e_scroll_ctl what, short position) {
    scroll(ShtAxisCols, what, position);
}

void ShtSheet::show(eShtAxis axis, short index, eShtCellShow how) {
    ShtLine* line = lineOf(axis);
    if (how == ShtCellShowLeave || index < 0)
        return;
    const short first = line->CurrentIndex();
    // An index that fits whole in the view needs no scroll. fitForward's answer is itself already
    // cut off, so it is excluded.
    if (index >= first && index < fitForward(axis, first, 100))
        return;
    const short countBefore = line->Count();
    if (!elementFind(axis, index, 1))
        return;
    // The lookup may have added elements. Without a new range scrollTo would clamp the target to
    // the old maximum.
    if (line->Count() != countBefore)
        rangeSet(axis);
    const short backward = fitBackward(axis, index, 100);
    short target = first;
    switch (how) {
    case ShtCellShowFirst:
        target = index;
        break;
    case ShtCellShowMiddle:
        // Halfway between putting the index first and putting it last: for index 20 and a backward
        // fit of 10, the average of 20 and 9 is 14.5, rounded to 15.
        target = averageAway(index, backward - 1);
        break;
    case ShtCellShowLast:
        // The backward fit is the first element that no longer fits before the index: the
        // one after it puts the index at the far edge.
        target = backward + 1 < index ? static_cast<short>(backward + 1) : index;
        // With index 20 and a backward fit of 10 this gives 11. An element too large for the area
        // is its own backward fit, and the comparison then makes it the first.
        break;
    default:
        break;
    }
    scrollTo(axis, target);
}

short ShtSheet::ShtCellShow(short row, short col, eShtCellShow rowShow, eShtCellShow colShow) {
    if (!shtRows)
        return 0;
    // Scrolling ends an edit; a cell already in view leaves it open.
    show(ShtAxisRows, row, rowShow);
    show(ShtAxisCols, col, colShow);
    return shtRows->Count() > 0 && shtCols->Count() > 0 ? 1 : 0;
}

// Keeps a virtual sheet filled for two view lengths from the first visible element. With an area
// of 3000 and 2400 taken by existing elements, 3600 remain; at a default size of 300 and a count
// of 20 the last index asked for is 32. A default of zero or less returns before the division.
void ShtSheet::grow(eShtAxis axis) {
    ShtLine* line = lineOf(axis);
    const short size = defaultOf(axis);
    if (!shtVirtual || !line || size <= 0)
        return;
    int32_t space = 2 * (endOf(axis) - headingOf(axis));
    for (ShtElement* e = visibleFirst(line); e && space > 0; e = line->After(e))
        space -= e->size;
    if (space <= 0)
        return;
    int32_t last = line->Count() + space / size;
    // At full capacity this yields an index below the count, and the next test then ends the call.
    if (last >= ShtLineCapacity)
        last = ShtLineCapacity - 1;
    if (last < line->Count())
        return;
    if (axis == ShtAxisRows)
        ShtRowAdd(static_cast<short>(last));
    else
        ShtColAdd(static_cast<short>(last));
}

// ---- Invalidation ----

void ShtSheet::invalidSpan(eShtAxis axis, short start, short end, int32_t* low, int32_t* high) {
    // Gives the part of the window that elements start to end cover. With a heading of 500, sizes
    // of 300 and element 4 first, the span 5 to 6 becomes 800 to 1400. Elements out of view leave
    // low equal to high, which ShtCellInvalidate takes as nothing to redraw.
    ShtLine* line = lineOf(axis);
    *low = *high = headingOf(axis);
    if (end >= line->CurrentIndex()) {
        int32_t at = headingOf(axis);
        for (ShtElement* e = visibleFirst(line); e && at < endOf(axis); e = line->After(e)) {
            if (e->index < start)
                *low = *high = at + e->size;
            else if (e->index <= end)
                *high = at + e->size;
            else
                break;
            at += e->size;
        }
    }
    // An end of 0x7FFE or more means the rest of the window, including blank space behind the last
    // element.
    if (end >= 0x7FFE && *high < endOf(axis))
        *high = endOf(axis);
    // A negative start takes in the heading band; with an end of -1 as well, the span is that band
    // alone.
    if (start < 0)
        *low = 0;
}

void ShtSheet::invalidateFrom(eShtAxis axis, short index) {
    if (axis == ShtAxisRows)
        ShtCellInvalidate(index, -1, 0x7FFF, 0x7FFF);
    else
        ShtCellInvalidate(-1, index, 0x7FFF, 0x7FFF);
}

void ShtSheet::ShtCellInvalidate(short startRow, short startCol, short endRow, short endCol) {
    if (!shtRows)
        return;
    if (DbgTraceOn())
        DbgTrace("ShtInvalUpdate", "CellInvalidate: sRow %d  sCol %d  eRow %d  eCol %d", startRow,
                 startCol, endRow, endCol);
    LRCT rect;
    invalidSpan(ShtAxisRows, startRow, endRow, &rect.top, &rect.bottom);
    invalidSpan(ShtAxisCols, startCol, endCol, &rect.left, &rect.right);
    if (DbgTraceOn())
        DbgTrace("ShtInvalUpdate", "CellInvalidate: Left %ld  Top %ld  Right %ld  Bottom %ld",
                 rect.left, rect.top, rect.right, rect.bottom);
    if (rect.top < rect.bottom && rect.left < rect.right)
        WinRectInvalidate(&rect);
}

// ---- Geometry of visible cells ----

short ShtSheet::visibleSpan(eShtAxis axis, short index, int32_t* low, int32_t* high) {
    // Any negative index stands for the heading, which is in view wherever the sheet is scrolled.
    if (index < 0) {
        *low = 0;
        *high = headingOf(axis);
        return 1;
    }
    ShtLine* line = lineOf(axis);
    int32_t at = headingOf(axis);
    ShtElement* e = visibleFirst(line);
    if (!e || index < e->index)
        return 0;
    // Gives up once the start of the wanted element reaches the end of the area. An element merely
    // cut off there still counts as visible, and its high may lie beyond the window.
    for (; e && e->index < index; e = line->After(e)) {
        at += e->size;
        if (at >= endOf(axis))
            return 0;
    }
    if (!e)
        return 0;
    *low = at;
    *high = at + e->size;
    return 1;
}

// The rows are tried first and may fill their half before the columns fail, so the rectangle is
// valid only when the result is 1.
short ShtSheet::cellRect(short row, short col, LRCT* rect) {
    return shtRows && visibleSpan(ShtAxisRows, row, &rect->top, &rect->bottom) &&
                   visibleSpan(ShtAxisCols, col, &rect->left, &rect->right)
               ? 1
               : 0;
}

// ---- Metrics ----

ShtSheet::Metrics ShtSheet::metrics() {
    // These are the values of the font set at the moment, so cellDraw sets the small font before
    // it asks.
    Metrics m{0, 0, 0, 0};
    WinFontMetrics(&m.height, &m.leading, &m.ascent, &m.descent);
    return m;
}

// ---- Painting ----

void ShtSheet::cellDraw(LRCT* rect, ShtElement* element, short heading, short highlighted,
                        short index, LRCT* area) {
    // Eight bytes hold the longest short, -32768, with its closing zero.
    char number[8];
    const char* text = element ? element->text : nullptr;
    short length = element ? element->textLength : 0;
    // A heading without a text of its own shows its index, counted from 0.
    if (heading && (!text || length <= 0)) {
        length = static_cast<short>(snprintf(number, sizeof number, "%d", index));
        text = number;
    }
    if (text && length > 0) {
        eUtlAnchor anchor = eUtlAnchorTopLeft;
        LPNT at{rect->top, rect->left};
        // A cell's element cannot be null here, since a missing one leaves text null; a heading
        // may get this far on its number alone.
        const eShtCellAlign align = heading ? ShtCellAlignCenter : element->align;
        if (align == ShtCellAlignCenter) {
            anchor = eUtlAnchorTop;
            at.h = (rect->left + rect->right) / 2;
        } else if (align == ShtCellAlignRight) {
            anchor = eUtlAnchorTopRight;
            at.h = rect->right;
        }
        const short isProtected = element ? element->StateGet(ShtStateProtected) : 0;
        // The caller sets one font for a run of cells, so each change of it is undone before the
        // next cell.
        WinFont kept;
        if (isProtected) {
            WinFontGet(&kept);
            WinFont tinted = kept;
            tinted.foreColor = shtColorProtected;
            WinFontSet(&tinted);
        }
        LRCT clip;
        // Long texts are cut at the cell's edge. Callers pass only cells that meet the area, so
        // the intersection is not empty. The area's own clip is set again for the mark and the
        // lines.
        UtlRectIntersect(&clip, rect, area);
        WinClipSet(&clip);
        WinDrawTextInRect(at, anchor, TextNoFill, length, text);
        WinClipSet(area);
        if (isProtected)
            WinFontSet(&kept);
    }
    if (element && element->mark) {
        WinFont kept;
        WinFontGet(&kept);
        WinFont small = kept;
        // A size of 12 becomes 9; the division drops fractions, so 10 becomes 7.
        small.size = static_cast<short>(small.size * 3 / 4);
        small.foreColor = element->markColor;
        WinFontSet(&small);
        const Metrics m = metrics();
        const int32_t width = WinTextWidth(&element->mark, 1);
        // Starting one and a half widths from the right edge leaves half a width free: a mark 120
        // wide starts 180 before the edge and ends 60 before it.
        WinDrawText(LPNT{rect->top + m.leading + m.ascent, rect->right - (3 * width) / 2},
                    &element->mark, 1);
        WinFontSet(&kept);
    }
    if (shtGridLines) {
        // The lines lie on the cell's own last pixel row and column, so neighbouring cells do not
        // draw over each other's.
        WinMoveTo(LPNT{rect->bottom - Pixel, rect->left});
        WinDrawLine(LPNT{rect->bottom - Pixel, rect->right - Pixel});
        WinDrawLine(LPNT{rect->top, rect->right - Pixel});
    }
    // Inverting comes last, so that text, mark and lines are turned together.
    if (highlighted)
        WinRectInvert(rect);
}

// Draws in the order corner, row headings, column headings, cells. The area is cleared first, even
// when there is no sheet, and the clip stays on the area until the end.
void ShtSheet::WinUpdate(LRCT* area) {
    WinRectClear(area, WinColorSystemBack);
    if (!shtRows)
        return;
    // Cells reaching out of the area are drawn only inside it: drawn twice, their texts would
    // thicken and their highlight would turn back.
    WinClipSet(area);
    const int32_t headingHeight = ShtHeadingHeight();
    const int32_t headingWidth = ShtHeadingWidth();
    const bool tracing = DbgTraceOn();
    if (shtGridLines) {
        WinMoveTo(LPNT{headingHeight - Pixel, 0});
        WinDrawLine(LPNT{headingHeight - Pixel, headingWidth - Pixel});
        WinDrawLine(LPNT{0, headingWidth - Pixel});
    }

    // The visible columns, once for the headings and every row.
    struct Column {
        ShtElement* element;
        int32_t left;
        int32_t right;
    };
    std::vector<Column> columns;
    for (ShtElement* e = visibleFirst(shtCols); e; e = shtCols->After(e)) {
        const int32_t left = columns.empty() ? headingWidth : columns.back().right;
        if (left >= shtClient.right)
            break;
        columns.push_back(Column{e, left, left + e->size});
    }

    WinFont headingFont = shtFont;
    // The bold bit is flipped, not set, so headings stand out from a bold sheet font by being
    // plain.
    headingFont.style = static_cast<short>(headingFont.style ^ eWinFontStyleBold);
    const LRCT rowBand{headingHeight, shtClient.left, shtClient.bottom, headingWidth};
    if (meets(rowBand, *area)) {
        WinFontSet(&headingFont);
        int32_t y = headingHeight;
        for (ShtElement* e = visibleFirst(shtRows); e && y < shtClient.bottom;
             e = shtRows->After(e)) {
            LRCT rect{y, shtClient.left, y + e->size, headingWidth};
            y = rect.bottom;
            if (!meets(rect, *area))
                continue;
            // A row heading lights up only when whole rows or everything is selected, not for a
            // block of cells. The bottom of shtSel is exclusive: top 2 and bottom 5 cover rows 2,
            // 3 and 4.
            const short highlighted =
                shtSelKind == ShtSelAll ||
                (shtSelKind == ShtSelRows && e->index >= shtSel.top && e->index < shtSel.bottom &&
                 shtSel.left <= 0 && 0 < shtSel.right);
            cellDraw(&rect, e, 1, highlighted, e->index, area);
            if (tracing)
                DbgTrace("ShtInvalUpdate", "WinUpdate: Row Heading: %d", e->index);
        }
    }
    const LRCT colBand{shtClient.top, headingWidth, headingHeight, shtClient.right};
    if (meets(colBand, *area)) {
        WinFontSet(&headingFont);
        for (Column& column : columns) {
            LRCT rect{shtClient.top, column.left, headingHeight, column.right};
            if (!meets(rect, *area))
                continue;
            const short index = column.element->index;
            const short highlighted =
                shtSelKind == ShtSelAll ||
                (shtSelKind == ShtSelCols && index >= shtSel.left && index < shtSel.right &&
                 shtSel.top <= 0 && 0 < shtSel.bottom);
            cellDraw(&rect, column.element, 1, highlighted, index, area);
            if (tracing)
                DbgTrace("ShtInvalUpdate", "WinUpdate: Col Heading: %d", index);
        }
    }

    WinTool tool;
    WinToolGet(&tool);
    // The grid colour is set after the headings, whose lines are drawn with the tool as it was.
    tool.foreColor = shtColorGrid;
    WinToolSet(&tool);
    WinFontSet(&shtFont);
    int32_t y = headingHeight;
    for (ShtElement* e = visibleFirst(shtRows); e && y < shtClient.bottom; e = shtRows->After(e)) {
        const int32_t top = y;
        y += e->size;
        // The position has already moved on, so skipping a row outside the area does not shift
        // those below it.
        if (y <= area->top || top >= area->bottom || columns.empty())
            continue;
        ShtLine* row = static_cast<ShtLine*>(e);
        const bool rowSelected = e->index >= shtSel.top && e->index < shtSel.bottom;
        ShtElement* cell = row->Find(columns.front().element->index, 0, 0);
        for (Column& column : columns) {
            const short index = column.element->index;
            // Columns without a cell in this row are drawn with a null element and still get their
            // grid lines and highlight. The cell pointer waits until its own column comes up.
            ShtElement* here = cell && cell->index == index ? cell : nullptr;
            if (here)
                cell = row->After(cell);
            LRCT rect{top, column.left, y, column.right};
            if (!meets(rect, *area))
                continue;
            const short highlighted = rowSelected && index >= shtSel.left && index < shtSel.right;
            cellDraw(&rect, here, 0, highlighted, index, area);
            if (tracing)
                DbgTrace("ShtInvalUpdate", "WinUpdate: Cell  R:%d C:%d", e->index, index);
        }
    }
    // Undoes the grid colour and the clip, which would otherwise stay in force for later drawing.
    tool.foreColor = WinColorSystemFore;
    WinToolSet(&tool);
    WinClipSet(nullptr);
}

// ---- Hit testing ----

namespace {

// Finds the part of an axis a position is over, walking the visible elements from the first.
// Returns the index (-1 for the heading) and the part; `low` and `high` get the element's
// extent.
short axisHit(ShtLine* line, int32_t position, int32_t heading, int32_t end, short* part,
              int32_t* low, int32_t* high) {
    // With a heading of 500, positions 461 to 539 are its edge, and smaller ones fall in its
    // halves, split at 250.
    if (position < heading + EdgeReach) {
        *low = 0;
        *high = heading;
        if (position > heading - EdgeReach)
            *part = ShtPartEdge;
        else
            *part = position < heading / 2 ? ShtPartFirstHalf : ShtPartSecondHalf;
        return -1;
    }
    int32_t top = heading;
    for (ShtElement* e = visibleFirst(line); e && top < end; e = line->After(e)) {
        const int32_t bottom = top + e->size;
        *low = top;
        *high = bottom;
        const int32_t reach = position - bottom;
        // The edge is tested before the halves and reaches into the next element. For one from 500
        // to 800, 761 to 839 is its edge, 540 to 649 its first half and 650 to 760 its second.
        if (reach < EdgeReach && reach > -EdgeReach) {
            *part = ShtPartEdge;
            return e->index;
        }
        if (position < (top + bottom) / 2) {
            *part = ShtPartFirstHalf;
            return e->index;
        }
        if (position < bottom) {
            *part = ShtPartSecondHalf;
            return e->index;
        }
        top = bottom;
    }
    *part = ShtPartNone;
    *low = *high = top;
    // Behind the last visible element the index is the count and the extent is empty; the part
    // None marks it as no element.
    return line->Count();
}

} // namespace

// Each axis is resolved on its own and the two answers are then combined. Without rows both parts
// stay None, which gives ShtHitNone. The caller may pass a null hit to get just the code.
eShtHit ShtSheet::ShtHitTest(int32_t v, int32_t h, ShtHit* hit) {
    ShtHit result{0, ShtPartNone, 0, ShtPartNone, LRCT{0, 0, 0, 0}, ShtHitNone};
    if (shtRows) {
        result.row = axisHit(shtRows, v, ShtHeadingHeight(), shtClient.bottom, &result.rowPart,
                             &result.rect.top, &result.rect.bottom);
        result.col = axisHit(shtCols, h, ShtHeadingWidth(), shtClient.right, &result.colPart,
                             &result.rect.left, &result.rect.right);
    }
    DbgTrace("ShtHitTest", "CellHit: Row %d  Loc: %d   Col %d  Loc: %d", result.row, result.rowPart,
             result.col, result.colPart);
    if (result.rowPart == ShtPartNone || result.colPart == ShtPartNone)
        result.code = ShtHitNone;
    else if (result.row >= 0 && result.col >= 0)
        result.code = ShtHitCellSelect;
    else if (result.row < 0 && result.col < 0)
        result.code = ShtHitAllSelect;
    else if (result.row < 0)
        result.code = result.colPart == ShtPartEdge ? ShtHitColSize : ShtHitColSelect;
    else
        result.code = result.rowPart == ShtPartEdge ? ShtHitRowSize : ShtHitRowSelect;
    DbgTrace("ShtHitTest", "CellOp: Row %d  Col %d  Op: %s", result.row, result.col,
             HitNames[result.code]);
    if (hit)
        *hit = result;
    return result.code;
}
