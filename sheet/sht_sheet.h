// The spreadsheet window: a grid of text cells under a row of column headings and beside a
// column of row headings. A module reads and changes cells, rows and columns through the
// sheet's operations, and learns about the user's selections, edits and moves by overriding
// its callbacks.
//
// Rows and columns exist up to the highest index ever touched: reading beyond them gives
// nothing, changing a cell beyond them makes every missing row, column and cell up to it.
// Row and column indices are 16-bit; -1 stands for the selection where an operation says so.
// Sizes and positions are logical units of the window.
#pragma once

#include <cstdint>

#include "foundation/base/zk_types.h"
#include "graphics/draw/win_tool.h"
#include "graphics/fonts/win_font.h"
#include "sheet/sht_element.h"
#include "window/win_window.h"

enum eShtSelect : int32_t {
    ShtSelNone = 0,
    ShtSelCells = 1,
    ShtSelCols = 2,
    ShtSelRows = 3,
    ShtSelAll = 4,
};

enum eShtCellUpdate : int32_t {
    ShtCellUpdateNone = 0,  // change silently
    ShtCellUpdateInval = 1, // invalidate the changed area
    ShtCellUpdateNow = 2,   // invalidate and update at once
};

// Where a row or column is brought by scrolling; any other value leaves the position.
enum eShtCellShow : int32_t {
    ShtCellShowLeave = 0,
    ShtCellShowFirst = 1,  // the first visible
    ShtCellShowMiddle = 2, // the middle of the view
    ShtCellShowLast = 3,   // the far edge
};

enum eShtAutoSize : int32_t {
    ShtAutoSizeLeave = 0,
    ShtAutoSizeDefault = 1, // the default height or width
    ShtAutoSizeFit = 2,     // fit to the texts
};

enum eShtHeaderSize : int32_t {
    ShtHeaderSizeLeave = 0,
    ShtHeaderSizeHalf = 1,    // half the default column width
    ShtHeaderSizeDefault = 2, // the default column width
    ShtHeaderSizeFit = 3,     // fit to the row headings' texts
};

enum eShtSort : int32_t {
    ShtSortHeadings = 0, // by the row headings
    ShtSortCells = 1,    // by the rows' cells; so is any other value
};

// What a point of the window is over, and what a press there does.
enum eShtHit : short {
    ShtHitNone = 0,
    ShtHitCellSelect = 1,
    ShtHitAllSelect = 2,
    ShtHitColMove = 3,
    ShtHitColSize = 4,
    ShtHitColSelect = 5,
    ShtHitRowMove = 6,
    ShtHitRowSize = 7,
    ShtHitRowSelect = 8,
};

// The parts of an element a point can be over: none (beyond the last visible element), the
// upper or left half, the lower or right half, and the far edge (within 40 units).
enum : short { ShtPartNone = 0, ShtPartFirstHalf = 1, ShtPartSecondHalf = 2, ShtPartEdge = 3 };

struct ShtHit {
    short row;     // -1 for the heading row
    short rowPart; // ShtPart*
    short col;     // -1 for the heading column
    short colPart;
    LRCT rect; // the element's rectangle
    eShtHit code;
};

// The virtual slot order continues that of WinWindow and is frozen: module libraries are built
// against it.
class ShtSheet : public WinWindow {
public:
    // A window in the parent's layer (the palette layer without a parent) made from the window
    // resource of the module. ShtInited tells whether it worked.
    ShtSheet(TskVezoModule* module, WinWindow* parent, short resource);
    // Empties and destroys the rows and columns.
    ~ShtSheet() override;

