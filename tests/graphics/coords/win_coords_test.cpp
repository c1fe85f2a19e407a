// The coordinate operations of a window: frames and their recomputation, offset and scale,
// snapping, pixel adjustment, the pen-width rule, rectangle scrolling and scroll bars.
#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/config/ini.h"
#include "foundation/paths/dir_path.h"
#include "foundation/paths/dir_path_p.h"
#include "graphics/coords/win_coord_frame.h"
#include "support/window_probe.h"
#include "tests/foundation/paths/scratch_dir.h"
#include "window/toolkit/xvt.h"
#include "window/toolkit/xvt_scroll.h"
#include "window/win_window.h"

namespace {

char program[] = "zelkor";
char* arguments[] = {program, nullptr};

// A window that records the re-sending of its font and tool and shows its frames.
class CoordWindow : public WinWindow {
public:
    CoordWindow()
        : WinWindow(nullptr, nullptr, eWinLayerDocument, eWinStyleHintNormal, eWinNavigateOff) {}
    ~CoordWindow() override {
        // The toolkit windows belong to the test.
        winFrame.target = winPictureFrame.target = winBitmapFrame.target = NULL_WIN;
        winPrinterFrame.target = NULL_WIN;
        winFrameCurrent = &winFrame;
    }

    WinFont* WinFontGet(WinFont* font) override {
        calls.push_back("font get");
        return font;
    }
    void WinFontSet(WinFont*) override { calls.push_back("font set"); }
    WinTool* WinToolGet(WinTool* tool) override {
        calls.push_back("tool get");
        return tool;
    }
    void WinToolSet(WinTool*) override { calls.push_back("tool set"); }

    WinCoordFrame& current() { return *winFrameCurrent; }
    WinCoordFrame& window() { return winFrame; }
    WinCoordFrame& picture() { return winPictureFrame; }
    WinCoordFrame& bitmap() { return winBitmapFrame; }
    WinCoordFrame& printer() { return winPrinterFrame; }
    short penWidthDevice() const { return winPenWidthDevice; }

    std::vector<std::string> calls;
};

const std::vector<std::string> kResent = {"font get", "tool get", "font set", "tool set"};

class WinCoords : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // The settings file of the process: the printer-lines mode is read from it once.
        static ScratchDir scratch;
        DirInit();
        DirStandardSet(eDirExecutable, scratch.path.c_str());
        std::ofstream(scratch.path + "/zk.ini") << "[System]\nPrinterScaleLines = All\n"
                                                   "ScalePrinterLines = OverOnePixel\n";
        IniInit();
        settingsFile = scratch.path + "/zk.ini";
    }

    void SetUp() override { ASSERT_EQ(1, xvt_app_create(1, arguments)); }
    void TearDown() override {
        for (WINDOW win : made)
            xvt_vobj_destroy(win);
    }

    WINDOW make(uint32_t flags = 0) {
        RCT rect{40, 40, 240, 340};
        const WINDOW win =
            xvt_win_create(W_DOC, &rect, "Coords", 0, NULL_WIN, flags, EM_ALL, nullptr, 0);
        if (win != NULL_WIN)
            made.push_back(win);
        return win;
    }

    static std::string settingsFile;
    std::vector<WINDOW> made;
};

std::string WinCoords::settingsFile;

std::string text(const LRCT& r) {
    return "{" + std::to_string(r.top) + ", " + std::to_string(r.left) + ", " +
           std::to_string(r.bottom) + ", " + std::to_string(r.right) + "}";
}

} // namespace

TEST_F(WinCoords, ConstructionSelectsTheWindowFrameAtOneToOne) {
    CoordWindow w;
    EXPECT_EQ(&w.current(), &w.window());
    EXPECT_EQ(w.WinXvtGet(), NULL_WIN);
    short num = 0, den = 0;
    w.WinScaleGet(&num, &den);
    EXPECT_EQ(num, 1);
    EXPECT_EQ(den, 1);
    EXPECT_EQ(w.window().hMultiplier, 72);
    EXPECT_EQ(w.window().hDivisor, 1008);
    EXPECT_EQ(w.window().vMultiplier, 72);
    EXPECT_EQ(w.window().vDivisor, 1008);
    EXPECT_EQ(w.window().fontMultiplier, 72);
    EXPECT_EQ(w.window().fontDivisor, w.WinResolutionHeightGet());
    EXPECT_EQ(w.window().penMultiplier, 1);
    EXPECT_EQ(w.window().penDivisor, 1);
}

