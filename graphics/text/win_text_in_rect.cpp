// Text in rectangles: short multi-line texts hung on a point by one of the nine anchors of
// their bounding rectangle, turned with the font. Measuring, drawing and the caret's place.
#include <cstring>

#include "foundation/utilities/utl_geometry.h"
#include "graphics/coords/win_coord_frame.h"
#include "picture/pic_picture.h"
#include "window/win_window.h"

namespace {

enum : uint16_t {
    flagFrame = 0x0001,      // grown by 4 pixels, with a 2-pixel outline
    flagFinalBreak = 0x0002, // a line break at the end counts as one more line
    flagSeparators = 0x0010, // lines between the lines
    flagNoFill = 0x0020,     // the background is not filled
};

enum : int32_t { framePixels = 4, onePixel = 14 };

// The lines of a text: at most `length` characters (negative: up to the zero), split at line
// breaks; a zero character ends the text.
class TextLines {
public:
    // The text is not copied, so it must outlive this object. A null text counts as an empty one.
    TextLines(const char* text, short length)
        : text(text ? text : ""),
          end(length < 0 ? strlen(this->text) : strnlen(this->text, size_t(length))) {}

    // The next line: its start and length. False after the last one; the empty rest after a
    // final line break is not a line.
    bool Next(const char** start, short* n) {
        // Empty lines in the middle are given with length 0: "a\n\nb\n" yields "a", "" and "b",
        // and then `at` equals `end` and the walk is over.
        if (at >= end)
            return false;
        const char* from = text + at;
        const void* found = memchr(from, '\n', end - at);
        const size_t stop = found ? size_t(static_cast<const char*>(found) - text) : end;
        *start = from;
        *n = static_cast<short>(stop - at);
        at = found ? stop + 1 : end;
        return true;
    }
    bool EndsWithBreak() const { return end > 0 && text[end - 1] == '\n'; }
    bool Empty() const { return end == 0; }

private:
    const char* text;
    size_t end;
    size_t at = 0;
};

} // namespace

// Two lines, the wider one 100 wide, in a font 20 high give 100 + 14 by 2 * 20 + 14, so 114 by 54;
// an empty text still takes one line's height. The frame is added after the anchoring, so it grows
// around the text without shifting it.
void WinWindow::WinSizeTextInRect(LRCT* rect, LPNT at, eUtlAnchor anchor, uint16_t flags,
                                  short length, const char* text) {
    if (!rect)
        return;
    TextLines lines(text, length);
    int32_t widest = 0;
    int32_t count = 0;
    const char* start = nullptr;
    short n = 0;
    while (lines.Next(&start, &n)) {
        const int32_t w = WinTextWidth(start, n);
        if (w > widest)
            widest = w;
        ++count;
    }
    if ((flags & flagFinalBreak) && !lines.Empty() && lines.EndsWithBreak())
        ++count;
    int32_t lineHeight = 0;
    WinFontMetrics(&lineHeight, nullptr, nullptr, nullptr);
    const int32_t width = widest + onePixel;
    const int32_t height = (count > 1 ? count : 1) * lineHeight + onePixel;

    const short rotation = winFont.rotation;
    const bool turned = rotation == 90 || rotation == 270;
    // A quarter turn swaps the sides. The rectangle is first laid with `at` as its top left
    // corner, then moved so that the anchor, turned with the font, lies on that point.
    LRCT r{at.v, at.h, at.v + (turned ? width : height), at.h + (turned ? height : width)};
    eUtlAnchor rotated;
    UtlAnchorRotate(&rotated, anchor, rotation);
    UtlRectAnchorChange(&r, &r, eUtlAnchorTopLeft, rotated);
    if (flags & flagFrame)
        WinPixelAdjustRect(0, &r, -framePixels, -framePixels, framePixels, framePixels);
    *rect = r;
}