    // ---- The sheet's own operations ----
    virtual short ShtInited();
    // End any in-place edit, then move, show (in front) or hide the window.
    virtual void ShtMove(LRCT* rect);
    virtual void ShtShow();
    virtual void ShtHide();
    // Virtual sheets grow rows and columns with the visible area.
    virtual short ShtSheetVirtGet();
    virtual void ShtSheetVirtSet(short flag);
    virtual short ShtSheetGridLinesGet();
    virtual void ShtSheetGridLinesSet(short flag);
    // Stored and reported only.
    virtual short ShtSheetAxisSwapGet();
    virtual void ShtSheetAxisSwapSet(short flag);
    virtual void ShtSheetFontGet(WinFont* font);
    // Also sets the default row height (the font's height) and column width (the width of
    // "1234567890").
    virtual void ShtSheetFontSet(WinFont* font);
    // What the user may drag: moves of rows and columns, sizes of rows and columns.
    virtual void ShtSheetUserMoveOkayGet(short* rows, short* cols);
    virtual void ShtSheetUserMoveOkaySet(short rows, short cols);
    virtual void ShtSheetUserSizeOkayGet(short* rows, short* cols);
    virtual void ShtSheetUserSizeOkaySet(short rows, short cols);
    // Counts of rows and columns; either pointer may be null.
    virtual void ShtSheetSizeGet(short* rows, short* cols);
    // One more than the last row holding a non-empty cell, and one more than the largest
    // position of a non-empty cell in any row.
    virtual void ShtSheetSizeUsedGet(short* rows, short* cols);
    // Removes every row and column.
    virtual void ShtSheetDelete();
    // Empties the unprotected cells of the selection or of the whole sheet, and with
    // `headings` the headings of the rows and columns in the range.
    virtual short ShtSheetClear(short selectionOnly, short headings);
    // Copies the selection's first row (column) into its other rows (columns).
    virtual short ShtSheetFillDown(short headings);
    virtual short ShtSheetFillRight(short headings);
    virtual void ShtSheetSort(eShtSort by);
    virtual void ShtSheetAutoSize(eShtAutoSize rows, eShtAutoSize cols, eShtHeaderSize header);
    // 1 when the dirty flag is set or any element is dirty; setting changes only the flag.
    virtual short ShtSheetDirtyGet();
    virtual void ShtSheetDirtySet(short flag);
    // A protected sheet refuses cut, paste and in-place editing.
    virtual short ShtSheetProtectGet();
    virtual void ShtSheetProtectSet(short flag);
    virtual void ShtSheetUpdateNow();
    // The kind of the selection and its inclusive corners, each limited to the existing rows
    // and columns.
    virtual eShtSelect ShtSheetSelectGet(short* startRow, short* startCol, short* endRow,
                                         short* endCol);
    virtual void ShtSheetSelectSet(eShtSelect kind, short startRow, short startCol, short endRow,
                                   short endCol);
    // Steps (row, col) to the next cell of the selection, row by row; 0 past its end or
    // without a selection.
    virtual short ShtSheetSelectNext(short* row, short* col);
    // The texts of the selection or the whole sheet: cells separated by tabs, every row ended
    // by a carriage return. The buffer is the caller's (free()); 0 without one above 64000
    // bytes or when memory runs out.
    virtual short ShtSheetToBuffer(char*& buffer, unsigned short& size, short selectionOnly);
    // Stores tab- and line-separated fields into the cells from (0, 0) or the selection's
    // top-left cell; `grow` (or a virtual sheet) makes missing rows and columns.
    virtual short ShtSheetFromBuffer(const char* text, unsigned short size, short atSelection,
                                     short grow);
    // The clipboard's text. Copy puts the selection's texts, cells separated by tabs and rows
    // ended by line feeds; cut copies, then empties the selection's unprotected cells. Paste
    // imports the text as ShtSheetFromBuffer does at the selection, growing a virtual sheet.
    // Each beeps and answers 0 when nothing was done; a protected sheet refuses cut and paste.
    virtual short ShtSheetCut();
    virtual short ShtSheetCopy();
    virtual short ShtSheetPaste();

    // An empty row at the index; -1: at the selection's first row, or at the end.
    virtual short ShtRowAdd(short row);
    // One row, or with -1 every selected row.
    virtual short ShtRowDel(short row);
    // Empties every unprotected cell of the row.
    virtual short ShtRowClear(short row);
    virtual short ShtRowMove(short from, short to);
    // 1 when the row exists.
    virtual short ShtRowHeadingGet(short row, char*& text, short& length, void*& data);
    // Makes the row when needed and copies the text.
    virtual short ShtRowHeadingSet(short row, const char* text, short length, void* data);
    virtual short ShtRowFlagsGet(short row);
    virtual short ShtRowFlagsSet(short row, short flags);
    virtual short ShtColAdd(short col);
    virtual short ShtColDel(short col);
    virtual short ShtColClear(short col);
    virtual short ShtColMove(short from, short to);
    virtual short ShtColHeadingGet(short col, char*& text, short& length, void*& data);
    virtual short ShtColHeadingSet(short col, const char* text, short length, void* data);
    virtual short ShtColFlagsGet(short col);
    virtual short ShtColFlagsSet(short col, short flags);

