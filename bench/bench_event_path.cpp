// The whole path of a mouse move: Qt's own delivery (QCoreApplication::sendEvent on the
// window's client widget) through the toolkit layer and WinHandler to the window's
// WinMouseMove, against a plain QWidget whose mouseMoveEvent converts the point and runs the
// same hit test. Both get the same 100,000 events, in turn, in the same run.
#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench/bench_timing.h"
#include "window/toolkit/xvt.h"
#include "window/toolkit/xvt_window_p.h"

#include "tracking_window.h"

namespace {

const int eventCount = 100000;
const int repetitions = 21;

// The peer: the point in logical units as the framework gives it at 1:1, then the hit test.
class PlainWidget : public QWidget {
public:
    tracking::Tally tally;

protected:
    void mouseMoveEvent(QMouseEvent* event) override {
        const QPoint at = event->position().toPoint();
        tally.track(LPNT{at.y() * WinUnitsPerPixel, at.x() * WinUnitsPerPixel});
    }
};

} // namespace

int main(int argc, char** argv) {
    const std::unique_ptr<tracking::TrackingWindow> started = tracking::trackingStart(argc, argv);
    if (!started)
        return 1;
    tracking::TrackingWindow& window = *started;
    // A tracking tool asks for mouse moves.
    window.WinMouseMoveOn();
    const XvtWindow* record = xvtWindowFind(window.WinXvtGet());
    QWidget* client = record ? record->widget() : nullptr;
    if (!client) {
        std::printf("the window has no widget\n");
        return 1;
    }
    PlainWidget plain;
    plain.setMouseTracking(client->hasMouseTracking());
    plain.resize(client->size());

    std::vector<std::unique_ptr<QMouseEvent>> events;
    events.reserve(eventCount);
    for (int i = 0; i < eventCount; ++i) {
        const QPointF at(i % 200, i % 120);
        events.push_back(std::make_unique<QMouseEvent>(QEvent::MouseMove, at,
                                                       client->mapToGlobal(at), Qt::NoButton,
                                                       Qt::NoButton, Qt::NoModifier));
    }
    const auto delivered = [&](QWidget* receiver) {
        return [&events, receiver] {
            for (const std::unique_ptr<QMouseEvent>& event : events)
                QCoreApplication::sendEvent(receiver, event.get());
        };
    };
    const auto framework = delivered(client);
    const auto peer = delivered(&plain);

    framework();
    peer();
    std::vector<double> frameworkTimes;
    std::vector<double> peerTimes;
    for (int r = 0; r < repetitions; ++r) {
        frameworkTimes.push_back(timedNs(framework));
        peerTimes.push_back(timedNs(peer));
    }
    // Both ways saw every event at the same points.
    if (window.tally.hits != plain.tally.hits || window.tally.sum != plain.tally.sum ||
        window.tally.sum == 0) {
        std::printf("the two ways saw different points (%lld and %lld hits)\n",
                    static_cast<long long>(window.tally.hits),
                    static_cast<long long>(plain.tally.hits));
        return 1;
    }

    const double frameworkTime = median(frameworkTimes);
    const double peerTime = median(peerTimes);
    std::printf("%d mouse moves through QCoreApplication::sendEvent, median of %d passes\n",
                eventCount, repetitions);
    std::printf("window's WinMouseMove   %.0f ns (%.1f ns an event)\n", frameworkTime,
                frameworkTime / eventCount);
    std::printf("plain QWidget           %.0f ns (%.1f ns an event)\n", peerTime,
                peerTime / eventCount);
    std::printf("ratio of the medians    %.3f\n", frameworkTime / peerTime);
    std::printf("ratio event_path %.3f\n", pairedRatio(frameworkTimes, peerTimes));
    return 0;
}
