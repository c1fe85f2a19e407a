// Cursors and the mouse: the cursor of a window's client area by number, capturing the pointer
// and asking where it is.
#include "window/toolkit/xvt_cursor_p.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>

#include <cmath>

#include "window/toolkit/xvt_window_p.h"

namespace {

enum : int32_t {
    CursorArrow = 1020,
    CursorIBeam = 1021,
    CursorCross = 1022,
    CursorSpinFirst = 1050,
    CursorSpinLast = 1053,
    CursorSizeColumn = 1100,
    CursorSizeRow = 1102
};

// One frame of the busy spinner: a ring of eight dots whose brightest dot moves on by two
// places from frame to frame, so the four frames turn it once.
QCursor spinnerFrame(int frame) {
    const int size = 32;
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const double centre = size / 2.0;
    const double radius = 10.0;
    for (int dot = 0; dot < 8; ++dot) {
        const double angle = dot * M_PI / 4.0;
        const int age = (dot - frame * 2 + 8) % 8;
        const int grey = 40 + age * 24;
        painter.setPen(QPen(Qt::white, 1.0));
        painter.setBrush(QColor(grey, grey, grey));
        painter.drawEllipse(
            QPointF(centre + radius * std::sin(angle), centre - radius * std::cos(angle)), 3.5,
            3.5);
    }
    painter.end();
    return QCursor(pixmap, size / 2, size / 2);
}

QWidget* clientOf(WINDOW win) {
    const XvtWindow* window = xvtWindowFind(win);
    return window ? window->client.data() : nullptr;
}

} // namespace

Qt::CursorShape xvtCursorShape(int32_t number) {
    switch (number) {
    case CursorIBeam:
        return Qt::IBeamCursor;
    case CursorCross:
        return Qt::CrossCursor;
    case CursorSizeColumn:
        return Qt::SplitHCursor;
    case CursorSizeRow:
        return Qt::SplitVCursor;
    default:
        if (number >= CursorSpinFirst && number <= CursorSpinLast)
            return Qt::BitmapCursor;
        return Qt::ArrowCursor;
    }
}

QCursor xvtCursorFor(int32_t number) {
    if (number >= CursorSpinFirst && number <= CursorSpinLast)
        return spinnerFrame(number - CursorSpinFirst);
    return QCursor(xvtCursorShape(number));
}

short xvt_win_set_cursor(WINDOW win, int32_t cursor) {
    XvtWindow* window = xvtWindowFind(win);
    if (!window || !window->client)
        return 0;
    window->client->setCursor(xvtCursorFor(cursor));
    window->cursor = cursor;
    return 1;
}

int32_t xvt_win_get_cursor(WINDOW win) {
    const XvtWindow* window = xvtWindowFind(win);
    return window && window->client ? window->cursor : 0;
}

void xvt_win_trap_pointer(WINDOW win) {
    if (QWidget* client = clientOf(win))
        client->grabMouse();
}

void xvt_win_release_pointer(void) {
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
}

short xvt_win_is_pointer_in_client(WINDOW win) {
    QWidget* client = clientOf(win);
    if (!client || !client->isVisible())
        return 0;
    // Over one of its child widgets (a child window, a control) or a window above it the
    // pointer is not in the window's own client area.
    return QApplication::widgetAt(QCursor::pos()) == client ? 1 : 0;
}