TEST_F(WinCoords, ScaleSetRecomputesEachFrameKind) {
    CoordWindow w;
    const int32_t r = w.WinResolutionHeightGet();
    w.WinScaleSet(2, 3);
    EXPECT_EQ(w.window().hMultiplier, 144);
    EXPECT_EQ(w.window().hDivisor, 3024);
    EXPECT_EQ(w.window().vMultiplier, 144);
    EXPECT_EQ(w.window().vDivisor, 3024);
    EXPECT_EQ(w.window().fontMultiplier, 144);
    EXPECT_EQ(w.window().fontDivisor, 3 * r);
    EXPECT_EQ(w.window().penMultiplier, 2);
    EXPECT_EQ(w.window().penDivisor, 3);

    // A capture copies the window frame; the picture frame is forced to 1:1 when selected and
    // after every scale change.
    w.picture() = w.window();
    w.WinFrameSelect(eWinFramePicture);
    short num = 0, den = 0;
    w.WinScaleGet(&num, &den);
    EXPECT_EQ(num, 1);
    EXPECT_EQ(den, 1);
    EXPECT_EQ(w.picture().hMultiplier, 72);
    EXPECT_EQ(w.picture().vDivisor, 1008);
    EXPECT_EQ(w.picture().fontDivisor, r);
    w.WinScaleSet(3, 2);
    w.WinScaleGet(&num, &den);
    EXPECT_EQ(num, 1);
    EXPECT_EQ(den, 1);
    EXPECT_EQ(w.picture().hDivisor, 1008);
    EXPECT_EQ(WinFrameToDeviceH(w.current(), 14), 1);

    // The bitmap frame keeps the scale it was copied with and takes its own.
    w.bitmap() = w.window();
    w.WinFrameSelect(eWinFrameBitmap);
    EXPECT_EQ(w.bitmap().hMultiplier, 144);
    EXPECT_EQ(w.bitmap().hDivisor, 3024);
    w.WinScaleSet(1, 2);
    EXPECT_EQ(w.bitmap().hMultiplier, 72);
    EXPECT_EQ(w.bitmap().hDivisor, 2016);
    EXPECT_EQ(w.bitmap().fontDivisor, 2 * r);
    EXPECT_EQ(w.bitmap().penDivisor, 2);

    // The window frame kept its own scale throughout.
    w.WinFrameSelect(eWinFrameWindow);
    w.WinScaleGet(&num, &den);
    EXPECT_EQ(num, 2);
    EXPECT_EQ(den, 3);
    EXPECT_EQ(w.window().hDivisor, 3024);
}

TEST_F(WinCoords, RecomputationResendsFontAndToolOnlyWithATarget) {
    const WINDOW win = make();
    ASSERT_NE(win, NULL_WIN);
    CoordWindow w;
    w.WinScaleSet(2, 1);
    EXPECT_TRUE(w.calls.empty());
    EXPECT_EQ(w.window().hMultiplier, 144);

    w.WinFrameTargetSet(win);
    EXPECT_EQ(w.WinXvtGet(), win);
    w.WinScaleSet(2, 1); // the scale already set: nothing happens
    EXPECT_TRUE(w.calls.empty());
    w.WinScaleSet(2, 3);
    EXPECT_EQ(w.calls, kResent);

    w.calls.clear();
    w.WinFrameSelect(eWinFrameWindow);
    EXPECT_EQ(w.calls, kResent);

    // Offsets change without any recomputation.
    w.calls.clear();
    w.WinOffsetSet(5, -7);
    EXPECT_TRUE(w.calls.empty());
    int32_t h = 0, v = 0;
    w.WinOffsetGet(&h, &v);
    EXPECT_EQ(h, 5);
    EXPECT_EQ(v, -7);
    // A frame without a target sends nothing.
    w.WinFrameSelect(eWinFrameBitmap);
    EXPECT_TRUE(w.calls.empty());
    w.WinOffsetGet(&h, &v);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(v, 0);
}

TEST_F(WinCoords, ScalesOfZeroOrBelowAreRefused) {
    const WINDOW win = make();
    CoordWindow w;
    w.WinFrameTargetSet(win);
    w.WinScaleSet(3, 2);
    w.calls.clear();
    for (auto scale : {std::pair<short, short>{0, 1}, {1, 0}, {-1, 2}, {2, -3}}) {
        w.WinScaleSet(scale.first, scale.second);
        short num = 0, den = 0;
        w.WinScaleGet(&num, &den);
        EXPECT_EQ(num, 3);
        EXPECT_EQ(den, 2);
    }
    EXPECT_TRUE(w.calls.empty());
    EXPECT_EQ(w.window().hMultiplier, 216);
}

