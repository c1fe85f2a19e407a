/*
 * Formats trace lines into a 1024-byte buffer and hands them to one process-wide sink; DbgTrace
 * only packs its arguments for DbgTraceV, which does the work and drops a line whose formatting
 * fails.
 */
#include "foundation/debug/dbg_trace.h"

#include "foundation/strings/str_format.h"

DbgTraceSink dbgTraceSink = nullptr;

// Returning the previous sink lets a caller put it back afterwards.
DbgTraceSink DbgTraceSinkSet(DbgTraceSink sink) {
    DbgTraceSink previous = dbgTraceSink;
    dbgTraceSink = sink;
    return previous;
}

void DbgTraceV(const char* tag, const char* format, va_list args) {
    // Formatting costs only when somebody listens.
    if (!dbgTraceSink || !format)
        return;
    char text[1024];
    if (Strvsnprintf(text, sizeof text, format, args) < 0)
        return;
    dbgTraceSink(tag ? tag : "", text);
}

void DbgTrace(const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    DbgTraceV(tag, format, args);
    va_end(args);
}
