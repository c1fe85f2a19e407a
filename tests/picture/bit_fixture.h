// What the bitmap tests share: pixmaps with a pattern, the pixels of a bitmap, and a canvas
// window of 200 x 100 pixels with a scene to draw on it.
#pragma once

#include <QImage>

#include <gtest/gtest.h>

#include <memory>

#include "picture/bit_bitmap.h"
#include "tests/window/win_fixture.h"
#include "window/toolkit/xvt_draw.h"
#include "window/toolkit/xvt_draw_p.h"
#include "window/toolkit/xvt_window_p.h"

enum : uint32_t {
    bitWhite = 0x0BFFFFFFu,
    bitRed = 0x01FF0000u,
    bitBlue = 0x030000FFu,
};

// A pixmap of width x height pixels with a pattern no two places share.
inline WINDOW patternPixmap(short width, short height) {
    const WINDOW pixmap = xvt_pmap_create(NULL_WIN, XVT_PIXMAP_DEFAULT, width, height, nullptr);
    QImage* image = xvtPixmapImage(pixmap);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image->setPixel(x, y, qRgb(x * 12, y * 24, (x + y) * 7));
    return pixmap;
}

// The pixels of a bitmap's pixmap; null while it has none.
inline QImage pixelsOf(const BitBitmap& bitmap) {
    const QImage* image = xvtPixmapImage(bitmap.BitPixmapGet());
    return image ? image->convertToFormat(QImage::Format_RGB32) : QImage();
}

class BitCanvas : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<ProbeWindow>();
        ASSERT_EQ(eWinWindowCreated, window->WinCreateRes(resSentinel));
        window->WinTitleSet("Canvas");
        window->WinMove(&all);
        ASSERT_EQ(QSize(200, 100), image().size());
        clear();
    }

    QImage& image() { return xvtWindowFind(window->WinXvtGet())->backing(); }
    QImage pixels() { return image().convertToFormat(QImage::Format_RGB32); }
    void clear() { window->WinRectClear(&all, bitWhite); }

    // Shapes, a line and text around the logical point (v, h), all inside 50 x 100 pixels.
    void scene(int32_t v, int32_t h) {
        WinTool tool;
        WinToolSystemGet(&tool);
        tool.foreColor = bitRed;
        tool.backColor = bitWhite;
        tool.brushType = eWinBrushFore;
        tool.penType = eWinPenFore;
        window->WinToolSet(&tool);
        LRCT box{v + 28, h + 28, v + 280, h + 420};
        window->WinDrawRect(&box);
        tool.foreColor = bitBlue;
        tool.brushType = eWinBrushHollow;
        tool.penWidth = 3;
        window->WinToolSet(&tool);
        LRCT oval{v + 140, h + 560, v + 630, h + 1330};
        window->WinDrawOval(&oval);
        window->WinMoveTo(LPNT{v + 14, h + 14});
        window->WinDrawLine(LPNT{v + 672, h + 1372});
        WinFont font;
        window->WinFontSet(WinFontSystemGet(&font));
        window->WinDrawText(LPNT{v + 560, h + 56}, "Zelkor", -1);
    }

    // The whole client area at 1:1.
    LRCT all{0, 0, 100 * 14, 200 * 14};
    std::unique_ptr<ProbeWindow> window;
};
