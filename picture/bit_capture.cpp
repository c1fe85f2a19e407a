// Bitmap capture: while it runs, the window's drawing goes into a pixmap through the window's
// bitmap frame, a copy of its window frame offset so that the captured area starts at pixel
// 0, 0. The pixmap becomes the bitmap's when the capture stops.
#include <climits>
#include <new>

#include "foundation/debug/dbg_trace.h"
#include "graphics/coords/win_coord_frame.h"
#include "picture/bit_bitmap.h"
#include "window/toolkit/xvt_draw.h"
#include "window/win_window.h"

short WinWindow::WinBitmapCaptureStart(LRCT* area) {
    DbgTrace("Win", "Bitmap Cap Start(%d) '%s'", winNumber, winTitle ? winTitle : "");
    if (winBitmap || !area)
        return 0;
    winBitmap = new (std::nothrow) BitBitmap(WinModule());
    if (!winBitmap)
        return 0;
    const RCT device = WinDeviceRectClamp(WinFrameRectToDevice(*winFrameCurrent, *area));

    winBitmapFrame = winFrame;
    WinFrameSelect(eWinFrameBitmap);

    // The pixmap is one pixel wider and higher than the area's device extent; an extent beyond
    // the toolkit's 16-bit sizes gets none.
    const int32_t width = int32_t(device.right) - device.left + 1;
    const int32_t height = int32_t(device.bottom) - device.top + 1;
    const WINDOW screen = static_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_SCREEN_WINDOW));
    const WINDOW pixmap =
        width <= SHRT_MAX && height <= SHRT_MAX
            ? xvt_pmap_create(screen, XVT_PIXMAP_DEFAULT, short(width), short(height), nullptr)
            : NULL_WIN;
    if (pixmap == NULL_WIN) {
        delete winBitmap;
        winBitmap = nullptr;
        return 0;
    }
    WinToolsStaleSet();
    WinFontStaleSet();
    WinFrameTargetSet(pixmap);
    WinOffsetSet(area->left, area->top);
    return 1;
}

BitBitmap* WinWindow::WinBitmapCaptureStop() {
    DbgTrace("Win", "Bitmap Cap Stop(%d) '%s'", winNumber, winTitle ? winTitle : "");
    BitBitmap* bitmap = winBitmap;
    if (!bitmap)
        return nullptr;
    // The pixmap is the bitmap frame's target whichever frame an event has selected since.
    bitmap->BitPixmapAttach(winBitmapFrame.target);
    winBitmap = nullptr;
    WinFrameSelect(eWinFrameWindow);
    return bitmap;
}
