/*
 * Shows a grid of icon cells, follows the held mouse button over it and reports the chosen value
 * through PalChange. Cells with a pop-out definition own a further palette, so palettes form a
 * tree: the constructor builds it downwards, and choices climb back through palParent. Opening a
 * pop-out hands the mouse trap from parent to pop-out while both keep palTracking set; closing it
 * either hands the trap back or ends the parent's tracking too. Drawing and hit testing share the
 * logical cell size, which is 0 until the window has been created.
 */
#include "window/palettes/pal_palette.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "foundation/debug/dbg_trace.h"
#include "foundation/strings/str_format.h"

namespace {

// Every palette takes the next number, so trace lines tell them apart.
short paletteCounter = 0;

enum : short {
    FloatingResource = 1,
    PopOutResource = 2,
    MouseButtonPrimary = 0,
    // Used as an index into the 1024-byte buffer of statusSet, so it must stay below that size.
    StatusTextMax = 127,
};

// Logical units the status texts keep from the window's edges.
constexpr int32_t StatusMargin = 125;
// The return area reaches this far below the parent cell, across the pop-out's frame.
constexpr int32_t ReturnAreaExtension = 100;

const char* const Tag = "Pal";

// Bottom and right are exclusive, so an empty rectangle, such as a return area not yet set,
// contains no point.
bool contains(const LRCT& rect, const LPNT& point) {
    return point.v >= rect.top && point.v < rect.bottom && point.h >= rect.left &&
           point.h < rect.right;
}

short resourceFor(ePalWinType type, short show) {
    switch (type) {
    case ePalWinTypeFloating:
        return FloatingResource;
    case ePalWinTypeEmbedded:
    case ePalWinTypePopOut:
        return PopOutResource;
    default:
        return show;
    }
}

} // namespace

PalPalette::PalPalette(TskVezoModule* module, ePalWinType type, WinWindow* parent, PalDef* def,
                       LPNT position, void* data, short show, eWinWindow& result)
    : WinWindow(module, parent, eWinLayerPalette, static_cast<eWinStyleHint>(1), eWinNavigateOff),
      palNumber(paletteCounter++), palData(data), palId(0), palStatus(0), palAdopt(0),
      palParent(nullptr), palReturnArea{}, palEmbedded(type == ePalWinTypeEmbedded ? 1 : 0),
      palCellWidthPx(0), palCellHeightPx(0), palCellWidth(0), palCellHeight(0), palColumns(0),
      palRows(0), palTracked(0), palTracking(0), palStatusLeft(nullptr), palStatusRight(nullptr),
      palSelected(0), palCellCount(0), palCells(nullptr) {
    result = eWinWindowSetupFailed;
    if (!def || (type == ePalWinTypeEmbedded && !parent))
        return;
    palId = def->id;
    palStatus = def->status;
    palAdopt = def->adopt;
    palCellWidthPx = def->cellWidth;
    palCellHeightPx = def->cellHeight;
    palColumns = def->columns;
    palRows = def->rows;
    palSelected = static_cast<short>(def->selected);

    short count = 0;
    if (def->cells)
        while (def->cells[count].normal > 0)
            ++count;
    // At least one element is allocated, so an empty definition still yields an array.
    palCells = new (std::nothrow) PalPaletteCell[count > 0 ? count : 1]();
    if (!palCells)
        return;
    for (short i = 0; i < count; ++i) {
        const PalCell& cell = def->cells[i];
        palCells[i] = PalPaletteCell{cell.normal, cell.selected, cell.value, nullptr};
        // The count grows with each filled cell, so after an early return the destructor visits
        // just the cells that were set.
        palCellCount = static_cast<short>(i + 1);
        if (!cell.popOut)
            continue;
        eWinWindow made = eWinWindowSetupFailed;
        PalPalette* popOut = new (std::nothrow)
            PalPalette(module, ePalWinTypePopOut, nullptr, cell.popOut, LPNT{0, 0}, data, 0, made);
        if (!popOut)
            return;
        // Stored before its result is checked: a pop-out whose window failed is then still owned
        // here and deleted with this palette.
        palCells[i].popOut = popOut;
        popOut->palParent = this;
        if (made != eWinWindowCreated)
            return;
    }

    result = WinCreateRes(resourceFor(type, show));
    if (result != eWinWindowCreated)
        return;

    // Until these sizes are set, hitTest finds no cell. The client height follows from them: 3
    // rows of 250 units and a status line of 160 give 910.
    LPNT cell{0, 0};
    WinPixelAdjustPnt(1, &cell, palCellWidthPx, palCellHeightPx);
    palCellWidth = cell.h;
    palCellHeight = cell.v;

    int32_t height = palRows * palCellHeight;
    if (palStatus == 1) {
        int32_t line = 0;
        WinFontMetrics(&line, nullptr, nullptr, nullptr);
        height += line;
    }
    LRCT client{position.v, position.h, position.v + height,
                position.h + palColumns * palCellWidth};
    WinMove(&client);
    if (show)
        WinShow();
}

