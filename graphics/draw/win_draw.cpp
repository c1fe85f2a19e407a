// The window's drawing: the lazy sending of the tool, colour mapping, clipping and the drawing
// primitives on the current frame's target.
#include <cstdlib>
#include <cstring>

#include "foundation/config/ini.h"
#include "foundation/debug/dbg_trace.h"
#include "foundation/strings/str.h"
#include "foundation/utilities/utl_system.h"
#include "graphics/coords/win_coord_frame.h"
#include "graphics/draw/win_tool.h"
#include "graphics/fonts/win_font.h"
#include "picture/pic_picture.h"
#include "window/toolkit/xvt_draw.h"
#include "window/win_window.h"

namespace {

// Turns a window's logical drawing calls into toolkit calls in device coordinates, or into records
// while a picture is capturing. Shapes pass through WinToolApply, which compares the current tool
// with what was last sent and sends only the differences. Text passes through WinFontApply, which
// shares the remembered colours and draw mode, so each side notices what the other changed and
// sends its own again. Colours are mapped at the moment of sending, by the frame in use.
// Operations that need another look for a moment set a changed copy of the tool and then put the
// kept one back.
enum : uint32_t { colorBlack = 0x07000000u, colorWhite = 0x0BFFFFFFu };

// "PrinterColors" of section "System": "ToBlack" prints every colour but white as black.
bool printerToBlack() {
    // The setting is read once, on the first call, and kept for the life of the process.
    static const bool toBlack = [] {
        char value[64];
        IniGetString(eIniFileSettings, "System", "PrinterColors", "Yes", value, sizeof value);
        return StrEqualStr(value, sizeof value, "ToBlack", 8, 0) != 0;
    }();
    return toBlack;
}

// "WindowTextClipUnder" of section "System": fonts of a smaller device size are drawn as a
// line as long as the text.
int32_t textClipUnder() {
    static const int32_t threshold = [] {
        char value[32];
        IniGetString(eIniFileSettings, "System", "WindowTextClipUnder", "0", value, sizeof value);
        // Text that is not a number gives 0, and then no font of size 0 or more is drawn as a
        // line.
        return static_cast<int32_t>(strtol(value, nullptr, 10));
    }();
    return threshold;
}

// Expects colours that WinColorMap has already mapped, because they go into the toolkit's pen as
// they are.
CPEN penOf(const WinTool& tool, COLOR fore, COLOR back, short width) {
    switch (tool.penType) {
    case eWinPenBack:
        return CPEN{width, PAT_SOLID, P_SOLID, back};
    case eWinPenHollow:
        return CPEN{width, PAT_HOLLOW, P_SOLID, fore};
    case eWinPenRubber:
        return CPEN{width, PAT_RUBBER, P_SOLID, fore};
    case eWinPenDash:
        // Dashed and dotted pens are one device pixel wide, whatever width is passed in.
        return CPEN{1, PAT_SOLID, P_DASH, fore};
    case eWinPenDot:
        return CPEN{1, PAT_SOLID, P_DOT, fore};
    default:
        return CPEN{width, PAT_SOLID, P_SOLID, fore};
    }
}

CBRUSH brushOf(const WinTool& tool, COLOR fore, COLOR back) {
    switch (tool.brushType) {
    case eWinBrushBack:
        return CBRUSH{PAT_SOLID, back};
    case eWinBrushHollow:
        return CBRUSH{PAT_HOLLOW, fore};
    case eWinBrushHorz:
    case eWinBrushVert:
    case eWinBrushFDiag:
    case eWinBrushBDiag:
    case eWinBrushCross:
    case eWinBrushDiagCross:
        // The pattern is found by its distance from the first hatch, so eWinBrushHorz gives
        // PAT_HORZ plus 0. Both enumerations must keep their hatches in the same order.
        return CBRUSH{static_cast<PAT_STYLE>(PAT_HORZ + (tool.brushType - eWinBrushHorz)), fore};
    default:
        return CBRUSH{PAT_SOLID, fore};
    }
}

// Keeps a null title away from the %s of the trace messages.
const char* titleOf(const char* title) {
    return title ? title : "";
}

} // namespace

// ---- Tools ----

