// The toolkit layer's window records and the table that maps window handles to them.
// Handles are never reused, so a handle of a destroyed window simply finds no record.
//
// The stable private API for the layer's other files (drawing, fonts, pictures, menus, window
// scroll bars):
//   XvtWindow* xvtWindowFind(WINDOW win)         the record of a live window, or null
//   QImage&  XvtWindow::backing()                the backing image: client size, all drawing
//                                                goes here (null image for a hidden 0x0 window);
//                                                made now if it is still owed; ends the
//                                                kept-open drawing painter first, so every
//                                                reader of the pixels goes through it
//   QImage&  XvtWindow::ensureImage()            the backing image, made now if it is still
//                                                owed; the kept-open painter stays (for the
//                                                drawing operations themselves)
//   QRect XvtWindow::area()                      the image's rectangle in the framework's pixels
//   qreal XvtWindow::ratio()                     physical pixels per framework pixel, each way
//   QRect XvtWindow::physical(const QRect&)      a rectangle of framework pixels in the image's
//                                                own pixels
//   void XvtWindow::endDrawing()                 ends the painter the drawing operations keep
//                                                open on the image between their calls
//   QWidget* XvtWindow::widget()                 the client widget: shows the backing image,
//                                                gets mouse and keys; null for the screen,
//                                                task and detached (pixmap) windows
//   QWidget* XvtWindow::frame()                  the outer widget: the top-level window, or a
//                                                child's outer widget; holds the menu bar, the
//                                                window scroll bars and the client widget
//   void XvtWindow::imageChanged(const QRect&)   drawn into the image: repaint that part of
//                                                the widget (client coordinates)
//   void XvtWindow::invalidate(const QRect&)     the part must be drawn again: E_UPDATE later
//   void XvtWindow::setMenuBar(QMenuBar*)        puts the bar above the client area (null
//                                                removes it; the window takes ownership)
//   void XvtWindow::setScrollBar(Qt::Orientation, QScrollBar*)
//                                                puts a window scroll bar beside the client
//                                                area (right, bottom); null removes it
//   template <class T> T& XvtWindow::extra<T>()  per-window state of another file, keyed by its
//                                                type, made on first use, freed with the window
//   WINDOW xvtWindowCreateDetached(WIN_TYPE, QSize, ratio)  a record with a backing image and no
//                                                widget (pixmaps, print windows); xvt_vobj_destroy
//                                                ends it
//   RCT xvtRct(const QRect&), QRect xvtQRect(const RCT&)   rectangle conversions
// The frame lays its bars out again when they are shown or hidden or ask for a new size; call
// relayout() after changing a bar in another way.
// The client area starts at (0, 0) of the backing image and of the client widget.
//
// The framework's pixels are Qt's device-independent pixels. The backing image holds the
// screen's device pixel ratio of physical pixels for each of them in each direction and carries
// that ratio, so a painter on it takes the framework's coordinates and draws at the physical
// resolution. Whoever reads the image's own pixels maps rectangles with physical().
#pragma once

#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QRegion>
#include <QWidget>

#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "window/toolkit/xvt.h"

class QMenuBar;
class QScrollBar;

// The caret of a window: drawn over the client widget, never into the backing image.
struct XvtCaret {
    QPoint pos;
    QSize size{1, 16};
    bool visible = false;
    // The blink phase: the caret shows while this is set.
    bool shown = false;
};

// A control entry of the definition a window was created from, its rectangle in pixels of the
// window's client area: what the controls of the window are made from.
struct XvtControlDef {
    WIN_TYPE type = W_NONE;
    int16_t id = 0;
    QRect rect;
    std::string text;
    uint32_t flags = 0;
    int16_t icon = 0;
};

struct XvtWindow {
    WINDOW handle = NULL_WIN;
    HWND native = 0;
    WIN_TYPE type = W_NONE;
    WINDOW parent = NULL_WIN;
    uint32_t flags = 0;
    EVENT_MASK mask = 0;
    EVENT_HANDLER handler = nullptr;
    intptr_t data = 0;
    std::string title;
    // Both null for the screen, task and detached windows, which the layer does not show.
    QPointer<QWidget> outer;
    QPointer<QWidget> client;
    QPointer<QMenuBar> menuBar;
    QPointer<QScrollBar> hScroll;
    QPointer<QScrollBar> vScroll;
    // Everything drawn into the window goes here; the client widget shows it. A window with a
    // widget owes its image until its pixels are first needed (it is shown, drawn into or
    // read): most hidden windows never are, and the image of a large window is megabytes.
    // Until then `imageSize` and `imageRatio` say what it will be, and geometry, updates and
    // sizes behave as if it were there.
    QImage image;
    // The image's size in the framework's pixels: the client size (empty while there is no
    // image and none is owed).
    QSize imageSize{0, 0};
    // Physical pixels per framework pixel of the image, made or owed.
    qreal imageRatio = 1;
    // The image is owed: ensureImage() makes it at imageSize and imageRatio, all of it
    // `owedFill` (the background, or the one colour the whole window was filled with since).
    bool imageOwed = false;
    QColor owedFill;
    // The drawing operations' painter on `image`, made by the first of them and kept open
    // between them (opening one per call costs more than most shapes). Whatever else reads,
    // copies, shows, scrolls or replaces the image ends it first. Declared after `image`, so
    // that it ends before the image goes.
    std::unique_ptr<QPainter> painter;
    // The part of the image that must be drawn again: it is handed to the handler as E_UPDATE.
    QRegion invalid;
    // Windows destroyed together with this one (children and owned top-level windows).
    std::vector<WINDOW> children;
    bool destroying = false;
    XvtCaret caret;
    int32_t cursor = 1020;
    // Maximised by the layer itself to the place the event hook asked for (Qt's maximised
    // state covers the whole available screen); `normal` is the frame's geometry before.
    bool zoomed = false;
    QRect normal;
    // The outer minimum and maximum sizes the hook answered (invalid before it was asked).
    QSize minTrack;
    QSize maxTrack;
    // The layer activated the window itself and already placed it: the activation that follows
    // needs no second position change.
    bool activating = false;
    // The client size last reported with E_SIZE.
    QSize reported{-1, -1};
    // The control entries of the window's definition, in their order.
    std::vector<XvtControlDef> controlDefs;
    // State of the layer's other files, keyed by the type of their record.
    std::map<std::type_index, std::shared_ptr<void>> extras;

