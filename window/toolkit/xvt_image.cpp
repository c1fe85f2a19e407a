// Pixmaps and images. A pixmap is a toolkit window of type W_PIXMAP without a widget: its backing
// image is the pixmap, and every drawing operation works on it. An image is plain pixels that
// are only copied from pixmaps and drawn; every format is held as 32-bit colour. Both are made
// at the device pixel ratio of the screen they are for and measured in framework pixels, so that
// what is drawn on a high-density screen keeps its physical resolution through them.
#include <map>

#include "window/toolkit/xvt_draw_p.h"
#include "window/toolkit/xvt_window_p.h"

namespace {

struct ImageTable {
    // Handles are never reused, so a destroyed image's handle finds nothing.
    std::map<XVT_IMAGE, QImage> images;
    XVT_IMAGE next = 0x100;
};

ImageTable& images() {
    static ImageTable* table = new ImageTable;
    return *table;
}

// The part of an image's own pixels that a rectangle of framework pixels covers.
QRectF sourcePixels(const QImage& image, const QRect& part) {
    return QRectF(xvtPhysical(part, image.devicePixelRatio()));
}

// Draws the source rectangle of an image, scaled to the destination, on a target.
void drawImagePart(WINDOW win, const QImage& source, const RCT* dest, const RCT* from) {
    if (!dest || !from)
        return;
    const QRect to = xvtQRect(*dest);
    const QRect part = xvtQRect(*from);
    if (to.width() <= 0 || to.height() <= 0 || part.width() <= 0 || part.height() <= 0)
        return;
    XvtCanvas canvas(win);
    if (!canvas.ok())
        return;
    canvas.changed(to);
    QPainter& painter = canvas.painter();
    painter.setCompositionMode(xvtDrawComposition(canvas.state().tools.mode));
    painter.drawImage(QRectF(to), source, sourcePixels(source, part));
}

} // namespace

QImage* xvtPixmapImage(WINDOW pmap) {
    XvtWindow* window = xvtWindowFind(pmap);
    if (!window || window->type != W_PIXMAP || window->backing().isNull())
        return nullptr;
    return &window->backing();
}

QImage* xvtImageFind(XVT_IMAGE image) {
    auto found = images().images.find(image);
    return found == images().images.end() ? nullptr : &found->second;
}

WINDOW xvt_pmap_create(WINDOW win, XVT_PIXMAP_TYPE type, short width, short height, void*) {
    if (type != XVT_PIXMAP_DEFAULT || width < 1 || height < 1)
        return NULL_WIN;
    const WINDOW pmap =
        xvtWindowCreateDetached(W_PIXMAP, QSize(width, height), xvtWindowRatio(win));
    if (pmap == NULL_WIN)
        return NULL_WIN;
    QImage* image = xvtPixmapImage(pmap);
    if (!image) {
        xvt_vobj_destroy(pmap);
        return NULL_WIN;
    }
    image->fill(Qt::white);
    return pmap;
}

void xvt_pmap_destroy(WINDOW pmap) {
    const XvtWindow* window = xvtWindowFind(pmap);
    if (window && window->type == W_PIXMAP)
        xvt_vobj_destroy(pmap);
}

void xvt_dwin_draw_pmap(WINDOW win, WINDOW pmap, const RCT* dest, const RCT* source) {
    const QImage* image = xvtPixmapImage(pmap);
    if (!image)
        return;
    // A copy (shared until written) lets a pixmap be drawn onto itself.
    const QImage pixels = *image;
    drawImagePart(win, pixels, dest, source);
}

XVT_IMAGE xvt_image_create(XVT_IMAGE_FORMAT format, short width, short height, intptr_t) {
    if (format != XVT_IMAGE_CL8 && format != XVT_IMAGE_RGB && format != XVT_IMAGE_MONO)
        return NULL_IMAGE;
    if (width < 1 || height < 1)
        return NULL_IMAGE;
    const qreal ratio = xvtWindowRatio(NULL_WIN);
    QImage image(xvtPhysical(QRect(0, 0, width, height), ratio).size(), QImage::Format_RGB32);
    if (image.isNull())
        return NULL_IMAGE;
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    ImageTable& table = images();
    const XVT_IMAGE handle = table.next++;
    table.images.emplace(handle, image);
    return handle;
}

void xvt_image_destroy(XVT_IMAGE image) {
    images().images.erase(image);
}

void xvt_image_get_dimensions(XVT_IMAGE image, short* width, short* height) {
    const QImage* pixels = xvtImageFind(image);
    const QSize size = pixels ? pixels->deviceIndependentSize().toSize() : QSize(0, 0);
    if (width)
        *width = static_cast<short>(size.width());
    if (height)
        *height = static_cast<short>(size.height());
}

void xvt_image_get_from_pmap(XVT_IMAGE image, WINDOW pmap, const RCT* dest, const RCT* source) {
    QImage* target = xvtImageFind(image);
    const QImage* pixels = xvtPixmapImage(pmap);
    if (!target || !pixels || !dest || !source)
        return;
    const QRect to = xvtQRect(*dest);
    const QRect part = xvtQRect(*source);
    if (to.width() <= 0 || to.height() <= 0 || part.width() <= 0 || part.height() <= 0)
        return;
    QPainter painter(target);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QRectF(to), *pixels, sourcePixels(*pixels, part));
}

void xvt_dwin_draw_image(WINDOW win, XVT_IMAGE image, const RCT* dest, const RCT* source) {
    const QImage* pixels = xvtImageFind(image);
    if (!pixels)
        return;
    const QImage copy = *pixels;
    drawImagePart(win, copy, dest, source);
}