void WinWindow::WinToolsStaleSet() {
    // Sends nothing itself. The next WinToolApply sends everything again and clears the flag;
    // WinFontApply honours the flag but leaves it set.
    winToolsStale = 1;
}

// Hands out a copy, so a change to it has no effect until it is passed to WinToolSet.
WinTool* WinWindow::WinToolGet(WinTool* tool) {
    if (tool)
        *tool = winTool;
    return tool;
}

void WinWindow::WinToolSet(WinTool* tool) {
    if (!tool)
        return;
    winTool = *tool;
    // The tool is sent at once, so callers may follow WinToolSet directly with a toolkit call, as
    // WinDrawArc does.
    WinToolApply();
}

uint32_t WinWindow::WinColorMap(uint32_t color) {
    if (winFrameCurrent != &winPrinterFrame) {
        // The answer depends on the layer and the frame, while WinToolApply compares unmapped
        // colours. A change of either therefore needs WinToolsStaleSet, or the old mapped colour
        // stays in the toolkit.
        if (color == WinColorSystemBack)
            return static_cast<uint32_t>(UtlAttrGet(
                winLayer == eWinLayerDocument ? eUtlAttrWindowBack : eUtlAttrButtonFace));
        if (color == WinColorSystemFore)
            return static_cast<uint32_t>(UtlAttrGet(eUtlAttrWindowText));
        return color;
    }
    if (color == WinColorSystemBack)
        return colorWhite;
    if (color == WinColorSystemFore)
        return colorBlack;
    // Only a colour equal to colorWhite in all 32 bits stays white; the top byte counts too.
    if (printerToBlack() && color != colorWhite)
        return colorBlack;
    return color;
}

void WinWindow::WinToolApply() {
    const WINDOW target = WinXvtGet();
    const bool stale = winToolsStale != 0;

    // winColorSentBack is shared with WinFontApply. After text in another background it holds the
    // font's colour, so the comparison fails and the tool's colour is sent again.
    if (winTool.backColor != winColorSentBack || stale || winFontStale) {
        winColorSentBack = winTool.backColor;
        xvt_dwin_set_back_color(target, WinColorMap(winTool.backColor));
    }
    if (winTool.foreColor != winColorSentFore || stale || winFontStale) {
        winColorSentFore = winTool.foreColor;
        xvt_dwin_set_fore_color(target, WinColorMap(winTool.foreColor));
    }

    // Pen and brush each have their own copy of the tool as last sent, since one can change
    // without the other: a new penWidth sends the pen again but not the brush. Both colours are
    // compared because the pen type decides which of them is used.
    const WinTool& pen = winToolSentPen;
    if (stale || winTool.penType != pen.penType || winTool.penWidth != pen.penWidth ||
        winTool.widthScaled != pen.widthScaled || winTool.foreColor != pen.foreColor ||
        winTool.backColor != pen.backColor) {
        winToolSentPen = winTool;
        // An unscaled width is already in device units; it is kept as the device width too,
        // so that the line-end rule sees the width actually drawn.
        short width = winTool.penWidth;
        if (winTool.widthScaled == 1)
            width = WinPenWidthScale(winTool.penWidth);
        else
            winPenWidthDevice = width;
        const CPEN cpen =
            penOf(winTool, WinColorMap(winTool.foreColor), WinColorMap(winTool.backColor), width);
        xvt_dwin_set_cpen(target, &cpen);
    }

    const WinTool& brush = winToolSentBrush;
    if (stale || winTool.brushType != brush.brushType || winTool.foreColor != brush.foreColor ||
        winTool.backColor != brush.backColor) {
        winToolSentBrush = winTool;
        const CBRUSH cbrush =
            brushOf(winTool, WinColorMap(winTool.foreColor), WinColorMap(winTool.backColor));
        xvt_dwin_set_cbrush(target, &cbrush);
    }

    // WinFontApply switches the toolkit to copy mode, so an XOR tool has to send its mode again
    // after text.
    if (winTool.drawMode != winDrawModeSent || stale) {
        winDrawModeSent = winTool.drawMode;
        xvt_dwin_set_draw_mode(target, static_cast<DRAW_MODE>(winTool.drawMode));
    }
    // winFontStale is left alone, because the font itself has not been sent; WinFontApply clears
    // it.
    winToolsStale = 0;
}

