// What every benchmark measures with: the time of one pass and the median of several.
#pragma once

#include <algorithm>
#include <chrono>
#include <vector>

inline double median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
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