PalPalette::~PalPalette() {
    for (short i = 0; i < palCellCount; ++i)
        delete palCells[i].popOut;
    delete[] palCells;
    free(palStatusLeft);
    free(palStatusRight);
}

const PalPaletteCell* PalPalette::PalCellGet(short index) const {
    return index >= 0 && index < palCellCount ? &palCells[index] : nullptr;
}

void PalPalette::PalHide() {
    DbgTrace(Tag, "Hide(%d)", palNumber);
    WinHide();
}

void PalPalette::PalShow() {
    DbgTrace(Tag, "Show(%d)", palNumber);
    WinShow();
}

// Setting a value also reports it through PalChange, even when it was already selected, so a
// PalChange override that sets a value unconditionally would recurse without end.
void PalPalette::PalValueSet(short value) {
    DbgTrace(Tag, "Value Set(%d): %d", palNumber, value);
    valueSelect(value);
}

PalPaletteCell* PalPalette::valueSelect(short value) {
    // Searches depth first in list order and stops at the first match. A cell with a pop-out is
    // never matched by its own value; the search goes into its pop-out instead.
    for (short i = 0; i < palCellCount; ++i) {
        PalPaletteCell& cell = palCells[i];
        if (!cell.popOut) {
            if (cell.value != value)
                continue;
            palSelected = value;
            redraw();
            PalChange(palData, palId, value);
            return &cell;
        }
        if (PalPaletteCell* chosen = cell.popOut->valueSelect(value)) {
            // The pop-out has already called PalChange by now; the parent cell takes the icons
            // afterwards and is then redrawn.
            if (cell.popOut->palAdopt) {
                cell.normal = chosen->normal;
                cell.selected = chosen->selected;
            }
            redraw();
            return chosen;
        }
    }
    return nullptr;
}

short PalPalette::PalValueGet(short value) {
    if (cellOfValue(value))
        return palSelected;
    for (short i = 0; i < palCellCount; ++i)
        if (palCells[i].popOut)
            if (short answer = palCells[i].popOut->PalValueGet(value))
                return answer;
    return 0;
}

void PalPalette::PalStatusLeftSet(const char* format, ...) {
    DbgTrace(Tag, "Status Left Set(%d)", palNumber);
    va_list args;
    va_start(args, format);
    statusSet(palStatusLeft, format, args);
    va_end(args);
}

void PalPalette::PalStatusRightSet(const char* format, ...) {
    DbgTrace(Tag, "Status Right Set(%d)", palNumber);
    va_list args;
    va_start(args, format);
    statusSet(palStatusRight, format, args);
    va_end(args);
}

// The id is passed on unchanged, so the top palette receives the id of the palette where the
// choice was made, not its own.
void PalPalette::PalChange(void* data, short id, short value) {
    if (palParent)
        palParent->PalChange(data, id, value);
}

void PalPalette::PalHideDone() {}

void PalPalette::WinClose() {
    DbgTrace(Tag, "Close/Hide(%d)", palNumber);
    WinHide();
    PalHideDone();
}