    QImage& ensureImage() {
        if (imageOwed)
            makeImage();
        return image;
    }
    QImage& backing() {
        ensureImage();
        endDrawing();
        return image;
    }
    void endDrawing() { painter.reset(); }
    QRect area() const { return QRect(QPoint(0, 0), imageSize); }
    qreal ratio() const { return imageRatio; }
    QRect physical(const QRect& rect) const;
    QWidget* widget() const { return client.data(); }
    QWidget* frame() const { return outer.data(); }
    void imageChanged(const QRect& rect);
    void invalidate(const QRect& rect);
    void setMenuBar(QMenuBar* bar);
    void setScrollBar(Qt::Orientation orientation, QScrollBar* bar);
    // Places the menu bar, the scroll bars and the client widget inside the frame.
    void relayout();
    // What the frame adds around the client widget inside it: the menu bar above, the scroll
    // bars right and below.
    QMargins chrome() const;
    // Makes the owed image.
    void makeImage();
    // Fills the part with one opaque colour, as a drawing operation would, without making the
    // owed image: true when the image is owed and the part covers all of its pixels (it then
    // stays owed, in that colour); false when the pixels must be drawn.
    bool fillOwed(const QRect& part, const QColor& colour);

    template <class T> T& extra() {
        std::shared_ptr<void>& slot = extras[std::type_index(typeid(T))];
        if (!slot)
            slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }
};

// A window record with a backing image of the size and no widget (pixmaps, print windows), at
// the device pixel ratio given. It has a handle and a native handle; xvt_vobj_destroy ends it.
WINDOW xvtWindowCreateDetached(WIN_TYPE type, const QSize& size, qreal ratio = 1);

// xvt_win_create with the control entries the window keeps.
WINDOW xvtWindowCreate(WIN_TYPE type, const RCT* rct, const char* title, int32_t menu_rid,
                       WINDOW parent, uint32_t flags, EVENT_MASK mask, EVENT_HANDLER handler,
                       intptr_t app_data, std::vector<XvtControlDef> controls);

// The record of a live window, or null.
XvtWindow* xvtWindowFind(WINDOW win);
// The window that owns a native handle, NULL_WIN when none does.
WINDOW xvtWindowOfNative(HWND native);
// The window whose client or frame widget this is, NULL_WIN when none.
WINDOW xvtWindowOfWidget(const QWidget* widget);

// Every live window, in the order of creation.
std::vector<WINDOW> xvtWindowsAll();

// Creates the screen and the task window (once, with the application).
void xvtWindowsStart();
WINDOW xvtScreenWindow();
// The task window: the one stored with attribute 300, or the layer's own.
WINDOW xvtTaskWindow();
void xvtTaskWindowSet(WINDOW win);
// True for the screen and task windows of the layer, which have no widget.
bool xvtWindowIsPseudo(const XvtWindow* window);
// True when the window stands on the desktop (its frame is a top-level widget).
bool xvtWindowIsTopLevel(const XvtWindow* window);

// Sends the event to the window's handler when the window's mask admits its kind. Answers the
// handler's result, 0 when the event was not sent. The record may be gone afterwards.
int32_t xvtDispatch(WINDOW win, EVENT* event);
// The same for a window whose record the caller has at hand (a live one, or null).
int32_t xvtDispatchTo(const XvtWindow* window, EVENT* event);

// Marks a client-area rectangle as not drawn and asks the widget to repaint it.
void xvtWindowInvalidate(XvtWindow* window, const QRect& rect);
// Resizes the backing image to the client size at a device pixel ratio, keeping what was drawn;
// the new part becomes invalid, and all of it when the ratio changes.
void xvtWindowImageResize(XvtWindow* window, const QSize& size, qreal ratio);
// The window's widget stands on a screen of another device pixel ratio than its image: the image
// is made again at that ratio and the whole window must be drawn again.
void xvtWindowRatioFollow(XvtWindow* window);
// The device pixel ratio that pixmaps and images made for a window take: the window's own, else
// the primary screen's.
qreal xvtWindowRatio(WINDOW win);
// A rectangle of framework pixels in the pixels of a device of the ratio: every physical pixel
// it touches (at a fractional ratio the framework pixels' edges fall inside physical ones).
QRect xvtPhysical(const QRect& rect, qreal ratio);
// The background the backing image starts with.
QColor xvtWindowBackground();
// The client widget has a new size: the backing image follows it and the handler hears E_SIZE
// once for every size it has not heard yet.
void xvtWindowClientResized(WINDOW win);
// Hands the invalid part of the image to the handler as one E_UPDATE for its bounding
// rectangle; false when the window went away during the event.
bool xvtWindowDispatchUpdate(WINDOW win);

// Conversions between the toolkit's 16-bit rectangles and Qt's. The clamp is inline: every mouse
// move passes it twice.
inline int16_t xvtClamp16(int value) {
    return static_cast<int16_t>(value < -32768 ? -32768 : value > 32767 ? 32767 : value);
}
RCT xvtRct(const QRect& rect);
QRect xvtQRect(const RCT& rect);
