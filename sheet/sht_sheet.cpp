// The sheet's life cycle, its flags and font, and the lookups every other operation uses.
#include "sheet/sht_sheet.h"

#include <new>

#include "foundation/config/ini.h"
#include "foundation/debug/dbg_trace.h"

namespace {

// Builds and tears down the sheet's window, holds its settings, and provides the lookups and dirty
// counting that the row and column operations rely on. The constructor only creates the window;
// WinCreateDone loads font and colours, makes the row and column lines and sets shtConstructed
// last, so callers should ask ShtInited before using the sheet. Both lines exist together or not
// at all, which is why several methods test shtRows alone. Lookups go through rowFind and colFind,
// and shtDirtyCells must match the dirty bits of the elements at all times.
const char* const Section = "System SpreadSheet";
const uint32_t ProtectedColorDefault = 0x030000FFu; // blue
const uint32_t GridColorDefault = 0x09808080u;      // grey

// A row figure and a column figure handed out; either place may be null.
void pairPut(short* rows, short* cols, short rowFigure, short colFigure) {
    if (rows)
        *rows = rowFigure;
    if (cols)
        *cols = colFigure;
}

} // namespace

// A failed creation is not thrown but only traced, leaving shtConstructed at 0. The members are
// set before WinCreateRes runs, so a handler called during it finds null lines rather than
// garbage.
ShtSheet::ShtSheet(TskVezoModule* module, WinWindow* parent, short resource)
    : WinWindow(module, parent, parent ? parent->WinLayerGet() : eWinLayerPalette,
                eWinStyleHintNormal, eWinNavigateOff),
      shtConstructed(0), shtRowHeightDefault(0), shtColWidthDefault(0), shtFont(),
      shtColorProtected(ProtectedColorDefault), shtColorGrid(GridColorDefault), shtVirtual(0),
      shtGridLines(1), shtAxisSwap(0), shtColMoveOkay(0), shtColSizeOkay(1), shtRowMoveOkay(0),
      shtRowSizeOkay(1), shtProtected(0), shtDirty(0), shtDirtyCells(0), shtRows(nullptr),
      shtCols(nullptr), shtClient{0, 0, 0, 0}, shtVScrollMin(0), shtVScrollMax(0), shtHScrollMin(0),
      shtHScrollMax(0), shtEditPending(0), shtEditActive(0), shtEditRow(0), shtEditCol(0),
      shtEditData(nullptr), shtSelKind(ShtSelNone), shtSel{0, 0, 0, 0}, shtAnchorRow(0),
      shtAnchorCol(0), shtDragMode(0), shtDragIndex(0), shtDragFeedback(0), shtDragLast(0),
      shtDragMin(0), shtDragMax(0), shtDragDirection(0), shtToolSaved() {
    if (WinCreateRes(resource) != eWinWindowCreated) {
        DbgTrace("Sht", "ShtSheet: Unable to construct window");
        shtConstructed = 0;
    }
}

// Deleting null does nothing, so this also serves a sheet whose lines were never made.
ShtSheet::~ShtSheet() {
    delete shtRows;
    delete shtCols;
    shtRows = nullptr;
    shtCols = nullptr;
}

