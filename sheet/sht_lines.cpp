// The operations on whole rows and columns: adding, deleting, clearing, moving, headings and
// flags. A row is an element of the row line holding its cells; a column is an element of the
// column line, and its cells sit at its index in every row that reaches it.
#include "foundation/debug/dbg_trace.h"
#include "sheet/sht_sheet.h"

// Inserts, deletes, clears and moves whole rows or columns, and reads and sets their headings and
// flags. The paired row and column methods that change something share one line method, told the
// axis by its first argument. Adding, deleting and moving first end any running edit, then change
// the row or column line; for columns they repeat the change in the rows it touches, so that cells
// stay under their headings. They finish by setting shtDirty, invalidating what shifted and
// renewing the scroll range. Clearing works cell by cell instead and lets a callback stop it.
short ShtSheet::lineAdd(eShtAxis axis, short index) {
    ShtLine* line = lineOf(axis);
    if (!line)
        return 0;
    ShtEditEnd(-1, -1);
    // With -1 the new line goes in at the selection's start, or after the last line when nothing
    // is selected; a negative start counts as 0.
    if (index == -1) {
        const int32_t first = axis == ShtAxisRows ? shtSel.top : shtSel.left;
        index =
            shtSelKind == ShtSelNone ? line->Count() : static_cast<short>(first < 0 ? 0 : first);
    }
    if (!line->Insert(index, defaultOf(axis)))
        return 0;
    if (axis == ShtAxisCols)
        for (ShtElement* e = shtRows->First(); e; e = shtRows->After(e)) {
            ShtLine* row = static_cast<ShtLine*>(e);
            // A row that ends before the index has nothing to shift. With cells 0 to 2, a column
            // inserted at 1 moves cells 1 and 2 to 2 and 3; one inserted at 3 leaves the row
            // alone.
            if (row->Count() > index)
                row->Insert(index, shtColWidthDefault);
        }
    shtDirty = 1;
    invalidateFrom(axis, index);
    rangeSet(axis);
    return 1;
}

short ShtSheet::ShtRowAdd(short row) {
    return lineAdd(ShtAxisRows, row);
}

short ShtSheet::ShtColAdd(short col) {
    return lineAdd(ShtAxisCols, col);
}

// Answers 1 when at least one line went, even if fewer existed than were asked for.
short ShtSheet::lineDel(eShtAxis axis, short index) {
    ShtLine* line = lineOf(axis);
    if (!line)
        return 0;
    ShtEditEnd(-1, -1);
    short times = 1;
    if (index == -1) {
        short top, left, bottom, right;
        if (!selectionCells(&top, &left, &bottom, &right))
            return 0;
        index = axis == ShtAxisRows ? top : left;
        // The corners are inclusive, hence the + 1: rows 2 to 4 make three deletions.
        times = static_cast<short>(axis == ShtAxisRows ? bottom - top + 1 : right - left + 1);
    }
    short deleted = 0;
    for (; deleted < times; ++deleted) {
        // Each removal closes the gap, so the same index names the next line to go: for rows 2 to
        // 4, Remove(2) runs three times.
        ShtElement* element = line->Remove(index);
        if (!element)
            break;
        if (axis == ShtAxisRows) {
            // Dirty bits must leave shtDirtyCells before the element is deleted, or the sheet
            // would stay dirty for cells that no longer exist.
            dirtyForgetRow(static_cast<ShtLine*>(element));
        } else {
            dirtyForget(element);
            for (ShtElement* e = shtRows->First(); e; e = shtRows->After(e)) {
                // A shorter row may have no cell here; dirtyForget and delete both accept null.
                ShtElement* cell = static_cast<ShtLine*>(e)->Remove(index);
                dirtyForget(cell);
                delete cell;
            }
        }
        delete element;
    }
    if (!deleted)
        return 0;
    shtDirty = 1;
    invalidateFrom(axis, index);
    rangeSet(axis);
    return 1;
}

short ShtSheet::ShtRowDel(short row) {
    return lineDel(ShtAxisRows, row);
}

short ShtSheet::ShtColDel(short col) {
    return lineDel(ShtAxisCols, col);
}

// The cell must not be null. A protected one is left untouched and answered with 0, so lineClear
// makes no callback for it.
short ShtSheet::cellClearOne(ShtElement* cell) {
    if (cell->StateGet(ShtStateProtected))
        return 0;
    dirtyBitSet(cell, 1);
    cell->TextSet(0, nullptr, 0);
    cell->mark = 0;
    cell->markColor = 0;
    return 1;
}

// Answers 0 when the line does not exist or the callback stopped the clearing, so cells may
// already be empty after a 0. The change is recorded in each cell's dirty bit, not in shtDirty.
short ShtSheet::lineClear(eShtAxis axis, short index) {
    if (!elementFind(axis, index, 0))
        return 0;
    ShtEditEnd(-1, -1);
    const bool rows = axis == ShtAxisRows;
    short result = 1;
    // The callback may change the sheet: the row and the cell are looked up again each time.
    for (short along = 0; result; ++along) {
        ShtLine* line = rowFind(rows ? index : along, 0);
        if (!line)
            break;
        ShtElement* cell = line->Find(rows ? along : index, 0, 0);
        // In a row the first missing cell is the end. In a column it only means a short row, and
        // later rows may still reach the column, so that walk ends with the rows.
        if (!cell && rows)
            break;
        if (!cell || !cellClearOne(cell))
            continue;
        DbgTrace("ShtCallback", "Callback: %s Clear: Row %d Col %d", rows ? "Row" : "Col",
                 line->index, cell->index);
        result = ShtProgCellChange(line->index, cell->index);
    }
    ShtProgCellChangeDone(result);
    if (rows)
        ShtCellInvalidate(index, 0, index, 0x7FFF);
    else
        ShtCellInvalidate(0, index, 0x7FFF, index);
    return result;
}

