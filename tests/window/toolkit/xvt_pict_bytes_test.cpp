// Picture bytes from outside (the clipboard, a file) that are well formed but ask the painter for
// things it cannot do are refused; the good ones still make pictures.
#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QPicture>

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "window/toolkit/xvt.h"
#include "window/toolkit/xvt_draw.h"
#include "window/toolkit/xvt_draw_p.h"
#include "window/toolkit/xvt_window_p.h"

namespace {

char program[] = "zelkor";
char* arguments[] = {program, nullptr};

// Record commands of the picture bytes: each record is the command, a length byte (255: a
// 32-bit length follows) and that many bytes. The first record follows the header, the begin
// record with the bounding rectangle and the record count.
constexpr char drawPathCommand = 25;
constexpr char modeCommand = 64;
constexpr char unknownCommand = static_cast<char>(199); // skipped by its length when played
constexpr qsizetype firstRecord = 32;

class XvtPictBytes : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(1, xvt_app_create(1, arguments));
        pixmap = xvt_pmap_create(NULL_WIN, XVT_PIXMAP_DEFAULT, 40, 40, nullptr);
        ASSERT_NE(NULL_WIN, pixmap);
    }
    void TearDown() override { xvt_pmap_destroy(pixmap); }

    // Bytes of a picture that sets a composition mode and fills a rectangle with it.
    static QByteArray modePicture(QPainter::CompositionMode mode) {
        QPicture picture;
        picture.setBoundingRect(QRect(0, 0, 40, 40));
        {
            QPainter painter(&picture);
            painter.setCompositionMode(mode);
            painter.fillRect(QRect(5, 5, 20, 20), Qt::red);
        }
        return QByteArray(picture.data(), static_cast<qsizetype>(picture.size()));
    }

    // The offset of the first record of that command; -1 when there is none.
    static qsizetype recordAt(const QByteArray& bytes, char command) {
        for (qsizetype at = firstRecord; at + 2 <= bytes.size();) {
            if (bytes[at] == command)
                return at;
            qsizetype length = static_cast<uint8_t>(bytes[at + 1]);
            qsizetype header = 2;
            if (length == 255) {
                if (at + 6 > bytes.size())
                    return -1;
                length = 0;
                for (int i = 0; i < 4; ++i)
                    length = (length << 8) | static_cast<uint8_t>(bytes[at + 2 + i]);
                header = 6;
            }
            at += header + length;
        }
        return -1;
    }

    // The checksum after the tag covers every byte from the format version on.
    static void checksumSet(QByteArray& bytes) {
        const quint16 sum = qChecksum(QByteArrayView(bytes.constData() + 6, bytes.size() - 6));
        bytes[4] = static_cast<char>(sum >> 8);
        bytes[5] = static_cast<char>(sum & 0xff);
    }

    // Replaces the mode of the first composition mode record, the checksum made right again so
    // that only the mode is wrong.
    static void modeSet(QByteArray& bytes, int32_t mode) {
        const qsizetype at = recordAt(bytes, modeCommand);
        ASSERT_GT(at, 0);
        ASSERT_EQ(4, bytes[at + 1]);
        for (int i = 0; i < 4; ++i)
            bytes[at + 2 + i] = static_cast<char>(static_cast<uint32_t>(mode) >> (24 - 8 * i));
        checksumSet(bytes);
    }

    PICTURE create(const QByteArray& bytes) {
        RCT frame{};
        return xvt_pict_create(bytes.constData(), static_cast<int32_t>(bytes.size()), &frame);
    }

    WINDOW pixmap = NULL_WIN;
};

TEST_F(XvtPictBytes, UnknownCompositionModeIsRefused) {
    // The bytes the picture fuzz target first stopped on set a mode of -189648051 before a stroke.
    for (int32_t mode : {-189648051, -1, QPainter::RasterOp_NotDestination + 1, INT_MAX}) {
        QByteArray bytes = modePicture(QPainter::CompositionMode_Xor);
        modeSet(bytes, mode);
        const PICTURE pict = create(bytes);
        EXPECT_EQ(NULL_PICT, pict) << mode;
        // Drawn, such a picture would read past the raster engine's tables.
        if (pict != NULL_PICT) {
            const RCT to{0, 0, 40, 40};
            xvt_dwin_draw_pict(pixmap, pict, &to);
            xvt_pict_destroy(pict);
        }
    }
}

TEST_F(XvtPictBytes, KnownCompositionModesStillMakePictures) {
    for (QPainter::CompositionMode mode :
         {QPainter::CompositionMode_Xor, QPainter::RasterOp_SourceXorDestination,
          QPainter::RasterOp_NotDestination}) {
        const QByteArray bytes = modePicture(mode);
        const PICTURE pict = create(bytes);
        ASSERT_NE(NULL_PICT, pict) << mode;
        const RCT to{0, 0, 40, 40};
        xvt_dwin_draw_pict(pixmap, pict, &to);
        xvt_pict_destroy(pict);
    }
    // A mode patched to another known one is just that mode.
    QByteArray bytes = modePicture(QPainter::CompositionMode_Xor);
    modeSet(bytes, QPainter::CompositionMode_SourceOver);
    const PICTURE pict = create(bytes);
    ASSERT_NE(NULL_PICT, pict);
    const RCT to{0, 0, 40, 40};
    xvt_dwin_draw_pict(pixmap, pict, &to);
    xvt_pict_destroy(pict);
    const QImage* image = xvtPixmapImage(pixmap);
    ASSERT_NE(nullptr, image);
    EXPECT_EQ(qRgb(255, 0, 0), image->pixel(10, 10) | 0xff000000u);
}

TEST_F(XvtPictBytes, UnknownModeThatNothingIsDrawnWithDrawsNothing) {
    // The record that fills the rectangle (a path) becomes one that playing skips.
    QByteArray bytes = modePicture(QPainter::CompositionMode_Xor);
    const qsizetype draw = recordAt(bytes, drawPathCommand);
    ASSERT_GT(draw, 0);
    bytes[draw] = unknownCommand;
    modeSet(bytes, -189648051);
    const PICTURE pict = create(bytes);
    if (pict != NULL_PICT) {
        const RCT to{0, 0, 40, 40};
        xvt_dwin_draw_pict(pixmap, pict, &to);
        xvt_pict_destroy(pict);
    }
    const QImage* image = xvtPixmapImage(pixmap);
    ASSERT_NE(nullptr, image);
    EXPECT_EQ(qRgb(255, 255, 255), image->pixel(10, 10) | 0xff000000u);
}

} // namespace