void WinWindow::WinDrawTextInRect(LPNT at, eUtlAnchor anchor, uint16_t flags, short length,
                                  const char* text) {
    // While a picture is recorded the call is stored with its point in device coordinates, and
    // nothing is drawn here.
    if (winPicture) {
        const LPNT device = WinFramePntToDevice(*winFrameCurrent, at);
        winPicture->PicCaptureTextInRect(device.v, device.h, static_cast<short>(anchor), flags,
                                         length, text);
        return;
    }
    const WinTool kept = winTool;
    LRCT measured;
    // Measured without the frame flag: the lines are placed from the bare text rectangle, and the
    // outline is grown separately below.
    WinSizeTextInRect(&measured, at, anchor, 0, length, text);
    int32_t height = 0;
    int32_t leading = 0;
    int32_t ascent = 0;
    WinFontMetrics(&height, &leading, &ascent, nullptr);
    const int32_t over = leading + ascent;

    // Text is drawn from its baseline. With top 100, height 20, leading 2 and ascent 14 the first
    // baseline is at 116 and the next at 136. The rotations start at another corner and step from
    // line to line in the turned direction.
    LPNT point{measured.top + over, measured.left};
    LPNT step{height, 0};
    switch (winFont.rotation) {
    case 90:
        point = LPNT{measured.bottom, measured.left + over};
        step = LPNT{0, height};
        break;
    case 180:
        point = LPNT{measured.bottom - over, measured.right};
        step = LPNT{-height, 0};
        break;
    case 270:
        point = LPNT{measured.top, measured.right - over};
        step = LPNT{0, -height};
        break;
    default:
        break;
    }

    LRCT outline = measured;
    if (flags & flagFrame)
        WinPixelAdjustRect(0, &outline, -framePixels, -framePixels, framePixels, framePixels);
    // Fill, then frame, then text, so that each lies over the one before. The hollow pen keeps the
    // fill from drawing an outline, and the frame's hollow brush keeps the fill visible.
    if (!(flags & flagNoFill)) {
        WinTool fill = kept;
        fill.penType = eWinPenHollow;
        WinToolSet(&fill);
        WinDrawRect(&outline);
    }
    if (flags & flagFrame) {
        WinTool frame = kept;
        frame.penType = eWinPenFore;
        frame.penWidth = 2;
        frame.widthScaled = 1;
        frame.brushType = eWinBrushHollow;
        WinToolSet(&frame);
        WinDrawRect(&outline);
    }

    TextLines lines(text, length);
    const char* start = nullptr;
    short n = 0;
    int32_t count = 0;
    while (lines.Next(&start, &n)) {
        WinDrawText(point, start, n);
        point = LPNT{point.v + step.v, point.h + step.h};
        ++count;
    }

    // A separator lies half the leading below the end of a line: with top 100, height 20 and
    // leading 4 the first is at 122, the next at 142. Three lines get two separators, one line
    // none.
    if ((flags & flagSeparators) && count > 1) {
        WinTool line = kept;
        line.penType = eWinPenFore;
        line.penWidth = 1;
        line.widthScaled = 1;
        WinToolSet(&line);
        const int32_t half = leading / 2;
        LPNT from{measured.top + height + half, outline.left};
        LPNT to{from.v, outline.right - onePixel};
        switch (winFont.rotation) {
        case 90:
            from = LPNT{outline.bottom, measured.left + height + half};
            to = LPNT{outline.top - onePixel, from.h};
            break;
        case 180:
            from = LPNT{measured.bottom - height - half, outline.right};
            to = LPNT{from.v, outline.left - onePixel};
            break;
        case 270:
            from = LPNT{outline.top, measured.right - height - half};
            to = LPNT{outline.bottom - onePixel, from.h};
            break;
        default:
            break;
        }
        for (int32_t i = 1; i < count; ++i) {
            WinMoveTo(from);
            WinDrawLine(to);
            from = LPNT{from.v + step.v, from.h + step.h};
            to = LPNT{to.v + step.v, to.h + step.h};
        }
    }
    WinTool restore = kept;
    WinToolSet(&restore);
}

// `at` is on the baseline. The caret's box runs from ascent plus leading above it to descent
// below, turned about that point with the font. At 100 with ascent 14, leading 2 and descent 4 it
// spans 84 to 104, so an unturned top left anchor gives 84.
void WinWindow::WinCaretTextInRect(LPNT* caret, LPNT at, eUtlAnchor anchor) {
    if (!caret)
        return;
    int32_t leading = 0;
    int32_t ascent = 0;
    int32_t descent = 0;
    WinFontMetrics(nullptr, &leading, &ascent, &descent);
    const LRCT box{at.v - ascent - leading, at.h - 1, at.v + descent, at.h + 1};
    LRCT turned;
    UtlRectRotate(&turned, &box, at, winFont.rotation);
    eUtlAnchor rotated;
    UtlAnchorRotate(&rotated, anchor, winFont.rotation);
    UtlRectAnchorToPnt(caret, &turned, rotated);
}