// ---- Clipping ----
//
// While a picture records the window's drawing (winPicture set), every primitive hands its
// shape in unclamped device coordinates to the picture and draws nothing; the clip is the one
// exception: it is set on the target and recorded too.

LRCT* WinWindow::WinClipGet(LRCT* rect) {
    if (!rect)
        return rect;
    RCT clip{0, 0, 0, 0};
    // The clip is read back from the toolkit and not from winClip, so the caller gets the
    // rectangle after its conversion to device units and back.
    xvt_dwin_get_clip(WinXvtGet(), &clip);
    *rect = WinFrameClipRectToLogical(*winFrameCurrent,
                                      LRCT{clip.top, clip.left, clip.bottom, clip.right});
    return rect;
}

void WinWindow::WinClipSet(LRCT* rect) {
    if (!rect) {
        // winClip keeps its last rectangle; winClipOn alone tells whether it is in force.
        winClipOn = 0;
        xvt_dwin_set_clip(WinXvtGet(), nullptr);
        if (winPicture)
            winPicture->PicCaptureClipSet(nullptr);
        return;
    }
    winClip = *rect;
    winClipOn = 1;
    const RCT clip = WinFrameRectToToolkit(*winFrameCurrent, *rect);
    xvt_dwin_set_clip(WinXvtGet(), &clip);
    if (winPicture) {
        const LRCT device = WinFrameRectToDevice(*winFrameCurrent, *rect);
        winPicture->PicCaptureClipSet(&device);
    }
}

// ---- Primitives ----

void WinWindow::WinMoveTo(LPNT point) {
    // Recording leaves winPenPosition untouched, so drawing on the target later goes on from where
    // it was.
    if (winPicture) {
        const LPNT device = WinFramePntToDevice(*winFrameCurrent, point);
        winPicture->PicCaptureMoveTo(device.v, device.h);
        return;
    }
    // Nothing is sent here; WinDrawLine gives the position to the toolkit before each line.
    winPenPosition = WinFramePntToToolkit(*winFrameCurrent, point);
}

void WinWindow::WinDrawLine(LPNT point) {
    const PNT end = WinFramePntToToolkit(*winFrameCurrent, point);
    if (winPicture) {
        winPicture->PicCaptureLine(end.v, end.h);
        return;
    }
    WinToolApply();
    // The toolkit leaves out a line's end pixel; a one-pixel pen draws it too.
    int32_t v = end.v;
    int32_t h = end.h;
    // A line down from v 5 to v 20 is sent as ending at 21, and one up from 20 to 5 as ending at
    // 4. A line of no length gets one pixel more in v. Slanting lines keep their end.
    if (winPenWidthDevice == 1) {
        if (end.h == winPenPosition.h)
            v += end.v < winPenPosition.v ? -1 : 1;
        else if (end.v == winPenPosition.v)
            h += end.h < winPenPosition.h ? -1 : 1;
    }
    const WINDOW target = WinXvtGet();
    xvt_dwin_draw_set_pos(target, winPenPosition);
    // The added pixel can step past the device range, so the end is clamped again.
    xvt_dwin_draw_line(target, PNT{WinDeviceClamp(v), WinDeviceClamp(h)});
    // The end is kept without the added pixel, so that a following line starts at the point the
    // caller gave.
    winPenPosition = end;
}

void WinWindow::WinDrawRect(LRCT* rect) {
    // WinRectClear and WinRectInvert pass their rectangle on unchecked and rely on this test.
    if (!rect)
        return;
    if (winPicture) {
        winPicture->PicCaptureRect(WinFrameRectToDevice(*winFrameCurrent, *rect));
        return;
    }
    const RCT device = WinFrameRectToToolkit(*winFrameCurrent, *rect);
    WinToolApply();
    xvt_dwin_draw_rect(WinXvtGet(), &device);
}

