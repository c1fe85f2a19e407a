/*
 * Measures nested regions of a run and reports their time by name. Each recorded entry or exit
 * first charges the time since the last one to the region on top of the stack, so timeIn is a
 * region's own time and timeTotal adds that of the regions inside it. A closed region is merged
 * into a hashed store of totals, which PrfExit sorts and prints. PrfInit has to run before
 * anything is recorded. The state is one global object without a lock, so calls must not overlap.
 */
#include "foundation/profiler/prf.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "foundation/config/ini.h"
#include "foundation/debug/dbg_trace.h"
#include "foundation/profiler/prf_p.h"
#include "foundation/strings/str_format.h"
#include "foundation/utilities/utl_system.h"
#include "foundation/utilities/utl_time.h"

namespace {

const char section[] = "prf";
const int bucketCount = 32;
const int messageLimit = 8;
const size_t messageLength = 71;
const size_t pathSize = 1024;
const size_t formatSize = 1024;
// The stack's depth is a 16-bit count, so no deeper stack can be used.
const long stackLimit = 32767;

// Serves both as an open region on the stack, where hits stays 0, and as a store slot, where an
// empty name marks the slot as free.
struct Frame {
    char name[32];
    int32_t hits;
    int32_t timeIn;
    int32_t timeTotal;
};

struct Profiler {
    char path[pathSize];
    bool setUp;
    short started;

    Frame* stack;
    int32_t stackSize;
    short depth;
    // Entries refused by the full stack and not yet matched by an exit.
    int32_t dropped;
    bool stackReported;

    Frame* store;
    int32_t slotsPerBucket;
    int32_t slotCount;
    bool storeReported;

    // The timeIn of every frame handed to the store, including those that found no slot.
    int32_t grandTotal;
    // Clock value at the end of the last recorded entry or exit; Charge measures from here.
    uint32_t mark;

    char messages[messageLimit][messageLength + 1];
    int messageCount;
};

Profiler prf = {};

uint32_t SystemClock() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<uint32_t>(static_cast<uint64_t>(ts.tv_sec) * 1000u +
                                 static_cast<uint64_t>(ts.tv_nsec) / 1000000u);
}

// Kept outside prf so that an installed clock survives the reset in PrfInit.
PrfClock tick = SystemClock;

