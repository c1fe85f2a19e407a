/*
 * Checks how a BitBitmap takes on, keeps and gives up its pixmap, whether attached, loaded from a
 * resource, rebuilt from picture bytes or stretched from a picture. A failed load or rebuild has
 * to leave the old pixmap in place, which the tests see in BitPixmapGet and BitRectGet. Rectangles
 * are in logical units, 14 to a pixel. Picture bytes are borrowed, so each BitPictureDataGet is
 * paired with a BitPictureDataRelease.
 */
#include "picture/bit_bitmap.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/resources/res_lookup.h"
#include "support/trace_recorder.h"
#include "tests/picture/bit_fixture.h"

namespace {

enum : short { splashBitmap = 1000 };

// The text runs top, left, bottom, right, so a pixmap 20 wide and 10 high reads "0,0,140,280".
std::string rect(const LRCT& r) {
    return ProbeWindow::rect(r);
}

// The bytes of the bitmap's picture, taken and released as picture capture does.
std::vector<char> pictureBytesOf(BitBitmap& bitmap) {
    int32_t size = 0;
    const char* bytes = bitmap.BitPictureDataGet(&size);
    // The copy is made before the release, so the result does not depend on the bitmap's buffer.
    // Null bytes give an empty vector.
    std::vector<char> copy(bytes, bytes + (bytes ? size : 0));
    bitmap.BitPictureDataRelease();
    return copy;
}

TEST(BitBitmap, ANewBitmapIsEmptyAndNumberedByItsConstruction) {
    // The recorder has to exist before the bitmaps to catch the trace that each constructor
    // writes.
    TraceRecorder traces;
    BitBitmap first(nullptr);
    BitBitmap second(nullptr);
    const std::vector<std::string> lines = traces.texts("Bit");
    ASSERT_EQ(2u, lines.size());
    int a = -1, b = -1;
    ASSERT_EQ(1, sscanf(lines[0].c_str(), "Constructor(%d)", &a));
    ASSERT_EQ(1, sscanf(lines[1].c_str(), "Constructor(%d)", &b));
    EXPECT_EQ(a + 1, b);

    // The rectangle, like the size below, starts with other values, so that zeroing it shows.
    LRCT r{1, 2, 3, 4};
    EXPECT_EQ(0, first.BitRectGet(&r));
    EXPECT_EQ("0,0,0,0", rect(r));
    EXPECT_EQ(NULL_WIN, first.BitPixmapGet());
    EXPECT_EQ(NULL_PICT, first.BitPictureMake());
    int32_t size = 7;
    EXPECT_EQ(nullptr, first.BitPictureDataGet(&size));
    EXPECT_EQ(0, size);
    first.BitPictureDataRelease();
}

// The bitmap owns what is attached to it: a second attach destroys the first pixmap, and
// BitRelease destroys the current one and leaves the bitmap empty.
TEST(BitBitmap, AnAttachedPixmapGivesTheRectangleAndReplacesTheOldOne) {
    BitBitmap bitmap(nullptr);
    const WINDOW old = patternPixmap(5, 5);
    EXPECT_EQ(1, bitmap.BitPixmapAttach(old));
    const WINDOW pixmap = patternPixmap(20, 10);
    EXPECT_EQ(1, bitmap.BitPixmapAttach(pixmap));
    EXPECT_EQ(nullptr, xvtPixmapImage(old)); // destroyed
    LRCT r{};
    EXPECT_EQ(1, bitmap.BitRectGet(&r));
    EXPECT_EQ("0,0,140,280", rect(r));
    EXPECT_EQ(pixmap, bitmap.BitPixmapGet());

    bitmap.BitRelease();
    EXPECT_EQ(nullptr, xvtPixmapImage(pixmap));
    EXPECT_EQ(0, bitmap.BitRectGet(&r));
    EXPECT_EQ("0,0,0,0", rect(r));
}

TEST(BitBitmap, AResourceBitmapHoldsTheImagesPixels) {
    uint32_t size = 0;
    const unsigned char* png = TskResImageGet(nullptr, splashBitmap, 0, &size);
    ASSERT_NE(nullptr, png);
    const QImage file = QImage::fromData(png, static_cast<int>(size));
    ASSERT_FALSE(file.isNull());
    // Transparent pixels of the image show the pixmap's white.
    QImage expected(file.size(), QImage::Format_RGB32);
    expected.fill(Qt::white);
    // The painter is a temporary and ends with the statement, so the painting is finished before
    // the image is compared.
    QPainter(&expected).drawImage(0, 0, file);

    BitBitmap bitmap(nullptr);
    ASSERT_EQ(1, bitmap.BitCreateRes(splashBitmap));
    LRCT r{};
    EXPECT_EQ(1, bitmap.BitRectGet(&r));
    EXPECT_EQ(0, r.top);
    EXPECT_EQ(0, r.left);
    EXPECT_EQ(file.height() * 14, r.bottom);
    EXPECT_EQ(file.width() * 14, r.right);
    EXPECT_EQ(expected, pixelsOf(bitmap));

    // A bitmap that does not exist leaves the bitmap as it was.
    const WINDOW pixmap = bitmap.BitPixmapGet();
    EXPECT_EQ(0, bitmap.BitCreateRes(999));
    EXPECT_EQ(pixmap, bitmap.BitPixmapGet());
    EXPECT_EQ(1, bitmap.BitRectGet(&r));

    // A module's bitmap comes from the module's library, never from the framework's: a module
    // whose library is not loaded has none.
    eTskVezoModule result;
    TskVezoModule module(result, "NotLoaded", 0, 1);
    BitBitmap modules(&module);
    // The framework does have an image of this number, as loaded above, so falling back to it
    // would return 1 here.
    EXPECT_EQ(0, modules.BitCreateRes(splashBitmap));
    EXPECT_EQ(NULL_WIN, modules.BitPixmapGet());
}

TEST(BitBitmap, PictureBytesRebuildTheSamePixels) {
    BitBitmap bitmap(nullptr);
    bitmap.BitPixmapAttach(patternPixmap(21, 11));
    const std::vector<char> bytes = pictureBytesOf(bitmap);
    ASSERT_FALSE(bytes.empty());

    BitBitmap rebuilt(nullptr);
    ASSERT_EQ(1, rebuilt.BitFromPictureData(bytes.data(), int32_t(bytes.size())));
    LRCT r{};
    EXPECT_EQ(1, rebuilt.BitRectGet(&r));
    EXPECT_EQ("0,0,154,294", rect(r));
    EXPECT_EQ(pixelsOf(bitmap), pixelsOf(rebuilt));

    // From a picture directly, stretched into a rectangle twice the size.
    const PICTURE picture = bitmap.BitPictureMake();
    ASSERT_NE(NULL_PICT, picture);
    const RCT twice{0, 0, 22, 42};
    ASSERT_EQ(1, rebuilt.BitFromPicture(picture, &twice));
    const QImage doubled = pixelsOf(rebuilt);
    ASSERT_EQ(QSize(42, 22), doubled.size());
    // Each source pixel covers two by two: (41, 21) halves to (20, 10), the last pixel of both
    // images, and (7, 9) to (3, 4).
    EXPECT_EQ(pixelsOf(bitmap).pixel(20, 10), doubled.pixel(41, 21));
    EXPECT_EQ(pixelsOf(bitmap).pixel(3, 4), doubled.pixel(7, 9));
    RCT frame{};
    EXPECT_EQ(1, xvt_pict_get_frame(picture, &frame)); // not destroyed
    xvt_pict_destroy(picture);
    EXPECT_EQ(0, rebuilt.BitFromPicture(NULL_PICT, &twice));
}

TEST(BitBitmap, DamagedOrShortBytesLeaveTheBitmapAsItWas) {
    BitBitmap source(nullptr);
    source.BitPixmapAttach(patternPixmap(6, 4));
    const std::vector<char> copy = pictureBytesOf(source);
    const int32_t size = int32_t(copy.size());
    ASSERT_GT(size, 0);

    BitBitmap bitmap(nullptr);
    const WINDOW pixmap = patternPixmap(3, 3);
    bitmap.BitPixmapAttach(pixmap);
    for (int32_t cut = 0; cut < size; ++cut)
        EXPECT_EQ(0, bitmap.BitFromPictureData(copy.data(), cut)) << cut;
    for (size_t at : {size_t(1), size_t(12), copy.size() / 2, copy.size() - 6}) {
        std::vector<char> damaged = copy;
        // A non-zero mask always changes the byte, and the size passed stays whole, so only the
        // content can give the damage away.
        damaged[at] = static_cast<char>(damaged[at] ^ 0x41);
        EXPECT_EQ(0, bitmap.BitFromPictureData(damaged.data(), size)) << at;
    }
    EXPECT_EQ(0, bitmap.BitFromPictureData(nullptr, size));
    // The same handle after all the failures shows that none of them replaced the pixmap.
    EXPECT_EQ(pixmap, bitmap.BitPixmapGet());
    LRCT r{};
    EXPECT_EQ(1, bitmap.BitRectGet(&r));
    EXPECT_EQ("0,0,42,42", rect(r));
}

} // namespace
