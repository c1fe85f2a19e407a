// Bitmaps into pictures and pictures into bitmaps.
#include "picture/bit_convert.h"

#include <algorithm>

#include "picture/pic_picture.h"
#include "tests/picture/bit_fixture.h"

namespace {

using BitConvert = BitCanvas;

TEST_F(BitConvert, NothingConvertsToNothing) {
    EXPECT_EQ(nullptr, UtlBitmapToPicture(nullptr));
    EXPECT_EQ(nullptr, UtlPictureToBitmap(nullptr));
    BitBitmap empty(nullptr);
    EXPECT_EQ(nullptr, UtlBitmapToPicture(&empty));
    PicPicture none(nullptr, ePicFormatInternal);
    EXPECT_EQ(nullptr, UtlPictureToBitmap(&none));
    // A picture whose stream is no picture.
    PicPicture broken(nullptr, ePicFormatInternal);
    char* buffer = broken.PicBufferAlloc(20);
    ASSERT_NE(nullptr, buffer);
    std::fill(buffer, buffer + 20, '\x7f');
    EXPECT_EQ(nullptr, UtlPictureToBitmap(&broken));
}

TEST_F(BitConvert, ABitmapBecomesAPictureThatDrawsItsPixels) {
    BitBitmap bitmap(nullptr);
    bitmap.BitPixmapAttach(patternPixmap(21, 11));
    std::unique_ptr<PicPicture> picture(UtlBitmapToPicture(&bitmap));
    ASSERT_NE(nullptr, picture);
    EXPECT_EQ(ePicFormatInternal, picture->PicFormatGet());
    LRCT frame{};
    ASSERT_EQ(ePicErrNone, picture->PicRectGet(&frame));
    EXPECT_EQ("0,0,154,294", ProbeWindow::rect(frame));

    // Played at (v 140, h 280): the bitmap's pixels at pixel (20, 10).
    window->WinDrawPicture(LPNT{140, 280}, picture.get());
    EXPECT_EQ(pixelsOf(bitmap), pixels().copy(20, 10, 21, 11));

    // And back: a bitmap one pixel larger than the frame's extent, as captures are, with the
    // same pixels and white beyond them.
    std::unique_ptr<BitBitmap> back(UtlPictureToBitmap(picture.get()));
    ASSERT_NE(nullptr, back);
    const QImage rebuilt = pixelsOf(*back);
    ASSERT_EQ(QSize(22, 12), rebuilt.size());
    EXPECT_EQ(pixelsOf(bitmap), rebuilt.copy(0, 0, 21, 11));
    EXPECT_EQ(qRgb(255, 255, 255), rebuilt.pixel(21, 5));
    EXPECT_EQ(qRgb(255, 255, 255), rebuilt.pixel(7, 11));
}

TEST_F(BitConvert, APictureBecomesABitmapOfWhatItDraws) {
    // Drawn directly at pixel (20, 10), then recorded with a frame of 100 x 50 pixels there.
    scene(140, 280);
    const QImage direct = pixels();
    clear();
    ASSERT_NE(pixels().copy(20, 10, 100, 50), direct.copy(20, 10, 100, 50));
    LRCT frame{140, 280, 140 + 50 * 14, 280 + 100 * 14};
    ASSERT_EQ(1, window->WinPictureCaptureStart(&frame));
    scene(140, 280);
    std::unique_ptr<PicPicture> picture(window->WinPictureCaptureStop());
    ASSERT_NE(nullptr, picture);

    // Kept in the Macintosh byte order, as on the clipboard; the conversion reads it internal.
    ASSERT_EQ(ePicErrNone, picture->PicTransmogrify(ePicFormatMacintosh));
    std::unique_ptr<BitBitmap> bitmap(UtlPictureToBitmap(picture.get()));
    ASSERT_NE(nullptr, bitmap);
    EXPECT_EQ(ePicFormatInternal, picture->PicFormatGet());
    const QImage captured = pixelsOf(*bitmap);
    ASSERT_EQ(QSize(101, 51), captured.size());
    EXPECT_EQ(direct.copy(20, 10, 100, 50), captured.copy(0, 0, 100, 50));

    // And back into a picture that draws the same.
    std::unique_ptr<PicPicture> again(UtlBitmapToPicture(bitmap.get()));
    ASSERT_NE(nullptr, again);
    clear();
    window->WinDrawPicture(LPNT{140, 280}, again.get());
    EXPECT_EQ(direct.copy(20, 10, 100, 50), pixels().copy(20, 10, 100, 50));
}

} // namespace
