// The operations on the whole sheet or its selection: clearing, filling, sorting, sizing and
// the exchange of texts.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "foundation/debug/dbg_trace.h"
#include "sheet/sht_sheet.h"
#include "sheet/sht_sort.h"

namespace {

// Works on blocks of cells: clears and fills them, sorts the rows, fits sizes to the texts, and
// turns cells into tab-separated text and back. The bounds it loops over come from selectionCells
// or rangeCells and are inclusive. Where cell texts change, an open edit is ended first, each
// changed cell is reported through ShtProgCellChange, a zero answer ends the run, and
// ShtProgCellChangeDone gets the last answer before the area is invalidated. Sorting and sizing
// shift whole rows or columns instead, so they set scroll ranges anew and invalidate the whole
// window.
enum : short { CursorArrow = 1020, CursorSpinFirst = 1050 };
enum : uint32_t { BufferLimit = 64000 };

} // namespace

// Zero means there are no usable bounds. The early return leaves the four results unwritten, so
// callers test the answer before reading them. The ends are inclusive, unlike those of shtSel,
// which painting compares as exclusive.
short ShtSheet::selectionCells(short* top, short* left, short* bottom, short* right) {
    if (shtSelKind == ShtSelNone || !shtRows)
        return 0;
    eShtSelect kind = ShtSheetSelectGet(top, left, bottom, right);
    return kind != ShtSelNone && shtRows->Count() > 0 && shtCols->Count() > 0 ? 1 : 0;
}

// The whole-sheet branch reads shtRows without a test, so callers check it first. Three rows by
// two columns give 0, 0, 2, 1; an empty axis gives an end of -1 and the result 0.
short ShtSheet::rangeCells(short selectionOnly, short* top, short* left, short* bottom,
                           short* right) {
    if (selectionOnly)
        return selectionCells(top, left, bottom, right);
    *top = 0;
    *left = 0;
    *bottom = static_cast<short>(shtRows->Count() - 1);
    *right = static_cast<short>(shtCols->Count() - 1);
    return *bottom >= 0 && *right >= 0 ? 1 : 0;
}

// Hands over four consecutive cursor ids, 1050 to 1053. Whoever starts the spin must reach
// spinStop on the way out, or the arrow is not set again.
void ShtSheet::spinStart() {
    WinCursorSpinSet(CursorSpinFirst, CursorSpinFirst + 1, CursorSpinFirst + 2,
                     CursorSpinFirst + 3);
    WinCursorSpin();
}

void ShtSheet::spinStop() {
    WinCursorSet(CursorArrow);
}

short ShtSheet::ShtSheetClear(short selectionOnly, short headings) {
    short top, left, bottom, right;
    if (!shtRows || !rangeCells(selectionOnly, &top, &left, &bottom, &right))
        return 0;
    ShtEditEnd(-1, -1);
    spinStart();
    short result = 1;
    for (short r = top; r <= bottom && result; ++r) {
        for (short c = left; c <= right && result; ++c) {
            ShtLine* line = rowFind(r, 0);
            if (!line)
                break;
            ShtElement* cell = line->Find(c, 0, 0);
            if (!cell)
                break;
            // A zero here means no callback for this cell; the loop just goes on with the next
            // column.
            if (!cellClearOne(cell))
                continue;
            WinCursorSpin();
            DbgTrace("ShtCallback", "Callback: Sheet Clear: Row %d Col %d", line->index,
                     cell->index);
            result = ShtProgCellChange(line->index, cell->index);
        }
    }
    if (headings) {
        for (short r = top; r <= bottom; ++r)
            if (ShtElement* heading = rowFind(r, 0))
                heading->TextSet(0, nullptr, 0);
        for (short c = left; c <= right; ++c)
            if (ShtElement* heading = colFind(c, 0))
                heading->TextSet(0, nullptr, 0);
    }
    ShtProgCellChangeDone(result);
    // A start of -1 makes invalidSpan begin at 0, which takes in the heading band. The span then
    // runs on through bottom and right.
    ShtCellInvalidate(headings ? -1 : top, headings ? -1 : left, bottom, right);
    spinStop();
    return result;
}