// Sums of milliseconds wrap in 32 bits.
int32_t Add(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

// The trace gets each message; the report keeps only the first eight, cut to 71 characters.
void Message(const char* format, ...) {
    char text[formatSize];
    va_list args;
    va_start(args, format);
    Strvsnprintf(text, sizeof text, format, args);
    va_end(args);
    DbgTrace("prf", "%s", text);
    if (prf.messageCount < messageLimit) {
        char* kept = prf.messages[prf.messageCount++];
        std::strncpy(kept, text, messageLength);
        kept[messageLength] = '\0';
    }
}

// Resets the depth too, so Top returns null afterwards and no freed frame is reached.
void FreeTables() {
    std::free(prf.stack);
    std::free(prf.store);
    prf.stack = nullptr;
    prf.store = nullptr;
    prf.stackSize = 0;
    prf.slotCount = 0;
    prf.depth = 0;
    prf.dropped = 0;
}

// A size setting, read as text and converted as a decimal number within 32 bits.
long SizeSetting(const char* key, const char* def) {
    char text[120];
    IniGetString(eIniFileSettings, section, key, def, text, sizeof text);
    long value = std::strtol(text, nullptr, 10);
    return std::max(-2147483647L - 1, std::min(value, 2147483647L));
}

// The largest table a size setting may ask for; beyond it the setting counts as absurd.
const uint64_t maxTableBytes = 64u << 20;

// A table of `count` frames; null when it cannot be had: a negative count, or a table beyond
// the limit.
Frame* Allocate(long count, bool zero) {
    if (count < 0 || static_cast<uint64_t>(count) * sizeof(Frame) > maxTableBytes) {
        return nullptr;
    }
    // A count of 0 still allocates something, since null has to mean failure. The store needs
    // zeroed memory because an empty name marks a free slot; stack frames are written whole when
    // pushed.
    const size_t n = static_cast<size_t>(count);
    void* table =
        zero ? std::calloc(n ? n : 1, sizeof(Frame)) : std::malloc(n ? n * sizeof(Frame) : 1);
    return static_cast<Frame*>(table);
}

Frame* Top() {
    if (prf.depth >= 1 && prf.depth <= prf.stackSize) {
        return &prf.stack[prf.depth - 1];
    }
    return nullptr;
}

// Adds the time since the mark to the innermost region only; its parent gets it when the region is
// closed. With no open region the time is dropped.
void Charge() {
    const uint32_t now = tick();
    if (Frame* top = Top()) {
        // Unsigned subtraction stays right when the clock wraps: mark 4294967290 and now 10 give
        // 16 ms.
        const int32_t elapsed = static_cast<int32_t>(now - prf.mark);
        top->timeIn = Add(top->timeIn, elapsed);
        top->timeTotal = Add(top->timeTotal, elapsed);
    }
}

// Looks from slot first to the end for the name or a free slot. Slots are not released during a
// run, so a free slot proves that the name is not stored further on, and no name gets two slots.
bool MergeFrom(int32_t first, const Frame& frame) {
    for (int32_t i = first; i < prf.slotCount; ++i) {
        Frame& slot = prf.store[i];
        if (slot.name[0] == '\0') {
            slot = frame;
            slot.hits = 1;
            return true;
        }
        if (std::strcmp(slot.name, frame.name) == 0) {
            slot.hits = Add(slot.hits, 1);
            slot.timeIn = Add(slot.timeIn, frame.timeIn);
            slot.timeTotal = Add(slot.timeTotal, frame.timeTotal);
            return true;
        }
    }
    return false;
}

// The sum of the name's bytes picks the bucket where the search starts: "AB" gives 65 + 66 = 131,
// bucket 3, and with 7 slots per bucket slot 21. When other names fill everything from there to
// the end, the second search starts at slot 0.
void Merge(const Frame& frame) {
    unsigned sum = 0;
    for (const char* p = frame.name; *p; ++p) {
        sum += static_cast<unsigned char>(*p);
    }
    const int32_t first = static_cast<int32_t>(sum % bucketCount) * prf.slotsPerBucket;
    const bool merged = MergeFrom(first, frame) || MergeFrom(0, frame);
    prf.grandTotal = Add(prf.grandTotal, frame.timeIn);
    if (!merged && !prf.storeReported) {
        prf.storeReported = true;
        Message("Profile store has overflowed");
    }
}

// The name is padded with dots to 32 columns, and the percentages are cut off, not rounded: 250 ms
// out of 900 show as 27%.
void Entry(FILE* out, const Frame& frame, int32_t divisor) {
    char name[33];
    const size_t n = std::strlen(frame.name);
    std::memcpy(name, frame.name, n);
    std::memset(name + n, '.', 32 - n);
    name[32] = '\0';
    // Wide products: a run of more than six hours would overflow 32 bits at timeIn * 100.
    const int32_t in = static_cast<int32_t>(int64_t(frame.timeIn) * 100 / divisor);
    const int32_t total = static_cast<int32_t>(int64_t(frame.timeTotal) * 100 / divisor);
    Strfprintf(out, "    %s  %5ld       %3ld%%       %3ld%%\n", name, frame.hits, in, total);
}

void Table(FILE* out, const std::vector<const Frame*>& frames, size_t limit, int32_t divisor) {
    Strfprintf(out, "    Function                           Hits      TimeIn    TimeTotal\n");
    Strfprintf(out, "    --------                           ----      ------    ---------\n");
    Strfprintf(out, "\n");
    for (size_t i = 0; i < frames.size() && i < limit; ++i) {
        Entry(out, *frames[i], divisor);
    }
}

void Report(FILE* out) {
    Strfprintf(out, "=========================");
    Strfprintf(out, "  Zelkor Profile  ");
    Strfprintf(out, "=========================");
    Strfprintf(out, "\n\n\n");
    const int32_t now = UtlTimeGet();
    char text[1024];
    UtlDate(0, now, text, sizeof text);
    Strfprintf(out, "Date: %s\n", text);
    UtlTime(now, text, sizeof text);
    Strfprintf(out, "Time: %s\n", text);
    Strfprintf(out, "\n\n");
    Strfprintf(out, "Errors\n");
    Strfprintf(out, "------\n");
    Strfprintf(out, "\n");
    for (int i = 0; i < prf.messageCount; ++i) {
        Strfprintf(out, "     %s\n", prf.messages[i]);
    }
    Strfprintf(out, "\n\n");
    // At least 1, since a run without measured time would otherwise divide by zero.
    const int32_t divisor = prf.grandTotal > 0 ? prf.grandTotal : 1;
    // Without the tables the report ends here, after the messages that tell why.
    if (!prf.setUp) {
        return;
    }
    std::vector<const Frame*> used;
    for (int32_t i = 0; i < prf.slotCount; ++i) {
        if (prf.store[i].name[0] != '\0') {
            used.push_back(&prf.store[i]);
        }
    }
    std::stable_sort(used.begin(), used.end(),
                     [](const Frame* a, const Frame* b) { return a->timeIn > b->timeIn; });
    Strfprintf(out, "Top 10 TimeIn Functions\n");
    Strfprintf(out, "-----------------------\n");
    Strfprintf(out, "\n");
    Table(out, used, 10, divisor);
    // Names compare byte by byte as unsigned values; a prefix orders first.
    std::sort(used.begin(), used.end(),
              [](const Frame* a, const Frame* b) { return std::strcmp(a->name, b->name) < 0; });
    Strfprintf(out, "\n\n\n");
    Strfprintf(out, "All Functions\n");
    Strfprintf(out, "-------------\n");
    Strfprintf(out, "\n");
    Table(out, used, used.size(), divisor);
}

// Writes the report beside its path and renames it into place, so the path holds either no
// report or a whole one.
bool WriteReport() {
    std::string temporary = std::string(prf.path) + ".XXXXXX";
    const int fd = mkstemp(&temporary[0]);
    if (fd < 0) {
        return false;
    }
    // mkstemp makes the file private; a report gets the ordinary permissions.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    FILE* out = fdopen(fd, "w");
    if (!out) {
        close(fd);
        unlink(temporary.c_str());
        return false;
    }
    Report(out);
    // Read before fclose, which ends the stream; fclose can still fail when it flushes the last
    // bytes.
    const bool written = !std::ferror(out);
    if (std::fclose(out) != 0 || !written || std::rename(temporary.c_str(), prf.path) != 0) {
        unlink(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace

// Change the clock only while no region is open, since the mark of an open region comes from the
// old clock.
PrfClock PrfClockSet(PrfClock clock) {
    const PrfClock old = tick;
    tick = clock ? clock : SystemClock;
    return old;
}

short PrfIsActive() {
    return prf.started;
}

short PrfInit() {
    // Comes first, since the reset below would lose the pointers to the tables.
    FreeTables();
    prf = Profiler{};
    IniGetString(eIniFileSettings, section, "file", "", prf.path, sizeof prf.path);
    if (prf.path[0] == '\0') {
        Message("No profiling output file specified. Profiling disabled.");
        return 1;
    }
    // Removed at the start, so that a run that never reaches PrfExit leaves no old report behind.
    std::remove(prf.path);
    short started = 1;
    IniGetBoolean(eIniFileSettings, section, "start", 1, &started);
    prf.started = started;

    const long stackSize = SizeSetting("stack", "25");
    prf.stack = stackSize <= stackLimit ? Allocate(stackSize, false) : nullptr;
    if (!prf.stack) {
        Message("Unable to initialize profiling stack");
        return 1;
    }
    prf.stackSize = static_cast<int32_t>(stackSize);

    const long requested = SizeSetting("store", "200");
    // Makes whole buckets, with more slots than a positive request: 200 gives 200 / 32 + 1 = 7
    // slots per bucket, 224 in all.
    const long slotsPerBucket = requested / bucketCount + 1;
    const long slots = slotsPerBucket * bucketCount;
    prf.store = Allocate(slots, true);
    if (!prf.store) {
        Message("Unable to initialize profiling store");
        FreeTables();
        return 1;
    }
    prf.slotsPerBucket = static_cast<int32_t>(slotsPerBucket);
    prf.slotCount = static_cast<int32_t>(slots);
    // Set last, so nothing is recorded until both tables exist.
    prf.setUp = true;
    return 1;
}

// Charges the running region up to now, then pushes the new one. The clock is read again at the
// end, so the profiler's own work in between is charged to no region.
void PrfInInternal(const char* name) {
    if (!prf.setUp || !prf.started) {
        return;
    }
    Charge();
    Frame frame = {};
    if (name) {
        std::strncpy(frame.name, name, sizeof frame.name - 1);
    }
    if (prf.depth < prf.stackSize) {
        prf.stack[prf.depth++] = frame;
    } else {
        // A refused region is only counted; its time goes to the region on top of the stack.
        if (prf.dropped++ == 0 && !prf.stackReported) {
            prf.stackReported = true;
            Message("Profiling stack has overflowed");
        }
    }
    prf.mark = tick();
}

void PrfOutInternal() {
    if (!prf.setUp || !prf.started) {
        return;
    }
    Charge();
    // Refused regions are the innermost ones, so their exits come first and must not pop a frame.
    // An exit with nothing open changes no total.
    if (prf.dropped > 0) {
        --prf.dropped;
    } else if (prf.depth > 0) {
        const Frame taken = prf.stack[--prf.depth];
        Merge(taken);
        if (Frame* top = Top()) {
            // A parent with 30 ms of its own and a child of 50 ms ends with timeIn 30 and
            // timeTotal 80.
            top->timeTotal = Add(top->timeTotal, taken.timeTotal);
        }
    }
    prf.mark = tick();
}

// The messages about regions left open come before the report so that they are printed in it. Such
// regions are not merged, so the tables cover closed regions only.
void PrfExit() {
    if (Frame* top = Top()) {
        Message("PrfIn calls didn't match PrfOut calls.");
        Message("Top most function left was '%s'\n", top->name);
    }
    if (prf.path[0] != '\0' && !WriteReport()) {
        Message("Unable to open profiling output file '%s'", prf.path);
    }
    FreeTables();
    prf.setUp = false;
    prf.started = 0;
}
