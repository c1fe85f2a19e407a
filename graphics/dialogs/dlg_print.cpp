// The print dialogs: the print request made from a printer set-up, and the choices written back.
#include <cstdlib>
#include <cstring>

#include "foundation/debug/dbg_trace.h"
#include "graphics/dialogs/dlg_common.h"
#include "graphics/dialogs/dlg_common_p.h"
#include "picture/prt_control.h"
#include "window/toolkit/xvt.h"

namespace {

// A page number of the set-up with its top bit set stands for "no last page" in the request,
// and comes back as the set-up's highest page number.
constexpr uint16_t pageHighest = 0x7FFF;
// Its top bit is set, which is what writeBack tests to turn it back into pageHighest.
constexpr uint16_t pageUnlimited = 0xFFFF;

// A print request on a copy of the set-up's toolkit record, so that a dialog that is not
// confirmed leaves the set-up as it was.
class PrintRequest {
public:
    // Takes the choices from the set-up first and copies the toolkit record last. Each early
    // return leaves request.record null, which made() reports to the caller.
    explicit PrintRequest(PrtControl* control) : request{} {
        short copies = control->PrtPageCopiesGet();
        // The request has one copy count, so the larger of the two wins: 1 page copy and 3
        // document copies ask for 3.
        if (control->PrtDocCopiesGet() > copies)
            copies = control->PrtDocCopiesGet();
        const short collate = control->PrtCollateGet();
        short all = 0, first = 0, last = 0, lowest = 0, highest = 0;
        control->PrtPageGet(&all, &first, &last, &lowest, &highest);
        short offered = 0, chosen = 0;
        control->PrtFileGet(&offered, &chosen);

        request.fromPage = static_cast<uint16_t>(first);
        request.toPage = static_cast<uint16_t>(last);
        request.minPage = static_cast<uint16_t>(lowest);
        request.maxPage =
            static_cast<uint16_t>(highest) == pageHighest ? pageUnlimited : uint16_t(highest);
        request.copies = static_cast<uint16_t>(copies);
        request.hook = DlgCommonHook;
        request.flags = PRD_ENABLE_PRINT_HOOK | PRD_ENABLE_SETUP_HOOK | PRD_NO_SELECTION;
        // Without this flag the request means all pages; writeBack reads it the same way round.
        if (all == 0)
            request.flags |= PRD_PAGE_NUMS;
        if (collate)
            request.flags |= PRD_COLLATE;
        // Two flags carry three states: not offered hides the choice, offered and chosen ticks it,
        // and offered but not chosen sets neither flag.
        if (!offered)
            request.flags |= PRD_HIDE_PRINT_TO_FILE;
        else if (chosen)
            request.flags |= PRD_PRINT_TO_FILE;

        const PRINT_RCD* record = control->PrtToolkitRecordGet();
        if (!record)
            return;
        request.record = static_cast<PRINT_RCD*>(malloc(sizeof(PRINT_RCD)));
        if (!request.record) {
            DbgTrace("Dlg", "... unable to retrieve DevMode");
            return;
        }
        // The dialog works on this copy; the set-up's own record changes only in writeBack.
        memcpy(request.record, record, sizeof(PRINT_RCD));
    }
    // The copy belongs to this object. When none was made the pointer is null and free does
    // nothing.
    ~PrintRequest() { free(request.record); }
    // A copied object would hold the same record pointer and free it a second time.
    PrintRequest(const PrintRequest&) = delete;
    PrintRequest& operator=(const PrintRequest&) = delete;

    // Must be checked before a dialog is shown, since writeBack copies from the record without
    // testing it.
    bool made() const { return request.record != nullptr; }

    // The confirmed choices into the set-up.
    void writeBack(PrtControl* control) const {
        // The single count from the dialog goes back through one call, not to page and document
        // copies separately.
        control->PrtCopiesSet(static_cast<short>(request.copies));
        // 0xFFFF has the top bit set and comes back as 0x7FFF; a limit such as 20 passes
        // unchanged.
        const uint16_t highest = (request.maxPage & 0x8000) ? pageHighest : request.maxPage;
        control->PrtPageSet((request.flags & PRD_PAGE_NUMS) ? 0 : 1,
                            static_cast<short>(request.fromPage),
                            static_cast<short>(request.toPage), static_cast<short>(request.minPage),
                            static_cast<short>(highest));
        control->PrtCollateSet((request.flags & PRD_COLLATE) ? 1 : 0);
        if (request.flags & PRD_PRINT_TO_FILE)
            control->PrtFileSet(1, 1);
        else if (request.flags & PRD_HIDE_PRINT_TO_FILE)
            control->PrtFileSet(0, 0);
        else
            control->PrtFileSet(1, 0);
        // The contents are copied into the record the set-up already has, so its pointer stays the
        // same.
        if (PRINT_RCD* record = control->PrtToolkitRecordGet())
            memcpy(record, request.record, sizeof(PRINT_RCD));
    }

    // Public because the callers adjust the flags between construction and showing the dialog.
    XVT_PRINT_REQUEST request;
};

} // namespace

// Also the gate for the two dialogs below: the set-up falls back to the default printer on 0, and
// the job asks for a set-up first.
short DlgPrtValidate(PrtControl* control) {
    DbgTrace("Dlg", "Print Validate");
    if (!control)
        return 0;
    return xvt_print_is_valid(control->PrtToolkitRecordGet()) ? 1 : 0;
}

short DlgPrtSetup(PrtControl* control) {
    DbgTrace("Dlg", "Print Setup");
    if (!control || !control->PrtToolkitRecordGet())
        return 0;
    // A stored set-up whose printer has gone starts from the default printer.
    if (!DlgPrtValidate(control))
        control->PrtDefaultRecordApply();
    // This and any default record must come before the PrintRequest, whose constructor takes its
    // values from the control at once.
    control->PrtCacheUpdate();

    DlgKindSet(eDlgKindPrintSetup);
    PrintRequest print(control);
    if (!print.made())
        return 0;
    print.request.flags = (print.request.flags | PRD_PRINT_SETUP) & ~PRD_HIDE_PRINT_TO_FILE;
    if (!xvt_dm_print_setup(&print.request)) {
        DlgFailureReport();
        return 0;
    }
    print.writeBack(control);
    return 1;
}

short DlgPrtJob(PrtControl* control) {
    DbgTrace("Dlg", "Print Job");
    if (!control || !control->PrtToolkitRecordGet())
        return 0;
    // The set-up dialog appears here only when validation fails. Cancelling it ends the job with
    // 0, before the job dialog is shown.
    if (!DlgPrtValidate(control) && !DlgPrtSetup(control))
        return 0;

    // Set after the possible set-up dialog, which sets the kind to its own.
    DlgKindSet(eDlgKindPrintJob);
    DlgSetupInJobSet(control->PrtSetupInJobGet());
    // Built only now so that it takes in what a set-up dialog has just written back.
    PrintRequest print(control);
    if (!print.made())
        return 0;
    print.request.flags &= ~(PRD_PRINT_SETUP | PRD_HIDE_PRINT_TO_FILE);
    if (!xvt_dm_print_job(&print.request)) {
        DlgFailureReport();
        return 0;
    }
    print.writeBack(control);
    return 1;
}