short ShtSheet::ShtSheetFillDown(short headings) {
    return fill(1, headings);
}

short ShtSheet::ShtSheetFillRight(short headings) {
    return fill(0, headings);
}

// One loop serves both directions by swapping the roles of the axes. Filling down a selection of
// rows 2 to 5 and columns 1 to 3 gives source 2, targets 3 to 5 and lanes 1 to 3; filling right
// gives source 1, targets 2 and 3 and lanes 2 to 5. A selection one line deep has no targets and
// changes nothing.
short ShtSheet::fill(short down, short headings) {
    short top, left, bottom, right;
    if (!selectionCells(&top, &left, &bottom, &right))
        return 0;
    // A whole row or column of a virtual sheet has no end to fill to.
    if (shtSelKind != ShtSelCells && shtVirtual)
        return 0;
    ShtEditEnd(-1, -1);
    // Along the fill: the source index and the targets; across it: the lanes filled.
    const short source = down ? top : left;
    const short last = down ? bottom : right;
    const short laneFirst = down ? left : top;
    const short laneLast = down ? right : bottom;
    short result = 1;
    for (short lane = laneFirst; lane <= laneLast && result; ++lane) {
        for (short at = static_cast<short>(source + 1); at <= last && result; ++at) {
            ShtElement* from = down ? cellFind(source, lane, 0) : cellFind(lane, source, 0);
            ShtElement* cell = down ? cellFind(at, lane, 1) : cellFind(lane, at, 1);
            // Protected cells are passed over without a callback, and the lane goes on behind
            // them.
            if (!cell || cell->StateGet(ShtStateProtected))
                continue;
            // A source cell that is not found gives null text and length 0, so its targets lose
            // their texts rather than keep them.
            cell->TextSet(1, from ? from->text : nullptr, from ? from->textLength : 0);
            dirtyBitSet(cell, 1);
            const short row = down ? at : lane;
            const short col = down ? lane : at;
            DbgTrace("ShtCallback", "Callback: Fill: Row %d Col %d", row, col);
            // The new text is already in the cell when the callback is asked. A zero stops both
            // loops, but nothing here takes the text back.
            result = ShtProgCellChange(row, col);
        }
    }
    ShtProgCellChangeDone(result);
    if (headings && result) {
        ShtElement* from = down ? rowFind(source, 0) : colFind(source, 0);
        for (short at = static_cast<short>(source + 1); at <= last; ++at) {
            ShtElement* heading = down ? rowFind(at, 0) : colFind(at, 0);
            if (!heading)
                continue;
            heading->TextSet(1, from ? from->text : nullptr, from ? from->textLength : 0);
            dirtyBitSet(heading, 1);
        }
    }
    if (down)
        ShtCellInvalidate(headings ? -1 : top, left, bottom, right);
    else
        ShtCellInvalidate(top, headings ? -1 : left, bottom, right);
    return result;
}

