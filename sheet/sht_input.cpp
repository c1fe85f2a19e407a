// What the user does with a sheet: the selection by mouse and keys, dragging boundaries and
// headings, and the callbacks that tell the module.
#include <algorithm>
#include <cstring>

#include "foundation/debug/dbg_trace.h"
#include "foundation/utilities/utl_geometry.h"
#include "sheet/sht_sheet.h"

namespace {

enum : short {
    CursorArrow = 1020,
    CursorCross = 1022,
    CursorColSize = 1100,
    CursorRowSize = 1102,
};

enum : int32_t { Pixel = 14, ColWidthLeast = 250 };

enum : short {
    KeyCopy = 3, // Control with C, X and V
    KeyCut = 24,
    KeyPaste = 22,
    KeyTab = 9,
    KeyReturn = 13,
    KeyUp = 301,
    KeyDown = 302,
    KeyRight = 303,
    KeyLeft = 304,
    KeyPageUp = 305,
    KeyPageDown = 306,
    KeyHome = 309,
    KeyEnd = 310,
    KeyBackTab = 315,
};

// The lower bound is applied last, so an empty line gives 0 rather than -1; callers must not take
// the result as proof that an element exists. With 10 elements, 0x7FFE becomes 9 and -1 becomes 0.
short clampIndex(int32_t index, short count) {
    if (index > count - 1)
        index = count - 1;
    if (index < 0)
        index = 0;
    return static_cast<short>(index);
}

} // namespace

// ---- The selection ----

short ShtSheet::ShtSelectRange(eShtSelect kind, short row, short col, short extend) {
    // The selection is kept as a half-open rectangle in cell coordinates, where -1 stands for the
    // headings. Without extend the given cell becomes the new anchor; with extend the old anchor
    // stays and the rectangle spans from it to the given cell, in either direction. With the
    // anchor at row 5 and a new row 2, top is 2 and bottom is 6. Returns 1 only when the kind or
    // the rectangle changed.
    if (!shtRows)
        return 0;
    const short rows = shtRows->Count();
    const short cols = shtCols->Count();
    // With no rows or no columns there is nothing to select, so any kind falls back to none.
    if (rows == 0 || cols == 0)
        kind = ShtSelNone;
    int32_t anchorRow = shtAnchorRow;
    int32_t anchorCol = shtAnchorCol;
    if (!extend) {
        anchorRow = kind == ShtSelCols ? 0 : row;
        anchorCol = kind == ShtSelRows ? 0 : col;
    }
    const int32_t top = std::min<int32_t>(anchorRow, row);
    const int32_t bottom = std::max<int32_t>(anchorRow, row) + 1;
    const int32_t left = std::min<int32_t>(anchorCol, col);
    const int32_t right = std::max<int32_t>(anchorCol, col) + 1;
    LRCT selection{0, 0, 0, 0};
    switch (kind) {
    case ShtSelCells:
        selection = LRCT{top, left, bottom, right};
        break;
    case ShtSelCols:
        selection = LRCT{-1, left, rows, right};
        break;
    case ShtSelRows:
        selection = LRCT{top, -1, bottom, cols};
        break;
    case ShtSelAll:
        selection = LRCT{-1, -1, 0x7FFF, 0x7FFF};
        break;
    default:
        kind = ShtSelNone;
        break;
    }
    if (kind == shtSelKind && selection.top == shtSel.top && selection.left == shtSel.left &&
        selection.bottom == shtSel.bottom && selection.right == shtSel.right)
        return 0;
    DbgTrace("Sht", "CellSelect: Type: %d  sRow %ld  sCol %ld  eRow %ld  eCol %ld",
             static_cast<int>(kind), selection.top, selection.left, selection.bottom,
             selection.right);
    // What either selection covers alone is drawn again; the kind decides the headings'
    // look, so a change of kind repaints both.
    LRCT parts[8];
    short count = 0;
    if (kind == shtSelKind) {
        count = UtlRectIntersectInvert(parts, &shtSel, &selection);
    } else {
        parts[count++] = shtSel;
        parts[count++] = selection;
    }
    for (short i = 0; i < count; ++i) {
        const LRCT& part = parts[i];
        // An empty selection is 0, 0, 0, 0 and is skipped here. The ends are lowered by one
        // because ShtCellInvalidate is given the last row and column, not the ones after them.
        if (part.top < part.bottom && part.left < part.right)
            ShtCellInvalidate(static_cast<short>(part.top), static_cast<short>(part.left),
                              static_cast<short>(part.bottom - 1),
                              static_cast<short>(part.right - 1));
    }
    shtSelKind = kind;
    shtSel = selection;
    shtAnchorRow = anchorRow;
    shtAnchorCol = anchorCol;
    return 1;
}