    // Defaults (owned 1, no text, length 0, no data) for a missing cell; always 1.
    virtual short ShtCellGet(short row, short col, short& owned, char*& text, short& length,
                             void*& data);
    // Stores the text (a copy with `copy`, else the caller's pointer) and the data; 1 when the
    // cell exists afterwards.
    virtual short ShtCellSet(short row, short col, short copy, const char* text, short length,
                             void* data, eShtCellUpdate update, eShtCellShow showRow,
                             eShtCellShow showCol);
    // Scrolls the row and the column into view; 0 when nothing can be visible.
    virtual short ShtCellShow(short row, short col, eShtCellShow rowShow, eShtCellShow colShow);
    virtual short ShtCellMarkGet(short row, short col, char& mark, uint32_t& colour);
    virtual short ShtCellMarkSet(short row, short col, char mark, uint32_t colour,
                                 eShtCellUpdate update, eShtCellShow showRow, eShtCellShow showCol);
    virtual short ShtCellMarkClear(short row, short col, eShtCellUpdate update,
                                   eShtCellShow showRow, eShtCellShow showCol);
    // The state bits; getters answer 0 for a missing cell.
    virtual short ShtCellDirtyGet(short row, short col);
    virtual short ShtCellDirtySet(short row, short col, short flag, eShtCellUpdate update,
                                  eShtCellShow showRow, eShtCellShow showCol);
    virtual short ShtCellMultiLineGet(short row, short col);
    virtual short ShtCellMultiLineSet(short row, short col, short flag, eShtCellUpdate update,
                                      eShtCellShow showRow, eShtCellShow showCol);
    virtual short ShtCellProtectGet(short row, short col);
    virtual short ShtCellProtectSet(short row, short col, short flag, eShtCellUpdate update,
                                    eShtCellShow showRow, eShtCellShow showCol);
    virtual eShtCellAlign ShtCellAlignGet(short row, short col);
    virtual short ShtCellAlignSet(short row, short col, eShtCellAlign align, eShtCellUpdate update,
                                  eShtCellShow showRow, eShtCellShow showCol);
    virtual short ShtCellFlagsGet(short row, short col);
    virtual short ShtCellFlagsSet(short row, short col, short flags);

    // ---- Callbacks for the module; the defaults do nothing and go on ----
    // A mouse click changed the selection.
    virtual void ShtUserSelect();
    // An in-place edit changed the cell; 0 stops moving on to the next cell.
    virtual short ShtUserCellChange(short row, short col);
    virtual void ShtUserRightMouseDown(short row, short col);
    virtual void ShtUserRightMouseUp(short row, short col);
    // Each row (column) the user moved, then once after all of them.
    virtual void ShtUserRowMove(short from, short to);
    virtual void ShtUserRowMoveDone();
    virtual void ShtUserColMove(short from, short to);
    virtual void ShtUserColMoveDone();
    // Each cell changed by clearing, filling or pasting; 0 stops the operation there.
    virtual short ShtProgCellChange(short row, short col);
    // After such an operation, with the last result.
    virtual void ShtProgCellChangeDone(short result);

    // ---- Window handlers ----
    void WinCreateDone() override;
    void WinSize(int32_t height, int32_t width) override;
    void WinUpdate(LRCT* rect) override;
    void WinVScroll(e_scroll_ctl what, short position) override;
    void WinHScroll(e_scroll_ctl what, short position) override;
    void WinMouseDown(LPNT* point, short shift, short control, short button) override;
    void WinMouseUp(LPNT* point, short shift, short control, short button) override;
    void WinMouseDbl(LPNT* point, short shift, short control, short button) override;
    void WinMouseMove(LPNT* point, short shift, short control, short button) override;
    void WinKey(short code, short shift, short control) override;
    // Starts an edit that waits for the idle pass.
    void WinIdleExpiry() override;
    // The in-place editor ended: an edited text goes into the cell, and Tab or Return go on to
    // the next cell.
    void WinEditTextInRectDone(short id, short cancelled, const char* text, short length, short h,
                               short v) override;

