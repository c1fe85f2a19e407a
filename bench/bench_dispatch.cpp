// Mouse moves dispatched through WinHandler to a window's WinMouseMove (mask test, window
// lookup, coordinate conversion, trace entry, WinBefore and WinAfter, the quit check), against
// calling the same virtual directly with the converted point. Then how dispatch and the layer
// walk grow with 10, 100 and 1,000 windows open.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench/bench_timing.h"
#include "window/layers/win_layers.h"
#include "window/toolkit/xvt.h"
#include "window/win_handler.h"
#include "window/win_window.h"

#include "tracking_window.h"

namespace {

const int eventCount = 100000;
const int repetitions = 21;

// With 10, 100 and 1,000 windows open in the document layer: 100 mouse moves to every window in
// turn (one to each, then the next round), and the layer walk from top to bottom. Both do work
// in proportion to the windows, so a constant cost per window shows as growth 1.
void windowsGrowth() {
    WinLayeringStart();
    const int sizes[] = {10, 100, 1000};
    const int movesPerWindow = 100;
    double dispatchTimes[3] = {};
    double walkTimes[3] = {};
    std::vector<std::unique_ptr<tracking::TrackingWindow>> windows;
    std::vector<WINDOW> handles;
    s_event event{};
    event.type = E_MOUSE_MOVE;
    int64_t visited = 0;
    for (int i = 0; i < 3; ++i) {
        while (static_cast<int>(windows.size()) < sizes[i]) {
            windows.push_back(std::make_unique<tracking::TrackingWindow>());
            if (windows.back()->WinCreateRes(1702) != eWinWindowCreated) {
                std::printf("no window\n");
                return;
            }
            handles.push_back(windows.back()->WinXvtGet());
        }
        std::vector<double> dispatch, walk;
        for (int r = 0; r < 7; ++r) {
            dispatch.push_back(timedNs([&] {
                for (int move = 0; move < movesPerWindow; ++move) {
                    event.v.mouse.where = PNT{static_cast<int16_t>(move), 10};
                    for (WINDOW handle : handles)
                        WinHandler(handle, &event);
                }
            }));
            walk.push_back(timedNs([&] {
                for (int pass = 0; pass < movesPerWindow; ++pass) {
                    WinWindow* window = nullptr;
                    while (WinLayerTopToBottom(&window))
                        ++visited;
                }
            }));
        }
        dispatchTimes[i] = median(dispatch);
        walkTimes[i] = median(walk);
        const double steps = double(sizes[i]) * movesPerWindow;
        std::printf("%4d windows: dispatch %.1f ns a mouse move, layer walk %.1f ns a window\n",
                    sizes[i], dispatchTimes[i] / steps, walkTimes[i] / steps);
    }
    growthPrint("of dispatch to every window, windows", sizes[0], dispatchTimes[0], sizes[2],
                dispatchTimes[2]);
    growthPrint("of the layer walk, windows", sizes[0], walkTimes[0], sizes[2], walkTimes[2]);
    if (visited < int64_t{sizes[2]} * movesPerWindow)
        std::printf("the walk missed windows\n");
    windows.clear();
    WinLayeringEnd();
}

} // namespace

int main(int argc, char** argv) {
    const std::unique_ptr<tracking::TrackingWindow> started = tracking::trackingStart(argc, argv);
    if (!started)
        return 1;
    tracking::TrackingWindow& window = *started;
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

    windowsGrowth();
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
