// A hidden window to draw on and to play pictures onto, with its pixels at hand, on the ground
// of the window tests (toolkit, configuration, the framework's resources, fonts, layering).
#pragma once

#include <QImage>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "graphics/draw/win_tool.h"
#include "graphics/fonts/win_font.h"
#include "picture/pic_picture.h"
#include "tests/support/solid_tool.h"
#include "tests/support/window_probe.h"
#include "tests/window/win_fixture.h"
#include "window/win_window.h"

enum : uint32_t {
    black = 0x07000000u,
    white = 0x0BFFFFFFu,
    red = 0x01FF0000u,
    green = 0x0200FF00u,
    blue = 0x030000FFu,
    yellow = 0x06FFFF00u,
    orange = 0x00FF8000u
};

// Logical coordinates of device pixels at 1:1 and offset 0.
inline LPNT at(int v, int h) {
    return LPNT{v * 14, h * 14};
}
inline LRCT cells(int top, int left, int bottom, int right) {
    return LRCT{top * 14, left * 14, bottom * 14, right * 14};
}

// A window of width x height pixels made from the framework's sentinel resource, white.
class Canvas {
public:
    explicit Canvas(int width = 200, int height = 120)
        : window(new WinWindow(nullptr, nullptr, eWinLayerDocument, eWinStyleHintNormal,
                               eWinNavigateOff)) {
        EXPECT_EQ(eWinWindowCreated, window->WinCreateRes(resSentinel));
        LRCT area = cells(10, 10, 10 + height, 10 + width);
        window->WinMove(&area);
        clear();
    }
    ~Canvas() { delete window; }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    QImage& image() { return WindowProbe(window->WinXvtGet()).pixels(); }
    void clear() { image().fill(Qt::white); }
    QImage pixels() { return image().convertToFormat(QImage::Format_RGB32); }
    bool blank() {
        const QImage all = pixels();
        for (int v = 0; v < all.height(); ++v)
            for (int h = 0; h < all.width(); ++h)
                if ((all.pixel(h, v) & 0xFFFFFFu) != 0xFFFFFFu)
                    return false;
        return true;
    }

    // What the drawing records, from capture start to stop over the frame.
    PicPicture* capture(const LRCT& frame, const std::function<void(WinWindow&)>& draw) {
        LRCT area = frame;
        if (!window->WinPictureCaptureStart(&area))
            return nullptr;
        draw(*window);
        return window->WinPictureCaptureStop();
    }

    WinWindow* window;
};

inline WinFont textFont(short rotation = 0, short size = 12) {
    WinFont font;
    WinFontSystemGet(&font);
    std::strcpy(font.face, "DejaVu Sans");
    font.size = size;
    font.rotation = rotation;
    font.foreColor = blue;
    font.backColor = yellow;
    return font;
}
