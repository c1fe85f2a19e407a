// Toolkit windows: the handle table, creation, destruction and the simple accessors.
#include "window/toolkit/xvt_window_p.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPainter>
#include <QPalette>
#include <QScreen>
#include <QScrollBar>
#include <QThread>
#include <QWindow>
#include <QtMath>

#include <algorithm>
#include <map>
#include <memory>
#include <unordered_map>

#include "window/toolkit/xvt_app_p.h"
#include "window/toolkit/xvt_bridge_p.h"
#include "window/toolkit/xvt_native_p.h"
#include "window/toolkit/xvt_stack_p.h"
#include "window/toolkit/xvt_text_p.h"
#include "window/toolkit/xvt_timer_p.h"

namespace {

// The first map owns the records and the other two only point to them. Insertion fills all three
// and destruction clears all three, so an entry must not be added to or removed from one alone.
struct WindowTable {
    // Handles grow with every window and are never reused; ordered, so walks follow creation.
    std::map<WINDOW, std::unique_ptr<XvtWindow>> windows;
    // The same records by handle, and the handles by native handle: a lookup costs the same
    // however many windows are open.
    std::unordered_map<WINDOW, XvtWindow*> byHandle;
    std::unordered_map<HWND, WINDOW> natives;
    WINDOW next = 0x1000;
    WINDOW screen = NULL_WIN;
    // The layer's own task window. The field below names the one in use, which goes back to this
    // when a replacement is cleared or destroyed.
    WINDOW ownTask = NULL_WIN;
    WINDOW task = NULL_WIN;
    // Events come in floods for one window: the last window found is kept at hand.
    WINDOW lastHandle = NULL_WIN;
    // Points into a record owned by the map, so xvt_vobj_destroy clears it before that record is
    // freed.
    XvtWindow* lastWindow = nullptr;
};

WindowTable& table() {
    // Never deleted, so the table can still be used while other static objects are being destroyed
    // at exit.
    static WindowTable* t = new WindowTable;
    return *t;
}

// Gives the record its handle and native handle and enters it in all the maps. The returned
// pointer stays good until the window is destroyed, because moving the unique_ptr does not move
// the record.
XvtWindow* insert(std::unique_ptr<XvtWindow> window) {
    WindowTable& t = table();
    window->handle = t.next++;
    window->native = xvtNativeAssign();
    t.natives[window->native] = window->handle;
    XvtWindow* record = window.get();
    t.byHandle[record->handle] = record;
    t.windows[record->handle] = std::move(window);
    return record;
}

WINDOW pseudoWindow(WIN_TYPE type) {
    auto window = std::make_unique<XvtWindow>();
    window->type = type;
    window->mask = EM_ALL;
    return insert(std::move(window))->handle;
}

// Windows with these parents stand on the desktop.
bool isDesktopParent(WINDOW parent) {
    // The current task window may be a real window set by xvtTaskWindowSet; windows that name it
    // as parent still become top-level ones without an owner.
    if (parent == NULL_WIN || parent == table().task)
        return true;
    const XvtWindow* window = xvtWindowFind(parent);
    return window && xvtWindowIsPseudo(window);
}

bool isWindowKind(WIN_TYPE type) {
    switch (type) {
    case W_DOC:
    case W_PLAIN:
    case W_DBL:
    case W_NO_BORDER:
    case W_MODAL:
    case W_MODELESS:
        return true;
    default:
        return false;
    }
}

Qt::WindowFlags topLevelFlags(WIN_TYPE type) {
    switch (type) {
    case W_PLAIN:
    case W_DBL:
        return Qt::Window | Qt::CustomizeWindowHint;
    case W_NO_BORDER:
        return Qt::Window | Qt::FramelessWindowHint;
    case W_MODAL:
    case W_MODELESS:
        return Qt::Dialog;
    default:
        return Qt::Window;
    }
}

// The native creation parameters as the create-window hook may change them.
struct NativeParameters {
    std::string title;
    int32_t x, y, width, height;
};

// Lets the hook change the title and geometry before any widget exists. Only those values are read
// back; changes to the style, class, parent or menu have no effect.
void askCreateWindowHook(NativeParameters& p, bool child, HWND parent, int32_t menu) {
    XVT_CREATEWINDOW_HOOK hook = xvtCreateWindowHook();
    if (!hook)
        return;
    uint32_t exStyle = 0;
    const char* className = "ZelkorWindow";
    const char* windowName = p.title.c_str();
    uint32_t style = child ? uint32_t(NWS_CHILD) : 0u;
    uintptr_t nativeMenu = static_cast<uintptr_t>(menu);
    HINSTANCE instance = xvtAppInstance();
    void* param = nullptr;
    // The layer always makes the window itself, whatever handle the hook answers.
    hook(&exStyle, &className, &windowName, &style, &p.x, &p.y, &p.width, &p.height, &parent,
         &nativeMenu, &instance, &param);
    // The new string is built before the assignment, because windowName may still point into
    // p.title itself. A null name gives an empty title.
    p.title = windowName ? std::string(windowName) : std::string();
    p.width = std::max(p.width, 0);
    p.height = std::max(p.height, 0);
}

} // namespace

