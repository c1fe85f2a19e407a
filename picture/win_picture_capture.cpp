// The window's side of picture capture: while a capture picture is set, the window's drawing
// operations record into it at 1:1 instead of drawing.
#include <new>

#include "foundation/debug/dbg_trace.h"
#include "graphics/coords/win_coord_frame.h"
#include "picture/pic_picture.h"
#include "window/win_window.h"

short WinWindow::WinPictureCaptureStart(LRCT* frame) {
    DbgTrace("Win", "Picture Cap Start(%d) '%s'", winNumber, winTitle ? winTitle : "");
    if (winPicture || !frame)
        return 0;
    PicPicture* picture = new (std::nothrow) PicPicture(winModule, ePicFormatInternal);
    if (!picture)
        return 0;
    // Pictures are recorded at 1:1 whatever the window's zoom: the picture frame is the
    // window frame with its scale forced.
    winPictureFrame = winFrame;
    WinFrameSelect(eWinFramePicture);
    picture->PicCaptureStart(this, WinFrameRectToDevice(*winFrameCurrent, *frame));
    winPicture = picture;
    return 1;
}

PicPicture* WinWindow::WinPictureCaptureStop() {
    DbgTrace("Win", "Picture Cap Stop(%d) '%s'", winNumber, winTitle ? winTitle : "");
    PicPicture* picture = winPicture;
    if (!picture)
        return nullptr;
    // Forgotten first, so that giving the window its clip back is not recorded after the end.
    winPicture = nullptr;
    const short written = picture->PicCaptureEnd();
    WinFrameSelect(eWinFrameWindow);
    if (!written) {
        delete picture;
        return nullptr;
    }
    return picture;
}
