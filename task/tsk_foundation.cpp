// What the foundation asks of the layers above it, answered by the task layer: the library of a
// module (for resource lookups), a module's name and error handler (for error reports) and the
// framework's alert (for error reports). The foundation cannot name modules or windows itself.
// All are installed when the framework's library is loaded, so that they hold from the first
// call, in the host and in programs that use the framework without TskInit alike.
#include "foundation/errors/err_p.h"
#include "foundation/resources/res_lookup_p.h"
#include "task/tsk_main.h"
#include "task/tsk_main_p.h"
#include "task/tsk_module.h"
#include "window/alerts/msg_alert.h"
#include "window/toolkit/xvt.h"

namespace {

// Found by the module's name, as every lookup of another module's library is.
HINSTANCE moduleLibrary(TskVezoModule* module) {
    const char* name = module->TskVezoName();
    return name ? TskVezoHandleGet(name) : nullptr;
}

const char* moduleName(TskVezoModule* module) {
    return module->TskVezoName();
}

// Guarded: a handler that throws counts as one that declined.
short moduleErrHandler(TskVezoModule* module) {
    return TskErrHandlerCall(module);
}

const ErrModuleCalls errModuleCalls = {moduleName, moduleErrHandler};

// The framework's alert with one OK button, its default; the text goes as an argument, never as
// a format, so that it is shown verbatim. Without the framework's resources or a toolkit
// application the alert cannot be made: the toolkit's own box still shows the text.
void showInAlert(short icon, const char* title, const char* text) {
    if (MsgAlert(static_cast<eMsgIcon>(icon), eMsgButtonOk, 1, title, "%s", text) ==
        eMsgReturnNotShown)
        xvt_dm_post_error(text);
}

struct Installation {
    Installation() {
        ResModuleLibrarySet(moduleLibrary);
        ErrModuleCallsSet(&errModuleCalls);
        ErrAlertShowSet(showInAlert);
    }
} installation;

} // namespace
