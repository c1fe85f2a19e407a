// Collects the framework's trace lines while a test runs.
#pragma once

#include <string>
#include <vector>

struct TraceLine {
    std::string tag;
    std::string text;
};

class TraceRecorder {
public:
    TraceRecorder();
    ~TraceRecorder();
    TraceRecorder(const TraceRecorder&) = delete;
    TraceRecorder& operator=(const TraceRecorder&) = delete;

    const std::vector<TraceLine>& lines() const;
    // The texts of the lines with the given tag, in order.
    std::vector<std::string> texts(const std::string& tag) const;
    void clear();
};