XvtWindow* xvtWindowFind(WINDOW win) {
    WindowTable& t = table();
    // The second test matters for NULL_WIN: an empty cache also holds that handle, and must not
    // count as a hit. Failed lookups leave the cache as it was.
    if (win == t.lastHandle && t.lastWindow)
        return t.lastWindow;
    auto found = t.byHandle.find(win);
    if (found == t.byHandle.end())
        return nullptr;
    t.lastHandle = win;
    t.lastWindow = found->second;
    return t.lastWindow;
}

WINDOW xvtWindowOfNative(HWND native) {
    WindowTable& t = table();
    auto found = t.natives.find(native);
    return found == t.natives.end() ? NULL_WIN : found->second;
}

std::vector<WINDOW> xvtWindowsAll() {
    std::vector<WINDOW> all;
    for (const auto& entry : table().windows)
        all.push_back(entry.first);
    return all;
}

void xvtWindowsStart() {
    WindowTable& t = table();
    if (t.screen != NULL_WIN)
        return;
    t.screen = pseudoWindow(W_SCREEN);
    t.ownTask = pseudoWindow(W_TASK);
    t.task = t.ownTask;
}

WINDOW xvtScreenWindow() {
    return table().screen;
}

WINDOW xvtTaskWindow() {
    return table().task;
}

void xvtTaskWindowSet(WINDOW win) {
    // NULL_WIN puts the layer's own task window back rather than leaving none.
    WindowTable& t = table();
    t.task = win == NULL_WIN ? t.ownTask : win;
}

int32_t xvtDispatch(WINDOW win, EVENT* event) {
    return xvtDispatchTo(xvtWindowFind(win), event);
}

int32_t xvtDispatchTo(const XvtWindow* window, EVENT* event) {
    if (!window || !window->handler || !event)
        return 0;
    const uint32_t kind = static_cast<uint32_t>(event->type);
    // The mask has one bit for each event type, so type 3 needs bit 0x8. Types of 32 and above are
    // dropped first, since shifting by that much is undefined.
    if (kind >= 32 || !(window->mask & (1u << kind)))
        return 0;
    const EVENT_HANDLER handler = window->handler;
    // Nothing of the record is read after this call, because the handler may destroy the window.
    return handler(window->handle, event);
}

QColor xvtWindowBackground() {
    return QGuiApplication::palette().color(QPalette::Base);
}

bool xvtWindowIsPseudo(const XvtWindow* window) {
    return window->type == W_SCREEN || window->type == W_TASK;
}

bool xvtWindowIsTopLevel(const XvtWindow* window) {
    return window->outer && window->outer->isWindow();
}