TEST_F(WinCoords, SnapFollowsTheCurrentFrame) {
    CoordWindow w;
    EXPECT_EQ(w.WinSnapWidth(7), 14);
    EXPECT_EQ(w.WinSnapHeight(-7), -14);
    w.WinScaleSet(3, 2);
    w.WinOffsetSet(100, 100);
    EXPECT_EQ(w.WinSnapWidth(10), 9);
    EXPECT_EQ(w.WinSnapWidth(14), 19);
    EXPECT_EQ(w.WinSnapHeight(20), 19);
}

TEST_F(WinCoords, PixelAdjustmentOfPoints) {
    struct Case {
        short num, den;
        int32_t offsetH, offsetV;
        short scaled;
        LPNT p;
        int32_t dh, dv;
        LPNT expected;
    } cases[] = {
        // h becomes the logical value of device column 8; v is left untouched.
        {1, 1, 0, 0, 1, {100, 100}, 1, 0, {100, 112}},
        {1, 1, 0, 0, 0, {100, 100}, 0, 2, {126, 100}},
        {2, 1, 10, 20, 1, {34, 10}, 0, -1, {27, 10}},
        {2, 3, 0, 0, 1, {100, 100}, 2, 0, {100, 147}},
        // The unscaled conversion ignores scale and offset.
        {2, 3, 1000, 1000, 0, {100, 100}, 2, 0, {100, 126}},
        // Limited to 32767 before the move; the move wraps in 16 bits.
        {1, 1, 0, 0, 1, {0, 14 * 40000}, -1, 0, {0, 458724}},
        {1, 1, 0, 0, 1, {0, 14 * 32767}, 1, 0, {0, -458752}},
        {1, 1, 0, 0, 0, {14 * 40000, 0}, 0, -1, {458724, 0}},
        // No delta, no change, even off the device grid.
        {1, 1, 0, 0, 1, {3, 5}, 0, 0, {3, 5}},
    };
    for (const Case& c : cases) {
        CoordWindow w;
        w.WinScaleSet(c.num, c.den);
        w.WinOffsetSet(c.offsetH, c.offsetV);
        LPNT p = c.p;
        w.WinPixelAdjustPnt(c.scaled, &p, c.dh, c.dv);
        EXPECT_EQ(p.v, c.expected.v) << c.num << ":" << c.den << " scaled " << c.scaled << " ("
                                     << c.p.v << ", " << c.p.h << ")";
        EXPECT_EQ(p.h, c.expected.h) << c.num << ":" << c.den << " scaled " << c.scaled << " ("
                                     << c.p.v << ", " << c.p.h << ")";
    }
    CoordWindow w;
    w.WinPixelAdjustPnt(1, nullptr, 1, 1);
}

TEST_F(WinCoords, PixelAdjustmentOfRectangles) {
    struct Case {
        short num, den;
        int32_t offset;
        short scaled;
        LRCT r;
        int32_t dleft, dtop, dright, dbottom;
        LRCT expected;
    } cases[] = {
        {1, 1, 0, 1, {0, 0, 140, 140}, 0, -1, 1, 0, {-14, 0, 140, 154}},
        {1, 1, 0, 0, {14, 14, 140, 140}, 1, 0, 0, -1, {14, 28, 126, 140}},
        // An inverted rectangle collapses before the move.
        {1, 1, 0, 1, {140, 0, 70, 140}, 0, 0, 0, 1, {140, 0, 154, 140}},
        {2, 1, 7, 1, {7, 7, 21, 21}, 0, 1, 2, 0, {14, 7, 21, 35}},
        // The unscaled conversion has no 14-unit rule and ignores scale and offset.
        {2, 1, 7, 0, {7, 7, 21, 21}, 1, 1, 1, 1, {28, 28, 42, 42}},
        {1, 1, 0, 0, {0, 0, 14, 14 * 40000}, 0, 0, -1, 0, {0, 0, 14, 458724}},
        {1, 1, 0, 1, {0, 0, 14, 14 * 40000}, 0, 0, -1, 0, {0, 0, 14, 458724}},
    };
    for (const Case& c : cases) {
        CoordWindow w;
        w.WinScaleSet(c.num, c.den);
        w.WinOffsetSet(c.offset, c.offset);
        LRCT r = c.r;
        w.WinPixelAdjustRect(c.scaled, &r, c.dleft, c.dtop, c.dright, c.dbottom);
        EXPECT_EQ(text(r), text(c.expected))
            << c.num << ":" << c.den << " scaled " << c.scaled << " " << text(c.r);
    }
}

