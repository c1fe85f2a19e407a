// The printer set-up's dialogs: the common print dialogs, and the page cache after a confirmed
// one.
#include "graphics/dialogs/dlg_common.h"
#include "picture/prt_control.h"

short PrtControl::PrtDlgSetup() {
    if (!DlgPrtSetup(this))
        return 0;
    PrtCacheUpdate();
    return 1;
}

short PrtControl::PrtDlgJob() {
    if (!DlgPrtJob(this))
        return 0;
    PrtCacheUpdate();
    return 1;
}
