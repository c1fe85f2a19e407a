// Mouse moves dispatched through WinHandler to a window's WinMouseMove (mask test, window
// lookup, coordinate conversion, trace entry, WinBefore and WinAfter, the quit check), against
// calling the same virtual directly with the converted point.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "task/tsk_resources.h"
#include "window/toolkit/xvt.h"
#include "window/win_handler.h"
#include "window/win_window.h"

namespace {

const int eventCount = 100000;
const int repetitions = 21;

double median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// What a drawing window does with a mouse move: it hit-tests the point against a handful of
// handles, as a selection tool does to choose the cursor.
class TrackingWindow : public WinWindow {
public:
    TrackingWindow()
        : WinWindow(nullptr, nullptr, eWinLayerDocument, eWinStyleHintNormal, eWinNavigateOff) {}
    void WinMouseMove(LPNT* point, short, short, short) override {
        for (const LRCT& handle : handles)
            if (point->v >= handle.top && point->v < handle.bottom && point->h >= handle.left &&
                point->h < handle.right)
                ++hits;
        sum += point->v + point->h;
    }
    LRCT handles[8] = {{0, 0, 70, 70},           {0, 1400, 70, 1470},   {1400, 0, 1470, 70},
                       {1400, 1400, 1470, 1470}, {700, 0, 770, 70},     {0, 700, 70, 770},
                       {700, 1400, 770, 1470},   {1400, 700, 1470, 770}};
    int64_t hits = 0;
    int64_t sum = 0;
};

template <typename Pass> double timed(Pass pass) {
    const auto start = std::chrono::steady_clock::now();
    pass();
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::nano>(end - start).count();
}

} // namespace

int main(int argc, char** argv) {
    if (!xvt_app_create(argc, argv)) {
        std::printf("no toolkit application\n");
        return 1;
    }
    TskResContextCreate(nullptr);
    TrackingWindow window;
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
    const int64_t hitsAfterWarmUp = window.hits;
    std::vector<double> dispatchTimes;
    std::vector<double> directTimes;
    for (int r = 0; r < repetitions; ++r) {
        dispatchTimes.push_back(timed(dispatched));
        directTimes.push_back(timed(direct));
    }
    // Both ways see the same points: every pass adds the same hits.
    if (window.hits != hitsAfterWarmUp / 2 * (2 + 2 * repetitions)) {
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