// Turns the half-open rectangle into first and last indices within the sheet. With everything
// selected in a sheet of 10 rows, the rows come out as 0 and 9. With no selection all four results
// are 0, which looks like the first cell, so the returned kind has to be checked. Null pointers
// are skipped.
eShtSelect ShtSheet::ShtSheetSelectGet(short* startRow, short* startCol, short* endRow,
                                       short* endCol) {
    const short rows = shtRows ? shtRows->Count() : 0;
    const short cols = shtCols ? shtCols->Count() : 0;
    if (startRow)
        *startRow = clampIndex(shtSel.top, rows);
    if (startCol)
        *startCol = clampIndex(shtSel.left, cols);
    if (endRow)
        *endRow = clampIndex(shtSel.bottom - 1, rows);
    if (endCol)
        *endCol = clampIndex(shtSel.right - 1, cols);
    return shtSelKind;
}

void ShtSheet::ShtSheetSelectSet(eShtSelect kind, short startRow, short startCol, short endRow,
                                 short endCol) {
    if (!shtRows)
        return;
    const short rows = shtRows->Count();
    const short cols = shtCols->Count();
    ShtEditEnd(-1, -1);
    // The first call sets the anchor at the start cell, the second stretches the selection from it
    // to the end cell, so start and end may come in either order. The results are dropped:
    // ShtUserSelect is not called from here.
    ShtSelectRange(kind, clampIndex(startRow, rows), clampIndex(startCol, cols), 0);
    ShtSelectRange(kind, clampIndex(endRow, rows), clampIndex(endCol, cols), 1);
}

// Steps through the selected cells row by row, with the caller's row and col as the only state.
// Start both at -1: for rows 2 to 3 and columns 1 to 2 the calls give (2,1), (2,2), (3,1), (3,2),
// then 0 with the pair left at (4,1). Starting at 0 would skip column 0 of a selection that begins
// there.
short ShtSheet::ShtSheetSelectNext(short* row, short* col) {
    short top, left, bottom, right;
    if (!row || !col || !selectionCells(&top, &left, &bottom, &right))
        return 0;
    ++*col;
    if (*col < left)
        *col = left;
    if (*col > right) {
        *col = left;
        ++*row;
    }
    if (*row < top)
        *row = top;
    return *row <= bottom ? 1 : 0;
}

// Steps are subtracted, so a positive step goes left or up and a negative one right or down. Only
// one axis may move per call, and the clamp makes a step past the edge stay on the last cell.
// Works only from a single selected cell.
void ShtSheet::ShtSelectMove(short columnStep, short rowStep) {
    if (!shtRows || !singleCell())
        return;
    if (columnStep && rowStep)
        return;
    const short row = clampIndex(shtSel.top - rowStep, shtRows->Count());
    const short col = clampIndex(shtSel.left - columnStep, shtCols->Count());
    ShtCellShow(row, col, rowStep ? ShtCellShowMiddle : ShtCellShowLeave,
                columnStep ? ShtCellShowMiddle : ShtCellShowLeave);
    ShtSelectRange(ShtSelCells, row, col, 0);
}

