// The printer set-up and job dialogs of a printer set-up are not built yet. Each fails loudly:
// it traces its name, records an error for the framework and answers "not confirmed", so a
// caller goes on with the set-up it has. The work that builds the dialogs replaces this file.
#include "foundation/debug/dbg_trace.h"
#include "foundation/errors/err.h"
#include "picture/prt_control.h"

namespace {

enum : int32_t { notBuiltNumber = 1, notBuiltLocation = 0 };

short notBuilt(const char* operation) {
    DbgTrace("Prt", "%s: not built", operation);
    ErrSet(nullptr, notBuiltNumber, notBuiltLocation, 0);
    return 0;
}

} // namespace

short PrtControl::PrtDlgSetup() {
    return notBuilt("PrtDlgSetup");
}

short PrtControl::PrtDlgJob() {
    return notBuilt("PrtDlgJob");
}
