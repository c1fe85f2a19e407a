// Printing through a window: the job started by PrtStart runs the window's PrtThread, which
// prints pages with PrtPage; each page is printed band by band through PrtUpdate, the window's
// ordinary drawing, in the window's printer frame.
#include "picture/prt_window.h"

#include <cstring>
#include <string>

#include "foundation/config/ini.h"
#include "foundation/debug/dbg_trace.h"
#include "foundation/utilities/utl_geometry.h"
#include "graphics/coords/win_coord_frame.h"
#include "graphics/fonts/win_font.h"
#include "picture/prt_control.h"
#include "task/hook/tsk_hook.h"
#include "task/tsk_main_p.h"
#include "window/toolkit/xvt.h"
#include "window/win_window.h"

namespace {

// The title of the job that runs now; a window runs one job at a time and the toolkit one
// print window.
std::string jobTitle;

void traceSize(PrtControl* control) {
    DbgTrace("WinPrint", "... Height: %ld, Width: %ld", control->PrtPageHeightGet(),
             control->PrtPageWidthGet());
}

short settingFlag(const char* key, short def) {
    short value = def;
    IniGetBoolean(eIniFileSettings, "System", key, def, &value);
    return value;
}

// The printer frame draws on `target` from offset 0 at the print scale; the window frame is
// current again afterwards.
void printerFrameSet(WinWindow* window, WINDOW target, short scale) {
    window->WinFrameSelect(eWinFramePrinter);
    window->WinFrameTargetSet(target);
    window->WinOffsetSet(0, 0);
    window->WinScaleSet(scale, 100);
    window->WinFrameSelect(eWinFrameWindow);
}

} // namespace

short PrtXVTThread(intptr_t data) {
    WinWindow* window = reinterpret_cast<WinWindow*>(data);
    PrtControl* control = window ? window->PrtControlGet() : nullptr;
    if (!control)
        return 0;
    const short idle = TskIdleGet();
    TskIdleSet(0);
    DbgTrace("WinPrint", "DoThread(%d): %s", window->WinNumber(), jobTitle.c_str());
    traceSize(control);
    xvt_vobj_set_attr(NULL_WIN, ATTR_PRINTER_PCL_RECTS, settingFlag("PrinterUsePCLRects", 1));
    xvt_vobj_set_attr(NULL_WIN, ATTR_PRINTER_BANDING, settingFlag("PrinterUseBanding", 0));

    short result = 0;
    const WINDOW printWindow =
        xvt_print_create_win(control->PrtToolkitRecordGet(), jobTitle.c_str());
    if (printWindow == NULL_WIN) {
        DbgTrace("WinPrint", "... unable to create print window");
    } else {
        printerFrameSet(window, printWindow, control->PrtScaleGet());
        DbgTrace("WinPrint", "... print window created");
        traceSize(control);
        // The job's body and its end are the module's code: an exception there is reported as
        // a failed job, and the print window and the idle pass are put right all the same.
        TskVezoModule* const module = window->WinModule();
        const void* const code = TskCodeOf(window);
        result = TskModuleCall<short>(
            module, "PrtThread", 0, [&] { return window->PrtThread(); }, code);
        xvt_vobj_destroy(printWindow);
        printerFrameSet(window, NULL_WIN, control->PrtScaleGet());
        TskModuleCallVoid(
            module, "PrtDone", [&] { window->PrtDone(result); }, code);
        DbgTrace("WinPrint", "Done(%d), %d", window->WinNumber(), result);
    }
    TskIdleSet(idle);
    return result;
}

short WinWindow::PrtStart(PrtControl* control, const char* title) {
    DbgTrace("WinPrint", "Start(%d): %s", winNumber, title ? title : "");
    if (!control || winPrtControl)
        return 0;
    traceSize(control);
    DbgTrace("WinPrint", "... validated: result %d",
             xvt_print_is_valid(control->PrtToolkitRecordGet()));
    traceSize(control);
    if (control->PrtDocCopiesGet() <= 0 || control->PrtPageCopiesGet() <= 0) {
        DbgTrace("WinPrint", "... no copies");
        return 1;
    }
    winPrtControl = control;
    jobTitle = title ? title : "";
    const short result = xvt_print_start_thread(&PrtXVTThread, reinterpret_cast<intptr_t>(this));
    winPrtControl = nullptr;
    jobTitle.clear();
    return result;
}

short WinWindow::PrtThread() {
    LRCT area{0, 0, 0, 0};
    return PrtPage(1, &area);
}

short WinWindow::PrtPage(short page, LRCT* area) {
    PrtControl* control = winPrtControl;
    if (!control || !area)
        return 0;
    const LRCT pageRect{area->top, area->left, area->top + control->PrtPageHeightGet(),
                        area->left + control->PrtPageWidthGet()};
    DbgTrace("WinPrint", "Page(%d): P%d L%ld T:%ld R%ld B%ld", winNumber, page, pageRect.left,
             pageRect.top, pageRect.right, pageRect.bottom);
    traceSize(control);
    PRINT_RCD* record = control->PrtToolkitRecordGet();
    if (!xvt_print_open_page(record))
        return 0;
    while (const RCT* band = xvt_print_get_next_band()) {
        WinFrameSelect(eWinFramePrinter);
        WinFontStaleSet();
        WinOffsetSet(pageRect.left, pageRect.top);
        WinScaleSet(static_cast<short>(control->PrtScaleGet() / 2), 50);
        const LRCT bandRect = WinFrameRectToLogical(winPrinterFrame, *band);
        LRCT drawn;
        UtlRectIntersect(&drawn, &bandRect, &pageRect);
        // A band that fails goes no further; the page is closed all the same.
        TskModuleCallVoid(
            winModule, "PrtUpdate", [&] { PrtUpdate(&drawn); }, TskCodeOf(this));
        WinFrameSelect(eWinFrameWindow);
    }
    xvt_print_close_page(record);
    return 1;
}

void WinWindow::PrtUpdate(LRCT*) {
    WinFont font;
    WinFontDefaultGet(&font);
    font.style = eWinFontStyleBold;
    font.size = 20;
    WinFontSet(&font);
    static const char text[] = "Zelkor Test Page";
    WinDrawText(LPNT{1000, 1000}, text, static_cast<short>(std::strlen(text)));
}