// ---- Mouse ----

void ShtSheet::WinMouseDown(LPNT* point, short shift, short, short button) {
    if (!shtRows || !point)
        return;
    ShtHit hit;
    ShtHitTest(point->v, point->h, &hit);
    // The right button only reports the place; it changes no selection and starts no drag.
    if (button == 1) {
        ShtUserRightMouseDown(hit.row, hit.col);
        return;
    }
    if (button != 0)
        return;
    short changed = 0;
    switch (hit.code) {
    case ShtHitNone:
        if (!shift)
            changed = ShtSelectRange(ShtSelNone, 0, 0, 0);
        break;
    case ShtHitCellSelect:
        changed = ShtSelectRange(ShtSelCells, hit.row, hit.col, shift);
        break;
    case ShtHitAllSelect:
        changed = ShtSelectRange(shtSelKind == ShtSelAll ? ShtSelNone : ShtSelAll, 0, 0, 0);
        break;
    case ShtHitColSize:
        if (shtColSizeOkay) {
            // The lower limit is the column's left edge plus the least width, so WinMouseUp can
            // recover the left edge by subtracting ColWidthLeast again. Change both places
            // together; rows do the same with shtRowHeightDefault.
            dragStart(ShtHitColSize, hit.col, hit.rect.left + ColWidthLeast, shtClient.right);
            feedbackDraw(dragClamp(point));
        }
        break;
    case ShtHitColSelect:
        changed = ShtSelectRange(ShtSelCols, 0, hit.col, shift);
        // The heading is selected before the drag starts because dragMoveDone moves the selected
        // block, not just the heading that was pressed. Nothing is drawn until the mouse moves.
        if (shtColMoveOkay)
            dragStart(ShtHitColMove, hit.col, shtClient.left, shtClient.right);
        break;
    case ShtHitRowSize:
        if (shtRowSizeOkay) {
            dragStart(ShtHitRowSize, hit.row, hit.rect.top + shtRowHeightDefault, shtClient.bottom);
            feedbackDraw(dragClamp(point));
        }
        break;
    case ShtHitRowSelect:
        changed = ShtSelectRange(ShtSelRows, hit.row, 0, shift);
        if (shtRowMoveOkay)
            dragStart(ShtHitRowMove, hit.row, shtClient.top, shtClient.bottom);
        break;
    default:
        break;
    }
    if (changed)
        ShtUserSelect();
}

void ShtSheet::dragStart(short mode, short index, int32_t low, int32_t high) {
    shtDragMode = mode;
    shtDragIndex = index;
    shtDragMin = low;
    shtDragMax = high;
    shtDragFeedback = 0;
}

// The lower limit is applied last and so wins when the window is too narrow for both: a column
// whose left edge lies near the right border still gets its least width.
int32_t ShtSheet::dragClamp(LPNT* point) {
    int32_t position = dragAxis() == ShtAxisCols ? point->h : point->v;
    if (position > shtDragMax)
        position = shtDragMax;
    if (position < shtDragMin)
        position = shtDragMin;
    return position;
}

// Gives the index before which a block would land, from 0 to Count(). Walks the sizes from the
// first visible element and splits each at its middle: for element 3 lying from 500 to 700,
// position 590 gives 3 and 600 gives 4. A position before the cells gives the first visible
// element; one past the last element gives Count().
short ShtSheet::moveTarget(int32_t position) {
    ShtLine* line = lineOf(dragAxis());
    int32_t low = headingOf(dragAxis());
    const int32_t end = endOf(dragAxis());
    ShtElement* e = line->Current() ? line->Current() : line->First();
    if (position < low)
        return e ? e->index : 0;
    for (; e && low < end; e = line->After(e)) {
        const int32_t high = low + e->size;
        if (position < high)
            return static_cast<short>(e->index + (position >= (low + high) / 2 ? 1 : 0));
        low = high;
    }
    return e ? e->index : line->Count();
}

