// Window geometry: the client and outer rectangles, moving, and translating points between the
// client coordinates of windows and the screen.
#include <QWidget>

#include <algorithm>

#include "window/toolkit/xvt_window_p.h"

namespace {

// The widget whose client coordinates a window stands for; null for the screen (the screen
// window, the layer's own task window and no window at all).
bool clientWidget(WINDOW win, QWidget** widget) {
    *widget = nullptr;
    if (win == NULL_WIN)
        return true;
    const XvtWindow* window = xvtWindowFind(win);
    if (!window)
        return false;
    *widget = window->client.data();
    return *widget || xvtWindowIsPseudo(window);
}

} // namespace

RCT* xvt_vobj_get_client_rect(WINDOW win, RCT* rct) {
    const XvtWindow* window = xvtWindowFind(win);
    if (!window || !rct)
        return nullptr;
    const QSize size = window->client ? window->client->size() : window->imageSize;
    *rct = xvtRct(QRect(QPoint(0, 0), size));
    return rct;
}

RCT* xvt_vobj_get_outer_rect(WINDOW win, RCT* rct) {
    const XvtWindow* window = xvtWindowFind(win);
    if (!window || !rct)
        return nullptr;
    if (!window->outer) {
        *rct = xvtRct(window->area());
        return rct;
    }
    const QWidget* frame = window->outer;
    *rct = xvtRct(frame->isWindow() ? frame->frameGeometry() : frame->geometry());
    return rct;
}

void xvt_vobj_move(WINDOW win, const RCT* rct) {
    XvtWindow* window = xvtWindowFind(win);
    if (!window || !window->outer || !rct)
        return;
    // The frame holds the menu bar and the scroll bars around the client area, and a top-level
    // frame has the window manager's decoration around it.
    const QWidget* frame = window->outer;
    const QRect client(rct->left, rct->top, std::max(rct->right - rct->left, 0),
                       std::max(rct->bottom - rct->top, 0));
    QRect outer = client.marginsAdded(window->chrome());
    if (frame->isWindow()) {
        const QRect inner = frame->geometry();
        const QRect framed = frame->frameGeometry();
        outer.adjust(framed.left() - inner.left(), framed.top() - inner.top(),
                     framed.right() - inner.right(), framed.bottom() - inner.bottom());
    }
    xvt_native_set_pos(window->native, NM_HWND_TOP, outer.x(), outer.y(), outer.width(),
                       outer.height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

void xvt_vobj_translate_points(WINDOW from, WINDOW to, PNT* points, int32_t count) {
    QWidget* source = nullptr;
    QWidget* target = nullptr;
    if (!points || count <= 0 || !clientWidget(from, &source) || !clientWidget(to, &target))
        return;
    for (int32_t i = 0; i < count; ++i) {
        QPoint at(points[i].h, points[i].v);
        if (source)
            at = source->mapToGlobal(at);
        if (target)
            at = target->mapFromGlobal(at);
        points[i] = PNT{xvtClamp16(at.y()), xvtClamp16(at.x())};
    }
}