void PalPalette::WinUpdate(LRCT* rect) {
    DbgTrace(Tag, "Update(%d)", palNumber);
    if (rect)
        WinRectClear(rect, WinColorSystemBack);

    DbgTrace(Tag, "Draw Symbols(%d)", palNumber);
    // The loop sets a clip for each cell, which keeps a larger icon out of its neighbours; the
    // earlier clip state is therefore read first and put back at the end.
    LRCT kept;
    WinClipGet(&kept);
    const bool clipped = winClipOn != 0;
    // While the button is held, the cell under it is highlighted in place of the selected one,
    // whose value stays untouched until release.
    const short highlighted = palTracking ? palTracked : palSelected;
    for (short i = 0; i < palCellCount; ++i) {
        LRCT cell = cellRect(i);
        WinClipSet(&cell);
        const PalPaletteCell& c = palCells[i];
        WinDrawIcon(LPNT{cell.top, cell.left}, c.value == highlighted ? c.selected : c.normal);
    }
    WinClipSet(clipped ? &kept : nullptr);

    if (palStatus != 1)
        return;
    DbgTrace(Tag, "Draw Status(%d)", palNumber);
    int32_t height = 0, descent = 0;
    WinFontMetrics(&height, nullptr, nullptr, &descent);
    // With 3 rows of 250 units, a line height of 160 and a descent of 30, the baseline is 750 +
    // 160 - 30 = 880, inside the line from 750 to 910.
    const int32_t baseline = palRows * palCellHeight + height - descent;
    if (palStatusLeft)
        WinDrawText(LPNT{baseline, StatusMargin}, palStatusLeft, -1);
    if (palStatusRight) {
        const int32_t right = palColumns * palCellWidth - StatusMargin;
        WinDrawText(LPNT{baseline, right - WinTextWidth(palStatusRight, -1)}, palStatusRight, -1);
    }
}

void PalPalette::WinMouseDown(LPNT* point, short, short, short button) {
    if (!point || button != MouseButtonPrimary)
        return;
    Hit hit;
    if (!hitTest(*point, hit)) {
        if (palParent && !inReturnArea(*point))
            popOutClose();
        return;
    }
    const short before = palTracking ? palTracked : palSelected;
    palTracked = hit.cell->value;
    palTracking = 1;
    if (palTracked != before)
        redraw();
    // Must come before popOutOpen, which switches both off again here and on for the pop-out.
    WinMouseMoveOn();
    WinMouseTrapOn();
    if (hit.cell->popOut)
        popOutOpen(hit);
}

void PalPalette::WinMouseMove(LPNT* point, short, short, short) {
    if (!point || !palTracking)
        return;
    Hit hit;
    if (!hitTest(*point, hit)) {
        if (palParent && !inReturnArea(*point))
            popOutClose();
        return;
    }
    // Without this check, each small move within a cell would redraw the palette and open its
    // pop-out again.
    if (hit.cell->value == palTracked)
        return;
    palTracked = hit.cell->value;
    redraw();
    if (hit.cell->popOut)
        popOutOpen(hit);
}

void PalPalette::WinMouseUp(LPNT* point, short, short, short button) {
    if (!point || button != MouseButtonPrimary || !palTracking)
        return;
    Hit hit;
    // A cell that opens a pop-out cannot be chosen itself; releasing over it just ends the
    // tracking.
    if (hitTest(*point, hit) && !hit.cell->popOut) {
        palSelected = hit.cell->value;
        if (palParent && palAdopt) {
            for (short i = 0; i < palParent->palCellCount; ++i) {
                PalPaletteCell& owner = palParent->palCells[i];
                if (owner.popOut == this) {
                    owner.normal = hit.cell->normal;
                    owner.selected = hit.cell->selected;
                }
            }
        }
        // Cleared before the redraw so that the new selection is the highlighted cell. The palette
        // is still used after PalChange returns, so an override must not delete it there.
        palTracking = 0;
        redraw();
        PalChange(palData, palId, palSelected);
    }
    // Tracking ends before popOutClose looks at it, so the parent stops tracking as well instead
    // of getting the mouse back.
    trackingStop();
    if (palParent)
        popOutClose();
}