    // ---- Internal operations (not virtual) ----
    // Invalidates the cells from the start to the end, inclusive; a start of -1 takes the
    // heading in, an end of 0x7FFF reaches to the end.
    void ShtCellInvalidate(short startRow, short startCol, short endRow, short endCol);
    // What the point is over.
    eShtHit ShtHitTest(int32_t v, int32_t h, ShtHit* hit);
    // The first visible row and column.
    short ShtRowFirstGet() { return shtRows ? shtRows->CurrentIndex() : 0; }
    short ShtColFirstGet() { return shtCols ? shtCols->CurrentIndex() : 0; }
    // Height of the column-heading row and width of the row-heading column.
    int32_t ShtHeadingHeight() { return shtCols ? shtCols->size : 0; }
    int32_t ShtHeadingWidth() { return shtRows ? shtRows->size : 0; }
    short ShtRowHeightDefault() const { return shtRowHeightDefault; }
    short ShtColWidthDefault() const { return shtColWidthDefault; }
    // The height of a row or width of a column; the default for a missing one.
    int32_t ShtRowHeightGet(short row);
    int32_t ShtColWidthGet(short col);
    // Changes the selection; 1 when it changed.
    short ShtSelectRange(eShtSelect kind, short row, short col, short extend);
    // Moves a single-cell selection by the steps (a positive step goes up or left).
    void ShtSelectMove(short columnStep, short rowStep);

protected:
    // The two axes: what is said of rows down the window is said of columns across it.
    enum eShtAxis : short { ShtAxisCols = 0, ShtAxisRows = 1 };
    ShtLine* lineOf(eShtAxis axis) { return axis == ShtAxisRows ? shtRows : shtCols; }
    // The heading band before the first element: the column headings' height for rows.
    int32_t headingOf(eShtAxis axis) {
        return axis == ShtAxisRows ? ShtHeadingHeight() : ShtHeadingWidth();
    }
    int32_t endOf(eShtAxis axis) {
        return axis == ShtAxisRows ? shtClient.bottom : shtClient.right;
    }
    int32_t extentOf(eShtAxis axis) {
        return axis == ShtAxisRows ? shtClient.bottom - shtClient.top
                                   : shtClient.right - shtClient.left;
    }
    short defaultOf(eShtAxis axis) {
        return axis == ShtAxisRows ? shtRowHeightDefault : shtColWidthDefault;
    }

    // Rows, columns and cells by index; `create` makes what is missing.
    ShtLine* rowFind(short row, short create);
    ShtElement* colFind(short col, short create);
    ShtElement* elementFind(eShtAxis axis, short index, short create);
    ShtElement* cellFind(short row, short col, short create);
    // Keeps the count of dirty elements with the bit.
    void dirtyBitSet(ShtElement* element, short flag);
    // Forgets the dirty bits of elements about to be destroyed.
    void dirtyForget(ShtElement* element);
    void dirtyForgetRow(ShtLine* row);
    // The common course of the cell setters: find or make the cell, let `change` alter it
    // (returning whether anything changed), mark it dirty, invalidate, show.
    template <typename Change>
    short cellChange(short row, short col, eShtCellUpdate update, eShtCellShow showRow,
                     eShtCellShow showCol, short markDirty, Change change);
    short cellStateGet(short row, short col, short bit);
    // The selection is one cell.
    bool singleCell() const {
        return shtSelKind == ShtSelCells && shtSel.bottom - shtSel.top == 1 &&
               shtSel.right - shtSel.left == 1;
    }
    // The selection limited to the existing rows and columns (inclusive); 0 without one.
    short selectionCells(short* top, short* left, short* bottom, short* right);
    // The selection with `selectionOnly`, else the whole sheet; 0 when that is empty.
    short rangeCells(short selectionOnly, short* top, short* left, short* bottom, short* right);
    // Clears one cell for the clearing operations: 1 when it was cleared.
    short cellClearOne(ShtElement* cell);
    short fill(short down, short headings);
    void spinStart();
    void spinStop();

