// Carets: the position is the caret's bottom-left corner (the baseline of the text it stands
// in); the bar reaches up by its height. It blinks at the desktop's cursor flash time and is
// drawn inverting what lies under it, over the widget only.
#include "window/toolkit/xvt_caret_p.h"

#include <QApplication>
#include <QFontMetrics>
#include <QTimer>

#include "window/toolkit/xvt_app_p.h"
#include "window/toolkit/xvt_window_p.h"

namespace {

QRect caretRect(const XvtCaret& caret) {
    return QRect(caret.pos.x(), caret.pos.y() - caret.size.height(), caret.size.width(),
                 caret.size.height());
}

void repaintCaret(const XvtWindow* window) {
    if (window->client)
        window->client->update(caretRect(window->caret));
}

void blink() {
    for (WINDOW win : xvtWindowsAll()) {
        XvtWindow* window = xvtWindowFind(win);
        if (!window->caret.visible)
            continue;
        window->caret.shown = !window->caret.shown;
        repaintCaret(window);
    }
}

QTimer* blinkTimer() {
    static QPointer<QTimer> timer;
    if (!timer && xvtApp()) {
        timer = new QTimer(xvtApp());
        QObject::connect(timer, &QTimer::timeout, blink);
    }
    return timer;
}

// A caret just placed or switched on shows at once and starts a new blink period.
void restartBlink(XvtWindow* window) {
    window->caret.shown = true;
    repaintCaret(window);
    QTimer* timer = blinkTimer();
    const int period = QApplication::cursorFlashTime() / 2;
    if (!timer)
        return;
    if (period > 0)
        timer->start(period);
    else
        timer->stop();
}

XvtWindow* caretWindow(WINDOW win) {
    XvtWindow* window = xvtWindowFind(win);
    return window && window->client ? window : nullptr;
}

} // namespace

void xvtCaretPaint(const XvtWindow* window, QPainter& painter) {
    if (!window->caret.visible || !window->caret.shown)
        return;
    painter.save();
    painter.setCompositionMode(QPainter::RasterOp_NotDestination);
    painter.fillRect(caretRect(window->caret), Qt::black);
    painter.restore();
}

void xvt_win_set_caret_pos(WINDOW win, PNT pos) {
    XvtWindow* window = caretWindow(win);
    if (!window)
        return;
    repaintCaret(window);
    window->caret.pos = QPoint(pos.h, pos.v);
    if (window->caret.visible)
        restartBlink(window);
}

void xvt_win_set_caret_size(WINDOW win, int32_t width, int32_t height) {
    XvtWindow* window = caretWindow(win);
    if (!window || width < 0 || height < 0)
        return;
    repaintCaret(window);
    window->caret.size = QSize(width, height);
    if (window->caret.visible)
        restartBlink(window);
}

void xvt_win_set_caret_visible(WINDOW win, short visible) {
    XvtWindow* window = caretWindow(win);
    if (!window)
        return;
    window->caret.visible = visible != 0;
    if (window->caret.visible)
        restartBlink(window);
    else
        repaintCaret(window);
}

short xvt_win_is_caret_visible(WINDOW win) {
    const XvtWindow* window = caretWindow(win);
    return window && window->caret.visible ? 1 : 0;
}