// The row elements themselves are moved, not copied: from shtRows to a list, through a vector into
// the tree, then flattened into another list and appended to shtRows again. Each row therefore
// takes its cells, size and heading text along.
void ShtSheet::ShtSheetSort(eShtSort by) {
    if (!shtRows)
        return;
    ShtEditEnd(-1, -1);
    // The selection is kept as positions, which would cover other rows after the sort, so it is
    // dropped first.
    ShtSelectRange(ShtSelNone, 0, 0, 0);
    spinStart();
    DoubleList taken;
    shtRows->RemoveAll(&taken);
    std::vector<DoubleListElement*> rows;
    rows.reserve(static_cast<size_t>(taken.NumberOfElements()));
    while (DoubleListElement* row = taken.First()) {
        // A row leaves its list before the tree takes it; in between, only the vector holds its
        // pointer.
        taken.Detach(row);
        rows.push_back(row);
    }
    // The tree has no balancing of its own: the rows go in middle first, halves after, so
    // that a sheet already in order (or in reverse) builds a tree of even depth rather than
    // one long chain.
    RowSortTree byCells;
    RowHeaderSortTree byHeadings;
    SortTree& tree = by == ShtSortHeadings ? static_cast<SortTree&>(byHeadings) : byCells;
    std::vector<std::pair<size_t, size_t>> spans;
    if (!rows.empty())
        spans.emplace_back(0, rows.size());
    // The spans serve as a queue that grows while it is read. Seven rows start as 0 to 7 with the
    // end exclusive, so row 3 goes in first, then 1 and 5 from the halves, then 0, 2, 4 and 6.
    for (size_t next = 0; next < spans.size(); ++next) {
        // The pair is copied, not referenced, because emplace_back below may move the vector's
        // storage.
        const auto [low, high] = spans[next];
        const size_t middle = low + (high - low) / 2;
        tree.Insert(rows[middle]);
        if (low < middle)
            spans.emplace_back(low, middle);
        if (middle + 1 < high)
            spans.emplace_back(middle + 1, high);
    }
    DoubleList sorted;
    tree.Flatten(&sorted);
    shtRows->AppendAll(&sorted);
    WinRectInvalidate(nullptr);
    ShtCellShow(0, 0, ShtCellShowFirst, ShtCellShowFirst);
    shtDirty = 1;
    // Rows of different heights may now stand at the end, and the scroll range is fitted back from
    // there.
    rangeSet(ShtAxisRows);
    spinStop();
}

// Each axis is left alone, set to its default or fitted to the largest text, heading included. The
// heading width goes first, so Half and Default take effect even on a sheet without cells.
void ShtSheet::ShtSheetAutoSize(eShtAutoSize rows, eShtAutoSize cols, eShtHeaderSize header) {
    if (!shtRows)
        return;
    if (header == ShtHeaderSizeHalf)
        shtRows->size = static_cast<short>(shtColWidthDefault / 2);
    else if (header == ShtHeaderSizeDefault)
        shtRows->size = shtColWidthDefault;
    if (shtRows->Count() == 0 || shtCols->Count() == 0)
        return;
    if (rows == ShtAutoSizeLeave && cols == ShtAutoSizeLeave && header == ShtHeaderSizeLeave)
        return;
    spinStart();
    WinFontSet(&shtFont);
    const LPNT origin{0, 0};
    LRCT box;
    if (rows != ShtAutoSizeLeave) {
        for (ShtElement* row = shtRows->First(); row; row = shtRows->After(row)) {
            // Starting from zero lets a row shrink, since the cells below only ever raise the
            // size. Zero also marks a row for which nothing was measured.
            row->size = 0;
            if (rows == ShtAutoSizeFit) {
                WinSizeTextInRect(&box, origin, eUtlAnchorTopLeft, 0, row->textLength, row->text);
                row->size = static_cast<short>(box.bottom - box.top);
            }
        }
    }
    if (cols != ShtAutoSizeLeave) {
        for (ShtElement* col = shtCols->First(); col; col = shtCols->After(col)) {
            col->size = 0;
            if (cols == ShtAutoSizeFit) {
                WinSizeTextInRect(&box, origin, eUtlAnchorTopLeft, 0, col->textLength, col->text);
                col->size = static_cast<short>(box.right - box.left + 200);
            }
        }
    }
    for (ShtElement* e = shtRows->First(); e; e = shtRows->After(e)) {
        ShtLine* row = static_cast<ShtLine*>(e);
        WinCursorSpin();
        if (header == ShtHeaderSizeFit && row->textLength > 0) {
            const int32_t width = WinTextWidth(row->text, row->textLength) + 200;
            // Fitting only widens the row headings: a text 1500 wide asks for 1700 and replaces a
            // width of 1400, but not one of 1800.
            if (width > shtRows->size)
                shtRows->size = static_cast<short>(width);
        }
        ShtElement* col = shtCols->First();
        for (ShtElement* cell = row->First(); cell && col;
             cell = row->After(cell), col = shtCols->After(col)) {
            int32_t height = 0;
            int32_t width = 0;
            // One measurement serves both axes. It is skipped when neither is fitted, as the
            // defaults need no text.
            if (rows == ShtAutoSizeFit || cols == ShtAutoSizeFit)
                WinSizeTextInRect(&box, origin, eUtlAnchorTopLeft, 0, cell->textLength, cell->text);
            if (rows == ShtAutoSizeFit)
                height = box.bottom - box.top;
            else if (rows == ShtAutoSizeDefault)
                height = shtRowHeightDefault;
            if (cols == ShtAutoSizeFit)
                width = box.right - box.left + 200;
            else if (cols == ShtAutoSizeDefault)
                width = shtColWidthDefault;
            if (rows != ShtAutoSizeLeave && height > row->size)
                row->size = static_cast<short>(height);
            if (cols != ShtAutoSizeLeave && width > col->size)
                col->size = static_cast<short>(width);
        }
    }
    // Lines still at zero, such as those without cells, get the default. This runs for an axis
    // that was to be left alone too, so a zero size there does not survive.
    for (ShtElement* row = shtRows->First(); row; row = shtRows->After(row))
        if (row->size == 0)
            row->size = shtRowHeightDefault;
    for (ShtElement* col = shtCols->First(); col; col = shtCols->After(col))
        if (col->size == 0)
            col->size = shtColWidthDefault;
    rangeSet(ShtAxisRows);
    rangeSet(ShtAxisCols);
    WinRectInvalidate(nullptr);
    spinStop();
}

