/*
 * Builds a picture of the primary screen by painting a grab of each visible top-level frame over a
 * plain fill, or saves one window's backing image as it is. The stacking order comes topmost first
 * and is painted in reverse, so higher windows cover lower ones. Both exported functions write PNG
 * and answer 1 or 0.
 */
#include "window/toolkit/xvt_screenshot.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QString>
#include <QWidget>

#include <vector>

#include "window/toolkit/xvt_app_p.h"
#include "window/toolkit/xvt_window_p.h"

namespace {

// The desktop behind the windows.
const QColor desktop(0x3A, 0x5F, 0x7F);

// The visible top-level frames, the topmost first.
std::vector<QWidget*> framesTopFirst() {
    std::vector<QWidget*> frames;
    // The call without a buffer only counts; the second fills a buffer of that size.
    const int32_t count = xvt_native_z_order(nullptr, 0);
    std::vector<HWND> order(static_cast<size_t>(count > 0 ? count : 0));
    if (count > 0)
        xvt_native_z_order(order.data(), count);
    for (HWND native : order) {
        XvtWindow* window = xvtWindowFind(xvtWindowOfNative(native));
        if (!window || xvtWindowIsPseudo(window) || !xvtWindowIsTopLevel(window))
            continue;
        QWidget* frame = window->frame();
        if (frame && frame->isVisible())
            frames.push_back(frame);
    }
    return frames;
}

} // namespace

short xvt_app_screenshot(const char* png_path) {
    if (!xvtApp() || !png_path || !*png_path)
        return 0;
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return 0;
    // At the screen's physical resolution: the windows' grabs hold their physical pixels.
    const QRect area = screen->geometry();
    const qreal ratio = screen->devicePixelRatio();
    QImage picture(xvtPhysical(QRect(QPoint(0, 0), area.size()), ratio).size(),
                   QImage::Format_RGB32);
    if (picture.isNull())
        return 0;
    // Set before the painter opens, so that it takes logical coordinates: at ratio 2, a frame at
    // (100, 50) lands on pixel (200, 100).
    picture.setDevicePixelRatio(ratio);
    picture.fill(desktop);
    {
        // The inner block ends the painter before the picture is saved.
        QPainter painter(&picture);
        const std::vector<QWidget*> frames = framesTopFirst();
        for (auto it = frames.rbegin(); it != frames.rend(); ++it) {
            QWidget* frame = *it;
            // Frame positions are desktop-wide: on a screen starting at x 1920, a frame at 2000 is
            // drawn at 80.
            painter.drawPixmap(frame->geometry().topLeft() - area.topLeft(), frame->grab());
        }
    }
    return picture.save(QString::fromLocal8Bit(png_path), "PNG") ? 1 : 0;
}

short xvt_dwin_save_png(WINDOW win, const char* png_path) {
    XvtWindow* window = xvtWindowFind(win);
    if (!window || !png_path || !*png_path)
        return 0;
    return window->backing().save(QString::fromLocal8Bit(png_path), "PNG") ? 1 : 0;
}
