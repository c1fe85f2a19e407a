// A window object drawing into a hidden toolkit window, with the settings file in a fresh
// directory and the fonts manager started, for the drawing and font tests.
#pragma once

#include <QImage>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "foundation/config/ini.h"
#include "foundation/paths/dir_path.h"
#include "foundation/paths/dir_path_p.h"
#include "graphics/draw/win_tool.h"
#include "graphics/fonts/win_font.h"
#include "support/solid_tool.h"
#include "support/window_probe.h"
#include "tests/foundation/paths/scratch_dir.h"
#include "window/toolkit/xvt.h"
#include "window/toolkit/xvt_draw.h"
#include "window/toolkit/xvt_draw_p.h"
#include "window/win_window.h"

// Opens the drawing state of the window object to the tests.
class DrawWindow : public WinWindow {
public:
    explicit DrawWindow(eWinLayer layer = eWinLayerDocument)
        : WinWindow(nullptr, nullptr, layer, eWinStyleHintNormal, eWinNavigateOff) {}
    using WinWindow::winFontSizeDevice;
    using WinWindow::winPenPosition;
    using WinWindow::winPenWidthDevice;
};

enum : uint32_t {
    black = 0x07000000u,
    white = 0x0BFFFFFFu,
    red = 0x01FF0000u,
    blue = 0x030000FFu,
    yellow = 0x06FFFF00u
};

class DrawTest : public ::testing::Test {
protected:
    // Written into zk.ini before the fonts manager starts.
    virtual std::string settings() const { return ""; }

    void SetUp() override {
        static char program[] = "zelkor";
        static char* arguments[] = {program, nullptr};
        ASSERT_EQ(1, xvt_app_create(1, arguments));
        ASSERT_FALSE(scratch.path.empty());
        std::ofstream(scratch.path + "/zk.ini") << settings();
        DirInit();
        DirStandardSet(eDirExecutable, scratch.path.c_str());
        ASSERT_EQ(1, IniInit());
        ASSERT_EQ(1, WinFontInit());

        RCT rct{100, 100, 100 + height, 100 + width};
        win = xvt_win_create(W_PLAIN, &rct, "Draw", 0, NULL_WIN, WSF_INVISIBLE, EM_ALL, ignore, 0);
        ASSERT_NE(NULL_WIN, win);
        ASSERT_FALSE(image().isNull());
        image().fill(Qt::white);

        // What the creation of a window does: tools stale, 1:1 at offset 0, then the create
        // event's system tool and font.
        window = new DrawWindow(layer());
        window->WinFrameTargetSet(win);
        window->WinToolsStaleSet();
        window->WinFrameSelect(eWinFrameWindow);
        window->WinOffsetSet(0, 0);
        window->WinScaleSet(1, 1);
        WinTool tool;
        WinFont font;
        window->WinToolSet(WinToolSystemGet(&tool));
        window->WinFontSet(WinFontSystemGet(&font));
        xvtDrawCountersReset();
    }

    void TearDown() override {
        if (window) {
            window->WinFrameTargetSet(NULL_WIN);
            delete window;
        }
        if (win != NULL_WIN)
            xvt_vobj_destroy(win);
        WinFontExit();
        IniExit();
        DirExit();
    }

    virtual eWinLayer layer() const { return eWinLayerDocument; }

    static int32_t ignore(intptr_t, EVENT*) { return 0; }

    QImage& image() { return WindowProbe(win).pixels(); }
    QRgb pixel(int h, int v) { return image().pixel(h, v) & 0xFFFFFFu; }
    bool isWhite(int h, int v) { return pixel(h, v) == 0xFFFFFFu; }

    // The columns of row v that are not white, as a text of '#' and '.' from column 0.
    std::string row(int v, int columns = 30) {
        std::string text;
        for (int h = 0; h < columns; ++h)
            text += isWhite(h, v) ? '.' : '#';
        return text;
    }
    std::string column(int h, int rows = 30) {
        std::string text;
        for (int v = 0; v < rows; ++v)
            text += isWhite(h, v) ? '.' : '#';
        return text;
    }
    // The smallest rectangle holding every pixel that is not white (null when all are white).
    QRect inked() {
        QRect box;
        for (int v = 0; v < image().height(); ++v)
            for (int h = 0; h < image().width(); ++h)
                if (!isWhite(h, v))
                    box |= QRect(h, v, 1, 1);
        return box;
    }

    // Logical coordinates of device pixels at 1:1 and offset 0.
    static LPNT at(int v, int h) { return LPNT{v * 14, h * 14}; }
    static LRCT cells(int top, int left, int bottom, int right) {
        return LRCT{top * 14, left * 14, bottom * 14, right * 14};
    }

    static constexpr int width = 200;
    static constexpr int height = 120;
    ScratchDir scratch;
    WINDOW win = NULL_WIN;
    DrawWindow* window = nullptr;
};