void ShtSheet::WinCreateDone() {
    shtSelKind = ShtSelNone;
    shtSel = LRCT{0, 0, 0, 0};
    shtAnchorRow = 0;
    shtAnchorCol = 0;
    shtEditPending = 0;
    shtEditActive = 0;
    shtDirtyCells = 0;

    // The window system's default font, set to size 12, stands in when the settings give no cell
    // font.
    WinFont fallback;
    WinFontDefaultGet(&fallback);
    fallback.size = 12;
    WinFont font;
    IniGetFont(eIniFileSettings, Section, "Cell Font", &fallback, &font);
    IniGetColor(eIniFileSettings, Section, "Cell Protected Color", ProtectedColorDefault,
                &shtColorProtected);
    IniGetColor(eIniFileSettings, Section, "GridLines Color", GridColorDefault, &shtColorGrid);
    // Must come before the lines are set up, because their heading sizes derive from the default
    // height and width measured here.
    ShtSheetFontSet(&font);

    // The rows' maker must produce ShtLine objects, since elements of shtRows are cast to ShtLine
    // throughout; columns are plain elements.
    shtRows = new (std::nothrow) ShtLine(ShtRowMake);
    shtCols = new (std::nothrow) ShtLine(ShtElementMake);
    // If either allocation fails, both lines are dropped, keeping the rule that they exist
    // together.
    if (!shtRows || !shtCols) {
        delete shtRows;
        delete shtCols;
        shtRows = nullptr;
        shtCols = nullptr;
        shtConstructed = 0;
        DbgTrace("Sht", "ShtSheet: Unable to add initialize rows or columns");
        return;
    }
    // The heading bands are stored crosswise: shtCols holds the height of the column headings,
    // shtRows the width of the row headings. A default column width of 75 gives a row heading
    // width of 37.
    shtCols->size = shtRowHeightDefault;
    shtRows->size = static_cast<short>(shtColWidthDefault / 2);
    shtVirtual = 0;
    shtGridLines = 1;
    shtAxisSwap = 0;
    shtRowMoveOkay = 0;
    shtColMoveOkay = 0;
    shtRowSizeOkay = 1;
    shtColSizeOkay = 1;
    shtDirty = 0;
    shtProtected = 0;
    shtConstructed = 1;
    WinIdleStart();
    WinMouseMoveOn();
    rangeSet(ShtAxisRows);
    rangeSet(ShtAxisCols);
}

short ShtSheet::ShtInited() {
    return shtConstructed;
}

void ShtSheet::ShtMove(LRCT* rect) {
    ShtEditEnd(-1, -1);
    WinMove(rect);
}

void ShtSheet::ShtShow() {
    ShtEditEnd(-1, -1);
    if (!WinIsVisible())
        WinShow();
    WinFront();
}

void ShtSheet::ShtHide() {
    ShtEditEnd(-1, -1);
    WinHide();
}

short ShtSheet::ShtSheetVirtGet() {
    return shtVirtual;
}

// Turning virtual mode on grows the sheet to the visible area. Turning it off trims the sheet to
// its used size, even if it was not virtual before; headings, marks and data beyond that size are
// lost, because only cell text counts as use.
void ShtSheet::ShtSheetVirtSet(short flag) {
    if (!shtRows)
        return;
    ShtEditEnd(-1, -1);
    // Scrolling back to the start comes first, so the first visible index cannot lie among the
    // lines trimmed below.
    scrollTo(ShtAxisRows, 0);
    scrollTo(ShtAxisCols, 0);
    shtVirtual = flag ? 1 : 0;
    if (shtVirtual) {
        grow(ShtAxisRows);
        grow(ShtAxisCols);
    } else {
        short usedRows = 0;
        short usedCols = 0;
        ShtSheetSizeUsedGet(&usedRows, &usedCols);
        while (shtRows->Count() > usedRows) {
            // Removing from the end leaves the remaining indices unchanged, and Last() exists
            // because the count is above zero here.
            ShtLine* row = static_cast<ShtLine*>(shtRows->Remove(shtRows->Last()->index));
            dirtyForgetRow(row);
            delete row;
        }
        while (shtCols->Count() > usedCols) {
            ShtElement* col = shtCols->Remove(shtCols->Last()->index);
            dirtyForget(col);
            delete col;
        }
        // The remaining rows may still hold cells beyond the last kept column. These have no text,
        // or usedCols would be larger.
        for (ShtElement* e = shtRows->First(); e; e = shtRows->After(e)) {
            ShtLine* row = static_cast<ShtLine*>(e);
            while (row->Count() > usedCols) {
                ShtElement* cell = row->Remove(row->Last()->index);
                dirtyForget(cell);
                delete cell;
            }
        }
        rangeSet(ShtAxisRows);
        rangeSet(ShtAxisCols);
    }
    WinRectInvalidate(nullptr);
}

short ShtSheet::ShtSheetGridLinesGet() {
    return shtGridLines;
}

