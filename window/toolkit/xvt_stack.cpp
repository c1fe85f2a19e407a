// Stacking, showing, enabling, focus and the show states of toolkit windows. Every change of a
// window's place, size, visibility or stacking is first told to the event hook as
// NM_WINDOWPOSCHANGING; the hook may answer with the window to place it below, and the layer
// applies that answer. Qt cannot stack a top-level window below another one directly, so the
// layer keeps the stacking order of its top-level windows itself and raises the windows above
// the new place again, from the bottom up.
#include "window/toolkit/xvt_stack_p.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QPointer>
#include <QScreen>

#include <algorithm>
#include <vector>

#include "window/toolkit/xvt_app_p.h"
#include "window/toolkit/xvt_native_p.h"
#include "window/toolkit/xvt_window_p.h"

namespace {

// The top-level windows, the topmost first.
std::vector<WINDOW>& order() {
    static std::vector<WINDOW>* windows = new std::vector<WINDOW>;
    return *windows;
}

// Set while the layer changes a window's state itself, so the state change it causes is not
// taken for the user's.
int ownStateChange = 0;

struct StateGuard {
    StateGuard() { ++ownStateChange; }
    ~StateGuard() { --ownStateChange; }
    StateGuard(const StateGuard&) = delete;
    StateGuard& operator=(const StateGuard&) = delete;
};

// The top-level widget whose activation was asked for and has not been answered yet. Asking
// again before the window system's answer came would only queue the same request once more (on
// X11 another message to the window manager): a progress box brought to the front for every
// line it shows would ask hundreds of times while start-up runs. The request counts as answered
// once the event loop has run dry.
QPointer<QWidget> activationAsked;
QPointer<QAbstractEventDispatcher> activationWatched;

void activationAsk(QWidget* top) {
    if (top->isActiveWindow() || activationAsked == top)
        return;
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (dispatcher && activationWatched != dispatcher) {
        activationWatched = dispatcher;
        QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, dispatcher,
                         [] { activationAsked = nullptr; });
    }
    activationAsked = top;
    top->activateWindow();
}

XvtWindow* windowOfNative(HWND native) {
    XvtWindow* window = xvtWindowFind(xvtWindowOfNative(native));
    return window && window->outer ? window : nullptr;
}

// What the window manager draws around a top-level window (known once it is shown).
QMargins decoration(const QWidget* frame) {
    if (!frame->isWindow())
        return QMargins();
    const QRect inner = frame->geometry();
    const QRect outer = frame->frameGeometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                    outer.right() - inner.right(), outer.bottom() - inner.bottom());
}

QRect outerRect(const QWidget* frame) {
    return frame->isWindow() ? frame->frameGeometry() : frame->geometry();
}

NM_WINDOWPOS positionRecord(const XvtWindow* window, HWND insertAfter, uint32_t flags) {
    const QRect outer = outerRect(window->outer);
    return NM_WINDOWPOS{window->native, insertAfter,    outer.x(), outer.y(),
                        outer.width(),  outer.height(), flags};
}

// Asks the hook about the change; the record holds its answer afterwards. Null when the hook
// destroyed the window meanwhile.
XvtWindow* positionChanging(WINDOW win, NM_WINDOWPOS& pos) {
    xvtNativeDeliverRecord(pos.window, NM_WINDOWPOSCHANGING, &pos);
    XvtWindow* window = xvtWindowFind(win);
    return window && window->outer ? window : nullptr;
}

void raiseVisible(const XvtWindow* window) {
    if (!window || !window->outer)
        return;
    // A hidden top-level window has no place on the screen yet, and without a screen there is
    // no stacking to show (the platform cannot raise windows).
    if (!window->outer->isWindow())
        window->outer->raise();
    else if (window->outer->isVisible() && !xvtHeadless())
        window->outer->raise();
}

