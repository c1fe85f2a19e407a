// The window's drawing on a screen of device pixel ratio 2: the device pixels the window
// addresses are the framework's pixels, each a block of two by two physical pixels of the
// backing image.
#include "tests/graphics/draw/draw_fixture.h"

#include <QGuiApplication>
#include <QRegion>
#include <QScreen>

namespace {

class DrawRatioTest : public DrawTest {
protected:
    void SetUp() override {
        DrawTest::SetUp();
        ASSERT_EQ(2, QGuiApplication::primaryScreen()->devicePixelRatio());
        ASSERT_EQ(QSize(2 * width, 2 * height), image().size());
    }
    // The physical pixels that are not white.
    QRegion inkedPixels() {
        QRegion region;
        for (int v = 0; v < image().height(); ++v)
            for (int h = 0; h < image().width(); ++h)
                if (!isWhite(h, v))
                    region += QRect(h, v, 1, 1);
        return region;
    }
};

TEST_F(DrawRatioTest, OnePixelLineCoversThePhysicalPixelsOfItsDevicePixels) {
    WinTool tool = solidTool(black);
    window->WinToolSet(&tool);
    window->WinMoveTo(at(5, 10));
    window->WinDrawLine(at(5, 20));
    // Device pixels 10 to 20 of row 5, both ends included.
    EXPECT_EQ(QRegion(QRect(20, 10, 22, 2)), inkedPixels());
}

TEST_F(DrawRatioTest, InvertingTwiceRestoresEveryPhysicalPixel) {
    WinTool tool = solidTool(red);
    window->WinToolSet(&tool);
    LRCT shape = cells(5, 5, 40, 60);
    window->WinDrawOval(&shape);
    WinFont font;
    WinFontSystemGet(&font);
    font.foreColor = blue;
    window->WinFontSet(&font);
    window->WinDrawText(at(30, 20), "Smooth text", -1);
    const QImage before = image().copy();

    LRCT r = cells(10, 10, 50, 80);
    window->WinRectInvert(&r);
    EXPECT_EQ(0x00FFFFu, pixel(60, 60)) << "red inverts to cyan";
    EXPECT_EQ(0x000000u, pixel(159, 99)) << "white inverts to black up to the last cell";
    EXPECT_TRUE(isWhite(160, 99));
    EXPECT_TRUE(isWhite(159, 100));
    window->WinRectInvert(&r);
    EXPECT_EQ(before, image());
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_SCALE_FACTOR", "2");
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
