// What an error report needs from the layers above the foundation: how its alert is shown and
// what a module answers. The task layer installs both when the framework's library is loaded;
// tests replace the alert.
#pragma once

#include "foundation/base/zk_types.h"

// Shows the alert of a report and returns when the user has dismissed it. `icon` is the icon
// kind (2 out of memory, 1 otherwise); `title` and `text` are shown verbatim.
typedef void (*ErrAlertShow)(short icon, const char* title, const char* text);

// Installs the way alerts are shown and returns the previous one; null installs the toolkit's
// own error box, which shows the text alone.
ErrAlertShow ErrAlertShowSet(ErrAlertShow show);

// What the report asks of the (non-null) module that owns an error.
struct ErrModuleCalls {
    // The module's name for traces and alerts; null counts as the empty name.
    const char* (*name)(TskVezoModule* module);
    // The module's own error handler: nonzero when the module has reported the error itself.
    short (*handler)(TskVezoModule* module);
};

// Installs the calls; the record must outlive its installation. With none installed a module
// has the empty name and no handler.
void ErrModuleCallsSet(const ErrModuleCalls* calls);