// Places the window directly below the window of `after` (on top for none or an unknown one).
void placeBelow(XvtWindow* window, HWND after) {
    const XvtWindow* above = windowOfNative(after);
    if (above == window)
        above = nullptr;
    if (!xvtWindowIsTopLevel(window)) {
        // Child windows stack among their siblings only.
        if (above && above->outer->parentWidget() == window->outer->parentWidget())
            window->outer->stackUnder(above->outer);
        else
            raiseVisible(window);
        return;
    }
    std::vector<WINDOW>& windows = order();
    windows.erase(std::remove(windows.begin(), windows.end(), window->handle), windows.end());
    auto at = above ? std::find(windows.begin(), windows.end(), above->handle) : windows.end();
    if (at == windows.end()) {
        windows.insert(windows.begin(), window->handle);
        raiseVisible(window);
        return;
    }
    const auto index = static_cast<size_t>(at - windows.begin()) + 1;
    windows.insert(windows.begin() + static_cast<std::ptrdiff_t>(index), window->handle);
    // The window goes up first, then every window that belongs above it, the lowest first.
    raiseVisible(window);
    for (size_t i = index; i-- > 0;)
        raiseVisible(xvtWindowFind(windows[i]));
}

void activate(XvtWindow* window) {
    if (!xvtWindowIsTopLevel(window) || !window->outer->isVisible() ||
        window->outer->isActiveWindow())
        return;
    window->activating = true;
    activationAsk(window->outer);
}

// Puts the frame where its outer rectangle is the rectangle.
void setOuter(XvtWindow* window, const QRect& outer) {
    const QMargins d = decoration(window->outer);
    window->outer->setGeometry(outer.marginsRemoved(d));
    // A hidden frame hears of its new size only when it shows: lay it out and tell the handler
    // now, as a visible window would.
    window->relayout();
    xvtWindowClientResized(window->handle);
}

QRect availableArea(const QWidget* frame) {
    const QScreen* screen = frame->screen() ? frame->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// Applies the outer minimum and maximum sizes the hook answered, less the decoration (which is
// known only once the window shows: it is applied again then).
void applyTrackSizes(XvtWindow* window) {
    if (!window->minTrack.isValid() || !window->maxTrack.isValid())
        return;
    QWidget* frame = window->outer;
    const QMargins d = decoration(frame);
    const QSize extra(d.left() + d.right(), d.top() + d.bottom());
    const QSize minimum = (window->minTrack - extra).expandedTo(QSize(0, 0));
    const QSize maximum = (window->maxTrack - extra)
                              .boundedTo(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX))
                              .expandedTo(minimum);
    if (minimum != frame->minimumSize())
        frame->setMinimumSize(minimum);
    if (maximum != frame->maximumSize())
        frame->setMaximumSize(maximum);
}