WINDOW xvtWindowOfWidget(const QWidget* widget) {
    if (!widget)
        return NULL_WIN;
    // Both the frame and the client area lead to the window. Unlike a lookup by handle, this walks
    // the whole table.
    for (const auto& entry : table().windows) {
        const XvtWindow& window = *entry.second;
        if (window.client == widget || window.outer == widget)
            return entry.first;
    }
    return NULL_WIN;
}

// Makes a window that has only an image: no widgets, no parent, no handler and no creation events.
// Without a client the image is made at once instead of being owed, and it starts out white with
// nothing invalid.
WINDOW xvtWindowCreateDetached(WIN_TYPE type, const QSize& size, qreal ratio) {
    if (!xvtApp())
        return NULL_WIN;
    auto record = std::make_unique<XvtWindow>();
    record->type = type;
    record->mask = EM_ALL;
    XvtWindow* window = insert(std::move(record));
    xvtWindowImageResize(window, size, ratio);
    if (!window->image.isNull())
        window->image.fill(Qt::white);
    window->invalid = QRegion();
    return window->handle;
}

void xvtWindowInvalidate(XvtWindow* window, const QRect& rect) {
    const QRect area = rect & window->area();
    if (area.isEmpty())
        return;
    // The region remembers what the next E_UPDATE must cover, while the client's update only asks
    // Qt for a paint event. Parts outside the window are cut off beforehand.
    window->invalid += area;
    if (window->client)
        window->client->update(area);
}

QRect xvtPhysical(const QRect& rect, qreal ratio) {
    if (ratio == 1)
        return rect;
    // Edges are rounded outwards so that no partly covered pixel is lost. At ratio 1.5, a
    // rectangle at 1 with width 1 runs from 1.5 to 3 and becomes 1 to 3, two pixels wide.
    const int left = qFloor(rect.left() * ratio);
    const int top = qFloor(rect.top() * ratio);
    const int right = qCeil((rect.left() + rect.width()) * ratio);
    const int bottom = qCeil((rect.top() + rect.height()) * ratio);
    return QRect(left, top, right - left, bottom - top);
}

QRect XvtWindow::physical(const QRect& rect) const {
    return xvtPhysical(rect, ratio());
}

qreal xvtWindowRatio(WINDOW win) {
    // The client widget decides first, then the image of a window without one. An unknown window,
    // or one with neither, takes the primary screen's ratio, or 1 when there is no screen.
    if (const XvtWindow* window = xvtWindowFind(win)) {
        if (window->client)
            return window->client->devicePixelRatioF();
        if (!window->image.isNull())
            return window->ratio();
    }
    const QScreen* screen = xvtApp() ? QGuiApplication::primaryScreen() : nullptr;
    return screen ? screen->devicePixelRatio() : 1;
}

namespace {

// An image of the size in framework pixels at the ratio, all of it the colour; null when it
// cannot be had.
QImage blankImage(const QSize& size, qreal ratio, const QColor& colour) {
    QImage image(xvtPhysical(QRect(QPoint(0, 0), size), ratio).size(), QImage::Format_RGB32);
    if (!image.isNull()) {
        image.setDevicePixelRatio(ratio);
        image.fill(colour);
    }
    return image;
}

} // namespace

void XvtWindow::makeImage() {
    imageOwed = false;
    image = blankImage(imageSize, imageRatio, owedFill);
    // A failed image goes with a size of 0 and no invalid area, so the record does not claim
    // pixels it lacks.
    if (image.isNull()) {
        imageSize = QSize(0, 0);
        invalid = QRegion();
    }
}

// Tries to replace a fill of the whole window by a change of the colour the owed image will start
// with. False means that nothing was recorded and the caller has to draw the fill itself.
bool XvtWindow::fillOwed(const QRect& part, const QColor& colour) {
    // At a fractional ratio the edge pixels of the image are only partly inside any rectangle
    // of framework pixels: what a fill leaves of them is up to the painter.
    if (!imageOwed || !part.contains(area()) || imageRatio != qFloor(imageRatio))
        return false;
    owedFill = colour;
    return true;
}

