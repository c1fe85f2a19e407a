// Scroll bars: a window's own bars are QScrollBars that the window record places beside its
// client area; a scroll-bar control is a window whose widget is a QScrollBar.
#include "window/toolkit/xvt_scroll.h"
#include "window/toolkit/xvt_scroll_p.h"

#include <QPointer>
#include <QScrollBar>

#include "window/toolkit/xvt_window_p.h"

namespace {

// A window's own bars, made once for the flags of the window.
struct XvtScrollBars {
    bool attached = false;
    QPointer<QScrollBar> horizontal;
    QPointer<QScrollBar> vertical;
};

void sendScroll(WINDOW win, bool vertical, e_scroll_ctl what, int pos) {
    EVENT event{};
    event.type = vertical ? E_VSCROLL : E_HSCROLL;
    event.v.scroll.what = what;
    event.v.scroll.pos = static_cast<int16_t>(pos);
    xvtDispatch(win, &event);
}

QScrollBar* makeBar(WINDOW win, bool vertical) {
    auto* bar = new QScrollBar(vertical ? Qt::Vertical : Qt::Horizontal);
    bar->setRange(0, 0);
    bar->setEnabled(false);
    bar->setFocusPolicy(Qt::NoFocus);
    QPointer<QScrollBar> guard(bar);
    QObject::connect(bar, &QAbstractSlider::actionTriggered, bar, [win, vertical, guard](int a) {
        const e_scroll_ctl what = xvtScrollAction(a);
        if (what == SC_NONE || !guard)
            return;
        const int proposed = guard->sliderPosition();
        // Arrows, pages and jumps leave the position to the handler: the bar shows the old
        // position unless the handler sets a new one while it runs.
        if (what != SC_THUMBTRACK)
            guard->setSliderPosition(guard->value());
        const bool thumb = what == SC_THUMBTRACK || what == SC_THUMB;
        sendScroll(win, vertical, what, thumb ? proposed : guard->value());
    });
    QObject::connect(bar, &QAbstractSlider::sliderReleased, bar, [win, vertical, guard]() {
        if (guard)
            sendScroll(win, vertical, SC_THUMB, guard->sliderPosition());
    });
    return bar;
}

// The scroll bar `type` names for the window, null when it has none.
QScrollBar* findBar(WINDOW win, e_scroll_type type) {
    xvt_sbar_attach(win);
    XvtWindow* window = xvtWindowFind(win);
    if (!window || !window->widget())
        return nullptr;
    switch (type) {
    case HSCROLL:
        return window->extra<XvtScrollBars>().horizontal;
    case VSCROLL:
        return window->extra<XvtScrollBars>().vertical;
    case HVSCROLL:
        return qobject_cast<QScrollBar*>(window->widget());
    }
    return nullptr;
}

} // namespace

void xvt_sbar_attach(WINDOW win) {
    XvtWindow* window = xvtWindowFind(win);
    if (!window || !window->widget() || window->destroying ||
        qobject_cast<QScrollBar*>(window->widget()))
        return;
    XvtScrollBars& bars = window->extra<XvtScrollBars>();
    if (bars.attached)
        return;
    bars.attached = true;
    if (window->flags & WSF_VSCROLL) {
        bars.vertical = makeBar(win, true);
        window->setScrollBar(Qt::Vertical, bars.vertical);
    }
    if (window->flags & WSF_HSCROLL) {
        bars.horizontal = makeBar(win, false);
        window->setScrollBar(Qt::Horizontal, bars.horizontal);
    }
}

void xvt_sbar_set_range(WINDOW win, e_scroll_type type, int min, int max) {
    if (QScrollBar* bar = findBar(win, type)) {
        bar->setRange(min, max);
        // Only the window's own bars: a control's enabled state belongs to its owner.
        if (type != HVSCROLL)
            bar->setEnabled(bar->maximum() > bar->minimum());
    }
}

void xvt_sbar_get_range(WINDOW win, e_scroll_type type, int* min, int* max) {
    const QScrollBar* bar = findBar(win, type);
    if (min)
        *min = bar ? bar->minimum() : 0;
    if (max)
        *max = bar ? bar->maximum() : 0;
}

void xvt_sbar_set_pos(WINDOW win, e_scroll_type type, int pos) {
    if (QScrollBar* bar = findBar(win, type))
        bar->setValue(pos);
}

int xvt_sbar_get_pos(WINDOW win, e_scroll_type type) {
    const QScrollBar* bar = findBar(win, type);
    return bar ? bar->value() : 0;
}

e_scroll_ctl xvtScrollAction(int action) {
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
        return SC_LINE_UP;
    case QAbstractSlider::SliderSingleStepAdd:
        return SC_LINE_DOWN;
    case QAbstractSlider::SliderPageStepSub:
        return SC_PAGE_UP;
    case QAbstractSlider::SliderPageStepAdd:
        return SC_PAGE_DOWN;
    case QAbstractSlider::SliderMove:
        return SC_THUMBTRACK;
    case QAbstractSlider::SliderToMinimum:
    case QAbstractSlider::SliderToMaximum:
        return SC_THUMB;
    default:
        return SC_NONE;
    }
}