// On success the caller owns the block and releases it with free. The text has no closing zero;
// size tells its length. A range without cells returns 1 with a null buffer, so callers test both.
// Two rows of a, b and c, d give a, tab, b, return, c, tab, d, return: 8 bytes.
short ShtSheet::ShtSheetToBuffer(char*& buffer, unsigned short& size, short selectionOnly) {
    buffer = nullptr;
    size = 0;
    if (!shtRows)
        return 0;
    short top, left, bottom, right;
    if (!rangeCells(selectionOnly, &top, &left, &bottom, &right))
        return 1;

    // Counted first, then filled: the block is exactly the size of the text.
    uint32_t length = 0;
    // The second pass writes without a bounds check, so both passes must branch alike: whatever is
    // written there has to be counted here under the same condition.
    for (int pass = 0; pass < 2; ++pass) {
        char* out = buffer;
        ShtLine* row = rowFind(top, 0);
        for (short r = top; r <= bottom && row;
             ++r, row = static_cast<ShtLine*>(shtRows->After(row))) {
            ShtElement* cell = row->Find(left, 0, 0);
            for (short c = left; c <= right; ++c) {
                if (c > left) {
                    if (pass == 0)
                        ++length;
                    else
                        *out++ = '\t';
                }
                // The cell pointer moves on only when its column comes up, so gaps keep their
                // tabs: cells at columns 0 and 3 alone give the first text, three tabs and the
                // second text.
                if (cell && cell->index == c) {
                    if (pass == 0)
                        length += static_cast<uint32_t>(cell->TextIsEmpty() ? 0 : cell->textLength);
                    else if (!cell->TextIsEmpty())
                        out = static_cast<char*>(memcpy(out, cell->text, cell->textLength)) +
                              cell->textLength;
                    cell = row->After(cell);
                }
            }
            if (pass == 0)
                ++length;
            else
                *out++ = '\r';
            // Tested after each counted row, before anything is allocated. The limit of 64000 also
            // keeps the length within the unsigned short of size.
            if (pass == 0 && length > BufferLimit)
                return 0;
        }
        if (pass == 0) {
            if (length == 0)
                return 1;
            buffer = static_cast<char*>(malloc(length));
            if (!buffer)
                return 0;
        }
    }
    size = static_cast<unsigned short>(length);
    return 1;
}

