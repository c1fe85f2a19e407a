// Rotated and mirrored copies of a picture: the picture is played onto a PicDecodeWin, which
// transforms each drawing call and hands it to a window that records a new picture.
#include "picture/pic_decode_win.h"

#include <cstdlib>
#include <initializer_list>
#include <new>

#include "foundation/debug/dbg_trace.h"
#include "foundation/utilities/utl_geometry.h"
#include "graphics/fonts/win_font.h"

namespace {

// The framework's window resource both windows of a copy are made from.
constexpr short copyWindowResource = 1700;

// A vector turned and flipped as the transform asks.
LPNT vectorTransform(ePicMirrorRotate transform, int32_t x, int32_t y) {
    // The result is (v, h) while the arguments are (x, y), so even the unturned case swaps the
    // order. For x = 10, y = 3 a left turn gives v = -10, h = 3: what pointed right now points up.
    switch (transform) {
    case ePicRotateLeft:
        return LPNT{-x, y};
    case ePicRotateRight:
        return LPNT{x, -y};
    case ePicRotate180:
        return LPNT{-y, -x};
    case ePicMirrorRotateLeft:
        return LPNT{-x, -y};
    case ePicMirrorRotateRight:
        return LPNT{x, y};
    case ePicMirrorRotate180:
        return LPNT{y, -x};
    case ePicMirror:
        return LPNT{-y, x};
    default:
        return LPNT{y, x};
    }
}

// The lists hold raw values of the enumeration, so renumbering it would silently change which
// transforms match.
bool among(ePicMirrorRotate transform, std::initializer_list<int> values) {
    for (int value : values)
        if (transform == value)
            return true;
    return false;
}

} // namespace

PicDecodeWin::PicDecodeWin()
    : WinWindow(nullptr, nullptr, eWinLayerDocument, eWinStyleHintNormal, eWinNavigateOff),
      decodeTarget(nullptr), decodeTransform(ePicRotateNone),
      decodePlaying(0), decodeFrame{0, 0, 0, 0} {}

void PicDecodeWin::PicDecodeSet(WinWindow* target, ePicMirrorRotate transform, const LRCT& frame) {
    decodeTarget = target;
    decodeTransform = transform;
    decodeFrame = frame;
}

LPNT PicDecodeWin::PicPntTransform(LPNT point) const {
    // vectorTransform answers (v, h): the transformed vertical and horizontal offsets.
    const LPNT moved =
        vectorTransform(decodeTransform, point.h - decodeFrame.left, point.v - decodeFrame.top);
    return LPNT{decodeFrame.top + moved.v, decodeFrame.left + moved.h};
}

LRCT PicDecodeWin::PicRectTransform(const LRCT& rect) const {
    const LPNT a = PicPntTransform(LPNT{rect.top, rect.left});
    // The origin of the last 14-unit cell is transformed, not the outer edge, and the cell is
    // added back after sorting. Turning top 0, left 0, bottom 28, right 42 left about the origin
    // gives (0, 0) and (-28, 14), hence -28, 0, 14, 28: height and width are exchanged.
    const LPNT b = PicPntTransform(LPNT{rect.bottom - 14, rect.right - 14});
    return LRCT{a.v < b.v ? a.v : b.v, a.h < b.h ? a.h : b.h, (a.v > b.v ? a.v : b.v) + 14,
                (a.h > b.h ? a.h : b.h) + 14};
}

// ---- State ----

void PicDecodeWin::WinFontSet(WinFont* font) {
    if (!font)
        return;
    // This window keeps the font as the picture set it, and only the target receives the turned
    // copy. The text methods depend on that when they read the original rotation back with
    // WinFontGet.
    WinWindow::WinFontSet(font);
    if (!decodeTarget)
        return;
    WinFont passed = *font;
    // Only playback turns the font. The default font that PicDuplicate sets beforehand reaches the
    // target with its rotation unchanged.
    if (decodePlaying && among(decodeTransform, {0, 1, 8, 9})) {
        // Text stays readable: a quarter turn makes horizontal text vertical and back.
        switch (passed.rotation) {
        case 0:
            passed.rotation = 90;
            break;
        case 90:
            passed.rotation = 0;
            break;
        case 180:
            passed.rotation = 270;
            break;
        case 270:
            passed.rotation = 180;
            break;
        default:
            break;
        }
    }
    decodeTarget->WinFontSet(&passed);
}

void PicDecodeWin::WinToolSet(WinTool* tool) {
    // The tool goes to both windows as it is, with no part of it transformed.
    WinWindow::WinToolSet(tool);
    if (decodeTarget)
        decodeTarget->WinToolSet(tool);
}

