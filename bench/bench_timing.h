// What every benchmark measures with: the time of one pass, the median of several, and the
// growth line of a benchmark measured at several sizes.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

inline double median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times.empty() ? 0 : times[times.size() / 2];
}

// The pass's wall-clock time in nanoseconds. A template, so that timing a short pass adds no
// call through a function object.
template <typename Pass> double timedNs(Pass&& pass) {
    const auto start = std::chrono::steady_clock::now();
    pass();
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::nano>(end - start).count();
}

// The pass's wall-clock time in milliseconds.
template <typename Pass> double timedMs(Pass&& pass) {
    return timedNs(pass) / 1e6;
}

// The median of the ratios of the passes made one right after the other: the machine may change
// speed for seconds at a time, and a pair shares the speed of its moment.
inline double pairedRatio(const std::vector<double>& times, const std::vector<double>& peerTimes) {
    std::vector<double> ratios;
    for (size_t i = 0; i < times.size() && i < peerTimes.size(); ++i)
        if (peerTimes[i] > 0)
            ratios.push_back(times[i] / peerTimes[i]);
    return median(ratios);
}

// How the time grows with the size: the time ratio between the largest and the smallest size
// over their size ratio. 1 is linear growth (constant cost per item); below 1 the cost per item
// falls as the size grows, above 1 it rises.
inline double growth(double smallSize, double smallTime, double largeSize, double largeTime) {
    return largeTime / smallTime / (largeSize / smallSize);
}

inline void growthPrint(const char* what, double smallSize, double smallTime, double largeSize,
                        double largeTime) {
    std::printf("growth %s from %g to %g: %.3f\n", what, smallSize, largeSize,
                growth(smallSize, smallTime, largeSize, largeTime));
}
