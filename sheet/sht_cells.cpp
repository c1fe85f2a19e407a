// The operations on single cells.
#include "sheet/sht_sheet.h"

// Reads and changes single cells of the sheet. Getters look a cell up without making it and answer
// defaults when it is missing. Most setters hand a small function to cellChange, which finds or
// makes the cell, ends a running edit, applies the function, marks the cell dirty, and then
// invalidates, shows and updates as the caller asked. The function tells whether anything really
// changed, and that decides about the invalidation. ShtCellFlagsSet stores its value directly,
// without these steps.
template <typename Change>
short ShtSheet::cellChange(short row, short col, eShtCellUpdate update, eShtCellShow showRow,
                           eShtCellShow showCol, short markDirty, Change change) {
    if (!shtRows)
        return 0;
    // The counts are taken before cellFind, which may add rows or columns when asked to make the
    // cell; the difference afterwards shows which axis grew.
    const short rowsBefore = shtRows->Count();
    const short colsBefore = shtCols->Count();
    ShtElement* cell = cellFind(row, col, 1);
    if (!cell)
        return 0;
    // The edit ends before the change is applied, so the function compares with the cell as
    // ShtEditEnd leaves it.
    ShtEditEnd(row, col);
    const short changed = change(cell);
    // The cell becomes dirty even when the new value equals the old one; changed governs the
    // invalidation alone.
    if (markDirty)
        dirtyBitSet(cell, 1);
    const short newRows = shtRows->Count() > rowsBefore;
    const short newCols = shtCols->Count() > colsBefore;
    if (changed && update != ShtCellUpdateNone) {
        // A grown axis is invalidated from its old end on: if the rows went from 5 to 8, from row
        // 5. The single cell is invalidated only when neither axis grew.
        if (newRows)
            invalidateFrom(ShtAxisRows, rowsBefore);
        if (newCols)
            invalidateFrom(ShtAxisCols, colsBefore);
        if (!newRows && !newCols)
            ShtCellInvalidate(row, col, row, col);
    }
    ShtCellShow(row, col, showRow, showCol);
    // The immediate update comes after the invalidation and ShtCellShow, so it covers what both
    // have left to paint. It runs even when nothing changed.
    if (update == ShtCellUpdateNow)
        ShtSheetUpdateNow();
    // The range follows growth whatever update says, ShtCellUpdateNone included.
    if (newRows)
        rangeSet(ShtAxisRows);
    if (newCols)
        rangeSet(ShtAxisCols);
    // 1 means that the cell was there to be set, not that its value changed.
    return 1;
}

short ShtSheet::ShtCellGet(short row, short col, short& owned, char*& text, short& length,
                           void*& data) {
    // A missing cell yields these defaults and still returns 1, so the result does not tell it
    // from an empty one. For a cell that exists, text is its own pointer and not a copy.
    owned = 1;
    text = nullptr;
    length = 0;
    data = nullptr;
    if (ShtElement* cell = cellFind(row, col, 0)) {
        owned = cell->textOwned;
        text = cell->text;
        length = cell->textLength;
        data = cell->userData;
    }
    return 1;
}

short ShtSheet::ShtCellSet(short row, short col, short copy, const char* text, short length,
                           void* data, eShtCellUpdate update, eShtCellShow showRow,
                           eShtCellShow showCol) {
    return cellChange(row, col, update, showRow, showCol, 1, [&](ShtElement* cell) {
        short changed = cell->TextSet(copy, text, length);
        // Only the pointers are compared: altering the data behind an unchanged pointer does not
        // count as a change and causes no repaint.
        if (cell->userData != data) {
            cell->userData = data;
            changed = 1;
        }
        return changed;
    });
}

// Here the result does tell a missing cell (0) from an unmarked one (1 with mark 0).
short ShtSheet::ShtCellMarkGet(short row, short col, char& mark, uint32_t& colour) {
    ShtElement* cell = cellFind(row, col, 0);
    mark = cell ? cell->mark : 0;
    colour = cell ? cell->markColor : 0;
    return cell ? 1 : 0;
}