void WinWindow::WinDrawOval(LRCT* rect) {
    if (!rect)
        return;
    if (winPicture) {
        winPicture->PicCaptureOval(WinFrameRectToDevice(*winFrameCurrent, *rect));
        return;
    }
    const RCT device = WinFrameRectToToolkit(*winFrameCurrent, *rect);
    // The tool is applied just before drawing, since text drawn in between may have left the
    // font's colours and copy mode in the toolkit.
    WinToolApply();
    xvt_dwin_draw_oval(WinXvtGet(), &device);
}

void WinWindow::WinDrawRoundrect(LRCT* rect, int32_t ovalWidth, int32_t ovalHeight) {
    if (!rect)
        return;
    const WinCoordFrame& frame = *winFrameCurrent;
    // The corner sizes are distances and not positions, so each is converted along its own axis.
    const short width = static_cast<short>(WinFrameDistToDeviceH(frame, ovalWidth));
    const short height = static_cast<short>(WinFrameDistToDeviceV(frame, ovalHeight));
    if (winPicture) {
        winPicture->PicCaptureRoundRect(WinFrameRectToDevice(frame, *rect), width, height);
        return;
    }
    const RCT device = WinFrameRectToToolkit(frame, *rect);
    WinToolApply();
    xvt_dwin_draw_roundrect(WinXvtGet(), &device, width, height);
}

void WinWindow::WinDrawArc(LRCT* rect, int32_t hStart, int32_t vStart, int32_t hStop,
                           int32_t vStop) {
    if (!rect)
        return;
    const WinCoordFrame& frame = *winFrameCurrent;
    // The parameters come h first, but LPNT takes v first.
    const LPNT start = WinFramePntToDevice(frame, LPNT{vStart, hStart});
    const LPNT stop = WinFramePntToDevice(frame, LPNT{vStop, hStop});
    if (winPicture) {
        winPicture->PicCaptureArc(WinFrameRectToDevice(frame, *rect), start.h, start.v, stop.h,
                                  stop.v);
        return;
    }
    const RCT device = WinFrameRectToToolkit(frame, *rect);
    const short startH = static_cast<short>(start.h);
    const short startV = static_cast<short>(start.v);
    const short stopH = static_cast<short>(stop.h);
    const short stopV = static_cast<short>(stop.v);
    const WINDOW target = WinXvtGet();

    // The brush fills the wedge without its radii; the pen then draws the curve alone.
    WinTool kept = winTool;
    WinTool wedge = kept;
    wedge.penType = eWinPenHollow;
    WinToolSet(&wedge);
    xvt_dwin_draw_pie(target, &device, startH, startV, stopH, stopV);
    // The kept tool must be back before the arc is drawn, or the curve would be drawn with the
    // hollow pen and not show.
    WinToolSet(&kept);
    xvt_dwin_draw_arc(target, &device, startH, startV, stopH, stopV);
}

void WinWindow::WinDrawPolygon(LPNT* points, short count) {
    if (!points || count < 1)
        return;
    if (winPicture) {
        // The points are converted into a temporary array, so the caller's array stays as it was.
        // It is freed right after the call, so the picture must take what it needs during the
        // call.
        LPNT* recorded = static_cast<LPNT*>(malloc(sizeof(LPNT) * static_cast<size_t>(count)));
        if (!recorded) {
            DbgTrace("Win", "Poly Draw(%d) '%s': Unable to allocate CAPTURE scaling array",
                     winNumber, titleOf(winTitle));
            return;
        }
        for (short i = 0; i < count; ++i)
            recorded[i] = WinFramePntToDevice(*winFrameCurrent, points[i]);
        winPicture->PicCapturePolygon(recorded, count);
        free(recorded);
        return;
    }
    PNT* device = static_cast<PNT*>(malloc(sizeof(PNT) * static_cast<size_t>(count)));
    // Without memory the polygon is left out and only a trace tells of it.
    if (!device) {
        DbgTrace("Win", "Poly Draw(%d) '%s': Unable to allocate DRAWING scaling array", winNumber,
                 titleOf(winTitle));
        return;
    }
    const WinCoordFrame& frame = *winFrameCurrent;
    for (short i = 0; i < count; ++i)
        device[i] = WinFramePntToToolkit(frame, points[i]);
    WinToolApply();
    xvt_dwin_draw_polygon(WinXvtGet(), device, count);
    free(device);
}