bool PalPalette::hitTest(const LPNT& point, Hit& hit) {
    // Negative coordinates are refused before dividing, because division rounds towards zero: -5 /
    // 250 is 0 and would hit the first cell.
    if (point.v < 0 || point.h < 0 || palCellWidth <= 0 || palCellHeight <= 0)
        return false;
    const int32_t column = point.h / palCellWidth;
    const int32_t row = point.v / palCellHeight;
    if (column >= palColumns || row >= palRows)
        return false;
    // With 4 columns and cells of 250 by 250, the point v 300, h 600 lies in row 1, column 2,
    // which is index 6. The check below covers a last row that is not full.
    const int32_t index = row * palColumns + column;
    if (index >= palCellCount)
        return false;
    hit.cell = &palCells[index];
    WinTranslateRect(nullptr, &hit.screen, cellRect(static_cast<short>(index)));
    return true;
}

bool PalPalette::inReturnArea(const LPNT& point) {
    // The return area is kept in screen coordinates, so the point is translated first; a failed
    // translation counts as outside.
    LPNT screen;
    return WinTranslatePnt(nullptr, &screen, point) && contains(palReturnArea, screen);
}

LRCT PalPalette::cellRect(short index) const {
    // Avoids a division by zero when the definition gives no columns.
    const int32_t columns = palColumns > 0 ? palColumns : 1;
    const int32_t row = index / columns;
    const int32_t column = index % columns;
    return LRCT{row * palCellHeight, column * palCellWidth, (row + 1) * palCellHeight,
                (column + 1) * palCellWidth};
}

void PalPalette::redraw() {
    if (WinXvtGet() == NULL_WIN)
        return;
    WinRectInvalidate(nullptr);
    WinUpdateDoNow();
}

void PalPalette::statusInvalidate() {
    int32_t height = 0;
    WinFontMetrics(&height, nullptr, nullptr, nullptr);
    const int32_t top = palRows * palCellHeight;
    LRCT line{top, 0, top + height, palColumns * palCellWidth};
    WinRectInvalidate(&line);
}

void PalPalette::statusSet(char*& text, const char* format, va_list args) {
    // The old text is freed before formatting, so neither the format nor its arguments may point
    // into it.
    free(text);
    text = nullptr;
    if (format) {
        char formatted[1024] = "";
        Strvsnprintf(formatted, sizeof formatted, format, args);
        formatted[StatusTextMax] = '\0';
        text = strdup(formatted);
    }
    statusInvalidate();
}

void PalPalette::popOutOpen(const Hit& hit) {
    // Callers have checked that the cell has a pop-out. The parent's palTracking stays 1, which
    // lets it resume when the pop-out closes with the button still held.
    PalPalette* popOut = hit.cell->popOut;
    WinMouseMoveOff();
    WinMouseTrapOff();
    popOut->palReturnArea = hit.screen;
    popOut->palReturnArea.bottom += ReturnAreaExtension;
    popOut->palTracking = 1;
    popOut->palTracked = popOut->palSelected;
    LRCT client;
    popOut->WinRectClientGet(&client);
    // Directly below the cell, flush with its left edge, keeping the client size: a cell bottom of
    // 1200 and a client height of 500 give 1200 to 1700.
    LRCT place{hit.screen.bottom, hit.screen.left, hit.screen.bottom + client.bottom - client.top,
               hit.screen.left + client.right - client.left};
    popOut->WinMove(&place);
    popOut->WinFront();
    popOut->WinShow();
    popOut->WinMouseMoveOn();
    popOut->WinMouseTrapOn();
    popOut->redraw();
}

void PalPalette::popOutClose() {
    // Read before trackingStop clears it. Nonzero means the pointer left with the button held, and
    // the parent takes over the mouse; zero means the button was released, and the parent drops
    // its highlight.
    const short wasTracking = palTracking;
    trackingStop();
    WinHide();
    if (!palParent)
        return;
    if (wasTracking) {
        palParent->WinMouseMoveOn();
        palParent->WinMouseTrapOn();
    } else {
        palParent->palTracking = 0;
        palParent->redraw();
    }
}

void PalPalette::trackingStop() {
    const short wasTracking = palTracking;
    palTracking = 0;
    WinMouseMoveOff();
    WinMouseTrapOff();
    if (wasTracking && palTracked != palSelected)
        redraw();
}

// Unlike valueSelect, this also finds cells that open a pop-out.
PalPaletteCell* PalPalette::cellOfValue(short value) {
    for (short i = 0; i < palCellCount; ++i)
        if (palCells[i].value == value)
            return &palCells[i];
    return nullptr;
}
