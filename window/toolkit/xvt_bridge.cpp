// Qt events turned into toolkit events for the window's handler.
#include "window/toolkit/xvt_bridge_p.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

#include <algorithm>

#include "window/toolkit/xvt_caret_p.h"
#include "window/toolkit/xvt_dnd_p.h"
#include "window/toolkit/xvt_keys_p.h"
#include "window/toolkit/xvt_stack_p.h"
#include "window/toolkit/xvt_window_p.h"

namespace {

void send(WINDOW win, EVENT& event) {
    xvtDispatch(win, &event);
}

void paint(WINDOW win, QWidget* widget, const QPaintEvent* paintEvent) {
    // The handler draws what is invalid into the backing image first; the widget shows the image.
    if (!xvtWindowDispatchUpdate(win))
        return;
    XvtWindow* window = xvtWindowFind(win);
    QPainter painter(widget);
    const QRect area = paintEvent->rect();
    painter.fillRect(area, xvtWindowBackground());
    painter.drawImage(QRectF(area), window->backing(), QRectF(window->physical(area)));
    xvtCaretPaint(window, painter);
}

void focus(WINDOW win, bool active) {
    EVENT event{};
    event.type = E_FOCUS;
    event.v.active.active = active ? 1 : 0;
    send(win, event);
}

// Buttons 0 left, 1 right, 2 middle; -1 for the others, which the toolkit does not report.
int buttonNumber(Qt::MouseButtons buttons) {
    if (buttons == Qt::NoButton || (buttons & Qt::LeftButton))
        return 0;
    if (buttons & Qt::RightButton)
        return 1;
    if (buttons & Qt::MiddleButton)
        return 2;
    return -1;
}

// Mouse events come in floods: the record the bridge found goes on to the dispatch.
void mouse(const XvtWindow* window, EVENT_TYPE kind, const QMouseEvent* mouseEvent) {
    const int button =
        buttonNumber(kind == E_MOUSE_MOVE ? mouseEvent->buttons() : mouseEvent->button());
    if (button < 0)
        return;
    const QPoint at = mouseEvent->position().toPoint();
    EVENT event{};
    event.type = kind;
    event.v.mouse.where = PNT{xvtClamp16(at.y()), xvtClamp16(at.x())};
    event.v.mouse.shift = (mouseEvent->modifiers() & Qt::ShiftModifier) ? 1 : 0;
    event.v.mouse.control = (mouseEvent->modifiers() & Qt::ControlModifier) ? 1 : 0;
    event.v.mouse.button = static_cast<int16_t>(button);
    xvtDispatchTo(window, &event);
}

// Events of the client widget: drawing, size, input.
bool clientEvent(const XvtWindow* window, WINDOW win, QWidget* widget, QEvent* event) {
    switch (event->type()) {
    case QEvent::Paint:
        paint(win, widget, static_cast<QPaintEvent*>(event));
        return true;
    case QEvent::Resize:
        xvtWindowClientResized(win);
        return false;
    // A window on screen shows its pixels at once.
    case QEvent::Show:
        if (XvtWindow* shown = xvtWindowFind(win))
            shown->ensureImage();
        return false;
    // The widget came to a screen of another pixel density: the image follows it (the next
    // update looks too, for a change Qt does not announce).
    case QEvent::ScreenChangeInternal:
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    case QEvent::DevicePixelRatioChange:
#endif
        if (XvtWindow* window = xvtWindowFind(win))
            xvtWindowRatioFollow(window);
        return false;
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        // A top-level window reports its activation instead.
        if (!xvtWindowIsTopLevel(xvtWindowFind(win)))
            focus(win, event->type() == QEvent::FocusIn);
        return false;
    case QEvent::MouseButtonPress:
        mouse(window, E_MOUSE_DOWN, static_cast<QMouseEvent*>(event));
        return true;
    case QEvent::MouseButtonRelease:
        mouse(window, E_MOUSE_UP, static_cast<QMouseEvent*>(event));
        return true;
    case QEvent::MouseButtonDblClick:
        mouse(window, E_MOUSE_DBL, static_cast<QMouseEvent*>(event));
        return true;
    case QEvent::MouseMove:
        mouse(window, E_MOUSE_MOVE, static_cast<QMouseEvent*>(event));
        return true;
    case QEvent::KeyPress:
        xvtKeysSeen(static_cast<QKeyEvent*>(event), true);
        xvtKeySendChar(win, static_cast<QKeyEvent*>(event));
        return true;
    case QEvent::KeyRelease:
        xvtKeysSeen(static_cast<QKeyEvent*>(event), false);
        return true;
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return xvtDropEvent(win, event);
    default:
        return false;
    }
}

// Events of the frame: the window as a whole.
bool frameEvent(WINDOW win, QWidget* widget, QEvent* event) {
    switch (event->type()) {
    case QEvent::Resize:
    case QEvent::LayoutRequest:
        xvtWindowFind(win)->relayout();
        return false;
    case QEvent::Close: {
        // The framework decides whether the window goes: Qt must not close it.
        EVENT close{};
        close.type = E_CLOSE;
        send(win, close);
        event->ignore();
        return true;
    }
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
        if (widget->isWindow()) {
            const bool active = event->type() == QEvent::WindowActivate;
            if (active)
                xvtStackActivated(win);
            if (xvtWindowFind(win))
                focus(win, active);
        }
        return false;
    case QEvent::WindowStateChange:
        if (widget->isWindow())
            xvtStackStateChanged(win, static_cast<QWindowStateChangeEvent*>(event)->oldState());
        return false;
    default:
        return false;
    }
}

} // namespace

bool xvtBridgeEvent(WINDOW win, QWidget* widget, QEvent* event) {
    const XvtWindow* window = xvtWindowFind(win);
    if (!window || window->destroying)
        return false;
    if (window->client == widget)
        return clientEvent(window, win, widget, event);
    if (window->outer == widget)
        return frameEvent(win, widget, event);
    return false;
}