// The text a, tab, b, line end, c pasted at row 2, column 1 puts a in 2,1, b in 2,2 and c in 3,1:
// a line end goes back to the starting column, not to column 0.
short ShtSheet::ShtSheetFromBuffer(const char* text, unsigned short size, short atSelection,
                                   short grow) {
    if (!text || size == 0 || !shtRows)
        return 1;
    const short growing = (grow || shtVirtual) ? 1 : 0;
    if (!growing && (shtRows->Count() == 0 || shtCols->Count() == 0))
        return 1;
    short startRow = 0;
    short startCol = 0;
    if (atSelection) {
        short bottom, right;
        if (!selectionCells(&startRow, &startCol, &bottom, &right))
            return 0;
    }
    ShtEditEnd(-1, -1);
    const short rowsBefore = shtRows->Count();
    const short colsBefore = shtCols->Count();
    short row = startRow;
    short col = startCol;
    short lastRow = startRow;
    short lastCol = startCol;
    short result = 1;
    uint32_t at = 0;
    bool fieldDue = true; // a field follows: at the start and after every tab
    // A closing tab still owes an empty field, so the loop runs once more at the end of the text
    // and empties that cell. A closing line end owes nothing and adds no row.
    while (result && (at < size || fieldDue)) {
        const uint32_t begin = at;
        while (at < size && text[at] != '\t' && text[at] != '\r' && text[at] != '\n')
            ++at;
        const uint32_t fieldLength = at - begin;
        const uint32_t longest = ShtLineCapacity;
        // The scan has already passed the whole field, so what exceeds the capacity is dropped and
        // does not spill into the next cell.
        const short length = static_cast<short>(fieldLength > longest ? longest : fieldLength);
        const bool inside = row < shtRows->Count() && col < shtCols->Count();
        // Unless the sheet may grow, fields beyond its last row or column are read past without
        // being stored. The capacity bounds hold in either case.
        ShtElement* cell = (inside || growing) && row >= 0 && col >= 0 && row < ShtLineCapacity &&
                                   col < ShtLineCapacity
                               ? cellFind(row, col, 1)
                               : nullptr;
        if (cell && !cell->StateGet(ShtStateProtected)) {
            dirtyBitSet(cell, 1);
            cell->mark = 0;
            cell->markColor = 0;
            cell->TextSet(1, text + begin, length);
            // Only stored cells widen the area to redraw, so skipped fields do not count.
            if (row > lastRow)
                lastRow = row;
            if (col > lastCol)
                lastCol = col;
            DbgTrace("ShtCallback", "Callback: From Buffer: Row %d Col %d", row, col);
            result = ShtProgCellChange(row, col);
        }
        fieldDue = false;
        if (at >= size)
            break;
        const char separator = text[at++];
        if (separator == '\t') {
            ++col;
            fieldDue = true;
        } else {
            // A carriage return and line feed together end one row.
            if (separator == '\r' && at < size && text[at] == '\n')
                ++at;
            ++row;
            col = startCol;
        }
    }
    ShtProgCellChangeDone(result);
    ShtCellInvalidate(startRow, startCol, lastRow, lastCol);
    // Storing may have added rows. They get their headings and cells drawn from the old count
    // onwards, and the scroll range learns of them.
    if (shtRows->Count() != rowsBefore) {
        invalidateFrom(ShtAxisRows, rowsBefore);
        rangeSet(ShtAxisRows);
    }
    if (shtCols->Count() != colsBefore) {
        invalidateFrom(ShtAxisCols, colsBefore);
        rangeSet(ShtAxisCols);
    }
    return 1;
}
