// Start-up of the host with 10, 100 and 1,000 trivial modules, from the process's start to the
// end of the awakening (the modules then approve the quit and the host shuts down), against a
// bare Qt program that creates the application and loads the same libraries with dlopen. Both
// run as fresh processes on the offscreen platform, in turn, in the same run. The ratio is the
// one at 100 modules, the median of the ratios of each host run to the bare run right after it;
// the other sizes show how start-up grows with the modules.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "startup_host.h"

namespace {

struct Size {
    int modules;
    int repetitions;
    double host = 0;
    double bare = 0;
    double hostCpu = 0;
    double bareCpu = 0;
    // The median of the ratios of a host run to the bare run right after it.
    double paired = 0;
};

// The median start-up times at one size; false when a start-up failed.
bool measure(Size& size, const std::string& self) {
    startup::ScratchHost scratch(ZELKOR_BENCH_TOOLS, size.modules);
    if (!scratch.ready)
        return false;
    std::vector<double> hostTimes, bareTimes, hostCpu, bareCpu;
    for (int run = -2; run < size.repetitions; ++run) {
        double hostProcessor = 0, bareProcessor = 0;
        const double hostTime = startup::timedRun({scratch.host}, &hostProcessor);
        const double bareTime = startup::timedRun({self, "--bare", scratch.tools}, &bareProcessor);
        if (hostTime < 0 || bareTime < 0) {
            std::fprintf(stderr,
                         "bench_startup: a start-up with %d modules failed (host %g, bare %g)\n",
                         size.modules, hostTime, bareTime);
            return false;
        }
        if (run >= 0) {
            hostTimes.push_back(hostTime);
            bareTimes.push_back(bareTime);
            hostCpu.push_back(hostProcessor);
            bareCpu.push_back(bareProcessor);
        }
    }
    size.host = startup::median(hostTimes);
    size.bare = startup::median(bareTimes);
    size.hostCpu = startup::median(hostCpu);
    size.bareCpu = startup::median(bareCpu);
    size.paired = pairedRatio(hostTimes, bareTimes);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    int status = 0;
    std::string self;
    if (startup::runAsBare(argc, argv, status, self))
        return status;
    unsetenv("ZELKOR_BENCH_MEMORY");

    Size sizes[] = {{10, 7}, {100, 15}, {1000, 5}};
    for (Size& size : sizes) {
        if (!measure(size, self))
            return 1;
        std::printf("startup with %4d modules: host median %8.2f ms, bare Qt program %8.2f ms, "
                    "paired ratio %.3f (%d runs; processor time %.2f and %.2f ms, ratio %.3f)\n",
                    size.modules, size.host * 1e3, size.bare * 1e3, size.paired, size.repetitions,
                    size.hostCpu * 1e3, size.bareCpu * 1e3, size.hostCpu / size.bareCpu);
    }
    // What one more module costs between two sizes: linear growth keeps it the same.
    for (int i = 0; i + 1 < 3; ++i) {
        const Size& small = sizes[i];
        const Size& large = sizes[i + 1];
        const double modules = large.modules - small.modules;
        std::printf(
            "time per module from %d to %d modules: host %.3f ms, bare Qt program %.3f ms\n",
            small.modules, large.modules, (large.host - small.host) / modules * 1e3,
            (large.bare - small.bare) / modules * 1e3);
    }
    const Size& smallest = sizes[0];
    const Size& largest = sizes[2];
    const double sizeRatio = double(largest.modules) / smallest.modules;
    std::printf("growth from %d to %d modules: host %.3f, bare Qt program %.3f "
                "(time ratio over size ratio)\n",
                smallest.modules, largest.modules, largest.host / smallest.host / sizeRatio,
                largest.bare / smallest.bare / sizeRatio);
    // A reference beside the comparison: the bare program that also shows the start-up's
    // windows by Qt alone.
    startup::ScratchHost scratch(ZELKOR_BENCH_TOOLS, 100);
    std::vector<double> shownTimes, bareTimes;
    for (int run = -1; scratch.ready && run < sizes[1].repetitions; ++run) {
        const double time = startup::timedRun({self, "--shown", scratch.tools});
        const double bare = startup::timedRun({self, "--bare", scratch.tools});
        if (run >= 0 && time > 0 && bare > 0) {
            shownTimes.push_back(time);
            bareTimes.push_back(bare);
        }
    }
    std::printf("reference: the bare Qt program that also shows a splash-sized box with its texts "
                "and a main window with a menu bar, 100 libraries: %.2f ms, paired ratio %.3f to "
                "the bare\n",
                startup::median(shownTimes) * 1e3, pairedRatio(shownTimes, bareTimes));
    std::printf("ratio startup %.3f\n", sizes[1].paired);
    return 0;
}
