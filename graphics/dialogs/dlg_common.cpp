/*
 * Supplies what the common dialogs share: a hook that prepares and releases the application around
 * an open dialog, and a trace of why a dialog gave no result. The dialog kind and the set-up
 * permission are kept in one process-wide state. They have to be set before the dialog opens,
 * because the hook reads them while handling its initialisation message.
 */
#include "graphics/dialogs/dlg_common.h"

#include "foundation/debug/dbg_trace.h"
#include "graphics/dialogs/dlg_common_p.h"
#include "task/hook/tsk_hook.h"
#include "window/layers/win_layers.h"
#include "window/toolkit/xvt.h"

namespace {

// The print dialog's button that opens the printer set-up.
constexpr int32_t PrintSetupButton = 1024;

// These values persist from one dialog to the next; nothing here resets them when a dialog closes.
struct DialogState {
    eDlgKind kind = eDlgKindDirectory;
    short setupInJob = 1;
};

DialogState& state() {
    static DialogState s;
    return s;
}

struct ErrorName {
    uint32_t code;
    const char* name;
};

// The common dialogs' error codes: the general, printer, font and file-name families.
constexpr ErrorName errorNames[] = {
    {0x0001, "STRUCTSIZE"},      {0x0002, "INITIALIZATION"}, {0x0003, "NOTEMPLATE"},
    {0x0004, "NOHINSTANCE"},     {0x0005, "LOADSTRFAILURE"}, {0x0006, "FINDRESFAILURE"},
    {0x0007, "LOADRESFAILURE"},  {0x0008, "LOCKRESFAILURE"}, {0x0009, "MEMALLOCFAILURE"},
    {0x000A, "MEMLOCKFAILURE"},  {0x000B, "NOHOOK"},         {0x1001, "SETUPFAILURE"},
    {0x1002, "PARSEFAILURE"},    {0x1003, "RETDEFFAILURE"},  {0x1004, "LOADDRVFAILURE"},
    {0x1005, "GETDEVMODEFAIL"},  {0x1006, "INITFAILURE"},    {0x1007, "NODEVICES"},
    {0x1008, "NODEFAULTPRN"},    {0x1009, "DNDMMISMATCH"},   {0x100A, "CREATEICFAILURE"},
    {0x100B, "PRINTERNOTFOUND"}, {0x2001, "NOFONTS"},        {0x3001, "SUBCLASSFAILURE"},
    {0x3002, "INVALIDFILENAME"}, {0x3003, "BUFFERTOOSMALL"}, {0xFFFF, "DIALOGFAILURE"},
};

// Falls back to a fixed text rather than null, so the result can go straight to a %s format.
const char* errorName(uint32_t code) {
    for (const ErrorName& entry : errorNames)
        if (entry.code == code)
            return entry.name;
    return "Unknown";
}

// A dialog whose outer rectangle cannot be read stays where it is. On a 1920-wide screen a
// 600-wide dialog moves to column 660; one wider than the screen gets a negative column and
// overhangs both sides about equally.
void centre(HWND window) {
    RCT outer;
    if (!xvt_dm_get_outer_rect(window, &outer))
        return;
    const int32_t screenWidth =
        static_cast<int32_t>(xvt_vobj_get_attr(NULL_WIN, ATTR_SCREEN_WIDTH));
    const int32_t screenHeight =
        static_cast<int32_t>(xvt_vobj_get_attr(NULL_WIN, ATTR_SCREEN_HEIGHT));
    const int32_t width = outer.right - outer.left;
    const int32_t height = outer.bottom - outer.top;
    xvt_dm_move(window, (screenWidth - width) / 2, (screenHeight - height) / 2);
}

} // namespace

void DlgKindSet(eDlgKind kind) {
    state().kind = kind;
}

void DlgSetupInJobSet(short allowed) {
    state().setupInJob = allowed;
}

short DlgInit() {
    DbgTrace("Dlg", "Initializing");
    return 1;
}

void DlgExit() {
    DbgTrace("Dlg", "Exiting");
}

void DlgFailureReport() {
    // Code 0 means the user closed the dialog without an error, so only other codes are looked up
    // by name.
    const uint32_t code = xvt_dm_error();
    if (code == 0)
        DbgTrace("Dlg", "... cancelled");
    else
        DbgTrace("Dlg", "... Windows Error 0x%x: %s", code, errorName(code));
}

unsigned DlgCommonHook(HWND window, unsigned message, unsigned, intptr_t) {
    switch (message) {
    case NM_INITDIALOG:
        TskIdleSet(0);
        // The dialog must be registered before WinLayerEnable runs, because that pass decides
        // which windows to disable from the open common dialog.
        WinCommonDialogSet(window);
        WinLayerEnable();
        centre(window);
        // The permission matters only for the print job dialog; for other kinds the button number
        // is not touched.
        if (state().kind == eDlgKindPrintJob && !state().setupInJob)
            xvt_dm_item_enable(window, PrintSetupButton, 0);
        break;
    case NM_DESTROY:
        // Same order as on opening: clear the dialog first, so that the enabling pass no longer
        // counts it as open.
        WinCommonDialogSet(0);
        WinLayerEnable();
        // Idle processing stays off while another modal situation remains, even though this dialog
        // is gone.
        if (WinModalSituationCount() == 0)
            TskIdleSet(1);
        break;
    default:
        break;
    }
    return 0;
}
