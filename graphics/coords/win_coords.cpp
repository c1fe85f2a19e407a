// The window's coordinate frames: selection, offset and scale, snapping, pixel adjustment,
// rectangle scrolling, scroll bars and the pen-width rule. Everything acts on the current frame.
#include <cstdint>

#include "foundation/config/ini.h"
#include "graphics/coords/win_coord_frame.h"
#include "picture/prt_control.h"
#include "window/toolkit/xvt_draw.h"
#include "window/toolkit/xvt_scroll.h"
#include "window/win_window.h"

namespace {

// Adds in the toolkit's 16-bit arithmetic: the sum wraps around at the 16-bit limits.
int16_t add16(int16_t value, int32_t delta) {
    return static_cast<int16_t>(
        static_cast<uint16_t>(static_cast<uint32_t>(value) + static_cast<uint32_t>(delta)));
}

int16_t unscaledDevice(int32_t logical) {
    return static_cast<int16_t>(WinUnscaledToDevice(logical));
}

} // namespace

eWinPrinterLines WinPrinterLinesMode() {
    static const eWinPrinterLines mode = [] {
        char value[64];
        if (!IniGetString(eIniFileSettings, "System", "ScalePrinterLines", "None", value,
                          sizeof value))
            IniGetString(eIniFileSettings, "System", "PrinterScaleLines", "None", value,
                         sizeof value);
        return WinPrinterLinesParse(value);
    }();
    return mode;
}

void WinWindow::WinFrameSelect(eWinFrame frame) {
    switch (frame) {
    case eWinFrameWindow:
        winFrameCurrent = &winFrame;
        break;
    case eWinFramePicture:
        winFrameCurrent = &winPictureFrame;
        break;
    case eWinFrameBitmap:
        winFrameCurrent = &winBitmapFrame;
        break;
    case eWinFramePrinter:
        winFrameCurrent = &winPrinterFrame;
        break;
    }
    WinScaleRecompute();
}

void WinWindow::WinFrameTargetSet(WINDOW target) {
    winFrameCurrent->target = target;
}

void WinWindow::WinScaleRecompute() {
    const int32_t screenVRes = WinResolutionHeightGet();
    WinFrameDeriveScreen(&winFrame, screenVRes);
    WinFrameDerivePicture(&winPictureFrame, screenVRes);
    WinFrameDeriveScreen(&winBitmapFrame, screenVRes);
    // The printer frame follows the printer of the job, and waits for one that knows its
    // resolution: a resolution of 0 would divide by zero in every conversion back.
    if (PrtControl* control = PrtControlGet()) {
        const int32_t hres = control->PrtResolutionWidthGet();
        const int32_t vres = control->PrtResolutionHeightGet();
        if (hres > 0 && vres > 0)
            WinFrameDerivePrinter(&winPrinterFrame, hres, vres);
    }
    if (winFrameCurrent->target == NULL_WIN)
        return;
    // Pen widths and font sizes are device values: send both again at the new scale.
    WinToolsStaleSet();
    WinFontStaleSet();
    WinFont font;
    WinTool tool;
    WinFontGet(&font);
    WinToolGet(&tool);
    WinFontSet(&font);
    WinToolSet(&tool);
}

short WinWindow::WinPenWidthScale(short width) {
    const bool printer = winFrameCurrent == &winPrinterFrame;
    const eWinPrinterLines mode = printer ? WinPrinterLinesMode() : eWinPrinterLinesNone;
    // The printer frame's h multiplier is its scale numerator times the printer's horizontal
    // resolution, so the resolution comes back exactly.
    const int32_t printerHRes =
        printer ? winPrinterFrame.hMultiplier / winPrinterFrame.scaleNumerator : 0;
    winPenWidthDevice =
        WinFramePenWidth(*winFrameCurrent, width, printer ? 1 : 0, mode, printerHRes);
    return winPenWidthDevice;
}

void WinWindow::WinOffsetGet(int32_t* h, int32_t* v) {
    if (h)
        *h = winFrameCurrent->offsetH;
    if (v)
        *v = winFrameCurrent->offsetV;
}

void WinWindow::WinOffsetSet(int32_t h, int32_t v) {
    winFrameCurrent->offsetH = h;
    winFrameCurrent->offsetV = v;
}

