// The window a picture is played onto to make a rotated or mirrored copy of it: every drawing
// call it receives is transformed about the top-left corner of the picture's frame and passed
// on to a capturing window. Until the capturing window is given, nothing is passed on.
#pragma once

#include <cstdint>

#include "picture/pic_picture.h"
#include "window/win_window.h"

class PicDecodeWin : public WinWindow {
public:
    PicDecodeWin();

    void WinFontSet(WinFont* font) override;
    void WinToolSet(WinTool* tool) override;
    void WinClipSet(LRCT* rect) override;
    void WinDrawArc(LRCT* rect, int32_t hStart, int32_t vStart, int32_t hStop,
                    int32_t vStop) override;
    void WinDrawLine(LPNT point) override;
    void WinDrawOval(LRCT* rect) override;
    void WinDrawPolygon(LPNT* points, short count) override;
    void WinDrawRect(LRCT* rect) override;
    void WinDrawRoundrect(LRCT* rect, int32_t ovalWidth, int32_t ovalHeight) override;
    void WinDrawText(LPNT point, const char* text, short length) override;
    void WinMoveTo(LPNT point) override;
    void WinDrawTextInRect(LPNT at, eUtlAnchor anchor, uint16_t flags, short length,
                           const char* text) override;

    // The capturing window, the transform and the source frame (logical units).
    void PicDecodeSet(WinWindow* target, ePicMirrorRotate transform, const LRCT& frame);
    void PicPlayingSet(short playing) { decodePlaying = playing; }

    // The transform of a point, and of a rectangle by its corners (bottom and right inclusive
    // of their last 14-unit cell).
    LPNT PicPntTransform(LPNT point) const;
    LRCT PicRectTransform(const LRCT& rect) const;

private:
    WinWindow* decodeTarget;
    ePicMirrorRotate decodeTransform;
    short decodePlaying;
    LRCT decodeFrame;
};
