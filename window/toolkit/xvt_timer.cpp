// Toolkit timers: one QTimer each, whose expiries reach the window that created it.
#include "window/toolkit/xvt_timer_p.h"

#include <QTimer>

#include <algorithm>
#include <climits>
#include <map>

#include "window/toolkit/xvt_app_p.h"
#include "window/toolkit/xvt_window_p.h"

namespace {

struct TimerEntry {
    WINDOW win;
    QTimer* timer;
};

struct TimerTable {
    std::map<int32_t, TimerEntry> timers;
    int32_t next = 1;
};

TimerTable& table() {
    static TimerTable* t = new TimerTable;
    return *t;
}

// Looks the timer up by id again, so an expiry whose entry has already been erased does nothing.
void expired(int32_t id) {
    auto found = table().timers.find(id);
    if (found == table().timers.end())
        return;
    EVENT event{};
    event.type = E_TIMER;
    event.v.timer.id = id;
    // The iterator must not be used after this call: the handler may destroy the timer and erase
    // its entry.
    xvtDispatch(found->second.win, &event);
}

} // namespace

int32_t xvt_timer_create(WINDOW win, uint32_t interval) {
    const XvtWindow* window = xvtWindowFind(win);
    if (!xvtApp() || !window || window->destroying)
        return -1;
    TimerTable& t = table();
    // Ids start at 1 and are not reused. Stopping at INT32_MAX keeps the increment below from
    // overflowing.
    if (t.next == INT32_MAX)
        return -1;
    const int32_t id = t.next++;
    auto* timer = new QTimer(xvtApp());
    timer->setTimerType(Qt::PreciseTimer);
    // QTimer takes an int, so longer intervals are capped rather than turning negative.
    timer->setInterval(static_cast<int>(std::min<uint32_t>(interval, INT_MAX)));
    QObject::connect(timer, &QTimer::timeout, [id] { expired(id); });
    t.timers[id] = TimerEntry{win, timer};
    timer->start();
    return id;
}

void xvt_timer_destroy(int32_t id) {
    TimerTable& t = table();
    auto found = t.timers.find(id);
    if (found == t.timers.end())
        return;
    QTimer* timer = found->second.timer;
    t.timers.erase(found);
    // The timer may be destroyed from inside its own expiry.
    timer->stop();
    timer->deleteLater();
}

void xvtTimersDrop(WINDOW win) {
    // The ids are gathered first, because destroying a timer erases it from the map this loop
    // walks.
    std::vector<int32_t> ids;
    for (const auto& entry : table().timers)
        if (entry.second.win == win)
            ids.push_back(entry.first);
    for (int32_t id : ids)
        xvt_timer_destroy(id);
}
