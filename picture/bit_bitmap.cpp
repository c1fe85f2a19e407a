/*
 * Owns one toolkit pixmap and keeps its rectangle in step with it. Each way of filling the bitmap
 * ends in BitPixmapAttach, which drops the old pixmap and works out the rectangle; resources and
 * picture bytes first become a toolkit picture that BitFromPicture draws into a new pixmap. The
 * way back records the pixmap into a picture through a temporary window, and BitPictureDataGet
 * keeps that picture locked until BitPictureDataRelease.
 */
#include "picture/bit_bitmap.h"

#include "window/toolkit/xvt_draw.h"

#include "foundation/debug/dbg_trace.h"
#include "foundation/resources/res_lookup.h"
#include "graphics/coords/win_coord_frame.h"
#include "picture/bit_window.h"

namespace {

short bitmapCounter = 0;

} // namespace

BitBitmap::BitBitmap(TskVezoModule* module)
    : bitModule(module), bitNumber(bitmapCounter++), bitPixmap(NULL_WIN),
      bitPicture(NULL_PICT), bitRect{0, 0, 0, 0} {
    DbgTrace("Bit", "Constructor(%d)", bitNumber);
}

BitBitmap::~BitBitmap() {
    BitRelease();
}

short BitBitmap::BitCreateRes(short id) {
    RCT rect{};
    const PICTURE image = TskResBitmapLoad(bitModule, id, &rect);
    if (image == NULL_PICT)
        return 0;
    BitRelease();
    const short loaded = BitFromPicture(image, &rect);
    xvt_pict_destroy(image);
    return loaded;
}

short BitBitmap::BitRectGet(LRCT* rect) {
    if (rect)
        *rect = bitRect;
    return bitRect.top < bitRect.bottom && bitRect.left < bitRect.right ? 1 : 0;
}

void BitBitmap::BitRelease() {
    if (bitPixmap != NULL_WIN) {
        const WINDOW screen = static_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_SCREEN_WINDOW));
        // The attribute is on just around the destroy, so the two settings must stay paired.
        xvt_vobj_set_attr(screen, ATTR_PIXMAP_RELEASE, 1);
        xvt_pmap_destroy(bitPixmap);
        xvt_vobj_set_attr(screen, ATTR_PIXMAP_RELEASE, 0);
    }
    bitPixmap = NULL_WIN;
    bitPicture = NULL_PICT;
    bitRect = LRCT{0, 0, 0, 0};
}

short BitBitmap::BitPixmapAttach(WINDOW pixmap) {
    BitRelease();
    bitPixmap = pixmap;
    RCT client{};
    // BitRelease has zeroed the rectangle, so it stays empty when the toolkit gives no client
    // rectangle. A pixmap of 100 by 50 pixels gets right 1400 and bottom 700.
    if (xvt_vobj_get_client_rect(pixmap, &client))
        bitRect = LRCT{client.top * WinUnitsPerPixel, client.left * WinUnitsPerPixel,
                       client.bottom * WinUnitsPerPixel, client.right * WinUnitsPerPixel};
    return 1;
}

short BitBitmap::BitFromPicture(PICTURE picture, const RCT* rect) {
    if (picture == NULL_PICT || !rect)
        return 0;
    const WINDOW screen = static_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_SCREEN_WINDOW));
    // The size is right by bottom, not the rectangle's width by height, so a picture whose
    // rectangle starts away from 0, 0 still fits at its place.
    const WINDOW pixmap =
        xvt_pmap_create(screen, XVT_PIXMAP_DEFAULT, rect->right, rect->bottom, nullptr);
    if (pixmap == NULL_WIN)
        return 0;
    xvt_dwin_draw_pict(pixmap, picture, rect);
    BitRelease();
    return BitPixmapAttach(pixmap);
}

short BitBitmap::BitFromPictureData(const char* bytes, int32_t size) {
    RCT frame{};
    const PICTURE picture = xvt_pict_create(bytes, size, &frame);
    if (picture == NULL_PICT)
        return 0;
    const short made = BitFromPicture(picture, &frame);
    xvt_pict_destroy(picture);
    return made;
}

PICTURE BitBitmap::BitPictureMake() {
    if (bitPixmap == NULL_WIN)
        return NULL_PICT;
    std::unique_ptr<WinWindow> window = BitWindowTemporary();
    if (!window)
        return NULL_PICT;
    window->WinMove(&bitRect);
    RCT outer{};
    xvt_vobj_get_outer_rect(bitPixmap, &outer);
    const WINDOW target = window->WinXvtGet();
    if (xvt_dwin_open_pict(target, &outer) != 1)
        return NULL_PICT;
    // The same rectangle as target and source gives the 1:1 scale; the window is destroyed on
    // return, after the picture is closed.
    xvt_dwin_draw_pmap(target, bitPixmap, &outer, &outer);
    return xvt_dwin_close_pict(target);
}

char* BitBitmap::BitPictureDataGet(int32_t* size) {
    if (size)
        *size = 0;
    // Overwrites the kept picture without destroying it, so an earlier one must have been released
    // first.
    bitPicture = BitPictureMake();
    if (bitPicture == NULL_PICT)
        return nullptr;
    char* bytes = xvt_pict_lock(bitPicture, size);
    // A picture without bytes is not kept: nobody would release it.
    if (!bytes)
        BitPictureDataRelease();
    return bytes;
}

void BitBitmap::BitPictureDataRelease() {
    if (bitPicture == NULL_PICT)
        return;
    xvt_pict_unlock(bitPicture);
    xvt_pict_destroy(bitPicture);
    bitPicture = NULL_PICT;
}