void ShtSheet::ShtSheetGridLinesSet(short flag) {
    shtGridLines = flag ? 1 : 0;
    ShtCellInvalidate(-1, -1, 0x7FFF, 0x7FFF);
}

short ShtSheet::ShtSheetAxisSwapGet() {
    return shtAxisSwap;
}

void ShtSheet::ShtSheetAxisSwapSet(short flag) {
    shtAxisSwap = flag ? 1 : 0;
    WinRectInvalidate(nullptr);
}

void ShtSheet::ShtSheetFontGet(WinFont* font) {
    if (font)
        *font = shtFont;
}

// Changes only the defaults; existing rows and columns keep their sizes. WinCreateDone calls this
// before the lines exist, so it must not use them.
void ShtSheet::ShtSheetFontSet(WinFont* font) {
    if (!font)
        return;
    shtFont = *font;
    // The font has to be set first, since both measurements below are taken with the window's
    // current font.
    WinFontSet(&shtFont);
    shtRowHeightDefault = static_cast<short>(metrics().height);
    shtColWidthDefault = static_cast<short>(WinTextWidth("1234567890", 10));
    WinRectInvalidate(nullptr);
}

void ShtSheet::ShtSheetUserMoveOkayGet(short* rows, short* cols) {
    pairPut(rows, cols, shtRowMoveOkay, shtColMoveOkay);
}

void ShtSheet::ShtSheetUserMoveOkaySet(short rows, short cols) {
    shtRowMoveOkay = rows ? 1 : 0;
    shtColMoveOkay = cols ? 1 : 0;
}

void ShtSheet::ShtSheetUserSizeOkayGet(short* rows, short* cols) {
    pairPut(rows, cols, shtRowSizeOkay, shtColSizeOkay);
}

void ShtSheet::ShtSheetUserSizeOkaySet(short rows, short cols) {
    shtRowSizeOkay = rows ? 1 : 0;
    shtColSizeOkay = cols ? 1 : 0;
}

void ShtSheet::ShtSheetSizeGet(short* rows, short* cols) {
    pairPut(rows, cols, shtRows ? shtRows->Count() : 0, shtCols ? shtCols->Count() : 0);
}

void ShtSheet::ShtSheetSizeUsedGet(short* rows, short* cols) {
    short usedRows = 0;
    short usedCols = 0;
    if (shtRows) {
        for (ShtElement* e = shtRows->First(); e; e = shtRows->After(e)) {
            ShtLine* row = static_cast<ShtLine*>(e);
            // Walking back from the row's end, the first cell with text is the furthest one, so
            // the rest can be skipped. Text at (4, 1) and (2, 6) gives 5 rows and 7 columns.
            for (ShtElement* cell = row->Last(); cell; cell = row->Before(cell)) {
                if (cell->TextIsEmpty())
                    continue;
                usedRows = static_cast<short>(row->index + 1);
                if (cell->index + 1 > usedCols)
                    usedCols = static_cast<short>(cell->index + 1);
                break;
            }
        }
    }
    pairPut(rows, cols, usedRows, usedCols);
}

// Empties both lines but keeps the line objects, so the sheet can be filled again. shtDirty is
// left as it was.
void ShtSheet::ShtSheetDelete() {
    if (!shtRows)
        return;
    ShtEditEnd(-1, -1);
    // The dirty bits have to be counted off while the elements still exist.
    for (ShtElement* e = shtRows->First(); e; e = shtRows->After(e))
        dirtyForgetRow(static_cast<ShtLine*>(e));
    for (ShtElement* e = shtCols->First(); e; e = shtCols->After(e))
        dirtyForget(e);
    shtRows->DestroyAll();
    shtCols->DestroyAll();
    shtSelKind = ShtSelNone;
    shtSel = LRCT{0, 0, 0, 0};
    shtAnchorRow = 0;
    shtAnchorCol = 0;
    WinRectInvalidate(nullptr);
    rangeSet(ShtAxisRows);
    rangeSet(ShtAxisCols);
}

short ShtSheet::ShtSheetDirtyGet() {
    return (shtDirty || shtDirtyCells > 0) ? 1 : 0;
}

