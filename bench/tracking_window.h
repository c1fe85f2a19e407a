// What a drawing window does with a mouse move: it hit-tests the point against a handful of
// handles, as a selection tool does to choose the cursor. The dispatch benchmarks deliver mouse
// moves to it and to peers that run the same test.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>

#include "task/tsk_resources.h"
#include "window/toolkit/xvt.h"
#include "window/win_window.h"

namespace tracking {

// The handles of a selection, in logical units.
inline constexpr LRCT handles[8] = {
    {0, 0, 70, 70},    {0, 1400, 70, 1470}, {1400, 0, 1470, 70},    {1400, 1400, 1470, 1470},
    {700, 0, 770, 70}, {0, 700, 70, 770},   {700, 1400, 770, 1470}, {1400, 700, 1470, 770}};

// The hit test and a sum of the points, so that no way can skip its work.
struct Tally {
    int64_t hits = 0;
    int64_t sum = 0;

    void track(const LPNT& point) {
        for (const LRCT& handle : handles)
            if (point.v >= handle.top && point.v < handle.bottom && point.h >= handle.left &&
                point.h < handle.right)
                ++hits;
        sum += point.v + point.h;
    }
};

class TrackingWindow : public WinWindow {
public:
    TrackingWindow()
        : WinWindow(nullptr, nullptr, eWinLayerDocument, eWinStyleHintNormal, eWinNavigateOff) {}
    void WinMouseMove(LPNT* point, short, short, short) override { tally.track(*point); }
    Tally tally;
};

// The toolkit application, the framework's own resources and a tracking window made from the
// plain window resource: what a dispatch benchmark needs before its first event. Null, having
// said why, when one of them could not be made. The window is made once the application is
// there, since a window takes its scale from the screen when it is constructed.
inline std::unique_ptr<TrackingWindow> trackingStart(int argc, char** argv) {
    if (!xvt_app_create(argc, argv)) {
        std::printf("no toolkit application\n");
        return nullptr;
    }
    TskResContextCreate(nullptr);
    auto window = std::make_unique<TrackingWindow>();
    if (window->WinCreateRes(1702) != eWinWindowCreated) {
        std::printf("no window\n");
        return nullptr;
    }
    return window;
}

} // namespace tracking
