/*
 * Converts between logical units and the device units of a drawing target, using integer fractions
 * stored in the target's WinCoordFrame. The derive functions turn scale and resolution into
 * multiplier and divisor pairs; they must run again after either changes, because the conversions
 * read only the stored pairs. On the way to the device the offset is subtracted first, and the
 * result can then be limited for the toolkit. On the way back the same pair is used upside down
 * and the offset is added last. Scaling goes through WinQuotient in both directions.
 */
#include "graphics/coords/win_coord_frame.h"

#include <algorithm>
#include <cctype>

namespace {

// The largest int16_t, typed int32_t so that std::min sees two arguments of one type.
constexpr int32_t kDeviceMax = 32767;

} // namespace

// The divisor must be positive. At 72/1008, x = 7 gives (504 + 504) / 1008 = 1, x = 6 gives 936 /
// 1008 = 0, and x = -7 gives -1, so rounding is symmetric around zero.
int32_t WinQuotient(int32_t x, int32_t m, int32_t d) {
    // 64 bits keep an oversized product from overflowing; C++ division truncates toward zero.
    const int64_t half = d / 2;
    const int64_t s = x >= 0 ? half : -half;
    return static_cast<int32_t>((static_cast<int64_t>(x) * m + s) / d);
}

void WinFrameDeriveScreen(WinCoordFrame* frame, int32_t screenVRes) {
    const int32_t num = frame->scaleNumerator;
    const int32_t den = frame->scaleDenominator;
    frame->hMultiplier = num * WinScreenPixelsPerInch;
    frame->hDivisor = den * WinUnitsPerInch;
    frame->vMultiplier = num * WinScreenPixelsPerInch;
    frame->vDivisor = den * WinUnitsPerInch;
    frame->fontMultiplier = num * WinScreenPixelsPerInch;
    // The screen resolution becomes part of a divisor here, so it must not be 0.
    frame->fontDivisor = den * screenVRes;
    frame->penMultiplier = num;
    frame->penDivisor = den;
}

void WinFrameDerivePicture(WinCoordFrame* frame, int32_t screenVRes) {
    // This overwrites the stored scale, so a zoom set on the picture frame lasts only until the
    // next derivation.
    frame->scaleNumerator = 1;
    frame->scaleDenominator = 1;
    WinFrameDeriveScreen(frame, screenVRes);
}

void WinFrameDerivePrinter(WinCoordFrame* frame, int32_t printerHRes, int32_t printerVRes) {
    const int32_t num = frame->scaleNumerator;
    const int32_t den = frame->scaleDenominator;
    // Keep this product unreduced: WinWindow::WinPenWidthScale divides hMultiplier by
    // scaleNumerator to recover the printer's horizontal resolution.
    frame->hMultiplier = num * printerHRes;
    frame->hDivisor = den * WinUnitsPerInch;
    frame->vMultiplier = num * printerVRes;
    frame->vDivisor = den * WinUnitsPerInch;
    frame->fontMultiplier = num;
    frame->fontDivisor = den;
    frame->penMultiplier = num;
    frame->penDivisor = den;
}

void WinFrameDerive(WinCoordFrame* frame, eWinFrame kind, int32_t screenVRes, int32_t printerHRes,
                    int32_t printerVRes) {
    switch (kind) {
    case eWinFramePicture:
        WinFrameDerivePicture(frame, screenVRes);
        break;
    case eWinFramePrinter:
        WinFrameDerivePrinter(frame, printerHRes, printerVRes);
        break;
    case eWinFrameWindow:
    case eWinFrameBitmap:
        WinFrameDeriveScreen(frame, screenVRes);
        break;
    }
}

int32_t WinFrameToDeviceH(const WinCoordFrame& frame, int32_t h) {
    // The subtraction is done in 32 bits, before WinQuotient widens anything, so the difference
    // itself must fit.
    return WinQuotient(h - frame.offsetH, frame.hMultiplier, frame.hDivisor);
}

int32_t WinFrameToDeviceV(const WinCoordFrame& frame, int32_t v) {
    return WinQuotient(v - frame.offsetV, frame.vMultiplier, frame.vDivisor);
}

LPNT WinFramePntToDevice(const WinCoordFrame& frame, LPNT p) {
    // Points are initialised with v first and h second; swapped arguments would still compile.
    return LPNT{WinFrameToDeviceV(frame, p.v), WinFrameToDeviceH(frame, p.h)};
}