    // The operations on rows and columns, for either axis.
    short lineAdd(eShtAxis axis, short index);
    short lineDel(eShtAxis axis, short index);
    short lineClear(eShtAxis axis, short index);
    short lineMove(eShtAxis axis, short from, short to);
    short lineHeadingSet(eShtAxis axis, short index, const char* text, short length, void* data);
    short lineFlagsSet(eShtAxis axis, short index, short flags);

    // Scroll ranges, fits (the element that overflows the given percentage of the area,
    // walking forward from or backward to the index), scrolling and virtual growth.
    void rangeSet(eShtAxis axis);
    short fitForward(eShtAxis axis, short index, short percent);
    short fitBackward(eShtAxis axis, short index, short percent);
    void scrollTo(eShtAxis axis, short first);
    void scroll(eShtAxis axis, e_scroll_ctl what, short position);
    void show(eShtAxis axis, short index, eShtCellShow how);
    void grow(eShtAxis axis);
    // Where the elements from start to end lie along the axis, cut to the visible ones.
    void invalidSpan(eShtAxis axis, short start, short end, int32_t* low, int32_t* high);
    // Invalidates everything from the row (column) on, headings included.
    void invalidateFrom(eShtAxis axis, short index);
    // Where a visible element (-1: the heading) lies along the axis; 0 when off screen.
    short visibleSpan(eShtAxis axis, short index, int32_t* low, int32_t* high);
    // The rectangle of a visible cell (row or column -1: the heading); 0 when off screen.
    short cellRect(short row, short col, LRCT* rect);
    // Draws one cell or heading; all drawing stays inside the area being painted.
    void cellDraw(LRCT* rect, ShtElement* element, short heading, short highlighted, short index,
                  LRCT* area);
    struct Metrics {
        int32_t height;
        int32_t leading;
        int32_t ascent;
        int32_t descent;
    };
    // Of the window's current font.
    Metrics metrics();

    // The drag of a boundary or a heading: its start, the pointer's position along the drag,
    // limited to its range; the index a move would land at; the feedback, drawn inverting (a
    // second drawing at the same place takes it away).
    void dragStart(short mode, short index, int32_t low, int32_t high);
    eShtAxis dragAxis() {
        return shtDragMode == ShtHitRowSize || shtDragMode == ShtHitRowMove ? ShtAxisRows
                                                                            : ShtAxisCols;
    }
    int32_t dragClamp(LPNT* point);
    short moveTarget(int32_t position);
    void feedbackDraw(int32_t position);
    void dragMoveDone(LPNT* point);

    // In-place editing: an edit starts at once in a modal sheet, else at the next idle pass;
    // it ends with the editor (for one cell; -1, -1: for any cell).
    void ShtEditSchedule();
    void ShtEditStart();
    void ShtEditEnd(short row, short col);

    // Members, in the order of the design.
    short shtConstructed;
    short shtRowHeightDefault;
    short shtColWidthDefault;
    WinFont shtFont;
    uint32_t shtColorProtected;
    uint32_t shtColorGrid;
    short shtVirtual;
    short shtGridLines;
    short shtAxisSwap;
    short shtColMoveOkay;
    short shtColSizeOkay;
    short shtRowMoveOkay;
    short shtRowSizeOkay;
    short shtProtected;
    short shtDirty;
    int32_t shtDirtyCells;
    ShtLine* shtRows;
    ShtLine* shtCols;
    LRCT shtClient;
    short shtVScrollMin;
    short shtVScrollMax;
    short shtHScrollMin;
    short shtHScrollMax;
    short shtEditPending;
    short shtEditActive;
    short shtEditRow;
    short shtEditCol;
    void* shtEditData;
    eShtSelect shtSelKind;
    LRCT shtSel;
    int32_t shtAnchorRow;
    int32_t shtAnchorCol;
    short shtDragMode;     // 0 none, or ShtHitColMove, ShtHitColSize, ShtHitRowMove, ShtHitRowSize
    short shtDragIndex;    // the row or column dragged
    short shtDragFeedback; // 1 while feedback is on screen
    int32_t shtDragLast;   // where the feedback is
    int32_t shtDragMin;    // the range of the pointer along the drag
    int32_t shtDragMax;
    short shtDragDirection; // the move marker points forward (1) or back (0)
    WinTool shtToolSaved;
};
