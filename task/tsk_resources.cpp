/*
 * Keeps a resource context for each module and one for the framework, and answers menu and window
 * lookups from the context of the module that asks. A module's context lives in the module object
 * as an untyped pointer, the framework's in a variable here. A module's library handle must be set
 * before its context is created, because the table is opened from that library.
 */
#include "task/tsk_resources.h"

#include "foundation/resources/res_context_p.h"
#include "foundation/resources/res_library.h"
#include "task/tsk_module.h"

namespace {

// The framework's own context, created at start-up.
ResContext* frameworkContext = nullptr;

ResContext* contextOf(TskVezoModule* module) {
    return module ? static_cast<ResContext*>(module->TskResourcesGet()) : frameworkContext;
}

} // namespace

short TskResContextCreate(TskVezoModule* module) {
    ResContext* context = ResContextNew();
    // Checked before the old context is freed, so a failed allocation leaves the previous one in
    // use.
    if (!context)
        return 0;
    if (module) {
        ResContextFree(static_cast<ResContext*>(module->TskResourcesGet()));
        module->TskResourcesSet(context);
    } else {
        ResContextFree(frameworkContext);
        frameworkContext = context;
    }
    HINSTANCE library = module ? reinterpret_cast<HINSTANCE>(module->TskHandleGet()) : nullptr;
    // A module whose library is unknown has no resources; it does not get the framework's.
    if (module && !library)
        return 0;
    return ResContextOpenTable(context, ResLibraryTableGet(library));
}

void TskResContextRelease(TskVezoModule* module) {
    if (module) {
        ResContextFree(static_cast<ResContext*>(module->TskResourcesGet()));
        // Cleared so that a later release or creation does not free the same context twice.
        module->TskResourcesSet(nullptr);
    } else {
        ResContextFree(frameworkContext);
        frameworkContext = nullptr;
    }
}

MENU_ITEM* TskResMenuLoad(TskVezoModule* module, short number) {
    return ResContextMenuLoad(contextOf(module), number);
}

WIN_DEF* TskResWinDefLoad(TskVezoModule* module, short number) {
    return ResContextWinDefLoad(contextOf(module), number);
}