// Draws with exclusive-or, so a second call with the same mode, position and direction removes the
// mark. shtDragFeedback flips on each call and tells whether a mark is on the screen; shtDragLast
// keeps where it is, for the call that removes it.
void ShtSheet::feedbackDraw(int32_t position) {
    WinToolGet(&shtToolSaved);
    WinTool invert = shtToolSaved;
    invert.penType = eWinPenFore;
    invert.penWidth = 1;
    invert.widthScaled = 1;
    invert.brushType = eWinBrushFore;
    invert.foreColor = 0x07000000u; // black: inverting twice restores
    invert.drawMode = eWinDrawModeXor;
    WinToolSet(&invert);
    switch (shtDragMode) {
    case ShtHitColSize:
        WinMoveTo(LPNT{shtClient.top, position});
        WinDrawLine(LPNT{shtClient.bottom - Pixel, position});
        break;
    case ShtHitRowSize:
        WinMoveTo(LPNT{position, shtClient.left});
        WinDrawLine(LPNT{position, shtClient.right - Pixel});
        break;
    case ShtHitColMove:
    case ShtHitRowMove: {
        // A triangle on the boundary where the block would land, pointing along the
        // headings in the direction of the move.
        const bool columns = shtDragMode == ShtHitColMove;
        const int32_t heading = columns ? ShtHeadingHeight() : ShtHeadingWidth();
        // The side is a whole multiple of Pixel and at least two of them: a heading of 300 gives
        // 150 / 14 = 10, so 140, while one of 40 gives 1, raised to 2, so 28.
        const int32_t side = std::max<int32_t>(heading / 2 / Pixel, 2) * Pixel;
        const int32_t middle = heading / 2;
        const int32_t reach = shtDragDirection ? side : -side;
        LPNT corners[3];
        if (columns) {
            corners[0] = LPNT{middle, position + reach};
            corners[1] = LPNT{middle - side / 2, position};
            corners[2] = LPNT{middle + side / 2, position};
        } else {
            corners[0] = LPNT{position + reach, middle};
            corners[1] = LPNT{position, middle - side / 2};
            corners[2] = LPNT{position, middle + side / 2};
        }
        WinDrawPolygon(corners, 3);
        break;
    }
    default:
        break;
    }
    WinToolSet(&shtToolSaved);
    shtDragFeedback = shtDragFeedback ? 0 : 1;
    shtDragLast = position;
}

void ShtSheet::WinMouseMove(LPNT* point, short, short, short) {
    if (!shtRows || !point)
        return;
    if (!shtDragMode) {
        ShtHit hit;
        ShtHitTest(point->v, point->h, &hit);
        short cursor = CursorArrow;
        if (hit.code == ShtHitColSize && shtColSizeOkay)
            cursor = CursorColSize;
        else if (hit.code == ShtHitRowSize && shtRowSizeOkay)
            cursor = CursorRowSize;
        if (cursor != WinCursorGet())
            WinCursorSet(cursor);
        return;
    }
    int32_t position = dragClamp(point);
    short direction = shtDragDirection;
    if (shtDragMode == ShtHitColMove || shtDragMode == ShtHitRowMove) {
        if (WinCursorGet() != CursorCross)
            WinCursorSet(CursorCross);
        // The marker sits on the boundary before the target.
        const short target = moveTarget(position);
        LRCT rect;
        const bool columns = shtDragMode == ShtHitColMove;
        const short first = columns ? ShtColFirstGet() : ShtRowFirstGet();
        // A target equal to Count() has no element of its own, so past the first visible element
        // the far edge of the one before is used. With first 3, target 5 takes the end of element
        // 4, and target 3 takes the start of element 3.
        const short at = target > first ? static_cast<short>(target - 1) : target;
        if (!(columns ? cellRect(-1, at, &rect) : cellRect(at, -1, &rect)))
            return;
        position = columns ? (target > first ? rect.right : rect.left)
                           : (target > first ? rect.bottom : rect.top);
        direction = target > shtDragIndex ? 1 : 0;
    }
    if (shtDragFeedback && position == shtDragLast && direction == shtDragDirection)
        return;
    // The old mark is removed before shtDragDirection changes, since its shape depends on the
    // direction; the other order would leave traces of the old triangle.
    if (shtDragFeedback)
        feedbackDraw(shtDragLast);
    shtDragDirection = direction;
    feedbackDraw(position);
}

