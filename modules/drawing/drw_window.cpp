/*
 * Edits one design in a window: mouse, key and menu messages change its element list, and
 * WinUpdate repaints the paper, the elements, the selection and a drag's feedback from it.
 * Coordinates are logical units, 1008 to the inch, with the vertical one first in a point. Changes
 * to the design end in changedSet, which marks it as changed and refits the scroll bars. A drag
 * lives in drag, dragStart, dragNow and dragBounds from mouse down to mouse up or Escape; a text
 * being edited lives in editing and editAt until the editor reports back.
 */
#include "drw_window.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "drw_file_io.h"
#include "drw_format.h"
#include "drw_module.h"
#include "drw_pict_file.h"
#include "drw_symbols.h"

namespace {

enum : short { ResWindow = 100, ResMenu = 100 };
enum : short {
    CmdNew = 111,
    CmdOpen = 112,
    CmdSave = 113,
    CmdSaveAs = 114,
    CmdPrint = 115,
    CmdClose = 116,
    CmdExit = 117,
    CmdCopy = 121,
    CmdPaste = 122,
    CmdDelete = 123,
    CmdSelectAll = 124,
    CmdMirror = 125,
    CmdRotate = 126,
    CmdZoomIn = 131,
    CmdZoomOut = 132,
    CmdFit = 133,
};

// The in-place editing of a text: Return ends it, Escape cancels it, and so does a click
// elsewhere; an existing text starts selected.
enum : uint16_t {
    EditSelectAll = 0x0100,
    EditReturnEnds = 0x0200,
    EditFocusEnds = 0x0400,
    EditEscapeCancels = 0x0800,
};
enum : uint16_t { TextNoBackground = 0x0020 };
constexpr short kEditId = 1;
constexpr short kTextLimit = 200;

// The paper: 11 by 8.5 inches, landscape.
constexpr LRCT kPaper = {0, 0, 8568, 11088};
// Room shown around the paper and the design.
constexpr int32_t kMargin = 504;
// One step of the scroll bars.
constexpr int32_t kScrollUnit = DrwGrid;
// An arrow click moves the view two scroll units. scrollBy also takes these two off a page, so a
// strip of the old view stays visible.
constexpr short kLineSteps = 2;
// One pixel at 1:1.
constexpr int32_t kPixel = 14;
// Design windows opened one after the other stand this far apart.
constexpr int32_t kCascadeStep = 24 * kPixel;
// Grid dots every quarter inch.
constexpr int32_t kDotStep = 2 * DrwGrid;

constexpr uint32_t kBlack = 0x07000000;
constexpr uint32_t kWhite = 0x0BFFFFFF;
constexpr uint32_t kDesk = 0x00C8C8C8;
constexpr uint32_t kDot = 0x00A0A0A0;
constexpr uint32_t kWireColor = 0x00006000;
constexpr uint32_t kSelectionColor = 0x000050FF;

constexpr short kLabelSize = 10;
constexpr short kReferenceSize = 8;

// Zoom levels, from 1:4 to 4:1.
const short kZooms[][2] = {{1, 4}, {1, 2}, {1, 1}, {2, 1}, {4, 1}};

LRCT unionOf(const LRCT& a, const LRCT& b) {
    return LRCT{std::min(a.top, b.top), std::min(a.left, b.left), std::max(a.bottom, b.bottom),
                std::max(a.right, b.right)};
}

LRCT grown(const LRCT& r, int32_t by) {
    return LRCT{r.top - by, r.left - by, r.bottom + by, r.right + by};
}

// Edges count as inside, so a rectangle without width or height can still be hit.
bool inside(const LRCT& r, const LPNT& p) {
    return p.v >= r.top && p.v <= r.bottom && p.h >= r.left && p.h <= r.right;
}

bool contains(const LRCT& outer, const LRCT& inner) {
    return inner.top >= outer.top && inner.left >= outer.left && inner.bottom <= outer.bottom &&
           inner.right <= outer.right;
}

// The points may be any two opposite corners, so a band can be dragged in any direction and a wire
// drawn either way.
LRCT ordered(const LPNT& a, const LPNT& b) {
    return LRCT{std::min(a.v, b.v), std::min(a.h, b.h), std::max(a.v, b.v), std::max(a.h, b.h)};
}

// Rounds towards minus infinity, where plain division would round negative values towards zero:
// with a step of 126, 130 gives 126 and -130 gives -252. The view's offset is negative left of and
// above the paper, so both signs occur. The step must be positive.
int32_t floorTo(int32_t value, int32_t step) {
    return value >= 0 ? value / step * step : -((-value + step - 1) / step * step);
}

int32_t ceilTo(int32_t value, int32_t step) {
    return -floorTo(-value, step);
}

// The squared distance of the point from the segment.
double segmentDistance2(const LPNT& p, const LPNT& a, const LPNT& b) {
    // Projects the point on the line and holds the foot between the ends by clamping t. From (0,
    // 0) to (0, 100), the point (30, 140) gives t = 1.4, held to 1, and 30 * 30 + 40 * 40 = 2500.
    // A segment of no length counts as its first point. Doubles keep the products from overflowing
    // 32 bits.
    const double dv = double(b.v) - a.v;
    const double dh = double(b.h) - a.h;
    const double length2 = dv * dv + dh * dh;
    double t = length2 > 0 ? ((double(p.v) - a.v) * dv + (double(p.h) - a.h) * dh) / length2 : 0;
    t = std::max(0.0, std::min(1.0, t));
    const double ev = a.v + t * dv - p.v;
    const double eh = a.h + t * dh - p.h;
    return ev * ev + eh * eh;
}

std::string baseName(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

// Nothing is created on the screen yet: Open does that, and can fail. The untitled number is used
// in the window's name as long as the path is empty.
DrwWindow::DrwWindow(DrwModule* module, const std::string& path, DrwDesign design, int untitled)
    : WinWindow(module, nullptr, eWinLayerDocument, eWinStyleHintNormal, eWinNavigateOff),
      drawing(module), path(path), design(std::move(design)), untitled(untitled) {}

DrwWindow::~DrwWindow() {
    drawing->WindowGone(this);
}

bool DrwWindow::Open() {
    menu = new MenMenu(WinModule());
    if (menu->MenCreateRes(ResMenu) == eMenMenuLoaded) {
        WinMenuAttach(menu);
    } else {
        // The window opens without a menu then; the null pointer is what WinMenuBefore tests.
        delete menu;
        menu = nullptr;
    }
    if (WinCreateRes(ResWindow) != eWinWindowCreated)
        return false;
    // Recording needs a window that exists, so this follows its creation. Make returns at once
    // when the symbols are already recorded, and a failure does not stop the window from opening.
    drawing->Symbols().Make(this);
    cascade();
    // The paper's corner a little inside the window's.
    offsetH = -DrwGrid * 2;
    offsetV = -DrwGrid * 2;
    // The offset calls take the horizontal value first, unlike LPNT and LRCT.
    WinOffsetSet(offsetH, offsetV);
    scrollRanges();
    titleUpdate();
    WinMouseMoveOn();
    WinShow();
    WinFront();
    drawing->WindowActive(this);
    return true;
}

// Each further design window stands a little right of and below the one opened before it.
void DrwWindow::cascade() {
    // The count takes in this window, so the first one stays where it was created. The third has
    // steps = 2 and moves by 2 * 336 = 672 units; the eleventh starts again at no shift, which
    // keeps a long series from walking off the screen.
    const int steps = drawing->WindowsOpen() - 1;
    if (steps <= 0)
        return;
    LRCT client;
    WinRectClientGet(&client);
    LRCT screen;
    if (!WinTranslateRect(nullptr, &screen, client))
        return;
    const int32_t by = (steps % 10) * kCascadeStep;
    LRCT moved{screen.top + by, screen.left + by, screen.bottom + by, screen.right + by};
    WinMove(&moved);
}

std::string DrwWindow::ZoomText() const {
    // Multiplying first keeps the fraction in whole numbers: 1:4 gives 100 * 1 / 4 = 25%.
    return std::to_string(100 * zoomNumerator / zoomDenominator) + "%";
}

void DrwWindow::ToolChanged() {
    WinCursorSet(drawing->Tool() == DrwToolSelect ? 1020 : 1022);
}

// ---- Drawing ----

void DrwWindow::labelFont(short turns, short size) {
    // Sets the window's font and leaves it set, for drawing and for measuring alike. Texts are
    // measured with the same turns and size they are drawn with, or hits and selection frames
    // would not match what is on the screen.
    WinFont font;
    WinFontDefaultGet(&font);
    font.size = size;
    font.rotation = static_cast<short>((turns & 3) * 90);
    font.style = 0;
    font.foreColor = kBlack;
    font.backColor = kWhite;
    font.opaque = 0;
    WinFontSet(&font);
}

PicPicture* DrwWindow::playable(DrwElement& e) {
    // Converts the bytes at first use and keeps the result in the element. Code that replaces pict
    // must replace playable too, or the old picture goes on being drawn. Bytes that do not convert
    // give null and are tried again at the next call.
    if (!e.playable && !e.pict.empty())
        e.playable = DrwPictPlayable(WinModule(), e.pict);
    return e.playable.get();
}

void DrwWindow::referenceAnchor(const DrwElement& part, LPNT* at, eUtlAnchor* anchor) const {
    // Above the symbol, or below a ground; the side turns with the part.
    const bool ground = part.kind == DrwKind::Ground;
    // The distance is measured on the upright symbol and then turned. A resistor's text stands 112
    // units above its origin; after two half-way turns it is 112 below, so the anchor changes from
    // the text's bottom to its top and the text still grows away from the symbol. A ground starts
    // out below, hence the reversed test.
    const int32_t away = ground ? 308 : part.kind == DrwKind::Capacitor ? -154 : -112;
    const LPNT offset = DrwOrient(LPNT{away, 0}, part.turns, part.mirrored);
    *at = LPNT{part.at.v + offset.v, part.at.h + offset.h};
    const bool flipped = (part.turns & 3) >= 2;
    *anchor = ground != flipped ? eUtlAnchorTop : eUtlAnchorBottom;
}

void DrwWindow::drawElement(const DrwElement& e) {
    // The index comes from the element's address, so the argument must be an element of
    // design.elements itself, not a copy. It is compared with editing to leave out a text that the
    // editor is showing at that moment.
    const int index = static_cast<int>(&e - design.elements.data());
    switch (e.kind) {
    case DrwKind::Resistor:
    case DrwKind::Capacitor:
    case DrwKind::Ground: {
        drawing->Symbols().Draw(this, e);
        if (e.text.empty() || index == editing)
            break;
        LPNT at;
        eUtlAnchor anchor;
        referenceAnchor(e, &at, &anchor);
        // Texts read upright: a part turned on its side has its reference turned with it.
        labelFont(e.turns & 1, kReferenceSize);
        WinDrawTextInRect(at, anchor, TextNoBackground, -1, e.text.c_str());
        break;
    }
    case DrwKind::Wire: {
        WinTool tool = DrwSymbols::Tool();
        tool.foreColor = kWireColor;
        WinToolSet(&tool);
        WinMoveTo(e.at);
        WinDrawLine(e.to);
        break;
    }
    case DrwKind::Label:
        if (index == editing)
            break;
        labelFont(e.turns, kLabelSize);
        WinDrawTextInRect(e.at, eUtlAnchorBottomLeft, TextNoBackground, -1, e.text.c_str());
        break;
    case DrwKind::Picture:
        if (PicPicture* picture = playable(const_cast<DrwElement&>(e))) {
            // What the picture does not set, it takes from the window: black on white, as a
            // picture starts on its own.
            WinTool tool;
            WinToolSystemGet(&tool);
            tool.foreColor = kBlack;
            tool.backColor = kWhite;
            WinToolSet(&tool);
            labelFont(0, 12);
            WinDrawPicture(e.at, picture);
        }
        break;
    }
}

void DrwWindow::drawElements(bool selectedOnly) {
    // Pictures lie under the drawing, wires under the parts and labels.
    for (DrwKind layer : {DrwKind::Picture, DrwKind::Wire, DrwKind::Resistor, DrwKind::Label})
        for (const DrwElement& e : design.elements) {
            // Resistor stands here for the whole layer of parts, capacitors and grounds included.
            // Within a layer the elements are drawn in list order, later ones on top.
            const bool inLayer = layer == DrwKind::Resistor ? DrwIsPart(e.kind) : e.kind == layer;
            if (inLayer && (e.selected || !selectedOnly))
                drawElement(e);
        }
}

void DrwWindow::drawSelection() {
    WinTool tool;
    WinToolSystemGet(&tool);
    tool.penType = eWinPenDot;
    tool.brushType = eWinBrushHollow;
    tool.foreColor = kSelectionColor;
    WinToolSet(&tool);
    for (DrwElement& e : design.elements)
        if (e.selected) {
            // Growing by two thirds of the tolerance keeps the frame about the same number of
            // pixels off the element at every zoom: 2 * 56 / 3 = 37 units at 1:1, under three
            // pixels.
            LRCT r = grown(bounds(e), 2 * tolerance() / 3);
            WinDrawRect(&r);
        }
}

void DrwWindow::drawFeedback() {
    // Drawn in XOR mode, so a second call with the same drag values takes the first one off the
    // screen again. drag, dragStart, dragNow and dragBounds must therefore not change while the
    // feedback is shown.
    WinTool tool;
    WinToolSystemGet(&tool);
    tool.penType = eWinPenRubber;
    tool.brushType = eWinBrushHollow;
    tool.foreColor = kBlack;
    tool.drawMode = eWinDrawModeXor;
    WinToolSet(&tool);
    switch (drag) {
    case Drag::Band: {
        LRCT r = ordered(dragStart, dragNow);
        WinDrawRect(&r);
        break;
    }
    case Drag::Move: {
        // The distance is snapped, not the place, just as WinMouseUp does it, so the frame shows
        // where the elements will really land.
        const LPNT delta = DrwSnap(LPNT{dragNow.v - dragStart.v, dragNow.h - dragStart.h});
        LRCT r{dragBounds.top + delta.v, dragBounds.left + delta.h, dragBounds.bottom + delta.v,
               dragBounds.right + delta.h};
        WinDrawRect(&r);
        break;
    }
    case Drag::Wire:
        WinMoveTo(dragStart);
        WinDrawLine(DrwSnap(dragNow));
        break;
    case Drag::None:
        break;
    }
}

// Call this before changing any drag value: it erases by drawing the old shape once more.
void DrwWindow::feedbackHide() {
    if (feedbackShown)
        drawFeedback();
    feedbackShown = false;
}

void DrwWindow::WinUpdate(LRCT* rect) {
    // Without a rectangle the whole client area is painted. The desk colour goes down first and
    // the paper over it, cut to the area, so that an area wholly on the desk skips the paper and
    // its dots.
    LRCT area = rect ? *rect : LRCT{};
    if (!rect)
        WinRectClientGet(&area);
    WinRectClear(&area, kDesk);
    LRCT paper{std::max(area.top, kPaper.top), std::max(area.left, kPaper.left),
               std::min(area.bottom, kPaper.bottom), std::min(area.right, kPaper.right)};
    if (paper.top < paper.bottom && paper.left < paper.right) {
        WinRectClear(&paper, kWhite);
        // Grid dots, where they are far enough apart to help.
        if (zoomNumerator * 2 >= zoomDenominator) {
            // A rectangle of 14 units is one pixel at every zoom.
            for (int32_t v = ceilTo(paper.top, kDotStep); v <= paper.bottom; v += kDotStep)
                for (int32_t h = ceilTo(paper.left, kDotStep); h <= paper.right; h += kDotStep) {
                    // Dots start at the first multiple of the step within the area, so they fall
                    // on the same places whichever part is repainted: with a step of 252, an area
                    // from 300 starts at 504.
                    LRCT r{v, h, v + kPixel, h + kPixel};
                    WinRectClear(&r, kDot);
                }
        }
    }
    drawElements(false);
    drawSelection();
    // A drag's feedback stays on the screen across a repaint.
    if (feedbackShown)
        drawFeedback();
}

// ---- Geometry ----

int32_t DrwWindow::tolerance() const {
    // Four screen pixels in logical units, so aiming is equally easy at every zoom: 56 units at
    // 1:1, 224 at 1:4 and 14 at 4:1.
    return 4 * kPixel * zoomDenominator / zoomNumerator;
}

// Measuring a label sets the window's font, and measuring a picture may convert it, so this is
// more than a plain query. A part's rectangle leaves out its reference text, which hit tests
// separately. A picture that does not convert has no size and lies at its place.
LRCT DrwWindow::bounds(DrwElement& e) {
    switch (e.kind) {
    case DrwKind::Resistor:
    case DrwKind::Capacitor:
    case DrwKind::Ground:
        return DrwSymbols::Bounds(e);
    case DrwKind::Wire:
        return ordered(e.at, e.to);
    case DrwKind::Label: {
        labelFont(e.turns, kLabelSize);
        LRCT r;
        WinSizeTextInRect(&r, e.at, eUtlAnchorBottomLeft, 0, -1, e.text.c_str());
        return r;
    }
    case DrwKind::Picture: {
        LRCT frame{0, 0, 0, 0};
        if (PicPicture* picture = playable(e))
            picture->PicRectGet(&frame);
        return LRCT{e.at.v, e.at.h, e.at.v + frame.bottom - frame.top,
                    e.at.h + frame.right - frame.left};
    }
    }
    return LRCT{e.at.v, e.at.h, e.at.v, e.at.h};
}

LRCT DrwWindow::selectionBounds() {
    // With nothing selected the result is an empty rectangle at the origin. The first flag keeps
    // that starting value out of the union, which would otherwise stretch to the origin.
    LRCT all{0, 0, 0, 0};
    bool first = true;
    for (DrwElement& e : design.elements)
        if (e.selected) {
            all = first ? bounds(e) : unionOf(all, bounds(e));
            first = false;
        }
    return all;
}

LRCT DrwWindow::designBounds() {
    // An empty design counts as the paper, so fitting and printing still have a rectangle to work
    // with.
    if (design.elements.empty())
        return kPaper;
    LRCT all = bounds(design.elements.front());
    for (DrwElement& e : design.elements)
        all = unionOf(all, bounds(e));
    return all;
}

LRCT DrwWindow::extent() {
    // The area the scroll bars cover, rounded outwards to whole scroll units. For an empty design
    // and a unit of 126 it runs from -504 to 9072 down and from -504 to 11592 across. It grows
    // when elements lie off the paper.
    const LRCT all = grown(unionOf(kPaper, designBounds()), kMargin);
    return LRCT{floorTo(all.top, kScrollUnit), floorTo(all.left, kScrollUnit),
                ceilTo(all.bottom, kScrollUnit), ceilTo(all.right, kScrollUnit)};
}

bool DrwWindow::referenceHit(const DrwElement& part, const LPNT& point) {
    if (part.text.empty())
        return false;
    LPNT at;
    eUtlAnchor anchor;
    referenceAnchor(part, &at, &anchor);
    labelFont(part.turns & 1, kReferenceSize);
    LRCT r;
    WinSizeTextInRect(&r, at, anchor, 0, -1, part.text.c_str());
    return inside(r, point);
}

int DrwWindow::hit(const LPNT& point) {
    const double reach = tolerance();
    // Runs backwards so that of two overlapping elements the one later in the list wins. A wire is
    // measured by distance, since the rectangle around a slanting wire is mostly empty space; the
    // others take a click within half the tolerance of their rectangle.
    for (int i = static_cast<int>(design.elements.size()) - 1; i >= 0; --i) {
        DrwElement& e = design.elements[static_cast<size_t>(i)];
        if (e.kind == DrwKind::Wire) {
            if (segmentDistance2(point, e.at, e.to) <= reach * reach)
                return i;
        } else if (inside(grown(bounds(e), tolerance() / 2), point) ||
                   (DrwIsPart(e.kind) && referenceHit(e, point))) {
            return i;
        }
    }
    return -1;
}

// ---- View ----

void DrwWindow::scrollRanges() {
    LRCT view;
    WinRectClientGet(&view);
    // Ties three things together: the range, the bar's position and the window's offset. The
    // extent depends on the design and the view on zoom and window size, so this runs after each
    // of them changes. It does not repaint; its callers invalidate.
    const LRCT e = extent();
    // The number of steps the view can move, rounded up so that a last partial step can still be
    // reached, and zero when everything fits.
    const int32_t rangeV =
        std::max(0, ceilTo(e.bottom - e.top - (view.bottom - view.top), kScrollUnit) / kScrollUnit);
    const int32_t rangeH =
        std::max(0, ceilTo(e.right - e.left - (view.right - view.left), kScrollUnit) / kScrollUnit);
    // The position counts from the extent's edge, not from the paper. With a unit of 126, an
    // extent from -504 and an offset of -252 give position 2. If a new element moves the edge to
    // -630, the position becomes 3 and the offset stays -252, so the view does not jump.
    const int32_t positionV = std::max(0, std::min(rangeV, (offsetV - e.top) / kScrollUnit));
    const int32_t positionH = std::max(0, std::min(rangeH, (offsetH - e.left) / kScrollUnit));
    offsetV = e.top + positionV * kScrollUnit;
    offsetH = e.left + positionH * kScrollUnit;
    WinOffsetSet(offsetH, offsetV);
    // Scroll ranges are short values, so a larger range is capped instead of wrapping round to a
    // negative one.
    WinScrollRangeSet(VSCROLL, 0, static_cast<short>(std::min(rangeV, int32_t(32767))));
    WinScrollRangeSet(HSCROLL, 0, static_cast<short>(std::min(rangeH, int32_t(32767))));
    WinScrollPosSet(VSCROLL, static_cast<short>(positionV));
    WinScrollPosSet(HSCROLL, static_cast<short>(positionH));
}

void DrwWindow::scrollBy(e_scroll_type type, e_scroll_ctl what, short position) {
    short minimum = 0;
    short maximum = 0;
    WinScrollRangeGet(type, &minimum, &maximum);
    const short now = WinScrollPosGet(type);
    LRCT view;
    WinRectClientGet(&view);
    // At least one step, so that paging still moves in a window smaller than the two steps of
    // overlap.
    const int32_t page = std::max<int32_t>(
        1, ((type == VSCROLL ? view.bottom - view.top : view.right - view.left) / kScrollUnit) -
               kLineSteps);
    int32_t wanted = now;
    switch (what) {
    case SC_LINE_UP:
        wanted = now - kLineSteps;
        break;
    case SC_LINE_DOWN:
        wanted = now + kLineSteps;
        break;
    case SC_PAGE_UP:
        wanted = now - page;
        break;
    case SC_PAGE_DOWN:
        wanted = now + page;
        break;
    case SC_THUMB:
    case SC_THUMBTRACK:
        wanted = position;
        break;
    default:
        return;
    }
    wanted = std::max<int32_t>(minimum, std::min<int32_t>(maximum, wanted));
    // At the end of the bar an arrow or page click has nothing to do. Thumb messages go on even
    // when the position is equal, so the offset follows the thumb.
    if (wanted == now && what != SC_THUMB && what != SC_THUMBTRACK)
        return;
    const LRCT e = extent();
    if (type == VSCROLL)
        offsetV = e.top + wanted * kScrollUnit;
    else
        offsetH = e.left + wanted * kScrollUnit;
    WinOffsetSet(offsetH, offsetV);
    WinScrollPosSet(type, static_cast<short>(wanted));
    WinRectInvalidate(nullptr);
}

void DrwWindow::WinVScroll(e_scroll_ctl what, short position) {
    scrollBy(VSCROLL, what, position);
}

void DrwWindow::WinHScroll(e_scroll_ctl what, short position) {
    scrollBy(HSCROLL, what, position);
}

void DrwWindow::zoomSet(short numerator, short denominator) {
    LRCT view;
    WinRectClientGet(&view);
    // The centre must be taken before the scale changes, because the client rectangle is in
    // logical units and has another size afterwards.
    const LPNT centre{view.top + (view.bottom - view.top) / 2,
                      view.left + (view.right - view.left) / 2};
    zoomNumerator = numerator;
    zoomDenominator = denominator;
    WinScaleSet(numerator, denominator);
    WinRectClientGet(&view);
    // Puts the old centre in the middle again. With a unit of 126, if 1000 was the centre and the
    // view is now 1000 units high, 1000 - 500 = 500 is rounded down to 378. scrollRanges then
    // holds the offset within the extent.
    offsetV = floorTo(centre.v - (view.bottom - view.top) / 2, kScrollUnit);
    offsetH = floorTo(centre.h - (view.right - view.left) / 2, kScrollUnit);
    WinOffsetSet(offsetH, offsetV);
    scrollRanges();
    WinRectInvalidate(nullptr);
    drawing->StatusSet(this, std::string(), ZoomText());
}

void DrwWindow::zoomStep(int direction) {
    // Levels are compared in thousandths, because zoomFit can leave a zoom between them. From 73%,
    // now is 730: zooming in finds 1:1 (1000) and zooming out finds 1:2 (500). Both loops rely on
    // kZooms rising, and the second on its last index being 4. At either end nothing happens.
    const long now = 1000L * zoomNumerator / zoomDenominator;
    if (direction > 0) {
        for (const auto& zoom : kZooms)
            if (1000L * zoom[0] / zoom[1] > now) {
                zoomSet(zoom[0], zoom[1]);
                return;
            }
    } else {
        for (int i = 4; i >= 0; --i)
            if (1000L * kZooms[i][0] / kZooms[i][1] < now) {
                zoomSet(kZooms[i][0], kZooms[i][1]);
                return;
            }
    }
}

// The whole design in view, at the largest zoom (in percent) that shows it, within 1:4 and 4:1.
void DrwWindow::zoomFit() {
    const LRCT all = grown(designBounds(), DrwGrid * 2);
    LRCT view;
    WinRectClientGet(&view);
    // What the view shows at 1:1, whatever the zoom now.
    const double viewV = double(view.bottom - view.top) * zoomNumerator / zoomDenominator;
    // A view of 8000 units at 1:2 shows 4000 at 1:1. If the design needs 10000, the fit is 0.4 and
    // the zoom 40%.
    const double viewH = double(view.right - view.left) * zoomNumerator / zoomDenominator;
    const double fit = std::min(viewV / std::max(1, all.bottom - all.top),
                                viewH / std::max(1, all.right - all.left));
    // The fraction is cut off, not rounded, so the design does not end up slightly larger than the
    // view. A design that would need less than 25% is not shown whole.
    const short percent = static_cast<short>(std::max(25.0, std::min(400.0, fit * 100)));
    zoomSet(percent, 100);
    // The design's middle in the middle of the view.
    WinRectClientGet(&view);
    // zoomSet kept the old view's centre, so the offset is worked out again from the design, with
    // the view's new size.
    offsetV =
        floorTo(all.top + (all.bottom - all.top) / 2 - (view.bottom - view.top) / 2, kScrollUnit);
    offsetH =
        floorTo(all.left + (all.right - all.left) / 2 - (view.right - view.left) / 2, kScrollUnit);
    WinOffsetSet(offsetH, offsetV);
    scrollRanges();
    WinRectInvalidate(nullptr);
}

void DrwWindow::statusShow(const LPNT& point) {
    // There are 1008 units to an inch, so h = 1512 reads 1.50 in. The horizontal value comes first
    // for the reader, although the point holds the vertical one first.
    char position[64];
    std::snprintf(position, sizeof position, "%.2f in, %.2f in", point.h / 1008.0,
                  point.v / 1008.0);
    drawing->StatusSet(this, position, ZoomText());
}

void DrwWindow::WinSize(int32_t, int32_t) {
    // A larger view needs a shorter range and can pull the offset back, so the ranges are refitted
    // before the repaint.
    scrollRanges();
    WinRectInvalidate(nullptr);
}

void DrwWindow::WinFocusGiven() {
    drawing->WindowActive(this);
}

// ---- Mouse and keys ----

void DrwWindow::WinMouseDown(LPNT* point, short shift, short, short button) {
    // A second press during a drag is ignored, which leaves the drag's start and its feedback as
    // they are.
    if (button != 0 || drag != Drag::None)
        return;
    const LPNT p = *point;
    switch (drawing->Tool()) {
    case DrwToolSelect: {
        const int index = hit(p);
        if (index >= 0) {
            DrwElement& e = design.elements[static_cast<size_t>(index)];
            // Shift adds or removes the one element. A plain click on an element already selected
            // changes nothing, so that a group can be dragged by any of its members.
            if (shift)
                e.selected = !e.selected;
            else if (!e.selected) {
                design.SelectNone();
                e.selected = true;
            }
            WinRectInvalidate(nullptr);
            // Shift has just taken the element out of the selection, so there is nothing to drag
            // by it.
            if (!e.selected)
                return;
            // The new selection is painted at once, so that the XOR feedback goes on top of a
            // finished picture.
            WinUpdateDoNow();
            drag = Drag::Move;
            dragBounds = selectionBounds();
        } else {
            // With Shift the selection is kept, and the band adds to it.
            if (!shift && design.AnySelected()) {
                design.SelectNone();
                WinRectInvalidate(nullptr);
                WinUpdateDoNow();
            }
            drag = Drag::Band;
        }
        break;
    }
    case DrwToolWire:
        drag = Drag::Wire;
        break;
    case DrwToolResistor:
        placePart(DrwKind::Resistor, p);
        return;
    case DrwToolCapacitor:
        placePart(DrwKind::Capacitor, p);
        return;
    case DrwToolGround:
        placePart(DrwKind::Ground, p);
        return;
    case DrwToolText:
        editStart(-1, p, p);
        return;
    default:
        return;
    }
    // Only a wire needs its start on the grid. Band and move use the raw point, so that the
    // distance moved is measured from where the button went down.
    dragStart = drag == Drag::Wire ? DrwSnap(p) : p;
    dragNow = p;
    WinMouseTrapOn();
    drawFeedback();
    feedbackShown = true;
}

void DrwWindow::WinMouseMove(LPNT* point, short, short, short) {
    statusShow(*point);
    if (drag == Drag::None)
        return;
    // The old shape must go before dragNow changes, since it is erased by drawing it again at the
    // old values.
    feedbackHide();
    dragNow = *point;
    drawFeedback();
    feedbackShown = true;
}

void DrwWindow::WinMouseUp(LPNT* point, short, short, short button) {
    if (button != 0 || drag == Drag::None)
        return;
    // The feedback is taken off while drag and dragNow still describe what is on the screen. After
    // that drag is cleared, ahead of the switch, so that the early returns below leave no drag
    // behind.
    feedbackHide();
    WinMouseTrapOff();
    dragNow = *point;
    const Drag ended = drag;
    drag = Drag::None;
    switch (ended) {
    case Drag::Band: {
        const LRCT band = ordered(dragStart, dragNow);
        // The band adds the elements it encloses completely and takes none out of the selection;
        // touching one is not enough.
        for (DrwElement& e : design.elements)
            if (contains(band, bounds(e)))
                e.selected = true;
        break;
    }
    case Drag::Move: {
        // Moving by a snapped distance keeps a label, which is placed exactly where the click was,
        // at its own offset from the grid. A distance that snaps to nothing is just a click and
        // does not mark the design as changed.
        const LPNT delta = DrwSnap(LPNT{dragNow.v - dragStart.v, dragNow.h - dragStart.h});
        if (delta.v == 0 && delta.h == 0)
            return;
        design.MoveSelected(delta.v, delta.h);
        changedSet();
        break;
    }
    case Drag::Wire: {
        // Both ends are compared after snapping, so a click or a short pull leaves no wire of zero
        // length in the design.
        const LPNT end = DrwSnap(dragNow);
        if (end.v == dragStart.v && end.h == dragStart.h)
            return;
        DrwElement wire;
        wire.kind = DrwKind::Wire;
        wire.at = dragStart;
        wire.to = end;
        design.Add(std::move(wire));
        changedSet();
        break;
    }
    case Drag::None:
        break;
    }
    WinRectInvalidate(nullptr);
}

void DrwWindow::WinMouseDbl(LPNT* point, short, short, short button) {
    if (button != 0 || drawing->Tool() != DrwToolSelect)
        return;
    const int index = hit(*point);
    if (index < 0)
        return;
    const DrwElement& e = design.elements[static_cast<size_t>(index)];
    if (e.kind == DrwKind::Label) {
        editStart(index, e.at, *point);
    } else if (DrwIsPart(e.kind)) {
        LPNT at;
        eUtlAnchor anchor;
        referenceAnchor(e, &at, &anchor);
        editStart(index, at, *point);
    }
}

void DrwWindow::WinKey(short code, short, short) {
    // Escape gives up a drag without touching the design. As in WinMouseUp, the feedback goes
    // first and the mouse trap is released, because no later mouse up will find a drag to end.
    if (code == 27 && drag != Drag::None) {
        feedbackHide();
        WinMouseTrapOff();
        drag = Drag::None;
        return;
    }
    // Delete and Backspace do the same. Without a selection the key is ignored, so it cannot mark
    // the design as changed.
    if ((code == 127 || code == 8) && design.AnySelected()) {
        design.DeleteSelected();
        changedSet();
        WinRectInvalidate(nullptr);
    }
}

// ---- Editing ----

void DrwWindow::changedSet() {
    // Call this after the design has changed: the scroll ranges are worked out from the elements
    // as they are now. The title needs its mark just once, until a save clears the flag.
    if (!changed) {
        changed = true;
        titleUpdate();
    }
    scrollRanges();
}

void DrwWindow::placePart(DrwKind kind, const LPNT& point) {
    DrwElement part;
    part.kind = kind;
    part.at = DrwSnap(point);
    part.text = kind == DrwKind::Resistor    ? design.NextReference("R")
                : kind == DrwKind::Capacitor ? design.NextReference("C")
                                             : std::string("GND");
    design.Add(std::move(part));
    changedSet();
    WinRectInvalidate(nullptr);
}

// The index is an element's place in the list, or -1 for a new label. An existing part's text is
// edited at its reference anchor and in the smaller size; everything else starts from a label's
// bottom left.
void DrwWindow::editStart(int index, const LPNT& at, const LPNT& click) {
    eUtlAnchor anchor = eUtlAnchorBottomLeft;
    std::string text;
    short size = kLabelSize;
    if (index >= 0) {
        const DrwElement& e = design.elements[static_cast<size_t>(index)];
        text = e.text;
        if (DrwIsPart(e.kind)) {
            LPNT ignored;
            referenceAnchor(e, &ignored, &anchor);
            size = kReferenceSize;
        }
    }
    // The editor takes the window's font (upright) and the tool's background for its cover.
    labelFont(0, size);
    WinTool tool;
    WinToolSystemGet(&tool);
    tool.backColor = kWhite;
    WinToolSet(&tool);
    uint16_t flags = EditReturnEnds | EditFocusEnds | EditEscapeCancels;
    if (index >= 0)
        flags |= EditSelectAll;
    // editing is set before the editor is created, so that a repaint from here on leaves out the
    // element's own text. It goes back to -2, no edit, when creation fails. editAt is read again
    // just for a new label.
    editing = index;
    editAt = at;
    if (!WinEditTextInRectCreate(kEditId, at, anchor, flags, click, kTextLimit, -1, text.c_str())) {
        editing = -2;
        return;
    }
    WinRectInvalidate(nullptr);
}

void DrwWindow::WinEditTextInRectDone(short, short cancelled, const char* text, short length, short,
                                      short) {
    // The state is taken and cleared first, so that each early return below ends the edit and the
    // repaint shows the element's text again.
    const int index = editing;
    editing = -2;
    WinRectInvalidate(nullptr);
    if (index == -2 || cancelled)
        return;
    // Built from the given length rather than up to a terminator; a null text or a length of zero
    // or less gives an empty string.
    const std::string edited(text ? text : "", text && length > 0 ? size_t(length) : 0);
    if (index == -1) {
        if (edited.empty())
            return;
        DrwElement label;
        label.kind = DrwKind::Label;
        label.at = editAt;
        label.text = edited;
        design.Add(std::move(label));
    } else if (index < static_cast<int>(design.elements.size())) {
        // The index is checked against the list's size because the list may have become shorter
        // since the edit began. An unchanged text does not mark the design as changed.
        DrwElement& e = design.elements[static_cast<size_t>(index)];
        if (e.text == edited)
            return;
        // A label without text could not be seen or found again, so it is removed. A part keeps
        // its symbol and simply loses its reference.
        if (e.kind == DrwKind::Label && edited.empty())
            design.elements.erase(design.elements.begin() + index);
        else
            e.text = edited;
    }
    changedSet();
}

void DrwWindow::transformSelection(bool mirror) {
    const LRCT b = selectionBounds();
    // The centre is snapped so that parts and wire ends on the grid land on the grid again; an
    // exact middle could lie between grid points.
    const LPNT c = DrwSnap(LPNT{b.top + (b.bottom - b.top) / 2, b.left + (b.right - b.left) / 2});
    // Takes a point relative to the centre, transforms it and adds the centre back. Mirroring
    // about h = 1260 takes 1134 to d.h = -126, then +126, so 1386; v stays.
    auto moved = [&](const LPNT& p) {
        const LPNT d{p.v - c.v, p.h - c.h};
        const LPNT t = mirror ? LPNT{d.v, -d.h} : DrwOrient(d, 1, false);
        return LPNT{c.v + t.v, c.h + t.h};
    };
    auto middle = [](const LRCT& r) {
        return LPNT{r.top + (r.bottom - r.top) / 2, r.left + (r.right - r.left) / 2};
    };
    for (DrwElement& e : design.elements) {
        if (!e.selected)
            continue;
        switch (e.kind) {
        case DrwKind::Resistor:
        case DrwKind::Capacitor:
        case DrwKind::Ground:
            e.at = moved(e.at);
            if (mirror) {
                // Flipping left to right reverses the sense of turning, so one turn becomes three,
                // while none and two stay as they are. The change of mirrored alone would leave a
                // part lying on its side facing the wrong way.
                e.turns = static_cast<short>((4 - e.turns) & 3);
                e.mirrored = !e.mirrored;
            } else {
                e.turns = static_cast<short>((e.turns + 1) & 3);
            }
            break;
        case DrwKind::Wire:
            e.at = moved(e.at);
            e.to = moved(e.to);
            break;
        case DrwKind::Label:
        case DrwKind::Picture: {
            // The element's middle goes where the transform takes it.
            const LPNT target = moved(middle(bounds(e)));
            if (e.kind == DrwKind::Label) {
                // A mirrored text still reads from left to right.
                if (!mirror)
                    e.turns = static_cast<short>((e.turns + 1) & 3);
            } else if (PicPicture* picture = playable(e)) {
                // The new picture and its bytes must both exist before either is stored, so that
                // pict and playable stay in step. If one fails, this element keeps its place and
                // look while the rest of the selection is still transformed.
                std::shared_ptr<PicPicture> copy(
                    picture->PicDuplicate(mirror ? ePicMirrorRotate180 : ePicRotateLeft));
                std::vector<unsigned char> bytes = DrwPictBytes(copy.get());
                if (!copy || bytes.empty())
                    break;
                e.pict = std::move(bytes);
                e.playable = copy;
            }
            // Turning an element in place moves its middle, so it is measured again and shifted by
            // the difference. If the target is (500, 500) and the middle is now (480, 530), the
            // element moves by +20 and -30.
            const LPNT now = middle(bounds(e));
            e.at = LPNT{e.at.v + target.v - now.v, e.at.h + target.h - now.h};
            break;
        }
        }
    }
    changedSet();
    WinRectInvalidate(nullptr);
}

void DrwWindow::rotateSelection() {
    transformSelection(false);
}

void DrwWindow::mirrorSelection() {
    transformSelection(true);
}

// The selection goes on the clipboard twice: as a picture other designs paste, and as an image
// for any other program.
void DrwWindow::copySelection() {
    // The recording draws the selected elements alone, without paper, dots or selection frames.
    // The extra grid step leaves room for what sticks out of the bounds, such as line width.
    LRCT frame = grown(selectionBounds(), DrwGrid);
    if (!WinPictureCaptureStart(&frame))
        return;
    drawElements(true);
    std::unique_ptr<PicPicture> picture(WinPictureCaptureStop());
    if (!picture)
        return;
    // Picture and image are made before the clipboard is opened, so a failed recording leaves its
    // contents alone and it is not held open during the conversion. Without an image the picture
    // is still put there.
    std::unique_ptr<BitBitmap> image(UtlPictureToBitmap(picture.get()));
    if (!ClpOpen(1))
        return;
    ClpPicturePut(picture.get());
    if (image)
        ClpFormatPut("BitM", image.get(), 0);
    ClpClose();
}

void DrwWindow::paste() {
    if (!ClpOpen(0))
        return;
    std::unique_ptr<PicPicture> picture(ClpPictureGet());
    // Closed before the conversion and the alert, so the clipboard is not held while the user
    // reads a message.
    ClpClose();
    const std::vector<unsigned char> bytes = DrwPictBytes(picture.get());
    if (bytes.empty()) {
        drawing->Alert(DrwMsgNoPicture);
        return;
    }
    PicturePlace(bytes);
}

void DrwWindow::PicturePlace(const std::vector<unsigned char>& pict) {
    DrwElement e;
    e.kind = DrwKind::Picture;
    e.pict = pict;
    // Tried before the element joins the design, so bytes that cannot be drawn do not get in; the
    // converted picture goes in with the element. The caller gets no sign of a refusal.
    if (!playable(e))
        return;
    LRCT view;
    WinRectClientGet(&view);
    e.at = DrwSnap(LPNT{view.top + DrwGrid * 4, view.left + DrwGrid * 4});
    design.Add(std::move(e));
    changedSet();
    WinRectInvalidate(nullptr);
}

// ---- Menus ----

void DrwWindow::WinMenuBefore(MenMenu*) {
    if (!menu)
        return;
    // Entries that act on the selection are enabled just when there is one. The handlers in
    // WinMenuHit count on this: CmdDelete, for one, marks the design as changed without looking
    // for a selection itself.
    const bool selection = design.AnySelected();
    for (short tag : {CmdCopy, CmdDelete, CmdMirror, CmdRotate}) {
        if (selection)
            menu->MenEnable(tag);
        else
            menu->MenDisable(tag);
    }
    if (ClpPictureAvailable())
        menu->MenEnable(CmdPaste);
    else
        menu->MenDisable(CmdPaste);
    menu->MenWindowUpdate();
}

void DrwWindow::WinMenuHit(MenMenu*, short tag, short, short) {
    switch (tag) {
    case CmdNew:
        drawing->DesignNew();
        break;
    case CmdOpen:
        drawing->DesignOpenAsk(this);
        break;
    case CmdSave:
        save();
        break;
    case CmdSaveAs:
        saveAs();
        break;
    case CmdPrint:
        print();
        break;
    case CmdClose:
        WinClose();
        break;
    case CmdExit:
        TskExitVezoQuery();
        break;
    case CmdCopy:
        copySelection();
        break;
    case CmdPaste:
        paste();
        break;
    case CmdDelete:
        design.DeleteSelected();
        changedSet();
        WinRectInvalidate(nullptr);
        break;
    case CmdSelectAll:
        design.SelectAll();
        WinRectInvalidate(nullptr);
        break;
    case CmdMirror:
        mirrorSelection();
        break;
    case CmdRotate:
        rotateSelection();
        break;
    case CmdZoomIn:
        zoomStep(1);
        break;
    case CmdZoomOut:
        zoomStep(-1);
        break;
    case CmdFit:
        zoomFit();
        break;
    default:
        break;
    }
}

// ---- Files and printing ----

void DrwWindow::titleUpdate() {
    const std::string name =
        path.empty() ? drawing->Message(DrwMsgUntitled, std::to_string(untitled)) : baseName(path);
    // The name is passed as an argument and not as part of the format, so a percent sign in a file
    // name does no harm.
    WinTitleSet("%s%s - Drawing", name.c_str(), changed ? " *" : "");
}

bool DrwWindow::save() {
    // Without a path the work goes to saveAs, which sets one and calls back here. That path holds
    // at least the type, so the two do not call each other endlessly.
    if (path.empty())
        return saveAs();
    if (!DrwFileWrite(path, DrwDesignWrite(design))) {
        drawing->Alert(DrwMsgUnwritable, path);
        return false;
    }
    // Cleared after the write has succeeded; a failed write leaves the design marked, and
    // OfferSave then keeps the window open.
    changed = false;
    titleUpdate();
    FilePath file;
    if (file.FileStringSet(path.c_str()))
        drawing->TskMenuMru(&file);
    return true;
}

bool DrwWindow::saveAs() {
    // A new design is offered in the working directory under its untitled name.
    FilePath file;
    file.FileStringSet(path.empty() ? (DrwWorkingDirectory() + "/" +
                                       drawing->Message(DrwMsgUntitled, std::to_string(untitled)) +
                                       "." + DrwDesignType)
                                          .c_str()
                                    : path.c_str());
    if (file.FileDialogSaveAs("Save Design", DrwSaveFilter) != 1)
        return false;
    std::string chosen = file.FileStringGet();
    // The type is added unless the name already ends in it, compared with case. The length test
    // comes first, because a shorter name would make the subtraction wrap.
    const std::string type = std::string(".") + DrwDesignType;
    if (chosen.size() < type.size() ||
        chosen.compare(chosen.size() - type.size(), type.size(), type) != 0)
        chosen += type;
    path = chosen;
    return save();
}

void DrwWindow::print() {
    PrtControl control;
    if (!control.PrtIsAvailable()) {
        drawing->Alert(DrwMsgNoPrinter);
        return;
    }
    // The design on one page, made smaller when it does not fit.
    const LRCT all = grown(designBounds(), DrwGrid * 2);
    // The tighter of the two directions decides. A design 22176 units wide on a page of 11088
    // gives 0.5, so a scale of 50. A design that fits keeps the normal scale and is not enlarged.
    const double fit =
        std::min(double(control.PrtPageWidthGet()) / std::max(1, all.right - all.left),
                 double(control.PrtPageHeightGet()) / std::max(1, all.bottom - all.top));
    if (fit < 1)
        control.PrtScaleSet(static_cast<short>(std::max(20.0, fit * 100)));
    // Set before PrtStart, because PrtThread reads it to place the page.
    printCorner = LPNT{all.top, all.left};
    const std::string title =
        path.empty() ? drawing->Message(DrwMsgUntitled, std::to_string(untitled)) : baseName(path);
    PrtStart(&control, title.c_str());
}

short DrwWindow::PrtThread() {
    // The area is given as a bare point, the design's top left corner, with no height or width of
    // its own.
    LRCT area{printCorner.v, printCorner.h, printCorner.v, printCorner.h};
    return PrtPage(1, &area);
}

void DrwWindow::PrtUpdate(LRCT*) {
    // Paper gets the elements alone: the dots, the desk colour and the selection frames belong to
    // the screen and are drawn in WinUpdate.
    drawElements(false);
}

void DrwWindow::WinClose() {
    // The window stays open when the user cancels or when saving fails.
    if (!OfferSave())
        return;
    WinWindow::WinClose();
}

bool DrwWindow::OfferSave() {
    if (!changed)
        return true;
    const std::string name =
        path.empty() ? drawing->Message(DrwMsgUntitled, std::to_string(untitled)) : baseName(path);
    const eMsgReturn answer = MsgAlert(eMsgIconWarning, eMsgButtonYesNoCancel, 1, "Drawing", "%s",
                                       drawing->Message(DrwMsgSaveChanges, name).c_str());
    if (answer == eMsgReturnCancel)
        return false;
    // No lets the change go and returns true. Yes returns what save returns, so a cancelled file
    // dialog or a failed write counts as a cancel.
    return answer != eMsgReturnYes || save();
}
