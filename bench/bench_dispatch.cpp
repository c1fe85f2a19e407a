// Mouse moves dispatched through WinHandler to a window's WinMouseMove (mask test, window
// lookup, coordinate conversion, trace entry, WinBefore and WinAfter, the quit check), against
// calling the same virtual directly with the converted point.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "bench/bench_timing.h"
#include "task/tsk_resources.h"
#include "window/toolkit/xvt.h"
#include "window/win_handler.h"
#include "window/win_window.h"

#include "tracking_window.h"

namespace {

const int eventCount = 100000;
const int repetitions = 21;

} // namespace

int main(int argc, char** argv) {
    if (!xvt_app_create(argc, argv)) {
        std::printf("no toolkit application\n");
        return 1;
    }
    TskResContextCreate(nullptr);
    tracking::TrackingWindow window;
    if (window.WinCreateRes(1702) != eWinWindowCreated) {
        std::printf("no window\n");
        return 1;
    }
    const WINDOW toolkit = window.WinXvtGet();

    std::vector<s_event> events(eventCount);
    for (int i = 0; i < eventCount; ++i) {
        s_event& event = events[i];
        event.type = E_MOUSE_MOVE;
        event.v.mouse.where = PNT{static_cast<int16_t>(i % 120), static_cast<int16_t>(i % 200)};
    }
    WinWindow* const target = &window;
    auto dispatched = [&] {
        for (s_event& event : events)
            WinHandler(toolkit, &event);
    };
    auto direct = [&] {
        for (s_event& event : events) {
            LPNT point{event.v.mouse.where.v * 14, event.v.mouse.where.h * 14};
            target->WinMouseMove(&point, event.v.mouse.shift, event.v.mouse.control,
                                 event.v.mouse.button);
        }
    };

    dispatched();
    direct();
    const int64_t hitsAfterWarmUp = window.tally.hits;
    std::vector<double> dispatchTimes;
    std::vector<double> directTimes;
    for (int r = 0; r < repetitions; ++r) {
        dispatchTimes.push_back(timedNs(dispatched));
        directTimes.push_back(timedNs(direct));
    }
    // Both ways see the same points: every pass adds the same hits.
    if (window.tally.hits != hitsAfterWarmUp / 2 * (2 + 2 * repetitions)) {
        std::printf("the two ways saw different points\n");
        return 1;
    }

    const double dispatchTime = median(dispatchTimes);
    const double directTime = median(directTimes);
    std::printf("%d mouse moves, median of %d passes\n", eventCount, repetitions);
    std::printf("WinHandler       %.0f ns (%.1f ns an event)\n", dispatchTime,
                dispatchTime / eventCount);
    std::printf("direct virtual   %.0f ns (%.1f ns an event)\n", directTime,
                directTime / eventCount);
    std::printf("ratio dispatch %.3f\n", dispatchTime / directTime);
    return 0;
}