void ShtSheet::WinMouseUp(LPNT* point, short, short, short button) {
    if (!shtRows || !point)
        return;
    if (button == 1) {
        ShtHit hit;
        ShtHitTest(point->v, point->h, &hit);
        ShtUserRightMouseUp(hit.row, hit.col);
        return;
    }
    const short mode = shtDragMode;
    if (!mode)
        return;
    const int32_t position = dragClamp(point);
    shtDragMode = 0;
    if (shtDragFeedback) {
        // feedbackDraw picks the shape by the drag mode, so the mode is put back just while the
        // last mark is removed.
        shtDragMode = mode;
        feedbackDraw(shtDragLast);
        shtDragMode = 0;
    }
    WinCursorSet(CursorArrow);
    ShtEditEnd(-1, -1);
    switch (mode) {
    case ShtHitColSize:
        if (ShtElement* col = colFind(shtDragIndex, 0)) {
            // Everything from this column to the right shifts with its width, so the area is
            // invalidated once under the old size and once under the new.
            ShtCellInvalidate(-1, shtDragIndex, 0x7FFF, 0x7FFF);
            // shtDragMin less ColWidthLeast is the column's left edge. With the edge at 1000 the
            // limit was 1250, so a release at 1600 gives 600, and one at 1100 is clamped to 1250
            // and gives 250.
            col->size = static_cast<short>(position - (shtDragMin - ColWidthLeast));
            ShtCellInvalidate(-1, shtDragIndex, 0x7FFF, 0x7FFF);
            rangeSet(ShtAxisCols);
        }
        break;
    case ShtHitRowSize:
        if (ShtElement* row = rowFind(shtDragIndex, 0)) {
            ShtCellInvalidate(shtDragIndex, -1, 0x7FFF, 0x7FFF);
            row->size = static_cast<short>(position - (shtDragMin - shtRowHeightDefault));
            ShtCellInvalidate(shtDragIndex, -1, 0x7FFF, 0x7FFF);
            rangeSet(ShtAxisRows);
        }
        break;
    case ShtHitColMove:
    case ShtHitRowMove:
        // dragMoveDone reads the mode to tell columns from rows, so it is set again for the call.
        shtDragMode = mode;
        dragMoveDone(point);
        shtDragMode = 0;
        break;
    default:
        break;
    }
}

void ShtSheet::dragMoveDone(LPNT* point) {
    const bool columns = shtDragMode == ShtHitColMove;
    short target = moveTarget(dragClamp(point));
    short top, left, bottom, right;
    if (!selectionCells(&top, &left, &bottom, &right))
        return;
    const short first = columns ? left : top;
    const short last = columns ? right : bottom;
    const short count = static_cast<short>(last - first + 1);
    // Moving forward takes the block's first element to the target each time, moving back
    // its last: either way the block keeps its order.
    short source = first;
    // moveTarget counts with the block still in place, while a move's target is the index held
    // afterwards, so going forward it drops by one. Columns 2 and 3 dropped before 6 give target
    // 5, and moving 2 to 5 twice leaves them at 4 and 5. Columns 4 and 5 dropped before 1 move 5
    // to 1 twice and end at 1 and 2.
    if (last < target)
        --target;
    else
        source = last;
    // A block dropped where it stands moves nothing: a click on a heading is no move.
    if (source == target)
        return;
    // The module hears of each single move after it is made, so it can repeat the same steps on
    // its own data in the same order; one closing call follows the whole block.
    for (short i = 0; i < count; ++i) {
        if (columns) {
            ShtColMove(source, target);
            DbgTrace("ShtCallback", "Callback: Col Move: %d is now %d", source, target);
            ShtUserColMove(source, target);
        } else {
            ShtRowMove(source, target);
            DbgTrace("ShtCallback", "Callback: Row Move: %d is now %d", source, target);
            ShtUserRowMove(source, target);
        }
    }
    if (columns)
        ShtUserColMoveDone();
    else
        ShtUserRowMoveDone();
}

