// The framework's bitmap: one toolkit pixmap and its size in logical units (14 per pixel). It is
// filled from a bitmap resource, from a toolkit picture or from the bytes of one, and renders
// itself into a toolkit picture whose bytes are kept inside pictures and on the clipboard.
#pragma once

#include <cstdint>

#include "foundation/base/zk_types.h"
#include "window/toolkit/xvt.h"

class TskVezoModule;

// The order of the virtual operations is frozen: module libraries are built against it.
class BitBitmap {
public:
    // An empty bitmap of the module (null: the framework), whose resources BitCreateRes reads.
    explicit BitBitmap(TskVezoModule* module);
    // Releases the pixmap.
    virtual ~BitBitmap();
    // Fills the bitmap from the module's bitmap resource `id`: 1 loaded, 0 not (the bitmap is
    // then unchanged).
    virtual short BitCreateRes(short id);
    // Copies the rectangle (top-left 0, 0; all zero while empty) into `rect`; 1 when it is not
    // empty.
    virtual short BitRectGet(LRCT* rect);

    // ---- Internal operations of the drawing, picture and clipboard code ----
    // The pixmap, NULL_WIN while the bitmap is empty; drawing reads it directly.
    WINDOW BitPixmapGet() const { return bitPixmap; }
    // A new toolkit picture of the pixmap drawn at 1:1, owned by the caller; NULL_PICT while
    // the bitmap is empty or when the picture cannot be made.
    PICTURE BitPictureMake();
    // Renders the pixmap into a picture that the bitmap keeps and returns the picture's bytes,
    // their count in *size; null when there are none. The bytes stay valid until
    // BitPictureDataRelease, which every successful call is paired with before anything else
    // changes the bitmap.
    char* BitPictureDataGet(int32_t* size);
    void BitPictureDataRelease();
    // Takes the pixmap (a capture's), releasing the old one; the rectangle follows its size.
    short BitPixmapAttach(WINDOW pixmap);
    // A new pixmap of rect.right x rect.bottom pixels with the picture drawn into `rect`; 0, and
    // the bitmap unchanged, without a picture or when the pixmap cannot be made. The picture is
    // not destroyed.
    short BitFromPicture(PICTURE picture, const RCT* rect);
    // The same from the bytes of a toolkit picture; 0 when they are not one.
    short BitFromPictureData(const char* bytes, int32_t size);
    // Destroys the pixmap and clears everything but the module and the number. A kept picture
    // is only forgotten.
    void BitRelease();

protected:
    TskVezoModule* bitModule; // whose resources BitCreateRes reads; null: the framework's
    short bitNumber;          // from a process-wide counter, for traces
    WINDOW bitPixmap;         // owned; NULL_WIN while empty
    PICTURE bitPicture;       // kept between BitPictureDataGet and BitPictureDataRelease
    LRCT bitRect;             // the pixmap's client rectangle times 14; all zero while empty
};
