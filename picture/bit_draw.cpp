// Drawing a bitmap: its pixmap stretched into a rectangle of the window, or, while the window
// records a picture, the bitmap recorded into it.
#include "graphics/coords/win_coord_frame.h"
#include "picture/bit_bitmap.h"
#include "picture/pic_picture.h"
#include "window/toolkit/xvt_draw.h"
#include "window/win_window.h"

void WinWindow::WinDrawBitmap(LRCT* rect, BitBitmap* bitmap) {
    if (!rect || !bitmap)
        return;
    if (winPicture) {
        winPicture->PicCaptureBitmap(WinFrameRectToDevice(*winFrameCurrent, *rect), bitmap);
        return;
    }
    const WINDOW pixmap = bitmap->BitPixmapGet();
    if (pixmap == NULL_WIN)
        return;
    const RCT device = WinFrameRectToToolkit(*winFrameCurrent, *rect);
    WinToolApply();
    RCT source{};
    xvt_vobj_get_client_rect(pixmap, &source);
    const WINDOW target = WinXvtGet();
    if (winFrameCurrent != &winPrinterFrame) {
        xvt_dwin_draw_pmap(target, pixmap, &device, &source);
        return;
    }
    // A printer takes images, not pixmaps.
    const XVT_IMAGE image =
        xvt_image_create(XVT_IMAGE_RGB, source.right - source.left, source.bottom - source.top, 0);
    if (image == NULL_IMAGE)
        return;
    xvt_image_get_from_pmap(image, pixmap, &source, &source);
    xvt_dwin_draw_image(target, image, &device, &source);
    xvt_image_destroy(image);
}