void ShtSheet::WinMouseDbl(LPNT* point, short, short, short button) {
    if (!shtRows || !point || button != 0 || shtDragMode)
        return;
    ShtHit hit;
    if (ShtHitTest(point->v, point->h, &hit) != ShtHitCellSelect)
        return;
    // Editing starts only when the cell under the mouse is already the whole selection, so a
    // double click that follows an extended selection opens no editor.
    if (singleCell() && shtAnchorRow == hit.row && shtAnchorCol == hit.col)
        ShtEditSchedule();
}

// ---- Keys ----

void ShtSheet::WinKey(short code, short shift, short) {
    if (!shtRows)
        return;
    // A protected sheet refuses cut and paste with a beep.
    if (code == KeyCopy || code == KeyCut || code == KeyPaste) {
        if (code == KeyCopy)
            ShtSheetCopy();
        else if (code == KeyCut)
            ShtSheetCut();
        else
            ShtSheetPaste();
        return;
    }
    const bool single = singleCell();
    short columnStep = 0;
    short rowStep = 0;
    // The signs are those ShtSelectMove expects: up and left are positive.
    switch (code) {
    case KeyUp:
        rowStep = 1;
        break;
    case KeyDown:
        rowStep = -1;
        break;
    case KeyRight:
        columnStep = -1;
        break;
    case KeyLeft:
        columnStep = 1;
        break;
    default:
        break;
    }
    if (single && (columnStep || rowStep || code == KeyHome || code == KeyEnd)) {
        // An editor still waiting to open is dropped, so moving on with the arrows does not open
        // one along the way.
        shtEditPending = 0;
        if (columnStep || rowStep)
            ShtSelectMove(columnStep, rowStep);
        WinUpdateDoNow();
        return;
    }
    if (code == KeyPageUp || code == KeyPageDown) {
        WinVScroll(code == KeyPageUp ? SC_PAGE_UP : SC_PAGE_DOWN, 0);
        WinUpdateDoNow();
        return;
    }
    // Unlike the arrows, these keys schedule an edit in the cell they reach, so entry can go on
    // from cell to cell. At the edge of the sheet the selection stays put and that same cell is
    // scheduled.
    if (single && (code == KeyTab || code == KeyBackTab || code == KeyReturn)) {
        if (code == KeyTab)
            ShtSelectMove(-1, 0);
        else if (code == KeyBackTab)
            ShtSelectMove(1, 0);
        else
            ShtSelectMove(0, shift ? 1 : -1);
        ShtEditSchedule();
        WinUpdateDoNow();
    }
}

// ---- In-place editing ----

namespace {

enum : short { EditId = 1, EditLimit = 15000 };
// The editor's flags: Return, focus loss, Escape and the navigation keys end it; a multi-line
// cell takes a line break with Control+Return.
enum : uint16_t { EditFlags = 0x1F00, EditFlagsMultiLine = 0x3F00 };

} // namespace

// The editor normally opens later, from WinIdleExpiry; in a modal layer it opens at once.
void ShtSheet::ShtEditSchedule() {
    shtEditPending = 1;
    if (WinLayerGet() == eWinLayerModal)
        ShtEditStart();
}