short ShtSheet::ShtCellMarkSet(short row, short col, char mark, uint32_t colour,
                               eShtCellUpdate update, eShtCellShow showRow, eShtCellShow showCol) {
    return cellChange(row, col, update, showRow, showCol, 1, [&](ShtElement* cell) {
        // The comparison has to come before the two assignments, which would make it always equal.
        const short changed = cell->mark != mark || cell->markColor != colour;
        cell->mark = mark;
        cell->markColor = colour;
        return changed;
    });
}

// Clearing takes the same path as setting, so a missing cell is made and the cell becomes dirty.
short ShtSheet::ShtCellMarkClear(short row, short col, eShtCellUpdate update, eShtCellShow showRow,
                                 eShtCellShow showCol) {
    return ShtCellMarkSet(row, col, 0, 0, update, showRow, showCol);
}

namespace {

// Sets or clears one state bit; 1 when it changed.
short stateBitSet(ShtElement* cell, short bit, short flag) {
    // Any nonzero flag sets the bit. With state 5 and bit 4, clearing gives 1 and reports a
    // change; setting leaves 5 and reports none.
    const short state =
        flag ? static_cast<short>(cell->state | bit) : static_cast<short>(cell->state & ~bit);
    const short changed = state != cell->state;
    cell->state = state;
    return changed;
}

} // namespace

short ShtSheet::cellStateGet(short row, short col, short bit) {
    ShtElement* cell = cellFind(row, col, 0);
    return cell ? cell->StateGet(bit) : 0;
}

short ShtSheet::ShtCellDirtyGet(short row, short col) {
    return cellStateGet(row, col, ShtStateDirty);
}

short ShtSheet::ShtCellDirtySet(short row, short col, short flag, eShtCellUpdate update,
                                eShtCellShow showRow, eShtCellShow showCol) {
    // markDirty is 0 here, because cellChange would otherwise set the bit again right after a flag
    // of 0 had cleared it.
    return cellChange(row, col, update, showRow, showCol, 0, [&](ShtElement* cell) {
        const short was = cell->StateGet(ShtStateDirty);
        dirtyBitSet(cell, flag);
        return static_cast<short>(was != cell->StateGet(ShtStateDirty));
    });
}

short ShtSheet::ShtCellMultiLineGet(short row, short col) {
    return cellStateGet(row, col, ShtStateMultiLine);
}

short ShtSheet::ShtCellMultiLineSet(short row, short col, short flag, eShtCellUpdate update,
                                    eShtCellShow showRow, eShtCellShow showCol) {
    return cellChange(row, col, update, showRow, showCol, 1,
                      [&](ShtElement* cell) { return stateBitSet(cell, ShtStateMultiLine, flag); });
}

short ShtSheet::ShtCellProtectGet(short row, short col) {
    return cellStateGet(row, col, ShtStateProtected);
}

short ShtSheet::ShtCellProtectSet(short row, short col, short flag, eShtCellUpdate update,
                                  eShtCellShow showRow, eShtCellShow showCol) {
    return cellChange(row, col, update, showRow, showCol, 1,
                      [&](ShtElement* cell) { return stateBitSet(cell, ShtStateProtected, flag); });
}

eShtCellAlign ShtSheet::ShtCellAlignGet(short row, short col) {
    ShtElement* cell = cellFind(row, col, 0);
    return cell ? cell->align : ShtCellAlignLeft;
}

short ShtSheet::ShtCellAlignSet(short row, short col, eShtCellAlign align, eShtCellUpdate update,
                                eShtCellShow showRow, eShtCellShow showCol) {
    return cellChange(row, col, update, showRow, showCol, 1, [&](ShtElement* cell) {
        const short changed = cell->align != align;
        cell->align = align;
        return changed;
    });
}

short ShtSheet::ShtCellFlagsGet(short row, short col) {
    ShtElement* cell = cellFind(row, col, 0);
    return cell ? cell->flags : 0;
}

// The cell is made when missing, but storing flags neither ends an edit nor marks the cell dirty
// nor invalidates it.
short ShtSheet::ShtCellFlagsSet(short row, short col, short flags) {
    ShtElement* cell = cellFind(row, col, 1);
    if (!cell)
        return 0;
    cell->flags = flags;
    return 1;
}
