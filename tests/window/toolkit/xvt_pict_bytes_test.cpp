// Picture bytes from outside (the clipboard, a file) that are well formed but ask the painter for
// things it cannot do are refused; the good ones still make pictures.
#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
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
        be32Set(bytes, at + 2, mode);
        checksumSet(bytes);
    }

    // Bytes of a picture that outlines an ellipse: one path of curves.
    static QByteArray ellipsePicture() {
        QPicture picture;
        picture.setBoundingRect(QRect(0, 0, 40, 40));
        {
            QPainter painter(&picture);
            painter.setPen(QPen(Qt::black, 3));
            QPainterPath ellipse;
            ellipse.addEllipse(QRectF(5, 5, 30, 20));
            painter.drawPath(ellipse);
        }
        return QByteArray(picture.data(), static_cast<qsizetype>(picture.size()));
    }

    // The offset of the type of the path's element `index` in the first path record: after the
    // record's command and length, the element count, then per element its type and two doubles.
    static qsizetype elementTypeAt(const QByteArray& bytes, int index) {
        const qsizetype at = recordAt(bytes, drawPathCommand);
        if (at < 0)
            return -1;
        const qsizetype payload = at + (static_cast<uint8_t>(bytes[at + 1]) == 255 ? 6 : 2);
        return payload + 4 + index * 20;
    }

    static int32_t be32(const QByteArray& bytes, qsizetype at) {
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i)
            value = (value << 8) | static_cast<uint8_t>(bytes[at + i]);
        return static_cast<int32_t>(value);
    }
    static void be32Set(QByteArray& bytes, qsizetype at, int32_t value) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = static_cast<char>(static_cast<uint32_t>(value) >> (24 - 8 * i));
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

TEST_F(XvtPictBytes, PathsWithBrokenElementsAreRefused) {
    const QByteArray good = ellipsePicture();
    // The ellipse starts with a move, then curves: a curve element and its two control points.
    const qsizetype first = elementTypeAt(good, 0);
    ASSERT_GT(first, 0);
    ASSERT_EQ(QPainterPath::MoveToElement, be32(good, first));
    ASSERT_EQ(QPainterPath::CurveToElement, be32(good, elementTypeAt(good, 1)));
    ASSERT_EQ(QPainterPath::CurveToDataElement, be32(good, elementTypeAt(good, 2)));
    ASSERT_EQ(QPainterPath::CurveToDataElement, be32(good, elementTypeAt(good, 3)));

    const PICTURE pict = create(good);
    ASSERT_NE(NULL_PICT, pict);
    const RCT to{0, 0, 40, 40};
    xvt_dwin_draw_pict(pixmap, pict, &to);
    xvt_pict_destroy(pict);

    // Stroking either of these would never end, so they are not drawn even when made.
    struct Case {
        int element;
        int32_t type;
    };
    const Case cases[] = {
        {0, 0x0A000000},                       // no element type at all
        {1, 7},                                // neither
        {3, QPainterPath::MoveToElement},      // a curve short of its last point
        {1, QPainterPath::CurveToDataElement}, // control points with no curve
        {4, QPainterPath::CurveToDataElement}, // a third control point
    };
    for (const Case& c : cases) {
        QByteArray bytes = good;
        be32Set(bytes, elementTypeAt(bytes, c.element), c.type);
        checksumSet(bytes);
        const PICTURE broken = create(bytes);
        EXPECT_EQ(NULL_PICT, broken) << c.element << " " << c.type;
        xvt_pict_destroy(broken);
    }
}

} // namespace
