// Tool palettes: a window of the palette layer showing a grid of icon cells, one of them
// selected. A cell may carry a pop-out palette that opens beside it while the mouse button is
// held on it; releasing over one of the pop-out's cells selects that cell, and the parent cell
// can take its icons. An optional status line under the grid shows a left and a right text.
// Selections are reported through PalChange, which pop-outs forward to their parent, so a module
// overrides PalChange once, on its top palette.
#pragma once

#include <cstdarg>
#include <cstdint>

#include "foundation/base/zk_types.h"
#include "window/win_window.h"

struct PalDef;

// One cell of a definition. A list of cells ends with a cell whose normal icon is 0 or negative.
// Values identify cells across a palette and its pop-outs.
struct PalCell {
    short normal;   // icon resource shown normally
    short selected; // icon resource shown while the cell is highlighted
    short value;
    PalDef* popOut; // the definition of the cell's pop-out palette, null for none
};

// What a module passes to make a palette.
struct PalDef {
    short id;           // reported to PalChange
    short status;       // 1 shows the status line
    short adopt;        // pop-outs: the parent cell takes the icons of the chosen cell
    int32_t cellWidth;  // device pixels
    int32_t cellHeight; // device pixels
    int32_t columns;
    int32_t rows;
    int32_t selected; // the value selected at first (used as 16 bits)
    PalCell* cells;
};

enum ePalWinType : short {
    ePalWinTypeEmbedded = 0, // inside a parent window, which it needs (window resource 2)
    ePalWinTypeFloating = 1, // a floating palette (window resource 1)
    ePalWinTypePopOut = 2,   // a pop-out (window resource 2)
    // Any other type takes its window resource number from the constructor's `show` argument
    // (and is then shown, resource numbers being positive).
};

class PalPalette;

// A palette's own copy of a cell: its pop-out is the palette made from the definition.
struct PalPaletteCell {
    short normal;
    short selected;
    short value;
    PalPalette* popOut;
};

class PalPalette : public WinWindow {
public:
    // Makes the palette and its pop-outs, creates its window, sizes the client area to the grid
    // (and the status line) with its top-left corner at `position` (the parent's logical
    // coordinates for an embedded palette, the screen's otherwise) and shows it when `show` is
    // nonzero. `result` is 0 on success, the window creation's result when that failed, or 4
    // when the definition cannot be used (no memory, a pop-out that failed, an embedded palette
    // without a parent).
    PalPalette(TskVezoModule* module, ePalWinType type, WinWindow* parent, PalDef* def,
               LPNT position, void* data, short show, eWinWindow& result);
    // Deletes the pop-outs, the cells and the status texts.
    ~PalPalette() override;

    // The operations below follow WinWindow's in the virtual table, in this order.
    virtual void PalHide();
    virtual void PalShow();
    // Selects the value wherever it is, in this palette or one of its pop-outs; values that are
    // not found change nothing.
    virtual void PalValueSet(short value);
    // Asked with a value of this palette: its selected value; else the first nonzero answer of
    // the pop-outs; else 0. So any value of a group answers the group's current choice.
    virtual short PalValueGet(short value);
    // Replace a status text (formatted; at most 127 characters, null clears it).
    virtual void PalStatusLeftSet(const char* format, ...);
    virtual void PalStatusRightSet(const char* format, ...);
    // A cell was chosen. Default: forwards to the parent palette, nothing on a top palette.
    virtual void PalChange(void* data, short id, short value);
    // After the close box hid the palette. Default: nothing.
    virtual void PalHideDone();

    // The close box hides the palette.
    void WinClose() override;
    void WinUpdate(LRCT* rect) override;
    void WinMouseDown(LPNT* point, short shift, short control, short button) override;
    void WinMouseMove(LPNT* point, short shift, short control, short button) override;
    void WinMouseUp(LPNT* point, short shift, short control, short button) override;

    // ---- Internal operations ----
    short PalNumber() const { return palNumber; }
    short PalCellCountGet() const { return palCellCount; }
    // The cell at the index in list order, null outside.
    const PalPaletteCell* PalCellGet(short index) const;
    // The status texts, null when there is none.
    const char* PalStatusLeftGet() const { return palStatusLeft; }
    const char* PalStatusRightGet() const { return palStatusRight; }
    // The parent palette of a pop-out, null for a top palette.
    PalPalette* PalParentGet() const { return palParent; }

protected:
    struct Hit {
        PalPaletteCell* cell;
        LRCT screen; // the cell's rectangle, screen logical coordinates
    };
    bool hitTest(const LPNT& point, Hit& hit);
    bool inReturnArea(const LPNT& point);
    LRCT cellRect(short index) const;
    void redraw();
    void statusInvalidate();
    void statusSet(char*& text, const char* format, va_list args);
    void popOutOpen(const Hit& hit);
    void popOutClose();
    void trackingStop();
    PalPaletteCell* cellOfValue(short value);
    // Selects the value here or in a pop-out without tracing; the chosen cell, or null.
    PalPaletteCell* valueSelect(short value);

    short palNumber;          // from a process-wide counter, for traces
    void* palData;            // the owner's, passed to PalChange
    short palId;              // the definition's id
    short palStatus;          // 1: the status line shows
    short palAdopt;           // the parent cell takes the chosen icons
    PalPalette* palParent;    // the palette whose cell opens this pop-out
    LRCT palReturnArea;       // the parent cell on the screen, extended 100 units downwards
    short palEmbedded;        // 1 for a palette inside a parent window
    int32_t palCellWidthPx;   // cell size in device pixels
    int32_t palCellHeightPx;  //
    int32_t palCellWidth;     // cell size in logical units
    int32_t palCellHeight;    //
    int32_t palColumns;       //
    int32_t palRows;          //
    short palTracked;         // the value under the pressed button
    short palTracking;        // 1 while the button is held over the palette
    char* palStatusLeft;      // owned, at most 127 characters; null for none
    char* palStatusRight;     //
    short palSelected;        // the selected value
    short palCellCount;       //
    PalPaletteCell* palCells; // owned
};
