// Picture bytes on a high-density screen (a device pixel ratio of 2): a pixmap drawn into a
// picture comes back from the picture's bytes with every physical pixel it had.
#include <QByteArray>
#include <QImage>

#include <gtest/gtest.h>

#include <vector>

#include "window/toolkit/xvt.h"
#include "window/toolkit/xvt_draw.h"
#include "window/toolkit/xvt_draw_p.h"
#include "window/toolkit/xvt_window_p.h"

namespace {

char program[] = "zelkor";
char* arguments[] = {program, nullptr};

class XvtPictRatio : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(1, xvt_app_create(1, arguments)); }
    void TearDown() override {
        for (WINDOW pm : pixmaps)
            xvt_pmap_destroy(pm);
        for (PICTURE p : pictures)
            xvt_pict_destroy(p);
    }
    WINDOW pixmap(short width, short height) {
        const WINDOW pm = xvt_pmap_create(NULL_WIN, XVT_PIXMAP_DEFAULT, width, height, nullptr);
        pixmaps.push_back(pm);
        return pm;
    }
    PICTURE keep(PICTURE p) {
        pictures.push_back(p);
        return p;
    }
    std::vector<WINDOW> pixmaps;
    std::vector<PICTURE> pictures;
};

TEST_F(XvtPictRatio, APixmapKeepsItsPhysicalPixelsThroughPictureBytes) {
    const WINDOW source = pixmap(3, 2);
    QImage* pixels = xvtPixmapImage(source);
    ASSERT_NE(nullptr, pixels);
    ASSERT_EQ(QSize(6, 4), pixels->size());
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            pixels->setPixel(x, y, qRgb(40 * x, 60 * y, 200));

    // As a bitmap makes its picture: the pixmap drawn at its own size into a recording.
    const WINDOW recorder = pixmap(3, 2);
    const RCT frame{0, 0, 2, 3};
    ASSERT_EQ(1, xvt_dwin_open_pict(recorder, &frame));
    xvt_dwin_draw_pmap(recorder, source, &frame, &frame);
    const PICTURE pict = keep(xvt_dwin_close_pict(recorder));
    int32_t size = 0;
    const char* bytes = xvt_pict_lock(pict, &size);
    ASSERT_NE(nullptr, bytes);
    const QByteArray copy(bytes, size);
    xvt_pict_unlock(pict);

    // The file holds the physical pixels; the frame stays in framework pixels.
    const QImage file = QImage::fromData(copy, "PNG");
    EXPECT_EQ(QSize(6, 4), file.size());
    RCT read{};
    const PICTURE again = keep(xvt_pict_create(copy.constData(), size, &read));
    ASSERT_NE(NULL_PICT, again);
    EXPECT_EQ(2, read.bottom);
    EXPECT_EQ(3, read.right);

    // As a bitmap is made from the bytes: a pixmap of the frame's size with the picture in it.
    const WINDOW rebuilt = pixmap(read.right, read.bottom);
    xvt_dwin_draw_pict(rebuilt, again, &read);
    EXPECT_EQ(pixels->convertToFormat(QImage::Format_RGB32),
              xvtPixmapImage(rebuilt)->convertToFormat(QImage::Format_RGB32));
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_SCALE_FACTOR", "2");
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