void ShtSheet::ShtSheetDirtySet(short flag) {
    // Cells keep their own bits: with three dirty cells, ShtSheetDirtyGet still answers 1 after a
    // 0 here.
    shtDirty = flag ? 1 : 0;
}

short ShtSheet::ShtSheetProtectGet() {
    return shtProtected;
}

void ShtSheet::ShtSheetProtectSet(short flag) {
    ShtEditEnd(-1, -1);
    // An edit waiting for the idle pass is dropped too, or it could start after protection is
    // switched on.
    shtEditPending = 0;
    shtProtected = flag ? 1 : 0;
}

void ShtSheet::ShtSheetUpdateNow() {
    WinUpdateDoNow();
}

// ---- Callbacks ----

void ShtSheet::ShtUserSelect() {}

short ShtSheet::ShtUserCellChange(short, short) {
    return 1;
}

void ShtSheet::ShtUserRightMouseDown(short, short) {}

void ShtSheet::ShtUserRightMouseUp(short, short) {}

void ShtSheet::ShtUserRowMove(short, short) {}

void ShtSheet::ShtUserRowMoveDone() {}

void ShtSheet::ShtUserColMove(short, short) {}

void ShtSheet::ShtUserColMoveDone() {}

// The 1 keeps lineClear going; an override that answers 0 stops it after a cell that has already
// been cleared.
short ShtSheet::ShtProgCellChange(short, short) {
    return 1;
}

void ShtSheet::ShtProgCellChangeDone(short) {}

// ---- Lookups and dirty bits ----

ShtLine* ShtSheet::rowFind(short row, short create) {
    if (!shtRows)
        return nullptr;
    // The cast holds because shtRows is filled through ShtRowMake. A row made here gets the
    // default height.
    return static_cast<ShtLine*>(shtRows->Find(row, create, shtRowHeightDefault));
}

ShtElement* ShtSheet::colFind(short col, short create) {
    if (!shtCols)
        return nullptr;
    return shtCols->Find(col, create, shtColWidthDefault);
}

ShtElement* ShtSheet::elementFind(eShtAxis axis, short index, short create) {
    return axis == ShtAxisRows ? rowFind(index, create) : colFind(index, create);
}

ShtElement* ShtSheet::cellFind(short row, short col, short create) {
    // The column is made first, so a new cell has a column to belong to; if that fails, no row is
    // made. Only the requested row is lengthened, so other rows may stay shorter than the column
    // line.
    if (create && !colFind(col, 1))
        return nullptr;
    ShtLine* line = rowFind(row, create);
    if (!line)
        return nullptr;
    return line->Find(col, create, shtColWidthDefault);
}

int32_t ShtSheet::ShtRowHeightGet(short row) {
    ShtElement* element = rowFind(row, 0);
    return element ? element->size : shtRowHeightDefault;
}

int32_t ShtSheet::ShtColWidthGet(short col) {
    ShtElement* element = colFind(col, 0);
    return element ? element->size : shtColWidthDefault;
}

// Counts changes of the bit, not calls: setting it twice adds one, and clearing it once takes that
// one off. Writing the bit directly would put shtDirtyCells out of step.
void ShtSheet::dirtyBitSet(ShtElement* element, short flag) {
    if (!element)
        return;
    const short set = element->StateGet(ShtStateDirty);
    if (flag && !set) {
        element->state = static_cast<short>(element->state | ShtStateDirty);
        ++shtDirtyCells;
    } else if (!flag && set) {
        element->state = static_cast<short>(element->state & ~ShtStateDirty);
        --shtDirtyCells;
    }
}

// Lowers the count but leaves the bit set, so call it once per element, just before destroying it;
// a second call would subtract again.
void ShtSheet::dirtyForget(ShtElement* element) {
    if (element && element->StateGet(ShtStateDirty))
        --shtDirtyCells;
}

// A row is an element with a dirty bit of its own, counted off in addition to those of its cells.
void ShtSheet::dirtyForgetRow(ShtLine* row) {
    if (!row)
        return;
    dirtyForget(row);
    for (ShtElement* cell = row->First(); cell; cell = row->After(cell))
        dirtyForget(cell);
}