void PicDecodeWin::WinClipSet(LRCT* rect) {
    if (!decodeTarget)
        return;
    if (!rect) {
        decodeTarget->WinClipSet(nullptr);
        return;
    }
    // A local copy is transformed so that the caller's rectangle stays as it was; the shape
    // methods below do the same.
    LRCT moved = PicRectTransform(*rect);
    decodeTarget->WinClipSet(&moved);
}

// ---- Drawing ----

void PicDecodeWin::WinMoveTo(LPNT point) {
    if (decodeTarget)
        decodeTarget->WinMoveTo(PicPntTransform(point));
}

void PicDecodeWin::WinDrawLine(LPNT point) {
    if (decodeTarget)
        decodeTarget->WinDrawLine(PicPntTransform(point));
}

void PicDecodeWin::WinDrawRect(LRCT* rect) {
    if (!rect || !decodeTarget)
        return;
    LRCT moved = PicRectTransform(*rect);
    decodeTarget->WinDrawRect(&moved);
}

void PicDecodeWin::WinDrawOval(LRCT* rect) {
    if (!rect || !decodeTarget)
        return;
    LRCT moved = PicRectTransform(*rect);
    decodeTarget->WinDrawOval(&moved);
}

void PicDecodeWin::WinDrawRoundrect(LRCT* rect, int32_t ovalWidth, int32_t ovalHeight) {
    if (!rect || !decodeTarget)
        return;
    LRCT moved = PicRectTransform(*rect);
    // The corner ellipse turns with the shape; its size is a size, whatever direction it faces.
    const LPNT corner = vectorTransform(decodeTransform, ovalWidth, ovalHeight);
    // A left turn of a corner 30 wide and 20 high gives v = -30, h = 20, so the target gets width
    // 20 and height 30.
    decodeTarget->WinDrawRoundrect(&moved, std::abs(corner.h), std::abs(corner.v));
}

void PicDecodeWin::WinDrawArc(LRCT* rect, int32_t hStart, int32_t vStart, int32_t hStop,
                              int32_t vStop) {
    if (!rect || !decodeTarget || (decodeTransform >= 4 && decodeTransform <= 7))
        return;
    LRCT moved = PicRectTransform(*rect);
    // The points are transformed about the same origin as the rectangle, so they keep their place
    // relative to it. The call below takes each horizontal coordinate first, the reverse of LPNT's
    // order.
    LPNT start = PicPntTransform(LPNT{vStart, hStart});
    LPNT stop = PicPntTransform(LPNT{vStop, hStop});
    // A mirror reverses the direction the arc runs in.
    if (decodeTransform >= 8 && decodeTransform <= 11) {
        const LPNT kept = start;
        start = stop;
        stop = kept;
    }
    decodeTarget->WinDrawArc(&moved, start.h, start.v, stop.h, stop.v);
}

void PicDecodeWin::WinDrawPolygon(LPNT* points, short count) {
    if (!points || count < 1 || !decodeTarget)
        return;
    // The caller's points must not change, so a temporary array carries the transformed ones. If
    // it cannot be allocated, this polygon is left out and the rest of the copy goes on.
    LPNT* moved = static_cast<LPNT*>(malloc(sizeof(LPNT) * static_cast<size_t>(count)));
    if (!moved) {
        DbgTrace("Pic", "... Unable to allocate PicDup poly array");
        return;
    }
    for (short i = 0; i < count; ++i)
        moved[i] = PicPntTransform(points[i]);
    decodeTarget->WinDrawPolygon(moved, count);
    free(moved);
}

