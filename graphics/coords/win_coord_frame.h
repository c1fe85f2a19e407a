// The coordinate frame of a drawing target and the conversions between logical coordinates
// (1008 units per inch, 32 bits) and the toolkit's device coordinates (16 bits).
//
// Every conversion uses the rounded quotient WinQuotient, which rounds halves away from zero;
// callers that compute hit tests or caret positions use the same functions, so their results
// agree with the drawing to the unit. Device values of 32 bits (before the toolkit's 16-bit
// limit is applied, as a picture records them) travel in LPNT and LRCT.
#pragma once

#include <cstdint>

#include "foundation/base/zk_types.h"
#include "window/toolkit/xvt.h"

// Logical units per inch, and logical units of one screen pixel at 1:1.
enum : int32_t { WinUnitsPerInch = 1008, WinScreenPixelsPerInch = 72, WinUnitsPerPixel = 14 };

// The four frames a window owns; one of them is current at any time.
enum eWinFrame : int16_t {
    eWinFrameWindow = 0,  // normal drawing on screen
    eWinFramePicture = 1, // picture capture, always recorded at 1:1
    eWinFrameBitmap = 2,  // bitmap capture
    eWinFramePrinter = 3  // printing a page
};

// One record per drawing target. The first member is the toolkit window drawing goes to.
// A default frame is 1:1 on a 72 dots-per-inch screen, so it converts soundly even before
// its first recomputation.
struct WinCoordFrame {
    WINDOW target = NULL_WIN;   // the window, a capture pixmap or the print window; 0 for none
    int32_t offsetH = 0;        // logical h shown at device column 0
    int32_t offsetV = 0;        // logical v shown at device row 0
    short scaleNumerator = 1;   // positive
    short scaleDenominator = 1; // positive
    int32_t hMultiplier = 72;
    int32_t hDivisor = 1008;
    int32_t vMultiplier = 72;
    int32_t vDivisor = 1008;
    int32_t fontMultiplier = 72; // font sizes (points at the target's vertical resolution)
    int32_t fontDivisor = 72;
    int32_t penMultiplier = 1; // pen widths
    int32_t penDivisor = 1;
};

// The rounded quotient (x * m + s) / d, truncated toward zero, with s = d / 2 when x >= 0 and
// -(d / 2) when x < 0 (the sign of x decides, not that of the product). The product is formed
// in 64 bits; the result is narrowed to 32 bits.
int32_t WinQuotient(int32_t x, int32_t m, int32_t d);

// ---- Derived fields ----
// Window and bitmap frames: h and v num*72 / den*1008, font num*72 / den*screenVRes,
// pen num / den.
void WinFrameDeriveScreen(WinCoordFrame* frame, int32_t screenVRes);
// The picture frame: the scale is forced to 1:1, then derived as a screen frame.
void WinFrameDerivePicture(WinCoordFrame* frame, int32_t screenVRes);
// The printer frame: h num*printerHRes / den*1008, v num*printerVRes / den*1008, font and pen
// num / den.
void WinFrameDerivePrinter(WinCoordFrame* frame, int32_t printerHRes, int32_t printerVRes);
// The derivation of the frame's kind; the printer resolutions are used for the printer frame
// only, the screen resolution for the others.
void WinFrameDerive(WinCoordFrame* frame, eWinFrame kind, int32_t screenVRes, int32_t printerHRes,
                    int32_t printerVRes);

// ---- Logical to device (32-bit results) ----
// Coordinates (with the offset).
int32_t WinFrameToDeviceH(const WinCoordFrame& frame, int32_t h);
int32_t WinFrameToDeviceV(const WinCoordFrame& frame, int32_t v);
LPNT WinFramePntToDevice(const WinCoordFrame& frame, LPNT p);
// Bottom and right: the device position of the last 14-unit cell inside the rectangle plus
// one, so a rectangle covers its last pixel at every scale. Inverted edges are kept.
LRCT WinFrameRectToDevice(const WinCoordFrame& frame, const LRCT& r);
// Distances (no offset).
int32_t WinFrameDistToDeviceH(const WinCoordFrame& frame, int32_t d);
int32_t WinFrameDistToDeviceV(const WinCoordFrame& frame, int32_t d);