void xvtWindowImageResize(XvtWindow* window, const QSize& size, qreal ratio) {
    const QSize wanted(std::max(size.width(), 0), std::max(size.height(), 0));
    // Compared before the new ratio is stored below, because the invalid region at the end depends
    // on whether it changed.
    const bool sameRatio = ratio == window->ratio();
    // An empty image has no pixels to convert, so a change of ratio alone does not matter to it.
    if (wanted == window->imageSize && (sameRatio || wanted.isEmpty()))
        return;
    const QRect old = window->area();
    // An owed image of another colour than the background would be two colours now.
    if (window->imageOwed && window->owedFill != xvtWindowBackground())
        window->ensureImage();
    window->imageRatio = ratio;
    if (window->client && !window->client->isVisible() && window->image.isNull()) {
        // Nothing was drawn yet: the image waits until its pixels are needed.
        window->imageSize = wanted;
        window->imageOwed = !wanted.isEmpty();
        window->owedFill = xvtWindowBackground();
    } else {
        window->endDrawing();
        QImage image = blankImage(wanted, ratio, xvtWindowBackground());
        if (!image.isNull() && !window->image.isNull()) {
            // At another ratio the old pixels are stretched: something to show until the
            // window is drawn again.
            QPainter painter(&image);
            painter.drawImage(QPoint(0, 0), window->image);
        }
        window->image = image;
        window->imageSize = image.isNull() ? QSize(0, 0) : wanted;
    }
    const QRegion all(window->area());
    // At the same ratio only newly gained parts are added, and older invalid parts are cut to the
    // new size: growing from 100 by 50 to 120 by 50 adds the strip from x 100 to 119. At another
    // ratio everything has to be drawn again.
    window->invalid = sameRatio ? (window->invalid + (all - QRegion(old))) & all : all;
}

void xvtWindowRatioFollow(XvtWindow* window) {
    if (!window->client || window->area().isEmpty())
        return;
    const qreal ratio = window->client->devicePixelRatioF();
    if (ratio == window->ratio())
        return;
    // The size in framework pixels stays and only the number of image pixels changes: 200 by 100
    // going from ratio 1 to 2 gets 400 by 200. The resize also marks the whole window invalid.
    xvtWindowImageResize(window, window->imageSize, ratio);
    window->client->update();
}

void xvtWindowClientResized(WINDOW win) {
    XvtWindow* window = xvtWindowFind(win);
    if (!window || !window->client)
        return;
    const QSize size = window->client->size();
    // The image is resized before E_SIZE goes out, so a handler that draws in response already has
    // the new area.
    xvtWindowImageResize(window, size, window->client->devicePixelRatioF());
    // A resize to the size last reported, such as one where only the ratio differs, updates the
    // image but sends no second E_SIZE.
    if (size == window->reported)
        return;
    window->reported = size;
    EVENT event{};
    event.type = E_SIZE;
    event.v.size.height = xvtClamp16(size.height());
    event.v.size.width = xvtClamp16(size.width());
    xvtDispatch(win, &event);
}

// Sends one E_UPDATE for all that is invalid. True means that the window still exists, even if
// there was nothing to update; false means that it is unknown or that its handler destroyed it.
bool xvtWindowDispatchUpdate(WINDOW win) {
    XvtWindow* window = xvtWindowFind(win);
    if (!window)
        return false;
    xvtWindowRatioFollow(window);
    if (window->invalid.isEmpty())
        return true;
    // The event carries a single rectangle, so separate patches are joined: 10 by 10 squares at
    // (0, 0) and (90, 90) are reported as 100 by 100.
    const QRect area = window->invalid.boundingRect();
    // Emptied before the dispatch, so anything the handler invalidates while drawing is kept for
    // the next update.
    window->invalid = QRegion();
    EVENT event{};
    event.type = E_UPDATE;
    event.v.update.rct = xvtRct(area);
    xvtDispatch(win, &event);
    // The earlier pointer may be dangling once the handler has run, so the record is looked up
    // again.
    window = xvtWindowFind(win);
    if (!window)
        return false;
    window->imageChanged(area);
    return true;
}