void PicDecodeWin::WinDrawText(LPNT point, const char* text, short length) {
    if (!text || !decodeTarget)
        return;
    WinFont font;
    WinFontGet(&font);
    // Setting the window's own font again looks redundant, but it sends the target the copy with
    // its rotation turned for this transform.
    WinFontSet(&font);
    int32_t leading = 0, ascent = 0, descent = 0;
    WinFontMetrics(nullptr, &leading, &ascent, &descent);
    const int32_t a = ascent - descent + leading;
    const int32_t width = WinTextWidth(text, length);
    // The text keeps its reading direction: its position moves to the corner that lands where
    // its start must be.
    const ePicMirrorRotate t = decodeTransform;
    // The shifts are made in the picture's coordinates, before the point is transformed, and
    // depend on the original rotation. For rotation 0, transform 1, a = 100 and width 500, the
    // point v = 1000, h = 200 first becomes v = 900, h = 700.
    switch (font.rotation) {
    case 0:
        if (among(t, {1, 2, 8, 11}))
            point.v -= a;
        if (among(t, {1, 2, 9, 10}))
            point.h += width;
        break;
    case 180:
        if (among(t, {1, 2, 8, 11}))
            point.v += a;
        if (among(t, {1, 2, 9, 10}))
            point.h -= width;
        break;
    // For vertical text the axes trade places: the height shifts h and the width shifts v.
    // Rotation 270 uses the same lists with opposite signs, just as 180 does for 0.
    case 90:
        if (among(t, {0, 2, 8, 10}))
            point.h -= a;
        if (among(t, {0, 2, 9, 11}))
            point.v -= width;
        break;
    case 270:
        if (among(t, {0, 2, 8, 10}))
            point.h += a;
        if (among(t, {0, 2, 9, 11}))
            point.v += width;
        break;
    default:
        break;
    }
    decodeTarget->WinDrawText(PicPntTransform(point), text, length);
}

void PicDecodeWin::WinDrawTextInRect(LPNT at, eUtlAnchor anchor, uint16_t flags, short length,
                                     const char* text) {
    if (!text || !decodeTarget)
        return;
    WinFont font;
    WinFontGet(&font);
    WinFontSet(&font);
    LRCT occupied;
    // The area the text occupies is measured with this window's unturned font and then transformed
    // as a rectangle, which avoids separate corrections for each rotation.
    WinSizeTextInRect(&occupied, at, anchor, 0, length, text);
    const LRCT moved = PicRectTransform(occupied);
    WinFont targetFont;
    // This must come after the WinFontSet above, so that the rotation read here already includes
    // the turn.
    decodeTarget->WinFontGet(&targetFont);
    eUtlAnchor rotated = anchor;
    UtlAnchorRotate(&rotated, anchor, targetFont.rotation);
    LPNT position;
    UtlRectAnchorToPnt(&position, &moved, rotated);
    // The rotated anchor only serves to pick the position on the moved rectangle. The text itself
    // is drawn with the original anchor.
    decodeTarget->WinDrawTextInRect(position, anchor, flags, length, text);
}

// ---- The transformed copy ----

PicPicture* PicPicture::PicDuplicate(ePicMirrorRotate transform) {
    LRCT frame;
    // A picture whose frame cannot be read gives null. Without a transform the plain duplicate is
    // enough and no windows are needed.
    if (PicRectGet(&frame) != ePicErrNone)
        return nullptr;
    if (transform == ePicRotateNone)
        return PicDuplicate();

    WinWindow* target = new (std::nothrow)
        WinWindow(nullptr, nullptr, eWinLayerDocument, eWinStyleHintNormal, eWinNavigateOff);
    PicDecodeWin* decode = new (std::nothrow) PicDecodeWin();
    PicPicture* copy = nullptr;
    // The order of these tests matters: both allocations are checked before either window is used.
    // On any failure copy stays null and the deletes below still run.
    if (target && decode && target->WinCreateRes(copyWindowResource) == eWinWindowCreated &&
        decode->WinCreateRes(copyWindowResource) == eWinWindowCreated) {
        decode->PicDecodeSet(target, transform, frame);
        WinFont font;
        // The target must be set before this call, which then gives both windows the same known
        // font before playback begins.
        decode->WinFontSet(WinFontDefaultGet(&font));
        // The frame turns by its own corners, not by its last cells as the shapes do.
        const LPNT a = decode->PicPntTransform(LPNT{frame.top, frame.left});
        // Turning the frame 0, 0, 100, 200 left about its corner gives (0, 0) and (-200, 100), so
        // the new frame is -200, 0, 0, 100.
        const LPNT b = decode->PicPntTransform(LPNT{frame.bottom, frame.right});
        LRCT moved{a.v < b.v ? a.v : b.v, a.h < b.h ? a.h : b.h, a.v > b.v ? a.v : b.v,
                   a.h > b.h ? a.h : b.h};
        if (target->WinPictureCaptureStart(&moved)) {
            decode->PicPlayingSet(1);
            // The picture is played at its own frame's corner, the point the transform turns
            // about. Each drawing call passes through decode into target, whose capture builds the
            // copy.
            decode->WinDrawPicture(LPNT{frame.top, frame.left}, this);
            decode->PicPlayingSet(0);
            copy = target->WinPictureCaptureStop();
        }
    }
    // decode holds a plain pointer to target, so it goes first. Deleting a null pointer is
    // harmless, which covers a failed allocation.
    delete decode;
    delete target;
    return copy;
}
