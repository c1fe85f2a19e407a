// The internal trace entry. Every component passes its trace lines here with a short tag;
// the lines are discarded unless a sink is installed (the tests install one to watch them).
#pragma once

#include <cstdarg>

void DbgTrace(const char* tag, const char* format, ...);
void DbgTraceV(const char* tag, const char* format, va_list args);

// A sink receives each trace line, formatted, with its tag. Null removes the sink.
typedef void (*DbgTraceSink)(const char* tag, const char* text);
DbgTraceSink DbgTraceSinkSet(DbgTraceSink sink);

// The installed sink; hot paths ask DbgTraceOn before they assemble a trace line.
extern DbgTraceSink dbgTraceSink;
inline bool DbgTraceOn() {
    return dbgTraceSink != nullptr;
}