void WinWindow::WinDrawText(LPNT point, const char* text, short length) {
    if (!text)
        return;
    if (winPicture) {
        const LPNT device = WinFramePntToDevice(*winFrameCurrent, point);
        // The picture gets the point as given, before the shift for rotated text below.
        winPicture->PicCaptureText(device.v, device.h, text, length);
        return;
    }
    // Must come first: it refreshes winFontAscent and winFontSizeDevice, which are read below.
    WinFontApply();
    const int32_t threshold = textClipUnder();

    // Rotated text is moved by the font's ascent.
    const int32_t a = winFontAscent;
    // With an ascent of 12, a point at v 100, h 50 moves to v 112, h 38 for 90 degrees, to v 124,
    // h 50 for 180, and to v 112, h 62 for 270.
    switch (winFont.rotation) {
    case 90:
        point = LPNT{point.v + a, point.h - a};
        break;
    case 180:
        point = LPNT{point.v + 2 * a, point.h};
        break;
    case 270:
        point = LPNT{point.v + a, point.h + a};
        break;
    default:
        break;
    }

    // With a threshold of 5, a device size of 4 becomes a line and a size of 5 stays text. The
    // printer gets real text at any size.
    if (winFontSizeDevice >= threshold || winFrameCurrent == &winPrinterFrame) {
        const PNT device = WinFramePntToToolkit(*winFrameCurrent, point);
        xvt_dwin_draw_text(WinXvtGet(), device.h, device.v, text, length);
        return;
    }

    // Too small to read: a line in the font's colour as long as the text.
    WinTool kept = winTool;
    WinTool line = kept;
    line.penType = eWinPenFore;
    line.penWidth = 1;
    line.foreColor = winFont.foreColor;
    WinToolSet(&line);
    WinMoveTo(point);
    // Measuring applies the font and so sends its colours and copy mode; WinDrawLine applies the
    // line's tool again before it draws.
    const int32_t width = WinTextWidth(text, length);
    LPNT end = point;
    // The line follows the direction of the text: at 90 degrees it runs upwards, so a width of 40
    // from v 100 ends at v 60.
    switch (winFont.rotation) {
    case 90:
        end.v -= width;
        break;
    case 180:
        end.h -= width;
        break;
    case 270:
        end.v += width;
        break;
    default:
        end.h += width;
        break;
    }
    WinDrawLine(end);
    WinToolSet(&kept);
}

void WinWindow::WinDrawPicture(LPNT point, PicPicture* picture) {
    if (!picture)
        return;
    // A failure is only traced; the caller does not learn of it.
    const ePicError error = picture->PicDraw(this, point);
    if (error != ePicErrNone)
        DbgTrace("Win", "Picture Draw(%d) '%s': Error %d", winNumber, titleOf(winTitle),
                 static_cast<int>(error));
}

void WinWindow::WinPictureComment(short kind, short length, void* data) {
    // Outside a recording the comment is dropped.
    if (winPicture)
        winPicture->PicCaptureComment(kind, length, data);
}

void WinWindow::WinRectClear(LRCT* rect, uint32_t color) {
    WinTool kept = winTool;
    WinTool fill = kept;
    // Pen and brush both take the background colour, so border and inside come out alike, and copy
    // mode replaces what was there. The colour still passes through WinColorMap, so the system
    // colours may be given.
    fill.penType = eWinPenBack;
    fill.penWidth = 1;
    fill.widthScaled = 1;
    fill.brushType = eWinBrushBack;
    fill.backColor = color;
    fill.drawMode = eWinDrawModeCopy;
    WinToolSet(&fill);
    WinDrawRect(rect);
    WinToolSet(&kept);
}

void WinWindow::WinRectInvert(LRCT* rect) {
    WinTool kept = winTool;
    WinTool invert = kept;
    // With a hollow pen only the fill touches the pixels. As the mode is XOR, inverting the same
    // rectangle a second time restores it.
    invert.penType = eWinPenHollow;
    invert.penWidth = 1;
    invert.widthScaled = 1;
    invert.brushType = eWinBrushFore;
    invert.foreColor = colorBlack;
    invert.drawMode = eWinDrawModeXor;
    WinToolSet(&invert);
    WinDrawRect(rect);
    WinToolSet(&kept);
}
