/*
 * Both conversions take the same path: read the source's rectangle, start a capture of it on a
 * temporary window, draw the source and return what the stopped capture yields.
 */
#include "picture/bit_convert.h"

#include "picture/bit_bitmap.h"
#include "picture/bit_window.h"
#include "picture/pic_picture.h"

PicPicture* UtlBitmapToPicture(BitBitmap* bitmap) {
    if (!bitmap)
        return nullptr;
    std::unique_ptr<WinWindow> window = BitWindowTemporary();
    LRCT rect{};
    // The capture starts last, after the other tests, so a capture that has started is also
    // stopped.
    if (!window || !bitmap->BitRectGet(&rect) || !window->WinPictureCaptureStart(&rect))
        return nullptr;
    window->WinDrawBitmap(&rect, bitmap);
    return window->WinPictureCaptureStop();
}

BitBitmap* UtlPictureToBitmap(PicPicture* picture) {
    if (!picture)
        return nullptr;
    std::unique_ptr<WinWindow> window = BitWindowTemporary();
    LRCT rect{};
    if (!window || picture->PicRectGet(&rect) != ePicErrNone ||
        !window->WinBitmapCaptureStart(&rect))
        return nullptr;
    window->WinDrawPicture(LPNT{rect.top, rect.left}, picture);
    return window->WinBitmapCaptureStop();
}