// Has the client repaint the part without adding it to the invalid region, so unlike invalidate it
// does not ask the handler to draw.
void XvtWindow::imageChanged(const QRect& rect) {
    const QRect area = rect & this->area();
    if (client && !area.isEmpty())
        client->update(area);
}

void XvtWindow::invalidate(const QRect& rect) {
    xvtWindowInvalidate(this, rect);
}

// The space the bars take from the frame. It asks isHidden rather than isVisible, so bars in a
// frame that is not on the screen yet are counted too.
QMargins XvtWindow::chrome() const {
    QMargins margins;
    if (menuBar && !menuBar->isHidden()) {
        const int width = outer ? outer->width() : 0;
        // A menu bar may need more rows in a narrow frame, so its height follows the width. A
        // negative answer means that it has no such dependency, and the size hint is used.
        const int height = menuBar->heightForWidth(width);
        margins.setTop(height >= 0 ? height : menuBar->sizeHint().height());
    }
    if (vScroll && !vScroll->isHidden())
        margins.setRight(vScroll->sizeHint().width());
    if (hScroll && !hScroll->isHidden())
        margins.setBottom(hScroll->sizeHint().height());
    return margins;
}

// Places the bars around the client area. In a 400 by 300 frame with a menu 20 high and scroll
// bars 16 thick, the client is 384 by 264 at (0, 20), the vertical bar starts at x 384 and the
// horizontal one at y 284.
void XvtWindow::relayout() {
    if (!outer || !client)
        return;
    const QMargins m = chrome();
    const QRect all = outer->rect();
    const QRect inner(m.left(), m.top(), std::max(all.width() - m.left() - m.right(), 0),
                      std::max(all.height() - m.top() - m.bottom(), 0));
    if (menuBar && !menuBar->isHidden())
        menuBar->setGeometry(0, 0, all.width(), m.top());
    // QRect's right() is the last column inside, so the bar begins one further on; the same holds
    // for bottom() below.
    if (vScroll && !vScroll->isHidden())
        vScroll->setGeometry(inner.right() + 1, inner.top(), m.right(), inner.height());
    if (hScroll && !hScroll->isHidden())
        hScroll->setGeometry(inner.left(), inner.bottom() + 1, inner.width(), m.bottom());
    client->setGeometry(inner);
}

namespace {

// Lays the frame out again when one of its bars is shown or hidden.
class ChromeWatcher : public QObject {
public:
    explicit ChromeWatcher(WINDOW win, QObject* parent) : QObject(parent), win_(win) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        // The ToParent events arrive even while the frame itself is hidden, when plain show and
        // hide events would not.
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
        case QEvent::LayoutRequest:
            if (XvtWindow* window = xvtWindowFind(win_))
                window->relayout();
            break;
        default:
            break;
        }
        // The base class answers false, so the bar still handles the event itself.
        return QObject::eventFilter(watched, event);
    }

private:
    // A handle rather than a pointer, because the frame and its bars outlive the record for a
    // while when a window is destroyed; the lookup then finds nothing.
    WINDOW win_;
};

// Setting a parent hides a widget, so the bar has to be shown again. The watcher is installed on
// the bar and owned by it, and goes away with it.
void adopt(XvtWindow* window, QWidget* bar) {
    bar->setParent(window->outer);
    bar->installEventFilter(new ChromeWatcher(window->handle, bar));
    bar->show();
}

} // namespace

// The frame takes ownership of the new bar, and the old one is deleted later, since it may be
// handling an event of its own. Null just removes the bar.
void XvtWindow::setMenuBar(QMenuBar* bar) {
    if (!outer || bar == menuBar)
        return;
    if (menuBar)
        menuBar->deleteLater();
    // Stored before adopt, because showing the bar can already trigger a relayout that has to
    // count it.
    menuBar = bar;
    if (bar)
        adopt(this, bar);
    relayout();
}

