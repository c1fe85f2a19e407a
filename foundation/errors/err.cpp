#include "foundation/errors/err.h"

#include "foundation/debug/dbg_trace.h"
#include "foundation/errors/err_p.h"
#include "foundation/strings/str_format.h"
#include "window/toolkit/xvt.h"

namespace {

// Process-wide, zero when the library loads; the records keep their last values after their
// flags are cleared.
ErrRecord pendingError;
short pendingFlag;
ErrRecord immediateError;
short immediateFlag;
short reportingFlag;

// Until the framework's alert is installed, the toolkit's own box shows the text.
void showInToolkitBox(short, const char*, const char* text) {
    xvt_dm_post_error(text);
}

ErrAlertShow alertShow = showInToolkitBox;
const ErrModuleCalls* moduleCalls = nullptr;

const char* moduleName(TskVezoModule* module) {
    const char* name = module && moduleCalls ? moduleCalls->name(module) : nullptr;
    return name ? name : "";
}

const char* const formatSet =
    "Set:    Mod: '%s'  Num: 0x%lx (%ld)  Loc: 0x%lx (%ld)  Ref: 0x%lx (%ld)";
const char* const formatSetDropped =
    "Set(*): Mod: '%s'  Num: 0x%lx (%ld)  Loc: 0x%lx (%ld)  Ref: 0x%lx (%ld)";
const char* const formatOverride =
    "Ovr:    Mod: '%s'  Num: 0x%lx (%ld)  Loc: 0x%lx (%ld)  Ref: 0x%lx (%ld)";
const char* const formatOverrideReplacing =
    "Ovr(*): Mod: '%s'  Num: 0x%lx (%ld)  Loc: 0x%lx (%ld)  Ref: 0x%lx (%ld)";
const char* const formatImmediate =
    "Imm:    Mod: '%s'  Num: 0x%lx (%ld)  Loc: 0x%lx (%ld)  Ref: 0x%lx (%ld)";

// The trace formatter reads every argument as a 32-bit slot, so each value goes as the 32-bit
// quantity it is in the design.
void traceError(const char* format, const ErrRecord& error) {
    DbgTrace("Err", format, moduleName(error.module), (uint32_t)error.number, (int32_t)error.number,
             (uint32_t)error.location, (int32_t)error.location, (uint32_t)error.reference,
             (int32_t)error.reference);
}

void showAlert(const ErrRecord& error) {
    char text[1024];
    const char* title;
    short icon;
    const char* name = moduleName(error.module);
    // The number itself is never shown: only the module, the location and the reference, each
    // as the 32-bit value the formatter reads.
    const uint32_t location = (uint32_t)error.location;
    const uint32_t reference = (uint32_t)error.reference;
    if (error.number == ErrNumberOutOfMemory) {
        icon = 2;
        title = "Out of Memory";
        Strsnprintf(text, sizeof text,
                    "Unable to complete operation as system memory has been exhausted. Vezo "
                    "Module '%s'  Location 0x%lx (%ld)  Reference 0x%lx (%ld)",
                    name, location, location, reference, reference);
    } else if (error.number == ErrNumberLowMemory) {
        icon = 1;
        title = "Low Memory";
        Strsnprintf(text, sizeof text, "%s", "Available memory is getting low.");
    } else {
        icon = 1;
        title = "Internal Error";
        Strsnprintf(text, sizeof text,
                    "Unknown error occurred. Vezo Module '%s'  Location 0x%lx (%ld)  Reference "
                    "0x%lx (%ld)",
                    name, location, location, reference, reference);
    }
    alertShow(icon, title, text);
}

// Shows the current error: the module's own handler first, the alert when it declines.
void report() {
    const ErrRecord error = immediateFlag ? immediateError : pendingError;
    if (error.module && moduleCalls && moduleCalls->handler(error.module))
        return;
    showAlert(error);
}

ErrRecord makeRecord(TskVezoModule* module, int32_t number, int32_t location, intptr_t reference) {
    ErrRecord record;
    record.module = module;
    record.number = number;
    record.location = location;
    record.reference = reference;
    return record;
}

} // namespace

ErrAlertShow ErrAlertShowSet(ErrAlertShow show) {
    ErrAlertShow previous = alertShow;
    alertShow = show ? show : showInToolkitBox;
    return previous;
}

void ErrModuleCallsSet(const ErrModuleCalls* calls) {
    moduleCalls = calls;
}

short ErrSet(TskVezoModule* module, int32_t number, int32_t location, intptr_t reference) {
    const short wasPending = pendingFlag;
    const ErrRecord error = makeRecord(module, number, location, reference);
    if (wasPending) {
        // The first error wins; this one only leaves its trace.
        traceError(formatSetDropped, error);
        return wasPending;
    }
    traceError(formatSet, error);
    pendingError = error;
    pendingFlag = 1;
    return wasPending;
}

short ErrOverride(TskVezoModule* module, int32_t number, int32_t location, intptr_t reference) {
    const short wasPending = pendingFlag;
    pendingError = makeRecord(module, number, location, reference);
    pendingFlag = 1;
    traceError(wasPending ? formatOverrideReplacing : formatOverride, pendingError);
    return wasPending;
}

short ErrImmediate(TskVezoModule* module, int32_t number, int32_t location, intptr_t reference) {
    // An immediate report started inside another one (from a handler, or while its alert is up)
    // hands the outer report its own error back when it ends.
    const ErrRecord outerError = immediateError;
    const short outerFlag = immediateFlag;
    immediateError = makeRecord(module, number, location, reference);
    immediateFlag = 1;
    traceError(formatImmediate, immediateError);
    report();
    immediateFlag = outerFlag;
    if (outerFlag)
        immediateError = outerError;
    return 1;
}

short ErrIfNull(TskVezoModule* module, const void* pointer, int32_t location, intptr_t reference) {
    if (pointer)
        return 0;
    ErrSet(module, ErrNumberOutOfMemory, location, reference);
    return 1;
}

short ErrGet(TskVezoModule*& module, int32_t& number, int32_t& location, intptr_t& reference) {
    const ErrRecord& error = immediateFlag ? immediateError : pendingError;
    module = error.module;
    number = error.number;
    location = error.location;
    reference = error.reference;
    return immediateFlag ? 1 : pendingFlag;
}

short ErrReport() {
    if (!pendingFlag)
        return 0;
    // A report started while the alert of another one is up shows nothing.
    if (reportingFlag)
        return 1;
    reportingFlag = 1;
    DbgTrace("Err", "Error Report:");
    report();
    pendingFlag = 0;
    reportingFlag = 0;
    return 1;
}
