// What every benchmark measures with: the time of one pass and the median of several.
#pragma once

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

inline double median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The pass's wall-clock time in milliseconds.
inline double timedMs(const std::function<void()>& pass) {
    const auto start = std::chrono::steady_clock::now();
    pass();
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(end - start).count();
}