void XvtWindow::setScrollBar(Qt::Orientation orientation, QScrollBar* bar) {
    // A reference to the chosen member, so the replacement below serves both orientations.
    QPointer<QScrollBar>& slot = orientation == Qt::Horizontal ? hScroll : vScroll;
    if (!outer || bar == slot)
        return;
    if (slot)
        slot->deleteLater();
    slot = bar;
    if (bar)
        adopt(this, bar);
    relayout();
}

// An RCT's bottom and right lie just outside the area, while QRect's own lie inside, so they are
// computed from the size. QRect(10, 20, 30, 40) gives top 20, left 10, bottom 60, right 40. Values
// beyond 16 bits are clamped.
RCT xvtRct(const QRect& r) {
    return RCT{xvtClamp16(r.top()), xvtClamp16(r.left()), xvtClamp16(r.top() + r.height()),
               xvtClamp16(r.left() + r.width())};
}

QRect xvtQRect(const RCT& r) {
    return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

WINDOW xvt_win_create(WIN_TYPE type, const RCT* rct, const char* title, int32_t menu_rid,
                      WINDOW parent, uint32_t flags, EVENT_MASK mask, EVENT_HANDLER handler,
                      intptr_t app_data) {
    return xvtWindowCreate(type, rct, title, menu_rid, parent, flags, mask, handler, app_data, {});
}

// Asks the hook for the geometry, enters the record, builds the widgets, then sends NM_CREATE and
// E_CREATE and finally shows the window. A result of NULL_WIN means that the arguments were
// refused or that the window was destroyed along the way.
WINDOW xvtWindowCreate(WIN_TYPE type, const RCT* rct, const char* title, int32_t menu_rid,
                       WINDOW parent, uint32_t flags, EVENT_MASK mask, EVENT_HANDLER handler,
                       intptr_t app_data, std::vector<XvtControlDef> controls) {
    if (!xvtApp() || !rct || !isWindowKind(type))
        return NULL_WIN;
    XvtWindow* owner = nullptr;
    if (!isDesktopParent(parent)) {
        owner = xvtWindowFind(parent);
        if (!owner || !owner->client || owner->destroying)
            return NULL_WIN;
    }
    // Dialogs with an owner are still top-level windows, so they enter the stacking order and use
    // screen coordinates.
    const bool child = owner && type != W_MODAL && type != W_MODELESS;

    NativeParameters p{title ? title : "", rct->left, rct->top, std::max(rct->right - rct->left, 0),
                       std::max(rct->bottom - rct->top, 0)};
    askCreateWindowHook(p, child, owner ? owner->native : xvt_native_handle(parent), menu_rid);

    auto record = std::make_unique<XvtWindow>();
    record->type = type;
    record->parent = parent;
    record->flags = flags;
    record->mask = mask;
    record->handler = handler;
    record->data = app_data;
    record->title = p.title;
    record->controlDefs = std::move(controls);
    // The record comes before the widgets, because both of them are constructed with its handle.
    XvtWindow* window = insert(std::move(record));
    const WINDOW win = window->handle;
    const HWND native = window->native;

    // A child lives in its parent's client area; a dialog stays above the window that owns it.
    QWidget* parentWidget = owner ? (child ? owner->client.data() : owner->outer.data()) : nullptr;
    auto* frame =
        new XvtBridge<QWidget>(win, parentWidget, child ? Qt::Widget : topLevelFlags(type));
    auto* client = new XvtBridge<QWidget>(win, frame);
    // Qt does not erase the background of such a widget before painting, so its paint code has to
    // cover every pixel.
    client->setAttribute(Qt::WA_OpaquePaintEvent);
    client->setMouseTracking(true);
    client->setFocusPolicy(Qt::StrongFocus);
    client->setAcceptDrops(true);
    // Focus given to the frame, for instance on activation, passes to the client.
    frame->setFocusProxy(client);
    if (type == W_MODAL)
        frame->setWindowModality(Qt::ApplicationModal);
    frame->setWindowTitle(xvtText(p.title));
    frame->setGeometry(p.x, p.y, p.width, p.height);
    client->setGeometry(0, 0, p.width, p.height);
    window->outer = frame;
    window->client = client;
    xvtWindowImageResize(window, QSize(p.width, p.height), client->devicePixelRatioF());
    window->invalid = window->area();
    // Owned dialogs are listed here as well as child windows, so destroying the owner destroys
    // them too.
    if (owner)
        owner->children.push_back(win);
    if (!child)
        xvtStackAdd(win);

    // As on the original system, the hook hears of the native window before the handler does.
    xvt_native_send(native, NM_CREATE, 0, 0);
    EVENT event{};
    event.type = E_CREATE;
    xvtDispatch(win, &event);

    // The hook or the handler may have destroyed the window again.
    window = xvtWindowFind(win);
    if (!window)
        return NULL_WIN;
    if (!(flags & WSF_INVISIBLE) && window->outer)
        xvtWindowSetVisible(window, true);
    // Showing the window runs hooks, which may also destroy it, so the handle is checked once
    // more.
    return xvtWindowFind(win) ? win : NULL_WIN;
}

void xvt_vobj_destroy(WINDOW win) {
    XvtWindow* window = xvtWindowFind(win);
    if (!window || xvtWindowIsPseudo(window) || window->destroying)
        return;
    // Set before the handler runs, so a nested destroy of this window returns at once, and no new
    // child or timer can be attached to it.
    window->destroying = true;
    EVENT event{};
    event.type = E_DESTROY;
    xvtDispatch(win, &event);

    // The record stays while it is being destroyed: the destroying flag keeps it.
    const std::vector<WINDOW> children = xvtWindowFind(win)->children;
    // This walks a copy, because each child takes itself out of the parent's list as it is
    // destroyed.
    for (WINDOW childWin : children)
        xvt_vobj_destroy(childWin);
    xvtTimersDrop(win);

    WindowTable& t = table();
    window = xvtWindowFind(win);
    // The parent may be gone or be the desktop, in which case there is no list to leave.
    if (XvtWindow* owner = xvtWindowFind(window->parent)) {
        auto& list = owner->children;
        list.erase(std::remove(list.begin(), list.end(), win), list.end());
    }
    if (t.task == win)
        t.task = t.ownTask;
    xvtStackRemove(win);
    // A grab left on a client about to disappear would keep the mouse from the other windows.
    if (window->client && QWidget::mouseGrabber() == window->client)
        window->client->releaseMouse();
    t.natives.erase(window->native);
    window->endDrawing();
    // Kept apart from the record, which is freed before the frame is hidden. It is null for a
    // window without widgets.
    QPointer<QWidget> frame = window->outer;
    if (t.lastHandle == win) {
        t.lastHandle = NULL_WIN;
        t.lastWindow = nullptr;
    }
    t.byHandle.erase(win);
    t.windows.erase(win);
    // The widget may be in the middle of one of its own events: it goes once they are over.
    if (frame) {
        frame->hide();
        frame->deleteLater();
    }
}

intptr_t xvt_vobj_get_data(WINDOW win) {
    const XvtWindow* window = xvtWindowFind(win);
    return window ? window->data : 0;
}

void xvt_vobj_set_data(WINDOW win, intptr_t data) {
    if (XvtWindow* window = xvtWindowFind(win))
        window->data = data;
}

WIN_TYPE xvt_vobj_get_type(WINDOW win) {
    const XvtWindow* window = xvtWindowFind(win);
    return window ? window->type : W_NONE;
}

WINDOW xvt_vobj_get_parent(WINDOW win) {
    const XvtWindow* window = xvtWindowFind(win);
    return window ? window->parent : NULL_WIN;
}

short xvt_vobj_is_valid(WINDOW win) {
    return xvtWindowFind(win) ? 1 : 0;
}

char* xvt_vobj_get_title(WINDOW win, char* buffer, int32_t size) {
    const XvtWindow* window = xvtWindowFind(win);
    if (!window || !buffer || size <= 0)
        return nullptr;
    // One byte is kept for the terminator and longer titles are cut: "Window" in a buffer of 4
    // gives "Win". Each character is one byte, so a cut cannot split one.
    const size_t length = std::min(window->title.size(), static_cast<size_t>(size - 1));
    window->title.copy(buffer, length);
    buffer[length] = '\0';
    return buffer;
}

void xvt_vobj_set_title(WINDOW win, const char* title) {
    XvtWindow* window = xvtWindowFind(win);
    if (!window)
        return;
    // The framework's own bytes are kept, so reading the title back involves no conversion. Null
    // becomes an empty title.
    window->title = title ? title : "";
    if (window->outer)
        window->outer->setWindowTitle(xvtText(window->title));
}

void xvt_win_dispatch_event(WINDOW win, EVENT* event) {
    xvtDispatch(win, event);
}

EVENT_MASK xvt_win_get_event_mask(WINDOW win) {
    const XvtWindow* window = xvtWindowFind(win);
    return window ? window->mask : 0;
}

void xvt_win_set_event_mask(WINDOW win, EVENT_MASK mask) {
    if (XvtWindow* window = xvtWindowFind(win))
        window->mask = mask;
}

HWND xvt_native_handle(WINDOW win) {
    const XvtWindow* window = xvtWindowFind(win);
    return window ? window->native : 0;
}

void xvt_dwin_invalidate_rect(WINDOW win, const RCT* rct) {
    XvtWindow* window = xvtWindowFind(win);
    if (!window)
        return;
    // A null rectangle means the whole window, as it does in xvt_dwin_is_update_needed.
    xvtWindowInvalidate(window, rct ? xvtQRect(*rct) : window->area());
}

short xvt_dwin_is_update_needed(WINDOW win, const RCT* rct) {
    const XvtWindow* window = xvtWindowFind(win);
    if (!window)
        return 0;
    const QRect area = rct ? xvtQRect(*rct) : window->area();
    // Tests the exact region, so a rectangle in the gap between two invalid patches needs no
    // update, although E_UPDATE would cover it.
    return window->invalid.intersects(area) ? 1 : 0;
}

void xvt_dwin_flush(WINDOW win) {
    const XvtWindow* window = xvtWindowFind(win);
    if (!window || !window->outer || !window->outer->isVisible() || !xvtApp())
        return;
    // The top-level frame is what gets exposed, also for a child window. The pointer is guarded
    // because the events processed below may delete the frame, which then counts as exposed and
    // ends the wait.
    const QPointer<QWidget> frame = window->outer->window();
    const auto exposed = [&frame] {
        return !frame || !frame->windowHandle() || frame->windowHandle()->isExposed();
    };
    // A window shown in this same event is on the screen only once the window system has mapped
    // and exposed it; its answer comes on the connection's own thread.
    const QEventLoop::ProcessEventsFlags flags = QEventLoop::ExcludeUserInputEvents |
                                                 QEventLoop::ExcludeSocketNotifiers |
                                                 QEventLoop::X11ExcludeTimers;
    // The wait ends after about 250 milliseconds even if the window is never exposed, for example
    // when it is minimised.
    const QDeadlineTimer deadline(250);
    while (!exposed() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(flags);
        if (!exposed())
            QThread::msleep(2);
    }
}

void xvt_dwin_update(WINDOW win) {
    XvtWindow* window = xvtWindowFind(win);
    if (!window)
        return;
    // Read before the dispatch, which empties the region.
    const QRect area = window->invalid.boundingRect();
    if (!xvtWindowDispatchUpdate(win))
        return;
    window = xvtWindowFind(win);
    // Repaints at once instead of queueing a paint event, so the result is drawn before the caller
    // goes on.
    if (window->client && window->client->isVisible() && !area.isEmpty())
        window->client->repaint(area);
}
