// A design's document window: the schematic editor. It draws the design at its zoom and
// scroll position, places parts, wires and labels with the tool chosen in the palette,
// selects by click and rubber band, moves the selection by dragging, edits labels in place,
// and serves the File, Edit and View menus.
#pragma once

#include <zelkor/zelkor.h>

#include <string>

#include "drw_design.h"

class DrwModule;

class DrwWindow : public WinWindow {
public:
    // `path` is the design's file, empty for a new design that has not been saved.
    DrwWindow(DrwModule* module, const std::string& path, DrwDesign design, int untitled);
    ~DrwWindow() override;

    // Makes the toolkit window with its menus and shows it; false when that failed.
    bool Open();
    const std::string& Path() const { return path; }
    bool Changed() const { return changed; }
    // Asks whether the changes are to be saved, and saves them: false when the user cancels
    // or the design could not be saved.
    bool OfferSave();
    // Places a picture (its bytes in the Macintosh order) in view, selected.
    void PicturePlace(const std::vector<unsigned char>& pict);
    // The palette chose another tool.
    void ToolChanged();
    // The zoom as the status line shows it.
    std::string ZoomText() const;

    void WinClose() override;
    void WinSize(int32_t height, int32_t width) override;
    void WinUpdate(LRCT* rect) override;
    void WinFocusGiven() override;
    void WinMouseDown(LPNT* point, short shift, short control, short button) override;
    void WinMouseMove(LPNT* point, short shift, short control, short button) override;
    void WinMouseUp(LPNT* point, short shift, short control, short button) override;
    void WinMouseDbl(LPNT* point, short shift, short control, short button) override;
    void WinKey(short code, short shift, short control) override;
    void WinVScroll(e_scroll_ctl what, short position) override;
    void WinHScroll(e_scroll_ctl what, short position) override;
    void WinMenuBefore(MenMenu* menu) override;
    void WinMenuHit(MenMenu* menu, short tag, short shift, short control) override;
    void WinEditTextInRectDone(short id, short cancelled, const char* text, short length, short h,
                               short v) override;
    short PrtThread() override;
    void PrtUpdate(LRCT* area) override;

private:
    enum class Drag { None, Band, Move, Wire };

    // ---- Drawing ----
    void drawElements(bool selectedOnly);
    void drawElement(const DrwElement& e);
    void drawSelection();
    void drawFeedback();
    void feedbackHide();
    void labelFont(short turns, short size);
    PicPicture* playable(DrwElement& e);
    void referenceAnchor(const DrwElement& part, LPNT* at, eUtlAnchor* anchor) const;

    // ---- Geometry ----
    LRCT bounds(DrwElement& e);
    LRCT selectionBounds();
    LRCT designBounds();
    LRCT extent();
    int32_t tolerance() const;
    int hit(const LPNT& point);
    bool referenceHit(const DrwElement& part, const LPNT& point);

    // ---- View ----
    void cascade();
    void zoomSet(short numerator, short denominator);
    void zoomStep(int direction);
    void zoomFit();
    void scrollRanges();
    void scrollBy(e_scroll_type type, e_scroll_ctl what, short position);
    void statusShow(const LPNT& point);

    // ---- Editing ----
    void changedSet();
    void placePart(DrwKind kind, const LPNT& point);
    void editStart(int index, const LPNT& at, const LPNT& click);
    void rotateSelection();
    void mirrorSelection();
    void transformSelection(bool mirror);
    void copySelection();
    void paste();

    // ---- Files ----
    bool save();
    bool saveAs();
    void print();
    void titleUpdate();

    DrwModule* drawing;
    std::string path;
    DrwDesign design;
    int untitled;
    bool changed = false;
    MenMenu* menu = nullptr; // attached: deleted with the window

    short zoomNumerator = 1;
    short zoomDenominator = 1;
    int32_t offsetH = 0;
    int32_t offsetV = 0;

    Drag drag = Drag::None;
    LPNT dragStart{0, 0};
    LPNT dragNow{0, 0};
    LRCT dragBounds{0, 0, 0, 0};
    bool feedbackShown = false;

    int editing = -2; // the element whose text is edited in place; -1 a new label; -2 none
    LPNT editAt{0, 0};

    LPNT printCorner{0, 0}; // the design point printed at the page's top-left corner
};