// Asks the hook for the window's minimum size and its maximised place, applies the minimum
// size and answers the maximised outer rectangle.
QRect minMaxInfo(XvtWindow*& window) {
    QWidget* frame = window->outer;
    const QMargins d = decoration(frame);
    const QSize extra(d.left() + d.right(), d.top() + d.bottom());
    const QRect area = availableArea(frame);
    const QSize minimum = frame->minimumSize() + extra;
    const QSize maximum =
        (frame->maximumSize() + extra).boundedTo(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    NM_MINMAXINFO info{NM_POINT{area.width(), area.height()}, NM_POINT{area.x(), area.y()},
                       NM_POINT{minimum.width(), minimum.height()},
                       NM_POINT{maximum.width(), maximum.height()}};
    const WINDOW win = window->handle;
    xvtNativeDeliverRecord(window->native, NM_GETMINMAXINFO, &info);
    window = xvtWindowFind(win);
    if (!window || !window->outer)
        return QRect();
    window->minTrack = QSize(info.minTrackSize.x, info.minTrackSize.y);
    window->maxTrack = QSize(info.maxTrackSize.x, info.maxTrackSize.y);
    applyTrackSizes(window);
    return QRect(info.maxPosition.x, info.maxPosition.y, std::max(info.maxSize.x, 0),
                 std::max(info.maxSize.y, 0));
}

void unzoom(XvtWindow* window) {
    if (!window->zoomed)
        return;
    window->zoomed = false;
    window->outer->setGeometry(window->normal);
    window->relayout();
}

// Maximises the window where the hook wants it: Qt's own maximised state when that is the
// whole available area, the layer's own (a frame on the hook's rectangle) otherwise.
void maximize(XvtWindow* window) {
    const WINDOW win = window->handle;
    const QRect wanted = minMaxInfo(window);
    if (!window)
        return;
    StateGuard guard;
    if (wanted == availableArea(window->outer) || wanted.isEmpty()) {
        unzoom(window);
        window->outer->showMaximized();
        return;
    }
    if (window->outer->isMaximized() || window->outer->isMinimized())
        window->outer->showNormal();
    window = xvtWindowFind(win);
    if (!window)
        return;
    if (!window->zoomed)
        window->normal = window->outer->geometry();
    window->zoomed = true;
    setOuter(window, wanted);
}

void restore(XvtWindow* window) {
    StateGuard guard;
    if (window->outer->isMinimized() || window->outer->isMaximized())
        window->outer->showNormal();
    unzoom(window);
}

// Shows or hides the frame once the hook has heard of it, and places it as the hook answered.
void applyVisible(WINDOW win, bool visible, uint32_t flags) {
    XvtWindow* window = xvtWindowFind(win);
    if (!window || !window->outer)
        return;
    NM_WINDOWPOS pos = positionRecord(window, NM_HWND_TOP,
                                      flags | SWP_NOMOVE | SWP_NOSIZE |
                                          (visible ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
    window = positionChanging(win, pos);
    if (!window)
        return;
    window->outer->setVisible(visible);
    window = xvtWindowFind(win);
    if (window && window->outer && visible && !(pos.flags & SWP_NOZORDER))
        placeBelow(window, pos.insertAfter);
}

} // namespace

void xvtStackAdd(WINDOW win) {
    std::vector<WINDOW>& windows = order();
    if (std::find(windows.begin(), windows.end(), win) == windows.end())
        windows.insert(windows.begin(), win);
}

void xvtStackRemove(WINDOW win) {
    std::vector<WINDOW>& windows = order();
    windows.erase(std::remove(windows.begin(), windows.end(), win), windows.end());
}

std::vector<WINDOW> xvtStackOrder() {
    return order();
}

void xvtWindowSetVisible(XvtWindow* window, bool visible) {
    if (!window->outer || window->outer->isHidden() != visible)
        return;
    const WINDOW win = window->handle;
    if (visible && xvtWindowIsTopLevel(window)) {
        minMaxInfo(window);
        if (!window)
            return;
    }
    // A show neither activates nor reorders unless the hook says where the window goes.
    applyVisible(win, visible, SWP_NOACTIVATE | SWP_NOZORDER);
    window = xvtWindowFind(win);
    if (visible && window && xvtWindowIsTopLevel(window))
        applyTrackSizes(window);
}

void xvtStackActivated(WINDOW win) {
    XvtWindow* window = xvtWindowFind(win);
    if (!window || !xvtWindowIsTopLevel(window))
        return;
    activationAsked = nullptr;
    if (window->activating) {
        window->activating = false;
        return;
    }
    // The window system brought the window up: it is on top now, until the hook places it.
    std::vector<WINDOW>& windows = order();
    windows.erase(std::remove(windows.begin(), windows.end(), win), windows.end());
    windows.insert(windows.begin(), win);
    NM_WINDOWPOS pos = positionRecord(window, NM_HWND_TOP, SWP_NOMOVE | SWP_NOSIZE);
    window = positionChanging(win, pos);
    if (window && !(pos.flags & SWP_NOZORDER))
        placeBelow(window, pos.insertAfter);
}

void xvtStackStateChanged(WINDOW win, Qt::WindowStates old) {
    XvtWindow* window = xvtWindowFind(win);
    if (!window || !window->outer)
        return;
    const Qt::WindowStates now = window->outer->windowState();
    const bool wasMinimized = old & Qt::WindowMinimized;
    const bool isMinimized = now & Qt::WindowMinimized;
    if (win == xvtTaskWindow() && wasMinimized != isMinimized) {
        // The task window stands for the application: the hook minimises or restores it all.
        xvtNativeDeliver(window->native, NM_SYSCOMMAND, isMinimized ? NSC_MINIMIZE : NSC_RESTORE,
                         0);
        window = xvtWindowFind(win);
        if (!window || !window->outer)
            return;
    }
    if (ownStateChange > 0 || !(now & Qt::WindowMaximized) || (old & Qt::WindowMaximized))
        return;
    // The user maximised the window: it goes where the hook wants maximised windows; a second
    // maximise of a window the layer maximised itself restores it.
    if (window->zoomed) {
        StateGuard guard;
        window->outer->showNormal();
        unzoom(window);
        return;
    }
    maximize(window);
}

void xvt_vobj_set_visible(WINDOW win, short visible) {
    if (XvtWindow* window = xvtWindowFind(win))
        xvtWindowSetVisible(window, visible != 0);
}

short xvt_vobj_is_visible(WINDOW win) {
    const XvtWindow* window = xvtWindowFind(win);
    return window && window->outer && window->outer->isVisible() ? 1 : 0;
}

void xvt_vobj_set_enabled(WINDOW win, short enabled) {
    XvtWindow* window = xvtWindowFind(win);
    if (window && window->outer)
        window->outer->setEnabled(enabled != 0);
}

short xvt_vobj_is_enabled(WINDOW win) {
    const XvtWindow* window = xvtWindowFind(win);
    // The window's own state: a window in a disabled parent is still enabled itself.
    return window && window->outer && !window->outer->testAttribute(Qt::WA_ForceDisabled) ? 1 : 0;
}

void xvt_vobj_raise(WINDOW win) {
    XvtWindow* window = xvtWindowFind(win);
    if (!window || !window->outer)
        return;
    NM_WINDOWPOS pos = positionRecord(window, NM_HWND_TOP, SWP_NOMOVE | SWP_NOSIZE);
    window = positionChanging(win, pos);
    if (!window)
        return;
    if (!(pos.flags & SWP_NOZORDER))
        placeBelow(window, pos.insertAfter);
    if (!(pos.flags & SWP_NOACTIVATE))
        activate(window);
}

void xvt_scr_set_focus_vobj(WINDOW win) {
    XvtWindow* window = xvtWindowFind(win);
    if (!window || !window->client)
        return;
    activationAsk(window->client->window());
    window->client->setFocus(Qt::OtherFocusReason);
}

WINDOW xvt_scr_get_focus_vobj(void) {
    for (QWidget* widget = QApplication::focusWidget(); widget; widget = widget->parentWidget())
        if (const WINDOW win = xvtWindowOfWidget(widget))
            return win;
    return NULL_WIN;
}

short xvt_native_is_visible(HWND native) {
    const XvtWindow* window = windowOfNative(native);
    return window && window->outer->isVisible() ? 1 : 0;
}

short xvt_native_is_minimized(HWND native) {
    const XvtWindow* window = windowOfNative(native);
    return window && window->outer->isMinimized() ? 1 : 0;
}

short xvt_native_is_maximized(HWND native) {
    const XvtWindow* window = windowOfNative(native);
    return window && (window->zoomed || window->outer->isMaximized()) ? 1 : 0;
}

short xvt_native_show(HWND native, int32_t command) {
    XvtWindow* window = windowOfNative(native);
    if (!window)
        return 0;
    const WINDOW win = window->handle;
    const short wasVisible = window->outer->isVisible() ? 1 : 0;
    const bool topLevel = xvtWindowIsTopLevel(window);
    switch (command) {
    case NSW_HIDE:
        xvtWindowSetVisible(window, false);
        break;
    case NSW_SHOWNORMAL:
    case NSW_RESTORE:
        if (topLevel)
            restore(window);
        xvtWindowSetVisible(window, true);
        if ((window = xvtWindowFind(win)))
            activate(window);
        break;
    case NSW_SHOWMINIMIZED:
        xvtWindowSetVisible(window, true);
        if ((window = xvtWindowFind(win)) && topLevel) {
            StateGuard guard;
            window->outer->showMinimized();
        }
        break;
    case NSW_SHOWMAXIMIZED:
        xvtWindowSetVisible(window, true);
        if ((window = xvtWindowFind(win)) && topLevel) {
            maximize(window);
            if ((window = xvtWindowFind(win)))
                activate(window);
        }
        break;
    case NSW_SHOWNOACTIVATE:
        xvtWindowSetVisible(window, true);
        break;
    case NSW_SHOW:
        xvtWindowSetVisible(window, true);
        if ((window = xvtWindowFind(win)))
            activate(window);
        break;
    default:
        break;
    }
    return wasVisible;
}

short xvt_native_set_pos(HWND native, HWND insertAfter, int32_t x, int32_t y, int32_t cx,
                         int32_t cy, uint32_t flags) {
    XvtWindow* window = windowOfNative(native);
    if (!window)
        return 0;
    const WINDOW win = window->handle;
    NM_WINDOWPOS pos{native, insertAfter, x, y, cx, cy, flags};
    window = positionChanging(win, pos);
    if (!window)
        return 1;
    if (!(pos.flags & SWP_NOMOVE) || !(pos.flags & SWP_NOSIZE)) {
        const QRect now = outerRect(window->outer);
        const QPoint at = (pos.flags & SWP_NOMOVE) ? now.topLeft() : QPoint(pos.x, pos.y);
        const QSize size =
            (pos.flags & SWP_NOSIZE) ? now.size() : QSize(std::max(pos.cx, 0), std::max(pos.cy, 0));
        setOuter(window, QRect(at, size));
        if (!(window = xvtWindowFind(win)))
            return 1;
    }
    if ((pos.flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW)) && window->outer) {
        window->outer->setVisible((pos.flags & SWP_SHOWWINDOW) != 0);
        if (!(window = xvtWindowFind(win)) || !window->outer)
            return 1;
    }
    if (!(pos.flags & SWP_NOZORDER))
        placeBelow(window, pos.insertAfter);
    if (!(pos.flags & SWP_NOACTIVATE))
        activate(window);
    return 1;
}

short xvt_native_get_placement(HWND native, int32_t* state, RCT* normal) {
    const XvtWindow* window = windowOfNative(native);
    if (!window)
        return 0;
    const QWidget* frame = window->outer;
    if (state)
        *state = frame->isMinimized() ? 1 : (window->zoomed || frame->isMaximized()) ? 2 : 0;
    if (normal) {
        QRect rect = outerRect(frame);
        if (window->zoomed)
            rect = window->normal.marginsAdded(decoration(frame));
        else if (frame->isWindow() && (frame->isMaximized() || frame->isMinimized()))
            rect = frame->normalGeometry().marginsAdded(decoration(frame));
        *normal = xvtRct(rect);
    }
    return 1;
}

int32_t xvt_native_z_order(HWND* handles, int32_t size) {
    const std::vector<WINDOW>& windows = order();
    int32_t stored = 0;
    for (WINDOW win : windows)
        if (handles && stored < size)
            handles[stored++] = xvt_native_handle(win);
    return static_cast<int32_t>(windows.size());
}
