// Bitmap capture on a window, and bitmaps drawn into windows.
#include <string>
#include <vector>

#include "support/trace_recorder.h"
#include "tests/picture/bit_fixture.h"

namespace {

enum : short { splashBitmap = 1000 };

using BitCapture = BitCanvas;

TEST_F(BitCapture, ThePixmapIsOnePixelLargerThanTheAreasDeviceExtent) {
    TraceRecorder traces;
    LRCT area{0, 0, 140, 280};
    ASSERT_EQ(1, window->WinBitmapCaptureStart(&area));
    const WINDOW pixmap = window->WinXvtGet();
    RCT client{};
    ASSERT_NE(nullptr, xvt_vobj_get_client_rect(pixmap, &client));
    EXPECT_EQ(11, client.bottom);
    EXPECT_EQ(21, client.right);

    // One capture at a time; the first goes on.
    LRCT other{0, 0, 700, 700};
    EXPECT_EQ(0, window->WinBitmapCaptureStart(&other));
    EXPECT_EQ(pixmap, window->WinXvtGet());

    std::unique_ptr<BitBitmap> bitmap(window->WinBitmapCaptureStop());
    ASSERT_NE(nullptr, bitmap);
    EXPECT_EQ(pixmap, bitmap->BitPixmapGet());
    LRCT r{};
    EXPECT_EQ(1, bitmap->BitRectGet(&r));
    EXPECT_EQ("0,0,154,294", ProbeWindow::rect(r));
    EXPECT_NE(pixmap, window->WinXvtGet()); // the window frame is current again
    EXPECT_EQ(nullptr, window->WinBitmapCaptureStop());

    const std::vector<std::string> expected = {
        "Bitmap Cap Start(" + std::to_string(window->WinNumber()) + ") 'Canvas'",
        "Bitmap Cap Start(" + std::to_string(window->WinNumber()) + ") 'Canvas'",
        "Bitmap Cap Stop(" + std::to_string(window->WinNumber()) + ") 'Canvas'",
        "Bitmap Cap Stop(" + std::to_string(window->WinNumber()) + ") 'Canvas'"};
    EXPECT_EQ(expected, traces.texts("Win"));
}

TEST_F(BitCapture, ACapturedBitmapDrawsThePixelsThatWereDrawn) {
    // Drawn directly at pixel (20, 30).
    scene(280, 420);
    const QImage direct = pixels();
    clear();
    const QImage blank = pixels();
    ASSERT_NE(blank, direct);

    // Drawn into a capture of the 50 x 100 pixels there: the window stays as it was.
    LRCT area{280, 420, 280 + 50 * 14, 420 + 100 * 14};
    ASSERT_EQ(1, window->WinBitmapCaptureStart(&area));
    scene(280, 420);
    std::unique_ptr<BitBitmap> bitmap(window->WinBitmapCaptureStop());
    ASSERT_NE(nullptr, bitmap);
    EXPECT_EQ(blank, pixels());

    LRCT r{};
    ASSERT_EQ(1, bitmap->BitRectGet(&r));
    LRCT at{280, 420, 280 + r.bottom, 420 + r.right};
    window->WinDrawBitmap(&at, bitmap.get());
    EXPECT_EQ(direct, pixels());
}

TEST_F(BitCapture, CaptureFollowsTheWindowsScaleAndOffset) {
    window->WinScaleSet(1, 2);
    window->WinOffsetSet(1400, 700);
    scene(980, 1820);
    const QImage direct = pixels();
    image().fill(Qt::white);

    LRCT area{980, 1820, 980 + 700, 1820 + 1400};
    ASSERT_EQ(1, window->WinBitmapCaptureStart(&area));
    scene(980, 1820);
    std::unique_ptr<BitBitmap> bitmap(window->WinBitmapCaptureStop());
    ASSERT_NE(nullptr, bitmap);
    const QImage* captured = xvtPixmapImage(bitmap->BitPixmapGet());
    ASSERT_NE(nullptr, captured);
    // At 1:2 a pixel is 28 units: the area starts at device ((1820 - 1400) / 28,
    // (980 - 700) / 28) = (15, 10); its last 14-unit cells end half way through a pixel, which
    // rounds up, so it covers 51 x 26 pixels.
    ASSERT_EQ(QSize(52, 27), captured->size());
    EXPECT_EQ(direct.copy(15, 10, 51, 26),
              captured->copy(0, 0, 51, 26).convertToFormat(QImage::Format_RGB32));
    // The window frame keeps its scale and offset.
    short n = 0, d = 0;
    window->WinScaleGet(&n, &d);
    EXPECT_EQ(1, n);
    EXPECT_EQ(2, d);
    int32_t h = 0, v = 0;
    window->WinOffsetGet(&h, &v);
    EXPECT_EQ(1400, h);
    EXPECT_EQ(700, v);
}

TEST_F(BitCapture, AnAreaTooLargeForAPixmapCapturesNothing) {
    // Taller than the 16-bit sizes of pixmaps.
    LRCT huge{-14 * 32768, 0, 14 * 32767, 140};
    EXPECT_EQ(0, window->WinBitmapCaptureStart(&huge));
    EXPECT_EQ(nullptr, window->WinBitmapCaptureStop());
    EXPECT_EQ(0, window->WinBitmapCaptureStart(nullptr));
}

TEST_F(BitCapture, AResourceBitmapDrawsItsPixelsStretched) {
    BitBitmap bitmap(nullptr);
    ASSERT_EQ(1, bitmap.BitCreateRes(splashBitmap));
    const QImage source =
        xvtPixmapImage(bitmap.BitPixmapGet())->convertToFormat(QImage::Format_RGB32);
    LRCT r{};
    ASSERT_EQ(1, bitmap.BitRectGet(&r));

    // At its own size at (5, 7), then at half its size.
    LRCT at{5 * 14, 7 * 14, 5 * 14 + r.bottom, 7 * 14 + r.right};
    window->WinDrawBitmap(&at, &bitmap);
    const QImage drawn = pixels();
    const int visibleWidth = std::min(source.width(), 200 - 7);
    const int visibleHeight = std::min(source.height(), 100 - 5);
    EXPECT_EQ(source.copy(0, 0, visibleWidth, visibleHeight),
              drawn.copy(7, 5, visibleWidth, visibleHeight));

    clear();
    LRCT half{0, 0, r.bottom / 2, r.right / 2};
    window->WinDrawBitmap(&half, &bitmap);
    const QImage halved = pixels();
    // Every pixel drawn is one of the four it stands for; beyond the half size nothing is.
    const int halfWidth = source.width() / 2, halfHeight = source.height() / 2;
    for (int y = 0; y < std::min(halfHeight, 100); ++y)
        for (int x = 0; x < halfWidth; ++x) {
            const QRgb drawnPixel = halved.pixel(x, y);
            bool found = false;
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx)
                    found = found || source.pixel(2 * x + dx, 2 * y + dy) == drawnPixel;
            ASSERT_TRUE(found) << x << "," << y;
        }
    EXPECT_EQ(qRgb(255, 255, 255), halved.pixel(halfWidth + 1, 10));
    EXPECT_EQ(qRgb(255, 255, 255), halved.pixel(10, halfHeight + 1));

    // An empty bitmap draws nothing.
    BitBitmap empty(nullptr);
    clear();
    const QImage blank = pixels();
    window->WinDrawBitmap(&all, &empty);
    window->WinDrawBitmap(&all, nullptr);
    EXPECT_EQ(blank, pixels());
}

} // namespace