short ShtSheet::ShtRowClear(short row) {
    return lineClear(ShtAxisRows, row);
}

short ShtSheet::ShtColClear(short col) {
    return lineClear(ShtAxisCols, col);
}

short ShtSheet::lineMove(eShtAxis axis, short from, short to) {
    ShtLine* line = lineOf(axis);
    if (!line || from == to || from < 0 || to < 0)
        return 0;
    ShtEditEnd(-1, -1);
    if (!line->Move(from, to, defaultOf(axis)))
        return 0;
    if (axis == ShtAxisCols)
        for (ShtElement* e = shtRows->First(); e; e = shtRows->After(e)) {
            ShtLine* row = static_cast<ShtLine*>(e);
            // A missing cell moving past the end of its row changes nothing.
            if (from >= row->Count() && to >= row->Count())
                continue;
            // Reached when at least one index lies within the row. With three cells, moving 1 to 5
            // takes a cell past the end and 5 to 1 brings in a missing one; 4 to 6 is skipped.
            row->Move(from, to, shtColWidthDefault);
        }
    // The selection is kept as indices, which may now name other rows or columns.
    ShtSelectRange(ShtSelNone, 0, 0, 0);
    shtDirty = 1;
    // Only the lines between the two indices shift: moving 5 to 2 repaints 2 to 5, headings
    // included.
    const short low = from < to ? from : to;
    const short high = from < to ? to : from;
    if (axis == ShtAxisRows)
        ShtCellInvalidate(low, -1, high, 0x7FFF);
    else
        ShtCellInvalidate(-1, low, 0x7FFF, high);
    rangeSet(axis);
    return 1;
}

short ShtSheet::ShtRowMove(short from, short to) {
    return lineMove(ShtAxisRows, from, to);
}

short ShtSheet::ShtColMove(short from, short to) {
    return lineMove(ShtAxisCols, from, to);
}

namespace {

// The text is the element's own storage, not a copy. The result tells a missing element from one
// with an empty heading, since both may give length 0.
short headingGet(ShtElement* element, char*& text, short& length, void*& data) {
    text = element ? element->text : nullptr;
    length = element ? element->textLength : 0;
    data = element ? element->userData : nullptr;
    return element ? 1 : 0;
}

} // namespace

short ShtSheet::ShtRowHeadingGet(short row, char*& text, short& length, void*& data) {
    return headingGet(rowFind(row, 0), text, length, data);
}

short ShtSheet::ShtColHeadingGet(short col, char*& text, short& length, void*& data) {
    return headingGet(colFind(col, 0), text, length, data);
}

short ShtSheet::lineHeadingSet(eShtAxis axis, short index, const char* text, short length,
                               void* data) {
    ShtLine* line = lineOf(axis);
    // Taken before elementFind, which may lengthen the line; the scroll range is renewed only if
    // it did.
    const short countBefore = line ? line->Count() : 0;
    ShtElement* heading = elementFind(axis, index, 1);
    if (!heading)
        return 0;
    heading->TextSet(1, text, length);
    heading->userData = data;
    shtDirty = 1;
    if (axis == ShtAxisRows)
        ShtCellInvalidate(index, -1, index, -1);
    else
        ShtCellInvalidate(-1, index, -1, index);
    // The line cannot be null here: elementFind would have found nothing and the method would have
    // returned.
    if (line->Count() > countBefore)
        rangeSet(axis);
    return 1;
}

short ShtSheet::ShtRowHeadingSet(short row, const char* text, short length, void* data) {
    return lineHeadingSet(ShtAxisRows, row, text, length, data);
}

short ShtSheet::ShtColHeadingSet(short col, const char* text, short length, void* data) {
    return lineHeadingSet(ShtAxisCols, col, text, length, data);
}

// Stores the flags without setting shtDirty or repainting, but may still create the row or column.
short ShtSheet::lineFlagsSet(eShtAxis axis, short index, short flags) {
    ShtLine* line = lineOf(axis);
    const short countBefore = line ? line->Count() : 0;
    ShtElement* heading = elementFind(axis, index, 1);
    if (!heading)
        return 0;
    heading->flags = flags;
    if (line->Count() > countBefore)
        rangeSet(axis);
    return 1;
}

// Looks up without creating, so reading never grows the sheet. A 0 may mean no flags or no row.
short ShtSheet::ShtRowFlagsGet(short row) {
    ShtElement* heading = rowFind(row, 0);
    return heading ? heading->flags : 0;
}

short ShtSheet::ShtRowFlagsSet(short row, short flags) {
    return lineFlagsSet(ShtAxisRows, row, flags);
}

short ShtSheet::ShtColFlagsGet(short col) {
    ShtElement* heading = colFind(col, 0);
    return heading ? heading->flags : 0;
}

short ShtSheet::ShtColFlagsSet(short col, short flags) {
    return lineFlagsSet(ShtAxisCols, col, flags);
}