LRCT WinFrameRectToDevice(const WinCoordFrame& frame, const LRCT& r) {
    LRCT d;
    d.top = WinFrameToDeviceV(frame, r.top);
    // Converting the start of the last cell keeps small rectangles visible: at scale 1:2 a bottom
    // of 14 becomes 0 + 1 = 1. At 2:1 a bottom of 28 becomes 2 + 1 = 3, which
    // WinFrameRectToLogical turns back into 28.
    d.bottom = WinFrameToDeviceV(frame, r.bottom - WinUnitsPerPixel) + 1;
    d.left = WinFrameToDeviceH(frame, r.left);
    d.right = WinFrameToDeviceH(frame, r.right - WinUnitsPerPixel) + 1;
    return d;
}

int32_t WinFrameDistToDeviceH(const WinCoordFrame& frame, int32_t d) {
    return WinQuotient(d, frame.hMultiplier, frame.hDivisor);
}

int32_t WinFrameDistToDeviceV(const WinCoordFrame& frame, int32_t d) {
    return WinQuotient(d, frame.vMultiplier, frame.vDivisor);
}

int16_t WinDeviceClamp(int32_t value) {
    // Without the limit, 40000 would wrap to -25536 in the cast and land on the opposite side of
    // the origin.
    return static_cast<int16_t>(std::min(value, kDeviceMax));
}

PNT WinDevicePntClamp(LPNT device) {
    return PNT{WinDeviceClamp(device.v), WinDeviceClamp(device.h)};
}

RCT WinDeviceRectClamp(const LRCT& device) {
    RCT r;
    r.top = WinDeviceClamp(device.top);
    r.left = WinDeviceClamp(device.left);
    // The larger edge is chosen before limiting, so top 5 and bottom 2 give bottom 5, a height of
    // 0.
    r.bottom = WinDeviceClamp(std::max(device.top, device.bottom));
    r.right = WinDeviceClamp(std::max(device.left, device.right));
    return r;
}

PNT WinFramePntToToolkit(const WinCoordFrame& frame, LPNT p) {
    return WinDevicePntClamp(WinFramePntToDevice(frame, p));
}

RCT WinFrameRectToToolkit(const WinCoordFrame& frame, const LRCT& r) {
    return WinDeviceRectClamp(WinFrameRectToDevice(frame, r));
}

int32_t WinFrameToLogicalH(const WinCoordFrame& frame, int32_t h) {
    // The divisor is now hMultiplier, which must therefore not be 0. A round trip lands on the
    // device grid: at 1:2, logical 14 with no offset goes to device 1 and comes back as 28.
    return WinQuotient(h, frame.hDivisor, frame.hMultiplier) + frame.offsetH;
}

int32_t WinFrameToLogicalV(const WinCoordFrame& frame, int32_t v) {
    return WinQuotient(v, frame.vDivisor, frame.vMultiplier) + frame.offsetV;
}

LPNT WinFramePntToLogical(const WinCoordFrame& frame, LPNT device) {
    return LPNT{WinFrameToLogicalV(frame, device.v), WinFrameToLogicalH(frame, device.h)};
}

LPNT WinFramePntToLogical(const WinCoordFrame& frame, PNT device) {
    return WinFramePntToLogical(frame, LPNT{device.v, device.h});
}

LRCT WinFrameRectToLogical(const WinCoordFrame& frame, const LRCT& device) {
    LRCT r;
    r.top = WinFrameToLogicalV(frame, device.top);
    r.left = WinFrameToLogicalH(frame, device.left);
    // Mirrors WinFrameRectToDevice: step back to the last device unit, convert it, then add one
    // cell. Changing the rule in only one of the two breaks the round trip.
    r.bottom = WinFrameToLogicalV(frame, device.bottom - 1) + WinUnitsPerPixel;
    r.right = WinFrameToLogicalH(frame, device.right - 1) + WinUnitsPerPixel;
    return r;
}

LRCT WinFrameRectToLogical(const WinCoordFrame& frame, const RCT& device) {
    return WinFrameRectToLogical(frame, LRCT{device.top, device.left, device.bottom, device.right});
}