TEST_F(WinCoords, PenWidthsOnScreenAndOnThePrinter) {
    CoordWindow w;
    EXPECT_EQ(w.WinPenWidthScale(1), 1);
    w.WinScaleSet(2, 1);
    EXPECT_EQ(w.WinPenWidthScale(1), 2);
    EXPECT_EQ(w.penWidthDevice(), 2);
    w.WinScaleSet(2, 3);
    EXPECT_EQ(w.WinPenWidthScale(3), 2);

    // A 300 dots-per-inch printer at 1:1; the settings file asks for "OverOnePixel", which
    // wins over the older key's "All".
    w.WinFrameSelect(eWinFramePrinter);
    WinFrameDerivePrinter(&w.printer(), 300, 300);
    EXPECT_EQ(WinPrinterLinesMode(), eWinPrinterLinesOverOnePixel);
    EXPECT_EQ(w.WinPenWidthScale(1), 1);
    EXPECT_EQ(w.WinPenWidthScale(2), 8);
    EXPECT_EQ(w.penWidthDevice(), 8);

    // The mode is kept for the life of the process.
    std::ofstream(settingsFile) << "[System]\nScalePrinterLines = None\n";
    EXPECT_EQ(WinPrinterLinesMode(), eWinPrinterLinesOverOnePixel);
    EXPECT_EQ(w.WinPenWidthScale(2), 8);

    // Back on screen the printer's mode plays no part.
    w.WinFrameSelect(eWinFrameWindow);
    EXPECT_EQ(w.WinPenWidthScale(2), 1);
}

TEST_F(WinCoords, RectScrollMovesDevicePixelsByLogicalDistances) {
    const WINDOW win = make();
    ASSERT_NE(win, NULL_WIN);
    QImage& image = WindowProbe(win).pixels();
    ASSERT_FALSE(image.isNull());
    image.fill(Qt::white);
    image.setPixel(10, 10, qRgb(255, 0, 0));

    CoordWindow w;
    w.WinFrameTargetSet(win);
    w.WinScaleSet(2, 1);
    w.WinOffsetSet(700, 700);
    // Device {0, 0, 20, 20}; 14 units are 2 pixels to the right, -7 one pixel up.
    LRCT area{700, 700, 700 + 7 * 20, 700 + 7 * 20};
    w.WinRectScroll(&area, 14, -7);
    EXPECT_EQ(image.pixel(12, 9), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(10, 10), qRgb(255, 255, 255));
}

TEST_F(WinCoords, ScrollBarsOfTheTarget) {
    const WINDOW win = make(WSF_VSCROLL | WSF_HSCROLL);
    ASSERT_NE(win, NULL_WIN);
    CoordWindow w;
    w.WinFrameTargetSet(win);
    w.WinScrollRangeSet(VSCROLL, 0, 50);
    w.WinScrollPosSet(VSCROLL, 20);
    w.WinScrollRangeSet(HSCROLL, -5, 5);
    w.WinScrollPosSet(HSCROLL, 4);
    EXPECT_EQ(w.WinScrollPosGet(VSCROLL), 20);
    EXPECT_EQ(w.WinScrollPosGet(HSCROLL), 4);
    EXPECT_EQ(xvt_sbar_get_pos(win, VSCROLL), 20);
    short min = 0, max = 0;
    w.WinScrollRangeGet(HSCROLL, &min, &max);
    EXPECT_EQ(min, -5);
    EXPECT_EQ(max, 5);
    // The toolkit's int range is narrowed to short.
    xvt_sbar_set_range(win, VSCROLL, 0, 70000);
    w.WinScrollRangeGet(VSCROLL, &min, &max);
    EXPECT_EQ(max, static_cast<short>(70000));

    // Scroll positions belong to the target of the current frame.
    w.WinFrameSelect(eWinFrameBitmap);
    EXPECT_EQ(w.WinScrollPosGet(VSCROLL), 0);
}
