/*
 * Routes the framework's trace lines into one file-wide list while a recorder lives; as list and
 * sink are shared, recorders must not overlap.
 */
#include "support/trace_recorder.h"

#include "foundation/debug/dbg_trace.h"

namespace {
std::vector<TraceLine> recorded;

void record(const char* tag, const char* text) {
    recorded.push_back({tag, text});
}
} // namespace

TraceRecorder::TraceRecorder() {
    // Emptied before the sink is set, so lines from an earlier recorder do not show up in this
    // one.
    recorded.clear();
    DbgTraceSinkSet(record);
}

TraceRecorder::~TraceRecorder() {
    DbgTraceSinkSet(nullptr);
}

const std::vector<TraceLine>& TraceRecorder::lines() const {
    return recorded;
}

std::vector<std::string> TraceRecorder::texts(const std::string& tag) const {
    std::vector<std::string> result;
    for (const TraceLine& line : recorded)
        if (line.tag == tag)
            result.push_back(line.text);
    return result;
}

void TraceRecorder::clear() {
    recorded.clear();
}