// ---- The toolkit's 16-bit limit ----
// Components above 32767 become 32767; nothing is done at the lower end (device values below
// -32768 are outside the supported range).
int16_t WinDeviceClamp(int32_t value);
PNT WinDevicePntClamp(LPNT device);
// Top and left min(value, 32767); bottom min(max(top, bottom), 32767) and right likewise, so an
// inverted rectangle collapses to an empty one.
RCT WinDeviceRectClamp(const LRCT& device);
// Conversion and limit in one step, as every drawing operation hands its values over.
PNT WinFramePntToToolkit(const WinCoordFrame& frame, LPNT p);
RCT WinFrameRectToToolkit(const WinCoordFrame& frame, const LRCT& r);

// ---- Device to logical ----
int32_t WinFrameToLogicalH(const WinCoordFrame& frame, int32_t h);
int32_t WinFrameToLogicalV(const WinCoordFrame& frame, int32_t v);
LPNT WinFramePntToLogical(const WinCoordFrame& frame, LPNT device);
LPNT WinFramePntToLogical(const WinCoordFrame& frame, PNT device);
// Bottom and right: the logical end of the last device unit inside (bottom - 1, plus 14).
LRCT WinFrameRectToLogical(const WinCoordFrame& frame, const LRCT& device);
LRCT WinFrameRectToLogical(const WinCoordFrame& frame, const RCT& device);
// A clip rectangle of the toolkit: each vertical value is first limited to
// (2147483647 / v divisor) / 2 and each horizontal one to (2147483647 / h divisor) / 2.
LRCT WinFrameClipRectToLogical(const WinCoordFrame& frame, const LRCT& device);
// Device distances and sizes (no offset).
int32_t WinFrameDistToLogicalH(const WinCoordFrame& frame, int32_t d);
int32_t WinFrameDistToLogicalV(const WinCoordFrame& frame, int32_t d);

// ---- Snapping: a logical distance rounded to whole device units ----
int32_t WinFrameSnapWidth(const WinCoordFrame& frame, int32_t w);
int32_t WinFrameSnapHeight(const WinCoordFrame& frame, int32_t h);

// ---- The unscaled conversion: a fixed 72 per inch, no offset ----
// Used for geometry no frame governs (outer rectangles, screen positions). All four edges of a
// rectangle convert alike, without the 14-unit rule.
// Q(logical, 72, 1008), limited to at most 32767.
int32_t WinUnscaledToDevice(int32_t logical);
// device * 14, exact.
int32_t WinUnscaledToLogical(int32_t device);
RCT WinUnscaledRectToDevice(const LRCT& r);
LRCT WinUnscaledRectToLogical(const RCT& r);

// ---- Pen widths ----
// How printed lines follow the printer's resolution.
enum eWinPrinterLines : int16_t {
    eWinPrinterLinesNone = 0,        // widths stay counts of printer dots
    eWinPrinterLinesAll = 1,         // every width is turned from screen pixels into dots
    eWinPrinterLinesOverOnePixel = 2 // widths above one pixel are turned into dots
};
// "All" and "OverOnePixel", compared without regard to case; anything else, null included,
// is none.
eWinPrinterLines WinPrinterLinesParse(const char* text);
// The mode of the settings file: "ScalePrinterLines" in section "System", else
// "PrinterScaleLines", default "None". Read on the first call and kept for the process.
eWinPrinterLines WinPrinterLinesMode();
// The device width of a pen `width` pixels (72 per inch) wide: on a printer frame (printer
// non-zero) the width first becomes Q(width, printerHRes, 72) dots as the mode asks, then the
// frame's zoom applies: Q(width, pen multiplier, pen divisor).
short WinFramePenWidth(const WinCoordFrame& frame, short width, short printer,
                       eWinPrinterLines mode, int32_t printerHRes);
