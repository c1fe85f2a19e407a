// The host's resident memory at the end of its start-up with 100 trivial modules (the last
// module writes it when it wakes up), against the bare Qt program once it has loaded the same
// libraries. Both run as fresh processes on the offscreen platform, in the same run.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "startup_host.h"

namespace {

const int repetitions = 5;
const int moduleCount = 100;

// The resident kilobytes the program reports through the file; negative when it failed.
double residentRun(const std::vector<std::string>& arguments, const std::string& report) {
    std::remove(report.c_str());
    if (startup::timedRun(arguments) < 0)
        return -1;
    return static_cast<double>(startup::residentKilobytesIn(report));
}

} // namespace

int main(int argc, char** argv) {
    int status = 0;
    std::string self;
    if (startup::runAsBare(argc, argv, status, self))
        return status;
    startup::ScratchHost scratch(ZELKOR_BENCH_TOOLS, moduleCount);
    if (!scratch.ready)
        return 1;
    const std::string report = (scratch.root / "resident.txt").string();
    setenv("ZELKOR_BENCH_MEMORY", report.c_str(), 1);

    std::vector<double> host, bare, shown;
    for (int run = -1; run < repetitions; ++run) {
        const double hostMemory = residentRun({scratch.host}, report);
        const double bareMemory = residentRun({self, "--bare", scratch.tools}, report);
        const double shownMemory = residentRun({self, "--shown", scratch.tools}, report);
        if (hostMemory <= 0 || bareMemory <= 0) {
            std::fprintf(stderr, "bench_startup_memory: a start-up failed (host %g, bare %g)\n",
                         hostMemory, bareMemory);
            return 1;
        }
        if (run >= 0) {
            host.push_back(hostMemory);
            bare.push_back(bareMemory);
            shown.push_back(shownMemory);
        }
    }
    const double hostMedian = startup::median(host);
    const double bareMedian = startup::median(bare);
    std::printf("resident memory after start-up, host with %d modules: median %.0f kB of %d runs\n",
                moduleCount, hostMedian, repetitions);
    std::printf("resident memory, bare Qt program with %d libraries loaded: median %.0f kB\n",
                moduleCount, bareMedian);
    // A reference beside the comparison: what showing the start-up's windows costs Qt alone.
    const double shownMedian = startup::median(shown);
    std::printf("reference: the bare Qt program that also shows a splash-sized box with its texts "
                "and a main window with a menu bar: %.0f kB, %.3f of the bare\n",
                shownMedian, shownMedian / bareMedian);
    std::printf("ratio startup_memory %.3f\n", hostMedian / bareMedian);
    return 0;
}