LRCT WinFrameClipRectToLogical(const WinCoordFrame& frame, const LRCT& device) {
    // Keeps edge times divisor below half the 32-bit range, so the narrowed quotient has room for
    // the offset. For a divisor of 1008 the limit is 2130440 / 2 = 1065220. Only large positive
    // edges are cut; negative ones pass unchanged.
    const int32_t vLimit = (INT32_MAX / frame.vDivisor) / 2;
    const int32_t hLimit = (INT32_MAX / frame.hDivisor) / 2;
    LRCT limited;
    limited.top = std::min(device.top, vLimit);
    limited.bottom = std::min(device.bottom, vLimit);
    limited.left = std::min(device.left, hLimit);
    limited.right = std::min(device.right, hLimit);
    return WinFrameRectToLogical(frame, limited);
}

int32_t WinFrameDistToLogicalH(const WinCoordFrame& frame, int32_t d) {
    return WinQuotient(d, frame.hDivisor, frame.hMultiplier);
}

int32_t WinFrameDistToLogicalV(const WinCoordFrame& frame, int32_t d) {
    return WinQuotient(d, frame.vDivisor, frame.vMultiplier);
}

int32_t WinFrameSnapWidth(const WinCoordFrame& frame, int32_t w) {
    // At 1:1 a width of 20 becomes 1 device unit and returns as 14, while 21 becomes 2 and returns
    // as 28. Widths of 6 or less snap to 0.
    return WinFrameDistToLogicalH(frame, WinFrameDistToDeviceH(frame, w));
}

int32_t WinFrameSnapHeight(const WinCoordFrame& frame, int32_t h) {
    return WinFrameDistToLogicalV(frame, WinFrameDistToDeviceV(frame, h));
}

int32_t WinUnscaledToDevice(int32_t logical) {
    return std::min(WinQuotient(logical, WinScreenPixelsPerInch, WinUnitsPerInch), kDeviceMax);
}

int32_t WinUnscaledToLogical(int32_t device) {
    return WinQuotient(device, WinUnitsPerInch, WinScreenPixelsPerInch);
}

RCT WinUnscaledRectToDevice(const LRCT& r) {
    // The casts cannot wrap at the upper end because WinUnscaledToDevice has already limited each
    // value. Unlike WinDeviceRectClamp, inverted edges stay inverted.
    return RCT{static_cast<int16_t>(WinUnscaledToDevice(r.top)),
               static_cast<int16_t>(WinUnscaledToDevice(r.left)),
               static_cast<int16_t>(WinUnscaledToDevice(r.bottom)),
               static_cast<int16_t>(WinUnscaledToDevice(r.right))};
}

LRCT WinUnscaledRectToLogical(const RCT& r) {
    return LRCT{WinUnscaledToLogical(r.top), WinUnscaledToLogical(r.left),
                WinUnscaledToLogical(r.bottom), WinUnscaledToLogical(r.right)};
}

eWinPrinterLines WinPrinterLinesParse(const char* text) {
    if (!text)
        return eWinPrinterLinesNone;
    auto equalsIgnoringCase = [text](const char* word) {
        const char* a = text;
        for (; *a && *word; ++a, ++word) {
            // std::tolower is undefined for negative values other than EOF, hence the casts for
            // characters above 127.
            if (std::tolower(static_cast<unsigned char>(*a)) !=
                std::tolower(static_cast<unsigned char>(*word)))
                return false;
        }
        // Both strings must end together, so "Al" and "All " with a trailing blank do not match
        // "All".
        return *a == '\0' && *word == '\0';
    };
    if (equalsIgnoringCase("All"))
        return eWinPrinterLinesAll;
    if (equalsIgnoringCase("OverOnePixel"))
        return eWinPrinterLinesOverOnePixel;
    return eWinPrinterLinesNone;
}

short WinFramePenWidth(const WinCoordFrame& frame, short width, short printer,
                       eWinPrinterLines mode, int32_t printerHRes) {
    int32_t w = width;
    // The one-pixel test looks at the width before zoom. At 600 dots per inch a width of 1 stays 1
    // in the OverOnePixel mode but becomes 636 / 72 = 8 in the All mode.
    if (printer && (mode == eWinPrinterLinesAll || (mode == eWinPrinterLinesOverOnePixel && w > 1)))
        w = WinQuotient(w, printerHRes, WinScreenPixelsPerInch);
    // Zoom applies to the already rounded dots: width 2 at 600 dots per inch gives 17, and scale
    // 1:2 then gives (17 + 1) / 2 = 9. A thin pen can round to 0, as width 1 does at 1:3.
    return static_cast<short>(WinQuotient(w, frame.penMultiplier, frame.penDivisor));
}