void ShtSheet::WinIdleExpiry() {
    if (shtEditPending)
        ShtEditStart();
}

void ShtSheet::ShtEditStart() {
    if (!shtEditPending || !shtRows)
        return;
    // Cleared before the checks below, so a refused edit is not tried again at the next idle
    // expiry.
    shtEditPending = 0;
    DbgTrace("ShtEdit", "EditStart: Starting pending text edit ...");
    if (shtProtected)
        return;
    if (!singleCell()) {
        DbgTrace("ShtEdit", "... can't edit multi-cell selection");
        return;
    }
    const short row = static_cast<short>(shtSel.top);
    const short col = static_cast<short>(shtSel.left);
    // The lookup creates nothing: a cell that does not exist yet is edited as an empty text, and
    // cell stays null through the rest of the method.
    ShtElement* cell = cellFind(row, col, 0);
    if (cell && cell->StateGet(ShtStateProtected)) {
        DbgTrace("ShtEdit", "... can't edit cell");
        return;
    }
    LRCT rect;
    if (!cellRect(row, col, &rect)) {
        DbgTrace("ShtEdit", "... can't edit cell that is off screen");
        return;
    }
    const LPNT corner{rect.top, rect.left};
    const uint16_t flags =
        cell && cell->StateGet(ShtStateMultiLine) ? EditFlagsMultiLine : EditFlags;
    if (!WinEditTextInRectCreate(EditId, corner, eUtlAnchorTopLeft, flags, corner, EditLimit,
                                 cell ? cell->textLength : 0, cell ? cell->text : nullptr))
        return;
    // Recorded only once the editor exists. The cell is remembered by row and column because the
    // selection may have changed by the time the edit ends.
    shtEditActive = 1;
    shtEditRow = row;
    shtEditCol = col;
    shtEditData = cell ? cell->userData : nullptr;
}

// A negative row ends the edit wherever it is; otherwise it ends only if that very cell is being
// edited.
void ShtSheet::ShtEditEnd(short row, short col) {
    if (!shtEditActive)
        return;
    if (row >= 0 && (row != shtEditRow || col != shtEditCol))
        return;
    WinEditTextInRectDestroyAll();
}

void ShtSheet::WinEditTextInRectDone(short, short cancelled, const char* text, short length,
                                     short h, short v) {
    if (!shtEditActive || cancelled) {
        shtEditActive = 0;
        return;
    }
    // Cleared before the text is stored and the module called, so an ShtEditEnd reached from there
    // returns at once. The place is copied for a like reason: a callback that starts another edit
    // would overwrite shtEditRow and shtEditCol.
    shtEditActive = 0;
    const short row = shtEditRow;
    const short col = shtEditCol;
    ShtElement* cell = cellFind(row, col, 0);
    const short oldLength = cell && cell->text ? cell->textLength : 0;
    if (!text || length < 0)
        length = 0;
    short goOn;
    // The bytes are compared only when both lengths are equal and above 0, which also means that
    // cell and its text are not null. A null text counts as length 0 and so empties a cell that
    // had text.
    if (length != oldLength || (length > 0 && memcmp(text, cell->text, length) != 0)) {
        ShtCellSet(row, col, 1, text, length, shtEditData, ShtCellUpdateInval, ShtCellShowLeave,
                   ShtCellShowLeave);
        DbgTrace("ShtCallback", "Callback: Edit: Row %d Col %d", row, col);
        goOn = ShtUserCellChange(row, col);
    } else {
        // An unchanged text moves on only if there was one, so leaving an empty cell empty ends
        // the run of edits. After a change, the module's answer decides.
        goOn = oldLength > 0 ? 1 : 0;
    }
    // Without a step the edit just ends; with one, the neighbouring cell is selected and its
    // editor scheduled, which carries the entry along a row or column.
    if (goOn && (h || v)) {
        ShtSelectMove(h, v);
        ShtEditSchedule();
    }
}
