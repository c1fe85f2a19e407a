// Scroll bars: a window's own bars are QScrollBars that the window record places beside its
// client area; a scroll-bar control is a window whose widget is a QScrollBar.
#include "window/toolkit/xvt_scroll.h"
#include "window/toolkit/xvt_scroll_p.h"

#include <QPointer>

#include "window/toolkit/xvt_ctl_p.h"
#include "window/toolkit/xvt_window_p.h"

namespace {

// Whether a window's own bars were made for its flags; the window record holds them.
struct XvtScrollBars {
    bool attached = false;
};

// The report of a QAbstractSlider action: arrows and page steps, dragging (thumb track) and
// jumps to either end (thumb).
e_scroll_ctl scrollAction(int action) {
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

bool isScrollBarControl(const XvtWindow* window) {
    return window->type == WC_HSCROLL || window->type == WC_VSCROLL;
}

QScrollBar* makeBar(WINDOW win, bool vertical) {
    QScrollBar* bar = xvtScrollBarMake(vertical ? Qt::Vertical : Qt::Horizontal,
                                       [win, vertical](e_scroll_ctl what, int16_t pos) {
                                           EVENT event{};
                                           event.type = vertical ? E_VSCROLL : E_HSCROLL;
                                           event.v.scroll.what = what;
                                           event.v.scroll.pos = pos;
                                           xvtDispatch(win, &event);
                                       });
    bar->setEnabled(false);
    return bar;
}

// The scroll bar `type` names for the window, null when it has none.
QScrollBar* findBar(WINDOW win, e_scroll_type type) {
    xvt_sbar_attach(win);
    XvtWindow* window = xvtWindowFind(win);
    if (!window || !window->widget())
        return nullptr;
    if (xvtIsControlType(window->type))
        return type == HVSCROLL && isScrollBarControl(window)
                   ? static_cast<QScrollBar*>(window->widget())
                   : nullptr;
    switch (type) {
    case HSCROLL:
        return window->hScroll;
    case VSCROLL:
        return window->vScroll;
    case HVSCROLL:
        return nullptr;
    }
    return nullptr;
}

} // namespace

void xvt_sbar_attach(WINDOW win) {
    XvtWindow* window = xvtWindowFind(win);
    // A control's flags are a control's: they never ask for window bars.
    if (!window || !window->widget() || window->destroying || xvtIsControlType(window->type))
        return;
    XvtScrollBars& bars = window->extra<XvtScrollBars>();
    if (bars.attached)
        return;
    bars.attached = true;
    if (window->flags & WSF_VSCROLL)
        window->setScrollBar(Qt::Vertical, makeBar(win, true));
    if (window->flags & WSF_HSCROLL)
        window->setScrollBar(Qt::Horizontal, makeBar(win, false));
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

QScrollBar* xvtScrollBarMake(Qt::Orientation orientation, XvtScrollReport report) {
    auto* bar = new QScrollBar(orientation);
    bar->setRange(0, 0);
    bar->setFocusPolicy(Qt::NoFocus);
    QPointer<QScrollBar> guard(bar);
    QObject::connect(bar, &QAbstractSlider::actionTriggered, bar, [report, guard](int action) {
        const e_scroll_ctl what = scrollAction(action);
        if (what == SC_NONE || !guard)
            return;
        const int proposed = guard->sliderPosition();
        if (what != SC_THUMBTRACK)
            guard->setSliderPosition(guard->value());
        const bool thumb = what == SC_THUMBTRACK || what == SC_THUMB;
        report(what, xvtClamp16(thumb ? proposed : guard->value()));
    });
    QObject::connect(bar, &QAbstractSlider::sliderReleased, bar, [report, guard]() {
        if (guard)
            report(SC_THUMB, xvtClamp16(guard->sliderPosition()));
    });
    return bar;
}