void WinWindow::WinScaleGet(short* numerator, short* denominator) {
    if (numerator)
        *numerator = winFrameCurrent->scaleNumerator;
    if (denominator)
        *denominator = winFrameCurrent->scaleDenominator;
}

void WinWindow::WinScaleSet(short numerator, short denominator) {
    // A scale of zero or below would divide by zero in every later conversion: it is refused.
    if (numerator <= 0 || denominator <= 0)
        return;
    if (numerator == winFrameCurrent->scaleNumerator &&
        denominator == winFrameCurrent->scaleDenominator)
        return;
    winFrameCurrent->scaleNumerator = numerator;
    winFrameCurrent->scaleDenominator = denominator;
    WinScaleRecompute();
}

int32_t WinWindow::WinSnapWidth(int32_t width) {
    return WinFrameSnapWidth(*winFrameCurrent, width);
}

int32_t WinWindow::WinSnapHeight(int32_t height) {
    return WinFrameSnapHeight(*winFrameCurrent, height);
}

void WinWindow::WinPixelAdjustPnt(short scaled, LPNT* point, int32_t dh, int32_t dv) {
    if (!point)
        return;
    const WinCoordFrame& frame = *winFrameCurrent;
    PNT device = scaled ? WinFramePntToToolkit(frame, *point)
                        : PNT{unscaledDevice(point->v), unscaledDevice(point->h)};
    device.h = add16(device.h, dh);
    device.v = add16(device.v, dv);
    // A component that does not move keeps its exact logical value.
    if (dv != 0)
        point->v = scaled ? WinFrameToLogicalV(frame, device.v) : WinUnscaledToLogical(device.v);
    if (dh != 0)
        point->h = scaled ? WinFrameToLogicalH(frame, device.h) : WinUnscaledToLogical(device.h);
}

void WinWindow::WinPixelAdjustRect(short scaled, LRCT* rect, int32_t dleft, int32_t dtop,
                                   int32_t dright, int32_t dbottom) {
    if (!rect)
        return;
    const WinCoordFrame& frame = *winFrameCurrent;
    RCT device = scaled ? WinFrameRectToToolkit(frame, *rect) : WinUnscaledRectToDevice(*rect);
    device.top = add16(device.top, dtop);
    device.left = add16(device.left, dleft);
    device.bottom = add16(device.bottom, dbottom);
    device.right = add16(device.right, dright);
    const LRCT logical =
        scaled ? WinFrameRectToLogical(frame, device) : WinUnscaledRectToLogical(device);
    if (dtop != 0)
        rect->top = logical.top;
    if (dleft != 0)
        rect->left = logical.left;
    if (dbottom != 0)
        rect->bottom = logical.bottom;
    if (dright != 0)
        rect->right = logical.right;
}

void WinWindow::WinRectScroll(LRCT* rect, int32_t dh, int32_t dv) {
    if (!rect)
        return;
    const WinCoordFrame& frame = *winFrameCurrent;
    RCT device = WinFrameRectToToolkit(frame, *rect);
    xvt_dwin_scroll_rect(frame.target, &device,
                         static_cast<int16_t>(WinFrameDistToDeviceH(frame, dh)),
                         static_cast<int16_t>(WinFrameDistToDeviceV(frame, dv)));
}

short WinWindow::WinScrollPosGet(e_scroll_type type) {
    return static_cast<short>(xvt_sbar_get_pos(winFrameCurrent->target, type));
}

void WinWindow::WinScrollPosSet(e_scroll_type type, short position) {
    xvt_sbar_set_pos(winFrameCurrent->target, type, position);
}

void WinWindow::WinScrollRangeGet(e_scroll_type type, short* minimum, short* maximum) {
    int low = 0;
    int high = 0;
    xvt_sbar_get_range(winFrameCurrent->target, type, &low, &high);
    if (minimum)
        *minimum = static_cast<short>(low);
    if (maximum)
        *maximum = static_cast<short>(high);
}

void WinWindow::WinScrollRangeSet(e_scroll_type type, short minimum, short maximum) {
    xvt_sbar_set_range(winFrameCurrent->target, type, minimum, maximum);
}
